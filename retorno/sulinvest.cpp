// SulInvest, a factoring house collecting through Bradesco: CNAB 400 only, no
// operation date, and its own liquidating occurrences.
#include "retorno/bradesco.h"

namespace korva {
namespace {

constexpr int kLiquidam[] = {6, 15, 17, 90, 92};

retorno::Retorno400 Leiaute() {
    using namespace retorno;
    Retorno400 l = RetornoFactoringBradesco400("ImportaRetornoCobrancaSulInvest",
                                               "Nome do arquivo fora do padrão para o Banco Bradesco.",
                                               "Layout \"CNAB240\" não disponível para o Bradesco.");
    l.ocorrencias_liquidam = kLiquidam;
    return l;
}

}  // namespace
}  // namespace korva

KORVA_RETORNO_400(ex_importa_retorno_cobranca_sulinvest, ImportaRetornoCobrancaSulInvest, korva::Leiaute);
