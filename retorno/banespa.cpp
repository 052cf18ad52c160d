// Santander Banespa (33): the common record; the company's identification is
// kept in the row; the occurrence alone says whether the title is liquidated.
#include "retorno/importador400.h"

namespace korva {
namespace {

constexpr int kLiquidam[] = {6, 7, 8, 15};

retorno::Retorno400 Leiaute() {
    using namespace retorno;
    return {
        .procedimento = "ImportaRetornoCobrancaBanespa",
        .bancos = {.arquivo = 33, .titulo = 33, .conta = 33, .liquidacao = 33},
        .msg_nome_arquivo = "Nome do arquivo fora do padrão para o Banco Santander Banespa.",
        .msg_layout = "Layout \"CNAB240\" não disponível para o Santander Banespa.",
        .identificacao = {18, 20},
        .grava_identificacao = true,
        .nosso_numero = {63, 8},
        .credito = {296, 6},
        .ocorrencias_liquidam = kLiquidam,
    };
}

}  // namespace
}  // namespace korva

KORVA_RETORNO_400(ex_importa_retorno_cobranca_banespa, ImportaRetornoCobrancaBanespa, korva::Leiaute);
