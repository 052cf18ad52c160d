/*
 * Tests the text and number routines: padding, accent folding, digit filtering, number parsing,
 * half-to-even rounding, deleting a span and splitting on a delimiter. Accent folding has a
 * copying form, an in-place form and a CP1252 byte form. All three must give the same result, and
 * folding must never change how many characters the text holds.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "frame/rotinas.h"
#include "platform/base/cp1252.h"
#include "platform/base/utf8.h"

using namespace korva;

TEST(Rotinas, Espacos) {
    EXPECT_EQ(Espacos(0), "");
    // A negative count gives an empty string rather than failing.
    EXPECT_EQ(Espacos(-3), "");
    EXPECT_EQ(Espacos(5), "     ");
}

TEST(Rotinas, RemoveAcentosFoldsByTheTableAndKeepsTheLength) {
    struct Case {
        const char* in;
        const char* out;
    };
    const Case cases[] = {
        {"AÇÃO Nº 5", "ACAO No 5"},
        {"\u201Dfim\u201C – x", " fim\u201C – x"},    // closing quote folds, opening quote and en dash stay
        {"Üü ð × š ® « » ¹", "Üü ð × š ® « » ¹"},     // listed as kept
        {"\"it's\"", " it s "},
        {"D'AVILA \"ME\"", "D AVILA  ME "},  // plain ASCII folds too
        {"ŒœŠšŽžŸƒß", "RSSšZzYfb"},                   // one character each, case kept
        {"µ¥¦ª§°º¡¢²³", "uyaaoooIc23"},
        {"£¤©¬±¶¼½¾¿Þ÷þ†‡", "               "},
        {"ÀÁÂÃÄÅÆ àáâãäåæ", "AAAAAAA aaaaaaa"},
        {"ÈÉÊË ÌÍÎÏ ÒÓÔÕÖØ ÙÚÛ Ý ÐÑ", "EEEE IIII OOOOOO UUU Y DN"},
        {"èéêë ìíîï òóôõöø ùúû ýÿ ñç", "eeee iiii oooooo uuu yy nc"},
        {"", ""},
        {"a\xFF" "b", "a\xFF" "b"},  // an invalid byte is kept as it stands
    };
    // Each case goes through all three forms; the byte form gets the input converted to CP1252 and
    // must match the converted output.
    for (const Case& c : cases) {
        const std::string got = RemoveAcentos(c.in);
        EXPECT_EQ(got, c.out) << c.in;
        EXPECT_EQ(utf8::Length(got), utf8::Length(c.in)) << c.in;
        std::string in_place = c.in;
        RemoveAcentosNoLugar(in_place);
        EXPECT_EQ(in_place, c.out) << c.in;
        std::string bytes = cp1252::FromUtf8(c.in);
        RemoveAcentosCp1252(bytes.data(), bytes.size());
        EXPECT_EQ(bytes, cp1252::FromUtf8(c.out)) << c.in;
    }
}

// The byte form folds every byte as the text form folds its character, the
// bytes of plain words skipped eight at a time among them.
TEST(Rotinas, RemoveAcentosOnCp1252BytesFoldsEachByteAsItsCharacter) {
    std::string todos;
    // Every byte is folded alone, then all 256 together, each after "plain words ". That makes 13
    // bytes per chunk, so byte b sits at offset 13b+12 and the bytes fall at every offset modulo
    // 8.
    for (int b = 0; b < 256; ++b) {
        std::string um(1, static_cast<char>(b));
        RemoveAcentosCp1252(um.data(), um.size());
        EXPECT_EQ(um, cp1252::FromUtf8(RemoveAcentos(cp1252::ToUtf8(std::string(1, static_cast<char>(b)))))) << b;
        todos += "plain words " + std::string(1, static_cast<char>(b));
    }
    std::string bytes = todos;
    RemoveAcentosCp1252(bytes.data(), bytes.size());
    EXPECT_EQ(bytes, cp1252::FromUtf8(RemoveAcentos(cp1252::ToUtf8(todos))));
}

TEST(Rotinas, SomenteDigitos) {
    EXPECT_EQ(SomenteDigitos("AB-12.3/4"), "1234");
    EXPECT_EQ(SomenteDigitos("١٢٣ ²³ 7"), "7");  // other scripts' digits and superscripts dropped
    EXPECT_EQ(SomenteDigitos(""), "");
}

TEST(Rotinas, TextoParaValor) {
    struct Case {
        const char* in;
        double out;
    };
    const Case cases[] = {
        {"1.234,56", 1234.56}, {"1,234.56", 1.23456}, {"", -1}, {"abc", -1},
        {"-0,5", -0.5},        {"12", 12},            {"1,2,3", -1},
    };
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(TextoParaValor(c.in, -1), c.out) << c.in;
}

TEST(Rotinas, ArredondaCasasRoundsHalfwayToEven) {
    struct Case {
        double value;
        int digits;
        double out;
    };
    // 0.125 and -0.125 are exact halfway values and go to the even 0.12; 0.375, also exact, goes
    // to 0.38; 0.1+0.2 is just above 0.3 yet rounds to it.
    const Case cases[] = {
        {0.125, 2, 0.12}, {0.375, 2, 0.38}, {2.675, 2, 2.67},  // 2.675 is just below halfway in binary
        {2.5, 0, 2},      {3.5, 0, 4},      {-0.125, 2, -0.12}, {1234.5678, 2, 1234.57},
        {0.1 + 0.2, 2, 0.3}, {7, 3, 7},     {12345.6789, 10, 12345.6789},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ArredondaCasas(c.value, static_cast<std::uint8_t>(c.digits)), c.out)
            << c.value << " to " << c.digits;
}

TEST(Rotinas, ApagaTrecho) {
    struct Case {
        const char* in;
        long long index, count;
        const char* out;
    };
    // The index is 1-based, so (2, 3) removes b, c and d. An index of 0 or past the end, or a
    // count of 0 or less, changes nothing; the largest count must not overflow.
    const Case cases[] = {
        {"abcdef", 2, 3, "aef"},
        {"abcdef", 5, 10, "abcd"},  // fewer when the text ends first
        {"abcdef", 0, 2, "abcdef"},
        {"abcdef", 7, 1, "abcdef"},
        {"abcdef", 2, 0, "abcdef"},
        {"abcdef", 2, -1, "abcdef"},
        {"ÇÃOX", 2, 2, "ÇX"},       // characters, not bytes
        {"abc", 1, std::numeric_limits<long long>::max(), ""},
    };
    for (const Case& c : cases) EXPECT_EQ(ApagaTrecho(c.in, c.index, c.count), c.out) << c.in;
}

TEST(Rotinas, SeparaTexto) {
    using List = std::vector<std::string>;
    struct Case {
        char32_t delim;
        const char* in;
        List out;
    };
    // With ';' each piece keeps its delimiter and is trimmed, while the final remainder is kept as
    // it stands; '*' is dropped instead, and empty pieces with it, so "*" gives no pieces but
    // empty input gives one.
    const Case cases[] = {
        {U'*', "linha 1*linha 2**linha 3", {"linha 1", "linha 2", "linha 3"}},
        {U';', "a;b; c", {"a;", "b;", " c"}},
        {U';', "  sem delimitador ", {"  sem delimitador "}},
        {U';', "", {""}},
        {U'*', "*", {}},
        {U';', " x* ;  ;", {"x ;", ";"}},  // every "*" goes, trimmed pieces keep their delimiter
        {U'§', "um§dois", {"um§", "dois"}},
    };
    for (const Case& c : cases) {
        // Starts non-empty to show that SeparaTexto replaces the list's contents rather than
        // appending.
        List got{"left over"};
        SeparaTexto(c.delim, c.in, got);
        EXPECT_EQ(got, c.out) << c.in;
    }
}
