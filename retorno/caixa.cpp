// Caixa (104): CNAB 400 only, the account number from the header.
#include "retorno/caixa.h"

namespace korva {
namespace retorno {

Retorno400 RetornoCaixa() {
    return {
        .procedimento = "ImportaRetornoCobrancaCaixa",
        .bancos = {.arquivo = 104, .titulo = 104, .conta = 104, .liquidacao = 104},
        .msg_nome_arquivo = "Nome do arquivo fora do padrão para o Banco Caixa.",
        .msg_layout = "Layout \"CNAB240\" não disponível para o banco Caixa.",
        .tipo_conta_arquivo = "0",
        .conta_arquivo = {6, 5},
        .identificacao = {22, 6},
        // The company's number is the title key alone; the account is found
        // by the header's number.
        .seu_numero = {117, 10},
        .chave_conta = {},
        .chave_titulo = {117, 10},
        .nosso_numero = {57, 17},
        .despesa = {176, 13},
        .despesa_soma = {},
        .desconto = {241, 13},
        .credito = {294, 6},
        // One code: characters 2 and 3 of the three-character field.
        .motivos = {.forma = FormaMotivo::Pares,
                    .campo = {80, 3},
                    .tabela = TabelaMotivosCaixa(),
                    .peca = 3,
                    .codigo_na_peca = {2, 2}},
        .codigo_empresa = CodigoEmpresa::NaoGrava,
    };
}

}  // namespace retorno
}  // namespace korva

KORVA_RETORNO_400(ex_importa_retorno_cobranca_caixa, ImportaRetornoCobrancaCaixa, korva::retorno::RetornoCaixa);
