// Itaú's record and the importers built on it (Voiter, UBS Pactual, Kobold),
// Votorantim's two-pass reasons, the error rows of refused instructions, and
// one title's life through three Itaú files.
#include "tests/retorno/retorno_teste.h"

#include <sqlite3.h>

#include <functional>
#include <memory>

#include "platform/base/format.h"
#include "retorno/importadores.h"
#include "retorno/motivos.h"
#include "tests/support/disco_cheio.h"

namespace korva::teste {
namespace {

using Importador = void (*)(TF_ArquivoRetornoDetalhe**);

// The dates that the record's default DDMMYY fields "150324" and "160324" are expected to read
// back as.
const fmt::TDateTime k15Mar = fmt::EncodeDate(2024, 3, 15);
const fmt::TDateTime k16Mar = fmt::EncodeDate(2024, 3, 16);

// The MENSAGEM every error row is expected to carry; the closing blank is part of the expected
// text.
constexpr const char* kErro =
    "Instrução Rejeitada! Verifique se ela foi registrada no Banco e em caso afirmativo, corrija antes de Processar! ";

// An Itaú detail record: account key 1, the title key, the bank's number, the
// occurrence of 15/03/2024, the amounts in centavos, credit 16/03/2024.
struct Itau {
    // Written at column 38 after the ten account digits, zero-padded to 15 digits; 0 finds no
    // title by key, so only the bank's number can find one.
    long long titulo = 1;
    // The bank's number at column 63; the last test finds its title by this alone.
    std::string nosso_numero = "00000111";
    // Occurrence at column 109; "06" is the one the last test registers as the settlement.
    std::string ocorrencia = "06";
    // Occurrence date, DDMMYY; "000000" is expected to read back as null.
    std::string data = "150324";
    // Fee in centavos at column 176; "0000000000250" is 2,50, which the Itaú importers add to the
    // amount paid.
    std::string tarifa = "0000000000000";
    // Amount paid in centavos at column 254: "0000000010000" is 100,00.
    std::string pago = "0000000010000";
    // Credit date, DDMMYY; blanks or zeros read back as null, except on a pledged account, where
    // the occurrence date is used.
    std::string credito = "160324";
    // Reason codes at column 378, read two characters at a time, so "2101" is code 21 then code
    // 01.
    std::string motivos = "";
    // Six-digit line number at column 395; the error row's LINHA comes from it, so "000007" gives
    // 7.
    std::string linha = "000002";
    // Extra (column, text) pairs placed after the defaults.
    Campos outros = {};

