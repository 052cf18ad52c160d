/*
 * Turns fixed-width bureau fields into values. Dates and times arrive as digits without
 * separators, so Pedacos cuts them into pieces and joins them with a separator the format library
 * parses.
 */
#include "boavista/conversoes.h"

#include <initializer_list>

#include "platform/base/utf8.h"

namespace korva::boavista {

std::string_view Primeiros(std::string_view v, int n) {
    // A count of 0 or less returns the whole value.
    return n > 0 ? utf8::Left(v, static_cast<std::size_t>(n)) : v;
}

namespace {

// The value's first characters in pieces of the widths given, joined by sep.
std::string Pedacos(std::string_view v, char sep, std::initializer_list<int> widths) {
    std::string s;
    // Positions are 1-based, so for Hora("123045") the pieces 1-2, 3-4 and 5-6 give "12:30:45".
    long long at = 1;
    for (const int w : widths) {
        if (at > 1) s += sep;
        s += utf8::Copy(v, at, w);
        at += w;
    }
    return s;
}

}  // namespace

std::string TextoData(std::string_view v) { return Pedacos(v, '/', {2, 2, 4}); }

fmt::TDateTime Data(std::string_view v) { return fmt::StrToDate(TextoData(v)); }

std::string MesAno(std::string_view v) { return Pedacos(v, '/', {2, 4}); }

std::string Hora(std::string_view v) { return Pedacos(v, ':', {2, 2, 2}); }

double Numero(std::string_view v) { return fmt::StrToFloat(v); }

// Two implied decimals: "12345" becomes 123.45.
double Valor(std::string_view v) { return fmt::StrToFloat(v) / 100; }

std::int64_t Inteiro(std::string_view v) { return fmt::StrToInt(v); }

}  // namespace korva::boavista
