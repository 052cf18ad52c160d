// Bocom BBM (107): titles and accounts are Santander's (33); the bank's number
// has one more character.
#include "retorno/bradesco.h"

namespace korva {
namespace {

retorno::Retorno400 Leiaute() {
    using namespace retorno;
    Retorno400 l = RetornoBradesco400();
    l.procedimento = "ImportaRetornoCobrancaBocomBBM";
    l.bancos = {.arquivo = 107, .titulo = 33, .conta = 33, .liquidacao = 107};
    l.msg_nome_arquivo = "Nome do arquivo fora do padrão para o Banco Bocom BBM.";
    l.msg_layout = "Layout \"CNAB240\" não disponível para o Bocom BBM.";
    l.nosso_numero = {71, 12};
    return l;
}

}  // namespace
}  // namespace korva

KORVA_RETORNO_400(ex_importa_retorno_cobranca_bocombbm, ImportaRetornoCobrancaBocomBBM, korva::Leiaute);
