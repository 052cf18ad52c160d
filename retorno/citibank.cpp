// CitiBank (745): the common record with detail types 7 and 8 besides 1; the
// title key comes straight from the file, the reasons by occurrence.
#include "retorno/importador400.h"

namespace korva {
namespace {

using retorno::Motivo;

// Occurrence 6 tells how the title was liquidated, 10 and 15 why it was
// written off, 17 why the entry was rejected.
constexpr Motivo kMotivos[] = {
    {6, "01", "Por saldo"},
    {6, "02", "Por conta"},
    {6, "03", "No próprio Banco"},
    {6, "04", "Compensação Eletrônica (CEL)"},
    {6, "05", "Compensação Convencional"},
    {6, "07", "Após feriado local"},
    {10, "09", "Comandada pelo Banco"},
    {10, "10", "Comandada pelo cliente via arquivo"},
    {10, "11", "Comandada pelo cliente on-line"},
    {10, "12", "Decurso de prazo - cliente"},
    {10, "13", "Decurso de prazo - banco"},
    {10, "14", "Protestado"},
    {15, "08", "Em cartório"},
    {17, "01", "Por saldo"},
    {17, "02", "Por conta"},
    {17, "03", "No próprio Banco"},
    {17, "04", "Compensação Eletrônica (CEL)"},
    {17, "09", "Nosso número duplicado"},
    {17, "11", "Forma de cadastramento do título inválida"},
    {17, "15", "Caracter stica da cobrança incompleta"},
    {17, "16", "Id.de registro de dados diferente de 1 (pos.1)"},
    {17, "18", "Vencimento fora do prazo da operação"},
    {17, "19", "Recusado pela análise de crédito"},
    {17, "22", "Número bancário inválido (pos.63)"},
    {17, "23", "Nosso número já validado anteriormente"},
    {17, "24", "Código de carteira inválido (pos.108)"},
    {17, "25", "Código de ocorrência inválido (pos.109)"},
    {17, "26", "Seu número inválido (pos.111)"},
    {17, "27", "Data de vencimento inválida (pos.121)"},
    {17, "28", "Valor do título inválido (pos.127)"},
    {17, "29", "Banco cobrador inválido (pos.140)"},
    {17, "30", "Desconto a conceder não confere"},
    {17, "31", "Tipo de emissão inválido (pos.148)"},
    {17, "32", "Código de aceite diferente de N (pos.150)"},
    {17, "33", "Data de emissão inválida (pos.151)"},
    {17, "34", "Código de instrução inválido (pos.157)"},
    {17, "38", "Prazo da instrução inválido para título a vencer"},
    {17, "39", "Protesto não permitido para o título"},
    {17, "41", "Tipo/número de inscrição do sacado inválido (pos.219)"},
    {17, "43", "Falta nome do sacado (pos.235)"},
    {17, "44", "Falta endereço do sacado (pos.275)"},
    {17, "46", "CEP inválido ou praça sem cobertura (pos.330)"},
    {17, "47", "Falta cidade do sacado (pos.335)"},
    {17, "48", "Falta Sigla da UF do sacado ( os.350)"},
    {17, "49", "Sigla da UF incompatível com o CEP"},
    {17, "50", "Número sequencial do registro inválido (pos.395)"},
    {17, "52", "Id.de trailler diferente de 9"},
};
// The four occurrences whose reason codes are read, the same numbers that key kMotivos. Keying by
// occurrence matters because a code changes meaning: "09" is "Comandada pelo Banco" under 10 but
// "Nosso número duplicado" under 17.
constexpr int kComMotivos[] = {6, 10, 15, 17};

// Builds the CitiBank layout that the export below is registered with.
retorno::Retorno400 Leiaute() {
    using namespace retorno;
    // The reasons are read from the 20 characters at 302-321 in FormaMotivo::Pares form, and only
    // under the occurrences in kComMotivos. The company code is the number at 18-37. The bank's
    // number is at 65-76, the credit date at 296-301, and a pledged account's credit date at
    // 111-116. This layout sets no identificacao and no ocorrencias_liquidam; it finds titles by
    // the key the file gives (ChaveDoArquivo).
    return {
        .procedimento = "ImportaRetornoCobrancaCitiBank",
        .bancos = {.arquivo = 745, .titulo = 745, .conta = 745, .liquidacao = 745},
        .msg_nome_arquivo = "Nome do arquivo fora do padrão para o Banco CitiBank.",
        .msg_layout = "Layout \"CNAB240\" não disponível para o CitiBank.",
        .tipos_detalhe = "178",
        .nosso_numero = {65, 12},
        .credito = {296, 6},
        .credito_caucionada = {111, 6},
        .busca_titulo = BuscaTitulo::ChaveDoArquivo,
        .motivos = {.forma = FormaMotivo::Pares, .campo = {302, 20}, .tabela = kMotivos, .ocorrencias = kComMotivos},
        .codigo_empresa = CodigoEmpresa::Numero,
        .codigo_empresa_coluna = {18, 20},
    };
}

}  // namespace
}  // namespace korva

// Exports ImportaRetornoCobrancaCitiBank under this name, with the layout above.
KORVA_RETORNO_400(ex_importa_retorno_cobranca_citibank, ImportaRetornoCobrancaCitiBank, korva::Leiaute);
