// Itaú (341): CNAB 400 with the discount and the fee paid on top of the
// principal; the reasons by occurrence, and an error row for an instruction
// on a title the bank does not know. The January 2000 version and the new
// CNAB 400 are the same reading under two exports.
#include "retorno/itau.h"

namespace korva {
namespace retorno {

Retorno400 RetornoItau400() {
    return {
        .procedimento = "ImportaRetornoCobrancaItauVersaoJan00",
        .bancos = {.arquivo = 341, .titulo = 341, .conta = 341, .liquidacao = 341},
        .msg_nome_arquivo = "Nome do arquivo fora do padrão para o Banco Itaú.",
        .msg_layout = "Layout \"CNAB240\" não disponível para o Itaú.",
        .identificacao = {18, 12},
        .numero_conta = {24, 5},
        .seu_numero = {117, 10},
        .nosso_numero = {63, 8},
        .despesa_soma = {},
        .desconto = {241, 13},
        .pago_com_despesa = true,
        .credito = {296, 6},
        .motivos = {.forma = FormaMotivo::Pares, .campo = {378, 8}, .tabela = TabelaMotivosItau()},
        .codigo_empresa = CodigoEmpresa::NaoGrava,
        .data_operacao = true,
        .apos_gravar = RegistraInstrucaoRejeitada,
    };
}

}  // namespace retorno

namespace {

retorno::Retorno400 LeiauteNovo() {
    retorno::Retorno400 l = retorno::RetornoItau400();
    l.procedimento = "ImportaRetornoCobrancaItauNovoCNAB400";
    return l;
}

}  // namespace
}  // namespace korva

KORVA_RETORNO_400(ex_importa_retorno_cobranca_itau_jan00, ImportaRetornoCobrancaItauVersaoJan00,
                  korva::retorno::RetornoItau400);
KORVA_RETORNO_400(ex_importa_retorno_cobranca_itau_novoCNAB400, ImportaRetornoCobrancaItauNovoCNAB400,
                  korva::LeiauteNovo);
