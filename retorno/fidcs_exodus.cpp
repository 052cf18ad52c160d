// FIDCS EXODUS, a fund collecting through Banco do Brasil: the bank's
// procedure on detail records of type "1" at the common positions, without
// reasons, and its own set of settling occurrences.
#include "retorno/brasil.h"

namespace korva {
namespace {

constexpr int kLiquidam[] = {1, 2, 3, 4, 5, 6, 32, 33, 67, 68, 69, 77, 79, 80, 82, 83, 84};

retorno::Retorno400 Leiaute() {
    using namespace retorno;
    Retorno400 l = RetornoBrasil7Posicoes();
    l.procedimento = "ImportaRetornoCobrancaFIDCSEXODUS";
    l.msg_layout = "Layout \"CNAB240\" não disponível para a Factoring FIDCS EXODUS.";
    l.tipos_detalhe = "1";
    l.identificacao = {38, 25};
    l.numero_conta = {18, 11};
    l.seu_numero = {38, 25};
    l.chave_conta = {38, 10};
    l.chave_titulo = {48, 15};
    l.nosso_numero = {63, 15};
    l.motivos = {.forma = FormaMotivo::Vazio};
    l.data_operacao = false;
    l.ocorrencias_liquidam = kLiquidam;
    l.le_colunas = nullptr;
    return l;
}

}  // namespace
}  // namespace korva

KORVA_RETORNO_400(ex_importa_retorno_cobranca_fidcs_exodus, ImportaRetornoCobrancaFIDCSEXODUS, korva::Leiaute);
