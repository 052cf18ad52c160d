// RedFactoring, a factoring house collecting through Bradesco: CNAB 400 only,
// no operation date, credited on the occurrence date whatever the account.
#include "retorno/bradesco.h"

namespace korva {
namespace {

constexpr int kLiquidam[] = {6, 15, 17};

retorno::Retorno400 Leiaute() {
    using namespace retorno;
    Retorno400 l = RetornoFactoringBradesco400("ImportaRetornoCobrancaRedFactoring",
                                               "Nome do arquivo fora do padrão para o Banco Bradesco.",
                                               "Layout \"CNAB240\" não disponível para o Bradesco.");
    l.credito = {111, 6};
    l.credito_caucionada = {};
    l.ocorrencias_liquidam = kLiquidam;
    return l;
}

}  // namespace
}  // namespace korva

KORVA_RETORNO_400(ex_importa_retorno_RedFactoring, ImportaRetornoCobrancaRedFactoring, korva::Leiaute);
