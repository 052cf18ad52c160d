// Banco Fibra, version 3: the nosso número in 13 positions and the title's own
// bank at 140-142 (in a Fibra file it can be another bank than 224).
#include "remessa/fibra.h"
#include "remessa/lista_geradores.h"

namespace korva::remessa {
namespace {

using namespace regras;

constexpr Campo kDetalhe[] = {
    {1, 62, 62, bloco(fibra::kDetalheInicio)},
    {63, 70, 8, Z},
    {71, 83, 13, col("NOSSO_NUMERO"), {C(13), U, CZ}},
    {84, 139, 56, bloco(fibra::kDetalheMeio)},
    {140, 142, 3, col("CODIGO_BANCO"), {C(3), U, CZ}},
    {143, 394, 252, bloco(fibra::kDetalheFim)},
    {395, 400, 6, bloco(cnab400::kSequencialLinha)},
};
constexpr Registro kRegistroDetalhe{"RegistroDetalhe", 400, kDetalhe};

}  // namespace

const Gerador kGeradorFibraV3 = fibra::Descritor("GeraRemessaCobrancaFibraV3", kRegistroDetalhe);

}  // namespace korva::remessa

KORVA_REMESSA_GERADOR(ex_gera_remessa_cobranca_fibra_v3, GeraRemessaCobrancaFibraV3, kGeradorFibraV3);
