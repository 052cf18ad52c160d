#pragma once
// Windows-1252 (the Windows ANSI code page of the host's machines): the
// encoding of every file the library exchanges with banks and the bureau.
#include <string>
#include <string_view>

namespace korva::cp1252 {

// Decodes CP1252 bytes. The five bytes the code page leaves undefined (81, 8D,
// 8F, 90, 9D) become the C1 control characters of the same value, as Windows
// does, so they survive a round trip.
std::string ToUtf8(std::string_view bytes);

// Encodes UTF-8 text; a character CP1252 cannot hold becomes '?'.
std::string FromUtf8(std::string_view text);

// The CP1252 byte of a character, or -1 when the code page has none.
int Encode(char32_t c);
char32_t Decode(unsigned char b);

}  // namespace korva::cp1252
