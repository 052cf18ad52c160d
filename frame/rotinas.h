#pragma once
// Text helpers the bank units use to build and read fixed-width records. They
// work on the UTF-8 string model: lengths and positions count characters, so a
// field of N positions is N characters whatever the accents. None of them
// raises for any text.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace korva {

// N blanks; empty when N is 0 or less.
std::string Espacos(int N);

// Folds accented letters and symbols to plain characters by a fixed table,
// one character for one, so the result has as many characters as S. Case is
// kept. Characters the table does not list (Ü, ü, the opening double quote...)
// stay as they are.
std::string RemoveAcentos(std::string_view S);
// RemoveAcentos on the value in place; a value of plain ASCII (the usual one)
// is folded byte by byte without a copy (its quotes and apostrophes become
// blanks all the same).
void RemoveAcentosNoLugar(std::string& S);
// RemoveAcentos on n CP1252 bytes in place (a character is one byte): the
// same table, for the characters the code page holds (every one it folds).
void RemoveAcentosCp1252(char* S, std::size_t n);
// The bytes of these eight that RemoveAcentosCp1252 may change, their high
// bit set: the upper half, the quote and the apostrophe, the only ASCII the
// table folds (a check beside the table holds it to that). Exact up to the
// first of them: a borrow only flags bytes above one flagged rightly. Inline,
// as a writer asks it of every word of every field.
constexpr std::uint64_t RemoveAcentosMuda(std::uint64_t oito_bytes) {
    constexpr std::uint64_t kUns = 0x0101010101010101ULL, kAltos = 0x8080808080808080ULL;
    const auto tem = [oito_bytes](unsigned char b) {
        const std::uint64_t x = oito_bytes ^ (kUns * b);
        return (x - kUns) & ~x & kAltos;
    };
    return (oito_bytes & kAltos) | tem('"') | tem('\'');
}
// RemoveAcentosCp1252 leaves these eight bytes as they are.
constexpr bool RemoveAcentosMantem(std::uint64_t oito_bytes) { return RemoveAcentosMuda(oito_bytes) == 0; }

// The characters "0" to "9" of S in their order; everything else is dropped.
std::string SomenteDigitos(std::string_view S);

// Comma-decimal text to a number: every "." (thousands separator) is dropped
// first, so "1.234,56" is 1234.56 and "1,234.56" is 1.23456. Any text that does
// not convert gives Default.
double TextoParaValor(std::string_view S, double Default);

// Rounds to Digits decimal places; a product exactly halfway between two whole
// numbers goes to the even one (0.125 -> 0.12, 0.375 -> 0.38). Computed in
// extended precision, so 2.675 (just below halfway in binary) gives 2.67.
double ArredondaCasas(double Value, std::uint8_t Digits);

// S without Count characters from the 1-based position Index on (fewer when
// the text ends first). An Index outside 1..length or a Count of 0 or less
// leaves S unchanged.
std::string ApagaTrecho(std::string_view S, long long Index, long long Count);

// Splits S at Delim into List (cleared first). Each piece but the last is cut
// just after its delimiter, trimmed at both ends, stripped of every "*" and
// kept when something is left; the rest after the last delimiter is kept
// untrimmed. Without any Delim, S is the one piece, as it stands.
void SeparaTexto(char32_t Delim, std::string_view S, std::vector<std::string>& List);

}  // namespace korva