    // Builds the detail line from (column, text) pairs. Column 241 always holds 3,00, which comes
    // back as VALOR_DESCONTO. Column 117 always holds the same SEU_NUMERO.
    std::string Texto() const {
        std::string t = std::to_string(titulo);
        // For titulo 5 the 25 characters at 38 are "0000000001" + 14 zeros + "5". The padding
        // count is only valid for keys of at most 15 digits.
        Campos c = {{1, "1"},
                    {38, "0000000001" + std::string(15 - t.size(), '0') + t},
                    {63, nosso_numero},
                    {109, ocorrencia},
                    {111, data},
                    {117, "SEU0000001"},
                    {176, tarifa},
                    {241, "0000000000300"},
                    {254, pago},
                    {296, credito},
                    {378, motivos},
                    {395, linha}};
        // Extras go last so a test can rewrite a stretch, as the pledged cases put "0000000010"
        // over the account digits to point at account 10.
        c.insert(c.end(), outros.begin(), outros.end());
        return Linha(c);
    }
};

// Fixture shared by the Itaú-family importers: bank rows, one title, one log row, and helpers that
// import and read back the stored return rows.
class ItauTeste : public RetornoTeste {
protected:
    // Registers banks 341, 653, 208 and 655, one title, and log row 77, which every error row is
    // expected to name.
    ItauTeste() {
        for (int banco : {341, 653, 208, 655}) fx.Banco({{"CODIGO_BANCO", banco}});
        fx.Titulo();
        cdsLog.Append();
        cdsLog.FieldByName("ID_LOG_RETORNO").SetAsFloat(77);
        cdsLog.Post();
    }
    // Replaces the stored return rows with the import of the given details plus a trailer. It then
    // requires one stored row per detail. Being a gtest fatal assertion inside a helper, a
    // mismatch ends only this helper, not the calling test.
    void Importa1(Importador imp, const std::vector<std::string>& linhas) {
        cdsRetorno.EmptyDataSet();
        std::vector<std::string> arquivo = linhas;
        arquivo.push_back(Linha({{1, "9"}}));  // the trailer, as the banks send it
        Importa(imp, Arquivo("i.ret", arquivo));
        ASSERT_EQ(Linhas(), static_cast<int>(linhas.size())) << Log();
    }
    // MOTIVO_REJEICAO of stored return row n, counted from 1.
    std::string Motivo(int n = 1) { return Coluna(n, "MOTIVO_REJEICAO").AsString(); }
    bool Nulo(int n, const char* c) { return Coluna(n, c).IsNull(); }
};

// Text of a code in Itaú's reason table under any occurrence number, not only 16. An empty string
// means there is no entry.
std::string Itau16(int ocorrencia, const char* codigo) {
    return std::string(retorno::TextoMotivo(retorno::TabelaMotivosItau(), ocorrencia, codigo));
}

// Column mapping and amounts of both Itaú importers, plus what happens with no detail and with
// unsupported layouts.
TEST_F(ItauTeste, RecordColumnsAndAmounts) {
    // No detail: nothing stored, the progress bar still reaches the end.
    cdsRetorno.EmptyDataSet();
    // The count of 2 is the header plus the trailer; the progress bar still moves over both.
    usuario.Answer(1, "O arquivo não tem registro de detalhe do leiaute: nenhum foi lido nas 2 linhas do arquivo.");
    Importa(ImportaRetornoCobrancaItauVersaoJan00, Arquivo("h.ret", {Linha({{1, "0"}}), Linha({{1, "9"}})}));
    EXPECT_EQ(Linhas(), 0);
    EXPECT_EQ(form.ProgressaoImportacao->Position(), 2);

    // Title 0 and a bank's number nobody has: no title, so the completion's
    // split leaves the file's amounts as they are.
    Itau semTitulo{.titulo = 0, .nosso_numero = "99999999", .tarifa = "0000000000250"};
    // Zero dates and a blank credit date, with no fee, so this row keeps 100,00 and null dates.
    Itau semTarifa{.titulo = 0, .nosso_numero = "99999999", .data = "000000", .credito = "      "};
    // Both Itaú importers must store the same columns from the same two lines.
    for (Importador imp : {ImportaRetornoCobrancaItauVersaoJan00, ImportaRetornoCobrancaItauNovoCNAB400}) {
        Importa1(imp, {semTitulo.Texto(), semTarifa.Texto()});
        EXPECT_EQ(Coluna(1, "SEQUENCIAL_TITULO_RECEBER").AsFloat(), 0);
        // Account 1 comes from the "0000000001" written before the title key.
        EXPECT_EQ(Coluna(1, "SEQUENCIAL_CONTA_CORRENTE").AsFloat(), 1);
        EXPECT_EQ(Coluna(1, "SEU_NUMERO").AsString(), "SEU0000001");
        EXPECT_EQ(Coluna(1, "NOSSO_NUMERO").AsString(), "99999999");
        EXPECT_TRUE(Nulo(1, "CODIGO_EMPRESA_BANCO"));
        EXPECT_DOUBLE_EQ(Coluna(1, "VALOR_DESPESA").AsFloat(), 2.5);
        EXPECT_DOUBLE_EQ(Coluna(1, "VALOR_PAGO").AsFloat(), 102.5);
        // The 3,00 at column 241 that Texto always writes.
        EXPECT_DOUBLE_EQ(Coluna(1, "VALOR_DESCONTO").AsFloat(), 3);
        EXPECT_EQ(Coluna(1, "DATA_OPERACAO").AsDateTime(), k15Mar);
        EXPECT_EQ(Coluna(1, "DATA_CREDITO").AsDateTime(), k16Mar);
        EXPECT_EQ(Coluna(1, "EXECUTA_RET_INSTRUCAO").AsInteger(), 1);
        EXPECT_DOUBLE_EQ(Coluna(2, "VALOR_PAGO").AsFloat(), 100);
        EXPECT_TRUE(Nulo(2, "DATA_MOVIMENTO"));
        EXPECT_TRUE(Nulo(2, "DATA_OPERACAO"));
        EXPECT_TRUE(Nulo(2, "DATA_CREDITO"));
    }

    // Items 2 and 3 read nothing and say nothing; item 0 says why.
    cdsRetorno.EmptyDataSet();
    // One default detail line, imported under three layouts.
    const std::string arquivo = Arquivo("i.ret", {Itau{}.Texto()});
    Importa(ImportaRetornoCobrancaItauVersaoJan00, arquivo, kLayoutCNAB444);
    Importa(ImportaRetornoCobrancaItauVersaoJan00, arquivo, kLayoutCNAB240Autbank);
    // The expected box text is set just before the one import that should show it.
    usuario.Answer(1, "Layout \"CNAB240\" não disponível para o Itaú.");
    Importa(ImportaRetornoCobrancaItauNovoCNAB400, arquivo, kLayoutCNAB240Febraban);
    // None of the three imports stores a row.
    EXPECT_EQ(Linhas(), 0);
}

// How reason codes become text, when a refused instruction gets an error row, and the keys and log
// reference of those rows.
TEST_F(ItauTeste, ReasonsAndErrorRows) {
    // The texts of codes 21 and 01 under occurrence 16; the expected reasons below are built from
    // them.
    const std::string t21 = Itau16(16, "21"), t01 = Itau16(16, "01");
    ASSERT_EQ(t21, "TÍTULO NÃO REGISTRADO NO SISTEMA");
    struct Caso {
        const char* ocorrencia;
        const char* motivos;
        std::string texto;
        bool erro;
    };
    // Texts follow the code order, joined by ", ". Blank, "00" and one-character codes add
    // nothing. In these cases an error row appears exactly when 21 is the first code of occurrence
    // 16 that has a text. Occurrence 02 has no texts at all.
    const Caso casos[] = {
        {"16", "2101", t21 + ", " + t01, true},
        {"16", "0121", t01 + ", " + t21, false},
        {"16", "  21    ", t21, true},
        {"16", "2100", t21, true},
        {"02", "2101", "", false},
        {"03", "04  93", Itau16(3, "04") + ", " + Itau16(3, "93"), false},
        {"17", "4", "", false},
    };
    for (const Caso& c : casos) {
        cdsErros.EmptyDataSet();
        // Line "000007" makes the error row's LINHA 7.
        Importa1(ImportaRetornoCobrancaItauVersaoJan00,
                 {Itau{.ocorrencia = c.ocorrencia, .motivos = c.motivos, .linha = "000007"}.Texto()});
        EXPECT_EQ(Motivo(), c.texto) << c.motivos;
        // A wrong count ends the whole test here, so later cases are not checked against a bad
        // state.
        ASSERT_EQ(cdsErros.RecordCount(), c.erro ? 1 : 0) << c.motivos;
        if (!c.erro) continue;
        cdsErros.First();
        EXPECT_GT(cdsErros.FieldByName("ID_LOG_RETORNO_ERRO").AsFloat(), 0);
        EXPECT_EQ(cdsErros.FieldByName("ID_LOG_RETORNO").AsFloat(), 77);
        EXPECT_EQ(cdsErros.FieldByName("LINHA").AsFloat(), 7);
        EXPECT_EQ(cdsErros.FieldByName("MENSAGEM").AsString(), kErro);
    }
    // Each error row takes the next key of the sequence.
    cdsErros.EmptyDataSet();
    // The same refused line twice, the second with line number 3, through the other Itaú importer.
    const std::string erro = Itau{.ocorrencia = "16", .motivos = "21"}.Texto();
    Importa1(ImportaRetornoCobrancaItauNovoCNAB400,
             {erro, Itau{.ocorrencia = "16", .motivos = "21", .linha = "000003"}.Texto()});
    ASSERT_EQ(cdsErros.RecordCount(), 2);
    cdsErros.First();
    const double primeiro = cdsErros.FieldByName("ID_LOG_RETORNO_ERRO").AsFloat();
    cdsErros.Next();
    // The two keys must be consecutive.
    EXPECT_EQ(cdsErros.FieldByName("ID_LOG_RETORNO_ERRO").AsFloat(), primeiro + 1);

    // Without a log row the error row names log 0.
    cdsLog.EmptyDataSet();
    cdsErros.EmptyDataSet();
    Importa1(ImportaRetornoCobrancaItauVersaoJan00, {erro});
    cdsErros.First();
    EXPECT_EQ(cdsErros.FieldByName("ID_LOG_RETORNO").AsFloat(), 0);
}

// An error row that cannot be made is cancelled, not left pending; the
// return row stays and the failure is logged.
TEST_F(ItauTeste, AFailingErrorRowIsCancelled) {
    // An error table without MENSAGEM, so posting an error row into it fails.
    data::MemTable semMensagem;
    for (const char* c : {"ID_LOG_RETORNO_ERRO", "ID_LOG_RETORNO", "LINHA"})
        semMensagem.FieldDefs().Add(c, data::FieldType::Float);
    semMensagem.CreateDataSet();
    // The form writes its error rows into this table for the rest of the test.
    form.cdsErros = &semMensagem;
    const std::string erro = Itau{.ocorrencia = "16", .motivos = "21"}.Texto();
    // A refused line followed by a plain one: Importa1 still requires both return rows.
    Importa1(ImportaRetornoCobrancaItauVersaoJan00, {erro, Itau{}.Texto()});
    // Browse means the failed insert was cancelled rather than left in insert state.
    EXPECT_EQ(semMensagem.State(), data::DataSetState::Browse);
    EXPECT_EQ(semMensagem.RecordCount(), 0);
    // The return row of the refused line keeps its reason text.
    EXPECT_EQ(Motivo(1), "TÍTULO NÃO REGISTRADO NO SISTEMA");
    EXPECT_NE(Log().find("ImportaRetornoCobrancaItauVersaoJan00: registro gravado, falha depois dele - arquivo"),
              std::string::npos)
        << Log();
}

// The error row's key is a write on the library's connection while the
// import reads on it and on the host's own connection: it is written, each
// row's in turn, also when another connection committed since the import's
// reads began (here right after each return row is posted, before its error
// row).
TEST_F(ItauTeste, ErrorRowsAreWrittenWhileTheImportReadsAndOthersWrite) {
    // Four refused lines numbered 100000 to 100003; substr leaves these six-digit numbers
    // unchanged.
    std::vector<std::string> linhas;
    for (int i = 0; i < 4; ++i)
        linhas.push_back(Itau{.ocorrencia = "16", .motivos = "21", .linha = fmt::IntToStr(100000 + i).substr(0, 6)}
                             .Texto());
    int vizinhas = 0;
    // The first pass has no other writer; the second has another connection commit a bank row
    // after every posted return row.
    for (bool vizinho : {false, true}) {
        SCOPED_TRACE(vizinho ? "another connection commits after every row" : "nobody else writes");
        cdsErros.EmptyDataSet();
        // Runs after each return row is posted and before its error row, inserting banks 9001,
        // 9002 and so on through tdb.
        cdsRetorno.AfterPost = [&](data::DataSet&) {
            if (vizinho) tdb.Insert("KORVA_FIN.BANCO", {{"CODIGO_BANCO", 9000 + ++vizinhas}});
        };
        Importa1(ImportaRetornoCobrancaItauVersaoJan00, linhas);
        // All four error rows must exist in both passes.
        ASSERT_EQ(cdsErros.RecordCount(), 4) << Log();
        cdsErros.First();
        const double primeiro = cdsErros.FieldByName("ID_LOG_RETORNO_ERRO").AsFloat();
        // Their keys must run on without a gap.
        for (int i = 0; i < 4; ++i, cdsErros.Next())
            EXPECT_EQ(cdsErros.FieldByName("ID_LOG_RETORNO_ERRO").AsFloat(), primeiro + i);
    }
    // The hook captures locals of this test, so it is removed before they go.
    cdsRetorno.AfterPost = nullptr;
    // Four inserts, all from the second pass.
    EXPECT_EQ(vizinhas, 4);
    // No error row failed after its return row.
    EXPECT_EQ(Log().find("falha depois dele"), std::string::npos) << Log();
}

// The error row's key cannot be read because the database itself failed
// (read-only, locked past the busy wait by another connection, full): no
// later line can do better, so the import ends with the box's text, as at
// any failure of the database, and its log entry tells the engine's first
// reason, once. The row already posted stays.
TEST_F(ItauTeste, AFailedErrorRowOfTheDatabasesEndsTheImportAndTheLogTellsWhy) {
    // The library's connection, which writes the error row's key.
    db::Connection& biblioteca = *Global_Library->DBXConnection;
    // A short busy wait, so the locked case fails soon instead of waiting long.
    biblioteca.SetBusyTimeout(100);
    // The connection is reopened on the database DiscoCheio gives, so the full-disk case can fill
    // and empty it.
    tests::DiscoCheio disco;
    biblioteca.Close();
    biblioteca.SetDatabase(disco.Database(tdb.Database()));
    biblioteca.Open();
    // Kept outside its case so the ending step can roll back the same connection.
    std::unique_ptr<db::Connection> vizinho;
    struct Caso {
        const char* falha;
        std::function<void()> falha_comeca, falha_acaba;
        const char* motivo;
    };
    const auto somente_leitura = [&](const char* valor) {
        sqlite3_exec(biblioteca.Handle(), (std::string("PRAGMA query_only = ") + valor).c_str(), nullptr, nullptr,
                     nullptr);
    };
    // Each case starts one database failure, expects the import to stop with it, then ends the
    // failure before the next case.
    const Caso casos[] = {
        {"read-only", [&] { somente_leitura("1"); }, [&] { somente_leitura("0"); },
         "o banco de dados não aceita gravação (attempt to write a readonly database)"},
        {"locked by another connection",
         [&] {
             // The other connection's open write transaction holds SQLite's write lock until the
             // rollback below.
             vizinho = tdb.Connect();
             vizinho->StartTransaction();
             vizinho->Execute("UPDATE KORVA_FIN.BANCO SET NOME = 'VIZINHO' WHERE CODIGO_BANCO = 341");
         },
         [&] { vizinho->Rollback(); }, "o banco de dados está bloqueado (database is locked)"},
        {"full disk", [&] { disco.Enche(); }, [&] { disco.Esvazia(); },
         "não há espaço para o banco de dados (database or disk is full)"},
    };
    // Imported with Importa, not Importa1, so the trailer is written here: a refused line, a plain
    // line, the trailer.
    const std::string arquivo =
        Arquivo("i.ret", {Itau{.ocorrencia = "16", .motivos = "21"}.Texto(), Itau{.linha = "000003"}.Texto(),
                          Linha({{1, "9"}})});
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.falha);
        cdsRetorno.EmptyDataSet();
        // Log so far, so only this case's entries are checked.
        const std::string antes = Log();
        c.falha_comeca();
        try {
            // The import must throw DatabaseUnavailable with this sequence message; returning
            // normally is a failure.
            Importa(ImportaRetornoCobrancaItauVersaoJan00, arquivo);
            ADD_FAILURE() << "the import went on";
        } catch (const DatabaseUnavailable& e) {
            EXPECT_STREQ(e.what(), "Sequence KORVA_FIN.SQ_LOG_RETORNO_ERRO não existe!");
        }
        // Runs after the try, so the database works again whether the import threw or not.
        c.falha_acaba();
        // Only the first line's return row is stored; the second line is never reached.
        EXPECT_EQ(Linhas(), 1);
        EXPECT_EQ(cdsErros.RecordCount(), 0);
        const std::string log = Log().substr(antes.size());
        EXPECT_NE(log.find("ImportaRetornoCobrancaItauVersaoJan00: importação interrompida - arquivo " +
                           form.NomeArquivoRetorno +
                           ", linha 1: a sequência KORVA_FIN.SQ_LOG_RETORNO_ERRO não pôde ser lida: Falha do banco "
                           "de dados: " +
                           c.motivo + "\r\n"),
                  std::string::npos)
            << log;
        // Equal first and last positions mean the phrase occurs exactly once.
        EXPECT_EQ(log.find("Falha do banco de dados"), log.rfind("Falha do banco de dados")) << log;
        EXPECT_EQ(log.find("falha depois dele"), std::string::npos) << log;
    }
    // The same import once the database is back.
    cdsRetorno.EmptyDataSet();
    // With the database back, both return rows and the one error row are stored.
    Importa(ImportaRetornoCobrancaItauVersaoJan00, arquivo);
    EXPECT_EQ(Linhas(), 2);
    EXPECT_EQ(cdsErros.RecordCount(), 1);
}

