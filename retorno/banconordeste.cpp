// Banco do Nordeste (4): the common record with the account number; the
// company's number is also the identification the account lookup gets; the
// reasons are a row of 77 flags, flag k standing for the bank's error k.
#include "retorno/importador400.h"

namespace korva {
namespace {

using retorno::kQualquerOcorrencia;
using retorno::Motivo;

// There are 77 reasons, keyed "1" to "77" without leading zeros and in flag order. Each row is
// marked kQualquerOcorrencia, so it applies whatever the occurrence code. Some texts repeat: rows
// 33 and 54 both read "Estado inválido", and rows 37 and 50 share a text as well. The codes never
// repeat, though, so a lookup by code finds exactly one row. The 77 rows match the 77 flag
// positions Leiaute reads, one row per flag.
constexpr Motivo kMotivos[] = {
    {kQualquerOcorrencia, "1", "Falta valor do IOC"},
    {kQualquerOcorrencia, "2", "Não permite desconto/abatimento"},
    {kQualquerOcorrencia, "3", "Código do serviço inválido"},
    {kQualquerOcorrencia, "4", "Novo vencimento igual ou menor que o da entrada"},
    {kQualquerOcorrencia, "5", "Novo vencimento igual ao do título"},
    {kQualquerOcorrencia, "6", "Espécie de documento inválida"},
    {kQualquerOcorrencia, "7", "Espécie de documento inexistente"},
    {kQualquerOcorrencia, "8", "Tipo de operação inválido"},
    {kQualquerOcorrencia, "9", "Tipo de operação inexistente"},
    {kQualquerOcorrencia, "10", "Contrato proibido para esta carteira"},
    {kQualquerOcorrencia, "11", "Falta número do contrato"},
    {kQualquerOcorrencia, "12", "Proibido informar tipo de conta"},
    {kQualquerOcorrencia, "13", "Tipo de conta do contrato inexistente"},
    {kQualquerOcorrencia, "14", "Dígito do contrato não confere"},
    {kQualquerOcorrencia, "15", "Contrato inexistente"},
    {kQualquerOcorrencia, "16", "Data de emissão inválida"},
    {kQualquerOcorrencia, "17", "Falta valor do título"},
    {kQualquerOcorrencia, "18", "Vencimento inválido"},
    {kQualquerOcorrencia, "19", "Vencimento anterior à emissão"},
    {kQualquerOcorrencia, "20", "Falta vencimento desconto"},
    {kQualquerOcorrencia, "21", "Data desconto inválida"},
    {kQualquerOcorrencia, "22", "Data desconto posterior ao vencimento"},
    {kQualquerOcorrencia, "23", "Falta valor do desconto"},
    {kQualquerOcorrencia, "24", "Falta mora de 1 dia"},
    {kQualquerOcorrencia, "25", "Banco/agência cobrador inexistente"},
    {kQualquerOcorrencia, "26", "Banco/agência cobrador não cadastrado"},
    {kQualquerOcorrencia, "27", "Código de pessoa inválido"},
    {kQualquerOcorrencia, "28", "Falta CEP, banco e agência cobrador"},
    {kQualquerOcorrencia, "29", "Falta nome do sacado"},
    {kQualquerOcorrencia, "30", "Falta endereço"},
    {kQualquerOcorrencia, "31", "Falta cidade"},
    {kQualquerOcorrencia, "32", "Falta estado"},
    {kQualquerOcorrencia, "33", "Estado inválido"},
    {kQualquerOcorrencia, "34", "Falta CPF/CGC do sacado"},
    {kQualquerOcorrencia, "35", "Falta numeração - bloqueto emitido"},
    {kQualquerOcorrencia, "36", "Título pré-numerado já existente"},
    {kQualquerOcorrencia, "37", "Dígito do título não confere"},
    {kQualquerOcorrencia, "38", "Proibido protestar"},
    {kQualquerOcorrencia, "39", "Proibido título pré-numerado p/ correspondente"},
    {kQualquerOcorrencia, "40", "Dígito cliente/contrato com erro"},
    {kQualquerOcorrencia, "41", "Dígito nosso número com erro"},
    {kQualquerOcorrencia, "42", "Título inexistente"},
    {kQualquerOcorrencia, "43", "Título liquidado"},
    {kQualquerOcorrencia, "44", "Título não pode ser baixado"},
    {kQualquerOcorrencia, "45", "Valor nominal incorreto"},
    {kQualquerOcorrencia, "46", "Proibido taxa/multa p/ correspondente"},
    {kQualquerOcorrencia, "47", "Falta tipo de conta do contrato"},
    {kQualquerOcorrencia, "48", "Tipo de conta inexistente"},
    {kQualquerOcorrencia, "49", "Dígito contrato não confere"},
    {kQualquerOcorrencia, "50", "Dígito do título não confere"},
    {kQualquerOcorrencia, "51", "Título inexistente ou liquidado"},
    {kQualquerOcorrencia, "52", "Valor abatimento inválido"},
    {kQualquerOcorrencia, "53", "Data vencimento inválida"},
    {kQualquerOcorrencia, "54", "Estado inválido"},
    {kQualquerOcorrencia, "55", "Fata tipo de pessoa p/ alteração de CGC/CPF"},
    {kQualquerOcorrencia, "56", "CPF/CGC com erro"},
    {kQualquerOcorrencia, "57", "Data emissão inválida"},
    {kQualquerOcorrencia, "58", "Data vencimento desconto inválida"},
    {kQualquerOcorrencia, "59", "Aceite inválido para espécie de documento"},
    {kQualquerOcorrencia, "60", "Não aceite inválido para espécie de documento"},
    {kQualquerOcorrencia, "61", "Banco/agência cobrador inválido"},
    {kQualquerOcorrencia, "62", "Limite operacional não cadastrado"},
    {kQualquerOcorrencia, "63", "Título já em protesto"},
    {kQualquerOcorrencia, "64", "Proibido alterar vencimento título descontado"},
    {kQualquerOcorrencia, "65", "Proibido informar nosso número p/ cod. carteira"},
    {kQualquerOcorrencia, "66", "Falta vencimento desconto-2"},
    {kQualquerOcorrencia, "67", "Data desconto-2 inválida"},
    {kQualquerOcorrencia, "68", "Data desconto-2 posterior ao vencimento"},
    {kQualquerOcorrencia, "69", "Falta valor desconto-2"},
    {kQualquerOcorrencia, "70", "Data vencimento desconto-2 inválida"},
    {kQualquerOcorrencia, "71", "IOC maior que valor do título"},
    {kQualquerOcorrencia, "72", "CEP não pertence ao estado"},
    {kQualquerOcorrencia, "73", "Seu número já existente"},
    {kQualquerOcorrencia, "74", "Moeda inválida para o tipo de Operação"},
    {kQualquerOcorrencia, "75", "Moeda inexistente"},
    {kQualquerOcorrencia, "76", "Nosso número/dígito com erro"},
    {kQualquerOcorrencia, "77", "Dias vencidos superior ao prazo de devolução"},
};

// Builds the layout from scratch with designated initializers instead of starting from another
// bank's layout. Any member left unnamed keeps Retorno400's default value.
retorno::Retorno400 Leiaute() {
    using namespace retorno;
    // Each pair is {start, length}: identificacao {38, 25} covers 38-62, numero_conta 24-30,
    // nosso_numero 63-70, and credito 296-301. The flags {280, 77} cover 280-356: flag 1 sits at
    // 280, flag k at 279 + k, and flag 77 at 356. FormaMotivo::Indicadores reads that span as
    // flags, one per table row, rather than as a code. Bank 4 serves alike for the file, the
    // title, the account and the settlement.
    return {
        .procedimento = "ImportaRetornoCobrancaBancoNordeste",
        .bancos = {.arquivo = 4, .titulo = 4, .conta = 4, .liquidacao = 4},
        .msg_nome_arquivo = "Nome do arquivo fora do padrão para o Banco Nordeste.",
        .msg_layout = "Layout \"CNAB240\" não disponível para o Banco Nordeste",
        .identificacao = {38, 25},
        .numero_conta = {24, 7},
        .nosso_numero = {63, 8},
        .credito = {296, 6},
        .motivos = {.forma = FormaMotivo::Indicadores, .campo = {280, 77}, .tabela = kMotivos},
    };
}

}  // namespace
}  // namespace korva

// Registers Leiaute under the import procedure name that it also sets in .procedimento.
KORVA_RETORNO_400(ex_importa_retorno_cobranca_banconordeste, ImportaRetornoCobrancaBancoNordeste, korva::Leiaute);
