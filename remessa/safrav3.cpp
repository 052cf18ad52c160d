// Banco Safra, version 3: version 2 with the instruction codes chosen by the
// collection type, interest and fine, and the fine in the rebate field.
#include "remessa/lista_geradores.h"
#include "remessa/safra.h"

namespace korva::remessa {
namespace {

using namespace regras;

constexpr Campo kEncargos[] = {
    {157, 160, 4, calc("CODIGO_INSTRUCAO_COBRANCA", safra::InstrucoesV3)},
    {161, 173, 13, calc("VALOR_MORA_DIARIA_S_FORMATO", safra::JurosSemMulta), {CZ}},
    {174, 205, 32, bloco(safra::kDescontoNumerado)},
    {206, 218, 13, calc("VALOR_ABATIMENTO", safra::AbatimentoOuMulta), {CZ}},
};
constexpr auto kDetalhe = safra::DetalheNumerado(kEncargos);
using Registros = safra::Registros<safra::kHeaderRemessa, kDetalhe, safra::kTrailerNumerado>;

}  // namespace

const Gerador kGeradorSafrav3 = safra::DescritorTipo6<Registros>("GeraRemessaCobrancaSafrav3");

}  // namespace korva::remessa

KORVA_REMESSA_GERADOR(ex_gera_remessa_cobranca_safrav3, GeraRemessaCobrancaSafrav3, kGeradorSafrav3);
