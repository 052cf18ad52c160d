// Athena on Bradesco's format: the company identification left at zero (it
// builds none), the Bradesco-form nosso número, the drawer by document and
// name, and lines numbered by the generator itself.
#include "remessa/bradesco_mx.h"
#include "remessa/lista_geradores.h"

namespace korva::remessa {
namespace {

using namespace notacao;

constexpr Campo kBancoAthena[] = {
    {77, 94, 18, lit("000ATHENABANCO"), {A(18)}},
};

constexpr auto kHeader = mx::Header(mx::kCodigoEmpresa, kBancoAthena);
constexpr auto kDetalhe = mx::Detalhe(mx::kIdentificacaoZeros, mx::kNossoNumeroBradesco, mx::kRua,
                                      mx::kSacadorDocumentoNome, mx::kSequenciaContador);
using Registros = mx::Registros<kHeader, kDetalhe, mx::kTrailerContador>;

}  // namespace

const Gerador kGeradorAthena = mx::Descritor<Registros>("GeraRemessaCobrancaAthena", "Athena");

}  // namespace korva::remessa

KORVA_REMESSA_GERADOR(ex_gera_remessa_cobranca_athena, GeraRemessaCobrancaAthena, kGeradorAthena);
