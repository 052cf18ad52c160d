// Whole remittance files, byte for byte, against expected files written from
// the layout tables; the refusals; the record-length and value mends.
#include <gtest/gtest.h>

#include <fstream>
#include <limits>

#include "platform/base/errors.h"
#include "platform/base/textfile.h"
#include "remessa/lista_geradores.h"
#include "tests/remessa/titulos.h"

namespace korva::teste {
namespace {

// Passes only when Diferenca returns an empty string for the expected file against the generated
// bytes, so a failure prints that string rather than two whole files.
#define EXPECT_FILE(nome, obtido) EXPECT_EQ(Diferenca(Esperado(nome), obtido), "")

TEST(Rural, WritesTheLayoutWithItsOwnQueries) {
    Cenario c;
    // Two titles: the first has a 50-character accented name, a 12-digit nosso número and
    // acceptance "S". The second has a 5-digit nosso número, no printed slip and a null
    // DIAS_PROTESTO, so the layout must also write a null column.
    c.titulos
        .Linha({{"RAZAO_SOCIAL_CLIENTE", "Distribuidora São João de Materiais Elétricos Ltda"},
                {"NOSSO_NUMERO", "123456789012"},
                {"ACEITE_COBRANCA", "S"}})
        .Linha({{"NOSSO_NUMERO", "12345"}, {"IMPRIME_BOLETO", 0}, {"DIAS_PROTESTO", data::Variant()}});
    EXPECT_FILE("rural.rem", c.Gera(GeraRemessaCobrancaRural));
    // A run that writes its file shows no message box; each refusal below shows exactly one.
    EXPECT_TRUE(c.driver.Boxes().empty());
}

TEST(Rural, EmptyTitleQueryGivesHeaderAndTrailer) {
    Cenario c;
    // With no Linha call the title query has no rows, so the expected file holds only what the
    // header and trailer write.
    EXPECT_FILE("rural_vazia.rem", c.Gera(GeraRemessaCobrancaRural));
}

// Fifty characters with accents, more than the 40 positions of the Rural name field read in the
// Valores tests. Each file that uses it shows both the cut and the accent handling.
constexpr const char* kNomeLongo = "Distribuidora São João de Materiais Elétricos Ltda";

// The banks' own CNAB 400 layouts, two titles each that show the decisions of
// the layout (acceptance flag, drawer, cut values, the first row's values).
struct ArquivoBanco {
    // Name of the expected file, also the SCOPED_TRACE label that tells which bank failed.
    const char* arquivo;
    // The generator run against the rows.
    Cenario::Procedimento procedimento;
    // Fills the title query; as a plain function pointer it accepts the captureless lambdas of the
    // table below.
    void (*titulos)(Titulos&);
};

void TitulosFibra(Titulos& t) {
    // Shared by both Fibra generators, so their two expected files come from the same rows. The
    // rows differ in the case of the acceptance flag ("S", "s") and in the drawer flag (1, 2).
    t.Linha({{"ACEITE_COBRANCA", "S"},
             {"IMPRIME_SACADOR_AVALISTA", 1},
             {"CODIGO_BANCO", "341"},
             {"NOSSO_NUMERO", "123456789012345"},
             {"CARTEIRA_IMPRESSAO", "1"}})
        .Linha({{"ACEITE_COBRANCA", "s"}, {"IMPRIME_SACADOR_AVALISTA", 2}, {"RAZAO_SOCIAL_CLIENTE", kNomeLongo}});
}

const ArquivoBanco kArquivosBancos[] = {
    {"fibra_v3.rem", GeraRemessaCobrancaFibraV3, TitulosFibra},
    {"fibra.rem", GeraRemessaCobrancaFibra, TitulosFibra},
    {"banconordeste.rem", GeraRemessaCobrancaBancoNordeste,
     [](Titulos& t) {
         // The fine percentage goes in as doubles, 12.75 and 2.5, and the second title's number
         // mixes letters, digits and a hyphen.
         t.Linha({{"PORCENTAGEM_MULTA", 12.75},
                  {"ACEITE_COBRANCA", "S"},
                  {"IMPRIME_SACADOR_AVALISTA", 1},
                  {"NOSSO_NUMERO", "123456789012345"},
                  {"IDENTIFICACAO_EMPRESA_COBRANCA", "4567890123456789"}})
             .Linha({{"PORCENTAGEM_MULTA", 2.5},
                     {"ACEITE_COBRANCA", "s"},
                     {"IMPRIME_SACADOR_AVALISTA", 2},
                     {"NUMERO_TITULO", "dup1001-1"},
                     {"RAZAO_SOCIAL_CLIENTE", kNomeLongo},
                     {"IDENTIFICACAO_EMPRESA_COBRANCA", "4567890123456789"}});
     }},
    {"unibanco.rem", GeraRemessaCobrancaUnibanco,
     [](Titulos& t) {
         // Both titles carry an observation with accents and a semicolon; the second also turns
         // off the printed slip and sets a 7-digit account.
         t.Linha({{"ACEITE_COBRANCA", "s"}, {"OBSERVACAO", "Não receber após o vencimento; cobrar juros."}})
             .Linha({{"IMPRIME_BOLETO", 0},
                     {"OBSERVACAO", "Não receber após o vencimento; cobrar juros."},
                     {"CONTA_CORRENTE", "1234567"}});
     }},
    {"hsbc.rem", GeraRemessaCobrancaHSBC,
     [](Titulos& t) {
         // Client inscription kinds "3" and "2", a protest day count of zero, an accented address
         // and both cases of the acceptance flag.
         t.Linha({{"TIPO_INSCRICAO_CLIENTE", "3"},
                  {"DIAS_PROTESTO", 0},
                  {"ENDERECO_CLIENTE", "Avenida Presidente Getúlio Vargas 1234 sala 5"},
                  {"ACEITE_COBRANCA", "s"},
                  {"IMPRIME_SACADOR_AVALISTA", 1}})
             .Linha({{"TIPO_INSCRICAO_CLIENTE", "2"}, {"ACEITE_COBRANCA", "S"}});
     }},
    {"citibank.rem", GeraRemessaCobrancaCitiBank,
     [](Titulos& t) {
         // The second title sets a two-character wallet, the three-letter species "DMI", no
         // printed slip and an empty acceptance flag.
         t.Linha({{"ACEITE_COBRANCA", "s"}})
             .Linha({{"CARTEIRA_IMPRESSAO", "12"},
                     {"ESPECIE_BOLETO", "DMI"},
                     {"IMPRIME_BOLETO", 0},
                     {"ACEITE_COBRANCA", ""},
                     {"TIPO_COBRANCA", 1}});
     }},
};

TEST(BancosCnab400, WriteTheirLayouts) {
    for (const ArquivoBanco& a : kArquivosBancos) {
        SCOPED_TRACE(a.arquivo);
        // Each entry gets its own Cenario, so the rows of one bank never reach the next.
        Cenario c;
        a.titulos(c.titulos);
        EXPECT_FILE(a.arquivo, c.Gera(a.procedimento));
    }
}

// Three titles: a 400-character detail; a 444 one with its key, a "."
// nosso número and the drawer printed; a 444 one without a key, in discounted
// collection (discount and rebate summed) and with a lower-case species.
void TitulosBradesco(Titulos& t) {
    // The first row sets no LAYOUT_REMESSA and the other two set 2, so one file mixes 400- and
    // 444-character details. In the third row a discount of 1050 and a rebate of 200 are the
    // values summed for discounted collection (1250).
    t.Linha()
        .Linha({{"LAYOUT_REMESSA", 2},
                {"CHAVE_ACESSO_NFE", "35240312345678000195550010000012341000012345"},
                {"NOSSO_NUMERO", "."},
                {"ESPECIE_BOLETO", "NP"},
                {"ACEITE_COBRANCA", "S"},
                {"PORCENTAGEM_MULTA_CHAR", "0250"},
                {"IMPRIME_SACADOR_AVALISTA", 1}})
        .Linha({{"LAYOUT_REMESSA", 2},
                {"TIPO_COBRANCA", 2},
                {"VALOR_DESCONTO", "0000000001050"},
                {"VALOR_ABATIMENTO", "0000000000200"},
                {"PORCENTAGEM_MULTA_CHAR", "0000"},
                {"ESPECIE_BOLETO", "dm"},
                {"IMPRIME_BOLETO", 0},
                {"RAZAO_SOCIAL_CLIENTE", "açougue irmãos sá"}});
}

TEST(Bradesco, ChoosesThe444DetailRowByRow) {
    Cenario c;
    TitulosBradesco(c.titulos);
    EXPECT_FILE("bradesco.rem", c.Gera(GeraRemessaCobrancaBradesco));
}

TEST(Bradesco, Items400And444WriteTheSameFile) {
    Cenario c;
    TitulosBradesco(c.titulos);
    // Both calls read the same rows, and the item passed changes no line: each row's
    // LAYOUT_REMESSA picks its detail.
    EXPECT_EQ(c.Gera(GeraRemessaCobrancaBradesco, kLayoutCNAB444), c.Gera(GeraRemessaCobrancaBradesco, kLayoutCNAB400));
}

// A CobreBem account's plain decimals ("1234,56") would reach the bank's
// amount fields with their comma: the file is refused at the first.
TEST(Bradesco, CobreBemAccountsPlainDecimalsAreRefused) {
    Cenario c;
    // Each amount has a comma or no decimal part. Only the exception type is checked here; the
    // naming of field and title is covered by the Valores tests.
    c.titulos.Linha({{"VALOR", "1234,56"},
                     {"VALOR_DESCONTO", "10,5"},
                     {"VALOR_ABATIMENTO", "2"},
                     {"VALOR_MORA_DIARIA", "0,41"},
                     {"TIPO_COBRANCA", 2}});
    EXPECT_THROW(c.Gera(GeraRemessaCobrancaBradesco), remessa::CampoNaoNumerico);
}

// The second title is on the 444 layout without a key and names another drawer.
void TitulosComSacador(Titulos& t) {
    // The first row keeps the defaults; NOSSO_NUMERO_BRADESCO "0" and the drawer's CNPJ and name
    // are set only on the second.
    t.Linha().Linha({{"LAYOUT_REMESSA", 2},
                     {"CPF_CNPJ_AVALISTA", "12345678000195"},
                     {"SACADOR_AVALISTA_PREENCHIDO", "Fomento Mercantil Sul S/A"},
                     {"NOSSO_NUMERO_BRADESCO", "0"}});
}

TEST(BradescoSacador, NamesTheDrawerOnEveryTitle) {
    Cenario c;
    TitulosComSacador(c.titulos);
    EXPECT_FILE("bradesco_sacador.rem", c.Gera(GeraRemessaCobrancaBradescoSacador));
}

TEST(Athena, NumbersItsOwnLines) {
    Cenario c;
    // The host's numbers are not the ones Athena writes.
    c.titulos.Linha({{"SEQUENCIAL_LINHA", "999999"}, {"TOTAL_LINHAS", "999999"}})
        .Linha({{"LAYOUT_REMESSA", 2},
                {"CPF_CNPJ_AVALISTA", "12345678000195"},
                {"SACADOR_AVALISTA_PREENCHIDO", "Fomento Mercantil Sul S/A"},
                {"NOSSO_NUMERO_BRADESCO", "0"},
                {"SEQUENCIAL_LINHA", "999999"},
                {"TOTAL_LINHAS", "999999"}});
    // Both rows give 999999 as line number and total; the expected file holds Athena's own
    // numbering instead.
    EXPECT_FILE("athena.rem", c.Gera(GeraRemessaCobrancaAthena));
}

// --- refusals ------------------------------------------------------------------

TEST(Recusa, RefusedItemLeavesAnEmptyFileAndTheBanksMessage) {
    struct Caso {
        Cenario::Procedimento procedimento;
        // The layout item passed to the generator. Going by the messages, 0 is CNAB240 and, for
        // Voiter, 2 is CNAB444; -1 matches no item and gets the message without a layout name.
        int item;
        // Compared whole, so the wording and case of each generator's text are pinned, down to
        // "factoring" against "Factoring" for Vale Cred.
        const char* mensagem;
    };
    // Several generators report another bank's name: SulInvest, BradescoFactoring and
    // BradescoSacador report Bradesco, UbsPactual reports Itaú and CreditPartners reports Banco
    // Industrial do Brasil.
    const Caso casos[] = {
        {GeraRemessaCobrancaRural, 0, "Layout \"CNAB240\" não disponível para o Banco Rural."},
        {GeraRemessaCobrancaRural, 2, "Layout não disponível para o Banco Rural."},
        {GeraRemessaCobrancaBancoNordeste, 0, "Layout \"CNAB240\" não disponível para o Banco do Nordeste."},
        {GeraRemessaCobrancaFibra, 3, "Layout não disponível para o Banco Fibra."},
        {GeraRemessaCobrancaFibraV3, 2, "Layout não disponível para o Banco Fibra."},
        {GeraRemessaCobrancaUnibanco, 0, "Layout \"CNAB240\" não disponível para o Banco Unibanco."},
        {GeraRemessaCobrancaHSBC, 2, "Layout não disponível para o Banco HSBC."},
        {GeraRemessaCobrancaCitiBank, 3, "Layout não disponível para o Banco CitiBank."},
        {GeraRemessaCobrancaBradesco, 0, "Layout \"CNAB240\" não disponível para o Banco Bradesco."},
        {GeraRemessaCobrancaBradesco, 3, "Layout não disponível para o Banco Bradesco."},
        {GeraRemessaCobrancaBradesco, -1, "Layout não disponível para o Banco Bradesco."},
        {GeraRemessaCobrancaBradescoSacador, 0, "Layout \"CNAB240\" não disponível para o Banco Bradesco."},
        {GeraRemessaCobrancaAthena, 3, "Layout não disponível para o Banco Athena."},
        {GeraRemessaCobrancaSulInvest, 0, "Layout \"CNAB240\" não disponível para o Banco Bradesco."},
        {GeraRemessaCobrancaSulInvest, 2, "Layout não disponível para o Banco Bradesco."},
        {GeraRemessaCobrancaBradescoFactoring, 2, "Layout não disponível para o Banco Bradesco."},
        {GeraRemessaCobrancaValeCred, 0, "Layout \"CNAB240\" não disponível para a factoring Vale Cred."},
        {GeraRemessaCobrancaValeCred, 2, "Layout não disponível para a Factoring Vale Cred."},
        {GeraRemessaCobrancaSifraOpiniao, 0, "Layout \"CNAB240\" não disponível para o Banco Sifra - Opiniao."},
        {GeraRemessaCobrancaSifraOpiniao, 2, "Layout não disponível para o Banco Sifra - Opiniao."},
        {GeraRemessaCobrancaKobold, 0, "Layout \"CNAB240\" não disponível para a Factoring Kobold."},
        {GeraRemessaCobrancaKobold, 2, "Layout não disponível para a Factoring Kobold."},
        {GeraRemessaCobrancaTrendBank, 0, "Layout \"CNAB240\" não disponível para o Banco TrendBank."},
        {GeraRemessaCobrancaTrendBank, 3, "Layout não disponível para o Banco TrendBank."},
        {GeraRemessaCobrancaZFAC, 0, "Layout \"CNAB240\" não disponível para a Factoring ZFAC."},
        {GeraRemessaCobrancaZFAC, 2, "Layout não disponível para a Factoring ZFAC."},
        {GeraRemessaCobrancaFactoringNA, 0, "Layout \"CNAB240\" não disponível para a Factoring NA."},
        {GeraRemessaCobrancaFactoringNA, 2, "Layout não disponível para a Factoring NA."},
        {GeraRemessaCobrancaCreditPartners, 0,
         "Layout \"CNAB240\" não disponível para o Banco Industrial do Brasil."},
        {GeraRemessaCobrancaCreditPartners, -1, "Layout não disponível para o Banco Industrial do Brasil."},
        {GeraRemessaCobrancaCaixa, 0, "Layout \"CNAB240\" não disponível para o Banco Caixa."},
        {GeraRemessaCobrancaCaixaV2, 2, "Layout não disponível para o Banco Caixa."},
        {GeraRemessaCobrancaSicredi, 0, "Layout \"CNAB240\" não disponível para o Banco Sicredi."},
        {GeraRemessaCobrancaSicrediv1, 3, "Layout não disponível para o Banco Sicredi."},
        {GeraRemessaCobrancaProsper, 0, "Layout \"CNAB240\" não disponível para o Banco Prosper."},
        {GeraRemessaCobrancaProsper, 2, "Layout não disponível para o Banco Prosper."},
        {GeraRemessaCobrancaVotorantim, 0, "Layout \"CNAB240\" não disponível para o Banco Votorantim."},
        {GeraRemessaCobrancaVotorantim, 3, "Layout não disponível para o Banco Votorantim."},
        {GeraRemessaCobrancaItauVersaoJan00, 0, "Layout \"CNAB240\" não disponível para o Banco Itaú."},
        {GeraRemessaCobrancaItauVersaoJan00, 3, "Layout não disponível para o Banco Itaú."},
        {GeraRemessaCobrancaItauVersaoJan00Evolut, 0, "Layout \"CNAB240\" não disponível para o Banco Itaú."},
        {GeraRemessaCobrancaVoiter, 0, "Layout \"CNAB240\" não disponível para o Banco Voiter."},
        {GeraRemessaCobrancaVoiter, 2, "Layout \"CNAB444\" não disponível para o Banco Voiter."},
        {GeraRemessaCobrancaVoiter, 3, "Layout não disponível para o Banco Voiter."},
        {GeraRemessaCobrancaUbsPactual, 0, "Layout \"CNAB240\" não disponível para o Banco Itaú."},
        {GeraRemessaCobrancaUbsPactual, 2, "Layout não disponível para o Banco Itaú."},
        {GeraRemessaCobrancaItauNovoCNAB400, 0, "Layout \"CNAB240\" não disponível para o Banco Itaú."},
        {GeraRemessaCobrancaItauNovoCNAB400, 3, "Layout não disponível para o Banco Itaú."},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.mensagem);
        Cenario c;
        // One title row, so the refusal comes from the item and not from an empty query.
        c.titulos.Linha();
        { TextFileWriter(c.Caminho()).WriteLine("conteúdo de antes"); }
        // The refusal's box needs an answer, so the driver is given OK for it before the call.
        c.driver.Answer(kBotaoOk);
        // The path already held a line, and the refused call still gives an empty result: earlier
        // content does not survive a refusal.
        EXPECT_EQ(c.Gera(caso.procedimento, caso.item), "");
        // ASSERT, so the [0] reads below run only when exactly one box was shown.
        ASSERT_EQ(c.driver.Boxes().size(), 1u);
        EXPECT_EQ(c.driver.Boxes()[0].text, caso.mensagem);
        // Every refusal uses this caption and the error kind.
        EXPECT_EQ(c.driver.Boxes()[0].caption, ".:: Erro ::.");
        EXPECT_EQ(c.driver.Boxes()[0].kind, ui::DialogKind::Error);
    }
}

// --- values that would break a record ---------------------------------------------

std::vector<std::string> Linhas(const std::string& arquivo) { return TextFileReader::FromBytes(arquivo).Lines(); }

TEST(Valores, TextLongerThanItsFieldIsCut) {
    Cenario c;
    // INSCRICAO_EMPRESA has 21 characters for a 14-position field, and ESPECIE_BOLETO has 3 for 2.
    c.titulos.Linha({{"ESPECIE_BOLETO", "DMI"}, {"INSCRICAO_EMPRESA", "12345678000195 FILIAL"}});
    const std::vector<std::string> l = Linhas(c.Gera(GeraRemessaCobrancaFibraV3));
    // Header, one detail, trailer.
    ASSERT_EQ(l.size(), 3u);
    // After the cuts the detail is still exactly 400 characters.
    EXPECT_EQ(l[1].size(), 400u);
    // substr counts from zero: offset 3 is position 4, so positions 4 to 17 keep the first 14
    // characters and drop " FILIAL".
    EXPECT_EQ(l[1].substr(3, 14), "12345678000195");
    // Positions 148 and 149 keep the "DM" of "DMI".
    EXPECT_EQ(l[1].substr(147, 2), "DM");
}

TEST(Valores, NumberThatDoesNotFitRaisesNamingTitleAndField) {
    struct Caso {
        Cenario::Procedimento procedimento;
        const char* coluna;
        const char* valor;
        const char* campo;
    };
    // Each value is one character longer than its field: 14 digits for VALOR's 13 positions
    // (127-139), 15 for the client's 14 (221-234) and 45 for the key's 44 (401-444).
    const Caso casos[] = {
        {GeraRemessaCobrancaRural, "VALOR", "00000001234567", "VALOR (posições 127 a 139"},
        {GeraRemessaCobrancaHSBC, "CPF_CNPJ_CLIENTE", "112223330001812", "CPF_CNPJ_CLIENTE (posições 221 a 234"},
        // N n keeps the leftmost characters when it cuts: a 14-digit amount
        // would lose its last digit.
        {GeraRemessaCobrancaBradesco, "VALOR", "00000001234567", "VALOR (posições 127 a 139"},
        {GeraRemessaCobrancaBradesco, "CHAVE_ACESSO_NFE", "352403123456780001955500100000123410000123456",
         "CHAVE_ACESSO_NFE (posições 401 a 444"},
        // An amount written as the query gives it, in a field of blanks, is
        // not cut like a text either.
        {GeraRemessaCobrancaItauVersaoJan00, "VALOR", "00000001234567", "VALOR (posições 127 a 139"},
        {GeraRemessaCobrancaVoiter, "VALOR", "00000001234567", "VALOR (posições 127 a 139"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.coluna);
        Cenario c;
        // The first row keeps the defaults, so the error is raised on the second title, whose
        // number ends in 1002. LAYOUT_REMESSA 2 gives Bradesco its 444 detail, the only one with
        // the key's positions 401 to 444.
        c.titulos.Linha().Linha({{caso.coluna, caso.valor}, {"LAYOUT_REMESSA", 2}});
        try {
            c.Gera(caso.procedimento);
            // Reached only when no exception is thrown; the loop then goes on to the next case.
            ADD_FAILURE() << "no error";
        } catch (const remessa::CampoNaoCabe& e) {
            const std::string m = e.what();
            // The message must name the field with its positions, the title and the value as
            // given.
            EXPECT_NE(m.find(caso.campo), std::string::npos) << m;
            EXPECT_NE(m.find("título 0000000012000000000001002"), std::string::npos) << m;
            EXPECT_NE(m.find(caso.valor), std::string::npos) << m;
        }
        // Checked after the try in both outcomes: a refused value leaves no bytes at the path.
        EXPECT_EQ(ReadFileBytes(c.Caminho()), "");  // no partial file
    }
}

// Amounts, counts and dates in zero-filled fields take digits only, whatever
// the unit; a text column zero-filled is not checked.
TEST(Valores, AmountCountOrDateThatIsNotDigitsRaisesNamingTitleAndField) {
    struct Caso {
        Cenario::Procedimento procedimento;
        const char* coluna;
        const char* valor;
        const char* campo;
    };
    // "15/04/24" is also two characters too long for positions 121 to 126, yet CampoNaoNumerico is
    // expected. The Pine value fills exactly the 13 positions 91 to 103 and is refused only for
    // its sign, as is the Rural "-1".
    const Caso casos[] = {
        {GeraRemessaCobrancaRural, "VALOR", "-1", "VALOR (posições 127 a 139"},  // CZ
        {GeraRemessaCobrancaBradesco, "VALOR", "12A45", "VALOR (posições 127 a 139"},  // N 13
        {GeraRemessaCobrancaBradesco, "DATA_VENCIMENTO", "15/04/24", "DATA_VENCIMENTO (posições 121 a 126"},
        {GeraRemessaCobrancaBradesco, "VALOR_DESCONTO", "+980", "VALOR_DESCONTO (posições 180 a 192"},  // by a hook
        {GeraRemessaCobrancaUnibanco, "DATA_DESCONTO", "20.03.24", "DATA_DESCONTO (posições 174 a 179"},
        {GeraRemessaCobrancaPine, "PORCENTAGEM_MULTA_4C", "-000000002500", "PORCENTAGEM_MULTA_4C (posições 91 a 103"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.coluna);
        Cenario c;
        // The bad value is again on the second row, so the title in the message ends in 1002.
        c.titulos.Linha().Linha({{caso.coluna, caso.valor}});
        try {
            c.Gera(caso.procedimento);
            ADD_FAILURE() << "no error";
        } catch (const remessa::CampoNaoNumerico& e) {
            const std::string m = e.what();
            EXPECT_NE(m.find(caso.campo), std::string::npos) << m;
            EXPECT_NE(m.find("título 0000000012000000000001002"), std::string::npos) << m;
            // The value must follow a double quote in the message.
            EXPECT_NE(m.find(std::string("\"") + caso.valor), std::string::npos) << m;
        }
    }
    Cenario c;
    // CPF_CNPJ_CLIENTE is a text column, so "112.223" passes although its field is zero-filled; a
    // VALOR of three blanks is not refused either.
    c.titulos.Linha({{"CPF_CNPJ_CLIENTE", "112.223"}, {"VALOR", "   "}});
    const std::vector<std::string> l = Linhas(c.Gera(GeraRemessaCobrancaRural));
    ASSERT_EQ(l.size(), 3u);
    // Positions 127 to 139: the three blanks stay at the right and ten zeros pad the field before
    // them, 10 + 3 = 13.
    EXPECT_EQ(l[1].substr(126, 13), "0000000000   ");  // blanks alone: no value, as the layout pads it
}

TEST(Valores, QuotesAndApostrophesOfPlainTextAreFolded) {
    Cenario c;
    // The apostrophe and both double quotes each become one blank, and the text is upper-cased.
    c.titulos.Linha({{"RAZAO_SOCIAL_CLIENTE", "D'AVILA \"ME\""}});
    const std::vector<std::string> l = Linhas(c.Gera(GeraRemessaCobrancaRural));
    ASSERT_EQ(l.size(), 3u);
    // Positions 235 to 246: 12 characters in and 12 out, with no position gained or lost.
    EXPECT_EQ(l[1].substr(234, 12), "D AVILA  ME ");
}

TEST(Valores, ControlCharactersBecomeBlanks) {
    Cenario c;
    // CR and LF give two blanks, the tab one and U+0085 (two UTF-8 bytes) one. The name fills 28
    // positions: 13 + 2 + 3 + 1 + 4 + 1 + 4.
    c.titulos.Linha({{"RAZAO_SOCIAL_CLIENTE", "Distribuidora\r\nSão\tJoão\u0085Ltda"},
                     {"NUMERO_TITULO", "DUP\n1"}});
    const std::vector<std::string> l = Linhas(c.Gera(GeraRemessaCobrancaRural));
    // The line breaks inside the values did not split the record: the file still has header,
    // detail and trailer.
    ASSERT_EQ(l.size(), 3u);
    EXPECT_EQ(l[1].size(), 400u);
    EXPECT_EQ(l[1].substr(234, 28), "DISTRIBUIDORA  SaO JOaO LTDA");
    // "DUP\n1" becomes "DUP 1", padded with blanks to the 10 positions 111 to 120.
    EXPECT_EQ(l[1].substr(110, 10), "DUP 1     ");
}

// Each character is one byte of the file however it came: one the code page
// lacks is "?", and so is each byte that is not UTF-8, even where two of them
// meet across fields (which once read as one character and shortened the record).
TEST(Valores, EveryCharacterTakesOnePositionInCp1252) {
    Cenario c;
    // Seven characters take seven positions: the first, which is outside the code page, becomes
    // "?", and one blank of padding closes the eight positions read.
    c.titulos.Linha({{"RAZAO_SOCIAL_CLIENTE", "\u0100\u20AC\u0152\u00E7x\u00E7\u00C7"}});
    // The name is 39 letters and a lone UTF-8 lead byte, exactly filling its 40 positions. The
    // address opens with a lone continuation byte, so the two stray bytes sit side by side across
    // the field boundary.
    c.titulos.Linha({{"RAZAO_SOCIAL_CLIENTE", std::string(39, 'A') + "\xC3"}, {"ENDERECO_CLIENTE", "\xA9rua"}});
    const std::vector<std::string> l = Linhas(c.Gera(GeraRemessaCobrancaRural));
    // One header, two details, one trailer.
    ASSERT_EQ(l.size(), 4u);
    EXPECT_EQ(l[1].size(), 400u);
    EXPECT_EQ(l[1].substr(234, 8), "?\x80RcXcC ");
    EXPECT_EQ(l[2].size(), 400u);
    // Offset 272 is the last 'A'. Each stray byte becomes its own "?", and "RUA" starts right
    // after, so neither field lost a position.
    EXPECT_EQ(l[2].substr(272, 6), "A??RUA");
}

TEST(Valores, EmptyDiscountAndFinePercentageCountAsZero) {
    Cenario c;
    // VALOR_DESCONTO and PORCENTAGEM_MULTA_CHAR are empty strings, not nulls, and TIPO_COBRANCA 2
    // sums discount and rebate.
    c.titulos.Linha({{"TIPO_COBRANCA", 2},
                     {"VALOR_DESCONTO", ""},
                     {"VALOR_ABATIMENTO", "0000000000200"},
                     {"PORCENTAGEM_MULTA_CHAR", ""}});
    const std::vector<std::string> l = Linhas(c.Gera(GeraRemessaCobrancaBradesco));
    ASSERT_EQ(l.size(), 3u);
    // Positions 66 to 70 and 206 to 218 come out zero-filled, with no conversion error from the
    // empty columns.
    EXPECT_EQ(l[1].substr(65, 5), "00000");
    // Positions 180 to 192: the empty discount counts as 0, so 0 + 200 gives 0000000000200.
    EXPECT_EQ(l[1].substr(179, 13), "0000000000200");
    EXPECT_EQ(l[1].substr(205, 13), "0000000000000");
}

TEST(Valores, ColumnThatIsNotANumberEndsTheCall) {
    Cenario c;
    // "2,5%" has both a comma and a percent sign.
    c.titulos.Linha({{"PORCENTAGEM_MULTA_CHAR", "2,5%"}});
    // The expected type is ConversionError, raised when the column is read as a number, not the
    // CampoNaoNumerico of the field checks.
    EXPECT_THROW(c.Gera(GeraRemessaCobrancaBradesco), ConversionError);
    EXPECT_EQ(ReadFileBytes(c.Caminho()), "");  // no partial file
}

// A fine percentage of a title of amount 0 comes as a NaN or an infinity;
// each bank's hook would write it as "NAN", an arbitrary integer or a sign.
TEST(Valores, ANumberThatIsNotFiniteEndsTheCallNamingTheTitle) {
    // NaN and both infinities, each tried on each of the four generators.
    const double valores[] = {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                              -std::numeric_limits<double>::infinity()};
    const Cenario::Procedimento procedimentos[] = {GeraRemessaCobrancaBancoNordeste, GeraRemessaCobrancaBocomBBM,
                                                   GeraRemessaCobrancaSantander, GeraRemessaCobrancaSicredi};
    for (const Cenario::Procedimento p : procedimentos) {
        for (const double v : valores) {
            Cenario c;
            // One row, so the title named ends in 1001; VALOR_MULTA is a valid amount, so only the
            // percentage can fail.
            c.titulos.Linha({{"PORCENTAGEM_MULTA", v}, {"VALOR_MULTA", "0000000000500"}, {"NOSSO_NUMERO", "1"}});
            try {
                c.Gera(p);
                // The value is streamed so that a failure shows which of the three got through.
                ADD_FAILURE() << v << ": written";
            } catch (const ConversionError& e) {
                // The message names the column, the title and that the value is not finite.
                EXPECT_NE(std::string(e.what()).find("PORCENTAGEM_MULTA do título 0000000012000000000001001 não é "
                                                     "um número finito"),
                          std::string::npos)
                    << e.what();
            }
            // Nothing is written for any of the twelve combinations.
            EXPECT_EQ(ReadFileBytes(c.Caminho()), "");
        }
    }
}

TEST(Valores, MissingColumnRaisesFieldNotFound) {
    Cenario c;
    // NOSSO_NUMERO is dropped from the query before the single default row is added, and HSBC
    // reads that column.
    c.titulos.SemColuna("NOSSO_NUMERO").Linha();
    EXPECT_THROW(c.Gera(GeraRemessaCobrancaHSBC), FieldNotFound);
    // The missing column leaves no bytes at the path, as the other failures do.
    EXPECT_EQ(ReadFileBytes(c.Caminho()), "");
}

}  // namespace
}  // namespace korva::teste
