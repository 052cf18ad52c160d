// Any bank's FEBRABAN CNAB 240 return: the bank is the one the host put on
// the return form.
#include "frame/export.h"
#include "platform/base/format.h"
#include "retorno/importador.h"
#include "retorno/importador240.h"
#include "retorno/importadores.h"

namespace korva {
namespace {

constexpr int kLiquidamU[] = {6, 9, 17, 25};
constexpr int kLiquidamTItau[] = {6, 8, 9, 10, 17, 25, 32};

retorno::Retorno240 Leiaute(double banco, int item) {
    retorno::Retorno240 l{
        .procedimento = "ImportaRetornoCobrancaCNAB240",
        .msg_nome_arquivo = "Nome do arquivo fora do padrão para o Banco " + fmt::FloatToStr(banco) + ".",
        .liquidam_u = kLiquidamU,
    };
    // Itaú keeps its own positions in the segment T and reports more
    // liquidating occurrences there.
    if (banco == 341) {
        l.nosso_numero = {41, 9};
        l.numero_conta = {31, 5};
        l.liquidam_t = kLiquidamTItau;
    }
    // Item "CNAB 400" reads the bank's number the CNAB 400 remittance gave the title.
    if (item == kLayoutCNAB400) l.nosso_numero = {47, 11};
    return l;
}

}  // namespace

void ImportaRetornoCobrancaCNAB240(TF_ArquivoRetornoDetalhe** form) {
    retorno::ImportaRetorno240(form, retorno::FormularioRetorno(form).CodigoBancoRetorno, Leiaute);
}

}  // namespace korva

KORVA_RETORNO_EXPORT(ex_importa_retorno_cobranca_cnab240, ImportaRetornoCobrancaCNAB240);
