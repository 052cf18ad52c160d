#pragma once
// The string model: every text inside the library is UTF-8 in std::string.
// Fixed-width work counts characters (code points), never bytes; a position in
// a bank file line is a character position. Invalid bytes count as one
// character each and decode as U+FFFD.
#include <cstddef>
#include <string>
#include <string_view>

namespace korva::utf8 {

// Decodes the character at s[i], advancing i past it.
char32_t Next(std::string_view s, std::size_t& i);
void Append(std::string& out, char32_t c);
std::u32string Decode(std::string_view s);
std::string Encode(std::u32string_view s);

// Number of characters.
std::size_t Length(std::string_view s);
// Byte offset of the character with 0-based index n (s.size() when past the end).
std::size_t Offset(std::string_view s, std::size_t n);

// The first n characters (all of s when shorter).
std::string_view Left(std::string_view s, std::size_t n);
// A 1-based copy of characters: count characters from position start (the
// first is 1); a start below 1 counts from 1, a start past the end gives an
// empty text.
std::string_view Copy(std::string_view s, long long start, long long count);

// s followed (PadRight) or preceded (PadLeft) by fill up to width characters;
// never cut.
std::string PadRight(std::string_view s, std::size_t width, char fill = ' ');
std::string PadLeft(std::string_view s, std::size_t width, char fill = ' ');

// A trim of the characters at or below the blank (blanks and control
// characters) at both ends, at the start or at the end.
std::string_view Trim(std::string_view s);
std::string_view TrimLeft(std::string_view s);
std::string_view TrimRight(std::string_view s);

// The position of the first byte at or after i that is not ASCII, s.size()
// when there is none: runs of plain text are copied or skipped at once.
std::size_t AsciiRun(std::string_view s, std::size_t i);

// Upper/lower case of the letters a to z only, as the layouts ask.
std::string UpperAscii(std::string_view s);
std::string LowerAscii(std::string_view s);

// Case-insensitive comparison for names (fields, parameters, settings):
// ASCII letters only, which is what those names hold.
bool SameText(std::string_view a, std::string_view b);

}  // namespace korva::utf8
