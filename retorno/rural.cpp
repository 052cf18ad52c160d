// Rural (453): the common record; its reasons are a row of flags, one
// position a reason.
#include "retorno/importador400.h"

namespace korva {
namespace {

using retorno::kQualquerOcorrencia;
using retorno::Motivo;

// Each reason here applies whatever the occurrence (kQualquerOcorrencia), unlike tables tied to
// chosen occurrences. The codes run from 1 to 61 with nine left out (24, 26, 41, 46, 51, 53, 54,
// 57, 58), giving 52 entries in all. The flag field Leiaute reads is 61 positions wide, as many as
// the highest code.
constexpr Motivo kMotivos[] = {
    {kQualquerOcorrencia, "1", "CÓDIGO MOEDA INVÁLIDO"},
    {kQualquerOcorrencia, "2", "MOEDA INVÁLIDA P/ SEGURO EM REAIS"},
    {kQualquerOcorrencia, "3", "MOEDA E MORA INCONSISTENTES"},
    {kQualquerOcorrencia, "4", "VALOR EM REAIS COM MORA EM MOEDA"},
    {kQualquerOcorrencia, "5", "PROIBIDO PROTESTAR - TÍTULO NÃO VENCIDO"},
    {kQualquerOcorrencia, "6", "ESPÉCIE DE DOCUMENTO INVÁLIDA"},
    {kQualquerOcorrencia, "7", "ESPÉCIE DE DOCUMENTO INEXISTENTE"},
    {kQualquerOcorrencia, "8", "TIPO DE OPERAÇÃO INV. P/ SEGUROS C/ IOS"},
    {kQualquerOcorrencia, "9", "TIPO DE OPERAÇÃO INEXISTENTE"},
    {kQualquerOcorrencia, "10", "CONTRATO PROIBIDO PARA ESTA CARTEIRA"},
    {kQualquerOcorrencia, "11", "FALTA NÚMERO DO CONTRATO"},
    {kQualquerOcorrencia, "12", "PROIBIDO INFORMAR TIPO DE CONTA"},
    {kQualquerOcorrencia, "13", "TIPO DE CONTA DO CONTRATO INEXISTENTE"},
    {kQualquerOcorrencia, "14", "DÍGITO DO CONTRATO NÃO CONFERE"},
    {kQualquerOcorrencia, "15", "CONTRATO INEXISTENTE"},
    {kQualquerOcorrencia, "16", "DATA DE EMISSÃO INVÁLIDA"},
    {kQualquerOcorrencia, "17", "VALOR DO TÍTULO INVÁLIDO"},
    {kQualquerOcorrencia, "18", "DATA DE VENCIMENTO INVÁLIDA"},
    {kQualquerOcorrencia, "19", "VENCIMENTO ANTERIOR À EMISSÃO"},
    {kQualquerOcorrencia, "20", "FALTA VENCIMENTO DESCONTO"},
    {kQualquerOcorrencia, "21", "DATA VENCIMENTO DESCONTO INVÁLIDA"},
    {kQualquerOcorrencia, "22", "DATA DO DESCONTO POSTERIOR AO VENCIMENTO"},
    {kQualquerOcorrencia, "23", "FALTA VALOR DO DESCONTO"},
    {kQualquerOcorrencia, "25", "BANCO/AGÊNCIA COBRADORA INEXISTENTE"},
    {kQualquerOcorrencia, "27", "VALOR/TAXA DE MORA ACIMA DO PERMITIDO"},
    {kQualquerOcorrencia, "28", "FALTA CEP, BANCO E AGÊNCIA COBRADORA"},
    {kQualquerOcorrencia, "29", "FALTA NOME DO SACADO"},
    {kQualquerOcorrencia, "30", "FALTA ENDEREÇO"},
    {kQualquerOcorrencia, "31", "FALTA CIDADE"},
    {kQualquerOcorrencia, "32", "FALTA ESTADO"},
    {kQualquerOcorrencia, "33", "ESTADO INVÁLIDO"},
    {kQualquerOcorrencia, "34", "FALTA CPF/CNPJ DO SACADO"},
    {kQualquerOcorrencia, "35", "FALTA NUMERAÇÃO - BLOQUETO EMITIDO PELO CLIENTE"},
    {kQualquerOcorrencia, "36", "TÍTULO PRÉ-NUMERADO JÁ EXISTENTE"},
    {kQualquerOcorrencia, "37", "DÍGITO DO NOSSO NÚMERO NÃO CONFERE"},
    {kQualquerOcorrencia, "38", "SERVIÇO INVÁLIDO"},
    {kQualquerOcorrencia, "39", "REGISTRO 2 - MENSAGEM INVÁLIDO OU INEXIST."},
    {kQualquerOcorrencia, "40", "DÍGITO CLIENTE/CONTRATO COM ERRO"},
    {kQualquerOcorrencia, "42", "TÍTULO INEXISTENTE"},
    {kQualquerOcorrencia, "43", "TÍTULO JÁ LIQUIDADO"},
    {kQualquerOcorrencia, "44", "TÍTULO NÃO PODE SER BAIXADO"},
    {kQualquerOcorrencia, "45", "VALOR NOMINAL INCORRETO"},
    {kQualquerOcorrencia, "47", "FALTA TIPO DE CONTA DO CONTRATO"},
    {kQualquerOcorrencia, "48", "CPF/CNPJ DO SACADOR COM ERRO"},
    {kQualquerOcorrencia, "49", "CPF/CNPJ DO SACADOR IGUAL AO DO CEDENTE"},
    {kQualquerOcorrencia, "50", "CPF/CNPJ DO SACADOR IGUAL AO DO SACADO"},
    {kQualquerOcorrencia, "52", "VALOR DO ABATIMENTO INVÁLIDO"},
    {kQualquerOcorrencia, "55", "FALTA TIPO DE PESSOA P/ ALTERAÇÃO DE CPF/CNPJ"},
    {kQualquerOcorrencia, "56", "CPF/CNPJ DO SACADO COM ERRO"},
    {kQualquerOcorrencia, "59", "ACEITE INVÁLIDO PARA A ESPÉCIE"},
    {kQualquerOcorrencia, "60", "ALTERAÇÃO DE PRAZO DE PROTESTO INVÁLIDA"},
    {kQualquerOcorrencia, "61", "DEPOSITÁRIA NÃO CADASTRADA"},
};

// Rural's layout is built from scratch rather than from another bank's. Any Retorno400 field not
// named below keeps its default, as designated initializers leave it.
retorno::Retorno400 Leiaute() {
    using namespace retorno;
    // Each field is {first column, width}, counted from 1. The company identification is columns
    // 18-31, the bank's number 63-69, the credit date 296-301, and the reason flags 334-394 (334 +
    // 61 - 1). All four bank codes are 453, so the file, its titles, the account and the
    // settlement are all looked up under the same bank. despesa_soma is left empty and the company
    // code is not written to the row (NaoGrava).
    return {
        .procedimento = "ImportaRetornoCobrancaRural",
        .bancos = {.arquivo = 453, .titulo = 453, .conta = 453, .liquidacao = 453},
        .msg_nome_arquivo = "Nome do arquivo fora do padrão para o Banco Rural.",
        .msg_layout = "Layout \"CNAB240\" não disponível para o Rural.",
        .identificacao = {18, 14},
        .nosso_numero = {63, 7},
        .despesa_soma = {},
        .credito = {296, 6},
        .motivos = {.forma = FormaMotivo::Indicadores, .campo = {334, 61}, .tabela = kMotivos},
        .codigo_empresa = CodigoEmpresa::NaoGrava,
    };
}

}  // namespace
}  // namespace korva

// Binds the entry ex_importa_retorno_cobranca_rural and the name ImportaRetornoCobrancaRural to
// the layout that Leiaute returns.
KORVA_RETORNO_400(ex_importa_retorno_cobranca_rural, ImportaRetornoCobrancaRural, korva::Leiaute);
