// The FEBRABAN CNAB 240 remittance: whole files for a bank of its own fields
// and for banks 001 and 341, one file read field by field at the FEBRABAN
// positions of every segment, and the decisions the layout states in words.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/base/textfile.h"
#include "platform/base/utf8.h"
#include "remessa/lista_geradores.h"
#include "tests/remessa/titulos.h"

namespace korva::teste {
namespace {

// Passes only when Diferenca between the expected file and the generated text is empty, so a
// failing test reports what Diferenca returns instead of two whole files.
#define EXPECT_FILE(nome, obtido) EXPECT_EQ(Diferenca(Esperado(nome), obtido), "")

// Fifty characters with accents, longer than the 40 columns of the payer name in segment Q
// (34-73), so whole-file tests cover cutting and accent folding of the same value.
constexpr const char* kNomeLongo = "Distribuidora São João de Materiais Elétricos Ltda";


// Runs the CNAB 240 generator with the given layout item and splits its output into lines, so
// tests can index records with the Linha constants and read columns with Pos.
std::vector<std::string> Gera(Cenario& c, int item = kLayoutCNAB240Febraban) {
    return LinhasDe(c.Gera(GeraRemessaCobrancaCNAB240, item));
}

// Lines of the file: 0 file header, 1 lot header, then P, Q, R a title.
enum Linha { kHeaderArquivo = 0, kHeaderLote = 1, kP = 2, kQ = 3, kR = 4 };

// The second row gives edge values: null protest days, a zero fine, all-zero mora strings, a
// carteira with a leading space and a correspondent bank. The whole file must still match
// cnab240.rem, and no message box may be raised for any of these values.
TEST(Cnab240, WritesTheFileOfABankWithNoFieldsOfItsOwn) {
    Cenario c;
    c.titulos.Linha({{"ACEITE_COBRANCA", "s"}, {"IMPRIME_SACADOR_AVALISTA", 1}, {"RAZAO_SOCIAL_CLIENTE", kNomeLongo}})
        .Linha({{"IMPRIME_BOLETO", 0},
                {"DIAS_PROTESTO", data::Variant()},
                {"VALOR_DESCONTO", "0000000001050"},
                {"DATA_DESCONTO_240", "05042024"},
                {"PORCENTAGEM_MULTA", 0.0},
                {"PORCENTAGEM_MULTA_2C", data::Variant()},
                {"PORCENTAGEM_MORA_DIARIA", "0000000000000"},
                {"PORCENTAGEM_MORA_MES", "0000000000000"},
                {"CARTEIRA_IMPRESSAO", " 1"},
                {"BANCO_CORRESPONDENTE", "341"},
                {"NOSSO_NUMERO_BCOCORRESPONDENTE", "98765"},
                {"CODIGO_INSTRUCAO_COBRANCA", "02"},
                {"TIPO_INSCRICAO_CLIENTE", "01"},
                {"CPF_CNPJ_CLIENTE", "12345678909"},
                {"ENDERECO_CLIENTE", "Avenida Presidente Getúlio Vargas 1234 sala 5 fundos"}});
    EXPECT_FILE("cnab240.rem", c.Gera(GeraRemessaCobrancaCNAB240, kLayoutCNAB240Febraban));
    EXPECT_TRUE(c.driver.Boxes().empty());
}

// Only the bank code, bank name and nosso número change between cases: 20 digits for 001 and 11
// for 341, so each expected file covers that bank's title identification.
TEST(Cnab240, WritesTheFieldsOfBanks001And341) {
    struct Caso {
        const char* arquivo;
        const char* banco;
        const char* nome;
        const char* nosso_numero;
    };
    const Caso casos[] = {
        {"cnab240_001.rem", "001", "Banco do Brasil S.A.", "12345678901234567890"},
        {"cnab240_341.rem", "341", "Itaú Unibanco S.A.", "12345678901"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.arquivo);
        Cenario c;
        c.titulos.Linha({{"CODIGO_BANCO_REMESSA", caso.banco},
                         {"NOME_BANCO_REMESSA", caso.nome},
                         {"NOSSO_NUMERO", caso.nosso_numero}});
        EXPECT_FILE(caso.arquivo, c.Gera(GeraRemessaCobrancaCNAB240, kLayoutCNAB240Febraban));
    }
}

// One title, every field of every record at its FEBRABAN position.
TEST(Cnab240, EveryFieldStandsAtItsFebrabanPosition) {
    Cenario c;
    // Fills fields that the default title leaves at zero or blank (discount and its date, rebate,
    // correspondent bank and number), so every column in the table below carries a value that can
    // be seen.
    c.titulos.Linha({{"IMPRIME_SACADOR_AVALISTA", 1},
                     {"VALOR_DESCONTO", "0000000001050"},
                     {"DATA_DESCONTO_240", "05042024"},
                     {"VALOR_ABATIMENTO", "0000000000200"},
                     {"BANCO_CORRESPONDENTE", "237"},
                     {"NOSSO_NUMERO_BCOCORRESPONDENTE", "556677"}});
    const std::vector<std::string> l = Gera(c);
    // One title gives seven records: file header, lot header, P, Q, R, lot trailer and file
    // trailer. The table refers to the two trailers by the plain indices 5 and 6, because the enum
    // stops at kR.
    ASSERT_EQ(l.size(), 7u);
    // Positions are 1-based and inclusive, as in the layout: "banco" at 1-3 holds the three
    // characters "104".
    struct Campo {
        int linha;
        int primeira, ultima;
        const char* nome;  // the FEBRABAN field
        const char* valor;
    };
    // Alphanumeric fields are upper-cased and padded with spaces on the right; numeric fields are
    // padded with zeros on the left. Accented letters become a lower-case plain letter
    // ("COMeRCIO", "PEcAS"). The lot header writes the 14-digit company inscription as 15 digits
    // ("012345678000195"). Its agency-and-account block leaves the final digit blank, where the
    // file header writes "0" at 72. The correspondent number "556677" in Q 213-232 is zero-padded
    // on the left to 20. The lot trailer's record count of 5 is the lot header, P, Q, R and the
    // lot trailer itself; the file trailer counts all 7 lines.
    const Campo campos[] = {
        {kHeaderArquivo, 1, 3, "banco", "104"},
        {kHeaderArquivo, 4, 7, "lote", "0000"},
        {kHeaderArquivo, 8, 8, "tipo de registro", "0"},
        {kHeaderArquivo, 18, 18, "tipo de inscrição da empresa", "2"},
        {kHeaderArquivo, 19, 32, "inscrição da empresa", "12345678000195"},
        {kHeaderArquivo, 33, 52, "convênio", "4567890123          "},
        {kHeaderArquivo, 53, 57, "agência", "01234"},
        {kHeaderArquivo, 58, 58, "dígito da agência", "5"},
        {kHeaderArquivo, 59, 70, "conta", "000000056789"},
        {kHeaderArquivo, 71, 71, "dígito da conta", "0"},
        {kHeaderArquivo, 72, 72, "dígito da agência e conta", "0"},
        {kHeaderArquivo, 73, 102, "nome da empresa", "COMeRCIO DE PEcAS ANDRADE LTDA"},
        {kHeaderArquivo, 103, 132, "nome do banco", "CAIXA ECONoMICA FEDERAL       "},
        {kHeaderArquivo, 143, 143, "remessa", "1"},
        {kHeaderArquivo, 144, 157, "data e hora de geração", "05032024020309"},
        {kHeaderArquivo, 158, 163, "número sequencial do arquivo", "000057"},
        {kHeaderArquivo, 164, 166, "versão do leiaute do arquivo", "087"},
        {kHeaderArquivo, 167, 171, "densidade", "01600"},
        {kHeaderLote, 4, 7, "lote", "0001"},
        {kHeaderLote, 8, 8, "tipo de registro", "1"},
        {kHeaderLote, 9, 9, "operação", "R"},
        {kHeaderLote, 10, 11, "serviço", "01"},
        {kHeaderLote, 14, 16, "versão do leiaute do lote", "045"},
        {kHeaderLote, 18, 18, "tipo de inscrição", "2"},
        {kHeaderLote, 19, 33, "inscrição", "012345678000195"},
        {kHeaderLote, 34, 53, "convênio", "4567890123          "},
        {kHeaderLote, 54, 73, "agência e conta", "0123450000000567890 "},
        {kHeaderLote, 74, 103, "nome da empresa", "COMeRCIO DE PEcAS ANDRADE LTDA"},
        {kHeaderLote, 184, 191, "número remessa", "00000057"},
        {kHeaderLote, 192, 199, "data de gravação", "05032024"},
        {kHeaderLote, 200, 207, "data do crédito", "00000000"},
        {kP, 4, 7, "lote", "0001"},
        {kP, 8, 8, "tipo de registro", "3"},
        {kP, 9, 13, "número do registro", "00001"},
        {kP, 14, 14, "segmento", "P"},
        {kP, 16, 17, "código de movimento", "01"},
        {kP, 18, 37, "agência e conta", "0123450000000567890 "},
        {kP, 38, 57, "nosso número", "12345678901         "},
        {kP, 58, 58, "carteira", "0"},
        {kP, 61, 61, "emissão do boleto", "2"},
        {kP, 62, 62, "distribuição do boleto", "2"},
        {kP, 63, 77, "número do documento", "DUP1001-1      "},
        {kP, 78, 85, "vencimento", "15042024"},
        {kP, 86, 100, "valor", "000000000123456"},
        {kP, 101, 105, "agência cobradora", "00000"},
        {kP, 107, 108, "espécie", "02"},
        {kP, 109, 109, "aceite", "N"},
        {kP, 110, 117, "emissão", "01032024"},
        {kP, 118, 118, "código de juros", "2"},
        {kP, 119, 126, "data de juros", "15042024"},
        {kP, 127, 141, "juros", "000000000000990"},
        {kP, 142, 142, "código de desconto", "1"},
        {kP, 143, 150, "data do desconto", "05042024"},
        {kP, 151, 165, "desconto", "000000000001050"},
        {kP, 166, 180, "IOF", "000000000000000"},
        {kP, 181, 195, "abatimento", "000000000000200"},
        {kP, 196, 220, "uso da empresa", "0000000012000000000001001"},
        {kP, 221, 221, "código de protesto", "2"},
        {kP, 222, 223, "prazo de protesto", "05"},
        {kP, 224, 224, "código de baixa", "0"},
        {kP, 228, 229, "moeda", "09"},
        {kP, 230, 239, "contrato", "0000000000"},
        {kQ, 9, 13, "número do registro", "00002"},
        {kQ, 14, 14, "segmento", "Q"},
        {kQ, 18, 18, "tipo de inscrição do pagador", "2"},
        {kQ, 19, 33, "inscrição do pagador", "011222333000181"},
        {kQ, 34, 73, "nome do pagador", "DISTRIBUIDORA SaO JOaO LTDA             "},
        {kQ, 74, 113, "endereço", "RUA DAS ACaCIAS 120                     "},
        {kQ, 114, 128, "bairro", "CENTRO         "},
        {kQ, 129, 136, "CEP", "80010000"},
        {kQ, 137, 151, "cidade", "CURITIBA       "},
        {kQ, 152, 153, "UF", "PR"},
        {kQ, 154, 154, "tipo de inscrição do sacador", "2"},
        {kQ, 155, 169, "inscrição do sacador", "098765432000110"},
        {kQ, 170, 209, "nome do sacador", "FOMENTO MERCANTIL SUL S/A               "},
        {kQ, 210, 212, "banco correspondente", "237"},
        {kQ, 213, 232, "nosso número no correspondente", "00000000000000556677"},
        {kR, 9, 13, "número do registro", "00003"},
        {kR, 14, 14, "segmento", "R"},
        {kR, 18, 18, "código do desconto 2", "0"},
        {kR, 42, 42, "código do desconto 3", "0"},
        {kR, 66, 66, "código da multa", "2"},
        {kR, 67, 74, "data da multa", "15042024"},
        {kR, 75, 89, "multa", "000000000000200"},
        {5, 8, 8, "tipo de registro", "5"},
        {5, 18, 23, "registros do lote", "000005"},
        {5, 24, 29, "títulos em cobrança simples", "000006"},
        {5, 30, 46, "valor em cobrança simples", "00000000000246912"},
        {6, 4, 7, "lote", "9999"},
        {6, 8, 8, "tipo de registro", "9"},
        {6, 18, 23, "lotes", "000001"},
        {6, 24, 29, "registros", "000007"},
    };
    for (const Campo& campo : campos) {
        // The trace names the field and its first position, so a failure points to the layout
        // column without reading the table.
        SCOPED_TRACE(std::string(campo.nome) + " at " + std::to_string(campo.primeira));
        EXPECT_EQ(Pos(l[campo.linha], campo.primeira, campo.ultima), campo.valor);
    }
    // Lengths are counted with utf8::Length, not the byte size of the string. A name holding
    // multi-byte characters can therefore still measure 240.
    for (const std::string& linha : l) EXPECT_EQ(utf8::Length(linha), 240u) << linha;
}

TEST(Cnab240, ItemsZeroAndOneWriteOthersAreRefused) {
    // Items 0 and 1 must write the seven-line file with no message. Items 2 and 3 must write
    // nothing and raise exactly one box with the fixed text.
    for (const int item : {0, 1, 2, 3}) {
        SCOPED_TRACE(item);
        Cenario c;
        c.titulos.Linha();
        // Queues the OK answer before generation, so the refusal box for items 2 and 3 can be
        // dismissed during the call.
        c.driver.Answer(kBotaoOk);
        const std::vector<std::string> l = Gera(c, item);
        if (item <= 1) {
            EXPECT_EQ(l.size(), 7u);
            EXPECT_TRUE(c.driver.Boxes().empty());
        } else {
            EXPECT_TRUE(l.empty());
            ASSERT_EQ(c.driver.Boxes().size(), 1u);
            EXPECT_EQ(c.driver.Boxes()[0].text, "Layout não disponível para o Banco informado.");
        }
    }
}

// The agency-and-account block and the agreement field, by item and bank.
TEST(Cnab240, CompanyFieldsByItemAndBank) {
    // Item 1 puts the convênio, zero-padded to 20, in the agency-and-account block of both headers
    // and of P, whatever the bank. Item 0 writes agency, digits and account instead. Bank 341
    // leaves its digit positions blank, and only bank 104 fills the convênio field; 341 and 756
    // leave it blank.
    struct Caso {
        int item;
        const char* banco;
        const char* convenio;  // file header 33-52, lot header 34-53
        const char* agencia;   // file header 53-72
        const char* agencia_lote;  // lot header 54-73 and segment P 18-37
    };
    const Caso casos[] = {
        {1, "104", "4567890123          ", "00000000004567890123", "00000000004567890123"},
        {1, "341", "                    ", "00000000004567890123", "00000000004567890123"},
        {0, "104", "4567890123          ", "01234500000005678900", "0123450000000567890 "},
        {0, "756", "                    ", "01234500000005678900", "0123450000000567890 "},
        {0, "341", "                    ", "01234 000000056789 0", "01234 000000056789  "},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(std::string(caso.banco) + " item " + std::to_string(caso.item));
        Cenario c;
        c.titulos.Linha({{"CODIGO_BANCO_REMESSA", caso.banco}});
        // Every case checks the same block in three places: the file header, the lot header and P.
        // The lot header and P must agree, while the file header may differ in its last character.
        const std::vector<std::string> l = Gera(c, caso.item);
        ASSERT_EQ(l.size(), 7u);
        EXPECT_EQ(Pos(l[kHeaderArquivo], 33, 52), caso.convenio);
        EXPECT_EQ(Pos(l[kHeaderLote], 34, 53), caso.convenio);
        EXPECT_EQ(Pos(l[kHeaderArquivo], 53, 72), caso.agencia);
        EXPECT_EQ(Pos(l[kHeaderLote], 54, 73), caso.agencia_lote);
        EXPECT_EQ(Pos(l[kP], 18, 37), caso.agencia_lote);
    }
}

// Segment P 38-57: every bank's title identification, so that P keeps 240.
TEST(Cnab240, TitleIdentificationByBankAndItem) {
    // Covers how a nosso número longer than 20 is cut, and how bank 756 builds its own
    // identification.
    struct Caso {
        const char* banco;
        int item;
        int tipo_cobranca;
        const char* nosso_numero;
        const char* titulo;
    };
    // For 756, only the tipo_cobranca changes one digit ("...014" against "...034"). For 001, item
    // 0 keeps the first 17 of the 21 digits and item 1 keeps 20. Banks 104 and 341 keep the first
    // 20. A short number such as "12345" is left-aligned and padded with blanks.
    const Caso casos[] = {
        {"756", 0, 0, "123456789", "012345678901014     "},
        {"756", 0, 1, "123456789", "012345678901034     "},
        {"001", 0, 0, "123456789012345678901", "12345678901234567   "},
        {"001", 1, 0, "123456789012345678901", "12345678901234567890"},
        {"104", 0, 0, "123456789012345678901", "12345678901234567890"},
        {"104", 1, 1, "12345", "12345               "},
        {"341", 0, 0, "123456789012345678901", "12345678901234567890"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(std::string(caso.banco) + " item " + std::to_string(caso.item));
        Cenario c;
        c.titulos.Linha({{"CODIGO_BANCO_REMESSA", caso.banco},
                         {"NOSSO_NUMERO", caso.nosso_numero},
                         {"TIPO_COBRANCA", caso.tipo_cobranca}});
        const std::vector<std::string> l = Gera(c, caso.item);
        ASSERT_EQ(l.size(), 7u);
        EXPECT_EQ(Pos(l[kP], 38, 57), caso.titulo);
        // The 21-digit input must not push segment P, or any other record, past 240 characters.
        for (const std::string& linha : l) EXPECT_EQ(utf8::Length(linha), 240u);
    }
}

// The decisions of segment P, one column at a time.
TEST(Cnab240, SegmentPDecisions) {
    struct Caso {
        const char* coluna;
        data::Variant valor;
        int primeira, ultima;
        const char* esperado;
    };
    // IMPRIME_BOLETO 0 gives "11"; any other value seen here (1 or 7) gives "22". Aceite is "A"
    // for "s" and "Sim", and "N" for "N", empty and " S", so a leading space is not trimmed.
    // Protest days of 0 or null give code 3 with "00"; 5 and 30 give code 2 with the days. The
    // carteira takes its first character, with a blank written as "0" ("17" gives "1"). All-zero
    // daily mora gives interest code "0", and an empty discount gives discount code "0". The
    // document number is upper-cased and cut to 15.
    const Caso casos[] = {
        {"IMPRIME_BOLETO", 0, 61, 62, "11"},
        {"IMPRIME_BOLETO", 1, 61, 62, "22"},
        {"IMPRIME_BOLETO", 7, 61, 62, "22"},
        {"ACEITE_COBRANCA", "s", 109, 109, "A"},
        {"ACEITE_COBRANCA", "Sim", 109, 109, "A"},
        {"ACEITE_COBRANCA", "N", 109, 109, "N"},
        {"ACEITE_COBRANCA", "", 109, 109, "N"},
        {"ACEITE_COBRANCA", " S", 109, 109, "N"},
        {"DIAS_PROTESTO", 0, 221, 223, "300"},
        {"DIAS_PROTESTO", data::Variant(), 221, 223, "300"},
        {"DIAS_PROTESTO", 5, 221, 223, "205"},
        {"DIAS_PROTESTO", 30, 221, 223, "230"},
        {"CARTEIRA_IMPRESSAO", " 1", 58, 58, "0"},
        {"CARTEIRA_IMPRESSAO", "", 58, 58, "0"},
        {"CARTEIRA_IMPRESSAO", "17", 58, 58, "1"},
        {"PORCENTAGEM_MORA_DIARIA", "0000000000000", 118, 118, "0"},
        {"VALOR_DESCONTO", "", 142, 142, "0"},
        {"NUMERO_TITULO", "dup-1001/1 parcela única", 63, 77, "DUP-1001/1 PARC"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(std::string(caso.coluna) + " " + caso.esperado);
        Cenario c;
        // Each case starts from a fresh default title and overrides one column. The expected text
        // then depends only on that column.
        c.titulos.Linha({{caso.coluna, caso.valor}});
        const std::vector<std::string> l = Gera(c);
        ASSERT_EQ(l.size(), 7u);
        EXPECT_EQ(Pos(l[kP], caso.primeira, caso.ultima), caso.esperado);
    }
}

// The company name is cut to the 30 columns of 73-102 and the payer name to the 40 of Q 34-73,
// counting each accented letter as one character. Folding then turns ú, ç, ã and á into lower-case
// u, c, a and a, while the other letters are upper-cased.
TEST(Cnab240, NamesAreCutBeforeTheirAccentsAreFolded) {
    Cenario c;
    c.titulos.Linha({{"NOME_EMPRESA", "Indústria e Comércio de Alimentos São José"},
                     {"RAZAO_SOCIAL_CLIENTE", "açougue e mercearia irmãos sá de paranaguá"}});
    const std::vector<std::string> l = Gera(c);
    ASSERT_EQ(l.size(), 7u);
    EXPECT_EQ(Pos(l[kHeaderArquivo], 73, 102), "INDuSTRIA E COMeRCIO DE ALIMEN");
    EXPECT_EQ(Pos(l[kQ], 34, 73), "AcOUGUE E MERCEARIA IRMaOS Sa DE PARANAG");
}

TEST(Cnab240, CountersRunOverSegmentsLotAndFile) {
    struct Caso {
        int titulos;
        const char* lote;
        const char* arquivo;
    };
    // With no titles the lot holds 2 records and the file 4. Each title adds its three segments to
    // both counts, so two titles give a lot of 8 and a file of 10.
    for (const Caso& caso : {Caso{0, "000002", "000004"}, Caso{1, "000005", "000007"}, Caso{2, "000008", "000010"}}) {
        SCOPED_TRACE(caso.titulos);
        Cenario c;
        for (int i = 0; i < caso.titulos; ++i) c.titulos.Linha();
        const std::vector<std::string> l = Gera(c);
        ASSERT_EQ(l.size(), 3u * static_cast<std::size_t>(caso.titulos) + 4);
        for (int k = 0; k < 3 * caso.titulos; ++k) {
            // Segment records are numbered 1 to 3n without restarting per title, and the segment
            // letter cycles P, Q, R through k % 3.
            EXPECT_EQ(Pos(l[2 + k], 9, 13), utf8::PadLeft(std::to_string(k + 1), 5, '0'));
            EXPECT_EQ(Pos(l[2 + k], 14, 14), std::string(1, "PQR"[k % 3]));
        }
        // The lot trailer is always the second-to-last line and the file trailer the last,
        // whatever the number of titles.
        EXPECT_EQ(Pos(l[l.size() - 2], 18, 23), caso.lote);
        EXPECT_EQ(Pos(l[l.size() - 1], 24, 29), caso.arquivo);
        for (const std::string& linha : l) EXPECT_EQ(utf8::Length(linha), 240u);
    }
}

// Every bank and item keeps every record at 240, the fine percentage empty.
TEST(Cnab240, EveryRecordIs240ForEveryBankAndItem) {
    for (const char* banco : {"001", "104", "341", "756"}) {
        for (const int item : {0, 1}) {
            SCOPED_TRACE(std::string(banco) + " item " + std::to_string(item));
            Cenario c;
            // One title has a null fine percentage and the other an empty string. Both must
            // produce a well-sized R with a zero fine value.
            c.titulos.Linha({{"CODIGO_BANCO_REMESSA", banco}, {"PORCENTAGEM_MULTA_2C", data::Variant()}})
                .Linha({{"CODIGO_BANCO_REMESSA", banco}, {"PORCENTAGEM_MULTA_2C", ""}});
            const std::vector<std::string> l = Gera(c, item);
            // Two titles give 2 headers, 6 segments and 2 trailers. kR + 3 is the second title's
            // segment R.
            ASSERT_EQ(l.size(), 10u);
            for (const std::string& linha : l) EXPECT_EQ(utf8::Length(linha), 240u) << linha;
            EXPECT_EQ(Pos(l[kR], 75, 89), "000000000000000");
            EXPECT_EQ(Pos(l[kR + 3], 75, 89), "000000000000000");
        }
    }
}

}  // namespace
}  // namespace korva::teste
