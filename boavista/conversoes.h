#pragma once
// The value conversions the two bureau readers share. Numbers and dates follow
// the library's format settings; a value that does not convert raises
// korva::ConversionError.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/base/format.h"

namespace korva::boavista {

// The first n characters (all when n is 0).
std::string_view Primeiros(std::string_view v, int n);
// DDMMYYYY as DD/MM/YYYY, and the date it names.
std::string TextoData(std::string_view v);
fmt::TDateTime Data(std::string_view v);
// MMYYYY as MM/YYYY; HHMMSS as HH:MM:SS.
std::string MesAno(std::string_view v);
std::string Hora(std::string_view v);
double Numero(std::string_view v);
// A number with two implied decimals.
double Valor(std::string_view v);
std::int64_t Inteiro(std::string_view v);

}  // namespace korva::boavista
