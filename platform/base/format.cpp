/*
 * Converts numbers, dates and times to and from text with the fixed separators, date mask and
 * century window declared in format.h, never consulting the C locale. A date-time is a double
 * counting days from 30/12/1899, with the time of day as its fraction; dates are turned into and
 * out of day counts by two inverse civil-calendar routines anchored at 01/01/1970 and then shifted
 * by kUnixEpochDay. Each parser comes as a Try form returning an empty optional, a form that
 * throws ConversionError, and a Def form taking a default; the last two only wrap the first.
 */
#include "platform/base/format.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <limits>

#include "platform/base/errors.h"
#include "platform/base/utf8.h"

namespace korva::fmt {
namespace {

// Days from 30/12/1899 to 01/01/1970.
constexpr std::int64_t kUnixEpochDay = 25569;

// Days since 01/01/1970 of a civil date (proleptic Gregorian).
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // January and February count as months 11 and 12 of the year before, so a leap day falls at
    // the very end of the shifted year.
    y -= m <= 2;
    // An era is a 400-year cycle; subtracting 399 makes the division round down for negative
    // years.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    // Day of the year counted from 1 March: month 3 day 1 gives 0, month 1 day 1 gives
    // (153*10+2)/5 = 306.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // Traced for 01/01/1970: y=1969, era=4, yoe=369, doy=306, doe=135080, and
    // 4*146097+135080-719468 = 0.
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

// Inverse of DaysFromCivil: days since 01/01/1970 back to a proleptic Gregorian year, month and
// day.
Date CivilFromDays(std::int64_t z) {
    z += 719468;
    // Rounds down for negative day counts, as DaysFromCivil does for negative years.
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const auto doe = static_cast<unsigned>(z - era * 146097);
    // Year of the era, with the leap days of the 4, 100 and 400-year rules taken out before
    // dividing by 365.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t y = static_cast<std::int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Month index counted from March (0 = March, 11 = February), undone below.
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    // A January or February date belongs to the next calendar year of the March-based count.
    return {static_cast<int>(y + (m <= 2)), static_cast<int>(m), static_cast<int>(d)};
}

std::string_view Blanks(std::string_view s) { return utf8::Trim(s); }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Milliseconds into the day, rounded, for a date-time.
std::int64_t MillisOfDay(TDateTime t) {
    // The fraction's magnitude is used, so -1.25 and 1.25 both give 6 hours.
    const double frac = std::fabs(t - std::trunc(t));
    // Rounding to the nearest millisecond can give 86400000 for a fraction just below 1;
    // DecodeDate and DecodeTime both handle that value.
    return std::llround(frac * 86400000.0);
}

}  // namespace

std::string FloatToStr(double v) {
    if (!std::isfinite(v)) return std::isnan(v) ? "NAN" : (v > 0 ? "INF" : "-INF");
    char buf[64];
    // General format with precision 15 keeps at most 15 significant digits and drops trailing
    // zeros, which turns 0.30000000000000004 into "0.3".
    auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 15);
    std::string s(buf, r.ptr);
    // to_chars writes "1e+20"; the library writes "1E20" and "1E-5".
    std::string out;
    std::string mantissa = s, exponent;
    if (auto e = s.find('e'); e != std::string::npos) {
        mantissa = s.substr(0, e);
        // stoi reads "+20" and "-05" as 20 and -5, so the sign "+" and leading zeros vanish from
        // the exponent.
        int ex = std::stoi(s.substr(e + 1));
        exponent = "E" + std::to_string(ex);
    }
    for (char& c : mantissa)
        if (c == '.') c = kDecimalSeparator;
    // A negative zero would otherwise print as "-0".
    if (mantissa == "-0") mantissa = "0";
    return mantissa + exponent;
}

std::string IntToStr(std::int64_t v) { return std::to_string(v); }

