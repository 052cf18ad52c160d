// CreditPartners, a factoring house whose titles are collected through Itaú
// (341): the title is found by the house's own identifier, or else by the
// bank's number; no account is looked up. The row keeps the identifier, the
// title number and the due date the house sends.
#include "platform/data/dataset.h"
#include "retorno/importador400.h"

namespace korva {
namespace {

constexpr int kLiquidam[] = {5, 36, 37, 43, 72};

void Completa(retorno::Registro& r) {
    using namespace retorno;
    data::DataSet& ds = *r.form.cdsRetorno;
    ds.FieldByName("NUMERO_TITULO").SetAsString(Texto(r.linha, {117, 10}));
    data::Field& vencimento = ds.FieldByName("DATA_VENCIMENTO");
    vencimento.Clear();
    if (auto d = DataDDMMAA(Bruto(r.linha, {147, 6}))) vencimento.SetAsDateTime(*d);
    ds.FieldByName("IDENTIFICADOR_TITULO_BANCO").SetAsString(Texto(r.linha, {189, 9}));
}

retorno::Retorno400 Leiaute() {
    using namespace retorno;
    return {
        .procedimento = "ImportaRetornoCobrancaCreditPartners",
        .bancos = {.arquivo = 237, .titulo = 341, .conta = 341, .liquidacao = 341},
        .msg_nome_arquivo = "Nome do arquivo fora do padrão para o Banco Bradesco.",
        .msg_layout = "Layout \"CNAB240\" não disponível para o Bradesco.",
        .nosso_numero = {63, 17},
        .despesa = {},
        .despesa_soma = {},
        .desconto = {241, 13},
        .credito = {296, 6},
        .busca_titulo = BuscaTitulo::Identificador,
        .identificador_titulo = {189, 9},
        .localiza_conta = false,
        .motivos = {.forma = FormaMotivo::Pares, .campo = {378, 8}, .tabela = TabelaMotivosFaturizacaoCreditPartners()},
        .codigo_empresa = CodigoEmpresa::Numero,
        .codigo_empresa_coluna = {24, 6},
        .ocorrencias_liquidam = kLiquidam,
        .le_colunas = Completa,
    };
}

}  // namespace
}  // namespace korva

KORVA_RETORNO_400(ex_importa_retorno_cobranca_creditpartners, ImportaRetornoCobrancaCreditPartners, korva::Leiaute);
