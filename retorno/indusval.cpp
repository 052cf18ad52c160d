// Indusval (653) on Fibra's record: a 24-digit title key at 39-62, a 20-character
// bank number at 63-82 that is also the account number of the account lookup
// (there is no account key), the credit date at 315-320 and one reason code at
// 334-335 whatever the occurrence. A title key longer than a number holds
// exactly names no title.
#include "retorno/fibra.h"

namespace korva {
namespace {

retorno::Retorno400 Leiaute() {
    using namespace retorno;
    Retorno400 l = RetornoFibraV3();
    l.procedimento = "ImportaRetornoCobrancaIndusval";
    l.bancos = {.arquivo = 653, .titulo = 653, .conta = 653, .liquidacao = 653};
    l.msg_nome_arquivo = "Nome do arquivo fora do padrão para o Indusval.";
    l.msg_layout = "Layout \"CNAB240\" não disponível para o Indusval.";
    l.chave_titulo = {39, 24};
    l.nosso_numero = {63, 20};
    l.chave_conta = {};
    l.numero_conta = {63, 20};
    l.carteira = {};
    l.data_operacao_se_data = false;
    l.credito = {315, 6};
    l.motivos = {.forma = FormaMotivo::Pares, .campo = {334, 2}, .tabela = TabelaMotivosIndusval()};
    return l;
}

}  // namespace
}  // namespace korva

KORVA_RETORNO_400(ex_importa_retorno_cobranca_indusval, ImportaRetornoCobrancaIndusval, korva::Leiaute);