std::string FormatFloat(std::string_view mask, double v) {
    // A mask with no ";" is kept whole, since find returns npos.
    mask = mask.substr(0, mask.find(';'));
    if (mask.empty() || !std::isfinite(v)) return FloatToStr(v);
    const std::size_t point = mask.find('.');
    const std::string_view whole = mask.substr(0, point);
    const std::string_view frac = point == std::string_view::npos ? std::string_view() : mask.substr(point + 1);
    const bool group = whole.find(',') != std::string_view::npos;
    int min_whole = 0, min_frac = 0, max_frac = 0;
    // Every "0" before the point counts, wherever it stands among "#" and ",".
    for (const char c : whole) min_whole += c == '0';
    for (const char c : frac) {
        // min_frac is the position of the last "0", so in "0.#0#" it is 2 and max_frac 3; a "#"
        // before a "0" is written like the "0".
        if (c == '0') min_frac = ++max_frac;
        else if (c == '#') ++max_frac;
    }
    // Fixed-point digits of the rounded magnitude; %.*f rounds the binary
    // value, so a half is nudged first to round away from zero.
    const double scaled = std::fabs(v) * std::pow(10.0, max_frac);
    // Scaling by 1 + 4ε lifts a product that lands a few units in the last place below a half over
    // it, so std::round takes it away from zero.
    const double rounded = std::round(scaled * (1 + 4 * std::numeric_limits<double>::epsilon()));
    char buf[400];
    // "%.0f" prints every whole digit of the rounded value; 400 bytes hold the longest finite
    // double.
    std::snprintf(buf, sizeof buf, "%.0f", rounded);
    std::string digits(buf);
    // Pads so at least one whole digit is left: max_frac 2 and rounded 5 give "005", split as "0"
    // and "05".
    if (digits.size() <= static_cast<std::size_t>(max_frac))
        digits.insert(0, static_cast<std::size_t>(max_frac) + 1 - digits.size(), '0');
    std::string int_part = digits.substr(0, digits.size() - static_cast<std::size_t>(max_frac));
    std::string frac_part = digits.substr(int_part.size());
    while (frac_part.size() > static_cast<std::size_t>(min_frac) && frac_part.back() == '0') frac_part.pop_back();
    // A mask with no whole "0" shows no zero whole part: "#.##" with 0.5 gives ",5".
    if (int_part == "0" && min_whole == 0) int_part.clear();
    if (int_part.size() < static_cast<std::size_t>(min_whole))
        int_part.insert(0, static_cast<std::size_t>(min_whole) - int_part.size(), '0');
    std::string out;
    // Tested on the rounded value, so -0.001 with "0.00" gives "0,00", not "-0,00".
    const bool negative = v < 0 && rounded != 0;
    if (negative) out += '-';
    for (std::size_t i = 0; i < int_part.size(); ++i) {
        // A separator goes before each digit with a multiple of three digits after it: "1234567"
        // gives "1.234.567".
        if (group && i > 0 && (int_part.size() - i) % 3 == 0) out += kThousandSeparator;
        out += int_part[i];
    }
    if (!frac_part.empty()) out += kDecimalSeparator + frac_part;
    // A zero with no digit written at all, such as 0.2 under "#", shows as "0".
    if (out.empty() || out == "-") out = "0";
    return out;
}

double DecimalScaled(double v, int places, DecimalCut cut) {
    const auto cut_whole = [cut](double x) { return cut == DecimalCut::Round ? std::round(x) : std::trunc(x); };
    const double magnitude = std::fabs(v);
    // Zero comes back with its sign, and NaN and the infinities as they are.
    if (!std::isfinite(v) || v == 0) return v;
    if (magnitude >= 1e15) return cut_whole(v * std::pow(10.0, places));
    // d.dddddddddddddde-XX: the 15 significant digits as one whole number.
    char buf[40];
    // Scientific with 14 decimals spells the 15 significant digits: 229.99999999999997 becomes
    // "2.30000000000000e+02".
    const auto r = std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific, 14);
    const char* e = std::find(buf, r.ptr, 'e');
    std::uint64_t digits = 0;
    // The point is skipped, so the example gives digits = 230000000000000.
    for (const char* p = buf; p != e; ++p)
        if (IsDigit(*p)) digits = digits * 10 + static_cast<std::uint64_t>(*p - '0');
    int exponent = 0;
    // from_chars takes no leading "+", so it is stepped over; "-" is read as part of the number.
    std::from_chars(e + 1 + (e[1] == '+'), r.ptr, exponent);
    // magnitude * 10^places = digits * 10^shift
    const int shift = exponent - 14 + places;
    double out = 0;
    if (shift >= 0) {
        out = static_cast<double>(digits) * std::pow(10.0, shift);
    } else if (shift >= -18) {
        std::uint64_t divisor = 1;
        for (int k = 0; k < -shift; ++k) divisor *= 10;
        std::uint64_t whole = digits / divisor;
        // A remainder of half the divisor or more rounds the magnitude up: 2.345 at places 2
        // leaves 234 with remainder 5*10^11 of 10^12, giving 235.
        if (cut == DecimalCut::Round && (digits % divisor) * 2 >= divisor) ++whole;
        out = static_cast<double>(whole);
    }  // else below any half of a unit: 0
    return v < 0 ? -out : out;
}

