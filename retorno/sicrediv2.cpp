// Sicredi's second version: the credit date as DDMMYY at 296-301.
#include "retorno/sicredi.h"

namespace korva {
namespace {

retorno::Retorno400 Leiaute() {
    retorno::Retorno400 l = retorno::RetornoSicredi();
    l.procedimento = "ImportaRetornoCobrancaSicrediV2";
    l.credito = {296, 6};
    l.formato_credito = retorno::FormatoData::DDMMAA;
    return l;
}

}  // namespace
}  // namespace korva

KORVA_RETORNO_400(ex_importa_retorno_cobranca_sicredi_v2, ImportaRetornoCobrancaSicrediV2, korva::Leiaute);
