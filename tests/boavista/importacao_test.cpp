// The two readers against the stand-in database: small hand-made files in
// tests/boavista/data, and the rows each import writes.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "boavista/arquivo_clientes.h"
#include "boavista/gerenciador_carteira.h"
#include "boavista/importacao_retorno.h"
#include "frame/global_library.h"
#include "linhas.h"
#include "platform/base/errors.h"
#include "platform/base/format.h"
#include "platform/db/query.h"
#include "tests/support/scripted_driver.h"
#include "tests/support/test_database.h"
#include "tests/support/test_session.h"

namespace korva {
namespace {

// Tests the clients-file import and the portfolio-file import end to end against a test database.
// SetUp seeds two customers and two batch headers. Each test runs an import over files joined to
// the KORVA_TEST_DATA directory by Data, or over lines given inline, then reads the written rows
// back as strings, with NULL shown as "<null>". The portfolio file finds its item through a CNPJ
// the clients file stored in the same batch, so the clients file is always imported first. Message
// boxes go to a scripted driver: each expected one is announced with Answer, and TearDown requires
// an empty verdict.
std::string Data(const char* name) { return std::string(KORVA_TEST_DATA) + "/" + name; }

// Each test gets a fresh fixture, so rows written by one test never reach another.
class Importacao : public ::testing::Test {
protected:
    // The session is opened over tdb_ before any row is seeded.
    void SetUp() override {
        session_ = std::make_unique<LibrarySession>(tdb_);
        // Customers 100 and 300 match the CNPJs of the first and third lines of the main clients
        // file; its second CNPJ has no customer, so that item's CODIGO_CLIENTE stays null.
        tdb_.Insert("KORVA_FIN.CLIENTE", {{"CODIGO_CLIENTE", 100}, {"CGC", "12345678000190"}});
        tdb_.Insert("KORVA_FIN.CLIENTE", {{"CODIGO_CLIENTE", 300}, {"CGC", "11222333000181"}});
        // Batches 1 and 2 exist so that the same file can be imported into either batch and each
        // import can be checked separately.
        tdb_.Insert("KORVA_FIN.RETORNO_BOA_VISTA", {{"ID_RETORNO_BOA_VISTA", 1}});
        tdb_.Insert("KORVA_FIN.RETORNO_BOA_VISTA", {{"ID_RETORNO_BOA_VISTA", 2}});
    }
    void TearDown() override {
        // Checked while the session is still open; a non-empty verdict fails the test that just
        // ran.
        EXPECT_EQ(driver_.Verdict(), "");
        session_.reset();
    }

    std::vector<std::vector<std::string>> Rows(const std::string& sql) { return boavista_test::Linhas(sql); }
    // Parses the single COUNT(*) cell with std::stoll, which throws if the result is not a number.
    std::size_t Count(const std::string& table) {
        return static_cast<std::size_t>(std::stoll(Rows("SELECT COUNT(*) FROM " + table)[0][0]));
    }
    // Sums only the tables an import writes for a batch, leaving out the seeded customer and
    // batch-header tables, so the total measures import output alone.
    std::size_t CountAll() {
        std::size_t n = 0;
        for (const char* t :
             {"KORVA_FIN.ITEM_RETORNO_BOA_VISTA", "KORVA_FIN.RETORNO_BOA_VISTA_GERENC_CART",
              "KORVA_FIN.SOCIOS_ADMINISTRADORES", "KORVA_FIN.PARTICIPACAO_OUTRAS_EMPRESAS",
              "KORVA_FIN.HISTORICO_PAGTO_ULTIMO_ANO", "KORVA_FIN.ULTIMOS_TITULOS_VENCIDOS",
              "KORVA_FIN.ULTIMOS_TITULOS_PROTESTADOS", "KORVA_FIN.COMPLEMENTARES_INFORMACOES"})
            n += Count(t);
        return n;
    }

