// Unibanco's reason texts: one list for every occurrence.
#include "retorno/motivos.h"

namespace korva::retorno {
namespace {

// Unibanco's reasons, each tagged kQualquerOcorrencia so a code carries the same text whatever the
// record's occurrence. Codes are two-character texts with a leading zero. They are listed in
// ascending order with gaps (no 06, 14, 17, 19 and others), so a reason code not listed has no
// entry here. Both the code and the text are string literals, so the array can be constexpr and
// needs no setup at run time. A new code is one more row of the same shape, kept in order.
constexpr Motivo kUnibanco[] = {
    {kQualquerOcorrencia, "05", "Tipo de transação / código do movimento inválido"},
    {kQualquerOcorrencia, "07", "Agência / conta e dígito inválido"},
    {kQualquerOcorrencia, "08", "Nosso número inválido"},
    {kQualquerOcorrencia, "09", "Nosso número duplicado"},
    {kQualquerOcorrencia, "10", "Carteira inválida"},
    {kQualquerOcorrencia, "11", "Forma de cadastramento do título inválida (Cliente não é troca de fitas)"},
    {kQualquerOcorrencia, "12", "Tipo de documento inválido"},
    {kQualquerOcorrencia, "13", "Identificação de emissão de bloqueto inválido"},
    {kQualquerOcorrencia, "15", "Características cobrança incompatível"},
    {kQualquerOcorrencia, "16", "Data de vencimento inválida"},
    {kQualquerOcorrencia, "18", "Vencimento fora do prazo de operação"},
    {kQualquerOcorrencia, "20", "Valor do título inválido"},
    {kQualquerOcorrencia, "21", "Espécie do título inválida"},
    {kQualquerOcorrencia, "23", "Aceite Inválido"},
    {kQualquerOcorrencia, "24", "Data da emissão inválida"},
    {kQualquerOcorrencia, "26", "Código de juros de mora inválido"},
    {kQualquerOcorrencia, "27", "Valor/taxa juros de mora inválido"},
    {kQualquerOcorrencia, "30", "Desconto a conceder não confere"},
    {kQualquerOcorrencia, "32", "Valor do IOF inválido"},
    {kQualquerOcorrencia, "33", "Valor do abatimento inválido"},
    {kQualquerOcorrencia, "34", "Valor do abatimento maior ou igual ao valor do título"},
    {kQualquerOcorrencia, "35", "Abatimento a conceder não confere"},
    {kQualquerOcorrencia, "36", "Abatimento já concedido"},
    {kQualquerOcorrencia, "37", "Código para protesto inválido"},
    {kQualquerOcorrencia, "38", "Prazo para protesto inválido"},
    {kQualquerOcorrencia, "39", "Pedido de protesto não permitido para o título"},
    {kQualquerOcorrencia, "41", "Pedido de cancelamento/sustação de protesto para títulos sem instrução de protesto"},
    {kQualquerOcorrencia, "42", "Código para baixa/devolução inválida"},
    {kQualquerOcorrencia, "43", "Prazo para baixa/devolução inválida"},
    {kQualquerOcorrencia, "44", "Código da moeda inválida"},
    {kQualquerOcorrencia, "46", "Tipo/Número de inscrição inválido"},
    {kQualquerOcorrencia, "48", "CEP inválido"},
    {kQualquerOcorrencia, "53", "Tipo/Número de inscrição do sacador/avalista inválidos"},
    {kQualquerOcorrencia, "57", "Código da Multa inválido"},
    {kQualquerOcorrencia, "58", "Data da multa inválida"},
    {kQualquerOcorrencia, "60", "Movimento pata título não cadastrado"},
    {kQualquerOcorrencia, "61", "Agência encarregada da cobrança inválida / Banco depositário é banco correspondente"},
    {kQualquerOcorrencia, "99", "Outros Motivos"},
};

}  // namespace

// This function is the only way to reach kUnibanco from outside this file, since the array sits in
// an anonymous namespace. The array has static storage duration, so whatever TabelaMotivos keeps
// of it stays valid after the call returns and for the rest of the program.
TabelaMotivos TabelaMotivosUnibanco() { return kUnibanco; }

}  // namespace korva::retorno
