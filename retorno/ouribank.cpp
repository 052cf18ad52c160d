// Ouribank (712) on Bradesco's format.
#include "retorno/bradesco.h"

namespace korva {
namespace {

// Bradesco's 400-position return with only the procedure name, bank code 712 in all four roles and
// the two messages replaced; every position and table stays Bradesco's.
retorno::Retorno400 Leiaute() {
    using namespace retorno;
    Retorno400 l = RetornoBradesco400();
    l.procedimento = "ImportaRetornoCobrancaOuribank";
    l.bancos = {.arquivo = 712, .titulo = 712, .conta = 712, .liquidacao = 712};
    l.msg_nome_arquivo = "Nome do arquivo fora do padrão para o Banco Ouribank.";
    l.msg_layout = "Layout \"CNAB240\" não disponível para o Ouribank.";
    return l;
}

}  // namespace
}  // namespace korva

KORVA_RETORNO_400(ex_importa_retorno_cobranca_ouribank, ImportaRetornoCobrancaOuribank, korva::Leiaute);
