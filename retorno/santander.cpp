// Santander (33): the common record with the account number; the company's
// identification is kept in the row, and the occurrence date is also the
// operation date.
#include "retorno/importador400.h"

namespace korva {
namespace {

retorno::Retorno400 Leiaute() {
    using namespace retorno;
    return {
        .procedimento = "ImportaRetornoCobrancaSantander",
        .bancos = {.arquivo = 33, .titulo = 33, .conta = 33, .liquidacao = 33},
        .msg_nome_arquivo = "Nome do arquivo fora do padrão para o Banco Santander.",
        .msg_layout = "Layout \"CNAB240\" não disponível para o Santander.",
        .identificacao = {18, 20},
        .grava_identificacao = true,
        .numero_conta = {22, 8},
        .nosso_numero = {63, 8},
        .credito = {296, 6},
        .data_operacao = true,
    };
}

}  // namespace
}  // namespace korva

KORVA_RETORNO_400(ex_importa_retorno_cobranca_santander, ImportaRetornoCobrancaSantander, korva::Leiaute);
