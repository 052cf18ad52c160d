// Sifra - Opinião on Bradesco's format: Bradesco's header and trailer around
// a detail of its own arrangement (the client's phone where the company's
// number goes, that number near the end, the city and state after the postal
// code, no company identification); item 1 only.
#include "remessa/bradesco_mx.h"
#include "remessa/lista_geradores.h"

namespace korva::remessa {
namespace {

using namespace notacao;

// Discount and rebate summed whatever the collection type.
constexpr Campo kDescontos[] = {
    {174, 179, 6, col("DATA_DESCONTO"), {N(6)}},
    {180, 192, 13, calc("VALOR_DESCONTO", mx::DescontoMaisAbatimento), {N(13)}},
    {193, 218, 26, zeros},
};

constexpr Campo kDetalhe[] = {
    {1, 1, 1, lit("1")},
    {2, 37, 36, zeros},
    {38, 62, 25, col("FONE_CLIENTE"), {A(25)}},
    {63, 70, 8, zeros},
    {71, 82, 12, bloco(mx::kNossoNumero)},
    {83, 93, 11, zeros},
    {94, 94, 1, brancos},
    {95, 104, 10, col("NOTA_FISCAL"), {first(10), A(10)}},
    {105, 108, 4, brancos},
    {109, 147, 39, bloco(mx::kCobrancaTitulo)},
    {148, 149, 2, lit("01")},
    {150, 150, 1, bloco(mx::kAceiteN)},
    {151, 173, 23, bloco(mx::kEmissaoInstrucoesMora)},
    {174, 218, 45, bloco(kDescontos)},
    {219, 274, 56, bloco(mx::kPagador)},
    {275, 326, 52, bloco(mx::kRua)},
    {327, 334, 8, bloco(mx::kCepPagador)},
    {335, 349, 15, col("CIDADE_CLIENTE"), {first(15), upper, B(15), folded}},
    {350, 351, 2, col("UF_CLIENTE"), {first(2), upper, B(2), folded}},
    {352, 376, 25, col("SEU_NUMERO"), {upper, A(25)}},
    {377, 394, 18, brancos},
    {395, 400, 6, bloco(mx::kSequenciaConsulta)},
};
using Registros = mx::Registros<mx::kHeaderBradesco, kDetalhe, mx::kTrailerConsulta>;

}  // namespace

const Gerador kGeradorSifraOpiniao =
    mx::Descritor400<Registros>("GeraRemessaCobrancaSifraOpiniao", "Sifra - Opiniao");

}  // namespace korva::remessa

KORVA_REMESSA_GERADOR(ex_gera_remessa_cobranca_sifra_opiniao, GeraRemessaCobrancaSifraOpiniao,
                      kGeradorSifraOpiniao);
