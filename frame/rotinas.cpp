#include "frame/rotinas.h"

#include <array>
#include <cmath>
#include <cstring>
#include <utility>

#include "platform/base/cp1252.h"
#include "platform/base/format.h"
#include "platform/base/utf8.h"

namespace korva {

namespace {

// The fold table of RemoveAcentos, as the record layouts have always used it:
// each character on the right becomes the one on the left (93 characters).
// Œ gives "R" and œ gives "S"; Ü, ü and the opening double quote are left alone.
struct Fold {
    char to;
    std::u32string_view from;
};
constexpr Fold kFolds[] = {
    {' ', U"\u0022\u0027\u00A3\u00A4\u00A9\u00AC\u00B1\u00B6\u00BC\u00BD\u00BE\u00BF\u00DE\u00F7\u00FE\u201D"
          U"\u2020\u2021"},
    {'A', U"\u00C0\u00C1\u00C2\u00C3\u00C4\u00C5\u00C6"},
    {'C', U"\u00C7"},
    {'D', U"\u00D0"},
    {'E', U"\u00C8\u00C9\u00CA\u00CB"},
    {'I', U"\u00A1\u00CC\u00CD\u00CE\u00CF"},
    {'N', U"\u00D1"},
    {'O', U"\u00D2\u00D3\u00D4\u00D5\u00D6\u00D8"},
    {'R', U"\u0152"},
    {'S', U"\u0153\u0160"},
    {'U', U"\u00D9\u00DA\u00DB"},
    {'Y', U"\u00DD\u0178"},
    {'Z', U"\u017D"},
    {'a', U"\u00A6\u00AA\u00E0\u00E1\u00E2\u00E3\u00E4\u00E5\u00E6"},
    {'b', U"\u00DF"},
    {'c', U"\u00A2\u00E7"},
    {'e', U"\u00E8\u00E9\u00EA\u00EB"},
    {'f', U"\u0192"},
    {'i', U"\u00EC\u00ED\u00EE\u00EF"},
    {'n', U"\u00F1"},
    {'o', U"\u00A7\u00B0\u00BA\u00F2\u00F3\u00F4\u00F5\u00F6\u00F8"},
    {'u', U"\u00B5\u00F9\u00FA\u00FB"},
    {'y', U"\u00A5\u00FD\u00FF"},
    {'z', U"\u017E"},
    {'2', U"\u00B2"},
    {'3', U"\u00B3"},
};

constexpr std::size_t FoldCount() {
    std::size_t n = 0;
    for (const Fold& f : kFolds) n += f.from.size();
    return n;
}
static_assert(FoldCount() == 93);

// Every folded character but the three punctuation marks of U+2020 and above
// lies below U+0180, so a flat table serves them; the rest is searched.
constexpr char32_t kFlatLimit = 0x180;
using FlatTable = std::array<char, kFlatLimit>;

constexpr FlatTable BuildFlat() {
    FlatTable t{};
    for (const Fold& f : kFolds)
        for (char32_t c : f.from)
            if (c < kFlatLimit) t[c] = f.to;
    return t;
}
constexpr FlatTable kFlat = BuildFlat();

char FoldOf(char32_t c) {
    if (c < kFlatLimit) return kFlat[c];
    for (const Fold& f : kFolds)
        if (f.from.find(c) != std::u32string_view::npos) return f.to;
    return 0;
}

// Each CP1252 byte as RemoveAcentos leaves its character.
using ByteTable = std::array<unsigned char, 256>;
ByteTable BuildCp1252() {
    ByteTable t{};
    for (unsigned b = 0; b < 256; ++b) t[b] = static_cast<unsigned char>(b);
    for (const Fold& f : kFolds)
        for (char32_t c : f.from)
            if (const int b = cp1252::Encode(c); b >= 0) t[static_cast<unsigned>(b)] = static_cast<unsigned char>(f.to);
    return t;
}
const ByteTable kCp1252 = BuildCp1252();

}  // namespace

std::string Espacos(int N) { return std::string(N > 0 ? static_cast<std::size_t>(N) : 0, ' '); }

std::string RemoveAcentos(std::string_view S) {
    std::string out;
    out.reserve(S.size());
    for (std::size_t i = 0; i < S.size();) {
        const std::size_t start = i;
        const char to = FoldOf(utf8::Next(S, i));
        if (to)
            out.push_back(to);
        else
            out.append(S.substr(start, i - start));  // kept byte for byte, invalid bytes too
    }
    return out;
}

// Every fold gives one byte for a character of one or more, so the value is
// rewritten over itself from the left.
void RemoveAcentosNoLugar(std::string& S) {
    const std::size_t n = S.size();
    std::size_t i = 0;
    for (; i < n; ++i) {
        const auto b = static_cast<unsigned char>(S[i]);
        if (b >= 0x80) break;
        if (kFlat[b] != 0) S[i] = kFlat[b];
    }
    std::size_t w = i;
    while (i < n) {
        const auto b = static_cast<unsigned char>(S[i]);
        if (b < 0x80) {
            S[w++] = kFlat[b] != 0 ? kFlat[b] : S[i];
            ++i;
            continue;
        }
        const std::size_t inicio = i;
        const char to = FoldOf(utf8::Next(S, i));
        if (to != 0) {
            S[w++] = to;
        } else {
            for (std::size_t k = inicio; k < i; ++k) S[w++] = S[k];  // kept byte for byte
        }
    }
    S.resize(w);
}

namespace {

// RemoveAcentosMantem: among ASCII the fold changes the quote and the
// apostrophe alone.
constexpr bool SoAspasDobradasEmAscii() {
    for (char32_t c = 0; c < 0x80; ++c)
        if (kFlat[c] != 0 && c != '"' && c != '\'') return false;
    return true;
}
static_assert(SoAspasDobradasEmAscii());

}  // namespace

// The usual value is left as it is eight bytes at a time.
void RemoveAcentosCp1252(char* p, std::size_t n) {
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        std::uint64_t w;
        std::memcpy(&w, p + i, sizeof w);
        if (RemoveAcentosMantem(w)) continue;
        for (std::size_t k = i; k < i + 8; ++k) p[k] = static_cast<char>(kCp1252[static_cast<unsigned char>(p[k])]);
    }
    for (; i < n; ++i) p[i] = static_cast<char>(kCp1252[static_cast<unsigned char>(p[i])]);
}

