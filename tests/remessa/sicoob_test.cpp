// Sicoob: its CNAB 240 (the FEBRABAN records with its own fields) and its own
// CNAB 400 from one procedure, chosen by the layout item.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/base/textfile.h"
#include "platform/base/utf8.h"
#include "remessa/lista_geradores.h"
#include "tests/remessa/titulos.h"

namespace korva::teste {
namespace {

// Passes only when Diferenca finds nothing between the named expected file and the generated text,
// so a failure prints the difference report rather than two whole files.
#define EXPECT_FILE(nome, obtido) EXPECT_EQ(Diferenca(Esperado(nome), obtido), "")

TEST(Sicoob, Item0WritesItsCnab240) {
    Cenario c;
    // The two rows take opposite branches. The first names the drawer with an exact "S", protests
    // after 10 days and prints the drawer. The second has no protest, a zero fine and rate, a
    // correspondent bank's number and a lower-case acceptance flag.
    c.titulos
        .Linha({{"TIPO_CNPJ_REMESSA", "S"},
                {"INSCRICAO_EMPRESA_SACADOR", "98765432000110"},
                {"CARTEIRA_IMPRESSAO", "1"},
                {"TIPO_COBRANCA", 1},
                {"NOSSO_NUMERO", "1234567"},
                {"DIAS_PROTESTO", 10},
                {"IMPRIME_SACADOR_AVALISTA", 1}})
        .Linha({{"CARTEIRA_IMPRESSAO", "1"},
                {"PORCENTAGEM_MORA_MES", "0000000000000"},
                {"PORCENTAGEM_MULTA", 0.0},
                {"DIAS_PROTESTO", 0},
                {"NOSSO_NUMERO_BCOCORRESPONDENTE", "4455"},
                {"BANCO_CORRESPONDENTE", "001"},
                {"ACEITE_COBRANCA", "s"}});
    // The layout argument picks the CNAB 240 branch of the same procedure that item 1 sends to
    // CNAB 400.
    EXPECT_FILE("sicoob240.rem", c.Gera(GeraRemessaCobrancaSicoob, kLayoutCNAB240Febraban));
}

TEST(Sicoob, Item1WritesItsCnab400) {
    Cenario c;
    // The second row uses a lower-case "s" switch, a portfolio with a leading blank and a
    // half-percent fine, so the expected file covers how each is written.
    c.titulos
        .Linha({{"TIPO_CNPJ_REMESSA", "S"},
                {"INSCRICAO_EMPRESA_SACADOR", "98765432000110"},
                {"CARTEIRA_IMPRESSAO", "1"},
                {"PORCENTAGEM_MORA_DIARIA", "0,33"},
                {"INSTRUCAO_1", "01"},
                {"INSTRUCAO_2", "01"},
                {"ACEITE_COBRANCA", "S"},
                {"IMPRIME_SACADOR_AVALISTA", 1},
                {"RAZAO_SOCIAL_CLIENTE", "Distribuidora São João de Materiais Elétricos Ltda"}})
        .Linha({{"TIPO_CNPJ_REMESSA", "s"},
                {"CARTEIRA_IMPRESSAO", " 1"},
                {"PORCENTAGEM_MORA_DIARIA", "0"},
                {"PORCENTAGEM_MULTA", 0.5},
                {"DIAS_PROTESTO", 0},
                {"INSTRUCAO_1", "06"}});
    EXPECT_FILE("sicoob400.rem", c.Gera(GeraRemessaCobrancaSicoob, kLayoutCNAB400));
}

TEST(Sicoob, ItemsTwoAndThreeAreRefused) {
    // Each item gets its own Cenario, so the box count checked below belongs to that item alone.
    for (const int item : {2, 3}) {
        Cenario c;
        c.titulos.Linha({{"CARTEIRA_IMPRESSAO", "1"}});
        // The OK answer is queued before Gera because the refusal's message box is shown during
        // generation.
        c.driver.Answer(kBotaoOk);
        // A refused layout writes no text at all, not even a header.
        EXPECT_EQ(c.Gera(GeraRemessaCobrancaSicoob, item), "");
        ASSERT_EQ(c.driver.Boxes().size(), 1u);
        EXPECT_EQ(c.driver.Boxes()[0].text, "Layout não disponível para o Banco informado.");
    }
}

// Only an exact "S" names the drawer in place of the company.
TEST(Sicoob, DrawerSwitchIsAnExactS) {
    for (const char* tipo : {"s", "N", ""}) {
        SCOPED_TRACE(tipo);
        Cenario c;
        c.titulos.Linha({{"TIPO_CNPJ_REMESSA", tipo},
                         {"INSCRICAO_EMPRESA_SACADOR", "98765432000110"},
                         {"CARTEIRA_IMPRESSAO", "1"},
                         {"PORCENTAGEM_MORA_DIARIA", "0,1"}});
        const std::vector<std::string> l240 = LinhasDe(c.Gera(GeraRemessaCobrancaSicoob, kLayoutCNAB240Febraban));
        // One title in CNAB 240 gives seven records. Checking the count first keeps the indexing
        // below in range.
        ASSERT_EQ(l240.size(), 7u);
        // The header keeps the company's inscription, not the drawer's 98765432000110, for each of
        // "s", "N" and "".
        EXPECT_EQ(Pos(l240[0], 19, 32), "12345678000195");
        EXPECT_EQ(Pos(l240[1], 74, 103), "COMeRCIO DE PEcAS ANDRADE LTDA");
        const std::vector<std::string> l400 = LinhasDe(c.Gera(GeraRemessaCobrancaSicoob, kLayoutCNAB400));
        // In CNAB 400 the three lines are the header, the one detail and the trailer.
        ASSERT_EQ(l400.size(), 3u);
        EXPECT_EQ(Pos(l400[1], 4, 17), "12345678000195");
    }
}

TEST(Sicoob, TrailerTextsOnlyWhenBothInstructionsAreExactly01) {
    struct Caso {
        const char* instrucao_1;
        const char* instrucao_2;
        bool textos;
    };
    for (const Caso& caso : {Caso{"01", "01", true}, Caso{"1", "01", false}, Caso{"01", "02", false}}) {
        SCOPED_TRACE(std::string(caso.instrucao_1) + "/" + caso.instrucao_2);
        Cenario c;
        c.titulos.Linha({{"INSTRUCAO_1", caso.instrucao_1}, {"INSTRUCAO_2", caso.instrucao_2},
                         {"CARTEIRA_IMPRESSAO", "1"}, {"PORCENTAGEM_MORA_DIARIA", "0,1"}});
        const std::vector<std::string> l = LinhasDe(c.Gera(GeraRemessaCobrancaSicoob, kLayoutCNAB400));
        ASSERT_EQ(l.size(), 3u);
        // utf8::Length counts characters, not bytes. The "Após" text below holds a multi-byte
        // letter, so the byte size would exceed 400.
        EXPECT_EQ(utf8::Length(l[2]), 400u);
        // Positions 195-234 of the trailer hold the text only for the exact pair "01"/"01". A "1"
        // without its leading zero, or a second instruction of "02", leaves 40 blanks.
        EXPECT_EQ(Pos(l[2], 195, 234), caso.textos ? "Após vencimento cobrar multa de 2% e    " : std::string(40, ' '));
    }
}

// A portfolio of two characters would lengthen segment P; a percentage that
// overflows the six-digit masks would lengthen the CNAB 400 detail. Both are
// refused like any number that does not fit, naming the field; a negative
// rate, signed, is refused as no number.
TEST(Sicoob, ValuesThatWouldLengthenARecordAreRefused) {
    struct Caso {
        int item;
        const char* coluna;
        data::Variant valor;
        const char* campo;
        // Marks the case that must raise CampoNaoNumerico; every other case must raise
        // CampoNaoCabe.
        bool sinal = false;
    };
    const Caso casos[] = {
        {kLayoutCNAB240Febraban, "CARTEIRA_IMPRESSAO", "12", "CARTEIRA_IMPRESSAO (posições 58 a 58"},
        {kLayoutCNAB400, "PORCENTAGEM_MORA_DIARIA", "4", "PORCENTAGEM_MORA_DIARIA (posições 161 a 166"},
        {kLayoutCNAB400, "PORCENTAGEM_MORA_DIARIA", "-0,1", "\"-030000\" do campo PORCENTAGEM_MORA_DIARIA (posições 161 a 166", true},
        {kLayoutCNAB400, "PORCENTAGEM_MULTA", 100.0, "PORCENTAGEM_MULTA (posições 167 a 172"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.campo);
        Cenario c;
        // The first two columns make a valid row, and the case's column follows them.
        c.titulos.Linha({{"CARTEIRA_IMPRESSAO", "1"}, {"PORCENTAGEM_MORA_DIARIA", "0,1"}, {caso.coluna, caso.valor}});
        try {
            c.Gera(GeraRemessaCobrancaSicoob, caso.item);
            // Reached only when Gera throws nothing. An exception of any other type escapes the
            // catches and fails the test.
            ADD_FAILURE() << "no error";
        } catch (const remessa::CampoNaoCabe& e) {
            EXPECT_FALSE(caso.sinal) << e.what();
            EXPECT_NE(std::string(e.what()).find(caso.campo), std::string::npos) << e.what();
        } catch (const remessa::CampoNaoNumerico& e) {
            EXPECT_TRUE(caso.sinal) << e.what();
            EXPECT_NE(std::string(e.what()).find(caso.campo), std::string::npos) << e.what();
        }
    }
    // 33.33 % a day is the largest monthly rate the mask holds.
    Cenario c;
    // 3,33333 is the boundary value. It still fits, where the "4" case above does not.
    c.titulos.Linha({{"CARTEIRA_IMPRESSAO", "1"}, {"PORCENTAGEM_MORA_DIARIA", "3,33333"}});
    const std::vector<std::string> l = LinhasDe(c.Gera(GeraRemessaCobrancaSicoob, kLayoutCNAB400));
    ASSERT_EQ(l.size(), 3u);
    // The six positions 161-166 are filled with nines exactly.
    EXPECT_EQ(Pos(l[1], 161, 166), "999999");
}

}  // namespace
}  // namespace korva::teste
