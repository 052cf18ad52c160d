// Bradesco with the drawer record type 7 after every detail, the drawer's
// address looked up once for the file; the drawer named by document and name
// in the detail, and every line numbered by the generator.
#include "remessa/bradesco_mx.h"
#include "remessa/lista_geradores.h"

namespace korva::remessa {
namespace {

constexpr auto kHeader = mx::Header(mx::kCodigoEmpresa, mx::kBancoBradesco);
constexpr auto kDetalhe = mx::Detalhe(mx::kIdentificacao, mx::kNossoNumero, mx::kRua, mx::kSacadorDocumentoNome,
                                      mx::kSequenciaContador);
using Registros = mx::Registros<kHeader, kDetalhe, mx::kTrailerContador>;

}  // namespace

const Gerador kGeradorBradescoSacadorRegistro7 =
    mx::DescritorSacador<Registros>("GeraRemessaCobrancaBradescoSacadorRegistro7", "Bradesco");

}  // namespace korva::remessa

KORVA_REMESSA_GERADOR(ex_gera_remessa_cobranca_bradesco_sacador_registro7, GeraRemessaCobrancaBradescoSacadorRegistro7,
                      kGeradorBradescoSacadorRegistro7);
