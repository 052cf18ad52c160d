// TrendBank on the COBRANCA layout: the fields trimmed and padded as a bank
// layout's (N and A rather than plain zeros and blanks), the face value, the
// discount, rebate and phone, the nosso número as Bradesco's, and lines it
// numbers itself.
#include "remessa/bradesco_mx.h"
#include "remessa/factoring_cobranca.h"
#include "remessa/lista_geradores.h"

namespace korva::remessa {
namespace {

using namespace notacao;

// Header positions 33-40, eight wide (40 - 33 + 1). The same CODIGO_EMPRESA_BANCO column also
// feeds the detail at 23-30, so header and detail always carry the same code.
constexpr Campo kEmpresaHeader[] = {
    {33, 40, 8, col("CODIGO_EMPRESA_BANCO"), {N(8)}},
};
constexpr Campo kNomeEmpresa[] = {
    {48, 77, 30, col("NOME_EMPRESA"), {upper, folded, A(30)}},
};
constexpr Campo kDataRemessa[] = {
    {96, 101, 6, col("DATA_REMESSA"), {N(6)}},
};

constexpr Campo kControle[] = {
    {2, 22, 21, zeros},
};
constexpr Campo kEmpresa[] = {
    {23, 30, 8, col("CODIGO_EMPRESA_BANCO"), {N(8)}},
};
constexpr Campo kSeuNumero[] = {
    {31, 62, 32, col("SEU_NUMERO"), {upper, A(32)}},
};
// The span 63-108 holds eight zeros, then the twelve characters mx::NossoNumero computes at 71-82,
// then 26 blanks up to the instruction code at 109.
constexpr Campo kNossoNumero[] = {
    {63, 70, 8, zeros},
    {71, 82, 12, calc("NOSSO_NUMERO", mx::NossoNumero), {A(12)}},
    {83, 108, 26, brancos},
};
constexpr Campo kInstrucao[] = {
    {109, 110, 2, col("CODIGO_INSTRUCAO_COBRANCA"), {N(2)}},
};
constexpr Campo kNumeroTitulo[] = {
    {111, 120, 10, col("NUMERO_TITULO"), {upper, A(10)}},
};
constexpr Campo kVencimento[] = {
    {121, 126, 6, col("DATA_VENCIMENTO"), {N(6)}},
};
constexpr Campo kEmissao[] = {
    {151, 156, 6, col("DATA_EMISSAO"), {N(6)}},
};
constexpr Campo kDesconto[] = {
    {157, 169, 13, col("VALOR_DESCONTO"), {N(13)}},
};
constexpr Campo kDataDesconto[] = {
    {170, 175, 6, col("DATA_DESCONTO"), {N(6)}},
};
// The client's phone is handed over as the documento piece, taking the ten positions 176-185.
constexpr Campo kFone[] = {
    {176, 185, 10, col("FONE_CLIENTE"), {A(10)}},
};
constexpr Campo kAbatimento[] = {
    {250, 262, 13, col("VALOR_ABATIMENTO"), {N(13)}},
};
// The payer piece runs unbroken from 265 to 395: 14 + 40 + 37 + 15 + 8 + 15 + 2 = 131 positions.
// The state ends at 395, which leaves five positions, 396-400, for the line count.
constexpr Campo kPagador[] = {
    {265, 278, 14, col("CPF_CNPJ_CLIENTE"), {N(14)}},
    {279, 318, 40, col("RAZAO_SOCIAL_CLIENTE"), {upper, A(40), folded}},
    {319, 355, 37, col("ENDERECO_CLIENTE"), {upper, A(37), folded}},
    {356, 370, 15, col("BAIRRO_CLIENTE"), {upper, A(15), folded}},
    {371, 378, 8, col("CEP_CLIENTE"), {N(8)}},
    {379, 393, 15, col("CIDADE_CLIENTE"), {upper, A(15), folded}},
    {394, 395, 2, col("UF_CLIENTE"), {upper, A(2), folded}},
};
// Its own count: the header is line 1, the first detail 00002.
constexpr Campo kSequencia[] = {
    {396, 400, 5, calc("SEQUENCIAL_LINHA", NumeroLinhaTexto), {N(5)}},
};

constexpr auto kHeaderCampos = cobranca::Header(kEmpresaHeader, kNomeEmpresa, kDataRemessa);
// Pieces are matched by member name and their positions live in the arrays above, so moving a
// field means editing its array. Members not named here keep the struct's default values.
constexpr auto kDetalheCampos = cobranca::Detalhe({
    .nosso_numero = kNossoNumero,
    .controle = kControle,
    .empresa = kEmpresa,
    .seu_numero = kSeuNumero,
    .instrucao = kInstrucao,
    .numero_titulo = kNumeroTitulo,
    .vencimento = kVencimento,
    .valor = mx::kValor,
    .especie = cobranca::kEspecieDF,
    .emissao = kEmissao,
    .desconto = kDesconto,
    .data_desconto = kDataDesconto,
    .documento = kFone,
    .abatimento = kAbatimento,
    .pagador = kPagador,
    .sequencia = kSequencia,
});
constexpr Registro kHeader{"RegistroHeaderArquivo", 400, kHeaderCampos};
constexpr Registro kDetalhe{"RegistroDetalhe", 400, kDetalheCampos};
// The trailer is mx::kTrailerConsulta, the same one the SulInvest and Vale Cred generators use, in
// a 400-character record like the header and the detail.
constexpr Registro kTrailer{"RegistroTrailerArquivo", 400, mx::kTrailerConsulta};

}  // namespace

// Registered under the same procedure name the macro below uses, with the records passed in
// header, detail, trailer order.
const Gerador kGeradorTrendBank =
    cobranca::Descritor("GeraRemessaCobrancaTrendBank", "TrendBank", kHeader, kDetalhe, kTrailer);

}  // namespace korva::remessa

KORVA_REMESSA_GERADOR(ex_gera_remessa_cobranca_trend_bank, GeraRemessaCobrancaTrendBank, kGeradorTrendBank);
