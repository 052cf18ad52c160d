// Finaxis (094) on Bradesco's format with the drawer record type 7.
#include "remessa/bradesco_mx.h"
#include "remessa/lista_geradores.h"

namespace korva::remessa {
namespace {

using namespace notacao;

// The header's bank field, positions 77 to 94, holds this fixed text rather than a value read from
// a column.
constexpr Campo kBanco[] = {
    {77, 94, 18, lit("094FINAXIS"), {A(18)}},
};
constexpr auto kHeader = mx::Header(mx::kCodigoEmpresa, kBanco);
// Every piece of the detail comes from mx; Finaxis supplies none of its own.
constexpr auto kDetalhe = mx::Detalhe(mx::kIdentificacao, mx::kNossoNumero, mx::kRua, mx::kSacadorDocumentoNome,
                                      mx::kSequenciaContador);
using Registros = mx::Registros<kHeader, kDetalhe, mx::kTrailerContador>;

}  // namespace

// The header, detail and counter trailer reach the descriptor through the Registros type, not as
// arguments.
const Gerador kGeradorFinaxis = mx::DescritorSacador<Registros>("GeraRemessaCobrancaFinaxis", "Finaxis");

}  // namespace korva::remessa

KORVA_REMESSA_GERADOR(ex_gera_remessa_cobranca_finaxis, GeraRemessaCobrancaFinaxis, kGeradorFinaxis);
