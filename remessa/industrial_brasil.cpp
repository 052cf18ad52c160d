// Banco Industrial do Brasil (604), CNAB 400, the first version: the drawer's
// inscription type and the company's inscription whatever the company mode,
// an 8-position nosso número without the fine fields, "604" at 140-142 and the
// drawer's address record after the detail, no invoice record.
#include "remessa/industrial_brasil.h"
#include "remessa/lista_geradores.h"

namespace korva::remessa {
namespace {

using namespace regras;
using namespace industrial;

constexpr auto kHeader = cnab400::HeaderSimples(kEmpresaHeader, kBancoHeader);

constexpr Campo kDetalhe[] = {
    {1, 1, 1, lit("1")},
    {2, 3, 2, col("TIPO_INSCRICAO_SACADOR"), {C(2), CZ}},
    {4, 17, 14, col("INSCRICAO_EMPRESA"), {C(14), CZ}},
    {18, 62, 45, bloco(kCodigoSeuNumero)},
    {63, 70, 8, col("NOSSO_NUMERO"), {C(8), U, CZ}},
    {71, 107, 37, B},
    {108, 108, 1, col("CARTEIRA_IMPRESSAO"), {FA_, C(1)}},
    {109, 139, 31, bloco(kCarteiraTitulo)},
    {140, 142, 3, lit("604")},
    {143, 156, 14, bloco(kEspecie)},
    {157, 160, 4, bloco(kInstrucoes)},
    {161, 394, 234, bloco(cnab400::kEncargosPagadorSacador)},
    {395, 400, 6, bloco(cnab400::kNumeroRegistro)},
};

constexpr Registro kRegistroHeader{"RegistroHeaderArquivo", 400, kHeader};
constexpr Registro kRegistroDetalhe{"RegistroDetalhe", 400, kDetalhe};

constexpr Seguinte kSeguintes[] = {{&cnab400::kSacadorAvalista, cnab400::SacadorImpresso}};

}  // namespace

const Gerador kGeradorIndustrialBrasil =
    industrial::Descritor("GeraRemessaCobrancaIndustrialBrasil", kRegistroHeader, kRegistroDetalhe, kSeguintes);

}  // namespace korva::remessa

KORVA_REMESSA_GERADOR(ex_gera_remessa_cobranca_industrial_brasil, GeraRemessaCobrancaIndustrialBrasil,
                      kGeradorIndustrialBrasil);
