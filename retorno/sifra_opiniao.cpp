// Sifra/Opinião (348): CNAB 400 only; its header date, identification and
// bank's number stand elsewhere, and it reports no charges.
#include "retorno/bradesco.h"

namespace korva {
namespace {

retorno::Retorno400 Leiaute() {
    using namespace retorno;
    Retorno400 l = RetornoFactoringBradesco400("ImportaRetornoCobrancaSifraOpiniao",
                                               "Nome do arquivo fora do padrão para o Banco Sifra/Opinião.",
                                               "Layout \"CNAB240\" não disponível para o Sifra/Opinião.");
    l.bancos = {.arquivo = 348, .titulo = 348, .conta = 348, .liquidacao = 348};
    l.cabecalho_credito = {126, 6};
    l.identificacao = {18, 11};
    l.nosso_numero = {127, 15};
    l.despesa = {};
    l.credito = {111, 6};
    l.credito_caucionada = {};
    return l;
}

}  // namespace
}  // namespace korva

KORVA_RETORNO_400(ex_importa_retorno_cobranca_sifra_opiniao, ImportaRetornoCobrancaSifraOpiniao, korva::Leiaute);
