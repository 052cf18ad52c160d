// Unibanco (409), CNAB 400 with the density header.
#include "platform/base/utf8.h"
#include "remessa/cnab400.h"
#include "remessa/lista_geradores.h"

namespace korva::remessa {
namespace {

using namespace regras;

// The title's note goes on the slip only when the company prints it; it keeps
// its accents and case.
std::string Observacao(const Remessa& r) {
    // Only an IMPRIME_BOLETO of exactly 1 passes the note on; 0 or 2 give an empty string for the
    // field at 74-103.
    return r.Inteiro("IMPRIME_BOLETO") == 1 ? r.Texto("OBSERVACAO") : std::string();
}

// Unibanco compares the first character, upper-cased.
std::string Aceite(const Remessa& r) {
    // Example: "sim" gives "s", upper-cased to "S", so "A"; "Não" gives "N", and an empty text
    // compares as "" and also gives "N". The result is the single character at position 150.
    return utf8::UpperAscii(utf8::Left(r.Texto("ACEITE_COBRANCA"), 1)) == "S" ? "A" : "N";
}

// Agency, account and digit sit at 27-37 in the header. The detail reads the same three columns at
// 18-28, so both records name the same account.
constexpr Campo kEmpresaHeader[] = {
    {27, 30, 4, col("PREFIXO_AGENCIA"), {C(4), CZ}},
    {31, 36, 6, col("CONTA_CORRENTE"), {C(6), CZ}},
    {37, 37, 1, col("DIGITO_CONTA_CORRENTE"), {C(1), CB}},
    {38, 46, 9, Z},
};
// The literal has 11 characters, fewer than its 18 positions, so CB settles the remaining seven.
constexpr Campo kBancoHeader[] = {
    {77, 94, 18, lit("409UNIBANCO"), {CB}},
};
// Zeros from 109 to 394: 394 - 109 + 1 = 286 positions.
constexpr Campo kFillerHeader[] = {
    {109, 394, 286, Z},
};
constexpr auto kHeader = cnab400::LeiauteDensidade400(kEmpresaHeader, kBancoHeader, kFillerHeader);

// Each piece's width is end - start + 1, and the pieces run from 1 to 400 without gaps or
// overlaps, matching the 400 given to kRegistroDetalhe. A change to one width must shift its
// neighbours.
constexpr Campo kDetalhe[] = {
    {1, 1, 1, lit("1")},
    {2, 17, 16, bloco(cnab400::kEmpresaDetalhe)},
    {18, 21, 4, col("PREFIXO_AGENCIA"), {C(4), CZ}},
    {22, 27, 6, col("CONTA_CORRENTE"), {C(6), CZ}},
    {28, 28, 1, col("DIGITO_CONTA_CORRENTE"), {C(1), CB}},
    {29, 29, 1, lit("0")},
    {30, 37, 8, Z},
    {38, 62, 25, col("SEU_NUMERO"), {C(25), U, CB}},
    {63, 73, 11, col("NOSSO_NUMERO"), {C(11), U, CZ}},
    {74, 103, 30, calc("OBSERVACAO", Observacao), {C(30), CB}},
    {104, 107, 4, lit("R$14")},
    {108, 108, 1, col("CARTEIRA_IMPRESSAO"), {C(1), CZ}},
    {109, 139, 31, bloco(cnab400::kTituloDetalhe)},
    {140, 142, 3, lit("409")},
    {143, 147, 5, Z},
    {148, 149, 2, lit("01")},
    {150, 150, 1, calc("ACEITE_COBRANCA", Aceite)},
    {151, 156, 6, col("DATA_EMISSAO"), {CZ}},
    {157, 158, 2, lit("05")},
    {159, 160, 2, lit("05")},
    {161, 173, 13, col("VALOR_MORA_DIARIA"), {CZ}},
    {174, 179, 6, col("DATA_DESCONTO"), {CZ}},
    {180, 192, 13, col("VALOR_DESCONTO"), {CZ}},
    {193, 205, 13, B},
    {206, 218, 13, col("VALOR_ABATIMENTO"), {CZ}},
    {219, 234, 16, bloco(cnab400::kInscricaoPagador)},
    {235, 264, 30, col("RAZAO_SOCIAL_CLIENTE"), {C(30), U, CB, R}},
    {265, 274, 10, B},
    {275, 304, 30, col("ENDERECO_CLIENTE"), {C(30), U, CB, R}},
    {305, 314, 10, B},
    {315, 326, 12, bloco(cnab400::kBairroPagador)},
    {327, 351, 25, bloco(cnab400::kCepCidadeUfPagador)},
    {352, 381, 30, B},
    {382, 391, 10, Z},
    {392, 393, 2, col("DIAS_PROTESTO"), {CZ}},
    {394, 394, 1, lit("0")},
    {395, 400, 6, bloco(cnab400::kSequencialLinha)},
};

// The trailer is its own rather than cnab400::kTrailer: a 9, zeros up to 394, and the line total
// from TOTAL_LINHAS at 395-400.
constexpr Campo kTrailer[] = {
    {1, 1, 1, lit("9")},
    {2, 394, 393, Z},
    {395, 400, 6, col("TOTAL_LINHAS"), {CZ}},
};

constexpr Registro kRegistroHeader{"RegistroHeaderArquivo", 400, kHeader};
constexpr Registro kRegistroDetalhe{"RegistroDetalhe", 400, kDetalhe};
constexpr Registro kRegistroTrailer{"RegistroTrailerArquivo", 400, kTrailer};

}  // namespace

// The header, detail and trailer are all records declared in this file.
const Gerador kGeradorUnibanco{
    .procedimento = "GeraRemessaCobrancaUnibanco",
    .banco = "Unibanco",
    .itens = kItem400,
    .header = &kRegistroHeader,
    .detalhe = &kRegistroDetalhe,
    .trailer = &kRegistroTrailer,
};

}  // namespace korva::remessa

KORVA_REMESSA_GERADOR(ex_gera_remessa_cobranca_unibanco, GeraRemessaCobrancaUnibanco, kGeradorUnibanco);