// The table's groups: counts, the texts the bank keeps with blanks, and no
// text of one occurrence found under another.
TEST(ItauMotivos, GroupsBlanksAndNoLeak) {
    const retorno::TabelaMotivos t = retorno::TabelaMotivosItau();
    // Number of codes per occurrence.
    std::map<int, int> grupos;
    // "occurrence/code" keys of texts that end in a blank, plus "… duplo" for texts with a double
    // blank inside.
    std::set<std::string> comBranco;
    for (const retorno::Motivo& m : t) {
        ++grupos[m.ocorrencia];
        const std::string chave = std::to_string(m.ocorrencia) + "/" + std::string(m.codigo);
        if (m.texto.ends_with(' ')) comBranco.insert(chave);
        if (m.texto.find("  ") != std::string_view::npos) comBranco.insert(chave + " duplo");
        // The same code looked up under every other occurrence 0–99 must give nothing or that
        // occurrence's own entry, never another group's text.
        for (int o = 0; o < 100; ++o) {
            if (o == m.ocorrencia) continue;
            const std::string_view outro = retorno::TextoMotivo(t, o, m.codigo);
            bool proprio = false;
            for (const retorno::Motivo& n : t) proprio |= n.ocorrencia == o && n.codigo == m.codigo && n.texto == outro;
            EXPECT_TRUE(outro.empty() || proprio) << chave << " under " << o;
        }
    }
    // Only occurrences 3, 16 and 17 have texts: 45, 23 and 19 codes.
    EXPECT_EQ(grupos, (std::map<int, int>{{3, 45}, {16, 23}, {17, 19}}));
    EXPECT_EQ(comBranco, (std::set<std::string>{"3/08", "3/09", "3/29", "3/53 duplo", "17/11", "17/13", "17/21",
                                                "16/06", "16/09", "16/09 duplo", "16/34", "16/37", "16/27",
                                                "16/27 duplo"}));
    EXPECT_TRUE(Itau16(16, "27").ends_with("CARTÓRIO  "));
    // Code 04 has the same text under 3 and 17, yet different codes under 3 differ.
    EXPECT_EQ(Itau16(3, "04"), Itau16(17, "04"));
    EXPECT_NE(Itau16(3, "04"), Itau16(3, "93"));
    // Two codes of one group may share a text.
    EXPECT_EQ(Itau16(16, "23"), Itau16(16, "26"));
    // Code 21 has a different text in each of the three groups.
    EXPECT_NE(Itau16(3, "21"), Itau16(16, "21"));
    EXPECT_NE(Itau16(3, "21"), Itau16(17, "21"));
    EXPECT_NE(Itau16(16, "21"), Itau16(17, "21"));
    // Occurrences with no group give an empty text.
    for (int o : {2, 6, 9}) EXPECT_EQ(Itau16(o, "21"), "") << o;
    // A one-character code matches nothing, even where "04" has a text.
    EXPECT_EQ(Itau16(3, "4"), "");
}

