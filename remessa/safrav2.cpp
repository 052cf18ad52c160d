// Banco Safra, version 2: the rebate of an entry instruction in a type-6 record
// after the detail, and every line numbered by the generator.
#include "remessa/lista_geradores.h"
#include "remessa/safra.h"

namespace korva::remessa {
namespace {

using namespace regras;

constexpr Campo kEncargos[] = {
    {157, 173, 17, bloco(safra::kInstrucoesJuros)},
    {174, 205, 32, bloco(safra::kDescontoNumerado)},
    {206, 218, 13, calc("VALOR_ABATIMENTO", safra::Abatimento), {CZ}},
};
constexpr auto kDetalhe = safra::DetalheNumerado(kEncargos);
using Registros = safra::Registros<safra::kHeaderRemessa, kDetalhe, safra::kTrailerNumerado>;

}  // namespace

const Gerador kGeradorSafrav2 = safra::DescritorTipo6<Registros>("GeraRemessaCobrancaSafrav2");

}  // namespace korva::remessa

KORVA_REMESSA_GERADOR(ex_gera_remessa_cobranca_safrav2, GeraRemessaCobrancaSafrav2, kGeradorSafrav2);
