// Banco Daycoval, the layout of October 2018: the drawer's inscription, the
// title's number at Daycoval or at its correspondent, the correspondent block
// by the title's bank and instruction, the rebate only for its instruction and
// the drawer named on every title.
#include "remessa/correspondente.h"
#include "remessa/lista_geradores.h"

namespace korva::remessa {
namespace {

using namespace correspondente;

constexpr auto kDetalhe = Detalhe(kEmpresaSacador, kCorrespondenteBanco, kTitulo, kEncargosInstrucao,
                                  kPagadorSacadorPreenchido, cnab400::kNumeroRegistro);
constexpr Registro kRegistroDetalhe{"RegistroDetalhe", 400, kDetalhe};

}  // namespace

const Gerador kGeradorDaycovalv102018 =
    correspondente::Descritor("GeraRemessaCobrancaDaycovalv102018", kRegistroDetalhe);

}  // namespace korva::remessa

KORVA_REMESSA_GERADOR(ex_gera_remessa_cobranca_daycoval_102018, GeraRemessaCobrancaDaycovalv102018,
                      kGeradorDaycovalv102018);