TEST_F(ItauTeste, VoiterUbsPactualAndKobold) {
    // Voiter: its own texts, for rejected entries only, and never an error row.
    Importa1(ImportaRetornoCobrancaVoiter, {Itau{.ocorrencia = "03", .motivos = "5571"}.Texto(),
                                            Itau{.ocorrencia = "16", .motivos = "5521"}.Texto()});
    // Codes 55 and 71 under occurrence 03, in that order.
    EXPECT_EQ(Motivo(1), "CEP irregular, Instrução inválida");
    // Under occurrence 16 Voiter gives no text.
    EXPECT_EQ(Motivo(2), "");

    // UBS Pactual: Itaú's texts, no error row; the fee is not paid on top, no
    // discount or operation date; a pledged account is credited on the occurrence date.
    fx.Conta({{"SEQUENCIAL_CONTA_CORRENTE", 10}, {"NUMERO_CONTA", "10"}, {"COBRANCA_CAUCIONADA", 1}});
    // Zero credit date on the pledged account: the credit date falls back to the occurrence date,
    // 15/03.
    const std::string caucionada = Itau{.credito = "000000", .outros = {{38, "0000000010"}}}.Texto();
    // Fee 2,50 on a title-less line: the stored amount paid stays 100,00.
    Importa1(ImportaRetornoCobrancaUbsPactual,
             {Itau{.titulo = 0, .nosso_numero = "9", .ocorrencia = "16", .tarifa = "0000000000250", .motivos = "21"}
                  .Texto(),
              caucionada});
    EXPECT_EQ(Motivo(1), "TÍTULO NÃO REGISTRADO NO SISTEMA");
    EXPECT_DOUBLE_EQ(Coluna(1, "VALOR_DESPESA").AsFloat(), 2.5);
    EXPECT_DOUBLE_EQ(Coluna(1, "VALOR_PAGO").AsFloat(), 100);
    EXPECT_TRUE(Nulo(1, "VALOR_DESCONTO"));
    EXPECT_TRUE(Nulo(1, "DATA_OPERACAO"));
    EXPECT_EQ(Coluna(1, "DATA_CREDITO").AsDateTime(), k16Mar);
    EXPECT_EQ(Coluna(2, "DATA_CREDITO").AsDateTime(), k15Mar);
    EXPECT_EQ(cdsErros.RecordCount(), 0);

    // Kobold: its own record; both discounts added, no charges, one code of four.
    auto kobold = [](const char* ocorrencia, const char* motivo) {
        return Linha({{1, "1"},
                      {31, "0000000001000000000000009"},
                      {63, "0000000009"},
                      {109, ocorrencia},
                      {111, "150324"},
                      {139, "SEU0000009"},
                      {176, "0000000000999"},
                      {227, "0000000000100"},
                      {240, "0000000000050"},
                      {253, "0000000005000"},
                      {279, "160324"},
                      {302, motivo},
                      {395, "000003"}});
    };
    Importa1(ImportaRetornoCobrancaKobold,
             {kobold("06", "0060"), kobold("02", "  60"), kobold("10", "0039"), kobold("66", "9011")});
    // The expected texts keep the table's leading tab or blank and trailing blank.
    EXPECT_EQ(Motivo(1), "\tMovimento para título não cadastrado");
    EXPECT_EQ(Motivo(2), "");
    EXPECT_EQ(Motivo(3), " \tPedido de protesto não permitido para o título");
    EXPECT_EQ(Motivo(4), "\tRegistro inválido * ");
    EXPECT_EQ(Coluna(1, "SEU_NUMERO").AsString(), "SEU0000009");
    EXPECT_EQ(Coluna(1, "NOSSO_NUMERO").AsString(), "0000000009");
    EXPECT_DOUBLE_EQ(Coluna(1, "VALOR_DESCONTO").AsFloat(), 1.5);
    EXPECT_DOUBLE_EQ(Coluna(1, "VALOR_DESPESA").AsFloat(), 0);
    EXPECT_DOUBLE_EQ(Coluna(1, "VALOR_PAGO").AsFloat(), 50);
    EXPECT_EQ(Coluna(1, "DATA_CREDITO").AsDateTime(), k16Mar);
    EXPECT_TRUE(Nulo(1, "DATA_OPERACAO"));
    // Bank movement is flagged for occurrences 06, 10 and 66, and left null for 02.
    for (int n : {1, 3, 4}) EXPECT_EQ(Coluna(n, "EXECUTA_MOV_BANCARIO").AsInteger(), 1) << n;
    EXPECT_TRUE(Nulo(2, "EXECUTA_MOV_BANCARIO"));
}

