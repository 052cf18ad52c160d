// ZFAC on the COBRANCA layout: Kobold's fields but for the upper-cased name
// and numbers, the face value, the discount and rebate, the last ten digits
// of the phone, and no nosso número.
#include "remessa/factoring_cobranca.h"
#include "remessa/lista_geradores.h"

namespace korva::remessa {
namespace {

using namespace notacao;

// The first 30 characters are kept before upper-casing, so a longer name loses its tail.
constexpr Campo kNomeEmpresa[] = {
    {48, 77, 30, col("NOME_EMPRESA"), {first(30), upper, B(30), folded}},
};

constexpr Campo kSeuNumero[] = {
    {31, 62, 32, col("SEU_NUMERO"), {first(32), upper, B(32)}},
};
// With no nosso número, 63-72 are ten zeros and 73-108 are 36 blanks.
constexpr Campo kSemNossoNumero[] = {
    {63, 72, 10, zeros},
    {73, 108, 36, brancos},
};
constexpr Campo kNumeroTitulo[] = {
    {111, 120, 10, col("NUMERO_TITULO"), {first(10), upper, B(10)}},
};
constexpr Campo kValor[] = {
    {127, 139, 13, col("VALOR"), {Z(13)}},
};
constexpr Campo kDesconto[] = {
    {157, 169, 13, col("VALOR_DESCONTO"), {Z(13)}},
};
// last(10) keeps the end of the phone, so a 13-character phone loses its first three.
constexpr Campo kFone[] = {
    {176, 185, 10, col("FONE_CLIENTE"), {last(10), B(10)}},
};
constexpr Campo kAbatimento[] = {
    {250, 262, 13, col("VALOR_ABATIMENTO"), {Z(13)}},
};

// The header uses the shared company-code piece and this file's name; no date piece is passed.
constexpr auto kHeaderCampos = cobranca::Header(cobranca::kCodigoEmpresaHeader, kNomeEmpresa);
// Members not named here keep the struct's default values.
constexpr auto kDetalheCampos = cobranca::Detalhe({
    .nosso_numero = kSemNossoNumero,
    .seu_numero = kSeuNumero,
    .numero_titulo = kNumeroTitulo,
    .valor = kValor,
    .especie = cobranca::kEspecieDF,
    .desconto = kDesconto,
    .documento = kFone,
    .abatimento = kAbatimento,
});
constexpr Registro kHeader{"RegistroHeaderArquivo", 400, kHeaderCampos};
constexpr Registro kDetalhe{"RegistroDetalhe", 400, kDetalheCampos};

}  // namespace

// Uses cnab400::kTrailer and gives the two refusal messages, one for CNAB240 and one for any other
// unavailable layout.
const Gerador kGeradorZFAC = cobranca::Descritor(
    "GeraRemessaCobrancaZFAC", "ZFAC", kHeader, kDetalhe, cnab400::kTrailer,
    "Layout \"CNAB240\" não disponível para a Factoring ZFAC.", "Layout não disponível para a Factoring ZFAC.");

}  // namespace korva::remessa

KORVA_REMESSA_GERADOR(ex_gera_remessa_cobranca_zfac, GeraRemessaCobrancaZFAC, kGeradorZFAC);
