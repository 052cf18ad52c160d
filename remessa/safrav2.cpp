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
    {174, 179, 6, calc("DATA_DESCONTO", safra::DataDesconto), {CZ}},
    {180, 192, 13, calc("VALOR_DESCONTO", safra::Desconto), {CZ}},
    {193, 205, 13, Z},
    {206, 218, 13, calc("VALOR_ABATIMENTO", safra::Abatimento), {CZ}},
};
constexpr auto kHeaderCampos = safra::Header(safra::kRemessa);
constexpr auto kDetalheCampos = safra::Detalhe(kEncargos, safra::kBanco, safra::kRemessa, cnab400::kNumeroRegistro);
constexpr auto kTrailerCampos = safra::Trailer(safra::kRemessa, cnab400::kNumeroRegistro);
constexpr Registro kHeader{"RegistroHeaderArquivo", 400, kHeaderCampos};
constexpr Registro kDetalhe{"RegistroDetalhe", 400, kDetalheCampos};
constexpr Registro kTrailer{"RegistroTrailerArquivo", 400, kTrailerCampos};

}  // namespace

const Gerador kGeradorSafrav2 = safra::DescritorTipo6("GeraRemessaCobrancaSafrav2", kHeader, kDetalhe, kTrailer);

}  // namespace korva::remessa

KORVA_REMESSA_GERADOR(ex_gera_remessa_cobranca_safrav2, GeraRemessaCobrancaSafrav2, kGeradorSafrav2);
