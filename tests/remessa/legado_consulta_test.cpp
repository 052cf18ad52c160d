// The oldest layouts (Real and the first Itaú) on the host's own queries,
// Q_ArquivoReal and Q_ArquivoItau, run on the business system's stand-in:
// what each row delivers, and the files the generators write from them.
#include <gtest/gtest.h>

#include <map>

#include "host/legado_sql.h"
#include "platform/base/format.h"
#include "platform/base/textfile.h"
#include "platform/base/utf8.h"
#include "platform/db/query.h"
#include "remessa/lista_geradores.h"
#include "tests/remessa/titulos.h"
#include "tests/support/test_database.h"

namespace korva::teste {
namespace {

using data::Variant;

// Builds a date Variant through fmt::EncodeDate; for example, Data(2024, 3, 5) is the remittance
// date that the Real query delivers as "050324".
Variant Data(int ano, int mes, int dia) { return Variant::FromDateTime(fmt::EncodeDate(ano, mes, dia)); }

// A remittance (7) of three title instructions: a company client with a
// billing address, an approved rebate and a partial reversal, the species
// printing the first due date (DATA_VENCIMENTO_ORIGINAL); a natural person
// without a billing address nor species, whose instruction is pending; and a
// title whose instruction already went out in remittance 6.
class Consultas : public ::testing::Test {
protected:
    void SetUp() override {
        // The single configuration row, with key 1.
        tdb.Insert("KORVA.CONFIG_KORVA", {{"ID_CONFIG", 1}, {"NOME_SISTEMA", "KORVA"}});
        // The company name is longer than 30 characters, and both queries deliver its first 30,
        // "Comércio de Peças Andrade Ltda"; the punctuated CNPJ comes back as the bare digits
        // "12345678000195".
        tdb.Insert("KORVA_FIS.EMPRESA", {{"CODIGO_EMPRESA", 1},
                                         {"RAZAO_SOCIAL", "Comércio de Peças Andrade Ltda e Filhos Associados"},
                                         {"CNPJ", "12.345.678/0001-95"}});
        // The agency code "123" is delivered zero-padded to four characters, "0123", by both
        // queries.
        tdb.Insert("KORVA_FIN.AGENCIA", {{"SEQUENCIAL_AGENCIA", 1}, {"CODIGO_BANCO", 356}, {"CODIGO_AGENCIA", "123"}});
        // The account number is stored with a space on each side; Real delivers it trimmed as
        // "456789", while Itaú delivers " 456789 " exactly as stored.
        tdb.Insert("KORVA_FIN.CONTA_CORRENTE", {{"SEQUENCIAL_CONTA_CORRENTE", 12},
                                                {"SEQUENCIAL_AGENCIA", 1},
                                                {"NUMERO_CONTA", " 456789 "},
                                                {"DIGITO", "0"},
                                                {"UTILIZA_COBREBEMX", 0}});
        // Remittances 6 and 7 share account 12 and a date, with NUMERO_REMESSA set to the key plus
        // 10. Remittance 6 holds only the earlier INSTRUCAO_REMESSA row for title 1003, so opening
        // a query on it yields no title rows.
        for (int remessa : {6, 7})
            tdb.Insert("KORVA_FIN.REMESSA", {{"SEQUENCIAL_REMESSA", remessa},
                                             {"NUMERO_REMESSA", remessa + 10},
                                             {"DATA_REMESSA", Data(2024, 3, 5)},
                                             {"SEQUENCIAL_CONTA_CORRENTE", 12}});
        // Species 1 (IMPRESSAO_VENCIMENTO_FAT "O") makes title 1001 carry its original due date,
        // 100424; species 2 (IMPRESSAO_VENCIMENTO_FAT "N") leaves title 1003 with DATA_VENCIMENTO,
        // 150424.
        tdb.Insert("KORVA_FIN.ESPECIE_COBRANCA",
                   {{"ID_ESPECIE_COBRANCA", 1}, {"CARTEIRA", 109}, {"IMPRESSAO_VENCIMENTO_FAT", "O"}});
        tdb.Insert("KORVA_FIN.ESPECIE_COBRANCA",
                   {{"ID_ESPECIE_COBRANCA", 2}, {"CARTEIRA", 358}, {"IMPRESSAO_VENCIMENTO_FAT", "N"}});
        // The company client's billing address is the one both queries deliver, and Itaú cuts its
        // pieces to their field sizes.
        tdb.Insert("KORVA_FIN.CLIENTE", {{"CODIGO_CLIENTE", 100},
                                         {"CGC", "11.222.333/0001-81"},
                                         {"TIPO_PESSOA", "J"},
                                         {"RAZAO_SOCIAL", "Distribuidora São João de Materiais Elétricos Ltda"},
                                         {"ENDERECO", "Rua Principal"},
                                         {"NUMERO", "1"},
                                         {"BAIRRO", "Centro"},
                                         {"CIDADE", "Curitiba"},
                                         {"UF", "PR"},
                                         {"CEP", "80010-000"},
                                         {"ENDERECO_COBRANCA", "Avenida das Cobranças Pontuais de Todo Mês"},
                                         {"NUMERO_COBRANCA", "1200"},
                                         {"BAIRRO_COBRANCA", "Jardim Botânico Alto"},
                                         {"CIDADE_COBRANCA", "São José dos Pinhais"},
                                         {"UF_COBRANCA", "PR"},
                                         {"CEP_COBRANCA", "83005-420"}});
        // The person client has a prefixed, punctuated CGC, which Real delivers as
        // "12345678909000" and Itaú as "00012345678909". It has no BAIRRO and a blank billing
        // street, so Real falls back to the main address and delivers " " as the district.
        tdb.Insert("KORVA_FIN.CLIENTE", {{"CODIGO_CLIENTE", 200},
                                         {"CGC", "CPF 123.456.789-09"},
                                         {"TIPO_PESSOA", "F"},
                                         {"RAZAO_SOCIAL", "Maria da Silva"},
                                         {"ENDERECO", "Rua das Acácias"},
                                         {"NUMERO", "120"},
                                         {"CIDADE", "Curitiba"},
                                         {"UF", "PR"},
                                         {"CEP", "80010-100"},
                                         {"ENDERECO_COBRANCA", "  "}});
        // Title 1001 is worth 1234.56 at 0.0332 % a day, which gives 0.41 of daily interest. Its
        // 16-character number is cut to "DUP1001-1/", and its bank number "12341" is delivered
        // padded to seven characters by Real and unpadded by Itaú.
        Titulo(1001, 100, 1, 1234.56, 0.0332, "12341", "DUP1001-1/ABCDEF");
        // Title 1002 passes nulls for species, interest and bank number. Real therefore delivers
        // portfolio "0", a blank bank number and zero interest, and Itaú leaves the title out.
        Titulo(1002, 200, Variant(), 100.0, Variant(), Variant(), "DUP1002-1");
        Titulo(1003, 100, 2, 50.0, 0.0, "12343", "DUP1003-1");
        // The two partial reversals on 1001 total 50, so Itaú's VALOR is 1234.56 - 50 = 1184.56,
        // "0000000118456"; Real's VALOR stays at "0000000123456".
        tdb.Insert("KORVA_FIN.ESTORNO_PARCIAL_TITULO",
                   {{"SEQUENCIAL_ESTORNO", 1}, {"SEQUENCIAL_TITULO_RECEBER", 1001}, {"VALOR", 30.0}});
        tdb.Insert("KORVA_FIN.ESTORNO_PARCIAL_TITULO",
                   {{"SEQUENCIAL_ESTORNO", 2}, {"SEQUENCIAL_TITULO_RECEBER", 1001}, {"VALOR", 20.0}});
        // All three instructions belong to remittance 7. The approved rebate of 10.00 on 1001
        // appears as "0000000001000", the pending rebate on 1002 appears as zero, and 1003 is
        // approved with no rebate.
        Instrucao(1, 1001, "A", 10.0);
        Instrucao(2, 1002, "P", 5.0);
        Instrucao(3, 1003, "A", 0.0);
        // This row marks 1003's instruction as sent in remittance 6, which is why Real leaves
        // S1003 out.
        tdb.Insert("KORVA_FIN.INSTRUCAO_REMESSA",
                   {{"SEQUENCIAL_REMESSA", 6}, {"SEQUENCIAL_TITULO_RECEBER", 1003}, {"CODIGO_INSTRUCAO_COBRANCA", 1}});
        // The same instruction in this very remittance does not count as sent.
        tdb.Insert("KORVA_FIN.INSTRUCAO_REMESSA",
                   {{"SEQUENCIAL_REMESSA", 7}, {"SEQUENCIAL_TITULO_RECEBER", 1001}, {"CODIGO_INSTRUCAO_COBRANCA", 1}});
        // The connection is opened last, after every row is in place; each test opens its queries
        // on it.
        conn = tdb.Connect();
    }

