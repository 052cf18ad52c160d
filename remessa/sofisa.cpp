// Banco Sofisa (637), the first version: the correspondent's number in 8 and no
// fine block.
#include "remessa/lista_geradores.h"
#include "remessa/sofisa.h"

namespace korva::remessa {
namespace {

using namespace regras;

// 63-107: the correspondent's number in 8, the nosso número in 13, no fine.
constexpr Campo kNumeros[] = {
    {63, 70, 8, calc("NOSSO_NUMERO_BCOCORRESPONDENTE", sofisa::Correspondente), {C(8), U, CZ}},
    {71, 83, 13, calc("NOSSO_NUMERO", sofisa::NossoNumero), {C(13), U, CZ}},
    {84, 107, 24, B},
};
constexpr auto kDetalhe = sofisa::Detalhe(sofisa::kEmpresa, kNumeros);
using Registros = sofisa::Registros<sofisa::kHeader, kDetalhe>;

}  // namespace

const Gerador kGeradorSofisa = sofisa::Descritor<Registros>("GeraRemessaCobrancaSofisa");

}  // namespace korva::remessa

KORVA_REMESSA_GERADOR(ex_gera_remessa_cobranca_sofisa, GeraRemessaCobrancaSofisa, kGeradorSofisa);
