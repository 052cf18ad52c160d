#include "retorno/campos.h"

#include <cmath>

#include "platform/base/utf8.h"

namespace korva::retorno {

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

double Chave(std::string_view linha, Coluna c) {
    const double v = Numero(linha, c);
    return std::fabs(v) < 1e15 ? v : 0;
}

double Valor(std::string_view linha, Coluna c) {
    return Numero(linha, c) / 100.0;
}

std::optional<fmt::TDateTime> DataDDMMAA(std::string_view texto) {
    const std::string_view t = utf8::Trim(texto);
    if (t == "000000") return std::nullopt;
    std::string dma(utf8::Copy(t, 1, 2));
    dma += '/';
    dma += utf8::Copy(t, 3, 2);
    dma += '/';
    dma += utf8::Copy(t, 5, 2);
    return fmt::TryStrToDate(dma);
}

}  // namespace korva::retorno
