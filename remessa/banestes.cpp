// Banestes (021), CNAB 400 on Banco Industrial's frame: the company-mode
// switch, its own line counter and a trailer of blanks. A title whose drawer is
// printed and whose instruction is "24" gets a second type-1 record carrying
// the drawer's name and address.
#include "platform/base/utf8.h"
#include "remessa/cnab400.h"
#include "remessa/lista_geradores.h"

namespace korva::remessa {
namespace {

using namespace regras;

// The bank's fields that take a masked amount from its second character: the
// daily interest's last 12 of 13 digits, the fine's last 9 of 10.
std::string MoraDiaria(const Remessa& r) { return std::string(utf8::Copy(r.Texto("VALOR_MORA_DIARIA"), 2, 12)); }
std::string ValorMulta(const Remessa& r) { return std::string(utf8::Copy(r.Texto("VALOR_MULTA_FORMATADO"), 2, 9)); }

std::string Boleto(const Remessa& r) { return r.Inteiro("IMPRIME_BOLETO") == 1 ? "00501" : "00000"; }

bool ComSegundoDetalhe(const Remessa& r) {
    return cnab400::SacadorImpresso(r) && r.Texto("CODIGO_INSTRUCAO_COBRANCA") == "24";
}

constexpr Campo kEmpresaHeader[] = {
    {27, 37, 11, col("CODIGO_EMPRESA_BANCO"), {C(11), CZ}},
    {38, 46, 9, B},
};
constexpr Campo kHeader[] = {
    {1, 26, 26, bloco(cnab400::kAberturaHeader)},
    {27, 46, 20, bloco(kEmpresaHeader)},
    {47, 76, 30, bloco(cnab400::kNomePorModo)},
    {77, 79, 3, lit("021")},
    {80, 94, 15, lit("BANESTES"), {CB}},
    {95, 100, 6, col("DATA_REMESSA"), {CZ}},
    {101, 394, 294, B},
    {395, 400, 6, lit("000001")},
};

// 2-3 by company mode: the drawer's inscription type, else the agency's.
constexpr Campo kTipoSacador[] = {{2, 3, 2, col("TIPO_INSCRICAO_SACADOR"), {C(2), CZ}}};
constexpr Campo kTipoAgencia[] = {{2, 3, 2, col("TIPO_INSCRICAO_AGENCIA"), {C(2), CZ}}};
constexpr Bloco kTipos[] = {kTipoSacador, kTipoAgencia};

// 18-72 of both type-1 records: the company's code, seu and nosso número.
constexpr Campo kCodigoNumeros[] = {
    {18, 28, 11, col("CODIGO_EMPRESA_BANCO"), {C(11), CZ}},
    {29, 37, 9, B},
    {38, 62, 25, col("SEU_NUMERO"), {C(25), U, CB}},
    {63, 72, 10, col("NOSSO_NUMERO"), {C(10), U, CZ}},
};

// 73 of both records: "1" with a fine; the detail then carries the rate.
constexpr Campo kComMulta[] = {{73, 73, 1, lit("1")}};
constexpr Campo kSemMulta[] = {{73, 73, 1, lit("0")}};
constexpr Bloco kCodigosMulta[] = {kComMulta, kSemMulta};
constexpr Campo kTaxaMulta[] = {
    {73, 73, 1, lit("1")},
    {74, 82, 9, col("PORCENTAGEM_MULTA_CHAR"), {C(9), CZ}},
};
constexpr Campo kSemTaxaMulta[] = {
    {73, 73, 1, lit("0")},
    {74, 82, 9, Z},
};
constexpr Bloco kMultas[] = {kTaxaMulta, kSemTaxaMulta};

// 93-107 of the detail: the company's inscription when the drawer is printed.
constexpr Campo kSacadorEmpresa[] = {
    {93, 93, 1, col("TIPO_INSCRICAO_EMPRESA"), {C(1), CZ}},
    {94, 107, 14, col("INSCRICAO_EMPRESA"), {C(14), CZ}},
};
constexpr Campo kSemSacador[] = {{93, 107, 15, B}};
constexpr Bloco kSacadores[] = {kSacadorEmpresa, kSemSacador};

// 108-139 of both records: wallet, instruction, title number, due date, amount.
constexpr Campo kTitulo[] = {
    {108, 108, 1, col("CARTEIRA_IMPRESSAO"), {CB}},
    {109, 110, 2, col("CODIGO_INSTRUCAO_COBRANCA"), {C(2), CZ}},
    {111, 120, 10, col("NUMERO_TITULO"), {CZ}},
    {121, 126, 6, col("DATA_VENCIMENTO"), {CZ}},
    {127, 139, 13, col("VALOR"), {CZ}},
};

constexpr Campo kDetalhe[] = {
    {1, 1, 1, lit("1")},
    {2, 3, 2, escolha("TIPO_CNPJ_REMESSA", cnab400::Quando<cnab400::ModoEmpresa>, kTipos)},
    {4, 17, 14, bloco(cnab400::kInscricaoPorModo)},
    {18, 72, 55, bloco(kCodigoNumeros)},
    {73, 82, 10, escolha("PORCENTAGEM_MULTA", cnab400::Quando<cnab400::ComMulta>, kMultas)},
    {83, 88, 6, B},
    {89, 92, 4, Z},
    {93, 107, 15, escolha("IMPRIME_SACADOR_AVALISTA", cnab400::Quando<cnab400::SacadorImpresso>, kSacadores)},
    {108, 139, 32, bloco(kTitulo)},
    {140, 142, 3, col("CODIGO_BANCO"), {CZ}},
    {143, 147, 5, calc("IMPRIME_BOLETO", Boleto)},
    {148, 149, 2, lit("01")},
    {150, 150, 1, calc("ACEITE_COBRANCA", cnab400::AceiteInicialS)},
    {151, 156, 6, col("DATA_EMISSAO"), {CZ}},
    {157, 158, 2, col("INSTRUCAO_1"), {CZ}},
    {159, 160, 2, col("INSTRUCAO_2"), {CZ}},
    {161, 161, 1, lit("0")},
    {162, 173, 12, calc("VALOR_MORA_DIARIA", MoraDiaria), {CZ}},
    {174, 179, 6, col("DATA_DESCONTO"), {CZ}},
    {180, 192, 13, col("VALOR_DESCONTO"), {CZ}},
    {193, 205, 13, Z},
    {206, 218, 13, col("VALOR_ABATIMENTO"), {CZ}},
    {219, 351, 133, bloco(cnab400::kPagador)},
    {352, 391, 40, B},
    {392, 393, 2, Z},
    {394, 394, 1, lit("0")},
    {395, 400, 6, bloco(cnab400::kNumeroRegistro)},
};

// The second type-1 record: the company's inscription, the fine amount and the
// drawer's name and address.
constexpr Campo kDetalheSacador[] = {
    {1, 1, 1, lit("1")},
    {2, 3, 2, col("TIPO_INSCRICAO_EMPRESA"), {C(2), CZ}},
    {4, 17, 14, col("INSCRICAO_EMPRESA"), {C(14), CZ}},
    {18, 72, 55, bloco(kCodigoNumeros)},
    {73, 73, 1, escolha("PORCENTAGEM_MULTA", cnab400::Quando<cnab400::ComMulta>, kCodigosMulta)},
    {74, 82, 9, calc("VALOR_MULTA_FORMATADO", ValorMulta), {CZ}},
    {83, 88, 6, B},
    {89, 92, 4, Z},
    {93, 107, 15, B},
    {108, 139, 32, bloco(kTitulo)},
    {140, 179, 40, col("SACADOR_AVALISTA"), {C(40), U, CB, R}},
    {180, 219, 40, col("LOGRADOURO_SACADOR"), {C(40), U, CB, R}},
    {220, 231, 12, col("BAIRRO_SACADOR"), {C(12), U, CB, R}},
    {232, 239, 8, col("CEP_SACADOR"), {C(8), R, CZ}},
    {240, 254, 15, col("CIDADE_SACADOR"), {C(15), U, CB, R}},
    {255, 256, 2, col("ESTADO_SACADOR"), {C(2), U, CB, R}},
    {257, 258, 2, col("TIPO_INSCRICAO_EMPRESA"), {C(2), CZ}},
    {259, 272, 14, col("INSCRICAO_EMPRESA"), {C(14), CZ}},
    {273, 394, 122, B},
    {395, 400, 6, bloco(cnab400::kNumeroRegistro)},
};

constexpr Registro kRegistroHeader{"RegistroHeaderArquivo", 400, kHeader};
constexpr Registro kRegistroDetalhe{"RegistroDetalhe", 400, kDetalhe};
constexpr Registro kRegistroDetalheSacador{"RegistroDetalhe", 400, kDetalheSacador};
constexpr Seguinte kSeguintes[] = {{&kRegistroDetalheSacador, ComSegundoDetalhe}};

}  // namespace

const Gerador kGeradorBanestes{
    .procedimento = "GeraRemessaCobrancaBanestes",
    .banco = "Banestes",
    .itens = kItem400,
    .header = &kRegistroHeader,
    .detalhe = &kRegistroDetalhe,
    .trailer = &cnab400::kTrailerNumerado,
    .seguintes = kSeguintes,
};

}  // namespace korva::remessa

KORVA_REMESSA_GERADOR(ex_gera_remessa_cobranca_banestes, GeraRemessaCobrancaBanestes, kGeradorBanestes);
