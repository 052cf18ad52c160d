// INTERCAP (630) on Rendimento's layout: the company's code at the bank in
// place of its identification, no nosso número, and the title's own number
// (its first 10 characters) as the title number.
#include "remessa/lista_geradores.h"
#include "remessa/rendimento.h"

namespace korva::remessa {
namespace {

using namespace rendimento;

// The company's code at the bank fills the whole 20-position company area, 27-46.
constexpr Campo kEmpresaHeader[] = {
    {27, 46, 20, col("CODIGO_EMPRESA_BANCO"), {FN}},
};
constexpr Campo kBancoHeader[] = {
    {77, 79, 3, lit("630")},
    {80, 94, 15, lit("INTERCAP"), {FA}},
};
constexpr auto kHeaderCampos = Header(kEmpresaHeader, kBancoHeader, kFillerHeader);
constexpr Registro kRegistroHeader{"RegistroHeaderArquivo", 400, kHeaderCampos};

// CODIGO_EMPRESA_BANCO takes 18-37, where other banks on this layout put the identification; 38-62
// stays blank, so no seu número is written here.
constexpr Campo kEmpresa[] = {
    {2, 17, 16, bloco(kInscricaoEmpresa)},
    {18, 37, 20, col("CODIGO_EMPRESA_BANCO"), {FA}},
    {38, 62, 25, B},
};
// 63-107 has no nosso número: eight zeros, then blanks up to Rendimento's shared blanks from 84.
constexpr Campo kSemNossoNumero[] = {
    {63, 70, 8, lit("00000000")},
    {71, 83, 13, B},
    {84, 107, 24, bloco(kBrancos84)},
};
// Wallet "1" on every title.
constexpr Campo kCarteira[] = {{108, 108, 1, lit("1")}};
// SEU_NUMERO fills the 10-position title number at 111-120.
constexpr Campo kSeuNumero[] = {{111, 120, 10, col("SEU_NUMERO"), {U, FA}}};
constexpr Campo kBanco[] = {{140, 142, 3, lit("630")}};
// Titulo fits the wallet, title number and bank pieces into Rendimento's title section.
constexpr auto kTitulo = Titulo(kCarteira, kSeuNumero, kBanco);

// The payer's CEP, city and state, 8 + 15 + 2 positions over 327-351.
constexpr Campo kLocal[] = {
    {327, 334, 8, col("CEP_CLIENTE"), {U, FN, R}},
    {335, 349, 15, col("CIDADE_CLIENTE"), {U, FA, R}},
    {350, 351, 2, col("UF_CLIENTE"), {U, FA, R}},
};
// Protest days, then a fixed "0" at 394.
constexpr Campo kProtesto[] = {
    {392, 393, 2, col("DIAS_PROTESTO"), {U, FN, R}},
    {394, 394, 1, lit("0")},
};
constexpr auto kPagadorSacador = PagadorSacador(kLocal, kProtesto);

// Rendimento's encargos block goes in unchanged between the title and the payer.
constexpr auto kDetalhe =
    correspondente::Detalhe(kEmpresa, kSemNossoNumero, kTitulo, kEncargos, kPagadorSacador, kSequencialLinha);
constexpr Registro kRegistroDetalhe{"RegistroDetalhe", 400, kDetalhe};

}  // namespace

// Rendimento's Descritor supplies the trailer and the rest of the generator.
const Gerador kGeradorINTERCAP =
    rendimento::Descritor("GeraRemessaCobrancaINTERCAP", "INTERCAP", kRegistroHeader, kRegistroDetalhe);

}  // namespace korva::remessa

KORVA_REMESSA_GERADOR(ex_gera_remessa_cobranca_intercap, GeraRemessaCobrancaINTERCAP, kGeradorINTERCAP);
