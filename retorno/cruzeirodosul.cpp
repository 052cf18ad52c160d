// Cruzeiro do Sul (229): its remittance writes the title key into the
// company's number field 117-126, which the bank echoes; the completion is
// given that number. The title is credited on the occurrence date, and only
// when it is liquidated.
#include <algorithm>

#include "platform/data/dataset.h"
#include "retorno/importador400.h"

namespace korva {
namespace {

constexpr int kCreditam[] = {6, 7, 8};

void Completa(retorno::Registro& r) {
    data::DataSet& ds = *r.form.cdsRetorno;
    const int ocorrencia = static_cast<int>(ds.FieldByName("CODIGO_OCORRENCIA").AsInteger());
    if (std::find(std::begin(kCreditam), std::end(kCreditam), ocorrencia) == std::end(kCreditam))
        ds.FieldByName("DATA_CREDITO").Clear();
    r.titulo = retorno::Chave(r.linha, {117, 10});
}

retorno::Retorno400 Leiaute() {
    using namespace retorno;
    return {
        .procedimento = "ImportaRetornoCobrancaCruzeiroDoSul",
        .bancos = {.arquivo = 229, .titulo = 229, .conta = 229, .liquidacao = 229},
        .msg_nome_arquivo = "Nome do arquivo fora do padrão para o Banco Cruzeiro do Sul.",
        .msg_layout = "Layout \"CNAB240\" não disponível para o Banco Cruzeiro do Sul.",
        .identificacao = {21, 17},
        .numero_conta = {32, 5},
        .seu_numero = {117, 10},
        .nosso_numero = {63, 12},
        .despesa_soma = {},
        .credito = {111, 6},
        .codigo_empresa = CodigoEmpresa::NaoGrava,
        .le_colunas = Completa,
    };
}

}  // namespace
}  // namespace korva

KORVA_RETORNO_400(ex_importa_retorno_cobranca_cruzeirodosul, ImportaRetornoCobrancaCruzeiroDoSul, korva::Leiaute);