    db::TestDatabase tdb_;
    std::unique_ptr<LibrarySession> session_;
    // Declared after session_ and before scoped_, so it is constructed before scoped_ binds to it
    // and destroyed after scoped_ lets go.
    ui::ScriptedDriver driver_;
    ui::ScopedDriver scoped_{driver_};
};

using Rows_ = std::vector<std::vector<std::string>>;

// One item per file line, all in batch 1, each with the customer whose CNPJ matches, or null when
// none does; 29/02/2024 is accepted because 2024 is a leap year.
TEST_F(Importacao, ClientsFileStoresOneItemALineMatchedToItsCustomer) {
    ImportaArquivoClientes(Data("CLIENTES_01022024.wri"), 1);
    EXPECT_EQ(Rows("SELECT ID_RETORNO_BOA_VISTA, CODIGO_CLIENTE, CODIGO_CARTEIRA, CARTEIRA, CNPJ, RAZAO_SOCIAL,"
                   " CODIGO_INTERNO, RATING_ATUAL, RATING_ANTERIOR, ALTERACAO_RATING, ALTERACAO_RESTRICAO,"
                   " ALTERACAO_CADASTRAL, ACOMPANHAMENTO_RATING, ACOMPANHAMENTO_RESTRICAO,"
                   " ACOMPANHAMENTO_CADASTRAL, ACOMPANHAMENTO_DATA_INICIO, CODIGO_CARTEIRA_INCLUIU_CNPJ"
                   " FROM KORVA_FIN.ITEM_RETORNO_BOA_VISTA ORDER BY ID_ITEM_RETORNO_BOA_VISTA"),
              (Rows_{{"1", "100", "123", "CARTEIRA PRINCIPAL", "12345678000190", "EMPRESA ALFA LTDA", "INT-001",
                      "B2", "C3", "15/01/2024", "<null>", "01/02/2024", "S", "N", "S", "01/01/2023", "777"},
                     {"1", "<null>", "45", "CARTEIRA SECUNDARIA", "98765432000110", "EMPRESA BETA SA", "INT-002",
                      "A1", "A2", "<null>", "<null>", "<null>", "N", "N", "N", "<null>", "<null>"},
                     {"1", "300", "45", "CARTEIRA SECUNDARIA", "11222333000181", "EMPRESA GAMA ME", "INT-003",
                      "D1", "D2", "28/02/2023", "29/02/2024", "31/12/2023", "S", "S", "S", "<null>", "1"}}));
    // The second line leaves every monthly rating blank, and the third fills only the previous
    // month.
    EXPECT_EQ(Rows("SELECT RATING_REGISTRADO_MESANTERIOR, RATING_REGISTRADO_MES2, RATING_REGISTRADO_MES7,"
                   " RATING_REGISTRADO_MES12 FROM KORVA_FIN.ITEM_RETORNO_BOA_VISTA"
                   " ORDER BY ID_ITEM_RETORNO_BOA_VISTA"),
              (Rows_{{"A1", "A2", "C1", "D3"}, {"<null>", "<null>", "<null>", "<null>"},
                     {"X", "<null>", "<null>", "<null>"}}));
    // The lookup trims the spaces around the CNPJ and returns 0 when no customer has it.
    EXPECT_EQ(CodigoClientePorCNPJ(" 11222333000181 "), 300);
    EXPECT_EQ(CodigoClientePorCNPJ("99999999000199"), 0);
}

// Both files break on their second line because of its length: one has 250 characters and the
// other 0.
TEST_F(Importacao, ClientsFileWithALayoutErrorShowsLineAndFieldAndStoresNothing) {
    struct Case {
        const char* file;
        const char* shown;
    } cases[] = {
        {"CLIENTES_TAMANHO_01022024.wri", "Erro na linha: 2\rCampo: tamanho da linha: 250 caracteres"},
        {"CLIENTES_VAZIA_01022024.wri", "Erro na linha: 2\rCampo: tamanho da linha: 0 caracteres"},
    };
    for (const Case& c : cases) {
        // The expected text puts "\r" between the line and the field.
        driver_.Answer(1, c.shown);
        EXPECT_THROW(ImportaArquivoClientes(Data(c.file), 1), Abort) << c.file;
        // The abort must come with an Error box, and the table must still be empty, so nothing
        // from the first line was kept.
        ASSERT_FALSE(driver_.Boxes().empty());
        EXPECT_EQ(driver_.Boxes().back().kind, ui::DialogKind::Error);
        EXPECT_EQ(Count("KORVA_FIN.ITEM_RETORNO_BOA_VISTA"), 0u);
    }
}

// Fixed-width fields are cut by character count, so multi-byte letters such as Ç and Ã neither
// shift the following fields nor get split.
TEST_F(Importacao, Utf8ClientsFileCountsCharactersNotBytes) {
    ImportaArquivoClientes(Data("CLIENTES_ACENTOS_01022024.wri"), 1);
    EXPECT_EQ(Rows("SELECT CODIGO_CLIENTE, CARTEIRA, RAZAO_SOCIAL, CODIGO_INTERNO, RATING_ATUAL"
                   " FROM KORVA_FIN.ITEM_RETORNO_BOA_VISTA"),
              (Rows_{{"100", "CARTEIRA SÃO PAULO", "CONSTRUÇÕES ÁGUA BOA LTDA", "CÓD-Ç", "É1"}}));
}

// The conversion error names the line and the field in what(), and nothing is written before it is
// thrown.
TEST_F(Importacao, AValueThatDoesNotConvertRefusesTheFileBeforeAnyWrite) {
    try {
        ImportaArquivoClientes(Data("CLIENTES_DATA_01022024.wri"), 1);
        ADD_FAILURE();
    } catch (const ConversionError& e) {
        EXPECT_NE(std::string(e.what()).find("linha 2, campo ALTERACAO_RESTRICAO"), std::string::npos) << e.what();
    }
    // A clean import after the failed one leaves exactly the three items of this file, so the
    // failed run wrote no item.
    ImportaArquivoClientes(Data("CLIENTES_01022024.wri"), 1);
    try {
        ImportaArquivoGerenciador(Data("GERENCIADOR_CONVERSAO_01022024.txt"), 1);
        ADD_FAILURE();
    } catch (const ConversionError& e) {
        EXPECT_NE(std::string(e.what()).find("linha 2, campo @U8"), std::string::npos) << e.what();
    }
    EXPECT_EQ(Count("KORVA_FIN.ITEM_RETORNO_BOA_VISTA"), 3u);  // the clients import of the second call only
    EXPECT_EQ(Count("KORVA_FIN.RETORNO_BOA_VISTA_GERENC_CART"), 0u);
}

TEST_F(Importacao, PortfolioFileWithAndWithoutBomStoresTheReportOfItsItem) {
    ImportaArquivoClientes(Data("CLIENTES_01022024.wri"), 1);
    // The CNPJ now has one item in each batch, so the lookup below must filter by batch.
    ImportaArquivoClientes(Data("CLIENTES_01022024.wri"), 2);  // the same CNPJ in another batch
    const std::string item =
        Rows("SELECT ID_ITEM_RETORNO_BOA_VISTA FROM KORVA_FIN.ITEM_RETORNO_BOA_VISTA"
             " WHERE ID_RETORNO_BOA_VISTA = 1 AND CNPJ = '12345678000190'")[0][0];
    // Returns the batch-1 item id as a number, compared as a double, with the argument trimmed; an
    // unknown CNPJ gives 0.
    EXPECT_EQ(IdItemPorCNPJ(" 12345678000190 ", 1), std::stod(item));
    EXPECT_EQ(IdItemPorCNPJ("00000000000000", 1), 0);
    // The plain, BOM-prefixed and UTF-16 versions of the same file must give the same row.
    for (const char* file :
         {"GERENCIADOR_01022024.txt", "GERENCIADOR_BOM_01022024.txt", "GERENCIADOR_UTF16_01022024.txt"}) {
        // Cleared on each pass so every file is checked on a single row of its own.
        tdb_.Exec("DELETE FROM KORVA_FIN.RETORNO_BOA_VISTA_GERENC_CART");
        ImportaArquivoGerenciador(Data(file), 1);
        // LENGTH is used where only the width of a long text field matters, not its content.
        EXPECT_EQ(Rows("SELECT ID_ITEM_RETORNO_BOA_VISTA, EMPRESA_IDENTIFICACAO, EMPRESA_CNPJ,"
                       " EMPRESA_DATA_CONSULTA, EMPRESA_HORA_CONSULTA, LENGTH(EMPRESA_RAZAO_SOCIAL),"
                       " EMPRESA_DATA_FUNDACAO, EMPRESA_DESDE_CLIENTE, EMPRESA_DATA_ULTIMA_INFO, EMPRESA_CNAE,"
                       " EMPRESA_CNAE_FISCAL, LENGTH(EMPRESA_DESCRICAO_CNAE), CONSULTADO_CIDADE,"
                       " CONSULTADO_CODIGO_CIDADE, SCORE_EMPRESARIAL, SCORE_EMPRESARIAL_RISCO,"
                       " SCORE_EMPRESARIAL_PROB, CONSULTAS_QTDE_MES_ATUAL, TITULOS_VENCER_VALOR_30_DIAS,"
                       " TITULOS_VENCER_MOEDA, FATURA_MOEDA, FATURA_DATA_MAIOR, TITULO_VENCIDO_VALOR_TOTAL,"
                       " LENGTH(FALENCIA_CIDADE_ULTIMO_PEDIDO), CHEQUE_SEM_FUNDO_BANCO,"
                       " INFORMACOES_RECEBIDAS_CODIGO1, INFORMACOES_RECEBIDAS_DATA1, PROTESTO_MOEDA"
                       " FROM KORVA_FIN.RETORNO_BOA_VISTA_GERENC_CART"),
                  (Rows_{{item, "ABC", "12.345.678/0001-90", "01/02/2024", "10:30:15", "60", "05/1999", "01/2010",
                          "<null>", "12345", "99", "55", "SÃO PAULO", "3550308", "750", "<null>", "12,5", "7",
                          "12,34", "R$", "R$", "15/01/2024", "1000", "30", "BANCO DO BRASIL", "5", "02/2024",
                          "<null>"}}))
            << file;
    }
}

// One portfolio line holds many groups, and each group kind goes to its own child table, every row
// keyed by the item of the report.
TEST_F(Importacao, EachGroupKindIsBufferedAndWrittenToItsTable) {
    ImportaArquivoClientes(Data("CLIENTES_01022024.wri"), 1);
    ImportaArquivoGerenciador(Data("GERENCIADOR_GRUPOS_01022024.txt"), 1);
    const std::string item = Rows("SELECT ID_ITEM_RETORNO_BOA_VISTA FROM KORVA_FIN.RETORNO_BOA_VISTA_GERENC_CART")[0][0];
    // The expected name fills 50 characters, and the expected CARGO and MOEDA values below are 20
    // characters each.
    const std::string n50(50, 'N');
    // "@R2" before any "@R1" is ignored; a third "@R1" beyond the count of 2
    // starts a third row.
    EXPECT_EQ(Rows("SELECT ID_ITEM_RETORNO_BOA_VISTA, SOCIOS_ADMINISTRADORES_QTDE, TIPO_SOCIO_ADMINISTRADOR,"
                   " CPF_SOCIO_ADMINISTRADOR, CNPJ_SOCIO_ADMINISTRADOR, RAZAO_SOCIAL, TIPO_RELACIONAMENTO,"
                   " PARTICIPACAO, CARGO, DATA_ENTRADA, DATA_SAIDA FROM KORVA_FIN.SOCIOS_ADMINISTRADORES"
                   " ORDER BY ID_SOCIOS_ADMINISTRADORES"),
              (Rows_{{item, "2", "1", "12345678901", "<null>", n50, "1", "50", "DIRETOR PRESIDENTE E", "01/01/2020",
                      "<null>"},
                     {item, "2", "2", "<null>", "11222333000181", "SOCIO DOIS", "2", "25", "<null>", "01/06/2021",
                      "<null>"},
                     {item, "2", "2", "<null>", "<null>", "TERCEIRO", "0", "0", "<null>", "<null>", "<null>"}}));
    // The single holding comes with a count of 1 and no exit date.
    EXPECT_EQ(Rows("SELECT QUANTIDADE_PARTICIPACAO, CNPJ, RAZAO_SOCIAL, TIPO_RELACIONAMENTO, PARTICIPACAO, CARGO,"
                   " DATA_ENTRADA, DATA_SAIDA FROM KORVA_FIN.PARTICIPACAO_OUTRAS_EMPRESAS"),
              (Rows_{{"1", "11222333000181", "COLIGADA", "1", "100", "CONSELHEIRO", "15/03/2015", "<null>"}}));
    // A "@V1" before any "@40" has no currency; the payment month only when given.
    EXPECT_EQ(Rows("SELECT MOEDA, DATA_PAGAMENTO_TITULOS, FORNECEDORES, QTDE_TITULOS, VALOR_TOTAL_PAGAMENTOS,"
                   " PERCENT_PONTUAL, PERCENT_ATRASO_6_15, PERCENT_ATRASO_16_30, PERCENT_ATRASO_31_60,"
                   " PERCENT_ATRASO_MAIS_60, MEDIA_ATRASO FROM KORVA_FIN.HISTORICO_PAGTO_ULTIMO_ANO"
                   " ORDER BY ID_HISTORICO_PAGTO_ULTIMO_ANO"),
              (Rows_{{"<null>", "01/2023", "3", "10", "1500", "90", "5", "3", "1", "1", "15"},
                     {"R$", "02/2023", "4", "0", "0", "0", "0", "0", "0", "0", "0"},
                     {"R$", "<null>", "5", "0", "0", "0", "0", "0", "0", "0", "0"}}));
    // The overdue and protested titles each give one row.
    EXPECT_EQ(Rows("SELECT DATA, RAZAO_SOCIAL_INFORMANTE, MOEDA, VALOR FROM KORVA_FIN.ULTIMOS_TITULOS_VENCIDOS"),
              (Rows_{{"05/01/2024", "INFORMANTE", "REAL BRASILEIRO DE C", "123,45"}}));
    EXPECT_EQ(Rows("SELECT DATA, MOEDA, VALOR, CIDADE_CARTORIO, CODIGO_CIDADE, ESTADO, NUMERO_CARTORIO"
                   " FROM KORVA_FIN.ULTIMOS_TITULOS_PROTESTADOS"),
              (Rows_{{"06/01/2024", "R$", "543,21", "CAMPINAS", "3509502", "SP", "2"}}));
    // The first text line is expected at 62 characters, and the second line is a row of its own.
    EXPECT_EQ(Rows("SELECT CAMPO_TEXTO FROM KORVA_FIN.COMPLEMENTARES_INFORMACOES"
                   " ORDER BY ID_COMPLEMENTARES_INFORMACOES"),
              (Rows_{{std::string(62, 'I')}, {"SEGUNDA LINHA"}}));
    // The latest inquirers are read but have no table to go to.
    EXPECT_EQ(Count("KORVA_FIN.ULTIMOS_CONSULTANTES"), 0u);
}

// One child insert failing does not stop the import; its error is shown in a box and the rest are
// written.
TEST_F(Importacao, AChildRowThatFailsIsShownAndTheOthersAreStored) {
    ImportaArquivoClientes(Data("CLIENTES_01022024.wri"), 1);
    // The next key of the holdings is taken already.
    tdb_.Insert("KORVA_FIN.PARTICIPACAO_OUTRAS_EMPRESAS", {{"ID_PARTICIPACAO_OUTRAS_EMPRESA", 1}});
    // The scripted text ends where the database message would start.
    driver_.Answer(1, "Erro ao inserir PARTICIPAÇÃO EM OUTRAS EMPRESAS: ");
    // The line holds two holdings: the first gets the taken key and fails, and the second, whose
    // CNPJ field holds "2", is stored.
    ImportaArquivoGerenciador(std::vector<std::string>{"@0112345678000190@S11@S12@O0X@"}, 1);
    // The null CNPJ is the row seeded above.
    EXPECT_EQ(Rows("SELECT CNPJ FROM KORVA_FIN.PARTICIPACAO_OUTRAS_EMPRESAS ORDER BY 1"),
              (Rows_{{"<null>"}, {"2"}}));
    // The text group after the failed holding is still written.
    EXPECT_EQ(Count("KORVA_FIN.COMPLEMENTARES_INFORMACOES"), 1u);
}

// None of these lines gives a report or child row: one has no CNPJ field, one has a CNPJ with no
// item in batch 1, and the others carry no groups or an empty CNPJ.
TEST_F(Importacao, LinesWithoutAnItemOfTheBatchAreSkipped) {
    ImportaArquivoClientes(Data("CLIENTES_01022024.wri"), 1);
    ImportaArquivoGerenciador(std::vector<std::string>{"@00SEM CNPJ@O0X@", "@0100000000000000@O0X@",
                                                       "@00ABC@0112345678000190", "@01@"},
                              1);
    EXPECT_EQ(Count("KORVA_FIN.RETORNO_BOA_VISTA_GERENC_CART"), 0u);
    EXPECT_EQ(Count("KORVA_FIN.COMPLEMENTARES_INFORMACOES"), 0u);
}

// The two files are read and checked first and written only afterwards, so a batch is either
// replaced completely or left untouched.
TEST_F(Importacao, ReimportInOneTransactionReplacesTheBatchOrLeavesItWhole) {
    const ArquivosRetornoBoaVista arquivos =
        PreparaArquivosRetorno(Data("CLIENTES_01022024.wri"), Data("GERENCIADOR_GRUPOS_01022024.txt"));
    db::Connection& c = *Global_Library->DBXConnection;
    // Batch 2's output sets the baseline; batch 1 is built from the same files, so it must add
    // exactly as many rows.
    ImportaArquivosRetorno(arquivos, 2);  // another batch, left alone below
    const std::size_t other = CountAll();
    // Importing twice still gives twice the baseline, so a reimport replaces the batch's rows
    // instead of adding to them.
    for (int round = 0; round < 2; ++round) {
        c.StartTransaction();
        ImportaArquivosRetorno(arquivos, 1);
        c.Commit();
        // Its result is only tested as true or false: true when the batch has items.
        EXPECT_TRUE(QuantidadeItensRetorno(1));
        EXPECT_EQ(CountAll(), 2 * other);
    }
    // A failure inside the unit of work: the rollback leaves the batch as it was.
    c.StartTransaction();
    // The delete is visible inside the transaction, and the rollback brings every row back.
    ApagaDadosRetorno(1);
    EXPECT_FALSE(QuantidadeItensRetorno(1));
    c.Rollback();
    EXPECT_EQ(CountAll(), 2 * other);

    // A file that fails its check stops before anything is touched.
    driver_.Answer(1, "Erro na linha: 2");
    EXPECT_THROW(
        PreparaArquivosRetorno(Data("CLIENTES_01022024.wri"), Data("GERENCIADOR_CONVERSAO_01022024.txt")),
        ConversionError);
    EXPECT_THROW(PreparaArquivosRetorno(Data("CLIENTES_VAZIA_01022024.wri"), Data("GERENCIADOR_01022024.txt")),
                 Abort);
    // Neither failed preparation changed any table.
    EXPECT_EQ(CountAll(), 2 * other);
}

}  // namespace
}  // namespace korva
