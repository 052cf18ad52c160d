// The boleto message text from the bank's template, on the stand-in tables
// it reads, and the Caixa remittances that carry it in their message record.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "frame/log_file.h"
#include "platform/base/textfile.h"
#include "remessa/lista_geradores.h"
#include "remessa/observacao_boleto.h"
#include "tests/remessa/titulos.h"
#include "tests/support/test_database.h"
#include "tests/support/test_session.h"

namespace korva::teste {
namespace {

// Passes only when Diferenca finds nothing between the expected file named and the generated text,
// so any difference shows in the failure message.
#define EXPECT_FILE(nome, obtido) EXPECT_EQ(Diferenca(Esperado(nome), obtido), "")

using remessa::MontaObservacaoBoleto;

// Every placeholder, accents and a line break.
constexpr const char* kModelo =
    "Ref. NF <numero nota>, pedido <numero pedido>.\r\nCliente <codigo cliente>, representante <codigo agente>."
    "<valor abatimento> Após o vencimento cobrar multa de 2% e juros de 0,33% ao dia. Não receber após 30 dias do "
    "vencimento; protestar após 5 dias úteis.";

// Title 101 has an invoice, a sales order, a client and an agent; title 102
// only its row; title 103 two invoices.
struct Base {
    db::TestDatabase tdb;
    // Declared after tdb, so the session is built on a database that already exists and is
    // destroyed before it.
    LibrarySession sessao{tdb};
    // The process id keeps each test process's log folder apart from other processes running the
    // same tests.
    std::filesystem::path log = std::filesystem::temp_directory_path() / ("observacao_" + std::to_string(::getpid()));

