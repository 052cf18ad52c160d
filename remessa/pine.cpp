// Banco Pine (643), CNAB 400 with the NF-e record after the detail of a title
// with an invoice. The company code is taken once, from the first row.
#include "remessa/cnab400.h"
#include "remessa/lista_geradores.h"

namespace korva::remessa {
namespace {

using namespace regras;

void CodigoEmpresa(Remessa& r) {
    r.identificacao = r.Texto("CODIGO_EMPRESA_BANCO");
    if (r.identificacao.empty()) r.identificacao = r.Texto("IDENTIFICACAO_EMPRESA_COBRANCA");
}
std::string Codigo(const Remessa& r) { return r.identificacao; }

// The company code is text: zero-filled, it is cut to its field like any text.
constexpr Campo kEmpresaHeader[] = {
    {27, 34, 8, fixo("CODIGO_EMPRESA_BANCO", Codigo), {C(8), CZ}},
    {35, 46, 12, B},
};
constexpr Campo kBancoHeader[] = {
    {77, 79, 3, lit("643")},
    {80, 94, 15, lit("PINE S/A"), {CB}},
};
constexpr auto kHeader = cnab400::HeaderSimples(kEmpresaHeader, kBancoHeader);

constexpr Campo kDetalhe[] = {
    {1, 1, 1, lit("1")},
    {2, 17, 16, bloco(cnab400::kEmpresaDetalhe)},
    {18, 37, 20, fixo("CODIGO_EMPRESA_BANCO", Codigo), {CB}},
    {38, 62, 25, col("SEU_NUMERO"), {C(25), U, CB}},
    {63, 73, 11, col("NOSSO_NUMERO"), {C(11), U, CZ}},
    {74, 86, 13, B},
    {87, 89, 3, B},
    {90, 105, 16, bloco(cnab400::kMultaDetalhe)},
    {106, 107, 2, B},
    {108, 108, 1, col("CARTEIRA_IMPRESSAO"), {C(1), CB}},
    {109, 110, 2, col("CODIGO_INSTRUCAO_COBRANCA"), {C(2), CZ}},
    {111, 120, 10, col("NUMERO_TITULO"), {C(10), CZ}},
    {121, 126, 6, col("DATA_VENCIMENTO"), {CZ}},
    {127, 139, 13, col("VALOR"), {CZ}},
    // The title's bank, zero-filled: "33" read as it comes would name another bank.
    {140, 142, 3, col("CODIGO_BANCO"), {CZ}},
    {143, 146, 4, lit("0000")},
    {147, 147, 1, lit("0")},
    {148, 149, 2, lit("01")},
    {150, 150, 1, calc("ACEITE_COBRANCA", cnab400::AceiteInicialS)},
    {151, 156, 6, col("DATA_EMISSAO"), {CZ}},
    {157, 158, 2, col("INSTRUCAO_1"), {CZ}},
    {159, 160, 2, col("INSTRUCAO_2"), {CZ}},
    {161, 394, 234, bloco(cnab400::kEncargosPagadorSacador)},
    {395, 400, 6, bloco(cnab400::kNumeroRegistro)},
};

constexpr Registro kRegistroHeader{"RegistroHeaderArquivo", 400, kHeader};
constexpr Registro kRegistroDetalhe{"RegistroDetalhe", 400, kDetalhe};
constexpr Seguinte kSeguintes[] = {{&cnab400::kNotaFiscal, cnab400::ComNotaFiscal}};

}  // namespace

const Gerador kGeradorPine{
    .procedimento = "GeraRemessaCobrancaPine",
    .banco = "Pine S/A",
    .itens = kItem400,
    .header = &kRegistroHeader,
    .detalhe = &kRegistroDetalhe,
    .trailer = &cnab400::kTrailerNumerado,
    .prepara = CodigoEmpresa,
    .seguintes = kSeguintes,
};

}  // namespace korva::remessa

KORVA_REMESSA_GERADOR(ex_gera_remessa_cobranca_pine, GeraRemessaCobrancaPine, kGeradorPine);
