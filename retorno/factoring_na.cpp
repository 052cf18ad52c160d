// Factoring NA, a factoring house on Bradesco's bank code: the header's
// credit date stands in for a blank one in the detail, and a credit date of
// zeros means the occurrence date.
#include "retorno/importador400.h"

namespace korva {
namespace {

constexpr int kLiquidam[] = {5, 36, 37, 53};

retorno::Retorno400 Leiaute() {
    using namespace retorno;
    return {
        .procedimento = "ImportaRetornoFactoringNa",
        .bancos = {.arquivo = 237, .titulo = 237, .conta = 237, .liquidacao = 237},
        .msg_nome_arquivo = "Nome do arquivo fora do padrão para o Banco Bradesco.",
        .msg_layout = "Layout \"CNAB240\" não disponível para o Factoring NA.",
        .cabecalho_credito = {296, 6},
        .numero_conta = {31, 6},
        .nosso_numero = {63, 17},
        .despesa_soma = {},
        .credito = {296, 6},
        .credito_caucionada = {111, 6},
        .credito_zeros_ocorrencia = true,
        .motivos = {.forma = FormaMotivo::Pares, .campo = {319, 20}, .tabela = TabelaMotivosFaturizacao()},
        .credito_do_cabecalho = true,
        .ocorrencias_liquidam = kLiquidam,
    };
}

}  // namespace
}  // namespace korva

KORVA_RETORNO_400(ex_importa_retorno_cobranca_factoring_na, ImportaRetornoFactoringNa, korva::Leiaute);
