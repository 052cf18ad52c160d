// Caixa's rejection texts: two-digit codes, the same for every occurrence.
#include "retorno/motivos.h"

namespace korva::retorno {
namespace {

// Every row holds kQualquerOcorrencia, so TextoMotivo accepts it under whatever occurrence key it
// is given: code "12" reads "Movimento duplicado" under any occurrence. Codes are matched exactly
// and case-sensitively against the trimmed text, so a code "1" does not find "01", and a code
// absent here, such as "03", adds no text. No row has an empty code, so no row serves every code.
constexpr Motivo kCaixa[] = {
    {kQualquerOcorrencia, "01", "Movimento sem Beneficiário Correspondente"},
    {kQualquerOcorrencia, "02", "Movimento sem Título Correspondente"},
    {kQualquerOcorrencia, "08", "Movimento para título já com movimentação no dia"},
    {kQualquerOcorrencia, "09", "Nosso Número não pertence ao Beneficiário"},
    {kQualquerOcorrencia, "10", "Inclusão de título já existente na base"},
    {kQualquerOcorrencia, "12", "Movimento duplicado"},
    {kQualquerOcorrencia, "13", "Entrada Inválida para Cobrança Caucionada (Beneficiário não possui conta Caução)"},
    {kQualquerOcorrencia, "20", "CEP do Pagador não encontrado (não foi possível a determinação da Agência Cobradora para o título)"},
    {kQualquerOcorrencia, "21", "Agência cobradora não encontrada (agência designada para cobradora não cadastrada no sistema)"},
    {kQualquerOcorrencia, "22", "Agência Beneficiário não encontrada (Agência do Beneficiário não cadastrada no sistema)"},
    {kQualquerOcorrencia, "45", "Data de Vencimento com prazo superior ao limite"},
    {kQualquerOcorrencia, "49", "Movimento inválido para título Baixado/Liquidado"},
    {kQualquerOcorrencia, "50", "Movimento inválido para título enviado a Cartório"},
    {kQualquerOcorrencia, "54", "Faixa de CEP da Agência Cobradora não abrange CEP do Pagador"},
    {kQualquerOcorrencia, "55", "Título já com opção de Devolução"},
    {kQualquerOcorrencia, "56", "Processo de Protesto em andamento"},
    {kQualquerOcorrencia, "57", "Título já com opção de Protesto"},
    {kQualquerOcorrencia, "58", "Processo de devolução em andamento"},
    {kQualquerOcorrencia, "59", "Novo prazo p/ Protesto/Devolução inválido"},
    {kQualquerOcorrencia, "76", "Alteração do prazo de protesto inválida"},
    {kQualquerOcorrencia, "77", "Alteração do prazo de devolução inválida"},
    {kQualquerOcorrencia, "81", "CEP do Pagador inválido"},
    {kQualquerOcorrencia, "82", "CNPJ/CPF do Pagador inválido (dígito não confere)"},
    {kQualquerOcorrencia, "83", "Número do Documento (seu número) inválido"},
    {kQualquerOcorrencia, "84", "Protesto inválido para título sem Número do documento (seu número)"},
};

}  // namespace

// The span is over the static array, so the index Indice builds for it, keyed by pointer and size,
// is built on the first lookup and reused by every later one.
TabelaMotivos TabelaMotivosCaixa() { return kCaixa; }

}  // namespace korva::retorno
