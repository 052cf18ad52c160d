// Fibra's first layout: a 12-character company identification, no wallet and
// no operation date, the credit date at 296-301 and up to ten reason codes at
// 302-321 in the bank's old table.
#include "retorno/fibra.h"

namespace korva {
namespace {

retorno::Retorno400 Leiaute() {
    using namespace retorno;
    Retorno400 l = RetornoFibraV3();
    l.procedimento = "ImportaRetornoCobrancaFibra";
    l.identificacao = {18, 12};
    l.carteira = {};
    l.data_operacao_se_data = false;
    l.credito = {296, 6};
    l.motivos = {.forma = FormaMotivo::Pares, .campo = {302, 20}, .tabela = TabelaMotivosFibra()};
    return l;
}

}  // namespace
}  // namespace korva

KORVA_RETORNO_400(ex_importa_retorno_cobranca_fibra, ImportaRetornoCobrancaFibra, korva::Leiaute);
