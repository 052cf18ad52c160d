// SulInvest, a factoring house on Bradesco's format: item 1 only, details of
// 400 characters, the discount fields read as numbers, and where Bradesco puts
// the printed drawer's name, the client's phone.
#include "remessa/bradesco_mx.h"
#include "remessa/lista_geradores.h"

namespace korva::remessa {
namespace {

using namespace notacao;

// The house takes the client's phone in the drawer piece, on the accounts
// that print the drawer.
std::string FoneQuandoImpresso(const Remessa& r) {
    return cnab400::SacadorImpresso(r) ? r.Texto("FONE_CLIENTE") : std::string();
}

constexpr Campo kFoneCliente[] = {
    {335, 394, 60, calc("FONE_CLIENTE", FoneQuandoImpresso), {upper, A(60), folded}},
};

constexpr auto kDetalhe = mx::DetalheFactoring(kFoneCliente);
using Registros = mx::Registros<mx::kHeaderBradesco, kDetalhe, mx::kTrailerConsulta>;

}  // namespace

const Gerador kGeradorSulInvest =
    mx::Descritor400<Registros>("GeraRemessaCobrancaSulInvest", "Bradesco", mx::IdentificacaoEmpresa);

}  // namespace korva::remessa

KORVA_REMESSA_GERADOR(ex_gera_remessa_cobranca_sulinvest, GeraRemessaCobrancaSulInvest, kGeradorSulInvest);
