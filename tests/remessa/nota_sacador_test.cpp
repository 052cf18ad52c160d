// The layouts that write more than one record a title: the NF-e record of
// Fibra and Pine, BIC's type-2 record, AutBank's message record, the drawer
// record type 7 and the NF-e records of Bradesco's format. Whole files byte
// for byte against expected files written from the layout tables, then the
// decisions of each layout as tables of cases.
#include <gtest/gtest.h>

#include "platform/base/errors.h"
#include "platform/base/textfile.h"
#include "remessa/lista_geradores.h"
#include "tests/remessa/titulos.h"

namespace korva::teste {
namespace {

#define EXPECT_FILE(nome, obtido) EXPECT_EQ(Diferenca(Esperado(nome), obtido), "")

using data::Variant;

constexpr const char* kChave = "35240312345678000195550010000012341000012345";
constexpr const char* kNomeLongo = "Distribuidora São João de Materiais Elétricos Ltda";

std::vector<std::string> Linhas(const std::string& arquivo) { return TextFileReader::FromBytes(arquivo).Lines(); }

// The record types of a file (first character of each line) and its numbers (395-400).
std::string Numeracao(const std::string& arquivo) {
    std::string out;
    for (const std::string& l : Linhas(arquivo)) {
        if (!out.empty()) out += ' ';
        out += l.substr(0, 1) + (l.size() >= 400 ? l.substr(394, 6) : "?");
    }
    return out;
}

// --- Fibra V4 and V5 ---------------------------------------------------------------

// Three titles: a portfolio "6" (V5: "D") with a 12-character nosso número, a
// fine and the drawer printed; an invoice with a 20-character number and its
// key, no fine, portfolio "06" and bank 224; an invoice without a key and a
// one-digit bank.
void TitulosFibra(Titulos& t, bool v5) {
    t.Linha({{"CARTEIRA_IMPRESSAO", v5 ? "D" : "6"},
             {"NOSSO_NUMERO", "123456789012"},
             {"PORCENTAGEM_MULTA", 2.0},
             {"PORCENTAGEM_MULTA_4C", "0000000020000"},
             {"ACEITE_COBRANCA", "S"},
             {"IMPRIME_SACADOR_AVALISTA", 1},
             {"TIPO_INSCRICAO_SACADOR2", "04"},
             {"INSCRICAO_EMPRESA_SACADOR", "98765432000110"}})
        .Linha({{"NOTA_SAIDA", "NF000123456789012345"},
                {"VALOR_TOTAL_NOTA_FORMATADO", "0000000123456"},
                {"DATA_EMISSAO_NOTA", "01032024"},
                {"CHAVE_ACESSO_NFE", kChave},
                {"CARTEIRA_IMPRESSAO", v5 ? "6" : "06"},
                {"PORCENTAGEM_MULTA", 0.0},
                {"PORCENTAGEM_MULTA_4C", "0000000000000"},
                {"CODIGO_BANCO", "224"},
                {"TIPO_INSCRICAO_SACADOR2", "02"}})
        .Linha({{"NOTA_SAIDA", "000777"},
                {"CODIGO_BANCO", "1"},
                {"RAZAO_SOCIAL_CLIENTE", kNomeLongo},
                {"TIPO_INSCRICAO_SACADOR2", "02"}});
}

TEST(FibraNota, WritesTheInvoiceRecordAfterTheDetailOfATitleWithAnInvoice) {
    for (const bool v5 : {false, true}) {
        SCOPED_TRACE(v5 ? "V5" : "V4");
        Cenario c;
        TitulosFibra(c.titulos, v5);
        const std::string arquivo = c.Gera(v5 ? GeraRemessaCobrancaFibraV5 : GeraRemessaCobrancaFibraV4);
        EXPECT_FILE(v5 ? "fibra_v5.rem" : "fibra_v4.rem", arquivo);
        EXPECT_EQ(Numeracao(arquivo), "0000001 1000002 1000003 4000004 1000005 4000006 9000007");
    }
}

// --- Pine ------------------------------------------------------------------------------

// Two titles: the first with an invoice, no company code (the identification
// serves), a two-digit bank and a fine; the second without fine, drawer or
// invoice, a lower-case acceptance and a title number longer than its field.
TEST(Pine, WritesTheInvoiceRecordAndTheFirstRowsCompanyCode) {
    Cenario c;
    c.titulos
        .Linha({{"NOTA_SAIDA", "000123"},
                {"VALOR_TOTAL_NOTA_FORMATADO", "0000000123456"},
                {"DATA_EMISSAO_NOTA", "01032024"},
                {"CHAVE_ACESSO_NFE", kChave},
                {"CODIGO_EMPRESA_BANCO", ""},
                {"CODIGO_BANCO", "33"},
                {"PORCENTAGEM_MULTA", 2.0},
                {"PORCENTAGEM_MULTA_4C", "0000000020000"},
                {"IMPRIME_SACADOR_AVALISTA", 1}})
        .Linha({{"PORCENTAGEM_MULTA", 0.0},
                {"PORCENTAGEM_MULTA_4C", "0000000000000"},
                {"IMPRIME_SACADOR_AVALISTA", 2},
                {"ACEITE_COBRANCA", "s"},
                {"NUMERO_TITULO", "DUP10020000-1"},
                {"CODIGO_EMPRESA_BANCO", "999"}});
    const std::string arquivo = c.Gera(GeraRemessaCobrancaPine);
    EXPECT_FILE("pine.rem", arquivo);
    EXPECT_EQ(Numeracao(arquivo), "0000001 1000002 4000003 1000004 9000005");
}

// --- BIC ---------------------------------------------------------------------------------

// Four titles: the daily interest from fines of 100.00, 3000.00 and 0.10 and
// from the column when there is no fine amount; the fine and its absence; a
// null, an empty and a three-letter species; portfolio "09" and "9".
TEST(Bic, WritesATypeTwoRecordAfterEveryDetail) {
    Cenario c;
    c.titulos
        .Linha({{"VALOR_MULTA", "100"},
                {"PORCENTAGEM_MULTA", 2.0},
                {"ESPECIE_BOLETO", Variant()},
                {"NUMERO_TITULO", "12345"},
                {"ACEITE_COBRANCA", "S"}})
        .Linha({{"VALOR_MULTA", "3000"},
                {"CARTEIRA_IMPRESSAO", "9"},
                {"ESPECIE_BOLETO", ""},
                {"PORCENTAGEM_MULTA", 0.0},
                {"TIPO_INSCRICAO_CLIENTE", "1"}})
        .Linha({{"VALOR_MULTA", "0,10"}, {"IMPRIME_BOLETO", 0}, {"ESPECIE_BOLETO", "DMI"}})
        .Linha({{"VALOR_MORA_DIARIA", "0000000000150"}, {"RAZAO_SOCIAL_CLIENTE", kNomeLongo}});
    const std::string arquivo = c.Gera(GeraRemessaCobrancaBic);
    EXPECT_FILE("bic.rem", arquivo);
    EXPECT_EQ(Numeracao(arquivo), "0000001 1000002 2000003 1000004 2000005 1000006 2000007 1000008 2000009 9000010");
}

TEST(Bic, NoTitlesGiveTheHeaderAndATrailerNumberedTwo) {
    Cenario c;
    EXPECT_EQ(Numeracao(c.Gera(GeraRemessaCobrancaBic)), "0000001 9000002");
}

// --- AutBank correspondent ------------------------------------------------------------

struct CasoAutBank {
    int banco;  // the title query's parameter CODIGO_BANCO
    const char* arquivo;
    const char* numeracao;
    void (*titulos)(Titulos&);
};

const CasoAutBank kCasosAutBank[] = {
    // A message record after every detail; the identification blank-filled;
    // the bank's own name when the correspondent's is null; the fine block.
    {212, "autbank_212.rem", "0000001 1000002 2000003 1000004 2000005 9000006",
     [](Titulos& t) {
         t.Linha({{"IMPRIME_SACADOR_AVALISTA", 1},
                  {"PORCENTAGEM_MULTA", 2.5},
                  {"PORCENTAGEM_MULTA_4C", "0000000025000"},
                  {"CARTEIRA_IMPRESSAO", "6"},
                  {"DESC_BANCO", "212 BANCO ORIGINAL"},
                  {"SACADOR_AVALISTA", "  Fomento Mercantil Sul S/A Ltda Sociedade Anônima"}})
             .Linha({{"PORCENTAGEM_MULTA", 0.0}, {"ACEITE_COBRANCA", "S"}, {"DESC_BANCO", "212 BANCO ORIGINAL"}});
     }},
    // "A" at 108, "1" at 394, the nosso número cut to 8 behind five zeros; a
    // two-digit title bank zero-filled.
    {341, "autbank_341.rem", "0000001 1000002 1000003 9000004",
     [](Titulos& t) {
         t.Linha({{"DESC_BANCO_CORRESPONDENTE", "341 ITAU UNIBANCO S.A."},
                  {"NOSSO_NUMERO", "123456789012"},
                  {"CARTEIRA_IMPRESSAO", "6"}})
             .Linha({{"CODIGO_BANCO", "33"}, {"DESC_BANCO_CORRESPONDENTE", "341 ITAU UNIBANCO S.A."}});
     }},
    // The fine block: blanks without a fine, "2", the percentage, "01" and two blanks with one.
    {623, "autbank_623.rem", "0000001 1000002 1000003 9000004",
     [](Titulos& t) {
         t.Linha({{"DESC_BANCO", "623 BANCO PAN"}, {"PORCENTAGEM_MULTA", 0.0}, {"CARTEIRA_IMPRESSAO", "6"}})
             .Linha({{"PORCENTAGEM_MULTA", 2.5}, {"PORCENTAGEM_MULTA_4C", "0000000025000"}, {"DESC_BANCO", "623 BANCO PAN"}});
     }},
    // Another bank: a title of bank 237 with portfolio "6" has its number twice;
    // a null correspondent name gives blanks.
    {707, "autbank_707.rem", "0000001 1000002 1000003 9000004",
     [](Titulos& t) {
         t.Linha({{"CARTEIRA_IMPRESSAO", "6"}, {"NOSSO_NUMERO", "12345678901234"}, {"DESC_BANCO", "707 DAYCOVAL"}})
             .Linha({{"CODIGO_BANCO", "1"}, {"DESC_BANCO", "707 DAYCOVAL"}});
     }},
};

TEST(AutBank, TheRemittancesBankIsTheTitleQuerysParameter) {
    for (const CasoAutBank& caso : kCasosAutBank) {
        SCOPED_TRACE(caso.arquivo);
        Cenario c;
        c.titulos.Parametro("CODIGO_BANCO", caso.banco);
        caso.titulos(c.titulos);
        const std::string arquivo = c.Gera(GeraRemessaCobrancaCorrespondenteAutBank);
        EXPECT_FILE(caso.arquivo, arquivo);
        EXPECT_EQ(Numeracao(arquivo), caso.numeracao);
    }
}

TEST(AutBank, CounterGoesOnFromTheFirstRowsLineNumber) {
    Cenario c;
    c.titulos.Parametro("CODIGO_BANCO", 212).Linha({{"SEQUENCIAL_LINHA", "000005"}}).Linha();
    EXPECT_EQ(Numeracao(c.Gera(GeraRemessaCobrancaCorrespondenteAutBank)),
              "0000001 1000005 2000006 1000007 2000008 9000009");
}

// With no title rows the header and a trailer numbered 2, not a conversion
// error after the header.
TEST(AutBank, NoTitlesGiveTheHeaderAndATrailerNumberedTwo) {
    Cenario c;
    c.titulos.Parametro("CODIGO_BANCO", 341);
    EXPECT_EQ(Numeracao(c.Gera(GeraRemessaCobrancaCorrespondenteAutBank)), "0000001 9000002");
}

TEST(AutBank, TitleQueryWithoutTheBankParameterEndsTheCall) {
    Cenario c;
    c.titulos.Linha();
    EXPECT_THROW(c.Gera(GeraRemessaCobrancaCorrespondenteAutBank), Error);
}

// --- the drawer record type 7 ---------------------------------------------------------

// Three titles: a fine, a long street and species "RC"; a 444 account with a
// key, a "." nosso número and another drawer on the row (the file keeps the
// first row's); a five-digit nosso número, no fine amount, species "NP" and
// another portfolio (the identification stays the first row's).
void TitulosSacador(Titulos& t) {
    t.Linha({{"ACEITE_COBRANCA", "S"},
             {"VALOR_MULTA", "10"},
             {"PORCENTAGEM_MULTA", 2.5},
             {"ESPECIE_BOLETO", "RC"},
             {"IDENTIFICACAO_EMPRESA_COBRANCA", "QI-4567"},
             {"ENDERECO_CLIENTE", "Avenida Presidente Getúlio Vargas 1234 sala 5"}})
        .Linha({{"LAYOUT_REMESSA", 2},
                {"CHAVE_ACESSO_NFE", kChave},
                {"NOSSO_NUMERO", "."},
                {"CPF_CNPJ_AVALISTA", "12345678000195"},
                {"SACADOR_AVALISTA_PREENCHIDO", "Fomento Mercantil Sul S/A"},
                {"ESPECIE_BOLETO", "DS"}})
        .Linha({{"NOSSO_NUMERO", "98765"}, {"VALOR_MULTA", "0"}, {"ESPECIE_BOLETO", "NP"}, {"CARTEIRA_IMPRESSAO", "12"}});
}

struct ArquivoSacador {
    const char* arquivo;
    Cenario::Procedimento procedimento;
};
const ArquivoSacador kArquivosSacador[] = {
    {"bradesco_sacador_registro7.rem", GeraRemessaCobrancaBradescoSacadorRegistro7},
    {"qi_quata.rem", GeraRemessaCobrancaQIQuata},
    {"finaxis.rem", GeraRemessaCobrancaFinaxis},
    {"uy3.rem", GeraRemessaCobrancaUY3},
    {"bocombbm.rem", GeraRemessaCobrancaBocomBBM},
};

TEST(SacadorRegistro7, WritesTheDrawersAddressAfterEveryDetail) {
    for (const ArquivoSacador& a : kArquivosSacador) {
        SCOPED_TRACE(a.arquivo);
        Cenario c;
        TitulosSacador(c.titulos);
        const std::string arquivo = c.Gera(a.procedimento);
        EXPECT_FILE(a.arquivo, arquivo);
        EXPECT_EQ(Numeracao(arquivo), "0000001 1000002 7000003 1000004 7000005 1000006 7000007 9000008");
        // Looked up once, with the first row's drawer document.
        EXPECT_EQ(c.sacador.documentos, std::vector<std::string>{"98765432000110"});
        EXPECT_TRUE(c.sacador.Active());
    }
}

TEST(SacadorRegistro7, NoDrawerFoundGivesNoTypeSevenRecords) {
    for (const ArquivoSacador& a : kArquivosSacador) {
        SCOPED_TRACE(a.arquivo);
        Cenario c;
        c.sacador.entidades.clear();
        c.titulos.Linha().Linha();
        EXPECT_EQ(Numeracao(c.Gera(a.procedimento)), "0000001 1000002 1000003 9000004");
    }
}

// The address pieces are held to their sizes: a postal code or a state of
// another length moves nothing after it (the query's text written as it
// comes would).
TEST(SacadorRegistro7, AddressPiecesKeepTheirPositions) {
    struct Caso {
        const char* cep;
        const char* uf;
        const char* esperado;  // 47-76
    };
    const Caso casos[] = {
        {"80420010", "PR", "80420010CURITIBA            PR"},
        {"8042001", "PR", "8042001 CURITIBA            PR"},
        {"804200100", "P", "80420010CURITIBA            P "},
        {"", "", "        CURITIBA              "},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.cep);
        Cenario c;
        c.sacador.entidades[0].cep = caso.cep;
        c.sacador.entidades[0].uf = caso.uf;
        c.titulos.Linha();
        const std::vector<std::string> l = Linhas(c.Gera(GeraRemessaCobrancaBradescoSacadorRegistro7));
        ASSERT_EQ(l.size(), 4u);
        EXPECT_EQ(l[2].size(), 400u);
        EXPECT_EQ(l[2].substr(46, 30), caso.esperado);
        EXPECT_EQ(l[2].substr(366, 28), "009012340056789012345678901 ");
    }
}

TEST(SacadorRegistro7, BocomFine) {
    struct Caso {
        const char* valor_multa;
        double porcentagem;
        const char* esperado;  // 66-70
    };
    const Caso casos[] = {
        {"10", 2.5, "20250"},
        {"0", 2.5, "00000"},
        {"10", 0.0, "20000"},
        {"10", 12.5, "21250"},
        // Rounded as decimals, as written: held just below their halves in binary.
        {"10", 0.285, "20029"},
        {"10", 1.005, "20101"},
        {"10", 0.284, "20028"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.esperado);
        Cenario c;
        c.titulos.Linha({{"VALOR_MULTA", caso.valor_multa}, {"PORCENTAGEM_MULTA", caso.porcentagem}});
        const std::vector<std::string> l = Linhas(c.Gera(GeraRemessaCobrancaBocomBBM));
        ASSERT_GE(l.size(), 2u);
        EXPECT_EQ(l[1].substr(65, 5), caso.esperado);
    }
    // 100 % does not fit four digits: refused, not cut.
    Cenario c;
    c.titulos.Linha({{"VALOR_MULTA", "10"}, {"PORCENTAGEM_MULTA", 100.0}});
    EXPECT_THROW(c.Gera(GeraRemessaCobrancaBocomBBM), remessa::CampoNaoCabe);
}

// --- NF-e records of Bradesco's format ---------------------------------------------------

// Four titles: an invoice number longer than 10 with its key, the drawer
// printed and a long street and city; no invoice and a long street; an
// invoice on a 444 account (no NF-e record); an invoice without a key.
void TitulosNotaMx(Titulos& t) {
    t.Linha({{"NOTA_SAIDA", "NF12345678901"},
             {"CHAVE_ACESSO_NFE", kChave},
             {"IMPRIME_SACADOR_AVALISTA", 1},
             {"ENDERECO_CLIENTE", "Avenida Sete de Setembro 2500"},
             {"CIDADE_CLIENTE", "São José dos Pinhais"}})
        .Linha({{"NOSSO_NUMERO_BRADESCO", "0"}, {"ENDERECO_CLIENTE", "Rua Marechal Deodoro da Fonseca 1234 fundos bloco B"}})
        .Linha({{"NOTA_SAIDA", "123"}, {"LAYOUT_REMESSA", 2}, {"CHAVE_ACESSO_NFE", "35240312345678000195550010000012341000099999"}})
        .Linha({{"NOTA_SAIDA", "456"}});
}

TEST(NotaMx, WritesTheKeyAfterTheDetailOfA400CharacterAccount) {
    const ArquivoSacador arquivos[] = {
        {"sifra_bradesco.rem", GeraRemessaCobrancaSifraBradesco},
        {"ouribank.rem", GeraRemessaCobrancaOuribank},
    };
    for (const ArquivoSacador& a : arquivos) {
        SCOPED_TRACE(a.arquivo);
        Cenario c;
        TitulosNotaMx(c.titulos);
        const std::string arquivo = c.Gera(a.procedimento);
        EXPECT_FILE(a.arquivo, arquivo);
        const char tipo = a.procedimento == GeraRemessaCobrancaSifraBradesco ? '4' : '2';
        EXPECT_EQ(Numeracao(arquivo), std::string("0000001 1000002 ") + tipo + "000003 1000004 1000005 1000006 " + tipo +
                                          "000007 9000008");
        EXPECT_EQ(Linhas(arquivo)[4].size(), 444u);
    }
}

TEST(NotaMx, RefusalsNameTheBankAsEachMessageSpellsIt) {
    struct Caso {
        Cenario::Procedimento procedimento;
        int item;
        const char* mensagem;
    };
    const Caso casos[] = {
        {GeraRemessaCobrancaOuribank, 0, "Layout \"CNAB240\" não disponível para o Banco Ouribank."},
        {GeraRemessaCobrancaOuribank, 3, "Layout não disponível para o Banco OuriBank."},
        {GeraRemessaCobrancaSifraBradesco, 3, "Layout não disponível para o Banco Bradesco."},
        {GeraRemessaCobrancaBocomBBM, 0, "Layout \"CNAB240\" não disponível para o Banco Bocom BBM."},
        {GeraRemessaCobrancaQIQuata, -1, "Layout não disponível para o Banco QI SCD."},
        {GeraRemessaCobrancaUY3, 0, "Layout \"CNAB240\" não disponível para o Banco UY3."},
        {GeraRemessaCobrancaFinaxis, 3, "Layout não disponível para o Banco Finaxis."},
        {GeraRemessaCobrancaBradescoSacadorRegistro7, 0, "Layout \"CNAB240\" não disponível para o Banco Bradesco."},
        {GeraRemessaCobrancaPine, 0, "Layout \"CNAB240\" não disponível para o Banco Pine S/A."},
        {GeraRemessaCobrancaPine, 2, "Layout não disponível para o Banco Pine S/A."},
        {GeraRemessaCobrancaBic, 2, "Layout não disponível para o Banco BIC."},
        {GeraRemessaCobrancaFibraV4, 0, "Layout \"CNAB240\" não disponível para o Banco Fibra."},
        {GeraRemessaCobrancaFibraV5, 2, "Layout não disponível para o Banco Fibra."},
        {GeraRemessaCobrancaCorrespondenteAutBank, 0, "Layout \"CNAB240\" não disponível para o Banco informado."},
        {GeraRemessaCobrancaCorrespondenteAutBank, 2, "Layout não disponível para o Banco informado."},
        {GeraRemessaCobrancaSofisa, 0, "Layout \"CNAB240\" não disponível para o Banco Sofisa."},
        {GeraRemessaCobrancaSofisaV4sacador, 3, "Layout não disponível para o Banco Sofisa."},
        {GeraRemessaCobrancaSafra, 0, "Layout \"CNAB240\" não disponível para o Banco Safra."},
        {GeraRemessaCobrancaSafrav3, 2, "Layout não disponível para o Banco Safra."},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.mensagem);
        Cenario c;
        c.titulos.Linha();
        c.driver.Answer(kBotaoOk);
        EXPECT_EQ(c.Gera(caso.procedimento, caso.item), "");
        ASSERT_EQ(c.driver.Boxes().size(), 1u);
        EXPECT_EQ(c.driver.Boxes()[0].text, caso.mensagem);
    }
}

}  // namespace
}  // namespace korva::teste
