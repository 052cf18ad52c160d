// Safra's later version: the same record, with the operation date.
#include "retorno/safra.h"

namespace korva {
namespace {

retorno::Retorno400 Leiaute() {
    retorno::Retorno400 l = retorno::RetornoSafra();
    l.procedimento = "ImportaRetornoCobrancaSafrav1";
    l.data_operacao = true;
    return l;
}

}  // namespace
}  // namespace korva

KORVA_RETORNO_400(ex_importa_retorno_cobranca_safrav1, ImportaRetornoCobrancaSafrav1, korva::Leiaute);
