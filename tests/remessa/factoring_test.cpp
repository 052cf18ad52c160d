// The factoring houses' remittances: on Bradesco's format, on the COBRANCA
// layout and on the FATURIZACAO layout, whole files against expected files
// written from the layout tables, and the mended values (their refusals
// stand in the refusal table of geradores_test).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/base/errors.h"
#include "platform/base/textfile.h"
#include "remessa/lista_geradores.h"
#include "tests/remessa/titulos.h"
#include "tests/support/test_database.h"
#include "tests/support/test_session.h"

namespace korva::teste {
namespace {

#define EXPECT_FILE(nome, obtido) EXPECT_EQ(Diferenca(Esperado(nome), obtido), "")

using data::Variant;

// A printed drawer on a 444 account, accepted, with a long invoice number; a
// discounted-collection title with a "." nosso número; a rebate-only one.
void TitulosMx(Titulos& t) {
    t.Linha({{"FONE_CLIENTE", "4133334444"},
             {"IMPRIME_SACADOR_AVALISTA", 1},
             {"ACEITE_COBRANCA", "S"},
             {"NOTA_FISCAL", "12345678901"},
             {"LAYOUT_REMESSA", 2},
             {"TIPO_COBRANCA", 1},
             {"VALOR_DESCONTO", "0000000001050"},
             {"DATA_DESCONTO", "100424"}})
        .Linha({{"TIPO_COBRANCA", 2},
                {"VALOR", "0000000010000"},
                {"VALOR_DESCONTO", "0000000001050"},
                {"VALOR_ABATIMENTO", "0000000000200"},
                {"DATA_DESCONTO", "100424"},
                {"NOSSO_NUMERO", "."},
                {"RAZAO_SOCIAL_CLIENTE", "açougue irmãos sá"},
                {"ESPECIE_BOLETO", "NP"},
                {"FONE_CLIENTE", "4133335555"},
                {"NOTA_FISCAL", "NF77"}})
        .Linha({{"TIPO_COBRANCA", 2},
                {"POSSUE_APENAS_INST_ABATIMENTO", 1},
                {"VALOR", "0000000010000"},
                {"VALOR_DESCONTO", "0000000001050"},
                {"VALOR_ABATIMENTO", "0000000000200"},
                {"IMPRIME_SACADOR_AVALISTA", 1},
                {"NOSSO_NUMERO", "12345"},
                {"PORCENTAGEM_MULTA_CHAR", "0000"},
                {"FONE_CLIENTE", "41988776655 ramal 2"}});
}

// An eight-digit nosso número, a twelve-character title number and a long
// phone; "0" with "NP"; "." with no species, phone or invoice and a long
// address; a number of more than ten characters.
void TitulosCobranca(Titulos& t) {
    t.Linha({{"NOSSO_NUMERO", "12345678"},
             {"CODIGO_CARTEIRA", "09"},
             {"VALOR_ABERTO", "0000000100000"},
             {"FONE_CLIENTE", "41999887766"},
             {"NOTA_FISCAL", "000123456"},
             {"NUMERO_TITULO", "DUP1001-1ABC"},
             {"RAZAO_SOCIAL_CLIENTE", "açougue irmãos sá"},
             {"VALOR_DESCONTO", "0000000001050"},
             {"VALOR_ABATIMENTO", "0000000000200"},
             {"DATA_DESCONTO", "100424"}})
        .Linha({{"NOSSO_NUMERO", "0"},
                {"CODIGO_CARTEIRA", "09"},
                {"VALOR_ABERTO", "0000000050000"},
                {"ESPECIE_BOLETO", "NP"},
                {"FONE_CLIENTE", "12345"},
                {"NOTA_FISCAL", "12345678901"}})
        .Linha({{"NOSSO_NUMERO", "."},
                {"CODIGO_CARTEIRA", "09"},
                {"VALOR_ABERTO", "0000000000100"},
                {"ESPECIE_BOLETO", ""},
                {"FONE_CLIENTE", ""},
                {"ENDERECO_CLIENTE", "Avenida Presidente Getúlio Vargas 1234 sala 5"},
                {"BAIRRO_CLIENTE", "Jardim Botânico de Curitiba"}})
        .Linha({{"NOSSO_NUMERO", "1234567890123"}, {"CODIGO_CARTEIRA", "09"}, {"VALOR_ABERTO", "0000000000100"}});
}

// A company printing the drawer in discounted collection; a person without a
// boleto or drawer, "0" nosso número; a "." one without the layout's type code.
void TitulosNA(Titulos& t) {
    t.Linha({{"TIPO_INSCRICAO_CLIENTE_NA", "01"},
             {"IMPRIME_SACADOR_AVALISTA", 1},
             {"TIPO_INSCRICAO_SAC_AVALISTA", "01"},
             {"NOSSO_NUMERO", "12345"},
             {"TIPO_COBRANCA", 2},
             {"VALOR_DESCONTO", "0000000001050"},
             {"VALOR_ABATIMENTO", "0000000000200"},
             {"BAIRRO_CLIENTE", "Jardim Botânico"}})
        .Linha({{"TIPO_INSCRICAO_CLIENTE_NA", "02"},
                {"CPF_CNPJ_CLIENTE", "12345678909"},
                {"NOSSO_NUMERO", "0"},
                {"TIPO_COBRANCA", 1},
                {"VALOR_DESCONTO", "0000000001050"},
                {"VALOR_ABATIMENTO", "0000000000200"},
                {"IMPRIME_BOLETO", 0}})
        .Linha({{"NOSSO_NUMERO", "."}});
}

// No boleto and no fine; an Itaú title with an invoice, a fine and a printed
// drawer; a title of another bank with a negative fine.
void TitulosCreditPartners(Titulos& t) {
    t.Linha({{"PORCENTAGEM_MULTA", 0.0},
             {"IMPRIME_BOLETO", 0},
             {"NOME_BANCO", "Itaú Unibanco S.A."},
             {"IDENTIFICADOR_TITULO_BANCO", "123"},
             {"ESPECIE_BOLETO", "DM"}})
        .Linha({{"NOTA_SAIDA", "123456"},
                {"SERIE", "1"},
                {"CHAVE_ACESSO_NFE", "35240312345678000195550010000012341000012345"},
                {"DATA_EMISSAO_NS", "010324"},
                {"CEP_SACADOR", "80010000"},
                {"VALOR_TOTAL_NOTA_FORMATADO", "0000000123456"},
                {"PORCENTAGEM_MULTA", 2.0},
                {"PORCENTAGEM_MULTA_CHAR", "0200"},
                {"CODIGO_BANCO", "341"},
                {"NOSSO_NUMERO", "12345678"},
                {"NOSSO_NUMERO_CREDIT_PARTNERS", "0012345678907"},
                {"IMPRIME_SACADOR_AVALISTA", 1},
                {"TIPO_INSCRICAO_SAC_AVALISTA", "01"},
                {"TIPO_INSCRICAO_CLIENTE", "01"}})
        .Linha({{"PORCENTAGEM_MULTA", -1.0}, {"NOSSO_NUMERO_CREDIT_PARTNERS", ""}, {"NOSSO_NUMERO", "987"}});
}

struct Arquivo {
    const char* arquivo;
    Cenario::Procedimento procedimento;
    void (*titulos)(Titulos&);
};

const Arquivo kArquivos[] = {
    {"sulinvest.rem", GeraRemessaCobrancaSulInvest, TitulosMx},
    {"bradesco_factoring.rem", GeraRemessaCobrancaBradescoFactoring, TitulosMx},
    {"vale_cred.rem", GeraRemessaCobrancaValeCred, TitulosMx},
    {"sifra_opiniao.rem", GeraRemessaCobrancaSifraOpiniao, TitulosMx},
    {"kobold.rem", GeraRemessaCobrancaKobold, TitulosCobranca},
    {"trend_bank.rem", GeraRemessaCobrancaTrendBank, TitulosCobranca},
    {"zfac.rem", GeraRemessaCobrancaZFAC, TitulosCobranca},
    {"factoring_na.rem", GeraRemessaCobrancaFactoringNA, TitulosNA},
    {"credit_partners.rem", GeraRemessaCobrancaCreditPartners, TitulosCreditPartners},
};

TEST(Factoring, WriteTheirLayouts) {
    // Kobold asks the database for its check digits.
    db::TestDatabase tdb;
    LibrarySession sessao(tdb);
    for (const Arquivo& a : kArquivos) {
        SCOPED_TRACE(a.arquivo);
        Cenario c;
        a.titulos(c.titulos);
        EXPECT_FILE(a.arquivo, c.Gera(a.procedimento));
        EXPECT_TRUE(c.driver.Boxes().empty());
    }
}

TEST(CreditPartners, NumbersEveryRecordOfTheTitleGroups) {
    Cenario c;
    TitulosCreditPartners(c.titulos);
    EXPECT_EQ(TiposNumeros(c.Gera(GeraRemessaCobrancaCreditPartners)),
              (std::vector<std::string>{"0 000001", "1 000002", "1 000003", "4 000004", "3 000005", "1 000006",
                                        "9 000007"}));
}

// Dropping the sign of a negative net amount would ask the payer for money
// the house owes: the file stops on that title and names it.
TEST(ValeCred, NegativeNetAmountStopsTheFileNamingTheTitle) {
    Cenario c;
    c.titulos.Linha().Linha({{"NUMERO_TITULO", "DUP2002-2"},
                             {"TIPO_COBRANCA", 2},
                             {"VALOR", "0000000001000"},
                             {"VALOR_DESCONTO", "0000000001050"},
                             {"VALOR_ABATIMENTO", "0000000000200"}});
    c.driver.Answer(kBotaoOk);
    EXPECT_THROW(c.Gera(GeraRemessaCobrancaValeCred), Abort);
    ASSERT_EQ(c.driver.Boxes().size(), 1u);
    EXPECT_NE(c.driver.Boxes()[0].text.find("DUP2002-2"), std::string::npos) << c.driver.Boxes()[0].text;
    EXPECT_EQ(ReadFileBytes(c.Caminho()), "");
}

TEST(ValeCred, NetAmountOfADiscountedTitle) {
    struct Caso {
        int tipo_cobranca;
        const char* valor, *desconto, *abatimento;
        const char* campos;  // 127-139 and 174-218
    };
    const Caso casos[] = {
        {2, "0000000010000", "0000000001050", "0000000000200",
         "0000000008750000000000000000000000000000000000000000000000"},
        {2, "0000000001250", "0000000001050", "0000000000200",
         "0000000000000000000000000000000000000000000000000000000000"},  // nothing left: zero
        {1, "0000000010000", "0000000001050", "0000000000200",
         "0000000010000100424000000000105000000000000000000000000200"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.valor);
        Cenario c;
        c.titulos.Linha({{"TIPO_COBRANCA", caso.tipo_cobranca},
                         {"VALOR", caso.valor},
                         {"VALOR_DESCONTO", caso.desconto},
                         {"VALOR_ABATIMENTO", caso.abatimento},
                         {"DATA_DESCONTO", "100424"}});
        const std::string arquivo = c.Gera(GeraRemessaCobrancaValeCred);
        EXPECT_EQ(Trecho(arquivo, 2, 127, 139) + Trecho(arquivo, 2, 174, 218), caso.campos);
    }
}

// "." and "0" are no number: ten zeros, and the database is not asked (there
// is no connection here to ask).
TEST(Kobold, NoNumberGivesZerosWithoutAskingTheDatabase) {
    for (const char* numero : {".", "0"}) {
        SCOPED_TRACE(numero);
        Cenario c;
        c.titulos.Linha({{"NOSSO_NUMERO", numero}, {"VALOR_ABERTO", "0000000000100"}});
        EXPECT_EQ(Trecho(c.Gera(GeraRemessaCobrancaKobold), 2, 63, 72), "0000000000");
    }
}

// The check digit is the database function's, asked with the agency, the
// account in five digits, the wallet and the number as one bound parameter.
TEST(Kobold, CheckDigitComesFromTheDatabase) {
    db::TestDatabase tdb;
    LibrarySession sessao(tdb);
    struct Caso {
        const char* numero;
        const char* campo;
    };
    // Modulo 11 of the stand-in over 1234 56789 09 and the number.
    const Caso casos[] = {
        {"12345678", "0123456783"},
        {"1234567890123", "1234567890"},  // ten or more: the digit does not show
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.numero);
        Cenario c;
        c.titulos.Linha({{"NOSSO_NUMERO", caso.numero}, {"CODIGO_CARTEIRA", "09"}, {"VALOR_ABERTO", "0000000000100"}});
        EXPECT_EQ(Trecho(c.Gera(GeraRemessaCobrancaKobold), 2, 63, 72), caso.campo);
    }
}

TEST(Kobold, DatabaseFailureEndsTheCallWithoutAFile) {
    Cenario c;  // no library session: no connection to ask
    c.titulos.Linha({{"NOSSO_NUMERO", "12345678"}, {"VALOR_ABERTO", "0000000000100"}});
    EXPECT_THROW(c.Gera(GeraRemessaCobrancaKobold), Error);
    EXPECT_EQ(ReadFileBytes(c.Caminho()), "");
}

// A company code of eleven characters gives its first eight in every
// generator: Kobold's and ZFAC's first 8, TrendBank's N 8 (trimmed first).
TEST(FactoringCobranca, LongCompanyCodeGivesItsFirstEight) {
    db::TestDatabase tdb;
    LibrarySession sessao(tdb);
    for (Cenario::Procedimento p : {GeraRemessaCobrancaKobold, GeraRemessaCobrancaZFAC, GeraRemessaCobrancaTrendBank}) {
        Cenario c;
        c.titulos.Linha({{"CODIGO_EMPRESA_BANCO", "12345678901"}, {"VALOR_ABERTO", "0000000000100"}});
        const std::string arquivo = c.Gera(p);
        EXPECT_EQ(Trecho(arquivo, 1, 33, 40), "12345678");
        EXPECT_EQ(Trecho(arquivo, 2, 23, 30), "12345678");
    }
    Cenario c;
    c.titulos.Linha({{"CODIGO_EMPRESA_BANCO", " AB345678901 "}});
    const std::string arquivo = c.Gera(GeraRemessaCobrancaTrendBank);
    EXPECT_EQ(Trecho(arquivo, 1, 33, 40), "AB345678");
    EXPECT_EQ(Trecho(arquivo, 2, 23, 30), "AB345678");
}

}  // namespace
}  // namespace korva::teste
