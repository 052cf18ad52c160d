/*
 * UTF-8 helpers that count, locate, cut, pad, trim and compare text by characters rather than
 * bytes. Next decodes one character and turns a malformed sequence into U+FFFD while stepping only
 * one byte, so each invalid byte counts as one character; Length, Offset, Walk and Copy all rest
 * on that rule and so agree with each other. Offset, AsciiRun and Length first skip plain ASCII 32
 * and then 8 bytes at a time through unaligned 64-bit loads, and use Next only where a byte has
 * its high bit set. Case folding and trimming touch only ASCII bytes, so multi-byte characters
 * pass through them unchanged.
 */
#include "platform/base/utf8.h"

#include <cstdint>
#include <cstring>

namespace korva::utf8 {

namespace {

// Loads eight bytes at any alignment; every caller first checks that p + 8 stays within the text.
std::uint64_t Word(const char* p) {
    std::uint64_t w;
    std::memcpy(&w, p, 8);
    return w;
}

// The high bit of each of the eight bytes; a word ANDed with it is zero only when all eight bytes
// are below 0x80.
constexpr std::uint64_t kHighBits = 0x8080808080808080ull;

// Eight bytes at s + i are all ASCII: one character each. Fixed-width
// records are read field by field from their start, so the positions past a
// run of plain text are found a word at a time.
bool Ascii8(std::string_view s, std::size_t i) { return (Word(s.data() + i) & kHighBits) == 0; }

// Four words at a time: a field near the end of a long record is found
// after a few tests rather than one a word.
bool Ascii32(std::string_view s, std::size_t i) {
    const char* p = s.data() + i;
    return ((Word(p) | Word(p + 8) | Word(p + 16) | Word(p + 24)) & kHighBits) == 0;
}

// Offset's way past a text that is not plain: a character at a time.
std::size_t Walk(std::string_view s, std::size_t i, std::size_t n) {
    // Stops at the end of s, so an n past the last character gives s.size().
    while (n > 0 && i < s.size()) {
        if (static_cast<unsigned char>(s[i]) < 0x80) {
            ++i;
        } else {
            Next(s, i);
        }
        --n;
    }
    return i;
}

}  // namespace

char32_t Next(std::string_view s, std::size_t& i) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    if (b0 < 0x80) {
        ++i;
        return b0;
    }
    int extra = 0;
    char32_t c = 0;
    char32_t min = 0;
    // The lead byte fixes the sequence length and the smallest code point that length may hold; a
    // lone continuation byte (0x80 to 0xBF) or 0xF8 and above falls to the else branch.
    if ((b0 & 0xE0) == 0xC0) {
        extra = 1, c = b0 & 0x1F, min = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        extra = 2, c = b0 & 0x0F, min = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        extra = 3, c = b0 & 0x07, min = 0x10000;
    } else {
        ++i;
        return 0xFFFD;
    }
    // The last continuation byte would sit at i + extra, so that index must be inside s.
    if (i + extra >= s.size()) {
        ++i;
        return 0xFFFD;
    }
    for (int k = 1; k <= extra; ++k) {
        const auto b = static_cast<unsigned char>(s[i + k]);
        if ((b & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        c = (c << 6) | (b & 0x3F);
    }
    // Overlong forms, code points past U+10FFFF and surrogates are refused; every failure advances
    // i by one byte only, so C3 28 gives U+FFFD and then '('.
    if (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
        ++i;
        return 0xFFFD;
    }
    i += extra + 1;
    return c;
}

// Chooses one to four bytes by range: U+00E9 gives 0xC3 (0xC0 | 0xE9 >> 6) and then 0xA9 (0x80 |
// 0x29).
void Append(std::string& out, char32_t c) {
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

std::u32string Decode(std::string_view s) {
    std::u32string out;
    // Each character takes at least one byte, so s.size() bounds the count.
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) out.push_back(Next(s, i));
    return out;
}

std::string Encode(std::u32string_view s) {
    std::string out;
    out.reserve(s.size());
    for (char32_t c : s) Append(out, c);
    return out;
}

std::size_t Offset(std::string_view s, std::size_t n) {
    std::size_t i = 0;
    // Whole 32-byte ASCII blocks are skipped while 32 or more characters remain; 40 ASCII bytes
    // with n = 35 leave i = 32 and n = 3, and then the 8-byte test returns 35.
    while (n >= 32 && i + 32 <= s.size() && Ascii32(s, i)) {
        i += 32;
        n -= 32;
    }
    // The characters left lie in a plain stretch of text that holds them: a
    // field of a record is found by one more test, not one a character.
    if (n < 32 && i + 32 <= s.size() && Ascii32(s, i)) return i + n;
    while (n >= 8 && i + 8 <= s.size() && Ascii8(s, i)) {
        i += 8;
        n -= 8;
    }
    if (n < 8 && i + 8 <= s.size() && Ascii8(s, i)) return i + n;
    // Reached at the first block holding a high bit, or near the end of s; from here characters
    // are stepped one at a time.
    return Walk(s, i, n);
}

std::size_t AsciiRun(std::string_view s, std::size_t i) {
    // Skips by 32, then by 8, then byte by byte; each stage starts where the coarser one stopped,
    // at a block with a high bit or too close to the end.
    for (; i + 32 <= s.size() && Ascii32(s, i); i += 32) {
    }
    for (; i + 8 <= s.size() && Ascii8(s, i); i += 8) {
    }
    while (i < s.size() && static_cast<unsigned char>(s[i]) < 0x80) ++i;
    return i;
}

std::size_t Length(std::string_view s) {
    std::size_t n = 0;
    std::size_t i = 0;
    for (; i + 32 <= s.size() && Ascii32(s, i); i += 32) n += 32;
    for (; i + 8 <= s.size() && Ascii8(s, i); i += 8) n += 8;
    // Each step counts one character, whether Next consumes a full sequence or a single invalid
    // byte.
    for (; i < s.size(); ++n) {
        if (static_cast<unsigned char>(s[i]) < 0x80) {
            ++i;
        } else {
            Next(s, i);
        }
    }
    return n;
}

std::string_view Left(std::string_view s, std::size_t n) { return s.substr(0, Offset(s, n)); }

std::string_view Copy(std::string_view s, long long start, long long count) {
    // A start before 1 shortens count by the positions that are missing: start = -1, count = 5
    // becomes start = 1, count = 3.
    if (start < 1) {
        count += start - 1;
        start = 1;
    }
    if (count <= 0) return {};
    const std::size_t from = Offset(s, static_cast<std::size_t>(start - 1));
    // When start is past the end, from is s.size() and rest is empty.
    const std::string_view rest = s.substr(from);
    return rest.substr(0, Offset(rest, static_cast<std::size_t>(count)));
}

std::string PadRight(std::string_view s, std::size_t width, char fill) {
    std::string out(s);
    // Width is counted in characters, so é counts as one although it takes two bytes.
    const std::size_t n = Length(s);
    if (n < width) out.append(width - n, fill);
    return out;
}

std::string PadLeft(std::string_view s, std::size_t width, char fill) {
    const std::size_t n = Length(s);
    std::string out;
    if (n < width) out.assign(width - n, fill);
    out.append(s);
    return out;
}

// Every byte of a multi-byte sequence is 0x80 or above, so only ASCII blanks and control bytes are
// removed.
std::string_view TrimLeft(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size() && static_cast<unsigned char>(s[i]) <= ' ') ++i;
    return s.substr(i);
}

std::string_view TrimRight(std::string_view s) {
    std::size_t n = s.size();
    while (n > 0 && static_cast<unsigned char>(s[n - 1]) <= ' ') --n;
    return s.substr(0, n);
}

std::string_view Trim(std::string_view s) { return TrimRight(TrimLeft(s)); }

std::string UpperAscii(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

std::string LowerAscii(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// Byte lengths must match; only a to z are folded, and all other bytes must be equal exactly.
bool SameText(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 'a' + 'A');
        if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 'a' + 'A');
        if (x != y) return false;
    }
    return true;
}

}  // namespace korva::utf8
