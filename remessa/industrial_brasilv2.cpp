// Banco Industrial do Brasil (604), CNAB 400 version 2: the inscription by
// company mode ("04"/"03" for the company's kind), the drawer's address record
// (type 5) and the invoice record (type 4) after the detail.
#include "remessa/industrial_brasil.h"
#include "remessa/lista_geradores.h"

namespace korva::remessa {

namespace industrial {

bool ComSacadorForaDaCarteira4(const Remessa& r) {
    return cnab400::SacadorImpresso(r) && r.Texto("CARTEIRA_IMPRESSAO") != "4";
}
bool Carteira6(const Remessa& r) { return r.Texto("CARTEIRA_IMPRESSAO") == "6"; }
bool Titulo237(const Remessa& r) { return r.Inteiro("CODIGO_BANCO") == 237; }

}  // namespace industrial

namespace {

using namespace regras;
using namespace industrial;

// In company mode the company's kind in the bank's codes.
std::string TipoEmpresa(const Remessa& r) { return r.Texto("TIPO_INSCRICAO_EMPRESA") == "02" ? "04" : "03"; }
constexpr Campo kTipoEmpresa[] = {{2, 3, 2, calc("TIPO_INSCRICAO_EMPRESA", TipoEmpresa)}};
constexpr Campo kTipoAgencia[] = {{2, 3, 2, col("TIPO_INSCRICAO_AGENCIA"), {C(2), CZ}}};
constexpr Bloco kTipos[] = {kTipoEmpresa, kTipoAgencia};

constexpr Campo kDetalhe[] = {
    {1, 1, 1, lit("1")},
    {2, 3, 2, escolha("TIPO_CNPJ_REMESSA", cnab400::Quando<cnab400::ModoEmpresa>, kTipos)},
    {4, 17, 14, bloco(cnab400::kInscricaoPorModo)},
    {18, 62, 45, bloco(kCodigoSeuNumero)},
    {63, 107, 45, bloco(kNossoNumeroMulta)},
    {108, 108, 1, col("CARTEIRA_IMPRESSAO"), {CB}},
    {109, 139, 31, bloco(kCarteiraTitulo)},
    {140, 142, 3, bloco(kBancoTitulo)},
    {143, 156, 14, bloco(kEspecie)},
    {157, 160, 4, bloco(kInstrucoes)},
    {161, 394, 234, bloco(cnab400::kEncargosPagadorSacador)},
    {395, 400, 6, bloco(cnab400::kNumeroRegistro)},
};
constexpr Registro kRegistroDetalhe{"RegistroDetalhe", 400, kDetalhe};

constexpr Seguinte kSeguintes[] = {
    {&cnab400::kSacadorAvalista, ComSacadorForaDaCarteira4},
    {&cnab400::kNotaFiscal, cnab400::ComNotaFiscal},
};

}  // namespace

const Gerador kGeradorIndustrialBrasilV2 =
    industrial::Descritor("GeraRemessaCobrancaIndustrialBrasilV2",
                                                            industrial::kHeaderPorModo, kRegistroDetalhe, kSeguintes);

}  // namespace korva::remessa

KORVA_REMESSA_GERADOR(ex_gera_remessa_cobranca_industrial_brasilv2, GeraRemessaCobrancaIndustrialBrasilV2,
                      kGeradorIndustrialBrasilV2);
