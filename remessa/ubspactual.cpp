// UBS Pactual on Itaú's Jan00 CNAB 400: a pledged-receivables service in the
// header, and neither the bank's number nor the rebate in the detail; the
// title's number from its start.
#include "remessa/itau_jan00.h"
#include "remessa/lista_geradores.h"

namespace korva::remessa {
namespace {

using namespace regras;

constexpr Campo kAbertura[] = {
    {1, 1, 1, lit("0")},
    {2, 2, 1, lit("1")},
    {3, 9, 7, lit("REMESSA")},
    {10, 11, 2, lit("18")},
    {12, 26, 15, lit("CAUCAO RECEBIV"), {CB}},
};
constexpr auto kInicioHeader =
    itau::InicioHeader(kAbertura, itau::kEmpresaHeader, itau::kBancoHeader, col("NOME_EMPRESA"));
constexpr auto kHeader = itau::Header400(kInicioHeader);

constexpr Campo kNossoNumero[] = {
    {63, 70, 8, Z},
};
constexpr Campo kAbatimento[] = {
    {206, 218, 13, Z},
};
// The title's number whole, not its last ten: a longer one is cut by the
// writer to its first ten, so the record keeps its 400 characters.
constexpr Campo kNumeroTitulo[] = {
    {111, 120, 10, col("NUMERO_TITULO"), {CB}},
};
constexpr auto kTitulo = itau::DetalheTitulo(kNumeroTitulo);
constexpr auto kCorpo = itau::CorpoDetalhe(kNossoNumero, kAbatimento, kTitulo);
constexpr Campo kDetalhe[] = {
    {1, 394, 394, bloco(kCorpo)},
    {395, 400, 6, bloco(cnab400::kSequencialLinha)},
};

constexpr Registro kRegistroHeader{"RegistroHeaderArquivo", 400, kHeader};
constexpr Registro kRegistroDetalhe{"RegistroDetalhe", 400, kDetalhe};

}  // namespace

const Gerador kGeradorUbsPactual{
    .procedimento = "GeraRemessaCobrancaUbsPactual",
    .banco = "Itaú",
    .itens = kItem400,
    .header = &kRegistroHeader,
    .detalhe = &kRegistroDetalhe,
    .trailer = &cnab400::kTrailer,
};

}  // namespace korva::remessa

KORVA_REMESSA_GERADOR(ex_gera_remessa_cobranca_ubspactual, GeraRemessaCobrancaUbsPactual, kGeradorUbsPactual);