    // Inserts a receivable for company 1, dated 1 March, due 15 April with an original due date of
    // 10 April. The species, interest and bank number are Variants, so a title can carry nulls.
    void Titulo(int chave, int cliente, Variant especie, double valor, Variant juros, Variant numero_banco,
                const char* numero) {
        tdb.Insert("KORVA_FIN.TITULO_RECEBER", {{"SEQUENCIAL_TITULO_RECEBER", chave},
                                                {"CODIGO_EMPRESA", 1},
                                                {"CODIGO_CLIENTE", cliente},
                                                {"ID_ESPECIE_COBRANCA", especie},
                                                {"NUMERO_TITULO", numero},
                                                {"NUMERO_TITULO_BANCO", numero_banco},
                                                {"VALOR", valor},
                                                {"PERCENTUAL_JUROS_DIA", juros},
                                                {"DATA_EMISSAO", Data(2024, 3, 1)},
                                                {"DATA_VENCIMENTO", Data(2024, 4, 15)},
                                                {"DATA_VENCIMENTO_ORIGINAL", Data(2024, 4, 10)}});
    }
    // Inserts instruction code 1 into remittance 7, with the given approval status and rebate.
    void Instrucao(int chave, int titulo, const char* situacao, double abatimento) {
        tdb.Insert("KORVA_FIN.INSTRUCAO_TITULO", {{"SEQUENCIAL_INSTRUCAO_TITULO", chave},
                                                  {"SEQUENCIAL_REMESSA", 7},
                                                  {"SEQUENCIAL_TITULO_RECEBER", titulo},
                                                  {"CODIGO_INSTRUCAO_COBRANCA", 1},
                                                  {"SITUACAO_APROVACAO", situacao},
                                                  {"VALOR_ABATIMENTO", abatimento}});
    }

