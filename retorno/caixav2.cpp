// Caixa's second version: the account in the header at 31-37, the company
// identification at 21-27, and the operation date.
#include "retorno/caixa.h"

namespace korva {
namespace {

retorno::Retorno400 Leiaute() {
    retorno::Retorno400 l = retorno::RetornoCaixa();
    l.procedimento = "ImportaRetornoCobrancaCaixaV2";
    l.conta_arquivo = {31, 7};
    l.identificacao = {21, 7};
    l.data_operacao = true;
    return l;
}

}  // namespace
}  // namespace korva

KORVA_RETORNO_400(ex_importa_retorno_cobranca_caixav2, ImportaRetornoCobrancaCaixaV2, korva::Leiaute);