    // A null pointer inserts no row for that bank, while "" inserts a row whose template is empty.
    // The defaults give bank 104 the full template and bank 738 no row.
    explicit Base(const char* banco_104 = kModelo, const char* banco_738 = nullptr) {
        // The trailing slash is appended here; the destructor resets the folder and deletes it.
        SetLogFolderForTesting(log.string() + "/");
        if (banco_104 != nullptr) tdb.Insert("KORVA_FIN.BANCO", {{"CODIGO_BANCO", 104}, {"OBSERVACAO_BOLETO", banco_104}});
        if (banco_738 != nullptr) tdb.Insert("KORVA_FIN.BANCO", {{"CODIGO_BANCO", 738}, {"OBSERVACAO_BOLETO", banco_738}});
        // Bank 748 always has a row with a null template, for the missing-template case.
        tdb.Insert("KORVA_FIN.BANCO", {{"CODIGO_BANCO", 748}, {"OBSERVACAO_BOLETO", data::Variant()}});
        tdb.Insert("KORVA_FIN.TITULO_RECEBER",
                   {{"SEQUENCIAL_TITULO_RECEBER", 101}, {"CODIGO_CLIENTE", 4512}, {"CODIGO_REPRESENTANTE", 77}});
        // Title 102 has no client, agent or relation, so every lookup for it comes back empty.
        tdb.Insert("KORVA_FIN.TITULO_RECEBER", {{"SEQUENCIAL_TITULO_RECEBER", 102}});
        tdb.Insert("KORVA_FIN.TITULO_RECEBER", {{"SEQUENCIAL_TITULO_RECEBER", 103}, {"CODIGO_CLIENTE", 9}});
        tdb.Insert("KORVA_MAT.NOTA_SAIDA", {{"SEQUENCIAL_NOTA_SAIDA", 9001}, {"NOTA_SAIDA", "000123456"}});
        tdb.Insert("KORVA_MAT.NOTA_SAIDA", {{"SEQUENCIAL_NOTA_SAIDA", 9002}, {"NOTA_SAIDA", "000123457"}});
        tdb.Insert("KORVA_VEN.PEDIDO", {{"SEQUENCIAL_PEDIDO", 8001}, {"NUMERO_PEDIDO", "PV-2024-0042"}});
        tdb.Insert("KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER",
                   {{"SEQUENCIAL_TITULO_RECEBER", 101}, {"SEQUENCIAL_NOTA_SAIDA", 9001}, {"SEQUENCIAL_PEDIDO", 8001}});
        // Title 103 gets invoice 9002 before 9001; the substitution case expects 000123457, the
        // first row the database returns.
        tdb.Insert("KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER",
                   {{"SEQUENCIAL_TITULO_RECEBER", 103}, {"SEQUENCIAL_NOTA_SAIDA", 9002}});
        tdb.Insert("KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER",
                   {{"SEQUENCIAL_TITULO_RECEBER", 103}, {"SEQUENCIAL_NOTA_SAIDA", 9001}});
    }
    ~Base() {
        // The log folder is reset before the directory is removed, so later logging does not go to
        // a deleted folder.
        SetLogFolderForTesting("");
        std::filesystem::remove_all(log);
    }
};

// With a rebate of 1234.56, <valor abatimento> becomes a sentence that starts with a blank and has
// the amount as 1.234,56. The other placeholders take 000123456, PV-2024-0042, 4512 and 77.
TEST(ObservacaoBoleto, FillsEveryPlaceholderOfTheTemplate) {
    Base b;
    EXPECT_EQ(MontaObservacaoBoleto(remessa::ModeloObservacaoBoleto(104), 101, 1234.56),
              "Ref. NF 000123456, pedido PV-2024-0042.\r\nCliente 4512, representante 77. Conceder Abatimento de "
              "1.234,56 sobre o Valor do Título Após o vencimento cobrar multa de 2% e juros de 0,33% ao dia. Não "
              "receber após 30 dias do vencimento; protestar após 5 dias úteis.");
}

// The cases show that a placeholder used twice is filled twice. Title 102's lookups give empty
// text. <numero nota> and <codigo cliente> in other cases are left as they are. A rebate of zero
// or below removes the rebate placeholder.
TEST(ObservacaoBoleto, Substitutions) {
    Base b;
    struct Caso {
        const char* modelo;
        double titulo;
        double abatimento;
        const char* texto;
    };
    const Caso casos[] = {
        {"Sem marcadores.", 101, 0, "Sem marcadores."},
        {"NF <numero nota>/<numero nota>", 101, 0, "NF 000123456/000123456"},
        {"NF <numero nota> pedido <numero pedido> cliente <codigo cliente>", 102, 0, "NF  pedido  cliente "},
        {"NF <numero nota>", 103, 0, "NF 000123457"},  // the first row the database gives
        {"NF <NUMERO NOTA> <Codigo Cliente>", 101, 0, "NF <NUMERO NOTA> <Codigo Cliente>"},
        {"Abatimento:<valor abatimento>.", 101, 0, "Abatimento:."},
        {"Abatimento:<valor abatimento>.", 101, -5, "Abatimento:."},
        {"<valor abatimento>", 101, 0.5, " Conceder Abatimento de 0,50 sobre o Valor do Título"},
        {"<VALOR ABATIMENTO>|<valor abatimento>", 101, 1, " Conceder Abatimento de 1,00 sobre o Valor do Título|"
                                                          " Conceder Abatimento de 1,00 sobre o Valor do Título"},
        {"<valor abatimento>|<VALOR ABATIMENTO>", 101, 1, " Conceder Abatimento de 1,00 sobre o Valor do Título|"
                                                          "<VALOR ABATIMENTO>"},
        {"", 101, 10, ""},
    };
    for (const Caso& caso : casos) {
        // The template in the trace names the failing case.
        SCOPED_TRACE(caso.modelo);
        EXPECT_EQ(MontaObservacaoBoleto(caso.modelo, caso.titulo, caso.abatimento), caso.texto);
    }
}

// Bank 999 has no row and bank 748 has a null template; both give an empty template.
TEST(ObservacaoBoleto, MissingRowOrTemplateGivesAnEmptyText) {
    Base b;
    EXPECT_EQ(remessa::ModeloObservacaoBoleto(999), "");
    EXPECT_EQ(remessa::ModeloObservacaoBoleto(748), "");
}

TEST(ObservacaoBoleto, FailingLookupLeavesItsPlaceholdersAndIsLogged) {
    Base b;
    // Without the invoice table, only the invoice lookup fails. Its placeholder stays verbatim
    // while the client code is still filled.
    b.tdb.Exec("DROP TABLE KORVA_MAT.NOTA_SAIDA");
    EXPECT_EQ(MontaObservacaoBoleto("NF <numero nota> cliente <codigo cliente>", 101, 0), "NF <numero nota> cliente 4512");
    bool registrado = false;
    // The failure passes if any file in the log folder names the table.
    for (const auto& f : std::filesystem::directory_iterator(b.log))
        registrado = registrado || ReadFileBytes(f.path().string()).find("nota_saida") != std::string::npos;
    EXPECT_TRUE(registrado);
}

// No Base here: parsing and formatting the rebate need no database. A 13-digit zero-filled value
// is read as cents, so 0000000123456 gives 1234.56.
TEST(ObservacaoBoleto, RebateInReaisAndItsMask) {
    EXPECT_DOUBLE_EQ(remessa::AbatimentoEmReais("0000000123456"), 1234.56);
    EXPECT_DOUBLE_EQ(remessa::AbatimentoEmReais("1234,56"), 1234.56);
    EXPECT_DOUBLE_EQ(remessa::AbatimentoEmReais(""), 0);
    EXPECT_EQ(remessa::FormataValor(1234.5), "1.234,50");
    EXPECT_EQ(remessa::FormataValor(0.05), "0,05");
    EXPECT_EQ(remessa::FormataValor(1234567.891), "1.234.567,89");
    // 0.285 is stored just below the half, yet it rounds to 0,29, as decimal arithmetic would.
    EXPECT_EQ(remessa::FormataValor(0.285), "0,29");  // held as 0.28499999999999998
}

// --- Caixa -----------------------------------------------------------------------

// A title the company prints; one the bank prints, with every placeholder
// filled and a rebate; one with a null print flag (the bank prints it) and
// no relations.
void TitulosCaixa(Titulos& t) {
    // Only the second row has a rebate (1.234,56) and key 101, so its message fills every
    // placeholder. The third row's key 102 has no relations, so its placeholders come out empty.
    t.Linha({{"IMPRIME_BOLETO", 1},
             {"COBRANCA_REGISTRADA", "1"},
             {"PROTESTAR", "1"},
             {"VALOR_MULTA_FORMATADO", "0000000250"},
             {"ACEITE_COBRANCA", "S"},
             {"DATA_MORA", "150424"},
             {"CODIGO_EMPRESA_BANCO", "004567"}})
        .Linha({{"IMPRIME_BOLETO", 0},
                {"VALOR_ABATIMENTO", "0000000123456"},
                {"CHAVE", "00000000101"},
                {"DATA_MORA", "000000"},
                {"DIAS_DEVOLUCAO", "30"},
                {"CODIGO_EMPRESA_BANCO", "004567"}})
        .Linha({{"IMPRIME_BOLETO", data::Variant()},
                {"COBRANCA_REGISTRADA", "1"},
                {"PROTESTAR", "0"},
                {"VALOR_MULTA_FORMATADO", "0000000000"},
                {"CHAVE", "00000000102"},
                {"DATA_MORA", "000000"},
                {"DIAS_DEVOLUCAO", "15"},
                {"CODIGO_EMPRESA_BANCO", "004567"}});
}

TEST(Caixa, WritesTheMessageRecordOfTheTitlesTheBankPrints) {
    Base b;
    Cenario c;
    TitulosCaixa(c.titulos);
    EXPECT_FILE("caixa.rem", c.Gera(GeraRemessaCobrancaCaixa));
}

// V2 on a database that keeps Caixa's template on row 738 only.
TEST(Caixa, V2TakesTheTemplateOfRow738WhenItsOwnRowHasNone) {
    // No row 104 exists here; the template is found only on row 738.
    Base b(nullptr, kModelo);
    Cenario c;
    TitulosCaixa(c.titulos);
    EXPECT_FILE("caixav2.rem", c.Gera(GeraRemessaCobrancaCaixaV2));
}

TEST(Caixa, EmptyMessageGivesSixBlankSlices) {
    // Row 104 exists with an empty template, and the single title is one the bank prints.
    Base b("", nullptr);
    Cenario c;
    c.titulos.Linha({{"IMPRIME_BOLETO", 0}, {"CHAVE", "00000000101"}, {"CODIGO_EMPRESA_BANCO", "004567"}});
    const std::vector<std::string> l = LinhasDe(c.Gera(GeraRemessaCobrancaCaixa));
    // Four lines: the message record is written even though its text is empty.
    ASSERT_EQ(l.size(), 4u);
    // Positions 143-382 are 240 characters, six slices of 40, all blank.
    EXPECT_EQ(Pos(l[2], 143, 382), std::string(240, ' '));
    // The sequence at 395-400 counts the message record as the fourth record.
    EXPECT_EQ(Pos(l[3], 395, 400), "000004");
}

}  // namespace
}  // namespace korva::teste
