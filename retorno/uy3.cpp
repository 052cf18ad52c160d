// UY3 (457) on Bradesco's format.
#include "retorno/bradesco.h"

namespace korva {
namespace {

retorno::Retorno400 Leiaute() {
    using namespace retorno;
    // Bradesco's record is taken whole; only the procedure name, the four bank codes (all 457) and
    // the two messages change, so any change to RetornoBradesco400 reaches UY3 too.
    Retorno400 l = RetornoBradesco400();
    l.procedimento = "ImportaRetornoCobrancaUY3";
    l.bancos = {.arquivo = 457, .titulo = 457, .conta = 457, .liquidacao = 457};
    l.msg_nome_arquivo = "Nome do arquivo fora do padrão para o Banco UY3.";
    l.msg_layout = "Layout \"CNAB240\" não disponível para o UY3.";
    return l;
}

}  // namespace
}  // namespace korva

KORVA_RETORNO_400(ex_importa_retorno_cobranca_uy3, ImportaRetornoCobrancaUY3, korva::Leiaute);