// The texts every importer of the family shows for a refused file name and for a layout it lacks.
TEST_F(ItauTeste, MessagesOfTheFamily) {
    struct Membro {
        Importador importa;
        const char* nome;
        const char* layout;
    };
    // Second line of the file-name box for these importers; Kobold's ends differently below.
    const char* kBanco = "Verifique os prefixos e extensões de retorno, cadastrados no Banco.";
    const Membro membros[] = {
        {ImportaRetornoCobrancaItauVersaoJan00, "o Banco Itaú.", "o Itaú."},
        {ImportaRetornoCobrancaItauNovoCNAB400, "o Banco Itaú.", "o Itaú."},
        {ImportaRetornoCobrancaVoiter, "o Banco Voiter.", "o Voiter."},
        {ImportaRetornoCobrancaUbsPactual, "o Banco Ubs Pactual.", "o Ubs Pactual."},
        {ImportaRetornoCobrancaVotorantim, "o Banco Votorantim.", "o Votorantim."},
    };
    // Every bank expects prefix CB and extension RET, and every account validates them, so "X.RET"
    // is refused.
    tdb.Exec("UPDATE KORVA_FIN.BANCO SET PREFIXO_RETORNO = 'CB', EXTENSAO_RETORNO = 'RET'");
    tdb.Exec("UPDATE KORVA_FIN.CONTA_CORRENTE SET VALIDA_PREFIXO_EXT_RETORNO = 1");
    const std::string recusado = Arquivo("X.RET", {Itau{}.Texto()});
    for (const Membro& m : membros) {
        // Account 1 makes the importer check the file name; the refusal shows the box and aborts.
        form.ContaCorrenteRetorno = 1;
        usuario.Answer(1, std::string("Nome do arquivo fora do padrão para ") + m.nome + "\r" + kBanco);
        EXPECT_THROW(Importa(m.importa, recusado), Abort) << m.nome;
        // With account 0 the name is not checked; the CNAB240 layout shows its box and the import
        // returns without throwing.
        form.ContaCorrenteRetorno = 0;
        usuario.Answer(1, std::string("Layout \"CNAB240\" não disponível para ") + m.layout);
        Importa(m.importa, recusado, kLayoutCNAB240Febraban);
        // Checked before the next member, so a wrong box is pinned to this importer.
        ASSERT_EQ(usuario.Verdict(), "") << m.nome;
    }
    // Kobold's box names the bank with a blank before the period and adds the account as a place
    // to look.
    usuario.Answer(1, "Nome do arquivo fora do padrão para o Banco Itaú .\r"
                      "Verifique os prefixos e extensões de retorno, cadastrados no Banco ou na Conta.");
    form.ContaCorrenteRetorno = 1;
    EXPECT_THROW(Importa(ImportaRetornoCobrancaKobold, recusado), Abort);
    form.ContaCorrenteRetorno = 0;
    usuario.Answer(1, "Layout \"CNAB240\" não disponível para o Kobold.");
    Importa(ImportaRetornoCobrancaKobold, recusado, kLayoutCNAB240Febraban);
    // Neither Kobold import stores a row.
    EXPECT_EQ(Linhas(), 0);
}

