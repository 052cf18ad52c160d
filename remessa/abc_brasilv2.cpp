// Banco ABC Brasil (246), CNAB 400 version 2: per title the detail, the
// company's address record (type 5) when the drawer is printed and the invoice
// record (type 4, its empty slots zero-filled) when the title has one, every
// record numbered by the generator.
#include "remessa/abc_brasil.h"
#include "remessa/lista_geradores.h"

namespace korva::remessa {
namespace {

using namespace regras;
using namespace abc_brasil;

constexpr Bloco kNossos63[] = {kZeros63, kNossoNumero63, kZeros63};
constexpr Bloco kNossos74[] = {kNossoNumero341, kNossoNumero237, kCorrespondente74, kBrancos74};

constexpr Campo kSemMulta[] = {{90, 105, 16, Z}};
constexpr Bloco kMultas[] = {kMulta, kSemMulta};

constexpr Campo kDetalhe[] = {
    {1, 62, 62, bloco(kInicio)},
    {63, 73, 11, escolha("CARTEIRA_IMPRESSAO", PorCarteira, kNossos63)},
    {74, 86, 13, escolha("CODIGO_BANCO", PorBancos, kNossos74)},
    {87, 89, 3, B},
    {90, 105, 16, escolha("PORCENTAGEM_MULTA", cnab400::Quando<cnab400::ComMulta>, kMultas)},
    {106, 107, 2, B},
    {108, 108, 1, escolha("CODIGO_BANCO", cnab400::Quando<Remessa341>, kCarteiras)},
    {109, 139, 31, bloco(kTitulo)},
    {140, 142, 3, col("CODIGO_BANCO"), {CZ}},
    {143, 156, 14, bloco(kEspecie)},
    {157, 158, 2, col("INSTRUCAO_1"), {CZ}},
    {159, 160, 2, col("INSTRUCAO_2"), {CZ}},
    {161, 393, 233, bloco(kEncargosPagador)},
    {394, 394, 1, bloco(kMoeda)},
    {395, 400, 6, bloco(cnab400::kNumeroRegistro)},
};
constexpr Registro kRegistroDetalhe{"RegistroDetalhe", 400, kDetalhe};

constexpr Seguinte kSeguintes[] = {
    {&cnab400::kSacadorAvalista, cnab400::SacadorImpresso},
    {&cnab400::kNotaFiscalZeros, cnab400::ComNotaFiscal},
};

}  // namespace

const Gerador kGeradorAbcBrasilV2{
    .procedimento = "GeraRemessaCobrancaAbcBrasilV2",
    .banco = "ABC Brasil",
    .itens = kItem400,
    .header = &abc_brasil::kHeader,
    .detalhe = &kRegistroDetalhe,
    .trailer = &cnab400::kTrailerNumerado,
    .seguintes = kSeguintes,
};

}  // namespace korva::remessa

KORVA_REMESSA_GERADOR(ex_gera_remessa_cobranca_abc_brasilv2, GeraRemessaCobrancaAbcBrasilV2, kGeradorAbcBrasilV2);
