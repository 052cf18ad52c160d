// Banco Daycoval, v1: no daily interest, the discount and the rebate sent
// together as the discount, no rebate of its own.
#include "remessa/correspondente.h"
#include "remessa/lista_geradores.h"

namespace korva::remessa {
namespace {

using namespace correspondente;

constexpr Campo kEncargos[] = {
    {161, 173, 13, Z},
    {174, 179, 6, col("DATA_DESCONTO"), {CZ}},
    {180, 192, 13, calc("VALOR_DESCONTO", DescontoMaisAbatimento), {CZ}},
    {193, 205, 13, Z},
    {206, 218, 13, Z},
};

constexpr auto kDetalhe =
    Detalhe(kEmpresa, kCorrespondenteCarteira, kTitulo, kEncargos, kPagadorMoeda, cnab400::kNumeroRegistro);
constexpr Registro kRegistroDetalhe{"RegistroDetalhe", 400, kDetalhe};

}  // namespace

const Gerador kGeradorDaycovalv1 = correspondente::Descritor("GeraRemessaCobrancaDaycovalv1", kRegistroDetalhe);

}  // namespace korva::remessa

KORVA_REMESSA_GERADOR(ex_gera_remessa_cobranca_daycovalv1, GeraRemessaCobrancaDaycovalv1, kGeradorDaycovalv1);
