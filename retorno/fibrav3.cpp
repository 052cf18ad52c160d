// Fibra version 3 (224): the long company identification at 18-37, the wallet
// at 108, the reasons and the credit date at the end of the record.
#include "retorno/fibra.h"

namespace korva {
namespace retorno {

Retorno400 RetornoFibraV3() {
    return {
        .procedimento = "ImportaRetornoCobrancaFibraV3",
        .bancos = {.arquivo = 224, .titulo = 224, .conta = 224, .liquidacao = 224},
        .msg_nome_arquivo = "Nome do arquivo fora do padrão para o Banco Fibra.",
        .msg_layout = "Layout \"CNAB240\" não disponível para o Fibra.",
        .identificacao = {18, 20},
        .grava_identificacao = true,
        .nosso_numero = {63, 8},
        .despesa_soma = {},
        .credito = {386, 6},
        .carteira = {108, 1},
        .motivos = {.forma = FormaMotivo::Pares, .campo = {378, 8},
                    .tabela = TabelaMotivosCorrespondenteFibraV3()},
        // A movement without a date leaves the operation date as the row has it.
        .data_operacao_se_data = true,
    };
}

}  // namespace retorno
}  // namespace korva

KORVA_RETORNO_400(ex_importa_retorno_cobranca_fibrav3, ImportaRetornoCobrancaFibraV3, korva::retorno::RetornoFibraV3);
