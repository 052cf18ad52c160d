#pragma once
// LeiauteFaturizacao: the factoring layout whose header carries the service
// word "FATURIZACAO" and a layout version. Its detail keeps the positions of
// a Bradesco-style detail (instruction, title number, due date, amounts, the
// payer from 219) with the house's own identification fields in front; every
// record 400 characters, item 1 ("CNAB 400") only. The tables are NA's forms;
// a house that forms a piece otherwise gives its own block for it.
//
// Its inscription type codes are "01" for a company and "02" for a person,
// the reverse of the host's TIPO_INSCRICAO_CLIENTE and TIPO_INSCRICAO_EMPRESA.
#include <array>
#include <string_view>

#include "remessa/bradesco_mx.h"
#include "remessa/cnab400.h"
#include "remessa/gerador.h"
#include "remessa/registro.h"

namespace korva::remessa::faturizacao {

using namespace notacao;

// --- header ------------------------------------------------------------------

// The company's name as it comes: neither raised nor folded.
inline constexpr Campo kNomeEmpresa[] = {
    {47, 76, 30, col("NOME_EMPRESA"), {first(30), B(30)}},
};

// nome: 47-76; banco: 80-94; versao: 381-394, the version and what follows it.
constexpr std::array<Campo, 13> Header(Bloco nome, Bloco banco, Bloco versao) {
    return {{
        {1, 11, 11, bloco(Bloco(cnab400::kAberturaHeader).first(4))},
        {12, 26, 15, lit("FATURIZACAO"), {B(15)}},
        {27, 30, 4, lit("0001")},
        {31, 32, 2, lit("00")},
        {33, 38, 6, col("CODIGO_EMPRESA_BANCO"), {first(6), Z(6)}},
        {39, 46, 8, brancos},
        {47, 76, 30, bloco(nome)},
        {77, 79, 3, lit("999")},
        {80, 94, 15, bloco(banco)},
        {95, 100, 6, col("DATA_REMESSA"), {Z(6)}},
        {101, 380, 280, brancos},
        {381, 394, 14, bloco(versao)},
        {395, 400, 6, lit("000001")},
    }};
}

// --- detail ------------------------------------------------------------------

inline constexpr Campo kInscricaoPagador[] = {
    {2, 3, 2, col("TIPO_INSCRICAO_CLIENTE_NA"), {N(2)}},
    {4, 17, 14, col("CPF_CNPJ_CLIENTE"), {N(14)}},
};
inline constexpr Campo kSeuNumero[] = {
    {38, 62, 25, col("SEU_NUMERO"), {B(25)}},
};
// Bradesco's nosso número (twelve "0" for ".", empty or "0"), A 12, then B 17.
inline constexpr Campo kNossoNumero[] = {
    {63, 79, 17, calc("NOSSO_NUMERO", mx::NossoNumero), {A(12), B(17)}},
};
inline constexpr Campo kBoleto[] = {
    {83, 83, 1, calc("IMPRIME_BOLETO", mx::Boleto)},
};
inline constexpr Campo kIdentificadorZeros[] = {
    {87, 94, 8, lit("00000000")},
};
inline constexpr Campo kInstrucao[] = {
    {109, 110, 2, col("CODIGO_INSTRUCAO_COBRANCA"), {Z(2)}},
};
inline constexpr Campo kValor[] = {
    {127, 139, 13, col("VALOR"), {N(13)}},
};
inline constexpr Campo kEspecieBrancos[] = {
    {148, 150, 3, brancos},
};
inline constexpr Campo kMora[] = {
    {161, 173, 13, col("VALOR_MORA_DIARIA"), {N(13)}},
};
// Bradesco's discount rule, both amounts read as numbers; blanks between.
inline constexpr Campo kDescontos[] = {
    {180, 192, 13, calc("VALOR_DESCONTO", mx::DescontoLido), {N(13)}},
    {193, 205, 13, brancos},
    {206, 218, 13, calc("VALOR_ABATIMENTO", mx::AbatimentoLido), {N(13)}},
};
inline constexpr Campo kInscricaoPagadorDetalhe[] = {
    {219, 220, 2, col("TIPO_INSCRICAO_CLIENTE_NA"), {N(2)}},
    {221, 234, 14, col("CPF_CNPJ_CLIENTE"), {N(14)}},
};
inline constexpr Campo kNomeEndereco[] = {
    {235, 274, 40, col("RAZAO_SOCIAL_CLIENTE"), {upper, A(40), folded}},
    {275, 314, 40, col("ENDERECO_CLIENTE"), {upper, A(40), folded}},
};
// The drawer when the account prints it, else blanks and zeros.
inline constexpr Campo kSacadorImpresso[] = {
    {352, 369, 18, col("SACADOR_AVALISTA"), {upper, A(18), folded}},
    {370, 371, 2, col("TIPO_INSCRICAO_SAC_AVALISTA"), {N(2)}},
    {372, 385, 14, col("CPF_CNPJ_AVALISTA"), {N(14)}},
};
inline constexpr Campo kSemSacador[] = {
    {352, 369, 18, brancos},
    {370, 385, 16, zeros},
};
inline constexpr Bloco kSacadores[] = {kSacadorImpresso, kSemSacador};
inline constexpr Campo kSacador[] = {
    {352, 385, 34, escolha("IMPRIME_SACADOR_AVALISTA", cnab400::Quando<cnab400::SacadorImpresso>, kSacadores)},
};
inline constexpr Campo kSequencia[] = {
    {395, 400, 6, col("SEQUENCIAL_LINHA"), {N(6)}},
};

// The pieces of a detail, by their positions; NA's unless a house gives its own.
struct PecasDetalhe {
    Bloco inscricao = kInscricaoPagador;              // 2-17
    Bloco seu_numero = kSeuNumero;                    // 38-62
    Bloco nosso_numero = kNossoNumero;                // 63-79
    Bloco boleto = kBoleto;                           // 83
    Bloco identificador = kIdentificadorZeros;        // 87-94
    Bloco instrucao = kInstrucao;                     // 109-110
    Bloco valor = kValor;                             // 127-139
    Bloco especie = kEspecieBrancos;                  // 148-150
    Bloco mora = kMora;                               // 161-173
    Bloco descontos = kDescontos;                     // 180-218
    Bloco inscricao_pagador = kInscricaoPagadorDetalhe;  // 219-234
    Bloco nome_endereco = kNomeEndereco;              // 235-314
    Bloco sacador = kSacador;                         // 352-385
    Bloco sequencia = kSequencia;                     // 395-400
};

constexpr std::array<Campo, 34> Detalhe(const PecasDetalhe& p) {
    return {{
        {1, 1, 1, lit("1")},
        {2, 17, 16, bloco(p.inscricao)},
        {18, 21, 4, lit("0001")},
        {22, 23, 2, lit("00")},
        {24, 29, 6, col("CODIGO_EMPRESA_BANCO"), {first(6), Z(6)}},
        {30, 37, 8, brancos},
        {38, 62, 25, bloco(p.seu_numero)},
        {63, 79, 17, bloco(p.nosso_numero)},
        {80, 82, 3, brancos},
        {83, 83, 1, bloco(p.boleto)},
        {84, 86, 3, lit("001")},
        {87, 94, 8, bloco(p.identificador)},
        {95, 108, 14, brancos},
        {109, 110, 2, bloco(p.instrucao)},
        {111, 120, 10, col("NUMERO_TITULO"), {first(10), B(10)}},
        {121, 126, 6, col("DATA_VENCIMENTO"), {Z(6)}},
        {127, 139, 13, bloco(p.valor)},
        {140, 147, 8, lit("00000000")},
        {148, 150, 3, bloco(p.especie)},
        {151, 156, 6, col("DATA_EMISSAO"), {Z(6)}},
        {157, 160, 4, lit("0000")},
        {161, 173, 13, bloco(p.mora)},
        {174, 179, 6, col("DATA_DESCONTO"), {Z(6)}},
        {180, 218, 39, bloco(p.descontos)},
        {219, 234, 16, bloco(p.inscricao_pagador)},
        {235, 314, 80, bloco(p.nome_endereco)},
        {315, 326, 12, col("BAIRRO_CLIENTE"), {first(12), upper, B(12), folded}},
        {327, 334, 8, col("CEP_CLIENTE"), {Z(8)}},
        {335, 349, 15, col("CIDADE_CLIENTE"), {first(15), upper, B(15), folded}},
        {350, 351, 2, col("UF_CLIENTE"), {first(2), upper, B(2), folded}},
        {352, 385, 34, bloco(p.sacador)},
        {386, 393, 8, lit("00000000")},
        {394, 394, 1, brancos},
        {395, 400, 6, bloco(p.sequencia)},
    }};
}

// A house's descriptor: item 1 only; recusa_cnab240 and recusa_outros are the
// whole refusal texts of a house whose messages MensagemRecusa does not word.
constexpr Gerador Descritor(std::string_view procedimento, std::string_view banco, const Registro& header,
                            const Registro& detalhe, const Registro& trailer, std::span<const Seguinte> seguintes = {},
                            std::string_view recusa_cnab240 = {}, std::string_view recusa_outros = {}) {
    return cnab400::Descritor400(procedimento, banco, header, detalhe, trailer, seguintes, recusa_cnab240,
                                 recusa_outros);
}

}  // namespace korva::remessa::faturizacao