    // The query opened on the remittance, as the host does before the call.
    std::unique_ptr<db::Query> Abre(const char* nome, std::string_view sql, int remessa = 7) {
        auto q = std::make_unique<db::Query>(conn.get());
        q->SetName(nome);
        q->SQL().SetText(sql);
        // The remittance key is passed as a float. The default of 7 is the remittance that has
        // instructions, and 6 is the remittance left empty.
        q->ParamByName("SEQUENCIAL_REMESSA").SetAsFloat(remessa);
        q->Open();
        return q;
    }
    // Each row's columns by the title key (SEQUENCIAL_TITULO_RECEBER).
    static std::map<std::string, std::map<std::string, std::string>> Linhas(db::Query& q) {
        // Rows are keyed by the title column's text, which the tests look up as "S1001". A
        // repeated key would merge into a single entry, so the size assertions would count it
        // once.
        std::map<std::string, std::map<std::string, std::string>> out;
        for (q.First(); !q.Eof(); q.Next()) {
            auto& linha = out[q.FieldByName("SEQUENCIAL_TITULO_RECEBER").AsString()];
            for (int i = 0; i < q.FieldCount(); ++i) linha[q.Fields()[i].FieldName()] = q.Fields()[i].AsString();
        }
        // Rewinds the query so the caller can read the rows again; the Real test reads line
        // numbers from the first row afterwards.
        q.First();
        return out;
    }

