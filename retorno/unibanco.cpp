// Unibanco (409): the common CNAB 400 return record.
#include "retorno/importador400.h"

namespace korva {
namespace {

// Only the fields that differ from Retorno400's defaults are named; every bank role takes 409, and
// identificacao reads eleven characters from position 18.
retorno::Retorno400 Leiaute() {
    using namespace retorno;
    // Reasons come in the Pares form from the six characters at 380, looked up in Unibanco's own
    // table.
    return {
        .procedimento = "ImportaRetornoCobrancaUnibanco",
        .bancos = {.arquivo = 409, .titulo = 409, .conta = 409, .liquidacao = 409},
        .msg_nome_arquivo = "Nome do arquivo fora do padrão para o Banco Unibanco.",
        .msg_layout = "Layout \"CNAB240\" não disponível para o Unibanco.",
        .identificacao = {18, 11},
        .nosso_numero = {63, 10},
        // Unibanco credits on the occurrence date.
        .credito = {111, 6},
        .motivos = {.forma = FormaMotivo::Pares, .campo = {380, 6}, .tabela = TabelaMotivosUnibanco()},
    };
}

}  // namespace
}  // namespace korva

KORVA_RETORNO_400(ex_importa_retorno_cobranca_unibanco, ImportaRetornoCobrancaUnibanco, korva::Leiaute);