double DecimalRound(double v, int places, DecimalCut cut) {
    // 10^22 is the largest power of ten a double holds exactly, so beyond that range v is returned
    // uncut.
    if (!std::isfinite(v) || places > 22 || places < -22) return v;
    const double whole = DecimalScaled(v, places, cut);
    // A whole number over an exact power of ten: one correctly rounded
    // division gives the double nearest to the decimal quotient.
    return places >= 0 ? whole / std::pow(10.0, places) : whole * std::pow(10.0, -places);
}

std::optional<double> TryStrToFloat(std::string_view text) {
    const std::string_view s = Blanks(text);
    // Plain digits, the usual amount in a text column: up to 15 of them make a
    // whole number a double holds exactly, as the conversion below gives it.
    if (!s.empty() && s.size() <= 15 && std::all_of(s.begin(), s.end(), IsDigit)) {
        std::uint64_t u = 0;
        for (char c : s) u = u * 10 + static_cast<std::uint64_t>(c - '0');
        return static_cast<double>(u);
    }
    std::string buf;
    buf.reserve(s.size());
    std::size_t i = 0;
    bool negative = false;
    // The sign is kept apart and applied at the end; buf never carries one.
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
    std::size_t digits = 0;
    while (i < s.size() && IsDigit(s[i])) buf.push_back(s[i++]), ++digits;
    // The decimal comma is rewritten as "." for from_chars; a "." in the input is a stray
    // character and fails the end check.
    if (i < s.size() && s[i] == kDecimalSeparator) {
        buf.push_back('.');
        ++i;
        while (i < s.size() && IsDigit(s[i])) buf.push_back(s[i++]), ++digits;
    }
    if (digits == 0) return std::nullopt;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        buf.push_back('e');
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) buf.push_back(s[i++]);
        std::size_t exp_digits = 0;
        while (i < s.size() && IsDigit(s[i])) buf.push_back(s[i++]), ++exp_digits;
        // An "e" with no exponent digits, as in "1e" or "1e+", is refused.
        if (exp_digits == 0) return std::nullopt;
    }
    if (i != s.size()) return std::nullopt;
    double v = 0;
    auto r = std::from_chars(buf.data(), buf.data() + buf.size(), v, std::chars_format::general);
    // A value too large for a double makes from_chars report an error or gives an infinity, and
    // both are refused.
    if (r.ec != std::errc() || r.ptr != buf.data() + buf.size() || !std::isfinite(v)) return std::nullopt;
    return negative ? -v : v;
}

double StrToFloat(std::string_view s) {
    if (auto v = TryStrToFloat(s)) return *v;
    throw ConversionError("'" + std::string(s) + "' não é um valor numérico válido");
}

double StrToFloatDef(std::string_view s, double def) { return TryStrToFloat(s).value_or(def); }

std::optional<std::int64_t> TryStrToInt(std::string_view text) {
    std::string_view s = Blanks(text);
    bool negative = false;
    // Only one sign is taken off; "+-5" fails the digit check.
    if (!s.empty() && (s[0] == '+' || s[0] == '-')) {
        negative = s[0] == '-';
        s.remove_prefix(1);
    }
    // A sign with nothing after it is refused.
    if (s.empty()) return std::nullopt;
    for (char c : s)
        if (!IsDigit(c)) return std::nullopt;
    std::uint64_t u = 0;
    // from_chars fails on a magnitude beyond the unsigned 64-bit range.
    auto r = std::from_chars(s.data(), s.data() + s.size(), u);
    if (r.ec != std::errc()) return std::nullopt;
    if (negative) {
        // The magnitude may reach INT64_MAX + 1 so that INT64_MIN parses; 0 - u wraps in unsigned
        // arithmetic to its two's-complement pattern.
        if (u > static_cast<std::uint64_t>(INT64_MAX) + 1) return std::nullopt;
        return static_cast<std::int64_t>(0 - u);
    }
    if (u > static_cast<std::uint64_t>(INT64_MAX)) return std::nullopt;
    return static_cast<std::int64_t>(u);
}