std::string SomenteDigitos(std::string_view S) {
    std::string out;
    for (char c : S)
        if (c >= '0' && c <= '9') out.push_back(c);
    return out;
}

double TextoParaValor(std::string_view S, double Default) {
    static_assert(fmt::kDecimalSeparator == ',', "TextoParaValor reads comma-decimal text");
    std::string copy;
    copy.reserve(S.size());
    for (char c : S)
        if (c != '.') copy.push_back(c);
    return fmt::TryStrToFloat(copy).value_or(Default);
}

double ArredondaCasas(double Value, std::uint8_t Digits) {
    // The power in single precision (exact up to 10^10), the rest in extended
    // precision, rounding to nearest with ties to even.
    float power = 1.0f;
    for (unsigned k = 0; k < Digits; ++k) power *= 10.0f;
    const long double scaled = static_cast<long double>(Value) * power;
    return static_cast<double>(std::nearbyintl(scaled) / power);
}

std::string ApagaTrecho(std::string_view S, long long Index, long long Count) {
    const auto length = static_cast<long long>(utf8::Length(S));
    if (Index < 1 || Index > length || Count <= 0) return std::string(S);
    const std::size_t from = utf8::Offset(S, static_cast<std::size_t>(Index - 1));
    const std::size_t to =
        Count >= length - Index + 1 ? S.size() : utf8::Offset(S, static_cast<std::size_t>(Index - 1 + Count));
    std::string out(S.substr(0, from));
    out.append(S.substr(to));
    return out;
}

void SeparaTexto(char32_t Delim, std::string_view S, std::vector<std::string>& List) {
    List.clear();
    std::string delim;
    utf8::Append(delim, Delim);
    std::string_view rest = S;
    if (rest.find(delim) == std::string_view::npos) {
        List.emplace_back(S);
        return;
    }
    for (std::size_t p; (p = rest.find(delim)) != std::string_view::npos;) {
        const std::string_view piece = utf8::Trim(rest.substr(0, p + delim.size()));
        std::string kept;
        for (char c : piece)
            if (c != '*') kept.push_back(c);
        if (!kept.empty()) List.push_back(std::move(kept));
        rest.remove_prefix(p + delim.size());
    }
    if (!rest.empty()) List.emplace_back(rest);
}

}  // namespace korva
