// Prosper (638): the common record; an entry it rejects carries a dash for
// each reason code, and no other occurrence has reasons.
#include "retorno/importador400.h"

namespace korva {
namespace {

constexpr retorno::Motivo kMotivos[] = {{3, "", "-"}};
constexpr int kComMotivos[] = {3};

retorno::Retorno400 Leiaute() {
    using namespace retorno;
    return {
        .procedimento = "ImportaRetornoCobrancaProsper",
        .bancos = {.arquivo = 638, .titulo = 638, .conta = 638, .liquidacao = 638},
        .msg_nome_arquivo = "Nome do arquivo fora do padrão para o Banco Prosper.",
        .msg_layout = "Layout \"CNAB240\" não disponível para o Prosper.",
        .identificacao = {18, 12},
        .nosso_numero = {63, 12},
        .despesa_soma = {},
        .credito = {111, 6},
        .motivos = {.forma = FormaMotivo::Pares, .campo = {378, 8}, .tabela = kMotivos, .ocorrencias = kComMotivos},
        .codigo_empresa = CodigoEmpresa::Numero,
        .codigo_empresa_coluna = {18, 12},
    };
}

}  // namespace
}  // namespace korva

KORVA_RETORNO_400(ex_importa_retorno_cobranca_prosper, ImportaRetornoCobrancaProsper, korva::Leiaute);
