// Bradesco (237): LeiauteBradescoMX as it stands, the 444-character detail
// chosen row by row.
#include "remessa/bradesco_mx.h"
#include "remessa/lista_geradores.h"

namespace korva::remessa {
namespace {

constexpr auto kHeader = mx::Header(mx::kCodigoEmpresa, mx::kBancoBradesco);
constexpr auto kDetalhe = mx::Detalhe(mx::kIdentificacao, mx::kNossoNumero, mx::kRuaFormatada,
                                      mx::kSacadorQuandoImpresso, mx::kSequenciaConsulta);
using Registros = mx::Registros<kHeader, kDetalhe, mx::kTrailerConsulta>;

}  // namespace

const Gerador kGeradorBradesco =
    mx::Descritor<Registros>("GeraRemessaCobrancaBradesco", "Bradesco", mx::IdentificacaoEmpresa);

}  // namespace korva::remessa

KORVA_REMESSA_GERADOR(ex_gera_remessa_cobranca_bradesco, GeraRemessaCobrancaBradesco, kGeradorBradesco);
