// HSBC (399), CNAB 400 with the density header. The agency goes twice into the
// company area, with "55" between.
#include "remessa/cnab400.h"
#include "remessa/lista_geradores.h"

namespace korva::remessa {
namespace {

using namespace regras;

// The payer's inscription type as the host gives it when it is 1 or 2; any
// other kind (0, none, 3 and up) is "99".
std::string TipoInscricaoPagador(const Remessa& r) {
    // A null reads as 0 and so gives "99"; a text that is not a number ends the call with
    // ConversionError.
    const std::int64_t tipo = r.Inteiro("TIPO_INSCRICAO_CLIENTE");
    // For 1 or 2, the host's own text is written rather than the parsed number, and the field's
    // rules shape it. For example, 0 or 3 gives "99".
    return tipo == 1 || tipo == 2 ? r.Texto("TIPO_INSCRICAO_CLIENTE") : "99";
}

// No protest days leave the field blank.
std::string DiasProtesto(const Remessa& r) {
    // A zero or null count gives two blanks, the field's full width. Any other count, such as 5,
    // writes the host's text "5" for the field's rules to form.
    return r.Inteiro("DIAS_PROTESTO") != 0 ? r.Texto("DIAS_PROTESTO") : "  ";
}

// Each row gives first position, last position and width (last − first + 1, e.g. 28–31 is 4). The
// agency prefix appears twice around the literal "55".
constexpr Campo kEmpresaHeader[] = {
    {27, 27, 1, lit("0")},
    {28, 31, 4, col("PREFIXO_AGENCIA"), {C(4), CZ}},
    {32, 33, 2, lit("55")},
    {34, 37, 4, col("PREFIXO_AGENCIA"), {C(4), CZ}},
    {38, 42, 5, col("CONTA_CORRENTE"), {C(5), CZ}},
    {43, 44, 2, col("DIGITO_CONTA_CORRENTE"), {C(2), CZ}},
    {45, 46, 2, B},
};
constexpr Campo kBancoHeader[] = {
    {77, 79, 3, lit("399")},
    {80, 94, 15, lit("HSBC"), {CB}},
};
// Passed with the two tables above to cnab400::LeiauteDensidade400, which builds the whole header
// at compile time.
constexpr Campo kFillerHeader[] = {
    {109, 110, 2, B},
    {111, 117, 7, lit("LANCV08")},
    {118, 394, 277, B},
};
constexpr auto kHeader = cnab400::LeiauteDensidade400(kEmpresaHeader, kBancoHeader, kFillerHeader);

// One detail per title row. Its spans run 1–400 with no gap, e.g. 36–37 is blank between the
// account digit and SEU_NUMERO. The bloco spans take fields shared with other CNAB 400 units.
constexpr Campo kDetalhe[] = {
    {1, 1, 1, lit("1")},
    {2, 17, 16, bloco(cnab400::kEmpresaDetalhe)},
    {18, 18, 1, lit("0")},
    {19, 22, 4, col("PREFIXO_AGENCIA"), {C(4), CZ}},
    {23, 24, 2, lit("55")},
    {25, 28, 4, col("PREFIXO_AGENCIA"), {C(4), CZ}},
    {29, 33, 5, col("CONTA_CORRENTE"), {C(5), CZ}},
    {34, 35, 2, col("DIGITO_CONTA_CORRENTE"), {C(2), CZ}},
    {36, 37, 2, B},
    {38, 62, 25, col("SEU_NUMERO"), {C(25), U, CB}},
    {63, 73, 11, col("NOSSO_NUMERO"), {C(11), U, CZ}},
    {74, 79, 6, Z},
    {80, 90, 11, Z},
    {91, 96, 6, Z},
    {97, 107, 11, Z},
    {108, 108, 1, col("CARTEIRA_IMPRESSAO"), {C(1), CZ}},
    {109, 139, 31, bloco(cnab400::kTituloDetalhe)},
    {140, 142, 3, lit("399")},
    {143, 147, 5, lit("00000")},
    {148, 149, 2, col("ESPECIE_BOLETO"), {CZ}},
    {150, 150, 1, calc("ACEITE_COBRANCA", cnab400::AceiteAouN)},
    {151, 156, 6, col("DATA_EMISSAO"), {CZ}},
    {157, 158, 2, col("INSTRUCAO_1"), {CZ}},
    {159, 160, 2, col("INSTRUCAO_2"), {CZ}},
    {161, 218, 58, bloco(cnab400::kEncargosDetalhe)},
    {219, 220, 2, calc("TIPO_INSCRICAO_CLIENTE", TipoInscricaoPagador), {CZ}},
    {221, 234, 14, col("CPF_CNPJ_CLIENTE"), {CZ}},
    {235, 274, 40, bloco(cnab400::kNomePagador40)},
    {275, 312, 38, col("ENDERECO_CLIENTE"), {C(38), U, CB, R}},
    {313, 314, 2, B},
    {315, 326, 12, bloco(cnab400::kBairroPagador)},
    {327, 351, 25, bloco(cnab400::kCepCidadeUfPagador)},
    {352, 390, 39, calc("SACADOR_AVALISTA", cnab400::SacadorQuandoImpresso), {C(39), U, CB, R}},
    {391, 391, 1, B},
    {392, 393, 2, calc("DIAS_PROTESTO", DiasProtesto), {CZ}},
    {394, 394, 1, col("MOEDA"), {CZ}},
    {395, 400, 6, bloco(cnab400::kSequencialLinha)},
};

// 400 matches the last position of the header and detail tables.
constexpr Registro kRegistroHeader{"RegistroHeaderArquivo", 400, kHeader};
constexpr Registro kRegistroDetalhe{"RegistroDetalhe", 400, kDetalhe};

}  // namespace

// Only the CNAB 400 item is written. Any other item is refused with MensagemRecusa's text naming
// banco. With no seguintes, each title writes just its detail.
const Gerador kGeradorHSBC{
    .procedimento = "GeraRemessaCobrancaHSBC",
    .banco = "HSBC",
    .itens = kItem400,
    .header = &kRegistroHeader,
    .detalhe = &kRegistroDetalhe,
    .trailer = &cnab400::kTrailer,
};

}  // namespace korva::remessa

KORVA_REMESSA_GERADOR(ex_gera_remessa_cobranca_hsbc, GeraRemessaCobrancaHSBC, kGeradorHSBC);
