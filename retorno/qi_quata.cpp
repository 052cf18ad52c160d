// QI SCD (329): its titles are registered under Bradesco (237).
#include "retorno/bradesco.h"

namespace korva {
namespace {

retorno::Retorno400 Leiaute() {
    using namespace retorno;
    Retorno400 l = RetornoBradesco400();
    l.procedimento = "ImportaRetornoCobrancaQIQuata";
    // Only the titles are looked up under Bradesco's code 237. The file, the account and the
    // settlement stay under QI's 329. Every field and message not reset here keeps the Bradesco
    // layout's value.
    l.bancos = {.arquivo = 329, .titulo = 237, .conta = 329, .liquidacao = 329};
    l.msg_nome_arquivo = "Nome do arquivo fora do padrão para o Banco QI SCD.";
    l.msg_layout = "Layout \"CNAB240\" não disponível para o QI SCD.";
    return l;
}

}  // namespace
}  // namespace korva

KORVA_RETORNO_400(ex_importa_retorno_cobranca_qi_quata, ImportaRetornoCobrancaQIQuata, korva::Leiaute);
