// Banco Paulista (611): Banco Industrial do Brasil's record with narrower
// keys (account 38-45, title 46-58, its number 59-69), the credit date at
// 296-301, the occurrence date as the operation date, and the occurrence
// code itself decoded by Paulista's paired table.
#include "retorno/industrial_brasil.h"

namespace korva {
namespace {

retorno::Retorno400 Leiaute() {
    using namespace retorno;
    Retorno400 l = RetornoIndustrialBrasil();
    l.procedimento = "ImportaRetornoCobrancaPaulista";
    l.bancos = {.arquivo = 611, .titulo = 611, .conta = 611, .liquidacao = 611};
    l.msg_nome_arquivo = "Nome do arquivo fora do padrão para o Banco Paulista.";
    l.msg_layout = "Layout \"CNAB240\" não disponível para o Banco Paulista.";
    l.identificacao = {18, 14};
    l.seu_numero = {38, 21};
    l.chave_conta = {38, 8};
    l.chave_titulo = {46, 13};
    l.nosso_numero = {59, 11};
    l.nosso_numero_segunda = {};
    l.nosso_numero_da_segunda = false;
    l.credito = {296, 6};
    l.data_operacao = true;
    l.motivos = {.forma = FormaMotivo::CodigoUnico,
                 .campo = {109, 2},
                 .tabela = TabelaMotivosPaulista(),
                 .grupo = GrupoOcorrenciaPaulista};
    return l;
}

}  // namespace
}  // namespace korva

KORVA_RETORNO_400(ex_importa_retorno_cobranca_paulista, ImportaRetornoCobrancaPaulista, korva::Leiaute);
