// Banco Sofisa, version 3: the bank text of the header from the title query.
#include "remessa/geradores.h"
#include "remessa/sofisa.h"

namespace korva::remessa {
namespace {

using namespace regras;

constexpr auto kHeader = cnab400::HeaderSimples(sofisa::kEmpresaHeader, sofisa::kBancoDoTitulo);
constexpr auto kEmpresa = sofisa::Empresa(sofisa::kTipoInscricao, sofisa::kInscricaoEmpresa);
constexpr auto kDetalhe = sofisa::Detalhe(kEmpresa, sofisa::kNumerosMulta);
using Registros = sofisa::Registros<kHeader, kDetalhe>;

}  // namespace

const Gerador kGeradorSofisaV3sacador = sofisa::Descritor<Registros>("GeraRemessaCobrancaSofisaV3sacador");

}  // namespace korva::remessa

KORVA_REMESSA_GERADOR(ex_gera_remessa_cobranca_sofisav3_sacador, GeraRemessaCobrancaSofisaV3sacador, kGeradorSofisaV3sacador);