    db::TestDatabase tdb;
    // Every query holds conn.get(), so it must be released before this member is; queries created
    // as test-body locals are released first.
    std::unique_ptr<db::Connection> conn;
};

// One expected value: the title key as the query delivers it, the column name, and that column's
// AsString text.
struct Coluna {
    const char* titulo;
    const char* coluna;
    const char* valor;
};

TEST_F(Consultas, RealDeliversTheNotYetSentInstructions) {
    auto q = Abre("Q_ArquivoReal", host::kSqlArquivoReal);
    const auto linhas = Linhas(*q);
    // Only 1001 and 1002 remain. 1003 already went out in remittance 6, while 1001's row in
    // remittance 7 does not count as sent.
    ASSERT_EQ(linhas.size(), 2u);
    EXPECT_EQ(linhas.count("S1003"), 0u);
    // VALOR_TOTAL is 1234.56 + 100.00 = 1334.56, "0000000133456". TOTAL_LINHAS is 6: a header, two
    // lines for each of the two titles, and a trailer. ENDERECO joins street and number with a
    // space.
    const Coluna casos[] = {
        {"S1001", "AGENCIA", "0123"},
        {"S1001", "CONTA", "456789"},
        {"S1001", "NOME_EMPRESA", "Comércio de Peças Andrade Ltda"},
        {"S1001", "DATA_REMESSA", "050324"},
        {"S1001", "CNPJ_EMPRESA", "12345678000195"},
        {"S1001", "NUMERO_TITULO_BANCO", "  12341"},
        {"S1002", "NUMERO_TITULO_BANCO", "       "},
        {"S1001", "CARTEIRA", "109"},
        {"S1002", "CARTEIRA", "0"},
        {"S1001", "CODIGO_INSTRUCAO_COBRANCA", "01"},
        {"S1001", "NUMERO_TITULO", "DUP1001-1/"},
        {"S1001", "DATA_VENCIMENTO", "100424"},  // the species prints the first due date
        {"S1002", "DATA_VENCIMENTO", "150424"},
        {"S1001", "VALOR", "0000000123456"},
        {"S1001", "DATA_EMISSAO", "010324"},
        {"S1001", "MORA_DIARIA", "000000000041"},  // 1234,56 × 0,0332 % = 0,41
        {"S1002", "MORA_DIARIA", "000000000000"},
        {"S1001", "DATA_DESCONTO", "000000"},
        {"S1001", "DESCONTO", "0000000000000"},
        {"S1001", "ABATIMENTO", "0000000001000"},  // approved: the instruction's rebate
        {"S1002", "ABATIMENTO", "0000000000000"},  // pending: none
        {"S1001", "TIPO_INSCRICAO", "02"},
        {"S1002", "TIPO_INSCRICAO", "01"},
        {"S1001", "CNPJ", "11222333000181"},
        {"S1002", "CNPJ", "12345678909000"},
        {"S1001", "ENDERECO", "Avenida das Cobranças Pontuais de Todo Mês 1200"},
        {"S1002", "ENDERECO", "Rua das Acácias 120"},  // no billing street nor number: the main address
        {"S1001", "BAIRRO", "Jardim Botânico Alto"},
        {"S1002", "BAIRRO", " "},
        {"S1001", "CIDADE", "São José dos Pinhais"},
        {"S1001", "CEP", "83005420"},
        {"S1002", "CEP", "80010100"},
        {"S1001", "QUEBRA", "\r\n8"},
        {"S1001", "MENSAGEM1", "JUROS POR UM DIA: *  R$     0,41"},
        {"S1002", "MENSAGEM1", " "},
        {"S1001", "MENSAGEM2", "PROTESTO NO 03. DIA APOS VENCIMENTO"},
        {"S1001", "QUANTIDADE_TITULOS", "000002"},
        {"S1001", "VALOR_TOTAL", "0000000133456"},
        {"S1002", "TOTAL_LINHAS", "000006"},
    };
    // The at() call throws on a missing title or column, which fails the test; the streamed
    // message names the title and the column.
    for (const Coluna& c : casos) EXPECT_EQ(linhas.at(c.titulo).at(c.coluna), c.valor) << c.titulo << " " << c.coluna;
    // Two lines a title, from 2, in the order the rows come.
    q->First();
    EXPECT_EQ(q->FieldByName("SEQUENCIAL_LINHA").AsString(), "000002");
    EXPECT_EQ(q->FieldByName("SEQUENCIAL_LINHA2").AsString(), "000003");
    q->Next();
    EXPECT_EQ(q->FieldByName("SEQUENCIAL_LINHA").AsString(), "000004");
    EXPECT_EQ(q->FieldByName("SEQUENCIAL_LINHA2").AsString(), "000005");
}

TEST_F(Consultas, ItauDeliversEveryInstruction) {
    auto q = Abre("Q_ArquivoItau", host::kSqlArquivoItau);
    const auto linhas = Linhas(*q);
    // The title without species is left out; the one sent before stays.
    ASSERT_EQ(linhas.size(), 2u);
    // Itaú cuts the client fields to fixed widths: 40 characters for the name and the street, 12
    // for the district and 15 for the city. TOTAL_LINHAS is 4: a header, two details and a
    // trailer.
    const Coluna casos[] = {
        {"S1001", "NOME_EMPRESA", "Comércio de Peças Andrade Ltda"},
        {"S1001", "NUMERO_INSCRICAO", "12345678000195"},
        {"S1001", "PREFIXO_AGENCIA", "0123"},
        {"S1001", "NUMERO_CONTA", " 456789 "},
        {"S1001", "DIGITO_CONTA_CORRENTE", "0"},
        {"S1001", "NUMERO_TITULO_BANCO", "12341"},
        {"S1001", "CARTEIRA", "109"},
        {"S1001", "TIPO_CARTEIRA", "I"},
        {"S1003", "TIPO_CARTEIRA", "D"},
        {"S1001", "DATA_VENCIMENTO", "100424"},
        {"S1003", "DATA_VENCIMENTO", "150424"},
        {"S1001", "VALOR", "0000000118456"},  // less the partial reversals
        {"S1003", "VALOR", "0000000005000"},
        {"S1001", "RAZAO_SOCIAL", "Distribuidora São João de Materiais Elét"},
        {"S1001", "ENDERECO", "Avenida das Cobranças Pontuais de Todo M"},
        {"S1001", "BAIRRO", "Jardim Botân"},
        {"S1001", "CIDADE", "São José dos Pi"},
        {"S1001", "UF", "PR"},
        {"S1001", "CEP", "83005420"},
        {"S1001", "TOTAL_LINHAS", "000004"},
    };
    for (const Coluna& c : casos) EXPECT_EQ(linhas.at(c.titulo).at(c.coluna), c.valor) << c.titulo << " " << c.coluna;
}

TEST_F(Consultas, ItauPersonInscriptionLeadsWithZeros) {
    // Giving 1002 species 2 brings it into the Itaú rows, so there are three.
    tdb.Exec("UPDATE KORVA_FIN.TITULO_RECEBER SET ID_ESPECIE_COBRANCA = 2 WHERE SEQUENCIAL_TITULO_RECEBER = 1002");
    auto q = Abre("Q_ArquivoItau", host::kSqlArquivoItau);
    const auto linhas = Linhas(*q);
    ASSERT_EQ(linhas.size(), 3u);
    // The CPF's eleven digits are left-padded with zeros to fourteen.
    EXPECT_EQ(linhas.at("S1002").at("CNPJ"), "00012345678909");
    EXPECT_EQ(linhas.at("S1002").at("TIPO_INSCRICAO"), "01");
}

// The generators over the queries as the host opens them: whole records, the
// lines numbered from the query.
TEST_F(Consultas, GeneratorsWriteFromTheHostsQueries) {
    // One scenario serves three blocks. Each block points the form at its own query before
    // generating, because the previous block's query is released when that block ends.
    Cenario c;
    {
        auto real = Abre("Q_ArquivoReal", host::kSqlArquivoReal);
        c.form.Q_ArquivoReal = real.get();
        // Runs the generator on the form's query and splits the bytes it writes into lines.
        const std::vector<std::string> l = TextFileReader::FromBytes(c.Gera(GeraRemessaCobrancaReal)).Lines();
        ASSERT_EQ(l.size(), 6u);
        for (std::size_t i = 0; i < l.size(); ++i) {
            // Every line is 400 characters long, and its last six characters, from offset 394,
            // hold the line's 1-based number zero-padded; for example, index 0 gives "000001".
            EXPECT_EQ(l[i].size(), 400u) << i;
            EXPECT_EQ(l[i].substr(394), utf8::PadLeft(std::to_string(i + 1), 6, '0')) << i;
        }
        // The QUEBRA column holds a line break followed by "8", so the first title's second line,
        // the third line of the file, begins with "8".
        EXPECT_EQ(l[2].substr(0, 1), "8");
    }
    {
        auto itau = Abre("Q_ArquivoItau", host::kSqlArquivoItau);
        c.form.Q_ArquivoItau = itau.get();
        const std::vector<std::string> l = TextFileReader::FromBytes(c.Gera(GeraRemessaCobrancaItau)).Lines();
        // A header, one detail for each of titles 1001 and 1003, and a trailer.
        ASSERT_EQ(l.size(), 4u);
        for (std::size_t i = 0; i < l.size(); ++i) {
            EXPECT_EQ(l[i].size(), 400u) << i;
            EXPECT_EQ(l[i].substr(394), utf8::PadLeft(std::to_string(i + 1), 6, '0')) << i;
        }
    }
    // A remittance without instructions: header and trailer whole.
    {
        // Remittance 6 delivers no instruction rows, so the file holds only the header and a
        // full-width trailer.
        auto itau = Abre("Q_ArquivoItau", host::kSqlArquivoItau, 6);
        c.form.Q_ArquivoItau = itau.get();
        const std::vector<std::string> l = TextFileReader::FromBytes(c.Gera(GeraRemessaCobrancaItau)).Lines();
        ASSERT_EQ(l.size(), 2u);
        EXPECT_EQ(l[1].size(), 400u);
    }
}

}  // namespace
}  // namespace korva::teste
