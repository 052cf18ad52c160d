/*
 * Checks the number and date conversions of platform/base/format.h against fixed texts. Numbers
 * use a comma for the decimals and a dot for the thousands. Parsing is strict and refuses anything
 * that is not wholly a number. Dates are day counts whose fraction is the time of day. Each
 * failing case prints its input, so a broken case names itself.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/base/errors.h"
#include "platform/base/format.h"

using namespace korva;
using namespace korva::fmt;

// 0.1 + 0.2 is 0.30000000000000004 as a double yet prints as 0,3, so the text is not the full
// round-trip digits. -0.0 loses its sign, and 1e20 and 0.00001 switch to the E form.
TEST(Format, FloatToStrIsShortestWithTheComma) {
    struct Case {
        double v;
        const char* text;
    } cases[] = {
        {2, "2"}, {1234.5, "1234,5"}, {0.1 + 0.2, "0,3"}, {-0.5, "-0,5"}, {0, "0"},
        {-0.0, "0"}, {1e20, "1E20"}, {123456789012.34, "123456789012,34"}, {0.00001, "1E-5"},
    };
    for (const auto& c : cases) EXPECT_EQ(FloatToStr(c.v), c.text) << c.v;
}

// 1.005 is stored as 1.00499999... yet prints 1,01, and 2.5 under "0" gives 3, so halves round
// away from zero on the decimal value. 999.995 carries into a new group, -0.001 rounds to 0,00
// with no sign, and a positive value ignores the section after the semicolon.
TEST(Format, FormatFloatFollowsTheMaskWithTheLibrarysSeparators) {
    struct Case {
        const char* mask;
        double v;
        const char* text;
    } cases[] = {
        {",0.00", 1234.5, "1.234,50"},   {",0.00", 0, "0,00"},         {",0.00", -1234567.891, "-1.234.567,89"},
        {",0.00", 0.005, "0,01"},        {",0.00", 1.005, "1,01"},      {",0.00", -0.001, "0,00"},
        {",0.00", 999.995, "1.000,00"},  {"0.00", 1234.5, "1234,50"},   {"#,##0.###", 1234.5, "1.234,5"},
        {"#.##", 0.5, ",5"},             {"0", 2.5, "3"},               {",0.00;(,0.00)", 12, "12,00"},
        {"", 1234.5, "1234,5"},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatFloat(c.mask, c.v), c.text) << c.mask << " " << c.v;
}

// A dot is no separator here, so "1.5" and "1.234,5" are refused rather than read another way.
// 9007199254740993 is 2^53 + 1, which a double cannot hold, so it reads as the nearest one,
// 9007199254740992.
TEST(Format, StrictNumberParsing) {
    EXPECT_DOUBLE_EQ(StrToFloat(" 1234,5 "), 1234.5);
    EXPECT_DOUBLE_EQ(StrToFloat("-2"), -2);
    EXPECT_DOUBLE_EQ(StrToFloat("+1,5E2"), 150);
    EXPECT_DOUBLE_EQ(StrToFloat(",5"), 0.5);
    // Plain digits, exact on either side of the fifteen a double always holds.
    const std::pair<const char*, double> digitos[] = {
        {"0200", 200}, {" 0000000123456 ", 123456}, {"999999999999999", 999999999999999.0},
        {"9007199254740993", 9007199254740992.0}, {"0", 0}};
    for (const auto& [texto, valor] : digitos) EXPECT_EQ(StrToFloat(texto), valor) << texto;
    for (const char* bad : {"", " ", "1.5", "1.234,5", "inf", "nan", "0x10", "1,2,3", "12a", "e5", ",", "1E"})
        EXPECT_FALSE(TryStrToFloat(bad).has_value()) << bad;
    EXPECT_THROW(StrToFloat("abc"), ConversionError);
    EXPECT_DOUBLE_EQ(StrToFloatDef("abc", 7), 7);
    EXPECT_EQ(StrToInt(" 0042 "), 42);
    // INT64_MIN itself is read, while 9223372036854775808, one past INT64_MAX, is refused instead
    // of wrapping.
    EXPECT_EQ(StrToInt("-9223372036854775808"), INT64_MIN);
    for (const char* bad : {"", "1,0", "$FF", "0x1F", "9223372036854775808", "1 2"})
        EXPECT_FALSE(TryStrToInt(bad).has_value()) << bad;
    EXPECT_EQ(StrToIntDef("x", -1), -1);
}

// Day 0 is 30/12/1899, so 31/12/1899 is 1 and 1/1/1900 is 2; the fraction .75 is 18 hours. 1900
// has no 29 February, being a century year not divisible by 400.
TEST(Format, DayCountsStartOn30December1899) {
    EXPECT_EQ(EncodeDate(1899, 12, 30), 0);
    EXPECT_EQ(EncodeDate(1900, 1, 1), 2);
    EXPECT_EQ(EncodeDate(2024, 3, 5), 45356);
    const Date d = DecodeDate(45356.75);
    EXPECT_EQ(d.year, 2024);
    EXPECT_EQ(d.month, 3);
    EXPECT_EQ(d.day, 5);
    const Time t = DecodeTime(45356.75);
    EXPECT_EQ(t.hour, 18);
    EXPECT_EQ(t.minute, 0);
    EXPECT_THROW(EncodeDate(2023, 2, 29), ConversionError);
    EXPECT_TRUE(IsValidDate(2024, 2, 29));
    EXPECT_FALSE(IsValidDate(1900, 2, 29));
}

// Two-digit years below 50 go to the 2000s and those from 50 up to the 1900s.
TEST(Format, DateTextsRefuseImpossibleDates) {
    EXPECT_EQ(StrToDate("05/03/24"), EncodeDate(2024, 3, 5));
    EXPECT_EQ(StrToDate("05/03/2024"), EncodeDate(2024, 3, 5));
    EXPECT_EQ(StrToDate("5/3/2024"), EncodeDate(2024, 3, 5));
    EXPECT_EQ(StrToDate("01/01/49"), EncodeDate(2049, 1, 1));  // the century window
    EXPECT_EQ(StrToDate("01/01/50"), EncodeDate(1950, 1, 1));
    for (const char* bad : {"31/02/24", "00/01/24", "01/13/2024", "010124", "01/01/024", "01-01-2024", "", "1/1/1/1"})
        EXPECT_FALSE(TryStrToDate(bad).has_value()) << bad;
    EXPECT_THROW(StrToDate("31/02/2024"), ConversionError);
}

// In the masks "mm" is the month and "nn" the minutes; DateTimeToStr drops the time only when the
// fraction is zero.
TEST(Format, DateMasks) {
    const TDateTime t = EncodeDate(2024, 3, 5) + EncodeTime(7, 8, 9);
    EXPECT_EQ(FormatDateTime("yymmdd", t), "240305");
    EXPECT_EQ(FormatDateTime("dd/mm/yyyy hh:nn:ss", t), "05/03/2024 07:08:09");
    EXPECT_EQ(FormatDateTime("ddmmyy", t), "050324");
    EXPECT_EQ(FormatDateTime("yyyymmdd", t), "20240305");
    EXPECT_EQ(DateToStr(t), "05/03/2024");
    EXPECT_EQ(DateTimeToStr(std::floor(t)), "05/03/2024");
    EXPECT_EQ(DateTimeToStr(t), "05/03/2024 07:08:09");
}
