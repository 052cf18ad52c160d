#pragma once
// Banco Fibra's own CNAB 400 (bank 224): the header and the detail pieces its
// generators share. The versions differ in the nosso número and the bank code
// of the detail (63-83 and 140-142).
#include "remessa/cnab400.h"
#include "remessa/gerador.h"

namespace korva::remessa::fibra {

using namespace regras;

inline constexpr Campo kEmpresaHeader[] = {
    {27, 38, 12, col("IDENTIFICACAO_EMPRESA_COBRANCA"), {CZ}},
    {39, 46, 8, B},
};
inline constexpr Campo kBancoHeader[] = {
    {77, 94, 18, lit("224BANCO FIBRA S/A"), {CB}},
};
inline constexpr auto kHeaderCampos = cnab400::HeaderSimples(kEmpresaHeader, kBancoHeader);
inline constexpr Registro kHeader{"RegistroHeaderArquivo", 400, kHeaderCampos};

inline constexpr Campo kDetalheInicio[] = {
    {1, 1, 1, lit("1")},
    {2, 17, 16, bloco(cnab400::kEmpresaDetalhe)},
    {18, 29, 12, col("IDENTIFICACAO_EMPRESA_COBRANCA"), {CZ}},
    {30, 37, 8, B},
    {38, 62, 25, col("SEU_NUMERO"), {C(25), U, CB}},
};

inline constexpr Campo kDetalheMeio[] = {
    {84, 107, 24, B},
    {108, 108, 1, col("CARTEIRA_IMPRESSAO"), {CB}},
    {109, 139, 31, bloco(cnab400::kTituloDetalhe)},
};

inline constexpr Campo kDetalheFim[] = {
    {143, 147, 5, lit("00000")},
    {148, 149, 2, col("ESPECIE_BOLETO"), {CB}},
    {150, 150, 1, calc("ACEITE_COBRANCA", cnab400::AceiteAouN)},
    {151, 156, 6, col("DATA_EMISSAO"), {CZ}},
    {157, 158, 2, col("INSTRUCAO_1"), {C(2), CZ}},
    {159, 160, 2, col("INSTRUCAO_2"), {C(2), CZ}},
    {161, 394, 234, bloco(cnab400::kEncargosPagadorSacador)},
};

// The versions with the NF-e record (V4, V5): 63-107 reworked (two nosso-número
// fields and the fine), the rest as version 3, every record numbered by the
// generator.
inline constexpr Campo kDetalheNotaMeio[] = {
    {87, 89, 3, B},
    {90, 105, 16, bloco(cnab400::kMultaDetalhe)},
    {106, 107, 2, B},
    {108, 108, 1, col("CARTEIRA_IMPRESSAO"), {CB}},
    {109, 139, 31, bloco(cnab400::kTituloDetalhe)},
    {140, 142, 3, col("CODIGO_BANCO"), {C(3), U, CZ}},
    {143, 394, 252, bloco(kDetalheFim)},
    {395, 400, 6, bloco(cnab400::kNumeroRegistro)},
};
inline constexpr Seguinte kNotaFiscal[] = {{&cnab400::kNotaFiscal, cnab400::ComNotaFiscal}};

// A Fibra generator: its detail between the shared header and trailer, item 1
// only; the versions with the NF-e record give their header, the invoice
// record and the trailer that carries the line counter.
constexpr Gerador Descritor(std::string_view procedimento, const Registro& detalhe) {
    return cnab400::Descritor400(procedimento, "Fibra", kHeader, detalhe);
}
constexpr Gerador DescritorNota(std::string_view procedimento, const Registro& header, const Registro& detalhe) {
    Gerador g = Descritor(procedimento, detalhe);
    g.header = &header;
    g.trailer = &cnab400::kTrailerNumerado;
    g.seguintes = kNotaFiscal;
    return g;
}

}  // namespace korva::remessa::fibra
