// Banco Cruzeiro do Sul (229): one detail a title with Bradesco (237) as the
// correspondent bank at 83-85, the three charges taken as numbers times 100,
// the due date written twice, and a header blank where the others carry the
// service. The host's line numbers.
#include "remessa/cnab400.h"
#include "remessa/lista_geradores.h"

namespace korva::remessa {
namespace {

using namespace regras;

constexpr Campo kHeader[] = {
    {1, 1, 1, lit("0")},
    {2, 26, 25, B},
    {27, 38, 12, col("CODIGO_EMPRESA_BANCO"), {CZ}},
    {39, 46, 8, B},
    {47, 76, 30, col("NOME_EMPRESA"), {U, C(30), CB, R}},
    {77, 94, 18, B},
    {95, 100, 6, col("DATA_REMESSA"), {CZ}},
    {101, 108, 8, B},
    {109, 120, 12, col("IDENTIFICACAO_EMPRESA_COBRANCA"), {C(12), CZ}},
    {121, 394, 274, B},
    {395, 400, 6, lit("000001")},
};

// The bank takes these amounts as the number read times 100: right for an
// account whose query gives plain decimals, 100 times the amount for the
// 13-digit centavos form. Kept as the bank's layout is written.
constexpr Campo kDetalhe[] = {
    {1, 1, 1, lit("1")},
    {2, 3, 2, B},
    {4, 17, 14, col("INSCRICAO_EMPRESA"), {CB}},
    {18, 29, 12, col("CODIGO_EMPRESA_BANCO"), {CZ}},
    {30, 37, 8, B},
    {38, 62, 25, col("SEU_NUMERO"), {U, FA}},
    {63, 74, 12, col("NOSSO_NUMERO"), {CZ}},
    {75, 82, 8, B},
    {83, 85, 3, lit("237")},
    {86, 106, 21, B},
    {107, 108, 2, col("CARTEIRA_IMPRESSAO"), {C(2), CZ}},
    {109, 110, 2, col("CODIGO_INSTRUCAO_COBRANCA"), {CZ}},
    {111, 120, 10, col("SEQUENCIAL_TITULO_RECEBER"), {C(10), CB}},
    {121, 126, 6, col("DATA_VENCIMENTO"), {CZ}},
    {127, 139, 13, col("VALOR"), {FN}},
    {140, 147, 8, B},
    {148, 149, 2, col("ESPECIE_BOLETO"), {C(2), CZ}},
    {150, 150, 1, calc("ACEITE_COBRANCA", cnab400::AceiteAouN)},
    {151, 156, 6, col("DATA_EMISSAO"), {CZ}},
    {157, 158, 2, col("INSTRUCAO_1"), {C(2), CZ}},
    {159, 160, 2, col("INSTRUCAO_2"), {C(2), CZ}},
    {161, 173, 13, centesimos("VALOR_MORA_DIARIA"), {CZ}},
    {174, 179, 6, col("DATA_DESCONTO"), {CZ}},
    {180, 192, 13, centesimos("VALOR_DESCONTO"), {CZ}},
    {193, 205, 13, B},
    {206, 218, 13, centesimos("VALOR_ABATIMENTO"), {CZ}},
    {219, 351, 133, bloco(cnab400::kPagadorNome30)},
    {352, 381, 30, calc("SACADOR_AVALISTA", cnab400::SacadorQuandoImpresso), {C(30), U, CB, R}},
    {382, 385, 4, B},
    {386, 391, 6, col("DATA_VENCIMENTO"), {CZ}},
    {392, 393, 2, col("DIAS_PROTESTO"), {CZ}},
    {394, 394, 1, B},
    {395, 400, 6, bloco(cnab400::kSequencialLinha)},
};

constexpr Registro kRegistroHeader{"RegistroHeaderArquivo", 400, kHeader};
constexpr Registro kRegistroDetalhe{"RegistroDetalhe", 400, kDetalhe};

}  // namespace

const Gerador kGeradorCruzeiroDoSul{
    .procedimento = "GeraRemessaCobrancaCruzeiroDoSul",
    .banco = "Cruzeiro do Sul",
    .itens = kItem400,
    .header = &kRegistroHeader,
    .detalhe = &kRegistroDetalhe,
    .trailer = &cnab400::kTrailer,
};

}  // namespace korva::remessa

KORVA_REMESSA_GERADOR(ex_gera_remessa_cobranca_cruzeirodosul, GeraRemessaCobrancaCruzeiroDoSul,
                      kGeradorCruzeiroDoSul);
