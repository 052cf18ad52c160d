// TrendBank, a factoring house: a record of its own whose title key is taken
// from the file, an account looked up under no bank, and one answer code of
// four digits read only for the occurrences that answer an operation.
#include "retorno/importador400.h"

namespace korva {
namespace {

using retorno::kQualquerOcorrencia;
using retorno::Motivo;

// Every reason here applies to any occurrence, so only the four-digit code picks the text. With
// FormaMotivo::CodigoUnico that code is one field of the record, read at {302, 4}. The codes are
// the keys and are distinct, while some texts repeat under two codes, as 0016 and 0106 do. Code
// 0000 is an approval, so an answered occurrence can carry a text that is no rejection.
constexpr Motivo kInstrucoes[] = {
    {kQualquerOcorrencia, "0000", "Instrução Aprovada"},
    {kQualquerOcorrencia, "0002", "Código do Registro de Detalhe Inválido"},
    {kQualquerOcorrencia, "0003", "Código de Ocorrência inválido"},
    {kQualquerOcorrencia, "0004", "Código de Ocorrência não permitida para esta carteira"},
    {kQualquerOcorrencia, "0005", "Código de Ocorrência não numérico"},
    {kQualquerOcorrencia, "0007", "Código da empresa inválido"},
    {kQualquerOcorrencia, "0008", "Nosso número inválido"},
    {kQualquerOcorrencia, "0009", "Nosso número duplicado"},
    {kQualquerOcorrencia, "0010", "Carteira inválida"},
    {kQualquerOcorrencia, "0016", "Data de vencimento inválida"},
    {kQualquerOcorrencia, "0021", "Espécie do título inválida"},
    {kQualquerOcorrencia, "0022", "Espécie do título não permitida para a carteira"},
    {kQualquerOcorrencia, "0024", "Data de emissão inválida"},
    {kQualquerOcorrencia, "0029", "Valor do desconto inválido"},
    {kQualquerOcorrencia, "0031", "Concessão de desconto já existente"},
    {kQualquerOcorrencia, "0033", "Valor do abatimento inválido"},
    {kQualquerOcorrencia, "0034", "Concessão de abatimento já existente"},
    {kQualquerOcorrencia, "0038", "Prazo para protesto inválido"},
    {kQualquerOcorrencia, "0039", "Pedido de protesto não permitido para o título"},
    {kQualquerOcorrencia, "0040", "Título com ordem de protesto emitido"},
    {kQualquerOcorrencia, "0041", "Pedido de cancelamento/sustação para título sem instrução de protesto"},
    {kQualquerOcorrencia, "0060", "Movimento para título não cadastrado"},
    {kQualquerOcorrencia, "0101", "CGC ou CPF inválido"},
    {kQualquerOcorrencia, "0102", "CEP inválido"},
    {kQualquerOcorrencia, "0103", "Número do título não inválido"},
    {kQualquerOcorrencia, "0104", "Valor do título não informado"},
    {kQualquerOcorrencia, "0105", "Data de emissão não informada"},
    {kQualquerOcorrencia, "0106", "Data de vencimento inválida"},
    {kQualquerOcorrencia, "0107", "Espécie do título inválida"},
    {kQualquerOcorrencia, "0108", "Nosso número inválido"},
    {kQualquerOcorrencia, "0109", "Códido do registro de detalhe inválido"},
    {kQualquerOcorrencia, "0110", "Código do ocorrência inválido"},
    {kQualquerOcorrencia, "0111", "Sacado com título protestado"},
    {kQualquerOcorrencia, "0112", "Sacado com cheque devolvido"},
    {kQualquerOcorrencia, "0113", "Sacado com limite de crédito ultrapassado"},
    {kQualquerOcorrencia, "0114", "Título com prazo longo"},
    {kQualquerOcorrencia, "0115", "Cedente com limite de crédito ultrapassado"},
    {kQualquerOcorrencia, "0116", "Nome do sacado inválido"},
    {kQualquerOcorrencia, "0150", "Título recusado na operação"},
    {kQualquerOcorrencia, "9001", "Nome do arquivo inválido"},
    {kQualquerOcorrencia, "9002", "Identificação do registro header inválido"},
    {kQualquerOcorrencia, "9003", "Código de serviço inválido"},
    {kQualquerOcorrencia, "9004", "Tamanho do registro inválido"},
    {kQualquerOcorrencia, "9005", "Código do cliente no header inválido"},
    {kQualquerOcorrencia, "9006", "Data de gravação inválida"},
    {kQualquerOcorrencia, "9007", "Sequencial do registro header inválido"},
    {kQualquerOcorrencia, "9008", "Código do cliente no registro detalhe inválido"},
    {kQualquerOcorrencia, "9009", "Sequencial do registro detalhe inválido"},
    {kQualquerOcorrencia, "9010", "Sequencial do registro trailler inválido"},
    {kQualquerOcorrencia, "9011", "Registro inválido"},
    {kQualquerOcorrencia, "9012", "Código de barras inválido"},
    {kQualquerOcorrencia, "9013", "Título já existente com o código informado"},
};
// The answer is keyed by the occurrence as the file writes it: "3 " is none.
constexpr std::string_view kOcorrenciasComResposta[] = {"03", "27", "32"};
// Occurrences counted as liquidating for this house: 6, 15 and 17, the same three ValeCred lists,
// without the 90 and 92 that SulInvest adds.
constexpr int kLiquidam[] = {6, 15, 17};

// Builds the whole layout here instead of adjusting a bank's one, so any field not named keeps the
// default member value of Retorno400.
retorno::Retorno400 Leiaute() {
    using namespace retorno;
    // Designated initializers must follow the declaration order of Retorno400, so a field moved
    // out of order stops the build. Ranges are start and width, as the four-digit answer at {302,
    // 4} and the two-digit occurrence at {109, 2} show. So seu_numero at {31, 32} spans positions
    // 31 to 62 and holds both chave_conta (31 to 40) and chave_titulo (41 to 55). No fee is read:
    // both fee ranges are empty and despesa_zero is set. A pledged account takes its credit date
    // from 111 instead of 279.
    return {
        .procedimento = "ImportaRetornoCobrancaTrendBank",
        // The house registers its titles under no bank of the account lookup.
        .bancos = {.arquivo = 237, .titulo = 0, .conta = 0, .liquidacao = 0},
        .msg_nome_arquivo = "Nome do arquivo fora do padrão para a Factoring TrendBank.",
        .msg_layout = "Layout \"CNAB240\" não disponível para a Factoring TrendBank.",
        .identificacao_fixa = "0",
        .seu_numero = {31, 32},
        .chave_conta = {31, 10},
        .chave_titulo = {41, 15},
        .nosso_numero = {63, 10},
        .despesa = {},
        .despesa_soma = {},
        .despesa_zero = true,
        .valor_pago = {253, 13},
        .credito = {279, 6},
        .credito_caucionada = {111, 6},
        .busca_titulo = BuscaTitulo::ChaveDoArquivo,
        .motivos = {.forma = FormaMotivo::CodigoUnico,
                    .campo = {302, 4},
                    .tabela = kInstrucoes,
                    .campo_ocorrencia = {109, 2},
                    .ocorrencias_texto = kOcorrenciasComResposta},
        .ocorrencias_liquidam = kLiquidam,
    };
}

}  // namespace
}  // namespace korva

// Binds the exported name to the procedure name and to this Leiaute, which gives the layout the
// importer reads.
KORVA_RETORNO_400(ex_importa_retorno_cobranca_trend_bank, ImportaRetornoCobrancaTrendBank, korva::Leiaute);
