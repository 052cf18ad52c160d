// Banco Real (356), the oldest layout: its own query Q_ArquivoReal, no layout
// choice, and a message record (type 8) after each detail.
#include "platform/base/utf8.h"
#include "remessa/cnab400.h"
#include "remessa/legado.h"
#include "remessa/lista_geradores.h"

namespace korva::remessa {
namespace {

using namespace regras;

// The company's CNPJ in its three parts (root, branch, check digits).
template <int inicio, int tamanho>
std::string TrechoCnpj(const Remessa& r) {
    // Cuts tamanho characters from CNPJ_EMPRESA, starting at inicio. The detail's calls <1, 8>,
    // <9, 4> and <13, 2> take a 14-character CNPJ's root, branch and check digits into positions 4
    // to 17.
    return std::string(utf8::Copy(r.Texto("CNPJ_EMPRESA"), inicio, tamanho));
}

// Positions 27 to 46 of the header: "0", agency, "0", account, then blanks. This is the same
// sequence the detail writes at 18 to 37.
constexpr Campo kEmpresaHeader[] = {
    {27, 27, 1, lit("0")},
    {28, 31, 4, col("AGENCIA")},
    {32, 32, 1, lit("0")},
    {33, 39, 7, col("CONTA"), {CB}},
    {40, 46, 7, B},
};
// The bank code and its name. The literal carries its own trailing blanks to fill all 15
// positions.
constexpr Campo kBancoHeader[] = {
    {77, 79, 3, lit("356")},
    {80, 94, 15, lit("BANCO REAL     ")},
};
// Blanks from the end of the date area up to the header's sequence number.
constexpr Campo kFillerHeader[] = {
    {109, 394, 286, B},
};
// LeiauteDensidade400 puts these three pieces, at 27 to 46, 77 to 94 and 109 to 394, into a CNAB
// 400 header.
constexpr auto kHeader = cnab400::LeiauteDensidade400(kEmpresaHeader, kBancoHeader, kFillerHeader);

// The detail, 1 to 400 without a gap. It uses its own table, not the shared blocks, except for the
// drawer at 219 to 351. The CNPJ comes from one column through three computed fields. The sequence
// is read from SEQUENCIAL_LINHA rather than counted.
constexpr Campo kDetalhe[] = {
    {1, 1, 1, lit("1")},
    {2, 3, 2, lit("02")},
    {4, 11, 8, calc("CNPJ_EMPRESA", TrechoCnpj<1, 8>), {C(8), CZ}},
    {12, 15, 4, calc("CNPJ_EMPRESA", TrechoCnpj<9, 4>), {CZ}},
    {16, 17, 2, calc("CNPJ_EMPRESA", TrechoCnpj<13, 2>), {CZ}},
    {18, 18, 1, lit("0")},
    {19, 22, 4, col("AGENCIA")},
    {23, 23, 1, lit("0")},
    {24, 30, 7, col("CONTA"), {CB}},
    {31, 37, 7, B},
    {38, 62, 25, col("SEQUENCIAL_TITULO_RECEBER"), {CB}},
    {63, 64, 2, lit("00")},
    {65, 71, 7, col("NUMERO_TITULO_BANCO")},
    {72, 72, 1, lit("1")},
    {73, 74, 2, lit("00")},
    {75, 75, 1, lit("0")},
    {76, 88, 13, Z},
    {89, 95, 7, B},
    {96, 104, 9, Z},
    {105, 107, 3, B},
    {108, 108, 1, col("CARTEIRA")},
    {109, 110, 2, col("CODIGO_INSTRUCAO_COBRANCA")},
    {111, 120, 10, col("NUMERO_TITULO"), {CB}},
    {121, 126, 6, col("DATA_VENCIMENTO")},
    {127, 139, 13, col("VALOR")},
    {140, 142, 3, lit("356")},
    {143, 147, 5, lit("00000")},
    {148, 149, 2, lit("07")},
    {150, 150, 1, lit("A")},
    {151, 156, 6, col("DATA_EMISSAO")},
    {157, 158, 2, lit("00")},
    {159, 160, 2, B},
    {161, 161, 1, lit("0")},
    {162, 173, 12, col("MORA_DIARIA")},
    {174, 179, 6, col("DATA_DESCONTO")},
    {180, 192, 13, col("DESCONTO")},
    {193, 205, 13, Z},
    {206, 218, 13, col("ABATIMENTO")},
    {219, 351, 133, bloco(legado::kPagador)},
    {352, 391, 40, B},
    {392, 392, 1, lit("0")},
    {393, 394, 2, lit("07")},
    {395, 400, 6, col("SEQUENCIAL_LINHA")},
};

// The query's QUEBRA (CR, LF, "8") closes the detail and opens this record:
// its line end is the detail's, its "8" the record's type.
constexpr Campo kMensagem[] = {
    {1, 1, 1, col("QUEBRA"), {Regra{Passo::Ultimos, 1}}},
    {2, 2, 1, lit("1")},
    {3, 3, 1, lit("0")},
    {4, 7, 4, col("AGENCIA")},
    {8, 8, 1, lit("0")},
    {9, 15, 7, col("CONTA"), {CB}},
    {16, 25, 10, col("NUMERO_TITULO"), {CB}},
    {26, 94, 69, col("MENSAGEM1"), {CB}},
    {95, 95, 1, lit("3")},
    {96, 164, 69, col("MENSAGEM2"), {CB}},
    {165, 165, 1, lit("3")},
    {166, 391, 226, B},
    {392, 394, 3, lit("000")},
    {395, 400, 6, col("SEQUENCIAL_LINHA2")},
};

// Its own trailer: the title count, the total amount and the line total all come from the query's
// columns.
constexpr Campo kTrailer[] = {
    {1, 1, 1, lit("9")},
    {2, 7, 6, col("QUANTIDADE_TITULOS")},
    {8, 20, 13, col("VALOR_TOTAL")},
    {21, 394, 374, B},
    {395, 400, 6, col("TOTAL_LINHAS")},
};

constexpr Registro kRegistroHeader{"RegistroHeaderArquivo", 400, kHeader};
constexpr Registro kRegistroDetalhe{"RegistroDetalhe", 400, kDetalhe};
constexpr Registro kRegistroMensagem{"RegistroMensagem", 400, kMensagem};
constexpr Registro kRegistroTrailer{"RegistroTrailerArquivo", 400, kTrailer};
// The message record. As a following record it is written after each detail, its "8" supplied by
// the detail's QUEBRA.
constexpr Seguinte kSeguintes[] = {{&kRegistroMensagem}};

}  // namespace

// No item list and no layout read (le_leiaute false). Every column named above, QUEBRA and
// SEQUENCIAL_LINHA2 among them, must come from Q_ArquivoReal.
const Gerador kGeradorReal{
    .procedimento = "GeraRemessaCobrancaReal",
    .banco = "Real",
    .itens = 0,
    .header = &kRegistroHeader,
    .detalhe = &kRegistroDetalhe,
    .trailer = &kRegistroTrailer,
    .seguintes = kSeguintes,
    .consulta = &TF_ArquivoRemessaDetalhe::Q_ArquivoReal,
    .le_leiaute = false,
};

}  // namespace korva::remessa

// Exports ex_gera_remessa_cobranca_real for GeraRemessaCobrancaReal over kGeradorReal.
KORVA_REMESSA_GERADOR(ex_gera_remessa_cobranca_real, GeraRemessaCobrancaReal, kGeradorReal);
