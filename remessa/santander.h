#pragma once
// Banco Santander's CNAB 400 (bank 033): the detail pieces, header and trailer
// that Santander, Santander V2.0 and Banespa share. The members differ in the
// company code and account at 18-37, the nosso número, the collecting agency,
// the letter of the account complement and Banespa's header and trailer.
#include "remessa/cnab400.h"
#include "remessa/gerador.h"

namespace korva::remessa::santander {

using namespace regras;

// Fine code and rate: "4" and PORCENTAGEM_MULTA x100 when VALOR_MULTA is above 0.
std::string CodigoMulta(const Remessa& r);
std::string TaxaMulta(const Remessa& r);
// 143-147: the agency and its digit when the company prints the slip.
std::string AgenciaCobradora(const Remessa& r);
// 383-385: "I" (Banespa "i"), the account's tenth digit and the account's
// check digit, when account and digit together have 9 characters or more.
std::string ComplementoConta(const Remessa& r);
std::string ComplementoContaBanespa(const Remessa& r);
// 63-70 of Santander and V2.0: the nosso número read as a whole number of the
// signed 32-bit range, in decimal without leading zeros; one outside it raises
// the conversion error and ends the call rather than reach the bank cut.
std::string NossoNumero(const Remessa& r);

inline constexpr Campo kBancoHeader[] = {
    {77, 94, 18, lit("033SANTANDER"), {CB}},
};

inline constexpr Campo kSeuNumero[] = {
    {38, 62, 25, col("SEU_NUMERO"), {C(25), U, CB}},
};

// 71-142: the fine and the title.
inline constexpr Campo kMultaTitulo[] = {
    {71, 76, 6, Z},
    {77, 77, 1, B},
    {78, 78, 1, calc("VALOR_MULTA", CodigoMulta)},
    {79, 82, 4, numerico(calc("PORCENTAGEM_MULTA", TaxaMulta)), {CZ}},
    {83, 84, 2, lit("00")},
    {85, 97, 13, Z},
    {98, 101, 4, B},
    {102, 107, 6, Z},
    {108, 108, 1, col("CARTEIRA_IMPRESSAO"), {C(1), CZ}},
    {109, 110, 2, col("CODIGO_INSTRUCAO_COBRANCA"), {CZ}},
    {111, 120, 10, col("NUMERO_TITULO"), {C(10), CB}},
    {121, 126, 6, col("DATA_VENCIMENTO"), {CZ}},
    {127, 139, 13, col("VALOR"), {CZ}},
    {140, 142, 3, lit("033")},
};

// 148-382: species to the drawer.
inline constexpr Campo kEspecieSacador[] = {
    {148, 149, 2, col("ESPECIE_BOLETO"), {C(2), CZ}},
    {150, 150, 1, calc("ACEITE_COBRANCA", cnab400::AceiteAouN)},
    {151, 156, 6, col("DATA_EMISSAO"), {CZ}},
    {157, 158, 2, col("INSTRUCAO_1"), {C(2), CZ}},
    {159, 160, 2, col("INSTRUCAO_2"), {C(2), CZ}},
    {161, 218, 58, bloco(cnab400::kEncargosDetalhe)},
    {219, 351, 133, bloco(cnab400::kPagador)},
    {352, 381, 30, calc("SACADOR_AVALISTA", cnab400::SacadorQuandoImpresso), {C(30), U, CB, R}},
    {382, 382, 1, B},
};

// 386-400: protest days and the row's line number.
inline constexpr Campo kProtesto[] = {
    {386, 391, 6, B},
    {392, 393, 2, col("DIAS_PROTESTO"), {CZ}},
    {394, 394, 1, B},
    {395, 400, 6, bloco(cnab400::kSequencialLinha)},
};

// 38-400 of Santander's and V2.0's detail, after the company code.
inline constexpr Campo kDetalheSeuNumero[] = {
    {38, 62, 25, bloco(kSeuNumero)},
    // Checked as a number, as the writer's whole-number reads are: a sign is refused.
    {63, 70, 8, numerico(calc("NOSSO_NUMERO", NossoNumero)), {C(8), CZ}},
    {71, 142, 72, bloco(kMultaTitulo)},
    {143, 147, 5, calc("IMPRIME_BOLETO", AgenciaCobradora)},
    {148, 382, 235, bloco(kEspecieSacador)},
    {383, 385, 3, calc("CONTA_CORRENTE", ComplementoConta)},
    {386, 400, 15, bloco(kProtesto)},
};

// Santander's and V2.0's header.
inline constexpr Campo kHeaderCampos[] = {
    {1, 26, 26, bloco(cnab400::kAberturaHeader)},
    {27, 46, 20, col("IDENTIFICACAO_EMPRESA_COBRANCA"), {C(20), CZ}},
    {47, 76, 30, col("NOME_EMPRESA"), {U, C(30), CB, R}},
    {77, 94, 18, bloco(kBancoHeader)},
    {95, 100, 6, col("DATA_REMESSA"), {CZ}},
    {101, 116, 16, Z},
    {117, 391, 275, B},
    {392, 394, 3, Z},
    {395, 400, 6, lit("000001")},
};
inline constexpr Registro kHeader{"RegistroHeaderArquivo", 400, kHeaderCampos};

// The trailer's amount: the first row's sum of the titles, in centavos.
inline constexpr Campo kValorTotal[] = {
    {8, 20, 13, centesimos("VALOR_TOTAL_TITULOS"), {CZ}},
};

// Santander's and V2.0's trailer: the first row's line total, the amount and zeros.
inline constexpr Campo kTrailerCampos[] = {
    {1, 1, 1, lit("9")},
    {2, 7, 6, col("TOTAL_LINHAS"), {CZ}},
    {8, 20, 13, bloco(kValorTotal)},
    {21, 394, 374, Z},
    {395, 400, 6, col("TOTAL_LINHAS"), {CZ}},
};
inline constexpr Registro kTrailer{"RegistroTrailerArquivo", 400, kTrailerCampos};

// A member: its header, detail and trailer, item 1 only.
constexpr Gerador Descritor(std::string_view procedimento, const Registro& header, const Registro& detalhe,
                            const Registro& trailer) {
    return {
        .procedimento = procedimento,
        .banco = "Santander Banespa",
        .itens = kItem400,
        .header = &header,
        .detalhe = &detalhe,
        .trailer = &trailer,
    };
}


}  // namespace korva::remessa::santander
