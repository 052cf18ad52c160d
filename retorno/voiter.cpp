// Voiter (653): Itaú's record under its own bank code, with reasons of its
// own for rejected entries and no error rows.
#include "retorno/itau.h"

namespace korva {
namespace {

// Every reason is tied to occurrence 3 and keyed by a two-digit code; none is listed for any other
// occurrence.
constexpr retorno::Motivo kMotivos[] = {
    {3, "55", "CEP irregular"},
    {3, "56", "CPF/CNPJ do sacado inválido"},
    {3, "57", "Sacador/avalista inválido"},
    {3, "58", "Código ocorrência inválido"},
    {3, "59", "Nosso número inválido"},
    {3, "60", "Carteira inválida"},
    {3, "61", "Data de vencimento inválida"},
    {3, "62", "Valor do título invalido"},
    {3, "63", "Data emissão invalida"},
    {3, "64", "Prazo protesto invalido"},
    {3, "65", "Entrada título já cadastrado"},
    {3, "66", "Movimento de título não cadastrado"},
    {3, "67", "Valor de abatimento invalido"},
    {3, "71", "Instrução inválida"},
};

retorno::Retorno400 Leiaute() {
    retorno::Retorno400 l = retorno::RetornoItau400();
    l.procedimento = "ImportaRetornoCobrancaVoiter";
    l.bancos = {.arquivo = 653, .titulo = 653, .conta = 653, .liquidacao = 653};
    l.msg_nome_arquivo = "Nome do arquivo fora do padrão para o Banco Voiter.";
    l.msg_layout = "Layout \"CNAB240\" não disponível para o Voiter.";
    // Only the table is swapped: the form and the field of the reasons stay as RetornoItau400 sets
    // them, so these codes are read where Itaú's are.
    l.motivos.tabela = kMotivos;
    l.apos_gravar = nullptr;
    return l;
}

}  // namespace
}  // namespace korva

// Exported under Voiter's own name, with this Leiaute giving its layout.
KORVA_RETORNO_400(ex_importa_retorno_cobranca_voiter, ImportaRetornoCobrancaVoiter, korva::Leiaute);
