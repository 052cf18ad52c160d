#pragma once
// The correspondent-bank CNAB 400 detail, Banco Daycoval's (707): positions
// 63-107 carry, for a title collected through a correspondent, its number
// there (Bradesco's when the title's bank is 237) and the account's text for
// the bank's use; the rest of the record is the bank's own. Rendimento,
// INTERCAP and Indusval keep its sections with their own values and rules.
//
// Every record of these files but the header is numbered by the generator's
// line counter (395-400), so a title's invoice record moves the numbers after it.
#include <array>

#include "remessa/cnab400.h"
#include "remessa/gerador.h"

namespace korva::remessa::correspondente {

using namespace regras;

// The detail's sections: 2-62 the company and the title's identification,
// 63-107 the correspondent block, 108-160 the title, 161-218 the charges,
// 219-394 the payer, drawer, protest and currency, 395-400 the record number.
constexpr std::array<Campo, 7> Detalhe(Bloco empresa, Bloco correspondente, Bloco titulo, Bloco encargos,
                                       Bloco pagador, Bloco numero) {
    return {{
        {1, 1, 1, lit("1")},
        {2, 62, 61, bloco(empresa)},
        {63, 107, 45, bloco(correspondente)},
        {108, 160, 53, bloco(titulo)},
        {161, 218, 58, bloco(encargos)},
        {219, 394, 176, bloco(pagador)},
        {395, 400, 6, bloco(numero)},
    }};
}

// --- the decisions of the Daycoval versions ----------------------------------

// The title goes through the correspondent: CARTEIRA_REMESSA exactly "4".
bool Carteira4(const Remessa& r);
// The 2018 versions: the title is not Daycoval's own (CODIGO_BANCO not "707")
// and its instruction is exactly "1" ("01" is not).
bool CorrespondentePorInstrucao(const Remessa& r);
// The correspondent's number: Bradesco's when CODIGO_BANCO is "237", else NOSSO_NUMERO.
std::string NossoNumeroCorrespondente(const Remessa& r);
// 63-70 of the 2018 versions: NOSSO_NUMERO of a Daycoval title, else the
// number at the correspondent bank.
std::string NossoNumeroDaycoval(const Remessa& r);
// S: VALOR_DESCONTO plus VALOR_ABATIMENTO, each read as a number, as decimal
// text of the fixed format settings (never the locale).
std::string DescontoMaisAbatimento(const Remessa& r);
// The rebate only for the rebate instruction (CODIGO_INSTRUCAO_COBRANCA
// zero-filled to 2 is "04"); else zeros.
std::string AbatimentoDaInstrucao(const Remessa& r);
// DATA_DESCONTO, or the due date when S is above 0 and no discount date is
// given ("000000").
std::string DataDescontoOuVencimento(const Remessa& r);

// --- Daycoval's records --------------------------------------------------------

inline constexpr Campo kEmpresaHeader[] = {
    {27, 46, 20, col("IDENTIFICACAO_EMPRESA_COBRANCA"), {CB}},
};
inline constexpr Campo kBancoHeader[] = {
    {77, 94, 18, lit("707DAYCOVAL SA"), {CB}},
};
inline constexpr auto kHeaderCampos = cnab400::HeaderSimples(kEmpresaHeader, kBancoHeader);
inline constexpr Registro kHeader{"RegistroHeaderArquivo", 400, kHeaderCampos};

// 18-62: the company's code at the bank and the title's own number.
inline constexpr Campo kIdentificacao[] = {
    {18, 37, 20, col("IDENTIFICACAO_EMPRESA_COBRANCA"), {CB}},
    {38, 62, 25, col("SEU_NUMERO"), {C(25), U, CB}},
};
// 2-62 of the first versions: the drawer's inscription type and the company's inscription.
inline constexpr Campo kEmpresa[] = {
    {2, 3, 2, col("TIPO_INSCRICAO_SACADOR"), {CZ}},
    {4, 17, 14, col("INSCRICAO_EMPRESA"), {CB}},
    {18, 62, 45, bloco(kIdentificacao)},
};
// 2-62 of the 2018 versions: the drawer's own inscription.
inline constexpr Campo kEmpresaSacador[] = {
    {2, 3, 2, col("TIPO_INSCRICAO_SACADOR2"), {CZ}},
    {4, 17, 14, col("INSCRICAO_EMPRESA_SACADOR"), {CB}},
    {18, 62, 45, bloco(kIdentificacao)},
};

// 71-107: the correspondent's number and the account's text, or blanks.
inline constexpr Campo kNumeroUsoBanco[] = {
    {71, 83, 13, calc("NOSSO_NUMERO", NossoNumeroCorrespondente), {C(13), U, CZ}},
    {84, 107, 24, col("USO_BANCO_COBRANCA"), {C(24), U, CB}},
};
inline constexpr Campo kSemCorrespondente[] = {
    {71, 107, 37, B},
};
inline constexpr Bloco kCorrespondentes[] = {kNumeroUsoBanco, kSemCorrespondente};

// 63-107 of the first versions: by the carteira.
inline constexpr Campo kCorrespondenteCarteira[] = {
    {63, 70, 8, lit("00000000")},
    {71, 107, 37, escolha("CARTEIRA_REMESSA", cnab400::Quando<Carteira4>, kCorrespondentes)},
};
// 63-107 of the 2018 versions: by the title's bank and its instruction.
inline constexpr Campo kCorrespondenteBanco[] = {
    {63, 70, 8, calc("NOSSO_NUMERO", NossoNumeroDaycoval), {C(8), U, CZ}},
    {71, 107, 37, escolha("CODIGO_BANCO", cnab400::Quando<CorrespondentePorInstrucao>, kCorrespondentes)},
};

// 108-160: carteira, instruction, title number, due date, amount, Daycoval's code.
inline constexpr Campo kTitulo[] = {
    {108, 108, 1, col("CARTEIRA_REMESSA"), {C(1), U, CB}},
    {109, 139, 31, bloco(cnab400::kTituloDetalhe)},
    {140, 142, 3, lit("707")},
    {143, 147, 5, lit("00000")},
    {148, 149, 2, lit("01")},
    {150, 150, 1, col("ACEITE_COBRANCA"), {C(1), U, CB}},
    {151, 156, 6, col("DATA_EMISSAO"), {CZ}},
    {157, 160, 4, lit("0000")},
};

// 174-192: the discount date and amount as the row gives them.
inline constexpr Bloco kDesconto = Bloco(cnab400::kEncargosDetalhe).subspan(1, 2);
// The charges of the 2018 version: no daily interest, the rebate only for its instruction.
inline constexpr Campo kEncargosInstrucao[] = {
    {161, 173, 13, Z},
    {174, 192, 19, bloco(kDesconto)},
    {193, 205, 13, Z},
    {206, 218, 13, calc("VALOR_ABATIMENTO", AbatimentoDaInstrucao), {CZ}},
};

// 219-393: the payer with its 30-character name, the drawer when printed and the protest days.
inline constexpr Bloco kPagadorSacador = Bloco(cnab400::kPagadorSacador).first(9);
inline constexpr Campo kMoeda[] = {
    {394, 394, 1, col("MOEDA"), {CZ}},
};
inline constexpr Campo kPagadorMoeda[] = {
    {219, 393, 175, bloco(kPagadorSacador)},
    {394, 394, 1, bloco(kMoeda)},
};
// The 2018 versions name the drawer on every title.
inline constexpr Campo kPagadorSacadorPreenchido[] = {
    {219, 351, 133, bloco(cnab400::kPagadorNome30)},
    {352, 381, 30, col("SACADOR_AVALISTA_PREENCHIDO"), {C(30), U, CB, R}},
    {382, 391, 10, B},
    {392, 393, 2, col("DIAS_PROTESTO"), {CZ}},
    {394, 394, 1, bloco(kMoeda)},
};

// RegistroNotaFiscal (type 4) of these files: the title's invoice and blanks
// (no empty slots).
inline constexpr Campo kNotaFiscalCampos[] = {
    {1, 81, 81, bloco(Bloco(cnab400::kNotaFiscalCampos).first(5))},
    {82, 394, 313, B},
    {395, 400, 6, bloco(cnab400::kNumeroRegistro)},
};
inline constexpr Registro kNotaFiscal{"RegistroNotaFiscal", 400, kNotaFiscalCampos};
inline constexpr Seguinte kSeguintes[] = {{&kNotaFiscal, cnab400::ComNotaFiscal}};

// A Daycoval version: its detail between the shared header and the numbered
// trailer, each title's invoice record after its detail; item 1 only.
constexpr Gerador Descritor(std::string_view procedimento, const Registro& detalhe) {
    return cnab400::Descritor400(procedimento, "Daycoval", kHeader, detalhe, cnab400::kTrailerNumerado, kSeguintes);
}

}  // namespace korva::remessa::correspondente
