// Banco BIC (320): the density header with service code "02", a type-2 record
// after every detail, every record numbered by the generator, and the daily
// interest derived from the fine when the title carries one.
#include <cmath>

#include "frame/rotinas.h"
#include "platform/base/format.h"
#include "remessa/cnab400.h"
#include "remessa/lista_geradores.h"

namespace korva::remessa {
namespace {

using namespace regras;

// Only IMPRIME_BOLETO equal to 1 together with a wallet reading exactly "09" gives "00900"; a
// wallet of "9" or any other case writes "00000" at 143-147.
std::string Emissao(const Remessa& r) {
    return r.Numero("IMPRIME_BOLETO") == 1 && r.Texto("CARTEIRA_IMPRESSAO") == "09" ? "00900" : "00000";
}

// A null species falls back to "01"; otherwise the column's text is passed on as read.
std::string Especie(const Remessa& r) { return r.Nulo("ESPECIE_BOLETO") ? "01" : r.Texto("ESPECIE_BOLETO"); }

// A thirtieth of the fine a day, in whole centavos of the value rounded to
// two places.
std::string MoraDiaria(const Remessa& r) {
    // VALOR_MULTA is the fine's amount here, not its percentage, and drives the interest at
    // 161-173.
    const double multa = r.Numero("VALOR_MULTA");
    // With no positive fine the interest column is written as read.
    if (multa <= 0) return r.Texto("VALOR_MORA_DIARIA");
    // A fine of 10.00 gives 10 / 30 = 0.3333, rounded to 0.33, then 33 centavos; llround keeps a
    // product such as 32.9999 at 33, and zero-fill pads it to 13 digits.
    return fmt::IntToStr(std::llround(ArredondaCasas(multa / 30, 2) * 100));
}

// Only a positive percentage counts, so zero or a negative value is treated as no fine.
bool ComMulta(const Remessa& r) { return r.Numero("PORCENTAGEM_MULTA") > 0; }
// Positions 353-372 all apply the same test, so code, date and rate always agree.
std::string CodigoMulta(const Remessa& r) { return ComMulta(r) ? "2" : "3"; }
// Without a fine the empty date is zero-filled to six digits.
std::string DataMulta(const Remessa& r) { return ComMulta(r) ? r.Texto("DATA_VENCIMENTO") : std::string(); }
std::string Multa(const Remessa& r) { return ComMulta(r) ? r.Texto("PORCENTAGEM_MULTA_CHAR") : std::string(); }

// The three parts fill the header's 20 positions: 10 + 7 + 3.
constexpr Campo kEmpresaHeader[] = {
    {27, 36, 10, col("IDENTIFICACAO_EMPRESA_COBRANCA"), {CZ}},
    {37, 43, 7, B},
    {44, 46, 3, col("PREFIXO_AGENCIA"), {C(3), CZ}},
};
constexpr Campo kBancoHeader[] = {
    {77, 79, 3, lit("320")},
    {80, 94, 15, lit("BICBANCO"), {CB}},
};
// The remittance number takes 109-115 and blanks run to 394.
constexpr Campo kFillerHeader[] = {
    {109, 115, 7, col("NUMERO_REMESSA"), {CZ}},
    {116, 394, 279, B},
};
// Banespa's call leaves out this last argument, so "02" here replaces its default.
constexpr auto kHeader = cnab400::LeiauteDensidade400(kEmpresaHeader, kBancoHeader, kFillerHeader, "02");

// 4-70, the same in the detail and the type-2 record.
constexpr Campo kEmpresaTitulo[] = {
    {4, 18, 15, col("INSCRICAO_EMPRESA"), {CZ}},
    {19, 28, 10, col("IDENTIFICACAO_EMPRESA_COBRANCA"), {CZ}},
    {29, 37, 9, B},
    {38, 62, 25, col("SEU_NUMERO"), {C(25), U, CB}},
    {63, 70, 8, col("NOSSO_NUMERO"), {C(8), U, CZ}},
};

// This detail lays out its own payer at 219-352, one position past the shared payer block, so the
// fine's code, date and rate follow at 353-372.
constexpr Campo kDetalhe[] = {
    {1, 1, 1, lit("1")},
    {2, 3, 2, col("TIPO_INSCRICAO_EMPRESA"), {CZ}},
    {4, 70, 67, bloco(kEmpresaTitulo)},
    {71, 107, 37, B},
    {108, 108, 1, col("TIPO_COBRANCA"), {CB}},
    {109, 110, 2, col("CODIGO_INSTRUCAO_COBRANCA"), {CZ}},
    {111, 120, 10, col("NUMERO_TITULO"), {C(10), U, CZ}},
    {121, 126, 6, col("DATA_VENCIMENTO"), {CZ}},
    {127, 139, 13, col("VALOR"), {CZ}},
    {140, 142, 3, lit("320")},
    {143, 147, 5, calc("IMPRIME_BOLETO", Emissao)},
    {148, 149, 2, calc("ESPECIE_BOLETO", Especie), {FA}},
    {150, 150, 1, calc("ACEITE_COBRANCA", cnab400::AceiteAouN)},
    {151, 156, 6, col("DATA_EMISSAO"), {CZ}},
    {157, 158, 2, col("INSTRUCAO_1"), {FN}},
    {159, 160, 2, col("INSTRUCAO_2"), {FN}},
    {161, 173, 13, calc("VALOR_MULTA", MoraDiaria), {CZ}},
    {174, 179, 6, col("DATA_DESCONTO"), {CZ}},
    {180, 192, 13, col("VALOR_DESCONTO"), {CZ}},
    {193, 205, 13, Z},
    {206, 218, 13, col("VALOR_ABATIMENTO"), {CZ}},
    {219, 220, 2, col("TIPO_INSCRICAO_CLIENTE"), {CZ}},
    {221, 235, 15, col("CPF_CNPJ_CLIENTE"), {CZ}},
    {236, 275, 40, col("RAZAO_SOCIAL_CLIENTE"), {C(40), U, CB, R}},
    {276, 315, 40, col("ENDERECO_CLIENTE"), {C(40), U, CB, R}},
    {316, 327, 12, col("BAIRRO_CLIENTE"), {C(12), U, CB, R}},
    {328, 335, 8, col("CEP_CLIENTE"), {CZ}},
    {336, 350, 15, col("CIDADE_CLIENTE"), {C(15), U, CB, R}},
    {351, 352, 2, col("UF_CLIENTE"), {C(2), U, CB, R}},
    {353, 353, 1, calc("PORCENTAGEM_MULTA", CodigoMulta)},
    {354, 359, 6, calc("DATA_VENCIMENTO", DataMulta), {CZ}},
    {360, 372, 13, calc("PORCENTAGEM_MULTA_CHAR", Multa), {CZ}},
    {373, 391, 19, B},
    {392, 393, 2, col("DIAS_PROTESTO"), {CZ}},
    {394, 394, 1, col("MOEDA"), {CZ}},
    {395, 400, 6, bloco(cnab400::kNumeroRegistro)},
};

// The type-2 record carries the payer's inscription type where the detail
// carries the company's.
constexpr Campo kTipo2[] = {
    {1, 1, 1, lit("2")},
    {2, 3, 2, col("TIPO_INSCRICAO_CLIENTE"), {FN}},
    {4, 70, 67, bloco(kEmpresaTitulo)},
    {71, 107, 37, B},
    {108, 147, 40, B},
    {148, 149, 2, Z},
    {150, 164, 15, Z},
    {165, 204, 40, B},
    {205, 394, 190, B},
    {395, 400, 6, bloco(cnab400::kNumeroRegistro)},
};

constexpr Registro kRegistroHeader{"RegistroHeaderArquivo", 400, kHeader};
constexpr Registro kRegistroDetalhe{"RegistroDetalhe", 400, kDetalhe};
constexpr Registro kRegistroTipo2{"RegistroTipo2", 400, kTipo2};
// The entry names only the record, leaving its condition unset, so the type-2 record follows every
// detail.
constexpr Seguinte kSeguintes[] = {{&kRegistroTipo2}};

}  // namespace

// The numbered trailer goes with records numbered by the generator, as in Banestes and ABC version
// 2.
const Gerador kGeradorBic{
    .procedimento = "GeraRemessaCobrancaBic",
    .banco = "BIC",
    .itens = kItem400,
    .header = &kRegistroHeader,
    .detalhe = &kRegistroDetalhe,
    .trailer = &cnab400::kTrailerNumerado,
    .seguintes = kSeguintes,
};

}  // namespace korva::remessa

// The second argument is the same procedure name as .procedimento above.
KORVA_REMESSA_GERADOR(ex_gera_remessa_cobranca_bic, GeraRemessaCobrancaBic, kGeradorBic);
