// Banco Sofisa's second version: the correspondent's number is 11 characters.
#include "retorno/sofisa.h"

namespace korva {
namespace {

retorno::Retorno400 Leiaute() {
    retorno::Retorno400 l = retorno::RetornoSofisa();
    l.procedimento = "ImportaRetornoCobrancaSofisaV2";
    l.nosso_numero_correspondente = {63, 11};
    return l;
}

}  // namespace
}  // namespace korva

KORVA_RETORNO_400(ex_importa_retorno_cobranca_sofisa_v2, ImportaRetornoCobrancaSofisaV2, korva::Leiaute);
