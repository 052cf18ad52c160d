// Banco Sofisa (637), the layout with the correspondent's number in 11 and the fine.
#include "remessa/lista_geradores.h"
#include "remessa/sofisa.h"

namespace korva::remessa {
namespace {

using namespace regras;

constexpr auto kDetalhe = sofisa::Detalhe(sofisa::kEmpresa, sofisa::kNumerosMulta);
using Registros = sofisa::Registros<sofisa::kHeader, kDetalhe>;

}  // namespace

const Gerador kGeradorSofisaV2sacador = sofisa::Descritor<Registros>("GeraRemessaCobrancaSofisaV2sacador");

}  // namespace korva::remessa

KORVA_REMESSA_GERADOR(ex_gera_remessa_cobranca_sofisav2_sacador, GeraRemessaCobrancaSofisaV2sacador, kGeradorSofisaV2sacador);
