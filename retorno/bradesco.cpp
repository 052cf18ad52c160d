// Bradesco (237): CNAB 400, and the 444-character form read at the same
// positions.
#include "retorno/bradesco.h"

namespace korva {
namespace retorno {

Retorno400 RetornoBradesco400() {
    return {
        .procedimento = "ImportaRetornoCobrancaBradesco",
        .bancos = {.arquivo = 237, .titulo = 237, .conta = 237, .liquidacao = 237},
        .msg_nome_arquivo = "Nome do arquivo fora do padrão para o Banco Bradesco.",
        .msg_layout = "Layout \"CNAB240\" não disponível para o Bradesco.",
        .le_cnab444 = true,
        .cabecalho_credito = {380, 6},
        .identificacao = {21, 17},
        .numero_conta = {31, 6},
        .nosso_numero = {71, 11},
        .credito = {296, 6},
        // A pledged account is credited on the occurrence date.
        .credito_caucionada = {111, 6},
        .motivos = {.forma = FormaMotivo::Pares, .campo = {319, 20}, .tabela = TabelaMotivosBradesco()},
        .data_operacao = true,
        // The bank leaves the detail's credit date blank when the header's holds.
        .credito_do_cabecalho = true,
    };
}

Retorno400 RetornoFactoringBradesco400(std::string_view procedimento, std::string_view msg_nome_arquivo,
                                       std::string_view msg_layout) {
    Retorno400 l = RetornoBradesco400();
    l.procedimento = procedimento;
    l.msg_nome_arquivo = msg_nome_arquivo;
    l.msg_layout = msg_layout;
    l.le_cnab444 = false;
    l.data_operacao = false;
    return l;
}

}  // namespace retorno
}  // namespace korva

KORVA_RETORNO_400(ex_importa_retorno_cobranca_bradesco, ImportaRetornoCobrancaBradesco,
                  korva::retorno::RetornoBradesco400);
