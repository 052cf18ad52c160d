/*
 * Splits a bureau file's bytes into lines. The clients file is always read as UTF-8, with a
 * leading UTF-8 mark dropped and bad sequences replaced. The portfolio-manager file is decoded by
 * its byte-order mark, UTF-8 or UTF-16 of either order, and is otherwise left to TextFileReader.
 */
#include "boavista/texto_arquivos.h"

#include <string_view>

#include "platform/base/textfile.h"
#include "platform/base/utf8.h"

namespace korva {
namespace {

constexpr std::string_view kBomUtf8 = "\xEF\xBB\xBF";
constexpr std::string_view kBomUtf16Le = "\xFF\xFE";
constexpr std::string_view kBomUtf16Be = "\xFE\xFF";

// True when some byte sequence of s is no UTF-8 character (a U+FFFD that the
// file itself holds is one).
bool HasInvalidUtf8(std::string_view s) {
    for (std::size_t i = 0; i < s.size();) {
        if (static_cast<unsigned char>(s[i]) < 0x80) {
            ++i;
            continue;
        }
        const std::size_t at = i;
        if (utf8::Next(s, i) == 0xFFFD && s.substr(at, i - at) != "\xEF\xBF\xBD") return true;
    }
    return false;
}

std::vector<std::string> Split(std::string bytes) {
    return TextFileReader::FromBytes(std::move(bytes)).Lines();
}

// Invalid sequences become U+FFFD, so every text the readers hand on (and
// bind) is valid UTF-8 and counts its characters as the bureau wrote them.
std::vector<std::string> SplitUtf8(std::string bytes) {
    std::vector<std::string> lines = Split(std::move(bytes));
    for (std::string& line : lines)
        if (HasInvalidUtf8(line)) line = utf8::Encode(utf8::Decode(line));
    return lines;
}

std::string Utf16ToUtf8(std::string_view bytes, bool big_endian) {
    std::string out;
    out.reserve(bytes.size());
    const auto unit = [&](std::size_t i) -> char32_t {
        const auto a = static_cast<unsigned char>(bytes[i]);
        const auto b = static_cast<unsigned char>(bytes[i + 1]);
        return big_endian ? (char32_t{a} << 8 | b) : (char32_t{b} << 8 | a);
    };
    // Whole units only; an odd trailing byte becomes one U+FFFD after the loop.
    const std::size_t n = bytes.size() & ~std::size_t{1};
    for (std::size_t i = 0; i < n; i += 2) {
        char32_t c = unit(i);
        // i + 3 < n makes sure a second unit follows; for D83D DE00 the pair gives 0x10000 + (0x3D
        // << 10) + 0x200 = 0x1F600.
        if (c >= 0xD800 && c <= 0xDBFF && i + 3 < n) {
            const char32_t low = unit(i + 2);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
                i += 2;
            } else {
                // The unit after an unpaired high surrogate is not consumed; the next pass reads
                // it on its own.
                c = 0xFFFD;
            }
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = 0xFFFD;
        }
        utf8::Append(out, c);
    }
    if (bytes.size() % 2 != 0) utf8::Append(out, 0xFFFD);
    return out;
}

}  // namespace

std::vector<std::string> LinhasUtf8(std::string bytes) {
    if (std::string_view(bytes).starts_with(kBomUtf8)) bytes.erase(0, kBomUtf8.size());
    return SplitUtf8(std::move(bytes));
}

std::vector<std::string> LinhasPorBOM(std::string bytes) {
    const std::string_view b(bytes);
    if (b.starts_with(kBomUtf8)) return LinhasUtf8(std::move(bytes));
    // The converter already yields valid UTF-8, so the UTF-16 text needs no check after splitting.
    if (b.starts_with(kBomUtf16Le)) return Split(Utf16ToUtf8(b.substr(2), false));
    if (b.starts_with(kBomUtf16Be)) return Split(Utf16ToUtf8(b.substr(2), true));
    // Without a mark, each line is taken as the reader's own decoding gives it.
    const TextFileReader reader = TextFileReader::FromBytes(std::move(bytes));
    std::vector<std::string> lines;
    lines.reserve(reader.LineCount());
    for (std::size_t i = 0; i < reader.LineCount(); ++i) lines.push_back(reader.Line(i));
    return lines;
}

std::vector<std::string> LinhasArquivoClientes(const std::string& path) {
    return LinhasUtf8(ReadFileBytes(path));
}

std::vector<std::string> LinhasArquivoGerenciador(const std::string& path) {
    return LinhasPorBOM(ReadFileBytes(path));
}

}  // namespace korva
