// Daycoval's 10/2018 layout: the bank's own number (95-107) finds the title,
// the correspondent's (63-70) is kept beside it; the occurrence date is also
// the operation date.
#include "retorno/daycoval.h"

namespace korva {
namespace {

retorno::Retorno400 Leiaute() {
    retorno::Retorno400 l = retorno::RetornoDaycoval();
    l.procedimento = "ImportaRetornoCobrancaDaycovalv102018";
    l.nosso_numero_correspondente = l.nosso_numero;
    l.nosso_numero = {95, 13};
    l.data_operacao = true;
    return l;
}

}  // namespace
}  // namespace korva

KORVA_RETORNO_400(ex_importa_retorno_cobranca_daycoval_102018, ImportaRetornoCobrancaDaycovalv102018,
                  korva::Leiaute);
