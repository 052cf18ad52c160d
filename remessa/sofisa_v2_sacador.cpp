// Banco Sofisa (637), the layout with the correspondent's number in 11 and the fine.
#include "remessa/geradores.h"
#include "remessa/sofisa.h"

namespace korva::remessa {
namespace {

using namespace regras;

constexpr auto kHeader = cnab400::HeaderSimples(sofisa::kEmpresaHeader, sofisa::kBancoSofisa);
constexpr auto kEmpresa = sofisa::Empresa(sofisa::kTipoInscricao, sofisa::kInscricaoEmpresa);
constexpr auto kDetalhe = sofisa::Detalhe(kEmpresa, sofisa::kNumerosMulta);
using Registros = sofisa::Registros<kHeader, kDetalhe>;

}  // namespace

const Gerador kGeradorSofisaV2sacador = sofisa::Descritor<Registros>("GeraRemessaCobrancaSofisaV2sacador");

}  // namespace korva::remessa

KORVA_REMESSA_GERADOR(ex_gera_remessa_cobranca_sofisav2_sacador, GeraRemessaCobrancaSofisaV2sacador, kGeradorSofisaV2sacador);
