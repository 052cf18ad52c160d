// Banco Daycoval, V2: the layout of October 2018 with the discount and the
// rebate sent together as the discount, dated at the due date when the row
// gives no discount date.
#include "remessa/correspondente.h"
#include "remessa/lista_geradores.h"

namespace korva::remessa {
namespace {

using namespace correspondente;

constexpr Campo kEncargos[] = {
    {161, 173, 13, Z},
    {174, 179, 6, calc("DATA_DESCONTO", DataDescontoOuVencimento), {CZ}},
    {180, 192, 13, calc("VALOR_DESCONTO", DescontoMaisAbatimento), {CZ}},
    {193, 218, 26, bloco(Bloco(kEncargosInstrucao).last(2))},
};

constexpr auto kDetalhe = Detalhe(kEmpresaSacador, kCorrespondenteBanco, kTitulo, kEncargos,
                                  kPagadorSacadorPreenchido, cnab400::kNumeroRegistro);
constexpr Registro kRegistroDetalhe{"RegistroDetalhe", 400, kDetalhe};

}  // namespace

const Gerador kGeradorDaycovalV2 = correspondente::Descritor("GeraRemessaCobrancaDaycovalV2", kRegistroDetalhe);

}  // namespace korva::remessa

KORVA_REMESSA_GERADOR(ex_gera_remessa_cobranca_daycovalv2, GeraRemessaCobrancaDaycovalV2, kGeradorDaycovalV2);