// Votorantim reads its reasons by occurrence and its occurrence code from 101–102, with its own
// amount columns.
TEST_F(ItauTeste, VotorantimTwoPassesAndItsOccurrenceField) {
    // The occurrence goes at 101 while 109 always holds "02". Amounts 1,00 at 176 and 0,50 at 189
    // come back as VALOR_DESPESA 1,50. Reasons go at 367.
    auto votorantim = [](const char* ocorrencia, const char* motivos, Campos outros = {}) {
        Campos c = {{1, "1"},       {38, "0000000001000000000000001"}, {101, ocorrencia}, {109, "02"},
                    {111, "150324"}, {176, "0000000000100"},           {189, "0000000000050"},
                    {254, "0000000010000"}, {296, "160324"}, {367, motivos}, {395, "000004"}};
        c.insert(c.end(), outros.begin(), outros.end());
        return Linha(c);
    };
    const std::string estadoCep = "ESTADO/CEP CEP INCOMPATÍVEL COM A SIGLA DO ESTADO";
    const std::string t21 =
        "• CARTEIRA NÃO ACEITA DEPOSITÁRIA CORRESPONDENTE • ESTADO DA AGÊNCIA DIFERENTE DO ESTADO DO SACADO • AG. "
        "COBRADORA NÃO CONSTA NO CADASTRO OU ENCERRANDO";
    const std::string t18 = "ABATIMENTO/ALTERAÇÃO DO VALOR DO TÍTULO OU SOLICITAÇÃO DE BAIXA BLOQUEADOS";
    struct Caso {
        const char* ocorrencia;
        const char* motivos;
        std::string texto;
    };
    // "13131321" is codes 13, 13, 13, 21. Under 03 every repeat keeps its text; under 02 and 24
    // none has a text.
    const Caso casos[] = {
        {"25", "13131321", "SOLICITA A PRORROGAÇÃO DO VENCIMENTO PARA:, SOLICITA A DISPENSA DOS JUROS DE MORA"},
        {"03", "13131321", estadoCep + ", " + estadoCep + ", " + estadoCep + ", " + t21},
        {"18", "16", t18},
        {"18", "01", ""},  // the bank's texts for 01 to 40 are never reached
        {"24", "1321", ""},
        {"16", "25", "INSTRUÇÃO INCOMPATÍVEL – NÃO EXISTE INSTRUÇÃO DE PROTESTO PARA O TÍTULO"},
        {"57", "11562261", "NÃO PROTESTAR, DISPENSAR JUROS/COMISSÃO DE PERMANÊNCIA"},
        {"02", "13131321", ""},
    };
    // Each case replaces the stored rows, so the checks below read the last case, occurrence "02".
    for (const Caso& c : casos) {
        Importa1(ImportaRetornoCobrancaVotorantim, {votorantim(c.ocorrencia, c.motivos)});
        EXPECT_EQ(Motivo(), c.texto) << c.ocorrencia << " " << c.motivos;
    }
    EXPECT_EQ(Coluna(1, "CODIGO_OCORRENCIA").AsFloat(), 2);  // 101-102, not 109-110
    EXPECT_DOUBLE_EQ(Coluna(1, "VALOR_DESPESA").AsFloat(), 1.5);
    EXPECT_DOUBLE_EQ(Coluna(1, "VALOR_PAGO").AsFloat(), 100);
    EXPECT_EQ(Coluna(1, "DATA_CREDITO").AsDateTime(), k16Mar);
    EXPECT_TRUE(Nulo(1, "DATA_OPERACAO"));
    EXPECT_TRUE(Nulo(1, "VALOR_DESCONTO"));

    // Pledged account 10 with a zero credit date: the credit date becomes the occurrence date,
    // 15/03.
    fx.Conta({{"SEQUENCIAL_CONTA_CORRENTE", 10}, {"NUMERO_CONTA", "10"}, {"COBRANCA_CAUCIONADA", 1}});
    Importa1(ImportaRetornoCobrancaVotorantim, {votorantim("06", "", {{38, "0000000010"}, {296, "000000"}})});
    EXPECT_EQ(Coluna(1, "DATA_CREDITO").AsDateTime(), k15Mar);
}

