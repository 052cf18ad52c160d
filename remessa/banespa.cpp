// Banespa, on Santander's CNAB 400 (033): the density header, the company's
// inscription blank-filled, the nosso número and company code as read, no
// collecting agency, a lower-case "i" in the account complement and a trailer
// with the number of titles.
#include "remessa/lista_geradores.h"
#include "remessa/santander.h"

namespace korva::remessa {
namespace {

using namespace regras;

constexpr Campo kEmpresaHeader[] = {
    {27, 46, 20, col("IDENTIFICACAO_EMPRESA_COBRANCA"), {CZ}},
};
constexpr Campo kFillerHeader[] = {
    {109, 394, 286, B},
};
constexpr auto kHeader = cnab400::LeiauteDensidade400(kEmpresaHeader, santander::kBancoHeader, kFillerHeader);

constexpr Campo kDetalhe[] = {
    {1, 1, 1, lit("1")},
    {2, 17, 16, bloco(cnab400::kEmpresaDetalhe)},
    {18, 37, 20, col("IDENTIFICACAO_EMPRESA_COBRANCA"), {CZ}},
    {38, 62, 25, bloco(santander::kSeuNumero)},
    {63, 70, 8, col("NOSSO_NUMERO"), {CZ}},
    {71, 142, 72, bloco(santander::kMultaTitulo)},
    {143, 147, 5, lit("00000")},
    {148, 382, 235, bloco(santander::kEspecieSacador)},
    {383, 385, 3, calc("CONTA_CORRENTE", santander::ComplementoContaBanespa)},
    {386, 400, 15, bloco(santander::kProtesto)},
};

constexpr Campo kTrailer[] = {
    {1, 1, 1, lit("9")},
    {2, 7, 6, inteiro("QTD_TITULOS"), {CZ}},
    {8, 20, 13, bloco(santander::kValorTotal)},
    {21, 394, 374, B},
    {395, 400, 6, col("TOTAL_LINHAS"), {CZ}},
};

constexpr Registro kRegistroHeader{"RegistroHeaderArquivo", 400, kHeader};
constexpr Registro kRegistroDetalhe{"RegistroDetalhe", 400, kDetalhe};
constexpr Registro kRegistroTrailer{"RegistroTrailerArquivo", 400, kTrailer};

}  // namespace

const Gerador kGeradorBanespa =
    santander::Descritor("GeraRemessaCobrancaBanespa", kRegistroHeader, kRegistroDetalhe, kRegistroTrailer);

}  // namespace korva::remessa

KORVA_REMESSA_GERADOR(ex_gera_remessa_cobranca_banespa, GeraRemessaCobrancaBanespa, kGeradorBanespa);
