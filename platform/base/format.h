#pragma once
// The library's format settings and the conversions that follow them. They are
// held here, once, and never taken from the C locale: decimal separator ",",
// thousands separator ".", short date format "dd/mm/yyyy".
//
// Two-digit years use a fixed century window: 00 to 49 are 2000 to 2049,
// 50 to 99 are 1950 to 1999. Every conversion of the library uses it.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace korva::fmt {

inline constexpr char kDecimalSeparator = ',';
inline constexpr char kThousandSeparator = '.';
inline constexpr const char* kShortDateFormat = "dd/mm/yyyy";
inline constexpr int kCenturyPivot = 50;

// Date-times are day counts with a fraction of a day; day 0 is 30/12/1899.
using TDateTime = double;

// --- numbers ---------------------------------------------------------------

// Shortest text with up to 15 significant digits and the decimal comma:
// 2 -> "2", 1234.5 -> "1234,5", 0.1 + 0.2 -> "0,3". Very large or small
// magnitudes use an exponent ("1E20").
std::string FloatToStr(double v);
std::string IntToStr(std::int64_t v);
// A number by a display mask such as ",0.00" or "#,##0.###": "," anywhere in
// the mask groups thousands, the "0"s before "." are the least number of
// whole digits, and after "." a "0" is a decimal always written and a "#" one
// written when not zero. The text uses the library's separators (",0.00":
// 1234.5 -> "1.234,50"); halves round away from zero. Only the mask's first
// section (up to ";") is read; an empty mask gives FloatToStr.
std::string FormatFloat(std::string_view mask, double v);

// A number cut to `places` decimals (a negative count: tens, hundreds) as
// decimal arithmetic cuts it, the way the business system's database server
// computes: the double is first read at the 15 significant digits it holds
// of a decimal number, so 2.3 * 100, held as 229.99999999999997, truncates
// to 230, and 2.345, held just below its half, rounds to 2.35. Rounding takes
// halves away from zero. Magnitudes from 1E15 up carry no fraction to mend
// and are cut as they stand; NaN and the infinities come back unchanged.
enum class DecimalCut { Round, Truncate };
// The whole number v * 10^places, so cut.
double DecimalScaled(double v, int places, DecimalCut cut);
// v so cut, as the double nearest to the decimal result.
double DecimalRound(double v, int places, DecimalCut cut = DecimalCut::Round);

// Strict: blanks around, an optional sign, digits with at most one decimal
// comma, an optional exponent. No thousands separators, no inf, nan or hex.
std::optional<double> TryStrToFloat(std::string_view s);
double StrToFloat(std::string_view s);  // raises ConversionError
double StrToFloatDef(std::string_view s, double def);

// Strict whole numbers: blanks around, an optional sign and decimal digits.
std::optional<std::int64_t> TryStrToInt(std::string_view s);
std::int64_t StrToInt(std::string_view s);  // raises ConversionError
std::int64_t StrToIntDef(std::string_view s, std::int64_t def);

// --- dates -----------------------------------------------------------------

struct Date {
    int year = 0, month = 0, day = 0;
};
struct Time {
    int hour = 0, minute = 0, second = 0, msec = 0;
};

bool IsValidDate(int year, int month, int day);
std::optional<TDateTime> TryEncodeDate(int year, int month, int day);
TDateTime EncodeDate(int year, int month, int day);  // raises ConversionError
TDateTime EncodeTime(int hour, int minute, int second, int msec = 0);
Date DecodeDate(TDateTime t);
Time DecodeTime(TDateTime t);
// A two-digit year mapped through the century window.
int ExpandYear(int yy);

// Local clock.
TDateTime Now();
TDateTime Today();

// DD/MM/YY or DD/MM/YYYY (one- or two-digit day and month); an impossible
// date such as 31/02 is refused.
std::optional<TDateTime> TryStrToDate(std::string_view s);
TDateTime StrToDate(std::string_view s);  // raises ConversionError
// "dd/mm/yyyy", and "dd/mm/yyyy hh:nn:ss" when the time of day is not zero.
std::string DateToStr(TDateTime t);
std::string DateTimeToStr(TDateTime t);

// Format masks: d dd m mm yy yyyy h hh n nn s ss z zzz, and quoted or other
// characters copied as they stand ("yymmdd", "dd/mm/yyyy hh:nn:ss").
std::string FormatDateTime(std::string_view mask, TDateTime t);

}  // namespace korva::fmt
