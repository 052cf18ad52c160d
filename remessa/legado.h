#pragma once
// What the two oldest layouts (Real and the first Itaú) share: they read their
// own queries of the host form, whose columns arrive already cut and filled,
// and write the payer from them the same way.
#include "remessa/registro.h"

namespace korva::remessa::legado {

using namespace regras;

// 219-351: the payer as Q_ArquivoReal and Q_ArquivoItau deliver it.
inline constexpr Campo kPagador[] = {
    {219, 220, 2, col("TIPO_INSCRICAO")},
    {221, 234, 14, col("CNPJ"), {CZ}},
    {235, 274, 40, col("RAZAO_SOCIAL"), {CB}},
    {275, 314, 40, col("ENDERECO"), {CB}},
    {315, 326, 12, col("BAIRRO"), {CB}},
    {327, 334, 8, col("CEP"), {CB}},
    {335, 349, 15, col("CIDADE"), {CB}},
    {350, 351, 2, col("UF"), {CB}},
};

}  // namespace korva::remessa::legado
