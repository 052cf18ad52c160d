// Voiter (653) on Itaú's Jan00 CNAB 400: an 18-digit company identification,
// blanks where Itaú writes zeros and its own bank data, a 40-character payer
// name and drawer, a 52-character address without the district.
#include "remessa/itau_jan00.h"
#include "remessa/lista_geradores.h"

namespace korva::remessa {
namespace {

using namespace regras;

// The 18-digit identification at 27-44 reads the same column as the detail does at 18-35, so
// header and detail carry the same value. Two blanks follow at 45-46.
constexpr Campo kEmpresaHeader[] = {
    {27, 44, 18, col("IDENTIFICACAO_EMPRESA_COBRANCA"), {C(18), CZ}},
    {45, 46, 2, B},
};
// The bank code 653 goes at 77-79 and the name in the 15 positions 80-94: six letters, with the
// other nine left to CB.
constexpr Campo kBancoHeader[] = {
    {77, 79, 3, lit("653")},
    {80, 94, 15, lit("VOITER"), {CB}},
};
// The header starts from the shared cnab400::kAberturaHeader, followed by this file's company and
// bank pieces and the company name.
constexpr auto kInicioHeader =
    itau::InicioHeader(cnab400::kAberturaHeader, kEmpresaHeader, kBancoHeader, col("NOME_EMPRESA"));
constexpr auto kHeader = itau::Header400(kInicioHeader);

// The 40-position name at 235-274 and the 52-position address at 275-326 leave no room for a
// district, and the CEP, city and state block follows at 327. VALOR at 127-139 has no modifier, so
// it goes out as the column gives it.
constexpr Campo kDetalhe[] = {
    {1, 1, 1, lit("1")},
    {2, 3, 2, lit("02")},
    {4, 17, 14, col("INSCRICAO_EMPRESA"), {CZ}},
    {18, 35, 18, col("IDENTIFICACAO_EMPRESA_COBRANCA"), {C(18), CZ}},
    {36, 37, 2, B},
    {38, 62, 25, col("SEU_NUMERO"), {CB}},
    {63, 70, 8, bloco(itau::kNossoNumero)},
    {71, 83, 13, B},
    {84, 86, 3, col("CARTEIRA_IMPRESSAO"), {CB}},
    {87, 107, 21, B},
    {108, 108, 1, col("TIPO_CARTEIRA"), {CB}},
    {109, 110, 2, col("CODIGO_INSTRUCAO_COBRANCA"), {CZ}},
    {111, 120, 10, col("NUMERO_TITULO"), {itau::kUltimos10, CB}},
    {121, 126, 6, col("DATA_VENCIMENTO"), {CZ}},
    {127, 139, 13, col("VALOR")},
    {140, 147, 8, B},
    {148, 149, 2, col("ESPECIE_BOLETO"), {C(2), CZ}},
    {150, 150, 1, calc("ACEITE_COBRANCA", cnab400::AceiteAouN)},
    {151, 156, 6, col("DATA_EMISSAO"), {CZ}},
    {157, 158, 2, col("INSTRUCAO_1"), {C(2), CB}},
    {159, 160, 2, col("INSTRUCAO_2"), {C(2), CB}},
    {161, 173, 13, arredondado("VALOR_MORA_DIARIA"), {CZ}},
    {174, 179, 6, col("DATA_DESCONTO"), {CZ}},
    {180, 192, 13, col("VALOR_DESCONTO"), {CZ}},
    {193, 205, 13, B},
    {206, 218, 13, bloco(itau::kAbatimento)},
    {219, 234, 16, bloco(cnab400::kInscricaoPagador)},
    {235, 274, 40, bloco(cnab400::kNomePagador40)},
    {275, 326, 52, col("ENDERECO_CLIENTE"), {C(52), U, CB, R}},
    {327, 351, 25, bloco(cnab400::kCepCidadeUfPagador)},
    {352, 391, 40, calc("SACADOR_AVALISTA", cnab400::SacadorQuandoImpresso), {C(40), U, CB, R}},
    {392, 393, 2, col("DIAS_PROTESTO"), {CB}},
    {394, 394, 1, B},
    {395, 400, 6, bloco(cnab400::kSequencialLinha)},
};

// Both records are 400 positions long, and the detail's pieces cover 1-400 without gaps.
constexpr Registro kRegistroHeader{"RegistroHeaderArquivo", 400, kHeader};
constexpr Registro kRegistroDetalhe{"RegistroDetalhe", 400, kDetalhe};

}  // namespace

// The trailer is the shared cnab400::kTrailer, and a CNAB444 request is refused with the message
// given here.
const Gerador kGeradorVoiter{
    .procedimento = "GeraRemessaCobrancaVoiter",
    .banco = "Voiter",
    .itens = kItem400,
    .header = &kRegistroHeader,
    .detalhe = &kRegistroDetalhe,
    .trailer = &cnab400::kTrailer,
    .recusa_cnab444 = "Layout \"CNAB444\" não disponível para o Banco Voiter.",
};

}  // namespace korva::remessa

KORVA_REMESSA_GERADOR(ex_gera_remessa_cobranca_voiter, GeraRemessaCobrancaVoiter, kGeradorVoiter);
