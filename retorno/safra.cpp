// Safra (422): CNAB 400 only, three-digit rejection codes.
#include "retorno/safra.h"

namespace korva {
namespace retorno {

Retorno400 RetornoSafra() {
    return {
        .procedimento = "ImportaRetornoCobrancaSafra",
        .bancos = {.arquivo = 422, .titulo = 422, .conta = 422, .liquidacao = 422},
        .msg_nome_arquivo = "Nome do arquivo fora do padrão para o Banco Safra.",
        .msg_layout = "Layout \"CNAB240\" não disponível para o Safra.",
        .identificacao = {18, 14},
        .nosso_numero = {63, 8},
        // Safra credits on its own date whatever the account.
        .credito = {296, 6},
        .motivos = {.forma = FormaMotivo::CodigoUnico, .campo = {105, 3}, .tabela = TabelaMotivosSafra()},
    };
}

}  // namespace retorno
}  // namespace korva

KORVA_RETORNO_400(ex_importa_retorno_cobranca_safra, ImportaRetornoCobrancaSafra, korva::retorno::RetornoSafra);
