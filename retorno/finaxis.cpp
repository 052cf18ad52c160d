// Finaxis (94) on Bradesco's format, with its own wording of two reasons.
#include "retorno/bradesco.h"

namespace korva {
namespace {

retorno::Retorno400 Leiaute() {
    using namespace retorno;
    Retorno400 l = RetornoBradesco400();
    l.procedimento = "ImportaRetornoCobrancaFinaxis";
    l.bancos = {.arquivo = 94, .titulo = 94, .conta = 94, .liquidacao = 94};
    l.msg_nome_arquivo = "Nome do arquivo fora do padrão para o Banco Finaxis.";
    l.msg_layout = "Layout \"CNAB240\" não disponível para o Finaxis.";
    l.motivos.tabela = TabelaMotivosFinaxis();
    return l;
}

}  // namespace
}  // namespace korva

KORVA_RETORNO_400(ex_importa_retorno_cobranca_finaxis, ImportaRetornoCobrancaFinaxis, korva::Leiaute);
