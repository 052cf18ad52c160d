// Banco Sofisa, version 3: the bank text of the header from the title query.
#include "remessa/lista_geradores.h"
#include "remessa/sofisa.h"

namespace korva::remessa {
namespace {

using namespace regras;

constexpr auto kDetalhe = sofisa::Detalhe(sofisa::kEmpresa, sofisa::kNumerosMulta);
using Registros = sofisa::Registros<sofisa::kHeaderBancoDoTitulo, kDetalhe>;

}  // namespace

const Gerador kGeradorSofisaV3sacador = sofisa::Descritor<Registros>("GeraRemessaCobrancaSofisaV3sacador");

}  // namespace korva::remessa

KORVA_REMESSA_GERADOR(ex_gera_remessa_cobranca_sofisav3_sacador, GeraRemessaCobrancaSofisaV3sacador, kGeradorSofisaV3sacador);
