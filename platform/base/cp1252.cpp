/*
 * Converts between CP1252 bytes and UTF-8 through one 32-entry table for bytes 0x80..0x9F; every
 * other byte maps to the code point of the same value. Both directions copy runs of ASCII bytes
 * unchanged and convert only the bytes between them.
 */
#include "platform/base/cp1252.h"

#include "platform/base/utf8.h"

namespace korva::cp1252 {
namespace {

// 0x80..0x9F; the undefined bytes map to the C1 control of the same value.
constexpr char32_t kHigh[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

}  // namespace

char32_t Decode(unsigned char b) { return (b >= 0x80 && b < 0xA0) ? kHigh[b - 0x80] : b; }

int Encode(char32_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<int>(c);
    // Searches the table linearly: U+20AC is entry 0, so it encodes as 0x80.
    for (int k = 0; k < 32; ++k)
        if (kHigh[k] == c) return 0x80 + k;
    return -1;
}

std::string ToUtf8(std::string_view bytes) {
    std::string out;
    // One eighth of extra room for the bytes that grow to two or three in UTF-8.
    out.reserve(bytes.size() + bytes.size() / 8);
    // ASCII is the same in both: a run goes over at once.
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const std::size_t fim = utf8::AsciiRun(bytes, i);
        out.append(bytes, i, fim - i);
        if (fim == bytes.size()) break;
        // The loop's ++i then steps past the byte decoded here.
        i = fim;
        utf8::Append(out, Decode(static_cast<unsigned char>(bytes[i])));
    }
    return out;
}

std::string FromUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t fim = utf8::AsciiRun(text, i);
        out.append(text, i, fim - i);
        i = fim;
        if (i == text.size()) break;
        const int e = Encode(utf8::Next(text, i));
        // A character with no CP1252 byte is written as '?', so the output has one byte for each
        // character.
        out.push_back(e < 0 ? '?' : static_cast<char>(e));
    }
    return out;
}

}  // namespace korva::cp1252
