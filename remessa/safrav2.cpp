// Banco Safra, version 2: the rebate of an entry instruction in a type-6 record
// after the detail, and every line numbered by the generator.
#include "remessa/geradores.h"
#include "remessa/safra.h"

namespace korva::remessa {
namespace {

using namespace regras;

constexpr Campo kEncargos[] = {
    {157, 158, 2, calc("VALOR_MORA_DIARIA_S_FORMATO", safra::PrimeiraInstrucao)},
    {159, 160, 2, calc("DIAS_PROTESTO", safra::SegundaInstrucao)},
    {161, 173, 13, calc("VALOR_MORA_DIARIA_S_FORMATO", safra::Juros), {CZ}},
    {174, 205, 32, bloco(safra::kDescontoNumerado)},
    {206, 218, 13, calc("VALOR_ABATIMENTO", safra::Abatimento), {CZ}},
};
constexpr auto kDetalhe = safra::DetalheNumerado(kEncargos);
using Registros = safra::Registros<safra::kHeaderRemessa, kDetalhe, safra::kTrailerNumerado>;

}  // namespace

const Gerador kGeradorSafrav2 = safra::DescritorTipo6<Registros>("GeraRemessaCobrancaSafrav2");

}  // namespace korva::remessa

KORVA_REMESSA_GERADOR(ex_gera_remessa_cobranca_safrav2, GeraRemessaCobrancaSafrav2, kGeradorSafrav2);
