// Bradesco with the drawer named by document and name on every title.
#include "remessa/bradesco_mx.h"
#include "remessa/lista_geradores.h"

namespace korva::remessa {
namespace {

// The header takes CODIGO_EMPRESA_BANCO at 27-46 and "237BRADESCO" at 77-94.
constexpr auto kHeader = mx::Header(mx::kCodigoEmpresa, mx::kBancoBradesco);
// Uses the street alone as the address and puts the drawer's document and name at 335-394; the
// query's SEQUENCIAL_LINHA numbers the details.
constexpr auto kDetalhe = mx::Detalhe(mx::kIdentificacao, mx::kNossoNumero, mx::kRua, mx::kSacadorDocumentoNome,
                                      mx::kSequenciaConsulta);
using Registros = mx::Registros<kHeader, kDetalhe, mx::kTrailerConsulta>;

}  // namespace

// IdentificacaoEmpresa fills the 17-digit identification that every detail reads; this writer
// sends no drawer record and does no lookup.
const Gerador kGeradorBradescoSacador =
    mx::Descritor<Registros>("GeraRemessaCobrancaBradescoSacador", "Bradesco", mx::IdentificacaoEmpresa);

}  // namespace korva::remessa

// Registers the generator under this export name.
KORVA_REMESSA_GERADOR(ex_gera_remessa_cobranca_bradesco_sacador, GeraRemessaCobrancaBradescoSacador,
                      kGeradorBradescoSacador);
