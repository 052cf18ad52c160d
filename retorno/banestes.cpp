// Banestes (21): Banco Industrial do Brasil's record without the second
// title lookup; no credit date is sent (the occurrence date is the credit
// date) and the reason is the occurrence code itself.
#include "retorno/industrial_brasil.h"

namespace korva {
namespace {

retorno::Retorno400 Leiaute() {
    retorno::Retorno400 l = retorno::RetornoIndustrialBrasil();
    l.procedimento = "ImportaRetornoCobrancaBanestes";
    l.bancos = {.arquivo = 21, .titulo = 21, .conta = 21, .liquidacao = 21};
    l.msg_nome_arquivo = "Nome do arquivo fora do padrão para o Banco Banestes.";
    l.msg_layout = "Layout \"CNAB240\" não disponível para o Banco Banestes.";
    l.nosso_numero_segunda = {};
    l.nosso_numero_da_segunda = false;
    l.credito = {};
    l.credito_movimento = true;
    l.motivos.campo = {109, 2};
    return l;
}

}  // namespace
}  // namespace korva

KORVA_RETORNO_400(ex_importa_retorno_cobranca_banestes, ImportaRetornoCobrancaBanestes, korva::Leiaute);
