// Banco Fibra, version 4: a second nosso-número field and the fine in the
// detail, and after the detail of a title with an invoice the NF-e record.
#include "remessa/fibra.h"
#include "remessa/lista_geradores.h"

namespace korva::remessa {
namespace {

using namespace regras;

// The first nosso-número field carries the number only for portfolio "6"
// (the query's portfolio of titles of bank 237), compared exactly.
std::string NossoNumeroCarteira6(const Remessa& r) {
    return r.Texto("CARTEIRA_IMPRESSAO") == "6" ? r.Texto("NOSSO_NUMERO") : std::string();
}

constexpr Campo kDetalhe[] = {
    {1, 62, 62, bloco(fibra::kDetalheInicio)},
    {63, 73, 11, calc("NOSSO_NUMERO", NossoNumeroCarteira6), {C(11), U, CZ}},
    {74, 86, 13, col("NOSSO_NUMERO"), {C(13), U, CZ}},
    {87, 400, 314, bloco(fibra::kDetalheNotaMeio)},
};
constexpr Registro kRegistroDetalhe{"RegistroDetalhe", 400, kDetalhe};

}  // namespace

const Gerador kGeradorFibraV4 = fibra::DescritorNota("GeraRemessaCobrancaFibraV4", fibra::kHeader, kRegistroDetalhe);

}  // namespace korva::remessa

KORVA_REMESSA_GERADOR(ex_gera_remessa_cobranca_fibra_v4, GeraRemessaCobrancaFibraV4, kGeradorFibraV4);
