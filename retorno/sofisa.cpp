// Banco Sofisa (637), collected through a correspondent bank: records of
// types 1, 7 and 8 read alike; the bank's own number (95-107) finds the
// title; the wallet at 108 is the account lookup's; the company
// identification is kept as a number.
#include "retorno/sofisa.h"

namespace korva {
namespace retorno {

Retorno400 RetornoSofisa() {
    return {
        .procedimento = "ImportaRetornoCobrancaSofisa",
        .bancos = {.arquivo = 637, .titulo = 637, .conta = 637, .liquidacao = 637},
        .msg_nome_arquivo = "Nome do arquivo fora do padrão para o Banco Sofisa.",
        .msg_layout = "Layout \"CNAB240\" não disponível para o Sofisa.",
        .tipos_detalhe = "178",
        .identificacao = {18, 20},
        .identificacao_numero = true,
        .nosso_numero = {95, 13},
        .nosso_numero_correspondente = {63, 8},
        .despesa_soma = {},
        .credito = {386, 6},
        .carteira = {108, 1},
        .motivos = {.forma = FormaMotivo::Pares, .campo = {378, 8}, .tabela = TabelaMotivosCorrespondenteSofisa()},
        .codigo_empresa = CodigoEmpresa::NaoGrava,
        .data_operacao = true,
    };
}

}  // namespace retorno
}  // namespace korva

KORVA_RETORNO_400(ex_importa_retorno_cobranca_sofisa, ImportaRetornoCobrancaSofisa, korva::retorno::RetornoSofisa);
