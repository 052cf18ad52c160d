// Banco Sofisa, version 2: the drawer's document in the detail and a drawer
// record of type 5 after the detail of a title whose drawer is printed.
#include "remessa/lista_geradores.h"
#include "remessa/sofisa.h"

namespace korva::remessa {
namespace {

using namespace regras;

// The drawer's document in the detail when the drawer is printed.
std::string Inscricao(const Remessa& r) {
    return cnab400::SacadorImpresso(r) ? r.Texto("CPF_CNPJ_AVALISTA") : r.Texto("INSCRICAO_EMPRESA");
}

constexpr Campo kInscricao[] = {
    {4, 17, 14, calc("CPF_CNPJ_AVALISTA", Inscricao), {CB}},
};
constexpr auto kEmpresa = sofisa::Empresa(sofisa::kTipoInscricao, kInscricao);
constexpr auto kDetalhe = sofisa::Detalhe(kEmpresa, sofisa::kNumerosMulta);
using Registros = sofisa::Registros<sofisa::kHeader, kDetalhe>;

// RegistroSacadorAvalista (type 5): the drawer's inscription and the
// company's address, after the detail of a title whose drawer is printed.
// Not the shared type 5 (cnab400::kSacadorAvalista): the drawer's own
// inscription type and document, and the address letters and digits only.
constexpr Campo kSacador[] = {
    {1, 1, 1, lit("5")},
    {2, 121, 120, B},
    {122, 123, 2, col("TIPO_INSCRICAO_SAC_AVALISTA637"), {CZ}},
    {124, 137, 14, col("CPF_CNPJ_AVALISTA"), {CB}},
    {138, 177, 40, col("LOGRADOURO_SACADOR"), {C(40), U, CB, R, SA}},
    {178, 189, 12, col("BAIRRO_SACADOR"), {C(12), U, CB, R, SA}},
    {190, 197, 8, col("CEP_SACADOR"), {CZ}},
    {198, 212, 15, col("CIDADE_SACADOR"), {C(15), U, CB, R, SA}},
    {213, 214, 2, col("ESTADO_SACADOR"), {C(2), U, CB, R}},
    {215, 394, 180, B},
    {395, 400, 6, bloco(cnab400::kNumeroRegistro)},
};
constexpr Registro kRegistroSacador{"RegistroSacadorAvalista", 400, kSacador};
constexpr Seguinte kSeguintes[] = {{&kRegistroSacador, cnab400::SacadorImpresso}};

}  // namespace

const Gerador kGeradorSofisaV2 = sofisa::Descritor<Registros>("GeraRemessaCobrancaSofisaV2", kSeguintes);

}  // namespace korva::remessa

KORVA_REMESSA_GERADOR(ex_gera_remessa_cobranca_sofisav2, GeraRemessaCobrancaSofisaV2, kGeradorSofisaV2);
