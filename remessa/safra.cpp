// Banco Safra (422): discount and rebate in their own fields, a fixed first
// instruction, no title bank.
#include "remessa/lista_geradores.h"
#include "remessa/safra.h"

namespace korva::remessa {
namespace {

using namespace regras;

// The charges here are a fixed "01" first instruction, the second instruction by protest days, and
// interest with the daily fine unrounded. The discount and rebate are copied from the row into
// fields of their own.
constexpr Campo kEncargos[] = {
    {157, 158, 2, lit("01")},
    {159, 160, 2, calc("DIAS_PROTESTO", safra::SegundaInstrucao)},
    {161, 173, 13, calc("VALOR_MORA_DIARIA_S_FORMATO", safra::JurosSemArredondar), {CZ}},
    {174, 179, 6, col("DATA_DESCONTO"), {CZ}},
    {180, 192, 13, col("VALOR_DESCONTO"), {CZ}},
    {193, 205, 13, Z},
    {206, 218, 13, col("VALOR_ABATIMENTO"), {CZ}},
};
// No title bank at 382-391, the whole remittance number, and the row's own line number.
constexpr auto kDetalhe = safra::Detalhe(kEncargos, safra::kSemBanco, safra::kRemessa, cnab400::kSequencialLinha);
constexpr auto kTrailer = safra::Trailer(safra::kRemessa, safra::kTotalLinhas);
using Registros = safra::Registros<safra::kHeaderRemessa, kDetalhe, kTrailer>;

}  // namespace

const Gerador kGeradorSafra = safra::Descritor<Registros>("GeraRemessaCobrancaSafra");

}  // namespace korva::remessa

KORVA_REMESSA_GERADOR(ex_gera_remessa_cobranca_safra, GeraRemessaCobrancaSafra, kGeradorSafra);
