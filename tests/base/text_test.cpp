#include <gtest/gtest.h>

#include "platform/base/cp1252.h"
#include "platform/base/utf8.h"

using namespace korva;

TEST(Utf8, CountsAndCutsCharactersNotBytes) {
    const std::string s = "AÇÃO Nº 5ª É";
    EXPECT_EQ(utf8::Length(s), 12u);
    EXPECT_EQ(utf8::Left(s, 4), "AÇÃO");
    EXPECT_EQ(utf8::Copy(s, 6, 2), "Nº");
    EXPECT_EQ(utf8::Copy(s, 0, 2), "A");    // a start below 1 eats into the count
    EXPECT_EQ(utf8::Copy(s, 99, 2), "");
    EXPECT_EQ(utf8::PadRight("ÇÃ", 4), "ÇÃ  ");
    EXPECT_EQ(utf8::PadLeft("º", 3, '0'), "00º");
    EXPECT_EQ(utf8::PadRight("ÇÃÉ", 2), "ÇÃÉ");  // never cut
}

TEST(Utf8, InvalidBytesCountAsOneCharacterEach) {
    const std::string bad = "a\xC3" "b\xFF";  // truncated sequence, stray byte
    EXPECT_EQ(utf8::Length(bad), 4u);
    const std::u32string d = utf8::Decode(bad);
    EXPECT_EQ(d[1], U'\uFFFD');
    EXPECT_EQ(d[3], U'\uFFFD');
}

TEST(Utf8, TrimAndCase) {
    EXPECT_EQ(utf8::Trim(" \t abc \r\n"), "abc");
    EXPECT_EQ(utf8::UpperAscii("ação x"), "AçãO X");  // only a to z
    EXPECT_TRUE(utf8::SameText("Server Name", "SERVER NAME"));
    EXPECT_FALSE(utf8::SameText("NOME", "NOMEX"));
}

TEST(Cp1252, RoundTripsEveryByte) {
    std::string all;
    for (int b = 0; b < 256; ++b) all.push_back(static_cast<char>(b));
    const std::string text = cp1252::ToUtf8(all);
    EXPECT_EQ(cp1252::FromUtf8(text), all);
    EXPECT_EQ(utf8::Length(text), 256u);
}

TEST(Cp1252, MapsTheSpecialRangeAndReplacesWhatItCannotHold) {
    EXPECT_EQ(cp1252::ToUtf8("\x80\x9C\xC7"), "€œÇ");
    EXPECT_EQ(cp1252::FromUtf8("€ºªÇ"), "\x80\xBA\xAA\xC7");
    EXPECT_EQ(cp1252::FromUtf8("a→b😀"), "a?b?");
    // Runs of plain text around them, shorter and longer than a word and than
    // four words, at the start, the middle and the end.
    for (const std::size_t n : {0u, 1u, 7u, 8u, 9u, 31u, 32u, 33u, 70u}) {
        const std::string ascii(n, 'x');
        const std::string bytes = ascii + "\xC7" + ascii + "\x80" + ascii;
        const std::string text = ascii + "Ç" + ascii + "€" + ascii;
        EXPECT_EQ(cp1252::ToUtf8(bytes), text) << n;
        EXPECT_EQ(cp1252::FromUtf8(text), bytes) << n;
    }
}
