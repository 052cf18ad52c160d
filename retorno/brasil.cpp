// Banco do Brasil (1): the CNAB 400 return for 7-position agreements, whose
// detail records are of type "7".
#include "retorno/brasil.h"

#include "platform/data/dataset.h"

namespace korva {
namespace retorno {
namespace {

void TiposCobranca(Registro& r) {
    data::DataSet& ds = *r.form.cdsRetorno;
    ds.FieldByName("TIPO_COBRANCA1").SetAsFloat(Numero(r.linha, {81, 1}));
    ds.FieldByName("TIPO_COBRANCA2").SetAsFloat(Numero(r.linha, {82, 1}));
}

}  // namespace

Retorno400 RetornoBrasil7Posicoes() {
    return {
        .procedimento = "ImportaRetornoCobrancaBrasil",
        .bancos = {.arquivo = 1, .titulo = 1, .conta = 1, .liquidacao = 1},
        .msg_nome_arquivo = "Nome do arquivo fora do padrão para o Banco do Brasil.",
        .msg_layout = "Layout \"CNAB240\" não disponível para o Banco do Brasil.",
        .tipos_detalhe = "7",
        .cabecalho_credito = {95, 6},
        // The company's control field the remittance wrote, one column later
        // than in the common record.
        .identificacao = {39, 25},
        .numero_conta = {23, 8},
        .seu_numero = {39, 25},
        .chave_conta = {39, 10},
        .chave_titulo = {49, 15},
        .nosso_numero = {64, 17},
        .despesa = {189, 13},
        .despesa_soma = {},
        .credito = {176, 6},
        .motivos = {.forma = FormaMotivo::CodigoUnico,
                    .campo = {87, 2},
                    .tabela = TabelaMotivosBB(),
                    .grupo = GrupoOcorrenciaBrasil},
        .codigo_empresa = CodigoEmpresa::NaoGrava,
        .data_operacao = true,
        .caucionada_movimento_ou_cabecalho = true,
        .le_colunas = TiposCobranca,
    };
}

}  // namespace retorno
}  // namespace korva

KORVA_RETORNO_400(ex_importa_retorno_cobranca_brasil, ImportaRetornoCobrancaBrasil,
                  korva::retorno::RetornoBrasil7Posicoes);
