// Pine (643): its own positions for the company's number and the bank's
// number; the charges are those of 189-201 alone; a pledged account is
// credited on the occurrence date.
#include "retorno/importador400.h"

namespace korva {
namespace {

using retorno::kQualquerOcorrencia;
using retorno::Motivo;

// Pine's reason texts, each valid for any occurrence. Codes with no text of their own read as
// "MOTIVO" plus the code, so such a code still shows which one came. The list skips 32, 35 to 48,
// 53 to 85 and 89 to 97.
constexpr Motivo kMotivos[] = {
    {kQualquerOcorrencia, "02", "ENTRADA CONFIRMADA"},
    {kQualquerOcorrencia, "03", "TRANSAÇÃO REJEITADA"},
    {kQualquerOcorrencia, "04", "MOTIVO 04"},
    {kQualquerOcorrencia, "05", "CAMPO LIVRE ALTERADO"},
    {kQualquerOcorrencia, "06", "LIQUIDAÇÃO NORMAL"},
    {kQualquerOcorrencia, "07", "MOTIVO 07"},
    {kQualquerOcorrencia, "08", "LIQUIDAÇÃO EM CARTÓRIO"},
    {kQualquerOcorrencia, "09", "BAIXA AUTOMÁTICA"},
    {kQualquerOcorrencia, "10", "BAIXA POR TER SIDO LIQUIDADO"},
    {kQualquerOcorrencia, "11", "MOTIVO 11"},
    {kQualquerOcorrencia, "12", "ABATIMENTO CONFIRMADO"},
    {kQualquerOcorrencia, "13", "ABATIMENTO CANCELADO"},
    {kQualquerOcorrencia, "14", "VENCIMENTO ALTERADO"},
    {kQualquerOcorrencia, "15", "BAIXA REJEITADA"},
    {kQualquerOcorrencia, "16", "INSTRUÇÃO REJEITADA"},
    {kQualquerOcorrencia, "17", "MOTIVO 17"},
    {kQualquerOcorrencia, "18", "MOTIVO 18"},
    {kQualquerOcorrencia, "19", "CONFIRM. RECEBE INSTR DE PROTESTO"},
    {kQualquerOcorrencia, "20", "CONFIRM. RECEBE INSTR DE SUSTAÇÃO DE PROTESTO"},
    {kQualquerOcorrencia, "21", "MOTIVO 21"},
    {kQualquerOcorrencia, "22", "SEU NÚMERO ALTERADO"},
    {kQualquerOcorrencia, "23", "TÍTULO ENVIADO A CARTÓRIO"},
    {kQualquerOcorrencia, "24", "CONFIRM. RECEBE INSTR NÃO PROTESTAR"},
    {kQualquerOcorrencia, "25", "MOTIVO 25"},
    {kQualquerOcorrencia, "26", "MOTIVO 26"},
    {kQualquerOcorrencia, "27", "MOTIVO 27"},
    {kQualquerOcorrencia, "28", "DÉBITO DE TARIFAS/CUSTAS - CORRESPONDENTES"},
    {kQualquerOcorrencia, "29", "MOTIVO 29"},
    {kQualquerOcorrencia, "30", "MOTIVO 30"},
    {kQualquerOcorrencia, "31", "MOTIVO 31"},
    {kQualquerOcorrencia, "33", "MOTIVO 33"},
    {kQualquerOcorrencia, "34", "MOTIVO 34"},
    {kQualquerOcorrencia, "49", "MOTIVO 49"},
    {kQualquerOcorrencia, "50", "MOTIVO 50"},
    {kQualquerOcorrencia, "51", "MOTIVO 51"},
    {kQualquerOcorrencia, "52", "MOTIVO 52"},
    {kQualquerOcorrencia, "86", "PAGAMENTO"},
    {kQualquerOcorrencia, "87", "MOTIVO 87"},
    {kQualquerOcorrencia, "88", "MOTIVO 88"},
    {kQualquerOcorrencia, "98", "AMORTIZAÇÕES"},
    {kQualquerOcorrencia, "99", "OUTROS"},
};

retorno::Retorno400 Leiaute() {
    using namespace retorno;
    // Built from nothing rather than from another bank's layout, so each member not named here
    // keeps Retorno400's default, and the designated initializers must follow the order in which
    // the members are declared. Each pair is a start and a length: seu_numero {117, 10} spans 117
    // to 126, and despesa {189, 13} spans 189 to 201. With despesa_soma empty, no other charge is
    // added. The plain credit date is read at 386 to 391 and the pledged one at 111 to 116.
    // Reasons come as pairs from the 50 positions 302 to 351.
    return {
        .procedimento = "ImportaRetornoCobrancaPine",
        .bancos = {.arquivo = 643, .titulo = 643, .conta = 643, .liquidacao = 643},
        .msg_nome_arquivo = "Nome do arquivo fora do padrão para o Banco Pine S/A.",
        .msg_layout = "Layout \"CNAB240\" não disponível para o Pine S/A.",
        .identificacao = {18, 20},
        .seu_numero = {117, 10},
        .nosso_numero = {63, 14},
        .despesa = {189, 13},
        .despesa_soma = {},
        .credito = {386, 6},
        .credito_caucionada = {111, 6},
        .motivos = {.forma = FormaMotivo::Pares, .campo = {302, 50}, .tabela = kMotivos},
        .codigo_empresa = CodigoEmpresa::NaoGrava,
    };
}

}  // namespace
}  // namespace korva

// Ties ex_importa_retorno_cobranca_pine and ImportaRetornoCobrancaPine to this Leiaute through
// KORVA_RETORNO_400.
KORVA_RETORNO_400(ex_importa_retorno_cobranca_pine, ImportaRetornoCobrancaPine, korva::Leiaute);
