// Banco Industrial do Brasil (604): the bank's number at 127-134 finds the
// title with its key; when it finds none, the number at 63-72 is tried alone
// and becomes the row's NOSSO_NUMERO. One reason code at 87-88.
#include "retorno/industrial_brasil.h"

namespace korva {
namespace retorno {

Retorno400 RetornoIndustrialBrasil() {
    return {
        .procedimento = "ImportaRetornoCobrancaIndustrialBrasil",
        .bancos = {.arquivo = 604, .titulo = 604, .conta = 604, .liquidacao = 604},
        .msg_nome_arquivo = "Nome do arquivo fora do padrão para o Banco Industrial do Brasil.",
        .msg_layout = "Layout \"CNAB240\" não disponível para o Banco Industrial do Brasil.",
        .identificacao = {18, 20},
        .nosso_numero = {127, 8},
        .nosso_numero_segunda = {63, 10},
        .nosso_numero_da_segunda = true,
        .despesa_soma = {},
        .credito = {386, 6},
        .motivos = {.forma = FormaMotivo::CodigoUnico,
                    .campo = {87, 2},
                    .tabela = TabelaMotivosCorrespondenteIndustrial()},
        .codigo_empresa = CodigoEmpresa::NaoGrava,
    };
}

}  // namespace retorno
}  // namespace korva

KORVA_RETORNO_400(ex_importa_retorno_cobranca_industrial_brasil, ImportaRetornoCobrancaIndustrialBrasil,
                  korva::retorno::RetornoIndustrialBrasil);
