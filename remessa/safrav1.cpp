// Banco Safra (422), version 1: discount and rebate summed in the discount field,
// the remittance number's first three digits, the title's bank.
#include "remessa/lista_geradores.h"
#include "remessa/safra.h"

namespace korva::remessa {
namespace {

using namespace regras;

constexpr Campo kEncargos[] = {
    {157, 173, 17, bloco(safra::kInstrucoesJuros)},
    {174, 179, 6, calc("DATA_DESCONTO", safra::DataDescontoComAbatimento), {CZ}},
    {180, 192, 13, calc("VALOR_DESCONTO", safra::DescontoComAbatimento), {CZ}},
    {193, 205, 13, Z},
    {206, 218, 13, Z},
};
constexpr auto kHeader = safra::Header(safra::kRemessa3);
constexpr auto kDetalhe = safra::Detalhe(kEncargos, safra::kBanco, safra::kRemessa3, cnab400::kSequencialLinha);
constexpr auto kTrailer = safra::Trailer(safra::kRemessa3, safra::kTotalLinhas);
using Registros = safra::Registros<kHeader, kDetalhe, kTrailer>;

}  // namespace

const Gerador kGeradorSafrav1 = safra::Descritor<Registros>("GeraRemessaCobrancaSafrav1");

}  // namespace korva::remessa

KORVA_REMESSA_GERADOR(ex_gera_remessa_cobranca_safrav1, GeraRemessaCobrancaSafrav1, kGeradorSafrav1);
