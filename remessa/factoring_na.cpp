// Factoring NA on the FATURIZACAO layout, version "V.1.5": a header, one
// detail a title with the query's line numbers, and the trailer.
#include "remessa/faturizacao.h"
#include "remessa/lista_geradores.h"

namespace korva::remessa {
namespace {

using namespace notacao;

constexpr Campo kBanco[] = {
    {80, 94, 15, lit("NAFM"), {B(15)}},
};
constexpr Campo kVersao[] = {
    {381, 385, 5, lit("V.1.5")},
    {386, 394, 9, lit("000000000")},
};

constexpr auto kHeaderCampos = faturizacao::Header(faturizacao::kNomeEmpresa, kBanco, kVersao);
constexpr auto kDetalheCampos = faturizacao::Detalhe({});
constexpr Registro kHeader{"RegistroHeaderArquivo", 400, kHeaderCampos};
constexpr Registro kDetalhe{"RegistroDetalhe", 400, kDetalheCampos};

}  // namespace

const Gerador kGeradorFactoringNA = faturizacao::Descritor(
    "GeraRemessaCobrancaFactoringNA", "NA", kHeader, kDetalhe, cnab400::kTrailer, {},
    "Layout \"CNAB240\" não disponível para a Factoring NA.", "Layout não disponível para a Factoring NA.");

}  // namespace korva::remessa

KORVA_REMESSA_GERADOR(ex_gera_remessa_cobranca_factoring_na, GeraRemessaCobrancaFactoringNA, kGeradorFactoringNA);
