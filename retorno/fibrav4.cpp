// Fibra version 4: version 3 with an 11-character bank number. The export
// table lists it under two ordinals.
#include "retorno/fibra.h"

namespace korva {
namespace {

retorno::Retorno400 Leiaute() {
    retorno::Retorno400 l = retorno::RetornoFibraV3();
    l.procedimento = "ImportaRetornoCobrancaFibraV4";
    l.nosso_numero = {63, 11};
    return l;
}

}  // namespace
}  // namespace korva

KORVA_RETORNO_400(ex_importa_retorno_cobranca_fibrav4, ImportaRetornoCobrancaFibraV4, korva::Leiaute);
