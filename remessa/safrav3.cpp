// Banco Safra, version 3: version 2 with the instruction codes chosen by the
// collection type, interest and fine, and the fine in the rebate field.
#include "remessa/geradores.h"
#include "remessa/safra.h"

namespace korva::remessa {
namespace {

using namespace regras;

constexpr Campo kEncargos[] = {
    {157, 160, 4, calc("CODIGO_INSTRUCAO_COBRANCA", safra::InstrucoesV3)},
    {161, 173, 13, calc("VALOR_MORA_DIARIA_S_FORMATO", safra::JurosSemMulta), {CZ}},
    {174, 179, 6, calc("DATA_DESCONTO", safra::DataDesconto), {CZ}},
    {180, 192, 13, calc("VALOR_DESCONTO", safra::Desconto), {CZ}},
    {193, 205, 13, Z},
    {206, 218, 13, calc("VALOR_ABATIMENTO", safra::AbatimentoOuMulta), {CZ}},
};
constexpr auto kHeaderCampos = safra::Header(safra::kRemessa);
constexpr auto kDetalheCampos = safra::Detalhe(kEncargos, safra::kBanco, safra::kRemessa, cnab400::kNumeroRegistro);
constexpr auto kTrailerCampos = safra::Trailer(safra::kRemessa, cnab400::kNumeroRegistro);
constexpr Registro kHeader{"RegistroHeaderArquivo", 400, kHeaderCampos};
constexpr Registro kDetalhe{"RegistroDetalhe", 400, kDetalheCampos};
constexpr Registro kTrailer{"RegistroTrailerArquivo", 400, kTrailerCampos};

}  // namespace

const Gerador kGeradorSafrav3 = safra::DescritorTipo6("GeraRemessaCobrancaSafrav3", kHeader, kDetalhe, kTrailer);

}  // namespace korva::remessa

KORVA_REMESSA_GERADOR(ex_gera_remessa_cobranca_safrav3, GeraRemessaCobrancaSafrav3, kGeradorSafrav3);
