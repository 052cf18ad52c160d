// Bradesco Factoring on Bradesco's format: item 1 only, details of 400
// characters, the discount fields read as numbers, the street alone as the
// address and the drawer's name when the account prints it.
#include "remessa/bradesco_mx.h"
#include "remessa/lista_geradores.h"

namespace korva::remessa {
namespace {

constexpr auto kDetalhe = mx::DetalheFactoring(mx::kSacadorQuandoImpresso);
using Registros = mx::Registros<mx::kHeaderBradesco, kDetalhe, mx::kTrailerConsulta>;

}  // namespace

const Gerador kGeradorBradescoFactoring =
    mx::Descritor400<Registros>("GeraRemessaCobrancaBradescoFactoring", "Bradesco", mx::IdentificacaoEmpresa);

}  // namespace korva::remessa

KORVA_REMESSA_GERADOR(ex_gera_remessa_cobranca_bradesco_factoring, GeraRemessaCobrancaBradescoFactoring,
                      kGeradorBradescoFactoring);
