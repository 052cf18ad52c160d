// The record group of a title (its detail, then the records that follow it
// under their conditions) and the generator's own line counter, on a small
// layout of test records: every record takes the next number, the trailer
// carries the number of lines.
#include <gtest/gtest.h>

#include "platform/base/textfile.h"
#include "platform/base/utf8.h"
#include "remessa/cnab400.h"
#include "remessa/gerador.h"
#include "tests/remessa/titulos.h"

namespace korva::teste {
namespace {

using namespace remessa;
using namespace remessa::regras;

// Start, end and width of each field. The widths sum to the record's 400 (1 + 393 + 6), and
// positions 395 to 400 take the line number.
constexpr Campo kHeaderCampos[] = {
    {1, 1, 1, lit("0")},
    {2, 394, 393, B},
    {395, 400, 6, bloco(cnab400::kNumeroRegistro)},
};
constexpr Registro kHeader{"RegistroHeaderArquivo", 400, kHeaderCampos};

// 1 + 25 + 368 + 6 = 400, with SEU_NUMERO the only column read.
constexpr Campo kDetalheCampos[] = {
    {1, 1, 1, lit("1")},
    {2, 26, 25, col("SEU_NUMERO"), {C(25), CB}},
    {27, 394, 368, B},
    {395, 400, 6, bloco(cnab400::kNumeroRegistro)},
};
constexpr Registro kDetalhe{"RegistroDetalhe", 400, kDetalheCampos};

// Type "4": 1 + 15 + 378 + 6 = 400, with NOTA_SAIDA in positions 2 to 16.
constexpr Campo kNotaCampos[] = {
    {1, 1, 1, lit("4")},
    {2, 16, 15, col("NOTA_SAIDA"), {C(15), CB}},
    {17, 394, 378, B},
    {395, 400, 6, bloco(cnab400::kNumeroRegistro)},
};
constexpr Registro kNota{"RegistroNotaFiscal", 400, kNotaCampos};

constexpr Campo kMensagemCampos[] = {
    {1, 1, 1, lit("2")},
    {2, 394, 393, B},
    {395, 400, 6, bloco(cnab400::kNumeroRegistro)},
};
constexpr Registro kMensagem{"RegistroMensagem", 400, kMensagemCampos};

// Only a null NOTA_SAIDA skips the invoice record; an empty string still writes it, as the third
// row below shows.
bool ComNota(const Remessa& r) { return !r.Nulo("NOTA_SAIDA"); }
// Exact match, so "N", "s" or an empty flag write no message record.
bool ComMensagem(const Remessa& r) { return r.Texto("ACEITE_COBRANCA") == "S"; }

// The array's order is the file's order: a title with both writes the invoice (4) before the
// message (2).
constexpr Seguinte kSeguintes[] = {{&kNota, ComNota}, {&kMensagem, ComMensagem}};

// No numbering hook, so the counter starts at 1 and runs through every record, the trailer
// included.
constexpr Gerador kTeste{
    .procedimento = "GeraRemessaTeste",
    .banco = "Teste",
    .itens = kItem400,
    .header = &kHeader,
    .detalhe = &kDetalhe,
    .trailer = &cnab400::kTrailerNumerado,
    .seguintes = kSeguintes,
};
void GeraTeste(TF_ArquivoRemessaDetalhe** f) { GeraRemessa(f, kTeste); }

Gerador DaConsulta() {
    Gerador g = kTeste;
    // NumeraDaConsulta after the header lets the first row's SEQUENCIAL_LINHA set where the
    // counter continues.
    g.apos_header = NumeraDaConsulta;
    return g;
}
void GeraDaConsulta(TF_ArquivoRemessaDetalhe** f) {
    static const Gerador g = DaConsulta();
    GeraRemessa(f, g);
}

// A value prepared for the whole file from its first row, in every detail.
int chamadas_codigo = 0;
// Runs with the first row, so its code goes into every detail and the second row's 9999 is never
// used.
void PreparaCodigo(Remessa& r) { r.identificacao = r.Texto("CODIGO_EMPRESA_BANCO"); }
std::string Codigo(const Remessa& r) {
    // A count of 1 over three details shows the value is formed once per file.
    ++chamadas_codigo;
    return r.identificacao;
}
// 1 + 25 + 10 + 358 + 6 = 400; the code field is zero-filled, so "4321" becomes "0000004321".
constexpr Campo kComCodigoCampos[] = {
    {1, 1, 1, lit("1")},
    {2, 26, 25, col("SEU_NUMERO"), {C(25), CB}},
    {27, 36, 10, fixo("CODIGO_EMPRESA_BANCO", Codigo), {CZ}},
    {37, 394, 358, B},
    {395, 400, 6, bloco(cnab400::kNumeroRegistro)},
};
constexpr Registro kComCodigo{"RegistroDetalhe", 400, kComCodigoCampos};
constexpr Gerador kCodigoDoArquivo{
    .procedimento = "GeraRemessaTeste",
    .banco = "Teste",
    .itens = kItem400,
    .header = &kHeader,
    .detalhe = &kComCodigo,
    .trailer = &cnab400::kTrailerNumerado,
    .prepara = PreparaCodigo,
};
void GeraCodigoDoArquivo(TF_ArquivoRemessaDetalhe** f) { GeraRemessa(f, kCodigoDoArquivo); }

// Each line's type (its first character) and its number (395-400).
std::vector<std::string> Linhas(const std::string& arquivo) {
    std::vector<std::string> out;
    std::size_t i = 0;
    while (i < arquivo.size()) {
        const std::size_t fim = arquivo.find("\r\n", i);
        const std::string linha = arquivo.substr(i, fim - i);
        // Counts characters, not bytes, so an accented character counts as one of the 400.
        EXPECT_EQ(utf8::Length(linha), 400u) << linha;
        // Keeps the type and positions 395 to 400, e.g. "1 000002".
        out.push_back(linha.substr(0, 1) + " " + linha.substr(394, 6));
        i = fim + 2;
    }
    return out;
}

TEST(GrupoDoTitulo, RecordsFollowTheirDetailUnderTheirConditionsAndTakeTheNextNumber) {
    Cenario c;
    c.titulos.Linha({{"NOTA_SAIDA", data::Variant()}, {"ACEITE_COBRANCA", "N"}})
        .Linha({{"NOTA_SAIDA", "NF-1001"}, {"ACEITE_COBRANCA", "N"}})
        .Linha({{"NOTA_SAIDA", ""}, {"ACEITE_COBRANCA", "S"}})
        .Linha({{"NOTA_SAIDA", data::Variant()}, {"ACEITE_COBRANCA", "S"}});
    // Ten lines: header, four details, two invoices, two messages and the trailer, whose own
    // number equals that count.
    const std::vector<std::string> esperado = {
        "0 000001", "1 000002",                           // no invoice, no message
        "1 000003", "4 000004",                           // an invoice
        "1 000005", "4 000006", "2 000007",               // an empty invoice number is not null
        "1 000008", "2 000009", "9 000010",
    };
    EXPECT_EQ(Linhas(c.Gera(GeraTeste)), esperado);
}

TEST(GrupoDoTitulo, CounterGoesOnFromTheFirstRowsLineNumber) {
    Cenario c;
    c.titulos.Linha({{"NOTA_SAIDA", "1"}, {"ACEITE_COBRANCA", "N"}, {"SEQUENCIAL_LINHA", "000007"}})
        .Linha({{"NOTA_SAIDA", data::Variant()}, {"ACEITE_COBRANCA", "N"}});
    // The first detail takes 7 from its row, the invoice 8, the second detail 9 and the trailer
    // 10; the header keeps 1.
    const std::vector<std::string> esperado = {"0 000001", "1 000007", "4 000008", "1 000009", "9 000010"};
    EXPECT_EQ(Linhas(c.Gera(GeraDaConsulta)), esperado);
}

TEST(GrupoDoTitulo, NoTitlesGiveHeaderAndTrailerNumberedOnAndTwo) {
    Cenario c;
    EXPECT_EQ(Linhas(c.Gera(GeraTeste)), (std::vector<std::string>{"0 000001", "9 000002"}));
}

TEST(ValorDoArquivo, FormedOnceFromTheFirstRowIntoEveryDetail) {
    Cenario c;
    c.titulos.Linha({{"CODIGO_EMPRESA_BANCO", "4321"}}).Linha({{"CODIGO_EMPRESA_BANCO", "9999"}}).Linha();
    // The counter is global, so it is reset before the run.
    chamadas_codigo = 0;
    const std::string arquivo = c.Gera(GeraCodigoDoArquivo);
    EXPECT_EQ(chamadas_codigo, 1);
    for (int linha = 2; linha <= 4; ++linha) EXPECT_EQ(Trecho(arquivo, linha, 27, 36), "0000004321") << linha;
}

// Refused as a value of the record would be: on the first detail, naming its
// title, with no file left.
TEST(ValorDoArquivo, ThatDoesNotFitEndsTheCallOnTheFirstDetail) {
    Cenario c;
    // Eleven digits for the ten positions 27 to 36.
    c.titulos.Linha({{"CODIGO_EMPRESA_BANCO", "12345678901"}}).Linha();
    try {
        c.Gera(GeraCodigoDoArquivo);
        ADD_FAILURE() << "no error";
    } catch (const CampoNaoCabe& e) {
        const std::string m = e.what();
        EXPECT_NE(m.find("CODIGO_EMPRESA_BANCO (posições 27 a 36"), std::string::npos) << m;
        // The first title is named even though the value was formed before any detail was written.
        EXPECT_NE(m.find("título 0000000012000000000001001"), std::string::npos) << m;
    }
    EXPECT_EQ(ReadFileBytes(c.Caminho()), "");
}

}  // namespace
}  // namespace korva::teste
