// Santander, Santander V2.0 and Banespa: the files against the expected ones,
// and the decisions of the layout one field at a time.
#include <gtest/gtest.h>

#include "platform/base/errors.h"
#include "platform/base/textfile.h"
#include "remessa/lista_geradores.h"
#include "tests/remessa/titulos.h"

namespace korva::teste {
namespace {

// Two titles: the first with a fine, the account complement, the agency, the
// drawer and the first row's totals; the second with none of them, a
// nine-digit nosso número (Banespa: seven), long and lower-case texts.
void TitulosSantander(Titulos& t, const char* nosso_numero_2) {
    t.Linha({{"ACEITE_COBRANCA", "S"},
             {"IMPRIME_SACADOR_AVALISTA", 1},
             {"VALOR_MULTA", "12,5"},
             {"PORCENTAGEM_MULTA", 2.5},
             {"CONTA_CORRENTE", "12345678"},
             {"DIGITO_CONTA_CORRENTE", "x"},
             {"NOSSO_NUMERO", "00001234"},
             {"DIGITO_AGENCIA", "5"},
             {"VALOR_TOTAL_TITULOS", "2469,12"},
             {"QTD_TITULOS", "2"}})
        .Linha({{"NOSSO_NUMERO", nosso_numero_2},
                {"IMPRIME_BOLETO", 0},
                {"VALOR_MULTA", "0"},
                {"ACEITE_COBRANCA", "s"},
                {"RAZAO_SOCIAL_CLIENTE", "Distribuidora São João de Materiais Elétricos Ltda"},
                {"NUMERO_TITULO", "dup1001-1"},
                {"CARTEIRA_IMPRESSAO", "6"},
                {"INSTRUCAO_1", "123"},
                {"TIPO_INSCRICAO_EMPRESA", "01"},
                {"INSCRICAO_EMPRESA", "12345678901"},
                {"IMPRIME_SACADOR_AVALISTA", 2},
                {"VALOR_TOTAL_TITULOS", "2469,12"},
                {"QTD_TITULOS", "2"}});
}

TEST(Santander, WritesTheFamilysFiles) {
    struct Caso {
        const char* arquivo;
        Cenario::Procedimento procedimento;
        const char* nosso_numero_2;
    };
    const Caso casos[] = {
        {"santander.rem", GeraRemessaCobrancaSantander, "123456789"},
        {"santander_v2_0.rem", GeraRemessaCobrancaSantanderV2_0, "123456789"},
        {"banespa.rem", GeraRemessaCobrancaBanespa, "1234567"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.arquivo);
        Cenario c;
        TitulosSantander(c.titulos, caso.nosso_numero_2);
        EXPECT_EQ(Diferenca(Esperado(caso.arquivo), c.Gera(caso.procedimento)), "");
    }
}

constexpr Cenario::Procedimento kSantander = GeraRemessaCobrancaSantander;
constexpr Cenario::Procedimento kV2_0 = GeraRemessaCobrancaSantanderV2_0;
constexpr Cenario::Procedimento kBanespa = GeraRemessaCobrancaBanespa;

// One title row with the given columns; the detail's positions inicio-fim.
struct Caso {
    Cenario::Procedimento procedimento;
    Valores linha;
    int inicio, fim;
    const char* esperado;
};

void ConfereDetalhe(const Caso& caso) {
    Cenario c;
    c.titulos.Linha(caso.linha);
    EXPECT_EQ(Trecho(c.Gera(caso.procedimento), 2, caso.inicio, caso.fim), caso.esperado);
}

TEST(Santander, DetailDecisions) {
    // Every row gives a nosso número that the member can write: the test
    // title's eleven digits are out of Santander's range and too long for Banespa.
    const Caso casos[] = {
        // The collecting agency when the company prints the slip; never in Banespa.
        {kSantander, {{"IMPRIME_BOLETO", 1}, {"PREFIXO_AGENCIA", "1234"}, {"DIGITO_AGENCIA", "5"}, {"NOSSO_NUMERO", "1"}},
         143, 147, "12345"},
        {kV2_0, {{"IMPRIME_BOLETO", 1}, {"PREFIXO_AGENCIA", "12"}, {"DIGITO_AGENCIA", "5"}, {"NOSSO_NUMERO", "1"}},
         143, 147, "00125"},
        {kSantander, {{"IMPRIME_BOLETO", 2}, {"DIGITO_AGENCIA", "5"}, {"NOSSO_NUMERO", "1"}}, 143, 147, "00000"},
        {kBanespa, {{"IMPRIME_BOLETO", 1}, {"DIGITO_AGENCIA", "5"}, {"NOSSO_NUMERO", "1"}}, 143, 147, "00000"},
        // The fine follows VALOR_MULTA, its rate PORCENTAGEM_MULTA x100.
        {kSantander, {{"VALOR_MULTA", "0"}, {"PORCENTAGEM_MULTA", 2.5}, {"NOSSO_NUMERO", "1"}}, 78, 82, "00000"},
        {kSantander, {{"VALOR_MULTA", data::Variant()}, {"PORCENTAGEM_MULTA", 2.5}, {"NOSSO_NUMERO", "1"}},
         78, 82, "00000"},
        {kSantander, {{"VALOR_MULTA", "3,1"}, {"PORCENTAGEM_MULTA", 2.5}, {"NOSSO_NUMERO", "1"}}, 78, 82, "40250"},
        {kBanespa, {{"VALOR_MULTA", "3,1"}, {"PORCENTAGEM_MULTA", 10.0}, {"NOSSO_NUMERO", "1"}}, 78, 82, "41000"},
        {kV2_0, {{"VALOR_MULTA", "3,1"}, {"PORCENTAGEM_MULTA", 0.125}, {"NOSSO_NUMERO", "1"}}, 78, 82, "40013"},
        // The account complement: the account's tenth digit of ten.
        {kSantander, {{"CONTA_CORRENTE", "12345678"}, {"DIGITO_CONTA_CORRENTE", "x"}, {"NOSSO_NUMERO", "1"}},
         383, 385, "I8X"},
        {kBanespa, {{"CONTA_CORRENTE", "12345678"}, {"DIGITO_CONTA_CORRENTE", "x"}, {"NOSSO_NUMERO", "1"}}, 383, 385, "i8X"},
        {kSantander, {{"CONTA_CORRENTE", "123456789"}, {"DIGITO_CONTA_CORRENTE", ""}, {"NOSSO_NUMERO", "1"}},
         383, 385, "I9 "},
        {kV2_0, {{"CONTA_CORRENTE", " 1234567 "}, {"DIGITO_CONTA_CORRENTE", " 8 "}, {"NOSSO_NUMERO", "1"}},
         383, 385, "   "},
        {kSantander, {{"CONTA_CORRENTE", "12345678901"}, {"DIGITO_CONTA_CORRENTE", "2"}, {"NOSSO_NUMERO", "1"}},
         383, 385, "I02"},
        // The nosso número read as a whole number; a ninth digit is cut.
        {kSantander, {{"NOSSO_NUMERO", "1234"}}, 63, 70, "00001234"},
        {kSantander, {{"NOSSO_NUMERO", "00001234"}}, 63, 70, "00001234"},
        {kV2_0, {{"NOSSO_NUMERO", "123456789"}}, 63, 70, "12345678"},
        {kSantander, {{"NOSSO_NUMERO", "2147483647"}}, 63, 70, "21474836"},
        {kV2_0, {{"NOSSO_NUMERO", "0002147483647"}}, 63, 70, "21474836"},
        {kBanespa, {{"NOSSO_NUMERO", "0001234"}}, 63, 70, "00001234"},
        // The drawer only when the account prints it.
        {kSantander, {{"IMPRIME_SACADOR_AVALISTA", 2}, {"NOSSO_NUMERO", "1"}},
         352, 381, "                              "},
        {kBanespa, {{"IMPRIME_SACADOR_AVALISTA", 1}, {"NOSSO_NUMERO", "1"}}, 352, 381, "FOMENTO MERCANTIL SUL S/A     "},
        // The account cut to nine, zero-filled, then its first eight.
        {kSantander, {{"CONTA_CORRENTE", "56789"}, {"NOSSO_NUMERO", "1"}}, 30, 37, "00005678"},
        {kSantander, {{"CONTA_CORRENTE", "1234567890"}, {"NOSSO_NUMERO", "1"}}, 30, 37, "12345678"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(std::to_string(caso.inicio) + "-" + std::to_string(caso.fim) + " " + caso.esperado);
        ConfereDetalhe(caso);
    }
}

TEST(Santander, ValuesThatCannotBeRead) {
    // A nosso número or account that is not a number ends the call; no partial
    // file is left. The nosso número must be a whole number of the signed
    // 32-bit range: a larger one cut to eight digits would name another title.
    struct Ilegivel {
        Cenario::Procedimento procedimento;
        Valores linha;
        const char* mensagem;
    };
    const Ilegivel casos[] = {
        {kSantander, {{"NOSSO_NUMERO", "12A"}}, "'12A' não é um valor inteiro válido"},
        {kV2_0, {{"CONTA_CORRENTE", "1234-5678"}, {"DIGITO_CONTA_CORRENTE", "9"}, {"NOSSO_NUMERO", "1"}},
         "'1234-5678' não é um valor numérico válido"},
        {kSantander, {{"NOSSO_NUMERO", "2147483648"}}, "'2147483648' não é um valor inteiro válido"},
        {kV2_0, {{"NOSSO_NUMERO", "3000000000"}}, "'3000000000' não é um valor inteiro válido"},
        {kSantander, {{"NOSSO_NUMERO", "9876543210123"}}, "'9876543210123' não é um valor inteiro válido"},
        {kV2_0, {{"NOSSO_NUMERO", "-2147483649"}}, "'-2147483649' não é um valor inteiro válido"},
    };
    for (const Ilegivel& caso : casos) {
        SCOPED_TRACE(caso.mensagem);
        Cenario c;
        c.titulos.Linha(caso.linha);
        try {
            c.Gera(caso.procedimento);
            ADD_FAILURE() << "no conversion error";
        } catch (const ConversionError& e) {
            EXPECT_EQ(std::string(e.what()), caso.mensagem);
        }
        EXPECT_EQ(ReadFileBytes(c.Caminho()), "");
    }
    // A sign in range reads, but a zero-filled number takes digits only.
    for (const Cenario::Procedimento p : {kSantander, kV2_0}) {
        Cenario c;
        c.titulos.Linha({{"NOSSO_NUMERO", "-1"}});
        EXPECT_THROW(c.Gera(p), remessa::CampoNaoNumerico);
        EXPECT_EQ(ReadFileBytes(c.Caminho()), "");
    }
    // Banespa writes the nosso número as read: nine digits do not fit.
    Cenario c;
    c.titulos.Linha({{"NOSSO_NUMERO", "123456789"}});
    EXPECT_THROW(c.Gera(kBanespa), remessa::CampoNaoCabe);
}

// The fine rate is a number whatever name its field shows: a negative one
// would reach the bank as "-250" in 79-82.
TEST(Santander, NegativeFineRateIsRefusedNamingTitleAndField) {
    for (const Cenario::Procedimento p : {kSantander, kV2_0, kBanespa}) {
        Cenario c;
        c.titulos.Linha({{"VALOR_MULTA", "3,1"}, {"PORCENTAGEM_MULTA", -2.5}, {"NOSSO_NUMERO", "1"},
                         {"SEU_NUMERO", "0000000012000000000001002"}});
        try {
            c.Gera(p);
            ADD_FAILURE() << "no error";
        } catch (const remessa::CampoNaoNumerico& e) {
            EXPECT_EQ(std::string(e.what()),
                      "O valor \"-250\" do campo PORCENTAGEM_MULTA (posições 79 a 82, 4 caracteres) do título "
                      "0000000012000000000001002 não é um número: o campo só aceita dígitos.");
        }
        EXPECT_EQ(ReadFileBytes(c.Caminho()), "");
    }
}

TEST(Santander, NoTitlesGiveHeaderAndATrailerOfZeros) {
    for (const Cenario::Procedimento p : {kSantander, kV2_0, kBanespa}) {
        Cenario c;
        const std::string arquivo = c.Gera(p);
        EXPECT_EQ(TiposNumeros(arquivo), (std::vector<std::string>{"0 000001", "9 000000"}));
        EXPECT_EQ(Trecho(arquivo, 2, 2, 20), "0000000000000000000");
    }
}

TEST(Santander, RefusesEveryItemButCnab400) {
    for (const Cenario::Procedimento p : {kSantander, kV2_0, kBanespa}) {
        for (const int item : {0, 2, 3}) {
            Cenario c;
            c.titulos.Linha();
            c.driver.Answer(kBotaoOk);
            EXPECT_EQ(c.Gera(p, item), "");
            ASSERT_EQ(c.driver.Boxes().size(), 1u);
            EXPECT_EQ(c.driver.Boxes()[0].text, item == 0 ? "Layout \"CNAB240\" não disponível para o Banco Santander Banespa."
                                                          : "Layout não disponível para o Banco Santander Banespa.");
        }
    }
}

}  // namespace
}  // namespace korva::teste
