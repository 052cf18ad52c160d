// Banco Santander (033), CNAB 400 version 2.0: one company code of 20
// positions at 18-37; the rest as the first version.
#include "remessa/lista_geradores.h"
#include "remessa/santander.h"

namespace korva::remessa {
namespace {

using namespace regras;

constexpr Campo kDetalhe[] = {
    {1, 1, 1, lit("1")},
    {2, 17, 16, bloco(cnab400::kEmpresaDetalheZeros)},
    {18, 37, 20, col("IDENTIFICACAO_EMPRESA_COBRANCA"), {C(20), CZ}},
    {38, 400, 363, bloco(santander::kDetalheSeuNumero)},
};
constexpr Registro kRegistroDetalhe{"RegistroDetalhe", 400, kDetalhe};

}  // namespace

const Gerador kGeradorSantanderV2_0 = santander::Descritor("GeraRemessaCobrancaSantanderV2_0", santander::kHeader,
                                                           kRegistroDetalhe, santander::kTrailer);

}  // namespace korva::remessa

KORVA_REMESSA_GERADOR(ex_gera_remessa_cobranca_santanderV2_0, GeraRemessaCobrancaSantanderV2_0, kGeradorSantanderV2_0);
