// QI SCD (329) on Bradesco's format with the drawer record type 7.
#include "remessa/bradesco_mx.h"
#include "remessa/lista_geradores.h"

namespace korva::remessa {
namespace {

using namespace notacao;

constexpr Campo kBanco[] = {
    {77, 94, 18, lit("329QI SCD"), {A(18)}},
};
// The company identification, blank-filled (not zero-filled as Bradesco's code).
constexpr Campo kEmpresa[] = {
    {27, 46, 20, col("IDENTIFICACAO_EMPRESA_COBRANCA"), {A(20)}},
};
constexpr auto kHeader = mx::Header(kEmpresa, kBanco);
constexpr auto kDetalhe = mx::Detalhe(mx::kIdentificacao, mx::kNossoNumero, mx::kRua, mx::kSacadorDocumentoNome,
                                      mx::kSequenciaContador);
using Registros = mx::Registros<kHeader, kDetalhe, mx::kTrailerContador>;

}  // namespace

const Gerador kGeradorQIQuata = mx::DescritorSacador<Registros>("GeraRemessaCobrancaQIQuata", "QI SCD");

}  // namespace korva::remessa

KORVA_REMESSA_GERADOR(ex_gera_remessa_cobranca_qi_quata, GeraRemessaCobrancaQIQuata, kGeradorQIQuata);
