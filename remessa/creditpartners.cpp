// Credit Partners on the FATURIZACAO layout, version "V.2.6": the company's
// inscription in front, the Itaú check digit on the nosso número, the column
// texts as they come, and after a title's detail its invoice (type 4) and its
// fine (type 3) records, every line numbered by the generator. Its refusal
// messages name Banco Industrial do Brasil, as the house's users know them.
#include "platform/base/utf8.h"
#include "remessa/faturizacao.h"
#include "remessa/lista_geradores.h"

namespace korva::remessa {
namespace {

using namespace notacao;

// The layout's inscription codes are the reverse of the host's.
std::string Inverte(const Remessa& r, NomeColuna coluna) { return r.Texto(coluna) == "02" ? "01" : "02"; }
std::string TipoEmpresa(const Remessa& r) { return Inverte(r, "TIPO_INSCRICAO_EMPRESA"); }
std::string TipoPagador(const Remessa& r) { return Inverte(r, "TIPO_INSCRICAO_CLIENTE"); }

std::string Boleto(const Remessa& r) { return r.Inteiro("IMPRIME_BOLETO") == 0 ? "1" : "2"; }

// Without a boleto printed by the company, "00". Otherwise the number and the
// last character of the host's Itaú form of it (empty for another bank's
// title: no digit then).
std::string NossoNumero(const Remessa& r) {
    if (r.Inteiro("IMPRIME_BOLETO") == 0) return "00";
    const std::string itau = r.Texto("NOSSO_NUMERO_CREDIT_PARTNERS");
    const std::string digito(utf8::Copy(itau, static_cast<long long>(utf8::Length(itau)), 1));
    const std::string numero = utf8::UpperAscii(utf8::Left(r.Texto("NOSSO_NUMERO") + digito, 9));
    return TF_ArquivoRemessaDetalhe::CompletaZeros(numero, 9);
}

constexpr Campo kNomeEmpresa[] = {
    {47, 76, 30, col("NOME_EMPRESA"), {first(30), upper, B(30), folded}},
};
constexpr Campo kBanco[] = {
    {80, 94, 15, col("NOME_BANCO"), {first(15), upper, B(15), folded}},
};
constexpr Campo kVersao[] = {
    {381, 385, 5, lit("V.2.6")},
    {386, 394, 9, col("NUMERO_REMESSA"), {Z(9)}},
};

constexpr Campo kInscricaoEmpresa[] = {
    {2, 3, 2, calc("TIPO_INSCRICAO_EMPRESA", TipoEmpresa)},
    {4, 17, 14, col("INSCRICAO_EMPRESA"), {first(14), Z(14)}},
};
constexpr Campo kSeuNumero[] = {
    {38, 62, 25, col("SEU_NUMERO"), {first(25), upper, B(25)}},
};
constexpr Campo kNossoNumero[] = {
    {63, 79, 17, calc("NOSSO_NUMERO", NossoNumero), {B(17)}},
};
constexpr Campo kBoleto[] = {
    {83, 83, 1, calc("IMPRIME_BOLETO", Boleto)},
};
constexpr Campo kIdentificador[] = {
    {87, 94, 8, col("IDENTIFICADOR_TITULO_BANCO"), {first(8), Z(8)}},
};
constexpr Campo kInstrucao[] = {
    {109, 110, 2, col("CODIGO_INSTRUCAO_COBRANCA"), {first(2), Z(2)}},
};
constexpr Campo kValor[] = {
    {127, 139, 13, col("VALOR"), {Z(13)}},
};
constexpr Campo kEspecie[] = {
    {148, 149, 2, col("ESPECIE_BOLETO"), {first(2), Z(2)}},
    {150, 150, 1, brancos},
};
constexpr Campo kMora[] = {
    {161, 173, 13, col("VALOR_MORA_DIARIA"), {Z(13)}},
};
// The column texts unchanged: no discount rule.
constexpr Campo kDescontos[] = {
    {180, 192, 13, col("VALOR_DESCONTO"), {Z(13)}},
    {193, 205, 13, zeros},
    {206, 218, 13, col("VALOR_ABATIMENTO"), {Z(13)}},
};
constexpr Campo kInscricaoPagador[] = {
    {219, 220, 2, calc("TIPO_INSCRICAO_CLIENTE", TipoPagador)},
    {221, 234, 14, col("CPF_CNPJ_CLIENTE"), {Z(14)}},
};
constexpr Campo kNomeEndereco[] = {
    {235, 274, 40, col("RAZAO_SOCIAL_CLIENTE"), {first(40), upper, B(40), folded}},
    {275, 314, 40, col("ENDERECO_CLIENTE"), {first(40), upper, B(40), folded}},
};
constexpr Campo kSacadorImpresso[] = {
    {352, 369, 18, col("SACADOR_AVALISTA"), {first(18), upper, B(18), folded}},
    {370, 371, 2, col("TIPO_INSCRICAO_SAC_AVALISTA"), {Z(2)}},
    {372, 385, 14, col("CPF_CNPJ_AVALISTA"), {first(14), Z(14)}},
};
constexpr Campo kSemSacador[] = {
    {352, 385, 34, brancos},
};
constexpr Bloco kSacadores[] = {kSacadorImpresso, kSemSacador};
constexpr Campo kSacador[] = {
    {352, 385, 34, escolha("IMPRIME_SACADOR_AVALISTA", cnab400::Quando<cnab400::SacadorImpresso>, kSacadores)},
};

constexpr auto kHeaderCampos = faturizacao::Header(kNomeEmpresa, kBanco, kVersao);
constexpr auto kDetalheCampos = faturizacao::Detalhe({
    .inscricao = kInscricaoEmpresa,
    .seu_numero = kSeuNumero,
    .nosso_numero = kNossoNumero,
    .boleto = kBoleto,
    .identificador = kIdentificador,
    .instrucao = kInstrucao,
    .valor = kValor,
    .especie = kEspecie,
    .mora = kMora,
    .descontos = kDescontos,
    .inscricao_pagador = kInscricaoPagador,
    .nome_endereco = kNomeEndereco,
    .sacador = kSacador,
    .sequencia = cnab400::kNumeroRegistro,
});
constexpr Registro kHeader{"RegistroHeaderArquivo", 400, kHeaderCampos};
constexpr Registro kDetalhe{"RegistroDetalhe", 400, kDetalheCampos};

// RegistroNotaFiscal (type 4): the title's invoice and the company that issued it.
constexpr Campo kNotaFiscalCampos[] = {
    {1, 1, 1, lit("4")},
    {2, 11, 10, col("NUMERO_TITULO"), {first(10), B(10)}},
    {12, 20, 9, col("NOTA_SAIDA"), {first(9), B(9)}},
    {21, 23, 3, col("SERIE"), {first(3), B(3)}},
    {24, 73, 50, brancos},
    {74, 117, 44, col("CHAVE_ACESSO_NFE"), {first(44), B(44)}},
    {118, 161, 44, brancos},
    {162, 167, 6, col("DATA_EMISSAO_NS"), {N(6)}},
    {168, 207, 40, col("NOME_EMPRESA"), {first(40), upper, B(40), folded}},
    {208, 221, 14, col("INSCRICAO_EMPRESA"), {Z(14)}},
    {222, 229, 8, col("CEP_SACADOR"), {Z(8)}},
    {230, 242, 13, col("VALOR_TOTAL_NOTA_FORMATADO"), {Z(13)}},
    {243, 394, 152, brancos},
    {395, 400, 6, bloco(cnab400::kNumeroRegistro)},
};
constexpr Registro kNotaFiscal{"RegistroNotaFiscal", 400, kNotaFiscalCampos};

// RegistroMulta (type 3): the fine percentage times 100.
constexpr Campo kMultaCampos[] = {
    {1, 1, 1, lit("3")},
    {2, 11, 10, col("NUMERO_TITULO"), {first(10), B(10)}},
    {12, 15, 4, col("PORCENTAGEM_MULTA_CHAR"), {N(4)}},
    {16, 394, 379, brancos},
    {395, 400, 6, bloco(cnab400::kNumeroRegistro)},
};
constexpr Registro kMulta{"RegistroMulta", 400, kMultaCampos};

constexpr Seguinte kSeguintes[] = {
    {&kNotaFiscal, cnab400::ComNotaFiscal},
    {&kMulta, cnab400::ComMulta},
};

}  // namespace

const Gerador kGeradorCreditPartners =
    faturizacao::Descritor("GeraRemessaCobrancaCreditPartners", "Industrial do Brasil", kHeader, kDetalhe,
                           cnab400::kTrailerNumerado, kSeguintes);

}  // namespace korva::remessa

KORVA_REMESSA_GERADOR(ex_gera_remessa_cobranca_creditpartners, GeraRemessaCobrancaCreditPartners,
                      kGeradorCreditPartners);
