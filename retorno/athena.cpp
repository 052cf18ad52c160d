// Athena: Bradesco's format; the bank movement follows the occurrence alone.
#include "retorno/bradesco.h"

namespace korva {
namespace {

constexpr int kLiquidam[] = {6, 15, 17};

retorno::Retorno400 Leiaute() {
    using namespace retorno;
    Retorno400 l = RetornoBradesco400();
    l.procedimento = "ImportaRetornoCobrancaAthena";
    l.msg_nome_arquivo = "Nome do arquivo fora do padrão para o Banco Athena.";
    l.msg_layout = "Layout \"CNAB240\" não disponível para o Athena.";
    l.ocorrencias_liquidam = kLiquidam;
    return l;
}

}  // namespace
}  // namespace korva

KORVA_RETORNO_400(ex_importa_retorno_cobranca_athena, ImportaRetornoCobrancaAthena, korva::Leiaute);
