// Votorantim (655), its own CNAB 400: a 23-character bank literal in the
// header and the detail's fields at positions of its own.
#include "remessa/cnab400.h"
#include "remessa/lista_geradores.h"

namespace korva::remessa {
namespace {

using namespace regras;

// The second instruction asks for protest when the portfolio gives days for it.
std::string SegundaInstrucao(const Remessa& r) { return r.Inteiro("DIAS_PROTESTO") > 0 ? "81" : "05"; }

constexpr Campo kHeader[] = {
    {1, 26, 26, bloco(cnab400::kAberturaHeader)},
    {27, 46, 20, B},
    {47, 76, 30, col("NOME_EMPRESA"), {C(30), U, CB, R}},
    {77, 99, 23, lit("655BANCO VOTORANTIM S/A")},
    {100, 105, 6, col("DATA_REMESSA"), {CZ}},
    {106, 389, 284, B},
    {390, 394, 5, lit("CL001")},
    {395, 400, 6, lit("000001")},
};

// The second instruction at 126-127 comes from SegundaInstrucao. A DIAS_PROTESTO of 5 gives "81";
// 0 or a negative count gives "05", the same as the first instruction's literal at 124-125.
// DIAS_PROTESTO is also written raw at 375-376, and DATA_VENCIMENTO goes both to 88-93 and to
// 369-374, so each of these columns feeds two places. Positions 170-182 are always thirteen zeros,
// whatever the columns hold.
constexpr Campo kDetalhe[] = {
    {1, 1, 1, lit("1")},
    {2, 17, 16, bloco(cnab400::kEmpresaDetalhe)},
    {18, 19, 2, B},
    {20, 29, 10, B},
    {30, 37, 8, col("CODIGO_EMPRESA_BANCO"), {CB}},
    {38, 62, 25, col("SEU_NUMERO"), {C(25), U, CB}},
    {63, 72, 10, col("NOSSO_NUMERO"), {C(10), U, CZ}},
    {73, 75, 3, col("CARTEIRA_IMPRESSAO"), {CZ}},
    {76, 77, 2, col("CODIGO_INSTRUCAO_COBRANCA"), {CZ}},
    {78, 87, 10, col("NUMERO_TITULO"), {C(10), CB}},
    {88, 93, 6, col("DATA_VENCIMENTO"), {CZ}},
    {94, 106, 13, col("VALOR"), {CZ}},
    {107, 109, 3, lit("655")},
    {110, 114, 5, lit("00001")},
    {115, 116, 2, lit("01")},
    // Written as the host gives it, not translated to the bank's "A"/"N".
    {117, 117, 1, col("ACEITE_COBRANCA"), {C(1), U, CB}},
    {118, 123, 6, col("DATA_EMISSAO"), {CZ}},
    {124, 125, 2, lit("05")},
    {126, 127, 2, calc("DIAS_PROTESTO", SegundaInstrucao)},
    {128, 137, 10, B},
    {138, 150, 13, col("VALOR_MORA_DIARIA"), {CZ}},
    {151, 156, 6, col("DATA_DESCONTO"), {CZ}},
    {157, 169, 13, col("VALOR_DESCONTO"), {CZ}},
    {170, 182, 13, lit("0000000000000")},
    {183, 195, 13, col("VALOR_ABATIMENTO"), {CZ}},
    {196, 197, 2, col("TIPO_INSCRICAO_CLIENTE"), {CZ}},
    {198, 211, 14, col("CPF_CNPJ_CLIENTE"), {CZ}},
    {212, 251, 40, col("RAZAO_SOCIAL_CLIENTE"), {C(40), U, CB, R}},
    {252, 291, 40, col("ENDERECO_CLIENTE"), {C(40), U, CB, R}},
    {292, 303, 12, col("BAIRRO_CLIENTE"), {C(12), U, CB, R}},
    {304, 311, 8, col("CEP_CLIENTE"), {CZ}},
    {312, 326, 15, col("CIDADE_CLIENTE"), {C(15), U, CB, R}},
    {327, 328, 2, col("UF_CLIENTE"), {C(2), U, CB, R}},
    {329, 368, 40, B},
    {369, 374, 6, col("DATA_VENCIMENTO"), {CZ}},
    {375, 376, 2, col("DIAS_PROTESTO"), {CZ}},
    {377, 377, 1, col("MOEDA"), {CZ}},
    {378, 394, 17, B},
    {395, 400, 6, bloco(cnab400::kSequencialLinha)},
};

// Both records are declared 400 long, and the detail's pieces cover 1-400 without gaps.
constexpr Registro kRegistroHeader{"RegistroHeaderArquivo", 400, kHeader};
constexpr Registro kRegistroDetalhe{"RegistroDetalhe", 400, kDetalhe};

}  // namespace

// The trailer is the shared cnab400::kTrailer; only the header and the detail are declared in this
// file.
const Gerador kGeradorVotorantim{
    .procedimento = "GeraRemessaCobrancaVotorantim",
    .banco = "Votorantim",
    .itens = kItem400,
    .header = &kRegistroHeader,
    .detalhe = &kRegistroDetalhe,
    .trailer = &cnab400::kTrailer,
};

}  // namespace korva::remessa

KORVA_REMESSA_GERADOR(ex_gera_remessa_cobranca_votorantim, GeraRemessaCobrancaVotorantim, kGeradorVotorantim);
