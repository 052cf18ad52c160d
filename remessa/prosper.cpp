// Prosper, its own CNAB 400: no remittance identification in the header
// before the company code.
#include "remessa/cnab400.h"
#include "remessa/lista_geradores.h"

namespace korva::remessa {
namespace {

using namespace regras;

// The file header. Each entry gives a field's first and last position, its size and its content.
// The entries run from 1 to 400 in order with no gap or overlap, so they fill exactly the 400
// bytes kRegistroHeader declares. Positions 2 to 26 are left blank, and the company code starts at
// 27. The sequence at 395 to 400 is the literal 000001, not a column.
constexpr Campo kHeader[] = {
    {1, 1, 1, lit("0")},
    {2, 26, 25, B},
    {27, 38, 12, col("CODIGO_EMPRESA_BANCO"), {CZ}},
    {39, 46, 8, B},
    {47, 76, 30, col("NOME_EMPRESA"), {C(30), U, CB, R}},
    {77, 94, 18, B},
    {95, 100, 6, col("DATA_REMESSA"), {CZ}},
    {101, 108, 8, B},
    {109, 110, 2, col("USO_BANCO_COBRANCA"), {CZ}},
    {111, 122, 12, Z},
    {123, 394, 272, B},
    {395, 400, 6, lit("000001")},
};

// Each title's detail record, again covering 1 to 400 without a gap. Spans 109 to 139 (31 bytes),
// 219 to 351 (133 bytes) and 395 to 400 take their fields from the shared CNAB 400 blocks, so each
// span's width must equal its block's total. CODIGO_EMPRESA_BANCO fills 18 to 29 here, as it fills
// 27 to 38 in the header.
constexpr Campo kDetalhe[] = {
    {1, 1, 1, lit("1")},
    {2, 3, 2, B},
    {4, 17, 14, col("INSCRICAO_EMPRESA"), {CZ}},
    {18, 29, 12, col("CODIGO_EMPRESA_BANCO"), {CZ}},
    {30, 37, 8, B},
    {38, 62, 25, col("SEU_NUMERO"), {C(25), U, CB}},
    {63, 74, 12, col("NOSSO_NUMERO"), {C(12), U, CB}},
    {75, 82, 8, B},
    {83, 85, 3, Z},
    {86, 106, 21, B},
    {107, 108, 2, col("CARTEIRA_IMPRESSAO"), {CZ}},
    {109, 139, 31, bloco(cnab400::kTituloDetalhe)},
    {140, 147, 8, B},
    {148, 149, 2, lit("01")},
    // Written as the host gives it, not translated to the bank's "A"/"N".
    {150, 150, 1, col("ACEITE_COBRANCA"), {C(1), U, CB}},
    {151, 156, 6, col("DATA_EMISSAO"), {CZ}},
    {157, 158, 2, lit("00")},
    {159, 160, 2, lit("00")},
    {161, 173, 13, col("VALOR_MORA_DIARIA"), {CZ}},
    {174, 179, 6, col("DATA_DESCONTO"), {CZ}},
    {180, 192, 13, col("VALOR_DESCONTO"), {CZ}},
    {193, 205, 13, B},
    {206, 218, 13, col("VALOR_ABATIMENTO"), {CZ}},
    {219, 351, 133, bloco(cnab400::kPagadorNome30)},
    {352, 381, 30, B},
    {382, 385, 4, B},
    {386, 391, 6, col("DATA_VENCIMENTO"), {CZ}},
    {392, 393, 2, col("DIAS_PROTESTO"), {CZ}},
    {394, 394, 1, B},
    {395, 400, 6, bloco(cnab400::kSequencialLinha)},
};

// Both records declare 400 bytes, the width each table above adds up to.
constexpr Registro kRegistroHeader{"RegistroHeaderArquivo", 400, kHeader};
constexpr Registro kRegistroDetalhe{"RegistroDetalhe", 400, kDetalhe};

}  // namespace

// Prosper's own header and detail, with the shared CNAB 400 item list and trailer; no query or
// following records are set here.
const Gerador kGeradorProsper{
    .procedimento = "GeraRemessaCobrancaProsper",
    .banco = "Prosper",
    .itens = kItem400,
    .header = &kRegistroHeader,
    .detalhe = &kRegistroDetalhe,
    .trailer = &cnab400::kTrailer,
};

}  // namespace korva::remessa

// Exports ex_gera_remessa_cobranca_prosper for the procedure GeraRemessaCobrancaProsper, the same
// name as .procedimento, over kGeradorProsper.
KORVA_REMESSA_GERADOR(ex_gera_remessa_cobranca_prosper, GeraRemessaCobrancaProsper, kGeradorProsper);