// One title through three Itaú files: the entry gives the bank's number,
// which the host stores; the write-off and the settlement find the title by
// that number alone.
TEST_F(ItauTeste, OneTitleThroughThreeFiles) {
    fx.Titulo({{"SEQUENCIAL_TITULO_RECEBER", 5}, {"CODIGO_BANCO", 341}, {"NUMERO_TITULO", "NF5-1"}});
    // Descriptions for occurrences 2, 9 and 6 of bank 341. Only the settlement is registered with
    // true, and only it comes back with EXECUTA_MOV_BANCARIO 1.
    fx.Instrucao(341, 2, 20, "ENTRADA CONFIRMADA", false);
    fx.Instrucao(341, 9, 40, "BAIXA SIMPLES", false);
    fx.Instrucao(341, 6, 10, "LIQUIDACAO NORMAL", true);
    // The return is read as bank 341's, whose instructions give the descriptions.
    form.CodigoBancoRetorno = 341;

    // The entry carries title key 5, so the title is found by key.
    Importa1(ImportaRetornoCobrancaItauVersaoJan00,
             {Itau{.titulo = 5, .nosso_numero = "12345678", .ocorrencia = "02", .pago = "0000000000000"}.Texto()});
    EXPECT_EQ(Coluna(1, "SEQUENCIAL_TITULO_RECEBER").AsFloat(), 5);
    EXPECT_EQ(Coluna(1, "DESCRICAO_OCORRENCIA").AsString(), "ENTRADA CONFIRMADA");
    // Only the entry asks for the bank's number to be stored.
    EXPECT_EQ(Coluna(1, "ATUALIZA_NOSSO_NUMERO").AsInteger(), 1);
    EXPECT_TRUE(Nulo(1, "EXECUTA_MOV_BANCARIO"));
    // The host stores the bank's number of a confirmed entry.
    tdb.Exec("UPDATE KORVA_FIN.TITULO_RECEBER SET NUMERO_TITULO_BANCO = '" + Coluna(1, "NOSSO_NUMERO").AsString() +
             "' WHERE SEQUENCIAL_TITULO_RECEBER = 5");

    // No title key: the title is found only through "12345678", stored above.
    Importa1(ImportaRetornoCobrancaItauVersaoJan00,
             {Itau{.titulo = 0, .nosso_numero = "12345678", .ocorrencia = "09", .pago = "0000000000000"}.Texto()});
    EXPECT_EQ(Coluna(1, "SEQUENCIAL_TITULO_RECEBER").AsFloat(), 5);
    EXPECT_EQ(Coluna(1, "DESCRICAO_OCORRENCIA").AsString(), "BAIXA SIMPLES");
    EXPECT_EQ(Coluna(1, "ATUALIZA_NOSSO_NUMERO").AsInteger(), 0);
    EXPECT_TRUE(Nulo(1, "EXECUTA_MOV_BANCARIO"));

    // Occurrence 06 by default, fee 2,50 and 100,00 paid, found by the bank's number alone.
    Importa1(ImportaRetornoCobrancaItauVersaoJan00,
             {Itau{.titulo = 0, .nosso_numero = "12345678", .tarifa = "0000000000250", .pago = "0000000010000"}.Texto()});
    EXPECT_EQ(Coluna(1, "SEQUENCIAL_TITULO_RECEBER").AsFloat(), 5);
    EXPECT_EQ(Coluna(1, "NUMERO_TITULO").AsString(), "NF5-1");
    EXPECT_EQ(Coluna(1, "DESCRICAO_OCORRENCIA").AsString(), "LIQUIDACAO NORMAL");
    EXPECT_EQ(Coluna(1, "EXECUTA_MOV_BANCARIO").AsInteger(), 1);
    // 102,50 paid on 100,00: the fee on top counts as surcharge in the split.
    EXPECT_DOUBLE_EQ(Coluna(1, "VALOR_PAGO").AsFloat(), 102.5);
    EXPECT_DOUBLE_EQ(Coluna(1, "VALOR_BRUTO").AsFloat(), 100);
    EXPECT_DOUBLE_EQ(Coluna(1, "VALOR_ACRESCIMO").AsFloat(), 2.5);
    // Nothing is noted on the import for this settlement.
    EXPECT_EQ(Coluna(1, "OBS_IMPORTACAO").AsString(), "");
}

}  // namespace
}  // namespace korva::teste
