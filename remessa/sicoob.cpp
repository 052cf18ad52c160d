// Sicoob (756): item 0 its CNAB 240, the FEBRABAN records with the fields
// Sicoob writes its own way; item 1 its own CNAB 400 ("756BANCOOBCED"). On
// both, an account that sends as the drawer (TIPO_CNPJ_REMESSA "S") names the
// drawer where the company would stand.
#include "platform/base/format.h"
#include "platform/base/utf8.h"
#include "remessa/cnab240_comum.h"
#include "remessa/cnab400.h"
#include "remessa/lista_geradores.h"

namespace korva::remessa {
namespace {

using namespace regras;

// Only the exact text "S" picks index 1, the drawer's block, in each two-entry table below; any
// other value picks the company's block at index 0.
std::size_t PorTipoCnpj(const Remessa& r) { return r.Texto("TIPO_CNPJ_REMESSA") == "S" ? 1 : 0; }
// Each of these returns 1 to pick the second block of its table: the date instead of zeros, or the
// correspondent's nosso número instead of blanks.
std::size_t ComJurosMes(const Remessa& r) { return r.Numero("PORCENTAGEM_MORA_MES") > 0 ? 1 : 0; }
std::size_t ComMulta(const Remessa& r) { return r.Numero("PORCENTAGEM_MULTA") > 0 ? 1 : 0; }
// Any non-empty text, as Texto returns it, counts as present.
std::size_t ComCorrespondente(const Remessa& r) { return r.Texto("NOSSO_NUMERO_BCOCORRESPONDENTE").empty() ? 0 : 1; }

std::string TipoInscricaoSacador(const Remessa& r) {
    // One character from position 2 of TIPO_INSCRICAO_SACADOR3, for the one-digit type of the CNAB
    // 240 headers.
    return std::string(utf8::Copy(r.Texto("TIPO_INSCRICAO_SACADOR3"), 2, 1));
}

// The daily percentage times 30 gives the month, and times 10000 keeps four decimals: 0,033 a day
// is 0,99 a month and 9900.
std::string JurosMes(const Remessa& r) { return cnab400::MascaraZeros(r.Numero("PORCENTAGEM_MORA_DIARIA") * 30 * 10000, 6); }
// Worked: a fine of 2 becomes 20000.
std::string Multa(const Remessa& r) { return cnab400::MascaraZeros(r.Numero("PORCENTAGEM_MULTA") * 10000, 6); }

// Only an IMPRIME_SACADOR_AVALISTA of 1 marks position 82 with "A"; otherwise it is blank.
std::string SacadorA(const Remessa& r) { return r.Inteiro("IMPRIME_SACADOR_AVALISTA") == 1 ? "A" : " "; }
// The shared acceptance letter is recast as a digit: "A" gives "1", any other letter "0".
std::string Aceite(const Remessa& r) { return cnab400::AceiteInicialS(r) == "A" ? "1" : "0"; }

std::size_t ComMensagemTrailer(const Remessa& r) {
    // Both standing instructions must be exactly "01"; one alone leaves the trailer's message
    // blank.
    return r.Texto("INSTRUCAO_1") == "01" && r.Texto("INSTRUCAO_2") == "01" ? 1 : 0;
}

// --- CNAB 240 --------------------------------------------------------------------

constexpr Campo kBanco[] = {
    {1, 3, 3, lit("756")},
};

// The file header's inscription for a drawer account: the type digit at 18 and the drawer's number
// in 19-32.
constexpr Campo kInscricaoSacadorArquivo[] = {
    {18, 18, 1, calc("TIPO_INSCRICAO_SACADOR3", TipoInscricaoSacador), {CZ}},
    {19, 32, 14, col("INSCRICAO_EMPRESA_SACADOR"), {CZ}},
};
// Order is the selector's index: company first, drawer second.
constexpr Bloco kInscricoesArquivo[] = {cnab240::kInscricaoEmpresaArquivo, kInscricaoSacadorArquivo};
constexpr Campo kInscricaoArquivo[] = {
    {18, 32, 15, escolha("TIPO_CNPJ_REMESSA", PorTipoCnpj, kInscricoesArquivo)},
};
constexpr Campo kNomeSacadorArquivo[] = {
    {73, 102, 30, col("SACADOR_AVALISTA"), {C(30), U, CB, R}},
};
constexpr Bloco kNomesArquivo[] = {cnab240::kNomeEmpresaArquivo, kNomeSacadorArquivo};
constexpr Campo kNomeArquivo[] = {
    {73, 102, 30, escolha("TIPO_CNPJ_REMESSA", PorTipoCnpj, kNomesArquivo)},
};
constexpr Campo kNomeBanco[] = {
    {103, 132, 30, lit("SICOOB"), {CB}},
};
// File layout version "081" at 164-166, followed by five zeros up to 171.
constexpr Campo kVersaoArquivo[] = {
    {164, 166, 3, lit("081")},
    {167, 171, 5, lit("00000")},
};
// Blanks over 33-52. Agency and account start at 53, and the file header's tail is blank from 172
// to 240.
constexpr auto kSemConvenioArquivo = cnab240::Brancos(33, 20);
constexpr auto kAgenciaArquivo = cnab240::AgenciaConta(53, lit("0"));
constexpr auto kFinalArquivo = cnab240::Brancos(172, 69);
constexpr auto kHeaderArquivo =
    cnab240::HeaderArquivo(kBanco, kInscricaoArquivo, kSemConvenioArquivo, kAgenciaArquivo, kNomeArquivo, kNomeBanco,
                           kVersaoArquivo, kFinalArquivo);

// The lot header's inscription sits one position later than the file's, with 15 positions for the
// number at 19-33.
constexpr Campo kInscricaoSacadorLote[] = {
    {18, 18, 1, calc("TIPO_INSCRICAO_SACADOR3", TipoInscricaoSacador), {CZ}},
    {19, 33, 15, col("INSCRICAO_EMPRESA_SACADOR"), {CZ}},
};
constexpr Bloco kInscricoesLote[] = {cnab240::kInscricaoEmpresaLote, kInscricaoSacadorLote};
constexpr Campo kInscricaoLote[] = {
    {18, 33, 16, escolha("TIPO_CNPJ_REMESSA", PorTipoCnpj, kInscricoesLote)},
};
constexpr Campo kNomeSacadorLote[] = {
    {74, 103, 30, col("SACADOR_AVALISTA"), {C(30), U, CB, R}},
};
constexpr Bloco kNomesLote[] = {cnab240::kNomeEmpresaLote, kNomeSacadorLote};
constexpr Campo kNomeLote[] = {
    {74, 103, 30, escolha("TIPO_CNPJ_REMESSA", PorTipoCnpj, kNomesLote)},
};
// The lot uses version "040", not the file's "081".
constexpr Campo kVersaoLote[] = {
    {14, 16, 3, lit("040")},
};
// Blanks at 12-13 and 34-53; the lot's agency and account start at 54, with a blank as the last
// piece.
constexpr auto kServico = cnab240::Brancos(12, 2);
constexpr auto kSemConvenioLote = cnab240::Brancos(34, 20);
constexpr auto kAgenciaLote = cnab240::AgenciaConta(54, B);
constexpr auto kHeaderLote = cnab240::HeaderLote(kBanco, kServico, kVersaoLote, kInscricaoLote, kSemConvenioLote,
                                                 kAgenciaLote, kNomeLote);

// The portfolio trimmed, not cut: one of more than one digit is refused.
constexpr Campo kCarteira[] = {
    {58, 58, 1, col("CARTEIRA_IMPRESSAO"), {FN_}},
};
// Eight zeros at 119-126 when there is no monthly interest rate.
constexpr Campo kZerosJuros[] = {
    {119, 126, 8, lit("00000000")},
};
constexpr Campo kDataJuros[] = {
    {119, 126, 8, col("DATA_MULTA_240"), {CZ}},
};
constexpr Bloco kDatasJuros[] = {kZerosJuros, kDataJuros};
// With a positive PORCENTAGEM_MORA_MES, the interest date is read from DATA_MULTA_240, the same
// column the R segment's fine date uses.
constexpr Campo kDataJurosPorTaxa[] = {
    {119, 126, 8, escolha("PORCENTAGEM_MORA_MES", ComJurosMes, kDatasJuros)},
};
// Protest days at 222-223 of the P segment.
constexpr Campo kDiasProtesto[] = {
    {222, 223, 2, col("DIAS_PROTESTO"), {CZ}},
};
constexpr auto kAberturaP = cnab240::AberturaSegmento(kBanco, "P");
constexpr auto kAgenciaP = cnab240::AgenciaConta(18, B);
// The P segment: Sicoob's opening, a blank agency piece at 18, its title block, the
// single-position portfolio, the interest date and the protest days.
constexpr auto kSegmentoP = cnab240::SegmentoP(kAberturaP, kAgenciaP, cnab240::kTitulo756, kCarteira,
                                               kDataJurosPorTaxa, kDiasProtesto);

// Without a correspondent's nosso número, 213-232 are twenty blanks.
constexpr auto kSemCorrespondente = cnab240::Brancos(213, 20);
constexpr Bloco kNossosNumerosCorrespondente[] = {kSemCorrespondente, cnab240::kNossoNumeroCorrespondente};
constexpr Campo kNossoNumeroCorrespondente[] = {
    {213, 232, 20, escolha("NOSSO_NUMERO_BCOCORRESPONDENTE", ComCorrespondente, kNossosNumerosCorrespondente)},
};
constexpr auto kCorrespondente = cnab240::Correspondente(kNossoNumeroCorrespondente);
constexpr auto kAberturaQ = cnab240::AberturaSegmento(kBanco, "Q");
// The Q segment: a payer name of 40 and the correspondent block chosen above.
constexpr auto kSegmentoQ = cnab240::SegmentoQ(kAberturaQ, cnab240::kNomePagador40, kCorrespondente);

constexpr Campo kZerosMulta[] = {
    {67, 74, 8, lit("00000000")},
};
constexpr Campo kDataMulta[] = {
    {67, 74, 8, col("DATA_MULTA_240"), {CZ}},
};
constexpr Bloco kDatasMulta[] = {kZerosMulta, kDataMulta};
// The fine date follows the same rule: zeros without a positive fine percentage, otherwise
// DATA_MULTA_240.
constexpr Campo kDataMultaPorTaxa[] = {
    {67, 74, 8, escolha("PORCENTAGEM_MULTA", ComMulta, kDatasMulta)},
};
constexpr auto kAberturaR = cnab240::AberturaSegmento(kBanco, "R");
constexpr auto kSegmentoR = cnab240::SegmentoR(kAberturaR, kDataMultaPorTaxa);

// Sicoob counts the detail segments only.
constexpr Campo kSegmentosLote[] = {
    {18, 23, 6, calc("QUANTIDADE_REGISTROS_LOTE", cnab240::SegmentosLote), {CZ}},
};
constexpr auto kTrailerLote = cnab240::TrailerLote(kBanco, kSegmentosLote, cnab240::kTotais);
constexpr auto kTrailerArquivo = cnab240::TrailerArquivo(kBanco);

using Registros240 =
    cnab240::Registros<kHeaderArquivo, kHeaderLote, kSegmentoP, kSegmentoQ, kSegmentoR, kTrailerLote, kTrailerArquivo>;
// Item 240's generator, under the procedure name with " CNAB 240" appended and the bank given as
// "informado".
constexpr Gerador kCnab240 = cnab240::Descritor<Registros240>("GeraRemessaCobrancaSicoob CNAB 240", "informado", kItem240);

// --- CNAB 400 --------------------------------------------------------------------

constexpr Campo kNomeEmpresa400[] = {
    {47, 76, 30, col("NOME_EMPRESA"), {C(30), U, CB, R}},
};
constexpr Campo kNomeSacador400[] = {
    {47, 76, 30, col("SACADOR_AVALISTA"), {C(30), U, CB, R}},
};
// Header 47-76: the company's name, or the drawer's when TIPO_CNPJ_REMESSA is "S".
constexpr Bloco kNomes400[] = {kNomeEmpresa400, kNomeSacador400};

// Sicoob's own header: agency and its digit at 27-31, the cedente code and its digit at 32-40, the
// remittance number in seven positions at 101-107, and a fixed first-line sequence.
constexpr Campo kHeader400[] = {
    {1, 1, 1, lit("0")},
    {2, 2, 1, lit("1")},
    {3, 9, 7, lit("REMESSA")},
    {10, 11, 2, lit("01")},
    {12, 19, 8, lit("COBRANÇA")},
    {20, 26, 7, B},
    {27, 30, 4, col("PREFIXO_AGENCIA"), {C(4), CZ}},
    {31, 31, 1, col("DIGITO_AGENCIA"), {C(1), U, CB}},
    {32, 39, 8, col("CODIGO_CEDENTE"), {C(8), CZ}},
    {40, 40, 1, col("DIGITO_CEDENTE"), {C(1), CB}},
    {41, 46, 6, B},
    {47, 76, 30, escolha("TIPO_CNPJ_REMESSA", PorTipoCnpj, kNomes400)},
    {77, 89, 13, lit("756BANCOOBCED")},
    {90, 94, 5, B},
    {95, 100, 6, col("DATA_REMESSA"), {CZ}},
    {101, 107, 7, col("NUMERO_REMESSA"), {CZ}},
    {108, 394, 287, B},
    {395, 400, 6, lit("000001")},
};

constexpr Campo kInscricaoEmpresa400[] = {
    {2, 3, 2, col("TIPO_INSCRICAO_EMPRESA"), {C(2), CZ}},
    {4, 17, 14, col("INSCRICAO_EMPRESA"), {CZ}},
};
constexpr Campo kInscricaoSacador400[] = {
    {2, 3, 2, col("TIPO_INSCRICAO_SACADOR3"), {C(2), CZ}},
    {4, 17, 14, col("INSCRICAO_EMPRESA_SACADOR"), {CZ}},
};
// Detail 2-17: the company's or the drawer's inscription type and number, chosen by the same
// selector.
constexpr Bloco kInscricoes400[] = {kInscricaoEmpresa400, kInscricaoSacador400};

// One detail per title: the account at 23-31, a nosso número of 12, and interest and fine as
// percentages with four decimals. The address is cut to 37 so the neighbourhood fits in 15, and
// 352-391 hold the drawer when printed.
constexpr Campo kDetalhe400[] = {
    {1, 1, 1, lit("1")},
    {2, 17, 16, escolha("TIPO_CNPJ_REMESSA", PorTipoCnpj, kInscricoes400)},
    {18, 21, 4, col("PREFIXO_AGENCIA"), {C(4), CZ}},
    {22, 22, 1, col("DIGITO_AGENCIA"), {C(1), U, CB}},
    {23, 30, 8, col("CONTA_CORRENTE"), {C(8), CZ}},
    {31, 31, 1, col("DIGITO_CONTA_CORRENTE"), {C(1), CB}},
    {32, 37, 6, Z},
    {38, 62, 25, col("SEU_NUMERO"), {C(25), U, CB}},
    {63, 74, 12, col("NOSSO_NUMERO"), {C(12), U, CZ}},
    {75, 76, 2, lit("01")},
    {77, 78, 2, lit("00")},
    {79, 81, 3, B},
    {82, 82, 1, calc("IMPRIME_SACADOR_AVALISTA", SacadorA)},
    {83, 85, 3, B},
    {86, 88, 3, col("VARIACAO_CARTEIRA"), {C(3), CZ}},
    {89, 89, 1, lit("0")},
    {90, 94, 5, lit("00000")},
    {95, 95, 1, lit("0")},
    {96, 101, 6, lit("000000")},
    {102, 105, 4, B},
    {106, 106, 1, lit("2")},
    {107, 108, 2, col("CARTEIRA_IMPRESSAO"), {FN_}},
    {109, 139, 31, bloco(cnab400::kTituloDetalhe)},
    {140, 142, 3, lit("756")},
    {143, 146, 4, col("PREFIXO_AGENCIA"), {C(4), CZ}},
    {147, 147, 1, col("DIGITO_AGENCIA"), {C(1), U, CB}},
    {148, 149, 2, lit("01")},
    {150, 150, 1, calc("ACEITE_COBRANCA", Aceite)},
    {151, 156, 6, col("DATA_EMISSAO"), {CZ}},
    {157, 158, 2, col("INSTRUCAO_1"), {CZ}},
    {159, 160, 2, col("INSTRUCAO_2"), {CZ}},
    {161, 166, 6, numerico(calc("PORCENTAGEM_MORA_DIARIA", JurosMes)), {CZ}},
    {167, 172, 6, numerico(calc("PORCENTAGEM_MULTA", Multa)), {CZ}},
    {173, 173, 1, B},
    {174, 179, 6, col("DATA_DESCONTO"), {CZ}},
    {180, 192, 13, col("VALOR_DESCONTO"), {CZ}},
    {193, 193, 1, col("MOEDA"), {CZ}},
    {194, 205, 12, Z},
    {206, 218, 13, col("VALOR_ABATIMENTO"), {CZ}},
    {219, 234, 16, bloco(cnab400::kInscricaoPagador)},
    {235, 274, 40, bloco(cnab400::kNomePagador40)},
    {275, 311, 37, col("ENDERECO_CLIENTE"), {C(37), U, CB, R}},
    {312, 326, 15, col("BAIRRO_CLIENTE"), {C(15), U, CB, R}},
    {327, 351, 25, bloco(cnab400::kCepCidadeUfPagador)},
    {352, 391, 40, calc("SACADOR_AVALISTA", cnab400::SacadorQuandoImpresso), {U, FA, R}},
    {392, 393, 2, col("DIAS_PROTESTO"), {CZ}},
    {394, 394, 1, B},
    {395, 400, 6, bloco(cnab400::kSequencialLinha)},
};

// The trailer's two texts, accents included, when both standing instructions
// of the first row are "01".
constexpr auto kSemMensagem = cnab240::Brancos(195, 200);
// These texts are fixed; they are written as they stand and do not follow the row's fine or
// interest rates.
constexpr Campo kMensagem[] = {
    {195, 234, 40, lit("Após vencimento cobrar multa de 2% e    ")},
    {235, 274, 40, lit("Juros de mora de 0,3% ao dia            ")},
    {275, 394, 120, B},
};
constexpr Bloco kMensagens[] = {kSemMensagem, kMensagem};
// The escolha is keyed to INSTRUCAO_1, but its selector tests both instructions. TOTAL_LINHAS
// fills the sequence.
constexpr Campo kTrailer400[] = {
    {1, 1, 1, lit("9")},
    {2, 194, 193, B},
    {195, 394, 200, escolha("INSTRUCAO_1", ComMensagemTrailer, kMensagens)},
    {395, 400, 6, col("TOTAL_LINHAS"), {CZ}},
};

constexpr Registro kRegistroHeader400{"RegistroHeaderArquivo", 400, kHeader400};
constexpr Registro kRegistroDetalhe400{"RegistroDetalhe", 400, kDetalhe400};
constexpr Registro kRegistroTrailer400{"RegistroTrailerArquivo", 400, kTrailer400};

// Item 400's generator; it uses no following records and no numbering hook.
constexpr Gerador kCnab400{
    .procedimento = "GeraRemessaCobrancaSicoob CNAB 400",
    .banco = "informado",
    .itens = kItem400,
    .header = &kRegistroHeader400,
    .detalhe = &kRegistroDetalhe400,
    .trailer = &kRegistroTrailer400,
};

// Maps each item flag to its generator, one entry for CNAB 240 and one for CNAB 400.
constexpr Leiaute kLeiautes[] = {{kItem240, &kCnab240}, {kItem400, &kCnab400}};

}  // namespace

// This generator has no records of its own: header, detail and trailer are null, and both items it
// offers are listed in leiautes. Adding an item means an entry there as well as a flag in itens.
const Gerador kGeradorSicoob{
    .procedimento = "GeraRemessaCobrancaSicoob",
    .banco = "informado",
    .itens = kItem240 | kItem400,
    .header = nullptr,
    .detalhe = nullptr,
    .trailer = nullptr,
    .leiautes = kLeiautes,
};

}  // namespace korva::remessa

KORVA_REMESSA_GERADOR(ex_gera_remessa_cobranca_sicoob, GeraRemessaCobrancaSicoob, kGeradorSicoob);
