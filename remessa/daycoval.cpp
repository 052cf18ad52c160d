// Banco Daycoval (707), the first layout: the correspondent's number and the
// account's text at 63-107 for the titles of carteira "4".
#include "remessa/correspondente.h"
#include "remessa/lista_geradores.h"

namespace korva::remessa {
namespace {

using namespace correspondente;

constexpr auto kDetalhe = Detalhe(kEmpresa, kCorrespondenteCarteira, kTitulo, cnab400::kEncargosDetalhe,
                                  kPagadorMoeda, cnab400::kNumeroRegistro);
constexpr Registro kRegistroDetalhe{"RegistroDetalhe", 400, kDetalhe};

}  // namespace

const Gerador kGeradorDaycoval = correspondente::Descritor("GeraRemessaCobrancaDaycoval", kRegistroDetalhe);

}  // namespace korva::remessa

KORVA_REMESSA_GERADOR(ex_gera_remessa_cobranca_daycoval, GeraRemessaCobrancaDaycoval, kGeradorDaycoval);
