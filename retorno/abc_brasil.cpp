// ABC Brasil (246) on Fibra's record: the title is found by the bank's own
// number at 95-107; the correspondent's number at 63-70 is only kept. The
// operation date is the movement date, null with it; the charges at 267-279.
#include "retorno/fibra.h"

namespace korva {
namespace {

retorno::Retorno400 Leiaute() {
    using namespace retorno;
    Retorno400 l = RetornoFibraV3();
    l.procedimento = "ImportaRetornoCobrancaAbcBrasil";
    l.bancos = {.arquivo = 246, .titulo = 246, .conta = 246, .liquidacao = 246};
    l.msg_nome_arquivo = "Nome do arquivo fora do padrão para o Banco Abc Brasil.";
    l.msg_layout = "Layout \"CNAB240\" não disponível para o Abc Brasil.";
    l.nosso_numero = {95, 13};
    l.nosso_numero_correspondente = {63, 8};
    l.data_operacao_se_data = false;
    l.data_operacao = true;
    l.encargos = {267, 13};
    l.motivos.tabela = TabelaMotivosCorrespondente();
    return l;
}

}  // namespace
}  // namespace korva

KORVA_RETORNO_400(ex_importa_retorno_cobranca_abc_brasil, ImportaRetornoCobrancaAbcBrasil, korva::Leiaute);
