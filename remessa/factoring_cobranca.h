#pragma once
// LeiauteFactoringCobranca: the factoring houses' CNAB 400 text whose header
// carries the service word "COBRANCA" and names no bank, one detail a title in
// which a bank layout's wallet and account fields are blank or zero, and a
// plain trailer; every record 400 characters, item 1 ("CNAB 400") only.
// The tables are Kobold's forms; a house that forms a piece otherwise gives
// its own block for it (PecasDetalhe).
#include <array>
#include <string_view>

#include "remessa/cnab400.h"
#include "remessa/gerador.h"
#include "remessa/registro.h"

namespace korva::remessa::cobranca {

using namespace notacao;

// Characters 2 to 6 of SEQUENCIAL_LINHA: the six-digit line number without
// its first digit.
std::string SequenciaCinco(const Remessa& r);

// --- header ------------------------------------------------------------------

inline constexpr Campo kCodigoEmpresaHeader[] = {
    {33, 40, 8, col("CODIGO_EMPRESA_BANCO"), {first(8), Z(8)}},
};
// The company's name as it comes: neither raised nor folded.
inline constexpr Campo kNomeEmpresa[] = {
    {48, 77, 30, col("NOME_EMPRESA"), {first(30), B(30)}},
};
inline constexpr Campo kDataRemessa[] = {
    {96, 101, 6, col("DATA_REMESSA"), {Z(6)}},
};

constexpr std::array<Campo, 10> Header(Bloco empresa = kCodigoEmpresaHeader, Bloco nome = kNomeEmpresa,
                                       Bloco data = kDataRemessa) {
    return {{
        {1, 11, 11, bloco(Bloco(cnab400::kAberturaHeader).first(4))},
        {12, 20, 9, lit("COBRANCA ")},
        {21, 32, 12, brancos},
        {33, 40, 8, bloco(empresa)},
        {41, 47, 7, brancos},
        {48, 77, 30, bloco(nome)},
        {78, 95, 18, brancos},
        {96, 101, 6, bloco(data)},
        {102, 394, 293, brancos},
        {395, 400, 6, lit("000001")},
    }};
}

// --- detail ------------------------------------------------------------------

inline constexpr Campo kControle[] = {
    {2, 22, 21, brancos},
};
inline constexpr Campo kCodigoEmpresa[] = {
    {23, 30, 8, col("CODIGO_EMPRESA_BANCO"), {first(8), Z(8)}},
};
inline constexpr Campo kSeuNumero[] = {
    {31, 62, 32, col("SEU_NUMERO"), {B(32)}},
};
inline constexpr Campo kInstrucao[] = {
    {109, 110, 2, col("CODIGO_INSTRUCAO_COBRANCA"), {Z(2)}},
};
inline constexpr Campo kNumeroTitulo[] = {
    {111, 120, 10, col("NUMERO_TITULO"), {first(10), B(10)}},
};
inline constexpr Campo kVencimento[] = {
    {121, 126, 6, col("DATA_VENCIMENTO"), {Z(6)}},
};
// The title's open balance, not its face value.
inline constexpr Campo kValorAberto[] = {
    {127, 139, 13, col("VALOR_ABERTO"), {N(13)}},
};
// The species' first letter ("0" without one) and "F".
inline constexpr Campo kEspecie[] = {
    {149, 149, 1, col("ESPECIE_BOLETO"), {first(1), Z(1)}},
    {150, 150, 1, lit("F")},
};
inline constexpr Campo kEspecieDF[] = {
    {149, 150, 2, lit("DF")},
};
inline constexpr Campo kEmissao[] = {
    {151, 156, 6, col("DATA_EMISSAO"), {Z(6)}},
};
inline constexpr Campo kDescontoZeros[] = {
    {157, 169, 13, zeros},
};
inline constexpr Campo kDataDesconto[] = {
    {170, 175, 6, col("DATA_DESCONTO"), {Z(6)}},
};
inline constexpr Campo kNotaFiscal[] = {
    {176, 185, 10, col("NOTA_FISCAL"), {first(10), Z(10)}},
};
inline constexpr Campo kAbatimentoZeros[] = {
    {250, 262, 13, zeros},
};
inline constexpr Campo kPagador[] = {
    {265, 278, 14, col("CPF_CNPJ_CLIENTE"), {Z(14)}},
    {279, 318, 40, col("RAZAO_SOCIAL_CLIENTE"), {first(40), upper, B(40), folded}},
    {319, 355, 37, col("ENDERECO_CLIENTE"), {first(37), upper, B(37), folded}},
    {356, 370, 15, col("BAIRRO_CLIENTE"), {first(15), upper, B(15), folded}},
    {371, 378, 8, col("CEP_CLIENTE"), {Z(8)}},
    {379, 393, 15, col("CIDADE_CLIENTE"), {first(15), upper, B(15), folded}},
    {394, 395, 2, col("UF_CLIENTE"), {first(2), upper, B(2), folded}},
};
inline constexpr Campo kSequencia[] = {
    {396, 400, 5, calc("SEQUENCIAL_LINHA", SequenciaCinco), {Z(5)}},
};

// The pieces of a detail, by their positions; Kobold's unless a house gives
// its own. The nosso número (63-108) is each house's.
struct PecasDetalhe {
    Bloco nosso_numero;
    Bloco controle = kControle;            // 2-22
    Bloco empresa = kCodigoEmpresa;        // 23-30
    Bloco seu_numero = kSeuNumero;         // 31-62
    Bloco instrucao = kInstrucao;          // 109-110
    Bloco numero_titulo = kNumeroTitulo;   // 111-120
    Bloco vencimento = kVencimento;        // 121-126
    Bloco valor = kValorAberto;            // 127-139
    Bloco especie = kEspecie;              // 149-150
    Bloco emissao = kEmissao;              // 151-156
    Bloco desconto = kDescontoZeros;       // 157-169
    Bloco data_desconto = kDataDesconto;   // 170-175
    Bloco documento = kNotaFiscal;         // 176-185
    Bloco abatimento = kAbatimentoZeros;   // 250-262
    Bloco pagador = kPagador;              // 265-395
    Bloco sequencia = kSequencia;          // 396-400
};

constexpr std::array<Campo, 20> Detalhe(const PecasDetalhe& p) {
    return {{
        {1, 1, 1, lit("1")},
        {2, 22, 21, bloco(p.controle)},
        {23, 30, 8, bloco(p.empresa)},
        {31, 62, 32, bloco(p.seu_numero)},
        {63, 108, 46, bloco(p.nosso_numero)},
        {109, 110, 2, bloco(p.instrucao)},
        {111, 120, 10, bloco(p.numero_titulo)},
        {121, 126, 6, bloco(p.vencimento)},
        {127, 139, 13, bloco(p.valor)},
        {140, 148, 9, brancos},
        {149, 150, 2, bloco(p.especie)},
        {151, 156, 6, bloco(p.emissao)},
        {157, 169, 13, bloco(p.desconto)},
        {170, 175, 6, bloco(p.data_desconto)},
        {176, 185, 10, bloco(p.documento)},
        {186, 249, 64, brancos},
        {250, 262, 13, bloco(p.abatimento)},
        {263, 264, 2, brancos},
        {265, 395, 131, bloco(p.pagador)},
        {396, 400, 5, bloco(p.sequencia)},
    }};
}

// A house's descriptor: item 1 only, and the trailer "9", blanks and the
// first row's TOTAL_LINHAS, Z 6, unless the house gives its own;
// recusa_cnab240 and recusa_outros are the whole refusal texts of a house
// whose messages MensagemRecusa does not word.
constexpr Gerador Descritor(std::string_view procedimento, std::string_view banco, const Registro& header,
                            const Registro& detalhe, const Registro& trailer = cnab400::kTrailer,
                            std::string_view recusa_cnab240 = {}, std::string_view recusa_outros = {}) {
    return cnab400::Descritor400(procedimento, banco, header, detalhe, trailer, {}, recusa_cnab240, recusa_outros);
}

}  // namespace korva::remessa::cobranca
