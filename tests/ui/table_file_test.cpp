// The host stand-in's title files: a header of column names (with optional
// types), quoted values, and clear errors for rows it cannot take.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "host/table_file.h"
#include "platform/base/errors.h"

namespace korva::host {
namespace {

// The header may start with a byte order mark and type its columns; values in quotes keep
// semicolons, doubled quotes and line breaks, empty values load as null, and the blank last line
// adds no record.
TEST(TableFile, ReadsTypedColumnsQuotedValuesAndEmptyAsNull) {
    data::MemTable t;
    LoadTableText("\xEF\xBB\xBFNOME;NUMERO_REMESSA:int;PORCENTAGEM_MULTA:float;DATA:date\r\n"
                  "\"Silva; Filhos \"\"Ltda\"\"\";12;2,5;05/03/2024\r\n"
                  "\"linha 1\nlinha 2\";;;\r\n"
                  "\r\n",
                  t);
    ASSERT_EQ(t.RecordCount(), 2);
    EXPECT_EQ(t.FieldByName("NOME").AsString(), "Silva; Filhos \"Ltda\"");
    EXPECT_EQ(t.FieldByName("NUMERO_REMESSA").AsInteger(), 12);
    // The float column takes a comma as its decimal mark.
    EXPECT_DOUBLE_EQ(t.FieldByName("PORCENTAGEM_MULTA").AsFloat(), 2.5);
    // Dates are read day first: 05/03/2024 is 5 March 2024, day 45356 of the table's date count.
    EXPECT_EQ(t.FieldByName("DATA").AsDateTime(), 45356);
    t.Next();
    EXPECT_EQ(t.FieldByName("NOME").AsString(), "linha 1\nlinha 2");
    EXPECT_TRUE(t.FieldByName("NUMERO_REMESSA").IsNull());
}

// The title query gives its integers as 64 bits: a key of 10 digits (a
// title's, a client code) is written in a template and read back whole.
TEST(TableFile, AnIntegerColumnReadsBackTheTitleQuerysWholeRange) {
    data::MemTable q;
    q.FieldDefs().Add("SEQUENCIAL_TITULO_RECEBER", data::FieldType::Int64);
    q.CreateDataSet();
    // Keys wider than 32 bits, of both signs and up to INT64_MAX, must survive TableFileText and
    // LoadTableText.
    for (std::int64_t chave : {std::int64_t{3000010211}, std::int64_t{-4000000000}, INT64_MAX}) {
        q.Append();
        q.FieldByName("SEQUENCIAL_TITULO_RECEBER").SetAsInteger(chave);
        q.Post();
    }
    const std::string texto = TableFileText(q);
    ASSERT_EQ(texto.substr(0, texto.find('\n')), "SEQUENCIAL_TITULO_RECEBER:int");
    data::MemTable lido;
    LoadTableText(texto, lido);
    ASSERT_EQ(lido.RecordCount(), 3);
    // Both tables are walked in step, record by record.
    for (q.First(); !q.Eof(); q.Next(), lido.Next())
        EXPECT_EQ(lido.FieldByName("SEQUENCIAL_TITULO_RECEBER").AsInteger(),
                  q.FieldByName("SEQUENCIAL_TITULO_RECEBER").AsInteger());
}

TEST(TableFile, ReadsCp1252WhenToldSo) {
    data::MemTable t;
    // Given Cp1252, the bytes are converted on loading; without it the same bytes fail as
    // non-UTF-8, as a case below shows.
    LoadTableText("NOME;UF\nJo\xE3o D'\xC1vila;SP\n", t, Encoding::Cp1252);
    EXPECT_EQ(t.FieldByName("NOME").AsString(), "João D'Ávila");
}

TEST(TableFile, CommaSeparatedWhenTheHeaderHasNoSemicolon) {
    data::MemTable t;
    // With no semicolon in the header the separator is the comma, and quotes still keep a comma
    // inside a value.
    LoadTableText("A,B\n1,\"x,y\"\n", t);
    EXPECT_EQ(t.FieldByName("B").AsString(), "x,y");
}

TEST(TableFile, RefusesWhatItCannotTakeNamingTheLine) {
    struct Case {
        const char* text;
        const char* message;
    } cases[] = {
        {"", "cabeçalho"},
        {"A;B\n1;2\n1;2;3\n", "Linha 3"},
        {"A;B;C\n1;2;3\ncurto;2\n", "Linha 3: 2 valores para 3 colunas"},
        {"NOME\nJos\xE9\n", "Linha 2: o texto não é UTF-8"},
        {"NOME\n\"a\nb\"\n\xC3(\n", "Linha 4: o texto não é UTF-8"},
        {"A:int\nx\n", "Linha 2, coluna A: 'x'"},
        {"NOME;PORCENTAGEM_MULTA:float\nx;2.3\n", "Linha 2, coluna PORCENTAGEM_MULTA: '2.3' não é um valor numérico"},
        {"NOME;DATA:date\nx;31/02/2024\n", "Linha 2, coluna DATA: "},
        {"A;B:int\n1;2\n1;99999999999999999999\n", "Linha 3, coluna B: "},
        {"A:money\n1\n", "desconhecido"},
        {"A\n\"aberto\n", "Aspas"},
        {"A\n\"1\"\n\"2\n", "linha 3"},
    };
    // Each case loads into a table of its own.
    for (const Case& c : cases) {
        data::MemTable t;
        try {
            LoadTableText(c.text, t);
            ADD_FAILURE() << c.text;
        } catch (const Error& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.text << " -> " << e.what();
        }
    }
}

}  // namespace
}  // namespace korva::host
