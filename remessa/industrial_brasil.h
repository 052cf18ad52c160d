#pragma once
// Banco Industrial do Brasil's CNAB 400 (bank 604): the pieces its three
// generators share. Every one numbers its records itself; V2 and V3 switch the
// header's name and the detail's inscription by company mode and write the
// invoice record after the drawer's address record.
#include "remessa/cnab400.h"
#include "remessa/gerador.h"

namespace korva::remessa::industrial {

using namespace regras;

// The drawer's address record of V2 and V3: a printed drawer, except on wallet "4".
bool ComSacadorForaDaCarteira4(const Remessa& r);

inline constexpr Campo kEmpresaHeader[] = {
    {27, 40, 14, col("CODIGO_EMPRESA_BANCO"), {C(14), CZ}},
    {41, 46, 6, B},
};
inline constexpr Campo kBancoHeader[] = {
    {77, 79, 3, lit("604")},
    {80, 94, 15, lit("BCO INDUSTRIAL"), {CB}},
};
// V2's and V3's header: the name by company mode.
inline constexpr Campo kHeaderPorModoCampos[] = {
    {1, 26, 26, bloco(cnab400::kAberturaHeader)},
    {27, 46, 20, bloco(kEmpresaHeader)},
    {47, 76, 30, bloco(cnab400::kNomePorModo)},
    {77, 94, 18, bloco(kBancoHeader)},
    {95, 100, 6, col("DATA_REMESSA"), {CZ}},
    {101, 394, 294, B},
    {395, 400, 6, lit("000001")},
};
inline constexpr Registro kHeaderPorModo{"RegistroHeaderArquivo", 400, kHeaderPorModoCampos};

// 18-62: the company's code and the seu número.
inline constexpr Campo kCodigoSeuNumero[] = {
    {18, 31, 14, col("CODIGO_EMPRESA_BANCO"), {C(14), CZ}},
    {32, 37, 6, B},
    {38, 62, 25, col("SEU_NUMERO"), {C(25), U, CB}},
};

// 63-107 of V2 and V3: the nosso número on wallet "6" and for a title of 237,
// and the fine.
inline constexpr Campo kNossoNumeroCarteira6[] = {{63, 73, 11, col("NOSSO_NUMERO"), {C(11), U, CZ}}};
inline constexpr Campo kSemNossoNumero[] = {{63, 73, 11, lit("00000000000")}};
inline constexpr Bloco kNossosCarteira[] = {kNossoNumeroCarteira6, kSemNossoNumero};
inline constexpr Campo kNossoNumero237[] = {{74, 86, 13, col("NOSSO_NUMERO"), {C(13), U, CZ}}};
inline constexpr Campo kSemNossoNumero237[] = {{74, 86, 13, B}};
inline constexpr Bloco kNossos237[] = {kNossoNumero237, kSemNossoNumero237};
bool Carteira6(const Remessa& r);
bool Titulo237(const Remessa& r);
inline constexpr Campo kNossoNumeroMulta[] = {
    {63, 73, 11, escolha("CARTEIRA_IMPRESSAO", cnab400::Quando<Carteira6>, kNossosCarteira)},
    {74, 86, 13, escolha("CODIGO_BANCO", cnab400::Quando<Titulo237>, kNossos237)},
    {87, 89, 3, B},
    {90, 105, 16, bloco(cnab400::kMultaDetalhe)},
    {106, 107, 2, B},
};

// 121-139: due date and amount.
inline constexpr Campo kVencimentoValor[] = {
    {121, 126, 6, col("DATA_VENCIMENTO"), {CZ}},
    {127, 139, 13, col("VALOR"), {CZ}},
};

// 143-156: zeros, the species "01", the acceptance flag and the issue date.
inline constexpr Campo kEspecie[] = {
    {143, 146, 4, Z},
    {147, 147, 1, lit("0")},
    {148, 149, 2, lit("01")},
    {150, 150, 1, calc("ACEITE_COBRANCA", cnab400::AceiteInicialS)},
    {151, 156, 6, col("DATA_EMISSAO"), {CZ}},
};

// 108-160 of V2 and the first version (the bank code at 140-142 their own).
inline constexpr Campo kCarteiraTitulo[] = {
    {109, 110, 2, col("CODIGO_INSTRUCAO_COBRANCA"), {C(2), CZ}},
    {111, 120, 10, col("NUMERO_TITULO"), {CZ}},
    {121, 139, 19, bloco(kVencimentoValor)},
};
inline constexpr Campo kInstrucoes[] = {
    {157, 158, 2, col("INSTRUCAO_1"), {CZ}},
    {159, 160, 2, col("INSTRUCAO_2"), {CZ}},
};

// 140-142: the title's bank, zero-filled to three digits: a one- or two-digit
// code as it reads would leave the record short.
inline constexpr Campo kBancoTitulo[] = {{140, 142, 3, col("CODIGO_BANCO"), {CZ}}};

// A generator of the family: item 1 only, its records numbered by the
// generator, the records after the detail in the order given.
constexpr Gerador Descritor(std::string_view procedimento, const Registro& header, const Registro& detalhe,
                            std::span<const Seguinte> seguintes) {
    return cnab400::Descritor400(procedimento, "Industrial do Brasil", header, detalhe, cnab400::kTrailerNumerado,
                                 seguintes);
}

}  // namespace korva::remessa::industrial
