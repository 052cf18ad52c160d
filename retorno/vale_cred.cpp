// ValeCred, a factoring house collecting through Bradesco: CNAB 400 only, no
// operation date.
#include "retorno/bradesco.h"

namespace korva {
namespace {

constexpr int kLiquidam[] = {6, 15, 17};

retorno::Retorno400 Leiaute() {
    using namespace retorno;
    Retorno400 l = RetornoFactoringBradesco400("ImportaRetornoCobrancaValeCred",
                                               "Nome do arquivo fora do padrão para o Factoring ValeCred.",
                                               "Layout \"CNAB240\" não disponível para a ValeCred.");
    l.ocorrencias_liquidam = kLiquidam;
    return l;
}

}  // namespace
}  // namespace korva

KORVA_RETORNO_400(ex_importa_retorno_cobranca_vale_cred, ImportaRetornoCobrancaValeCred, korva::Leiaute);
