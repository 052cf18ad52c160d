// Banco Fibra, the first version: the nosso número in 12 positions and always
// "224" at 140-142.
#include "remessa/fibra.h"
#include "remessa/lista_geradores.h"

namespace korva::remessa {
namespace {

using namespace regras;

constexpr Campo kDetalhe[] = {
    {1, 62, 62, bloco(fibra::kDetalheInicio)},
    {63, 74, 12, col("NOSSO_NUMERO"), {C(12), U, CZ}},
    {75, 83, 9, Z},
    {84, 139, 56, bloco(fibra::kDetalheMeio)},
    {140, 142, 3, lit("224")},
    {143, 394, 252, bloco(fibra::kDetalheFim)},
    {395, 400, 6, bloco(cnab400::kSequencialLinha)},
};
constexpr Registro kRegistroDetalhe{"RegistroDetalhe", 400, kDetalhe};

}  // namespace

const Gerador kGeradorFibra = fibra::Descritor("GeraRemessaCobrancaFibra", kRegistroDetalhe);

}  // namespace korva::remessa

KORVA_REMESSA_GERADOR(ex_gera_remessa_cobranca_fibra, GeraRemessaCobrancaFibra, kGeradorFibra);
