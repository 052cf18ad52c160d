// UBS Pactual (208): Itaú's record and reasons under its own bank code,
// without the account number, the operation date or the discount; the fee is
// not part of the amount paid, a pledged account is credited on the
// occurrence date, and no error rows are written.
#include "retorno/itau.h"

namespace korva {
namespace {

retorno::Retorno400 Leiaute() {
    retorno::Retorno400 l = retorno::RetornoItau400();
    l.procedimento = "ImportaRetornoCobrancaUbsPactual";
    l.bancos = {.arquivo = 208, .titulo = 208, .conta = 208, .liquidacao = 208};
    l.msg_nome_arquivo = "Nome do arquivo fora do padrão para o Banco Ubs Pactual.";
    l.msg_layout = "Layout \"CNAB240\" não disponível para o Ubs Pactual.";
    l.numero_conta = {};
    l.data_operacao = false;
    l.desconto = {};
    l.pago_com_despesa = false;
    l.credito_caucionada = {111, 6};
    l.apos_gravar = nullptr;
    return l;
}

}  // namespace
}  // namespace korva

KORVA_RETORNO_400(ex_importa_retorno_cobranca_ubspactual, ImportaRetornoCobrancaUbsPactual, korva::Leiaute);
