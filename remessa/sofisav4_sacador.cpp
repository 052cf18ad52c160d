// Banco Sofisa, version 4: version 3 with the fourth inscription type of the
// drawer on every row.
#include "remessa/lista_geradores.h"
#include "remessa/sofisa.h"

namespace korva::remessa {
namespace {

using namespace regras;

constexpr Campo kTipo[] = {
    {2, 3, 2, col("TIPO_INSCRICAO_SACADOR4"), {CZ}},
};
constexpr auto kEmpresa = sofisa::Empresa(kTipo, sofisa::kInscricaoEmpresa);
constexpr auto kDetalhe = sofisa::Detalhe(kEmpresa, sofisa::kNumerosMulta);
using Registros = sofisa::Registros<sofisa::kHeaderBancoDoTitulo, kDetalhe>;

}  // namespace

const Gerador kGeradorSofisaV4sacador = sofisa::Descritor<Registros>("GeraRemessaCobrancaSofisaV4sacador");

}  // namespace korva::remessa

KORVA_REMESSA_GERADOR(ex_gera_remessa_cobranca_sofisav4_sacador, GeraRemessaCobrancaSofisaV4sacador, kGeradorSofisaV4sacador);