std::int64_t StrToInt(std::string_view s) {
    if (auto v = TryStrToInt(s)) return *v;
    throw ConversionError("'" + std::string(s) + "' não é um valor inteiro válido");
}

std::int64_t StrToIntDef(std::string_view s, std::int64_t def) { return TryStrToInt(s).value_or(def); }

bool IsValidDate(int year, int month, int day) {
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1) return false;
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Gregorian rule: 1900 is not a leap year, 2000 is.
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return day <= kDays[month - 1] + (month == 2 && leap ? 1 : 0);
}

std::optional<TDateTime> TryEncodeDate(int year, int month, int day) {
    if (!IsValidDate(year, month, day)) return std::nullopt;
    // Day 0 of the result is 30/12/1899: 01/01/1970 gives 0 + 25569, 01/01/2000 gives 10957 +
    // 25569 = 36526.
    return static_cast<double>(DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) +
                               kUnixEpochDay);
}

TDateTime EncodeDate(int year, int month, int day) {
    if (auto t = TryEncodeDate(year, month, day)) return *t;
    throw ConversionError("Data inválida: " + std::to_string(day) + "/" + std::to_string(month) + "/" +
                          std::to_string(year));
}

TDateTime EncodeTime(int hour, int minute, int second, int msec) {
    // Parts are not range-checked; they add up in milliseconds, so 12:00 gives 0.5 and 25 hours
    // more than one day.
    return ((hour * 3600.0 + minute * 60.0 + second) * 1000.0 + msec) / 86400000.0;
}

Date DecodeDate(TDateTime t) {
    // A time of day of 23:59:59.9996 rounds into the next day, as the millisecond clock would.
    std::int64_t day = static_cast<std::int64_t>(std::floor(t));
    // For t >= 0, a fraction that rounds to a full day moves the date forward.
    if (t >= 0 && MillisOfDay(t) >= 86400000) ++day;
    // A negative date-time keeps its whole part and its fraction separately: -1.25 is day -1,
    // 29/12/1899, at 06:00.
    if (t < 0) day = static_cast<std::int64_t>(std::trunc(t));
    return CivilFromDays(day - kUnixEpochDay);
}

Time DecodeTime(TDateTime t) {
    // The modulo turns a rounded-up full day into 00:00:00.000, matching the next day DecodeDate
    // gives.
    std::int64_t ms = MillisOfDay(t) % 86400000;
    Time r;
    r.hour = static_cast<int>(ms / 3600000);
    ms %= 3600000;
    r.minute = static_cast<int>(ms / 60000);
    ms %= 60000;
    r.second = static_cast<int>(ms / 1000);
    r.msec = static_cast<int>(ms % 1000);
    return r;
}

int ExpandYear(int yy) { return yy < kCenturyPivot ? 2000 + yy : 1900 + yy; }

TDateTime Now() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t secs = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    // The date and clock fields are in local time.
    localtime_r(&secs, &local);
    // Milliseconds come from the same clock reading as the seconds.
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    return EncodeDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday) +
           EncodeTime(local.tm_hour, local.tm_min, local.tm_sec, static_cast<int>(ms));
}

// Flooring drops the time of day, leaving local midnight.
TDateTime Today() { return std::floor(Now()); }

