/*
 * Cuts fixed-width return lines into fields and converts them. Bruto slices a 1-based column with
 * utf8::Copy; Texto, Numero, Chave, Valor and NumeroExato build on it by trimming and converting.
 * ConfereDigitos is the shared guard that throws ConversionError when an amount or date holds
 * anything but digits, and Valor, Data and GravaData call it before converting. NumeroExato throws
 * instead when a double would not give back the field's digits. Data reorders the digits by
 * FormatoData into day/month/year text for fmt::TryStrToDate, and DataDoCabecalho wraps it so a
 * bad header yields none rather than an exception.
 */
#include "retorno/campos.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <system_error>

#include "platform/base/errors.h"
#include "platform/base/utf8.h"
#include "platform/data/field.h"

namespace korva::retorno {

namespace {

// An empty string passes, so a blank field, once trimmed, satisfies ConfereDigitos.
bool SoDigitos(std::string_view t) {
    return std::all_of(t.begin(), t.end(), [](char ch) { return ch >= '0' && ch <= '9'; });
}

}  // namespace

// A field with tamanho 0 gives an empty view without reading the line. The view points into
// `linha`, so it must not outlive the line.
std::string_view Bruto(std::string_view linha, Coluna c) {
    if (!c.Existe()) return {};
    return utf8::Copy(linha, c.inicio, c.tamanho);
}

std::string Texto(std::string_view linha, Coluna c) {
    return std::string(utf8::Trim(Bruto(linha, c)));
}

double Numero(std::string_view linha, Coluna c) {
    return fmt::TryStrToFloat(utf8::Trim(Bruto(linha, c))).value_or(0.0);
}

void ConfereDigitos(std::string_view texto, std::string_view campo, Coluna c) {
    const std::string_view t = utf8::Trim(texto);
    if (SoDigitos(t)) return;
    std::string msg(campo);
    if (c.Existe()) msg += " das colunas " + std::to_string(c.inicio) + "-" + std::to_string(c.Fim());
    throw ConversionError(msg + " com caracteres que não são dígitos: \"" + std::string(texto) + "\"");
}

// Any magnitude of 1e15 or more (16 digits and up) becomes 0, so a lookup by it finds no title.
// For example, "1234567890123456" gives 0.
double Chave(std::string_view linha, Coluna c) {
    const double v = Numero(linha, c);
    return std::fabs(v) < 1e15 ? v : 0;
}

double NumeroExato(std::string_view linha, Coluna c, std::string_view campo) {
    const std::string texto = Texto(linha, c);
    const double v = fmt::TryStrToFloat(texto).value_or(0.0);
    if (v == 0) return 0;
    // The row keeps the number's text: it must read back as the number.
    bool exato = fmt::TryStrToFloat(fmt::FloatToStr(v)) == v;
    if (exato && SoDigitos(texto)) {
        // And the number must be the field's digits, not the nearest double.
        char buf[400];
        const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 0);
        // Leading zeros are dropped before comparing, so "00012345" is checked against the printed
        // "12345". Because v is nonzero and the text is digits only, a nonzero digit always exists
        // here.
        const std::size_t primeiro = texto.find_first_not_of('0');
        exato = r.ec == std::errc() && std::string_view(buf, r.ptr) == std::string_view(texto).substr(primeiro);
    }
    if (exato) return v;
    std::string msg(campo);
    if (c.Existe()) msg += " das colunas " + std::to_string(c.inicio) + "-" + std::to_string(c.Fim());
    throw ConversionError(msg + " com mais dígitos do que um número guarda: \"" + texto + "\"");
}

// Whole centavos: "0001234" gives 12.34. A blank field passes the digit check and reads as 0.
double Valor(std::string_view linha, Coluna c) {
    const std::string_view campo = Bruto(linha, c);
    ConfereDigitos(campo, "Valor", c);
    return fmt::TryStrToFloat(utf8::Trim(campo)).value_or(0.0) / 100.0;
}

std::optional<fmt::TDateTime> Data(std::string_view texto, FormatoData formato) {
    ConfereDigitos(texto, "Data");
    const std::string_view t = utf8::Trim(texto);
    if (!t.empty() && t.find_first_not_of('0') == std::string_view::npos) return std::nullopt;
    std::string_view dia, mes, ano;
    switch (formato) {
    case FormatoData::DDMMAA:
    case FormatoData::DDMMAAAA:
        dia = utf8::Copy(t, 1, 2);
        mes = utf8::Copy(t, 3, 2);
        ano = utf8::Copy(t, 5, formato == FormatoData::DDMMAA ? 2 : 4);
        break;
    case FormatoData::AAAAMMDD:
        ano = utf8::Copy(t, 1, 4);
        mes = utf8::Copy(t, 5, 2);
        dia = utf8::Copy(t, 7, 2);
        break;
    }
    std::string dma(dia);
    dma += '/';
    dma += mes;
    dma += '/';
    dma += ano;
    return fmt::TryStrToDate(dma);
}

std::optional<fmt::TDateTime> DataDoCabecalho(std::string_view texto, FormatoData formato) {
    const std::string_view t = utf8::Trim(texto);
    if (!SoDigitos(t)) return std::nullopt;
    return Data(t, formato);
}

// The field is cleared before anything can throw, so a garbled or non-calendar date leaves it null
// rather than holding a value written earlier. Passing `c` lets the error message name the
// columns.
void GravaData(data::Field& f, std::string_view texto, FormatoData formato, Coluna c) {
    f.Clear();
    ConfereDigitos(texto, "Data", c);
    if (auto d = Data(texto, formato)) f.SetAsDateTime(*d);
}

}  // namespace korva::retorno
