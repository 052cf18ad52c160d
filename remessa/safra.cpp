// Banco Safra (422): discount and rebate in their own fields, a fixed first
// instruction, no title bank.
#include "remessa/geradores.h"
#include "remessa/safra.h"

namespace korva::remessa {
namespace {

using namespace regras;

constexpr Campo kEncargos[] = {
    {157, 158, 2, lit("01")},
    {159, 160, 2, calc("DIAS_PROTESTO", safra::SegundaInstrucao)},
    {161, 173, 13, calc("VALOR_MORA_DIARIA_S_FORMATO", safra::JurosSemArredondar), {CZ}},
    {174, 179, 6, col("DATA_DESCONTO"), {CZ}},
    {180, 192, 13, col("VALOR_DESCONTO"), {CZ}},
    {193, 205, 13, Z},
    {206, 218, 13, col("VALOR_ABATIMENTO"), {CZ}},
};
constexpr Campo kTotalLinhas[] = {
    {395, 400, 6, col("TOTAL_LINHAS"), {CZ}},
};
constexpr auto kHeaderCampos = safra::Header(safra::kRemessa);
constexpr auto kDetalheCampos = safra::Detalhe(kEncargos, safra::kSemBanco, safra::kRemessa, cnab400::kSequencialLinha);
constexpr auto kTrailerCampos = safra::Trailer(safra::kRemessa, kTotalLinhas);
constexpr Registro kHeader{"RegistroHeaderArquivo", 400, kHeaderCampos};
constexpr Registro kDetalhe{"RegistroDetalhe", 400, kDetalheCampos};
constexpr Registro kTrailer{"RegistroTrailerArquivo", 400, kTrailerCampos};

}  // namespace

const Gerador kGeradorSafra = safra::Descritor("GeraRemessaCobrancaSafra", kHeader, kDetalhe, kTrailer);

}  // namespace korva::remessa

KORVA_REMESSA_GERADOR(ex_gera_remessa_cobranca_safra, GeraRemessaCobrancaSafra, kGeradorSafra);
