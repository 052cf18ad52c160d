// Banco Fibra, version 5: version 4 with the drawer's inscription in the
// detail, the identification blank-filled to 20, the first nosso-número field
// for portfolio "D" and no second one for titles of Fibra itself.
#include "remessa/fibra.h"
#include "remessa/lista_geradores.h"

namespace korva::remessa {
namespace {

using namespace regras;

std::string NossoNumeroCarteiraD(const Remessa& r) {
    return r.Texto("CARTEIRA_IMPRESSAO") == "D" ? r.Texto("NOSSO_NUMERO") : std::string();
}
// A title of bank 224 has its number in the first field only.
std::string NossoNumeroOutroBanco(const Remessa& r) {
    return r.Numero("CODIGO_BANCO") == 224 ? std::string() : r.Texto("NOSSO_NUMERO");
}

constexpr Campo kEmpresaHeader[] = {
    {27, 46, 20, col("IDENTIFICACAO_EMPRESA_COBRANCA"), {CB}},
};
constexpr auto kHeaderCampos = cnab400::HeaderSimples(kEmpresaHeader, fibra::kBancoHeader);
constexpr Registro kHeader{"RegistroHeaderArquivo", 400, kHeaderCampos};

constexpr Campo kDetalhe[] = {
    {1, 1, 1, lit("1")},
    {2, 3, 2, col("TIPO_INSCRICAO_SACADOR2"), {CZ}},
    {4, 17, 14, col("INSCRICAO_EMPRESA_SACADOR"), {CB}},
    {18, 37, 20, col("IDENTIFICACAO_EMPRESA_COBRANCA"), {CB}},
    {38, 62, 25, col("SEU_NUMERO"), {C(25), U, CB}},
    {63, 73, 11, calc("NOSSO_NUMERO", NossoNumeroCarteiraD), {C(11), U, CZ}},
    {74, 86, 13, calc("NOSSO_NUMERO", NossoNumeroOutroBanco), {C(13), U, CZ}},
    {87, 400, 314, bloco(fibra::kDetalheNotaMeio)},
};
constexpr Registro kRegistroDetalhe{"RegistroDetalhe", 400, kDetalhe};

}  // namespace

const Gerador kGeradorFibraV5 = fibra::DescritorNota("GeraRemessaCobrancaFibraV5", kHeader, kRegistroDetalhe);

}  // namespace korva::remessa

KORVA_REMESSA_GERADOR(ex_gera_remessa_cobranca_fibra_v5, GeraRemessaCobrancaFibraV5, kGeradorFibraV5);