std::optional<TDateTime> TryStrToDate(std::string_view text) {
    const std::string_view s = Blanks(text);
    int parts[3] = {0, 0, 0};
    int lengths[3] = {0, 0, 0};
    std::size_t i = 0;
    for (int p = 0; p < 3; ++p) {
        // Each part takes at most four digits; a fifth digit then fails the separator or end
        // check.
        while (i < s.size() && IsDigit(s[i]) && lengths[p] < 4) {
            parts[p] = parts[p] * 10 + (s[i] - '0');
            ++lengths[p];
            ++i;
        }
        if (lengths[p] == 0) return std::nullopt;
        if (p < 2) {
            if (i >= s.size() || s[i] != '/') return std::nullopt;
            ++i;
        }
    }
    // Day and month take at most two digits; the year length is checked next.
    if (i != s.size() || lengths[0] > 2 || lengths[1] > 2) return std::nullopt;
    int year = parts[2];
    // A one- or two-digit year goes through the century window ("1/2/5" is 01/02/2005), a
    // three-digit year is refused.
    if (lengths[2] <= 2) {
        year = ExpandYear(year);
    } else if (lengths[2] != 4) {
        return std::nullopt;
    }
    // Parts come in day, month, year order; TryEncodeDate refuses impossible dates such as 31/02.
    return TryEncodeDate(year, parts[1], parts[0]);
}

TDateTime StrToDate(std::string_view s) {
    if (auto t = TryStrToDate(s)) return *t;
    throw ConversionError("'" + std::string(s) + "' não é uma data válida");
}

std::string FormatDateTime(std::string_view mask, TDateTime t) {
    const Date d = DecodeDate(t);
    const Time tm = DecodeTime(t);
    auto two = [](int v) {
        std::string s = std::to_string(v);
        return s.size() < 2 ? "0" + s : s;
    };
    std::string out;
    std::size_t i = 0;
    auto run = [&](char c) {
        std::size_t n = 0;
        while (i + n < mask.size() && (mask[i + n] == c || mask[i + n] == c - 'a' + 'A')) ++n;
        return n;
    };
    while (i < mask.size()) {
        const char c = mask[i];
        const char lc = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
        // Quoted text is copied without its quotes; an unclosed quote copies to the end of the
        // mask.
        if (c == '"' || c == '\'') {
            const std::size_t end = mask.find(c, i + 1);
            const std::size_t stop = end == std::string_view::npos ? mask.size() : end;
            out.append(mask.substr(i + 1, stop - i - 1));
            i = stop == mask.size() ? stop : stop + 1;
            continue;
        }
        std::size_t n = (lc == 'd' || lc == 'm' || lc == 'y' || lc == 'h' || lc == 'n' || lc == 's' || lc == 'z')
                            ? run(lc)
                            : 0;
        switch (lc) {
            // A run longer than two consumes two letters, so "ddd" prints two-digit then one-digit
            // day.
            case 'd': out += n >= 2 ? two(d.day) : std::to_string(d.day); n = n >= 2 ? 2 : 1; break;
            case 'm': out += n >= 2 ? two(d.month) : std::to_string(d.month); n = n >= 2 ? 2 : 1; break;
            case 'y':
                if (n >= 4) {
                    std::string y = std::to_string(d.year);
                    // Four-digit years are zero-padded: year 999 prints as "0999".
                    out += std::string(y.size() < 4 ? 4 - y.size() : 0, '0') + y;
                    n = 4;
                } else {
                    out += two(d.year % 100);
                    n = 2;
                }
                break;
            case 'h': out += n >= 2 ? two(tm.hour) : std::to_string(tm.hour); n = n >= 2 ? 2 : 1; break;
            case 'n': out += n >= 2 ? two(tm.minute) : std::to_string(tm.minute); n = n >= 2 ? 2 : 1; break;
            case 's': out += n >= 2 ? two(tm.second) : std::to_string(tm.second); n = n >= 2 ? 2 : 1; break;
            case 'z': {
                std::string z = std::to_string(tm.msec);
                // Three or more "z" pad milliseconds to three digits; a single "z" prints them
                // plain.
                if (n >= 3) z = std::string(3 - z.size(), '0') + z;
                out += z;
                n = n >= 3 ? 3 : 1;
                break;
            }
            default: out.push_back(c); n = 1; break;
        }
        i += n;
    }
    return out;
}

std::string DateToStr(TDateTime t) { return FormatDateTime(kShortDateFormat, t); }

std::string DateTimeToStr(TDateTime t) {
    // The test is on rounded milliseconds, so a time under half a millisecond still prints as a
    // date only.
    if (MillisOfDay(t) == 0) return DateToStr(t);
    return FormatDateTime("dd/mm/yyyy hh:nn:ss", t);
}

}  // namespace korva::fmt
