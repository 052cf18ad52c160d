#pragma once
// Banco ABC Brasil's CNAB 400 (bank 246): the header and the detail pieces of
// its two generators. Several fields depend on the remittance's bank (the
// title query's parameter CODIGO_BANCO, compared with 341) and the title's own
// bank (the row's CODIGO_BANCO, compared with 237), read again for each field.
#include "remessa/cnab400.h"
#include "remessa/gerador.h"

namespace korva::remessa::abc_brasil {

using namespace regras;

// The remittance is for bank 341.
bool Remessa341(const Remessa& r);
// 63-73: 0 for a remittance of 341, 1 for wallet "6", else 2.
std::size_t PorCarteira(const Remessa& r);
// 74-86: 0 for a remittance of 341, 1 for a title of 237, else 2 with a
// correspondent's number, 3 without.
std::size_t PorBancos(const Remessa& r);

inline constexpr Campo kBancoHeader[] = {
    {77, 94, 18, lit("246BANCO ABCBRASIL")},
};
inline constexpr Campo kHeaderCampos[] = {
    {1, 26, 26, bloco(cnab400::kAberturaHeader)},
    {27, 46, 20, col("IDENTIFICACAO_EMPRESA_COBRANCA"), {C(20), CZ}},
    {47, 76, 30, col("NOME_EMPRESA"), {C(30), U, CB, R}},
    {77, 94, 18, bloco(kBancoHeader)},
    {95, 100, 6, col("DATA_REMESSA"), {CZ}},
    {101, 394, 294, B},
    {395, 400, 6, lit("000001")},
};
inline constexpr Registro kHeader{"RegistroHeaderArquivo", 400, kHeaderCampos};

// 1-62: the company and the seu número.
inline constexpr Campo kInicio[] = {
    {1, 1, 1, lit("1")},
    {2, 17, 16, bloco(cnab400::kEmpresaDetalheZeros)},
    {18, 37, 20, col("IDENTIFICACAO_EMPRESA_COBRANCA"), {C(20), CZ}},
    {38, 62, 25, col("SEU_NUMERO"), {C(25), U, CB}},
};

// 63-73 by PorCarteira.
inline constexpr Campo kZeros63[] = {{63, 73, 11, Z}};
inline constexpr Campo kNossoNumero63[] = {{63, 73, 11, col("NOSSO_NUMERO"), {C(11), U, CZ}}};
inline constexpr Campo kCorrespondente63[] = {{63, 73, 11, col("NOSSO_NUMERO_BCOCORRESPONDENTE"), {C(11), U, CZ}}};

// 74-86 by PorBancos.
inline constexpr Campo kNossoNumero341[] = {{74, 86, 13, col("NOSSO_NUMERO"), {C(8), U, CZ}}};
inline constexpr Campo kNossoNumero237[] = {{74, 86, 13, col("NOSSO_NUMERO"), {C(13), U, CZ}}};
inline constexpr Campo kCorrespondente74[] = {{74, 86, 13, col("NOSSO_NUMERO_BCOCORRESPONDENTE"), {C(13), U, CZ}}};
inline constexpr Campo kBrancos74[] = {{74, 86, 13, B}};
inline constexpr Campo kZeros74[] = {{74, 86, 13, Z}};

// The fine: its code, the percentage with four decimals and its flag.
inline constexpr Campo kMulta[] = {
    {90, 90, 1, lit("2")},
    {91, 103, 13, col("PORCENTAGEM_MULTA_4C"), {C(13), U, CZ}},
    {104, 105, 2, lit("01")},
};

// 108: "A" for a remittance of 341, else the wallet.
inline constexpr Campo kCarteira341[] = {{108, 108, 1, lit("A")}};
inline constexpr Campo kCarteira[] = {{108, 108, 1, col("CARTEIRA_IMPRESSAO"), {CB}}};
inline constexpr Bloco kCarteiras[] = {kCarteira341, kCarteira};

// 109-139: instruction, title number, due date and amount.
inline constexpr Campo kTitulo[] = {
    {109, 110, 2, col("CODIGO_INSTRUCAO_COBRANCA"), {CZ}},
    {111, 120, 10, col("NUMERO_TITULO"), {C(10), U, CB}},
    {121, 126, 6, col("DATA_VENCIMENTO"), {CZ}},
    {127, 139, 13, col("VALOR"), {CZ}},
};

// 143-156: agency, species, acceptance and issue date.
inline constexpr Campo kEspecie[] = {
    {143, 147, 5, lit("00000")},
    {148, 149, 2, lit("01")},
    {150, 150, 1, calc("ACEITE_COBRANCA", cnab400::AceiteAouN)},
    {151, 156, 6, col("DATA_EMISSAO"), {CZ}},
};

// 161-393: charges, the payer with a 30-character name, the drawer when
// printed and the protest days.
inline constexpr Campo kEncargosPagador[] = {
    {161, 218, 58, bloco(cnab400::kEncargosDetalhe)},
    {219, 351, 133, bloco(cnab400::kPagadorNome30)},
    {352, 381, 30, calc("SACADOR_AVALISTA", cnab400::SacadorQuandoImpresso), {U, FA, R}},
    {382, 391, 10, B},
    {392, 393, 2, col("DIAS_PROTESTO"), {CZ}},
};

// 394: "1" for a remittance of 341, else the currency.
inline constexpr Campo kMoeda341[] = {{394, 394, 1, lit("1")}};
inline constexpr Campo kMoedaTitulo[] = {{394, 394, 1, col("MOEDA"), {CZ}}};
inline constexpr Bloco kMoedas[] = {kMoeda341, kMoedaTitulo};
inline constexpr Campo kMoeda[] = {{394, 394, 1, escolha("CODIGO_BANCO", cnab400::Quando<Remessa341>, kMoedas)}};

}  // namespace korva::remessa::abc_brasil
