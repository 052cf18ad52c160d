// UY3 (457) on Bradesco's format with the drawer record type 7 and the payer's
// street, city and state in the address piece.
#include "remessa/bradesco_mx.h"
#include "remessa/lista_geradores.h"

namespace korva::remessa {
namespace {

using namespace notacao;

constexpr Campo kBanco[] = {
    {77, 94, 18, lit("457UY3"), {A(18)}},
};
constexpr auto kHeader = mx::Header(mx::kCodigoEmpresa, kBanco);
constexpr auto kDetalhe = mx::Detalhe(mx::kIdentificacao, mx::kNossoNumero, mx::kRuaCidadeUf, mx::kSacadorDocumentoNome,
                                      mx::kSequenciaContador);
using Registros = mx::Registros<kHeader, kDetalhe, mx::kTrailerContador>;

}  // namespace

const Gerador kGeradorUY3 = mx::DescritorSacador<Registros>("GeraRemessaCobrancaUY3", "UY3");

}  // namespace korva::remessa

KORVA_REMESSA_GERADOR(ex_gera_remessa_cobranca_uy3, GeraRemessaCobrancaUY3, kGeradorUY3);
