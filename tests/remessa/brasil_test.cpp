// Banco do Brasil's 7-digit agreement layout: the bank's two generators (with
// the fine record after a registration) and the fund's; the agreement check
// before the file and the protest-day check that stops it.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/base/errors.h"
#include "platform/base/textfile.h"
#include "platform/base/utf8.h"
#include "remessa/lista_geradores.h"
#include "tests/remessa/titulos.h"

namespace korva::teste {
namespace {

// Diferenca yields an empty string when the produced file matches the expected one, so any
// mismatch shows up as the diff text in the failure.
#define EXPECT_FILE(nome, obtido) EXPECT_EQ(Diferenca(Esperado(nome), obtido), "")

// A registration with a fine under 1 % and protest days the bank takes, a
// change of instruction whose days are not checked, a registration without
// protest days or fine.
void TitulosBrasil(Titulos& t) {
    // The first row is a registration whose 10 protest days both the bank's and the fund's lists
    // accept; its fine of 0.5 is sent as the text "0050". The second row's 31 days would be
    // refused on a registration, but instruction "02" is not checked. The third row asks for no
    // protest.
    t.Linha({{"DIAS_PROTESTO", 10},
             {"INSTRUCAO_1", "06"},
             {"PORCENTAGEM_MULTA", 0.5},
             {"PORCENTAGEM_MULTA_CHAR", "0050"},
             {"TIPO_COBRANCA", 2},
             {"CARTEIRA_IMPRESSAO", "17"},
             {"ACEITE_COBRANCA", "s"},
             {"OBSERVACAO", "Não receber após o vencimento"},
             {"ENDERECO_CLIENTE", "Avenida Presidente Getúlio Vargas 1234 sala 5"}})
        .Linha({{"CODIGO_INSTRUCAO_COBRANCA", "02"}, {"DIAS_PROTESTO", 31}, {"INSTRUCAO_1", "06"}, {"CARTEIRA_IMPRESSAO", "31"}})
        .Linha({{"DIAS_PROTESTO", 0},
                {"INSTRUCAO_1", "01"},
                {"PORCENTAGEM_MULTA", 0.0},
                {"PORCENTAGEM_MULTA_CHAR", "0000"},
                {"TIPO_COBRANCA", 4},
                {"CARTEIRA_IMPRESSAO", "11"}});
}

// Both bank generators read the same three rows and are compared against their own expected files.
TEST(Brasil, WritesTheDetailAndTheFineRecordOfARegistration) {
    struct Caso {
        const char* arquivo;
        Cenario::Procedimento procedimento;
    };
    for (const Caso& caso : {Caso{"brasil.rem", GeraRemessaCobrancaBrasil},
                             Caso{"brasil_cbr641.rem", GeraRemessaCobrancaBrasil_CBR641_7POS}}) {
        SCOPED_TRACE(caso.arquivo);
        Cenario c;
        TitulosBrasil(c.titulos);
        EXPECT_FILE(caso.arquivo, c.Gera(caso.procedimento));
        // Every day in these rows is accepted, so the run must finish without showing any message
        // box.
        EXPECT_TRUE(c.driver.Boxes().empty());
    }
}

// Both registrations use protest days inside the fund's list (10 and 7). The "02" row's 50 days
// would be refused on a registration, but they are not checked.
TEST(FidcsExodus, WritesTheFundsDetailNumberedByTheHost) {
    Cenario c;
    c.titulos
        .Linha({{"DIAS_PROTESTO", 10},
                {"INSTRUCAO_1", "06"},
                {"TIPO_COBRANCA", 2},
                {"CARTEIRA_IMPRESSAO", "17"},
                {"VALOR_DESCONTO", "0000000001050"},
                {"VALOR_ABATIMENTO", "0000000000200"},
                {"ACEITE_COBRANCA", "S"}})
        .Linha({{"CODIGO_INSTRUCAO_COBRANCA", "02"}, {"DIAS_PROTESTO", 50}, {"INSTRUCAO_1", "06"}, {"CARTEIRA_IMPRESSAO", "51"}})
        .Linha({{"DIAS_PROTESTO", 7},
                {"INSTRUCAO_1", "06"},
                {"TIPO_COBRANCA", 2},
                {"POSSUE_APENAS_INST_ABATIMENTO", 1},
                {"VALOR_ABATIMENTO", "0000000000200"}});
    EXPECT_FILE("fidcs_exodus.rem", c.Gera(GeraRemessaCobrancaFIDCSEXODUS));
}

// The fund reads its discount and rebate as numbers in both cases of the
// discount rule: an empty or unreadable rebate ends the call with no file,
// while the empty discount of a title without one stays 0. Full 13-digit
// values come out as they came in.
TEST(FidcsExodus, DiscountAndRebateAreReadAsNumbers) {
    struct Caso {
        int tipo;
        const char* desconto;
        const char* abatimento;
        // Columns are 1-based and inclusive, so 180-192 is the 13-character discount field.
        const char* campo_desconto;    // 180-192; null: the call ends
        const char* campo_abatimento;  // 206-218
    };
    // The first three cases fail on an empty or unreadable rebate, whatever the type. With an
    // empty discount, type 0 writes zeros and the rebate in its own field, while type 2 puts the
    // rebate's 200 in the discount field and zeros at 206-218.
    const Caso casos[] = {
        {0, "0000000001050", "", nullptr, nullptr},
        {2, "0000000001050", "", nullptr, nullptr},
        {0, "0000000001050", "200A", nullptr, nullptr},
        {0, "", "0000000000200", "0000000000000", "0000000000200"},
        {2, "", "0000000000200", "0000000000200", "0000000000000"},
        {0, "9999999999999", "9999999999999", "9999999999999", "9999999999999"},
        {0, "0000000001050", "0000000000000", "0000000001050", "0000000000000"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(std::to_string(caso.tipo) + " [" + caso.desconto + "] [" + caso.abatimento + "]");
        Cenario c;
        c.titulos.Linha(
            {{"TIPO_COBRANCA", caso.tipo}, {"VALOR_DESCONTO", caso.desconto}, {"VALOR_ABATIMENTO", caso.abatimento}});
        // On a conversion failure the generator throws ConversionError, and the output file is
        // left with no bytes at all.
        if (caso.campo_desconto == nullptr) {
            EXPECT_THROW(c.Gera(GeraRemessaCobrancaFIDCSEXODUS), ConversionError);
            EXPECT_EQ(ReadFileBytes(c.Caminho()), "");
            continue;
        }
        const std::vector<std::string> l = LinhasDe(c.Gera(GeraRemessaCobrancaFIDCSEXODUS));
        // There is one header, one detail and one trailer, and the detail is l[1].
        ASSERT_EQ(l.size(), 3u);
        EXPECT_EQ(Pos(l[1], 180, 192), caso.campo_desconto);
        EXPECT_EQ(Pos(l[1], 206, 218), caso.campo_abatimento);
    }
}

// --- refusals before the file ----------------------------------------------------

TEST(BrasilSeteDigitos, RefusedItemsAndAgreementsLeaveAnEmptyFile) {
    struct Caso {
        Cenario::Procedimento procedimento;
        int item;
        // With a null Variant the title list stays empty, and the message then reports 0 digits.
        data::Variant convenio;  // null: no title row
        const char* mensagem;
    };
    // The six-digit refusal counts characters, so "12345 " with its trailing space counts as six.
    const char* kSeis = "Layout \"CNAB400\" não disponível para convênios de 6 dígitos do Banco do Brasil.";
    // Item 0 names CNAB240, while items 2, 3 and -1 get the generic refusal. Item 1 goes on to the
    // agreement's length: 6 characters give kSeis, and 8 characters ("1234567 " included) or no
    // row give the digit count followed by "\r" and the agreement exactly as it was given.
    const Caso casos[] = {
        {GeraRemessaCobrancaBrasil, 0, "0004567", "Layout \"CNAB240\" não disponível para o Banco do Brasil."},
        {GeraRemessaCobrancaBrasil, 2, "0004567", "Layout não disponível para o Banco do Brasil."},
        {GeraRemessaCobrancaBrasil_CBR641_7POS, 3, "0004567", "Layout não disponível para o Banco do Brasil."},
        {GeraRemessaCobrancaFIDCSEXODUS, 0, "0004567",
         "Layout \"CNAB240\" não disponível para o Banco do Brasil utilizando a Factoring FIDCS EXODUS."},
        {GeraRemessaCobrancaFIDCSEXODUS, 2, "0004567",
         "Layout não disponível para o Banco do Brasil com a utilização da Factoring FIDCS EXODUS."},
        {GeraRemessaCobrancaFIDCSEXODUS, -1, "0004567",
         "Layout não disponível para o Banco do Brasil com a utilização da Factoring FIDCS EXODUS."},
        {GeraRemessaCobrancaBrasil, 1, "123456", kSeis},
        {GeraRemessaCobrancaFIDCSEXODUS, 1, "12345 ", kSeis},
        {GeraRemessaCobrancaBrasil, 1, "12345678",
         "Layout \"CNAB400\" para convênios de 8 dígitos não disponível para o Banco do Brasil.\r"
         "Convênio informado: 12345678"},
        {GeraRemessaCobrancaBrasil_CBR641_7POS, 1, "1234567 ",
         "Layout \"CNAB400\" para convênios de 8 dígitos não disponível para o Banco do Brasil.\r"
         "Convênio informado: 1234567 "},
        {GeraRemessaCobrancaFIDCSEXODUS, 1, data::Variant(),
         "Layout \"CNAB400\" para convênios de 0 dígitos não disponível para o Banco do Brasil.\r"
         "Convênio informado: "},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.mensagem);
        Cenario c;
        if (!caso.convenio.IsNull()) c.titulos.Linha({{"CODIGO_EMPRESA_BANCO", caso.convenio}});
        { TextFileWriter(c.Caminho()).WriteLine("conteúdo de antes"); }
        // This scripts the click for the one error box the refusal shows.
        c.driver.Answer(kBotaoOk);
        EXPECT_EQ(c.Gera(caso.procedimento, caso.item), "");
        ASSERT_EQ(c.driver.Boxes().size(), 1u);
        EXPECT_EQ(c.driver.Boxes()[0].text, caso.mensagem);
        EXPECT_EQ(c.driver.Boxes()[0].caption, ".:: Erro ::.");
    }
}

// --- the detail's decisions -------------------------------------------------------

TEST(BrasilSeteDigitos, ProductByCollectionTypeAndPortfolio) {
    struct Caso {
        int tipo;
        const char* carteira;
        const char* produto;
    };
    // Type 2 and type 3 take 04DSC and 08VDR with portfolio 11 or 17. Type 4 gives 02VIN only with
    // 17. Any other pairing, such as portfolio 12 or type 0, leaves five blanks.
    const Caso casos[] = {{2, "11", "04DSC"}, {2, "17", "04DSC"}, {3, "11", "08VDR"}, {3, "17", "08VDR"},
                          {4, "17", "02VIN"}, {4, "11", "     "}, {2, "12", "     "}, {0, "17", "     "}};
    for (const Cenario::Procedimento p : {GeraRemessaCobrancaBrasil, GeraRemessaCobrancaFIDCSEXODUS}) {
        for (const Caso& caso : casos) {
            SCOPED_TRACE(std::to_string(caso.tipo) + " " + caso.carteira);
            Cenario c;
            c.titulos.Linha({{"TIPO_COBRANCA", caso.tipo}, {"CARTEIRA_IMPRESSAO", caso.carteira}});
            const std::vector<std::string> l = LinhasDe(c.Gera(p));
            ASSERT_GE(l.size(), 3u);
            EXPECT_EQ(Pos(l[1], 102, 106), caso.produto);
            // Columns 89-91 hold "AI " whatever the type and portfolio.
            EXPECT_EQ(Pos(l[1], 89, 91), "AI ");
        }
    }
}

// Non-registration instructions ("02", "31") add no fine record, so the two titles give exactly
// four lines.
TEST(Brasil, TitlesWithoutRegistrationHaveNoFineRecord) {
    Cenario c;
    c.titulos.Linha({{"CODIGO_INSTRUCAO_COBRANCA", "02"}}).Linha({{"CODIGO_INSTRUCAO_COBRANCA", "31"}});
    const std::vector<std::string> l = LinhasDe(c.Gera(GeraRemessaCobrancaBrasil));
    ASSERT_EQ(l.size(), 4u);
    for (std::size_t i = 0; i < l.size(); ++i) {
        // Each line's last six columns hold its 1-based position, so l[2] ends in "000003". Every
        // line is 400 characters long.
        EXPECT_EQ(Pos(l[i], 395, 400), utf8::PadLeft(std::to_string(i + 1), 6, '0'));
        EXPECT_EQ(utf8::Length(l[i]), 400u);
    }
    EXPECT_EQ(Pos(l[1], 1, 1), "7");
    EXPECT_EQ(Pos(l[3], 1, 1), "9");
}

// Any fine above 0 is sent; 0 sends "9" and zeros.
TEST(Brasil, FineRecord) {
    struct Caso {
        double multa;
        const char* multa_char;
        const char* campos;  // 1-25
    };
    // The fine text lands at columns 19-22 ("0050" or "0200"), and column 4 turns from "2" to "9"
    // when the fine is 0.
    const Caso casos[] = {
        {0.0, "0000", "5999000000000000000000030"},
        {0.5, "0050", "5992160424000000000050030"},
        {2.0, "0200", "5992160424000000000200030"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.multa);
        Cenario c;
        c.titulos.Linha({{"PORCENTAGEM_MULTA", caso.multa}, {"PORCENTAGEM_MULTA_CHAR", caso.multa_char}});
        const std::vector<std::string> l = LinhasDe(c.Gera(GeraRemessaCobrancaBrasil));
        // The fine record follows its detail as line three and carries sequence 000003, ahead of
        // the trailer.
        ASSERT_EQ(l.size(), 4u);
        EXPECT_EQ(Pos(l[2], 1, 25), caso.campos);
        EXPECT_EQ(Pos(l[2], 395, 400), "000003");
    }
}

// The whole grid of protest days against the row's instruction and its first
// standing instruction, for the bank's generator and the fund's: a
// registration that asks for protest ("06", or "6" zero-filled) takes the
// days of the message "0,3,4,5,6 a 30,35,40 e 45" at the bank and 6 to 29, 35
// or 40 at the fund, and stops on any other.
TEST(BrasilSeteDigitos, ProtestDaysGrid) {
    // These are the bank's accepted days, matching the message text: 0, 3 to 30, 35, 40 and 45.
    const std::set<int> banco = [] {
        std::set<int> s{0, 35, 40, 45};
        for (int d = 3; d <= 30; ++d) s.insert(d);
        return s;
    }();
    // The fund accepts fewer days: 6 to 29, 35 and 40.
    const std::set<int> fundo = [] {
        std::set<int> s{35, 40};
        for (int d = 6; d <= 29; ++d) s.insert(d);
        return s;
    }();
    // On a registration, these day counts are written as the first instruction itself at 157-158.
    const std::set<int> codigos = {3, 4, 5, 10, 15, 20, 25, 30, 45};
    struct Gerador {
        Cenario::Procedimento procedimento;
        // This is what 392-393 holds when no protest is asked: blanks at the bank, "00" at the
        // fund.
        const char* sem_protesto;
        const std::set<int>& aceitos;
    };
    for (const Gerador& g :
         {Gerador{GeraRemessaCobrancaBrasil, "  ", banco}, Gerador{GeraRemessaCobrancaFIDCSEXODUS, "00", fundo}}) {
        for (const char* instrucao : {"01", "02"}) {
            for (const char* instrucao_1 : {"06", "6", "01"}) {
                // The range starts at -1 so that a negative count is also checked against the
                // sets.
                for (int d = -1; d <= 50; ++d) {
                    SCOPED_TRACE(std::string(g.sem_protesto) + " " + instrucao + " " + instrucao_1 + " " +
                                 std::to_string(d));
                    const bool registro = std::string(instrucao) == "01";
                    // Protest is asked only by a registration ("01") whose first standing
                    // instruction is "06" or "6". Anything else skips the day check.
                    const bool pede = registro && std::string(instrucao_1) != "01";
                    Cenario c;
                    c.titulos.Linha({{"CODIGO_INSTRUCAO_COBRANCA", instrucao},
                                     {"INSTRUCAO_1", instrucao_1},
                                     {"DIAS_PROTESTO", d}});
                    c.driver.Answer(kBotaoOk);
                    // Refused days abort the run after exactly one error box, which the scripted
                    // Ok answers.
                    if (pede && g.aceitos.count(d) == 0) {
                        EXPECT_THROW(c.Gera(g.procedimento), Abort);
                        ASSERT_EQ(c.driver.Boxes().size(), 1u);
                        continue;
                    }
                    const std::vector<std::string> l = LinhasDe(c.Gera(g.procedimento));
                    ASSERT_GE(l.size(), 3u);
                    EXPECT_TRUE(c.driver.Boxes().empty());
                    // PadLeft does not cut, so -1 stays "-1" while 7 becomes "07".
                    const std::string dias = d >= 0 ? utf8::PadLeft(std::to_string(d), 2, '0') : "-1";
                    // Take instruction "01" with "06". At the bank, 10 days give "10" at both
                    // places, 12 days give "06" and "12", and 0 days give "07" and "00".
                    // Instruction "02" with 31 days gives "00" and sem_protesto.
                    std::string primeira = "00";
                    if (registro && d == 0)
                        primeira = "07";
                    else if (registro && codigos.count(d) != 0)
                        primeira = dias;
                    else if (pede)
                        primeira = "06";
                    EXPECT_EQ(Pos(l[1], 157, 158), primeira);
                    EXPECT_EQ(Pos(l[1], 392, 393), pede ? dias : g.sem_protesto);
                }
            }
        }
    }
}

// The fund refuses days the bank takes (0, 3 to 5, 30, 45) when the title
// asks for protest; without "06" those days still give the first instruction.
TEST(FidcsExodus, ProtestDays) {
    struct Caso {
        const char* instrucao_1;
        int dias;
        const char* primeira;  // 157-158
        const char* protesto;  // 392-393; null: the message and the stop
    };
    // The fund aborts on 0, 3, 5, 30, 45 and 50 when "06" is set. With "01", those days pass,
    // writing "07" or the day at 157-158 and "00" at 392-393. In this test, 50 with "01" gives
    // "00".
    const Caso casos[] = {
        {"06", 0, "07", nullptr},  {"06", 3, "03", nullptr},  {"06", 5, "05", nullptr}, {"06", 6, "06", "06"},
        {"06", 29, "06", "29"},    {"06", 30, "30", nullptr}, {"06", 35, "06", "35"},   {"06", 40, "06", "40"},
        {"06", 45, "45", nullptr}, {"06", 50, "06", nullptr}, {"01", 0, "07", "00"},    {"01", 3, "03", "00"},
        {"01", 30, "30", "00"},    {"01", 45, "45", "00"},    {"01", 50, "00", "00"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(std::string(caso.instrucao_1) + " " + std::to_string(caso.dias));
        Cenario c;
        c.titulos.Linha({{"INSTRUCAO_1", caso.instrucao_1}, {"DIAS_PROTESTO", caso.dias}});
        c.driver.Answer(kBotaoOk);
        // A refusal's message carries the given days between "\r" separators, and the file is left
        // empty.
        if (caso.protesto == nullptr) {
            EXPECT_THROW(c.Gera(GeraRemessaCobrancaFIDCSEXODUS), Abort);
            ASSERT_EQ(c.driver.Boxes().size(), 1u);
            EXPECT_NE(c.driver.Boxes()[0].text.find("\rDias Protesto informado: " + std::to_string(caso.dias) + "\r"),
                      std::string::npos);
            EXPECT_EQ(ReadFileBytes(c.Caminho()), "");
            continue;
        }
        const std::vector<std::string> l = LinhasDe(c.Gera(GeraRemessaCobrancaFIDCSEXODUS));
        ASSERT_EQ(l.size(), 3u);
        EXPECT_TRUE(c.driver.Boxes().empty());
        EXPECT_EQ(Pos(l[1], 157, 158), caso.primeira);
        EXPECT_EQ(Pos(l[1], 392, 393), caso.protesto);
    }
}

// The first row is valid, so the stop comes from the second title even though the first was
// already read.
TEST(BrasilSeteDigitos, RefusedProtestDaysShowTheTitleAndStop) {
    for (const Cenario::Procedimento p : {GeraRemessaCobrancaBrasil, GeraRemessaCobrancaFIDCSEXODUS}) {
        Cenario c;
        c.titulos.Linha().Linha({{"INSTRUCAO_1", "06"}, {"DIAS_PROTESTO", 31}, {"NUMERO_TITULO", "dup1002-1"}});
        c.driver.Answer(kBotaoOk);
        EXPECT_THROW(c.Gera(p), Abort);
        ASSERT_EQ(c.driver.Boxes().size(), 1u);
        // Both generators show the bank's list of allowed days, even though the fund accepts
        // fewer. The title number appears upper-cased and followed by a space.
        EXPECT_EQ(c.driver.Boxes()[0].text,
                  "Dias de Protesto Inválido para a Instrução 01 - Registro de titulos\r"
                  "Título: DUP1002-1 \r"
                  "Dias Protesto informado: 31\r"
                  "Dias Protesto Permitido: 0,3,4,5,6 a 30,35,40 e 45");
        EXPECT_EQ(c.driver.Boxes()[0].caption, ".:: Erro ::.");
    }
}

}  // namespace
}  // namespace korva::teste
