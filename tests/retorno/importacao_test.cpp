// Whole return files through the importers: what each row gets, what a bad
// record, a refused name or another layout item does.
#include <poll.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <sstream>
#include <thread>

#include "tests/retorno/retorno_teste.h"

#include "platform/base/format.h"
#include "platform/base/textfile.h"
#include "retorno/importadores.h"

namespace korva::teste {
namespace {

using data::Variant;

// The dates the expectations compare against. 15/03 is what a default Detalhe's occurrence date
// reads as, 16/03 its own credit date, and 20/03 the header's "200324".
const fmt::TDateTime k15Mar = fmt::EncodeDate(2024, 3, 15);
const fmt::TDateTime k16Mar = fmt::EncodeDate(2024, 3, 16);
const fmt::TDateTime k20Mar = fmt::EncodeDate(2024, 3, 20);

// The credit date text goes at column 380. Cabecalho("") gives a header without one, and after it
// the rows that lack their own credit date get none, as CreditDates shows.
std::string Cabecalho(const std::string& credito) { return Linha({{1, "02RETORNO"}, {380, credito}}); }
// A record that starts with 9. A file without it draws the warning that it may be incomplete.
const std::string kTrailer = Linha({{1, "9"}});

class Importacao : public RetornoTeste {
protected:
    // Uses a file database by default; a subclass may pass another storage.
    explicit Importacao(db::TestDatabase::Storage storage = db::TestDatabase::Storage::File)
        : RetornoTeste(storage) {
        // Occurrence 6 is registered with the flag on and occurrence 2 with it off. Rows of
        // occurrence 6 get EXECUTA_MOV_BANCARIO, and rows of occurrence 2 leave it null.
        fx.Instrucao(237, 6, 10, "LIQUIDACAO NORMAL", true);
        fx.Instrucao(237, 2, 20, "ENTRADA CONFIRMADA", false);
        fx.Titulo();  // title 1 of account 1: 100,00 due 01/03/2024
    }
    // True when column c of posted row n is null.
    bool Nulo(int n, const char* c) { return Coluna(n, c).IsNull(); }
};

TEST_F(Importacao, BradescoFileRowByRow) {
    // Company 2's parameters ask for a rebate instruction they do not name.
    fx.Parametros({{"CODIGO_EMPRESA", 2}, {"TIPO_DESCONTO_COBRANCA", "I"}});
    // Title 2 belongs to company 2, so its record meets those parameters: the import warns and
    // then drops it.
    fx.Titulo({{"SEQUENCIAL_TITULO_RECEBER", 2}, {"CODIGO_EMPRESA", 2}, {"CODIGO_EMPRESA_LOCAL", 2}});
    fx.Titulo({{"SEQUENCIAL_TITULO_RECEBER", 3}, {"NUMERO_TITULO_BANCO", "00000000333"}});

    // The charges at 176 and 189 are 1.50 and 0.25, with two implied decimals, and they add up to
    // the 1.75 checked below. The empty credit falls back to the header's date.
    Detalhe liquidado{.titulo = 1, .nosso_numero = "00000000111", .pago_centavos = 10500, .credito = "",
                      .linha = 2, .outros = {{176, "0000000000150"}, {189, "0000000000025"}}};
    // "0000000000" is read as five two-character reasons, so the accepted text appears five times.
    Detalhe aceito{.titulo = 1, .ocorrencia = "02", .credito = "000000", .motivos = "0000000000", .linha = 3};
    Detalhe fevereiro{.titulo = 1, .data = "310224", .linha = 4};
    Detalhe falha{.titulo = 2, .linha = 5};
    Detalhe porNumero{.titulo = 0, .nosso_numero = "333", .linha = 6};
    const std::string arquivo = Arquivo("CB150301.RET", {Cabecalho("200324"), liquidado.Texto(), aceito.Texto(),
                                                         fevereiro.Texto(), liquidado.Texto(200), falha.Texto(),
                                                         porNumero.Texto(), kTrailer});
    // Scripted replies to the two boxes the import must raise, each given by a text the box holds.
    usuario.Answer(1, "Nos parametros financeiros foi informado");
    usuario.Answer(1, "Registros de detalhe lidos: 6; descartados: 2.");
    Importa(ImportaRetornoCobrancaBradesco, arquivo);

    ASSERT_EQ(Linhas(), 4) << Log();
    EXPECT_EQ(form.ProgressaoImportacao->Max(), 8);
    EXPECT_EQ(form.ProgressaoImportacao->Position(), 8);

    // 1: liquidation of title 1, paid 105,00 on 100,00; credit date from the header.
    EXPECT_EQ(Coluna(1, "SEU_NUMERO").AsString(), "0000000001000000000000001");
    EXPECT_EQ(Coluna(1, "NOSSO_NUMERO").AsString(), "00000000111");
    EXPECT_EQ(Coluna(1, "SEQUENCIAL_TITULO_RECEBER").AsFloat(), 1);
    EXPECT_EQ(Coluna(1, "SEQUENCIAL_CONTA_CORRENTE").AsFloat(), 1);
    EXPECT_EQ(Coluna(1, "SEQUENCIAL_CONTA_ORIGINAL").AsFloat(), 1);
    EXPECT_TRUE(Nulo(1, "CODIGO_EMPRESA_BANCO"));
    EXPECT_EQ(Coluna(1, "CODIGO_OCORRENCIA").AsFloat(), 6);
    EXPECT_EQ(Coluna(1, "DESCRICAO_OCORRENCIA").AsString(), "LIQUIDACAO NORMAL");
    EXPECT_EQ(Coluna(1, "DATA_MOVIMENTO").AsDateTime(), k15Mar);
    EXPECT_EQ(Coluna(1, "DATA_OPERACAO").AsDateTime(), k15Mar);
    EXPECT_EQ(Coluna(1, "DATA_CREDITO").AsDateTime(), k20Mar);
    // 1.50 + 0.25 from the two charge columns.
    EXPECT_DOUBLE_EQ(Coluna(1, "VALOR_DESPESA").AsFloat(), 1.75);
    EXPECT_DOUBLE_EQ(Coluna(1, "VALOR_PAGO").AsFloat(), 105);
    // 105 paid on 100 due gives a surcharge of 5 and a gross value of 100.
    EXPECT_DOUBLE_EQ(Coluna(1, "VALOR_ACRESCIMO").AsFloat(), 5);
    EXPECT_DOUBLE_EQ(Coluna(1, "VALOR_BRUTO").AsFloat(), 100);
    // The title was due 01/03 and paid 15/03, so it is overdue.
    EXPECT_EQ(Coluna(1, "VENCIDO").AsInteger(), 1);
    EXPECT_EQ(Coluna(1, "DATA_VENCIMENTO").AsDateTime(), fmt::EncodeDate(2024, 3, 1));
    EXPECT_EQ(Coluna(1, "CARTEIRA_TITULO").AsFloat(), 9);
    EXPECT_EQ(Coluna(1, "CODIGO_HISTORICO").AsFloat(), 101);
    EXPECT_EQ(Coluna(1, "ATUALIZA_NOSSO_NUMERO").AsInteger(), 1);
    // The account and agency numbers come from account 1 of the fixture.
    EXPECT_EQ(Coluna(1, "NUMERO_CONTA_CORRENTE").AsString(), "54321");
    EXPECT_EQ(Coluna(1, "NUMERO_AGENCIA").AsString(), "1234");
    EXPECT_EQ(Coluna(1, "VALOR_LIQUIDAR_RETORNO").AsString(), "P");
    EXPECT_EQ(Coluna(1, "LINHA").AsFloat(), 2);
    EXPECT_EQ(Coluna(1, "EXECUTA_RET_INSTRUCAO").AsInteger(), 1);
    EXPECT_EQ(Coluna(1, "EXECUTA_MOV_BANCARIO").AsInteger(), 1);
    EXPECT_EQ(Coluna(1, "MOTIVO_REJEICAO").AsString(), "");
    EXPECT_TRUE(Nulo(1, "OBS_IMPORTACAO"));

    // 2: an entry; "000000" keeps the credit date null despite the header.
    EXPECT_EQ(Coluna(2, "MOTIVO_REJEICAO").AsString(),
              "Ocorrência aceita, Ocorrência aceita, Ocorrência aceita, Ocorrência aceita, Ocorrência aceita");
    EXPECT_TRUE(Nulo(2, "DATA_CREDITO"));
    EXPECT_TRUE(Nulo(2, "EXECUTA_MOV_BANCARIO"));

    // 3: 31 February is no date; the row is kept.
    EXPECT_TRUE(Nulo(3, "DATA_MOVIMENTO"));
    EXPECT_TRUE(Nulo(3, "DATA_OPERACAO"));
    // The record's own credit date is still read, even though its occurrence date was not.
    EXPECT_EQ(Coluna(3, "DATA_CREDITO").AsDateTime(), k16Mar);

    // The line of 200 characters and the record of title 2 (after its
    // warning) were dropped; the next one was read.
    EXPECT_EQ(Coluna(4, "SEQUENCIAL_TITULO_RECEBER").AsFloat(), 3);
    EXPECT_EQ(Coluna(4, "LINHA").AsFloat(), 6);
    const std::string log = Log();
    // Log entries name the line in the file: 5 for the short copy and 6 for title 2's record.
    for (const char* linha : {"5: o registro tem 200 caracteres", "6:"})
        EXPECT_NE(log.find("ImportaRetornoCobrancaBradesco: registro descartado - arquivo " + arquivo + ", linha " +
                           linha),
                  std::string::npos)
            << log;
}

TEST_F(Importacao, AFailingStatementDropsOnlyItsRecordAndIsLogged) {
    // A title whose value is missing: the amount split cannot convert it.
    fx.Titulo({{"SEQUENCIAL_TITULO_RECEBER", 2}, {"VALOR", Variant()}});
    Detalhe ruim{.titulo = 2, .linha = 2};
    Detalhe bom{.titulo = 1, .linha = 3};
    usuario.Answer(1, "Registros de detalhe lidos: 2; descartados: 1.");
    Importa(ImportaRetornoCobrancaBradesco, Arquivo("r.ret", {ruim.Texto(), bom.Texto(), kTrailer}));
    ASSERT_EQ(Linhas(), 1);
    EXPECT_EQ(Coluna(1, "SEQUENCIAL_TITULO_RECEBER").AsFloat(), 1);
    EXPECT_NE(Log().find("linha 1: "), std::string::npos) << Log();
}

// The rules of every return file: a record of the wrong length, with an
// amount or a date that is not digits, or repeating a line is dropped with its
// log entry; the import warns once.
TEST_F(Importacao, RecordsThatCannotBeReadAsSentAreDroppedAndLogged) {
    // Every case shares d's fields; only the length or the text placed over given columns changes.
    const Detalhe d{.titulo = 1};
    struct Caso {
        const char* como;
        std::string linha;
        int item;
        const char* descarte;  // the log entry's reason, whole; none: the record is read
        // Defaults to the importer that takes both the 400 and the 444 form.
        void (*importa)(TF_ArquivoRetornoDetalhe**) = ImportaRetornoCobrancaBradesco;
    };
    // Copies d and replaces its extra columns, so each case overwrites only the columns it tests.
    auto com = [&d](Campos outros) {
        Detalhe x = d;
        x.outros = std::move(outros);
        return x.Texto();
    };
    // Bradesco reads the 400 and the 444 form under either item; a house
    // that reads only the 400 form keeps its one length.
    const Caso casos[] = {
        {"400 characters", d.Texto(), kLayoutCNAB400, nullptr},
        {"399 characters", d.Texto(399), kLayoutCNAB400, "o registro tem 399 caracteres, o leiaute tem 400 ou 444"},
        {"401 characters", d.Texto() + "0", kLayoutCNAB400, "o registro tem 401 caracteres, o leiaute tem 400 ou 444"},
        {"the 444 form as item 1", d.Texto(444), kLayoutCNAB400, nullptr},
        {"the 444 form as item 2", d.Texto(444), kLayoutCNAB444, nullptr},
        {"400 characters as item 2", d.Texto(), kLayoutCNAB444, nullptr},
        {"399 characters as item 2", d.Texto(399), kLayoutCNAB444,
         "o registro tem 399 caracteres, o leiaute tem 400 ou 444"},
        {"401 characters as item 2", d.Texto() + "0", kLayoutCNAB444,
         "o registro tem 401 caracteres, o leiaute tem 400 ou 444"},
        {"443 characters as item 2", d.Texto(443), kLayoutCNAB444,
         "o registro tem 443 caracteres, o leiaute tem 400 ou 444"},
        {"445 characters as item 2", d.Texto(444) + "0", kLayoutCNAB444,
         "o registro tem 445 caracteres, o leiaute tem 400 ou 444"},
        {"445 characters as item 1", d.Texto(444) + "0", kLayoutCNAB400,
         "o registro tem 445 caracteres, o leiaute tem 400 ou 444"},
        {"the 444 form to a 400-only house", d.Texto(444), kLayoutCNAB400,
         "o registro tem 444 caracteres, o leiaute tem 400", ImportaRetornoCobrancaSulInvest},
        {"401 characters to a 400-only house", d.Texto() + "0", kLayoutCNAB400,
         "o registro tem 401 caracteres, o leiaute tem 400", ImportaRetornoCobrancaSulInvest},
        {"amount paid with a letter", com({{254, "00000001O0000"}}), kLayoutCNAB400,
         "Valor das colunas 254-266 com caracteres que não são dígitos: \"00000001O0000\""},
        {"charges with a sign", com({{176, "-000000000150"}}), kLayoutCNAB400,
         "Valor das colunas 176-188 com caracteres que não são dígitos: \"-000000000150\""},
        {"charges with a blank inside", com({{189, "000000 000150"}}), kLayoutCNAB400,
         "Valor das colunas 189-201 com caracteres que não são dígitos: \"000000 000150\""},
        {"occurrence date with letters", com({{111, "15MA24"}}), kLayoutCNAB400,
         "Data das colunas 111-116 com caracteres que não são dígitos: \"15MA24\""},
        {"credit date with slashes", com({{296, "16/03/"}}), kLayoutCNAB400,
         "Data das colunas 296-301 com caracteres que não são dígitos: \"16/03/\""},
        {"blank amount and dates", com({{254, "             "}, {111, "      "}, {296, "      "}}), kLayoutCNAB400,
         nullptr},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.como);
        cdsRetorno.EmptyDataSet();
        // A drop makes the import warn once, counting 1 record read and 1 dropped.
        if (c.descarte) usuario.Answer(1, "Registros de detalhe lidos: 1; descartados: 1.");
        const std::string arquivo = Arquivo("r.ret", {Linha({{1, "02RETORNO"}}), c.linha, kTrailer});
        Importa(c.importa, arquivo, c.item);
        ASSERT_EQ(Linhas(), c.descarte ? 0 : 1);
        if (c.descarte) {
            // The reason must be followed by CR LF, so the whole reason is matched and not just a
            // prefix of it.
            EXPECT_NE(Log().find("registro descartado - arquivo " + arquivo + ", linha 2: " + c.descarte + "\r\n"),
                      std::string::npos)
                << Log();
        }
        // The scripted user must report nothing before the next case runs.
        ASSERT_EQ(usuario.Verdict(), "");
    }
    // The blank amount is 0, the blank dates null.
    EXPECT_EQ(Coluna(1, "VALOR_PAGO").AsFloat(), 0);
    EXPECT_TRUE(Nulo(1, "DATA_MOVIMENTO"));
    EXPECT_TRUE(Nulo(1, "DATA_CREDITO"));

    // A line read twice: the second is dropped; a line differing by one
    // character is another record.
    cdsRetorno.EmptyDataSet();
    // outro differs from d only in linha.
    Detalhe outro = d;
    outro.linha = 3;
    usuario.Answer(1, "Registros de detalhe lidos: 3; descartados: 1.");
    const std::string repetido = Arquivo("d.ret", {d.Texto(), d.Texto(), outro.Texto(), kTrailer});
    Importa(ImportaRetornoCobrancaBradesco, repetido);
    EXPECT_EQ(Linhas(), 2);
    EXPECT_NE(Log().find(repetido + ", linha 2: registro repetido"), std::string::npos) << Log();
}

TEST_F(Importacao, AFileWithoutDetailOrTrailerOrWithDropsWarnsOnceAndKeepsItsRows) {
    const std::string trailer = kTrailer;
    const std::string bom = Detalhe{.titulo = 1}.Texto();
    // 399 characters, so this record is dropped for its length.
    const std::string curto = Detalhe{.titulo = 1, .linha = 3}.Texto(399);
    struct Caso {
        const char* como;
        std::vector<std::string> linhas;
        int linhas_lidas;
        std::vector<std::string> aviso;  // the lines the one box holds; none: no box
    };
    // "header and trailer only" has 2 lines and no detail. The empty file has 0 lines and no
    // trailer, so one box carries two warnings.
    const Caso casos[] = {
        {"a whole file", {Cabecalho(""), bom, trailer}, 1, {}},
        {"header and trailer only", {Cabecalho(""), trailer}, 0,
         {"O arquivo não tem registro de detalhe do leiaute: nenhum foi lido nas 2 linhas do arquivo.",
          "Registros de detalhe lidos: 0; descartados: 0."}},
        {"an empty file", {}, 0,
         {"O arquivo não tem registro de detalhe do leiaute: nenhum foi lido nas 0 linhas do arquivo.",
          "O arquivo não tem o registro trailer: pode estar incompleto."}},
        {"a cut download", {Cabecalho(""), bom}, 1,
         {"O arquivo não tem o registro trailer: pode estar incompleto.",
          "Registros de detalhe lidos: 1; descartados: 0."}},
        {"cut and a drop", {bom, curto}, 1,
         {"O arquivo não tem o registro trailer", "Registros de detalhe lidos: 2; descartados: 1."}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.como);
        cdsRetorno.EmptyDataSet();
        // Boxes are counted before each case, so the check below sees exactly one new box, or
        // none.
        const std::size_t caixas = usuario.Boxes().size();
        const std::string arquivo = Arquivo("CB01.RET", c.linhas);
        // The box is answered only when a warning is expected.
        if (!c.aviso.empty()) usuario.Answer(1, "ATENÇÃO: verifique a importação do arquivo " + arquivo + ".");
        Importa(ImportaRetornoCobrancaBradesco, arquivo);
        EXPECT_EQ(Linhas(), c.linhas_lidas);
        ASSERT_EQ(usuario.Verdict(), "");
        ASSERT_EQ(usuario.Boxes().size(), caixas + (c.aviso.empty() ? 0 : 1));
        if (c.aviso.empty()) continue;
        const ui::ScriptedDriver::Box& caixa = usuario.Boxes().back();
        EXPECT_EQ(caixa.caption, ".:: Advertência ::.");
        for (const std::string& l : c.aviso) EXPECT_NE(caixa.text.find(l), std::string::npos) << caixa.text;
        // Each box ends by naming the log file under the log folder inside the test's folder.
        EXPECT_NE(caixa.text.find("\rLog: " + (pasta / "log").string() + "/RetornoCobranca"), std::string::npos)
            << caixa.text;
    }
}

// A host form that is missing, or lacks a part every import uses, is refused
// by name before anything is read.
TEST_F(Importacao, AMissingFormOrPartOfItIsRefusedByName) {
    using Procedimento = void (*)(TF_ArquivoRetornoDetalhe**);
    // The same refusals are checked against four importers.
    const Procedimento procedimentos[] = {ImportaRetornoCobrancaBradesco, ImportaRetornoCobrancaCNAB240,
                                          ImportaRetornoCobrancaSicoob, ImportaRetornoCobrancaCorrespondenteAutBank};
    form.NomeArquivoRetorno = Arquivo("CB01.RET", {Detalhe{.titulo = 1}.Texto(), kTrailer});
    // An import that returns counts as a failure, and an Error must carry the message exactly. Any
    // other exception escapes and fails the test.
    const auto recusa = [&](Procedimento p, TF_ArquivoRetornoDetalhe** f, const std::string& mensagem) {
        try {
            p(f);
            ADD_FAILURE() << mensagem << ": imported";
        } catch (const Error& e) {
            EXPECT_EQ(std::string(e.what()), mensagem);
        }
    };
    for (Procedimento p : procedimentos) {
        // A null pointer-to-pointer and a pointer to a null form are refused with the same
        // message.
        recusa(p, nullptr, "Formulário de retorno não informado.");
        TF_ArquivoRetornoDetalhe* nenhum = nullptr;
        recusa(p, &nenhum, "Formulário de retorno não informado.");
        struct Parte {
            const char* nome;
            void (*tira)(TF_ArquivoRetornoDetalhe&);
        };
        const Parte partes[] = {
            {"cdsRetorno", [](TF_ArquivoRetornoDetalhe& f) { f.cdsRetorno = nullptr; }},
            {"cdsErros", [](TF_ArquivoRetornoDetalhe& f) { f.cdsErros = nullptr; }},
            {"qryLocalizaTitulo", [](TF_ArquivoRetornoDetalhe& f) { f.qryLocalizaTitulo = nullptr; }},
            {"rgLayout", [](TF_ArquivoRetornoDetalhe& f) { f.rgLayout = nullptr; }},
            {"ProgressaoImportacao", [](TF_ArquivoRetornoDetalhe& f) { f.ProgressaoImportacao = nullptr; }},
        };
        for (const Parte& parte : partes) {
            // A copy of the form loses one part, so form itself stays whole for the next part and
            // the next importer.
            TF_ArquivoRetornoDetalhe falho = form;
            parte.tira(falho);
            TF_ArquivoRetornoDetalhe* variavel = &falho;
            recusa(p, &variavel, std::string("Componente ") + parte.nome + " do formulário de retorno não informado.");
        }
    }
    // No refusal posted a row, because each one came before anything was read.
    EXPECT_EQ(Linhas(), 0);
}

// The warning names the log only when the log took its entries.
TEST_F(Importacao, TheWarningSaysWhenTheLogCouldNotBeWritten) {
    // A plain file takes the path that the log folder needs as its parent, so no log folder can be
    // made below it.
    std::ofstream(pasta / "arquivo") << "não é uma pasta";
    const std::string log = (pasta / "arquivo" / "log").string();
    SetLogFolderForTesting(log);
    const std::string arquivo =
        Arquivo("CB01.RET", {Detalhe{.titulo = 1}.Texto(), Detalhe{.titulo = 1, .linha = 3}.Texto(399), kTrailer});
    usuario.Answer(1, "Registros de detalhe lidos: 2; descartados: 1.");
    Importa(ImportaRetornoCobrancaBradesco, arquivo);
    // The folder is reset right after the import, before any assertion can end the test.
    SetLogFolderForTesting((pasta / "log").string());
    EXPECT_EQ(Linhas(), 1);
    ASSERT_FALSE(usuario.Boxes().empty());
    const std::string& texto = usuario.Boxes().back().text;
    EXPECT_NE(texto.find("\rO log não pôde ser gravado: " + log + "/RetornoCobranca"), std::string::npos) << texto;
    // With the log unwritten, the box has no "Log:" line.
    EXPECT_EQ(texto.find("\rLog: "), std::string::npos) << texto;
}

// A disk that fills while the log is written (a file size limit stands in
// for it: writes past it fail as on a full disk): the warning counts the
// entries that fit, and the next import's first entry starts a line of its
// own after the torn one.
TEST_F(Importacao, ALogCutByAFullDiskIsCountedAndItsTornLineEnded) {
    // Every entry gets the same time, so the three imports write identical lines and the whole
    // file can be compared.
    SetLogClockForTesting([] { return k15Mar + fmt::EncodeTime(10, 0, 0); });
    const std::string arquivo = Arquivo(
        "CB01.RET", {Detalhe{.titulo = 1}.Texto(), Detalhe{.titulo = 1, .linha = 3}.Texto(399),
                     Detalhe{.titulo = 1, .linha = 4}.Texto(399), Detalhe{.titulo = 1, .linha = 5}.Texto(399), kTrailer});
    const std::string log = LogFilePath("RetornoCobranca");
    const auto importa = [&] {
        usuario.Answer(1, "Registros de detalhe lidos: 4; descartados: 3.");
        Importa(ImportaRetornoCobrancaBradesco, arquivo);
        EXPECT_EQ(usuario.Verdict(), "");
        return usuario.Boxes().empty() ? std::string() : usuario.Boxes().back().text;
    };
    importa();
    // The first import writes the three dropped records and the closing entry.
    const std::vector<std::string> inteiro = TextFileReader(log).Lines();  // three drops and the closing entry
    ASSERT_EQ(inteiro.size(), 4u) << Log();

    // Room for the first entry and the date of the second.
    rlimit antes{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &antes), 0);
    // With SIGXFSZ ignored, a write past the limit fails instead of ending the process.
    const auto sinal = std::signal(SIGXFSZ, SIG_IGN);
    rlimit cheio = antes;
    // The limit is the log's current size plus the first entry, 2 more for its CR LF line end, and
    // 10 characters of the second entry.
    cheio.rlim_cur = static_cast<rlim_t>(std::filesystem::file_size(log) + inteiro[0].size() + 2 + 10);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &cheio), 0);
    const std::string aviso = importa();
    ::setrlimit(RLIMIT_FSIZE, &antes);
    // The limit and the signal handler are restored before any check can end the test.
    std::signal(SIGXFSZ, sinal);
    // Only 1 of the 4 entries fits under the limit.
    EXPECT_NE(aviso.find("\rO log recebeu 1 de 4 entradas: " + log), std::string::npos) << aviso;

    // The third import runs with no limit and writes all four entries again.
    EXPECT_NE(importa().find("\rLog: " + log), std::string::npos);
    // Expected lines: the first import's 4, then the cut import's first entry, then its 10 torn
    // characters ended on a line of their own, then the third import's 4.
    std::vector<std::string> esperado = inteiro;
    esperado.push_back(inteiro[0]);
    esperado.push_back(inteiro[1].substr(0, 10));
    esperado.insert(esperado.end(), inteiro.begin(), inteiro.end());
    EXPECT_EQ(TextFileReader(log).Lines(), esperado);
    SetLogClockForTesting(nullptr);
}

// A database that fails, not the record, ends the import with its error;
// rows already read stay.
class ImportacaoBancoDanificado : public Importacao {
protected:
    // Passes File, the same storage as the default.
    ImportacaoBancoDanificado() : Importacao(db::TestDatabase::Storage::File) {}
};

TEST_F(ImportacaoBancoDanificado, EndsTheImportWithTheDatabasesError) {
    const std::string arquivo =
        Arquivo("CB01.RET", {Detalhe{.titulo = 1}.Texto(), Detalhe{.titulo = 1, .linha = 3}.Texto(), kTrailer});
    // The title table is corrupted before the import reads anything.
    tdb.Corrupt("KORVA_FIN.TITULO_RECEBER");
    try {
        Importa(ImportaRetornoCobrancaBradesco, arquivo);
        ADD_FAILURE() << "imported";
    } catch (const DatabaseUnavailable& e) {
        EXPECT_NE(std::string(e.what()).find("corrompido"), std::string::npos) << e.what();
    }
    // No row is counted, the dataset is back in browse state rather than left mid-insert, and no
    // record was logged as dropped.
    EXPECT_EQ(Linhas(), 0);
    EXPECT_EQ(cdsRetorno.State(), data::DataSetState::Browse);
    EXPECT_EQ(Log().find("registro descartado"), std::string::npos) << Log();
}

// Another process beside an import, forked before the import's database
// exists (it shares none of the engine's state with this one): from the
// moment it has the database's path it commits a small write every 50 ms,
// waiting at most 1 s for a lock, until its pipe closes; then it tells how
// many writes went through and how many were refused.
class EscritorVizinho {
public:
    // gravadas counts commits and recusadas counts failed inserts; recusadas is -1 when the
    // connection could not open. motivo holds the first error's text.
    struct Resultado {
        int gravadas = 0, recusadas = 0;
        std::string motivo;
    };

    EscritorVizinho() {
        if (::pipe(ordens_) != 0 || ::pipe(respostas_) != 0) throw std::runtime_error("pipe");
        // The fork happens in the constructor, before this process has opened any database.
        pid_ = ::fork();
        if (pid_ < 0) throw std::runtime_error("fork");
        // The child keeps the read end of the orders pipe and the write end of the answers pipe.
        // std::_Exit ends it without running this process's atexit handlers or static destructors.
        if (pid_ == 0) {
            ::close(ordens_[1]);
            ::close(respostas_[0]);
            std::_Exit(Filho(ordens_[0], respostas_[1]));
        }
        ::close(ordens_[0]);
        ::close(respostas_[1]);
    }
    // If Para was never called, closing the orders pipe here ends the child's loop, so waitpid can
    // return.
    ~EscritorVizinho() {
        if (ordens_[1] >= 0) ::close(ordens_[1]);
        ::close(respostas_[0]);
        ::waitpid(pid_, nullptr, 0);
    }

    // Returns once its connection is open.
    void Comeca(const db::TestDatabase& tdb) {
        // The path goes as one line ended by a newline. The single byte read back is the child's
        // sign that its connection is open.
        const std::string linha = tdb.Database() + "\n";
        ASSERT_EQ(::write(ordens_[1], linha.data(), linha.size()), static_cast<ssize_t>(linha.size()));
        char pronto = 0;
        ASSERT_EQ(::read(respostas_[0], &pronto, 1), 1);
    }
    // Closing the orders pipe ends the child's loop. Reading until EOF works because the parent
    // closed its copy of the answers write end when it was constructed.
    Resultado Para() {
        ::close(ordens_[1]);
        ordens_[1] = -1;
        std::string texto;
        char buf[256];
        for (ssize_t n; (n = ::read(respostas_[0], buf, sizeof buf)) > 0;) texto.append(buf, static_cast<std::size_t>(n));
        Resultado r;
        std::istringstream in(texto);
        in >> r.gravadas >> r.recusadas;
        // The answer is two numbers followed by the rest of the line, which is the reason.
        std::getline(in >> std::ws, r.motivo);
        return r;
    }

private:
    static int Filho(int ordens, int respostas) {
        std::string caminho;
        // Reads the path one byte at a time, until a newline or EOF.
        for (char c; ::read(ordens, &c, 1) == 1 && c != '\n';) caminho += c;
        Resultado r;
        try {
            db::Connection c;
            c.SetDatabase(caminho);
            c.SetUserName(db::TestDatabase::kUser);
            c.SetPassword(db::TestDatabase::kPassword);
            c.Open();
            // An insert waits up to 1000 ms on a locked database before it fails.
            sqlite3_busy_timeout(c.Handle(), 1000);
            if (::write(respostas, "p", 1) != 1) return 1;
            pollfd fim{ordens, POLLIN, 0};
            // poll returns 0 only when its 50 ms pass with nothing on the pipe. Once the write end
            // is closed it returns non-zero, and the loop ends.
            for (int n = 1; ::poll(&fim, 1, 50) == 0; ++n) {
                try {
                    // The codes run from 20001 up, which the import test counts with CODIGO_BANCO
                    // > 20000.
                    c.Execute("INSERT INTO KORVA_FIN.BANCO (CODIGO_BANCO) VALUES (:n)", {Variant(20000 + n)});
                    ++r.gravadas;
                } catch (const std::exception& e) {
                    // Only the first refusal's message is kept.
                    if (r.recusadas++ == 0) r.motivo = e.what();
                }
            }
        } catch (const std::exception& e) {
            r.recusadas = -1;
            r.motivo = e.what();
        }
        const std::string texto = std::to_string(r.gravadas) + " " + std::to_string(r.recusadas) + " " + r.motivo;
        // The exit status is 1 if the answer was not written whole.
        return ::write(respostas, texto.data(), texto.size()) == static_cast<ssize_t>(texto.size()) ? 0 : 1;
    }

    int ordens_[2] = {-1, -1}, respostas_[2] = {-1, -1};
    pid_t pid_ = -1;
};

// The business system's server never lets a reader keep a writer waiting:
// neither does an import, however long it reads.
class ImportacaoLonga : public Importacao {
public:
    // testing::Test's TestBody is pure virtual; this empty override lets the fixture be built
    // directly, outside TEST_F.
    void TestBody() override {}
    void Roda(EscritorVizinho& vizinho) {
        std::vector<std::string> linhas;
        // 300 records of title 1, numbered 2 to 301.
        for (int i = 0; i < 300; ++i) linhas.push_back(Detalhe{.titulo = 1, .linha = 2 + i}.Texto());
        linhas.push_back(kTrailer);
        const std::string arquivo = Arquivo("CB02.RET", linhas);
        // 5 ms a row: the import reads for longer than the other process waits.
        // The other process's rows committed so far are counted at each row.
        int primeira = -1, ultima = -1;
        // After each posted row, counts the other process's committed rows through the admin
        // connection and then sleeps 5 ms. 300 rows therefore keep the import running at least 1.5
        // s, longer than the other process's 1 s wait for a lock.
        cdsRetorno.AfterPost = [&](data::DataSet&) {
            db::Query q(&tdb.Admin());
            q.SQL().SetText("SELECT COUNT(*) N FROM KORVA_FIN.BANCO WHERE CODIGO_BANCO > 20000");
            q.Open();
            ultima = q.FieldByName("N").AsInteger();
            if (primeira < 0) primeira = ultima;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        };
        // The other process starts writing just before the import and only after its connection is
        // open.
        vizinho.Comeca(tdb);
        Importa(ImportaRetornoCobrancaBradesco, arquivo);
        EXPECT_EQ(Linhas(), 300);
        // The count must have grown between the first posted row and the last.
        EXPECT_GT(ultima, primeira) << "nothing of the other process's went through while the import read";
    }
};

TEST(ImportacaoConcorrente, AnotherProcessWritesThroughoutAnImport) {
    EscritorVizinho vizinho;
    {
        // The fixture's scope ends before Para, so the import's fixture is destroyed before the
        // other process is stopped.
        ImportacaoLonga importacao;
        importacao.Roda(vizinho);
    }
    const EscritorVizinho::Resultado r = vizinho.Para();
    EXPECT_EQ(r.recusadas, 0) << r.motivo;
    // At one write per 50 ms, the 1.5 s or more of import leaves room for about 30 writes; at
    // least 15 must commit.
    EXPECT_GE(r.gravadas, 15);
}

TEST_F(Importacao, CreditDates) {
    // Account 10 is pledged.
    fx.Conta({{"SEQUENCIAL_CONTA_CORRENTE", 10}, {"NUMERO_CONTA", "10"}, {"COBRANCA_CAUCIONADA", 1}});
    Detalhe antes{.titulo = 1, .credito = ""};
    Detalhe caucionada{.conta = 10, .titulo = 1, .credito = "200324"};
    Detalhe propria{.titulo = 1, .credito = "180324"};
    // Lines differ in their line number only: none repeats another.
    auto na = [](Detalhe d, int linha) {
        d.linha = linha;
        return d.Texto();
    };
    // The rows in order: one before any header, one after the 19/03 header, the pledged one, one
    // with its own credit date, and one after a header with no date.
    const std::vector<std::string> linhas = {na(antes, 1),      Cabecalho("190324"), na(antes, 3),
                                             caucionada.Texto(), propria.Texto(),     Cabecalho(""),
                                             na(antes, 7),      kTrailer};
    Importa(ImportaRetornoCobrancaBradesco, Arquivo("c.ret", linhas));
    ASSERT_EQ(Linhas(), 5);
    EXPECT_TRUE(Nulo(1, "DATA_CREDITO"));                               // no header read yet
    EXPECT_EQ(Coluna(2, "DATA_CREDITO").AsDateTime(), fmt::EncodeDate(2024, 3, 19));  // the header's
    EXPECT_EQ(Coluna(3, "DATA_CREDITO").AsDateTime(), k15Mar);          // pledged: the occurrence date
    EXPECT_EQ(Coluna(4, "DATA_CREDITO").AsDateTime(), fmt::EncodeDate(2024, 3, 18));
    EXPECT_TRUE(Nulo(5, "DATA_CREDITO"));                               // a later header without a date

    // RedFactoring takes the occurrence date whatever the account.
    cdsRetorno.EmptyDataSet();
    Importa(ImportaRetornoCobrancaRedFactoring, Arquivo("c.ret", {propria.Texto(), caucionada.Texto(), kTrailer}));
    ASSERT_EQ(Linhas(), 2);
    EXPECT_EQ(Coluna(1, "DATA_CREDITO").AsDateTime(), k15Mar);
    EXPECT_EQ(Coluna(2, "DATA_CREDITO").AsDateTime(), k15Mar);
    // This importer fills no operation date.
    EXPECT_TRUE(Nulo(1, "DATA_OPERACAO"));
}

TEST_F(Importacao, RefusedFileNameEndsSilentlyWithoutARow) {
    // Every bank gets the CB prefix and the RET extension, and every account checks them.
    tdb.Exec("UPDATE KORVA_FIN.BANCO SET PREFIXO_RETORNO = 'CB', EXTENSAO_RETORNO = 'RET'");
    tdb.Exec("UPDATE KORVA_FIN.CONTA_CORRENTE SET VALIDA_PREFIXO_EXT_RETORNO = 1");
    // The import is for account 1, so its check applies.
    form.ContaCorrenteRetorno = 1;
    Detalhe d{.titulo = 1};
    usuario.Answer(1, "Nome do arquivo fora do padrão para o Banco Bradesco.\r"
                      "Verifique os prefixos e extensões de retorno, cadastrados no Banco.");
    // The refusal comes before reading: Abort is thrown, no row is posted and the progress has not
    // moved.
    EXPECT_THROW(Importa(ImportaRetornoCobrancaBradesco, Arquivo("XX0101.RET", {d.Texto(), kTrailer})), Abort);
    EXPECT_EQ(Linhas(), 0);
    EXPECT_EQ(form.ProgressaoImportacao->Position(), 0);
    // The lower-case "cb" and ".ret" pass, so the name check ignores case.
    Importa(ImportaRetornoCobrancaBradesco, Arquivo("cb0101.ret", {d.Texto(), kTrailer}));
    EXPECT_EQ(Linhas(), 1);
}

TEST_F(Importacao, LayoutItems) {
    Detalhe d{.titulo = 1};
    const std::string cnab400 = Arquivo("a.ret", {d.Texto(), kTrailer});
    Detalhe d444 = d;
    // The 444 form carries 44 characters past column 400.
    d444.outros = {{401, "12345678901234567890123456789012345678901234"}};
    const std::string cnab444 = Arquivo("b.ret", {d444.Texto(444), kTrailer});

    // One scripted answer comes before the three refused items.
    usuario.Answer(1, "Layout \"CNAB240\" não disponível para o Bradesco.");
    Importa(ImportaRetornoCobrancaBradesco, cnab400, kLayoutCNAB240Febraban);
    Importa(ImportaRetornoCobrancaBradesco, cnab400, kLayoutCNAB240Autbank);
    Importa(ImportaRetornoCobrancaBradesco, cnab400, -1);
    EXPECT_EQ(Linhas(), 0);
    // Max holds 2, the line count of cnab400, even though no row was posted.
    EXPECT_EQ(form.ProgressaoImportacao->Max(), 2);

    // Items 1 and 2 read both forms alike: the same rows.
    Importa(ImportaRetornoCobrancaBradesco, cnab400, kLayoutCNAB400);
    Importa(ImportaRetornoCobrancaBradesco, cnab444, kLayoutCNAB444);
    Importa(ImportaRetornoCobrancaBradesco, cnab444, kLayoutCNAB400);
    Importa(ImportaRetornoCobrancaBradesco, cnab400, kLayoutCNAB444);
    ASSERT_EQ(Linhas(), 4);
    // Rows 2 to 4 equal row 1 in these six columns, so the 44 extra characters change none of
    // them.
    for (int n : {2, 3, 4})
        for (const char* c : {"SEU_NUMERO", "NOSSO_NUMERO", "VALOR_PAGO", "DATA_CREDITO", "LINHA", "VALOR_BRUTO"})
            EXPECT_EQ(Coluna(1, c).AsString(), Coluna(n, c).AsString()) << n << " " << c;

    // The factoring houses read item 1 only.
    Importa(ImportaRetornoCobrancaSulInvest, cnab444, kLayoutCNAB444);
    EXPECT_EQ(Linhas(), 4);
}

TEST_F(Importacao, UnibancoReadsTheCommonRecord) {
    // Bank 409 gets occurrence 3, and the form is pointed at bank 409.
    fx.Banco({{"CODIGO_BANCO", 409}, {"NOME", "UNIBANCO"}});
    fx.Instrucao(409, 3, 30, "ENTRADA REJEITADA", false);
    form.CodigoBancoRetorno = 409;
    // Key at 38, bank number at 63, occurrence 03 at 109, date at 111, charges of 1.00 and 0.20 at
    // 176 and 189, two reason codes at 380, and record number 2 at 395.
    const std::string l = Linha({{1, "1"}, {38, "0000000001000000000000001"}, {63, "0000000123"}, {109, "03"},
                                 {111, "150324"}, {176, "0000000000100"}, {189, "0000000000020"},
                                 {254, "0000000000000"}, {380, "05  07"}, {395, "000002"}});
    Importa(ImportaRetornoCobrancaUnibanco, Arquivo("u.ret", {Linha({{1, "0"}}), l, kTrailer}));
    ASSERT_EQ(Linhas(), 1);
    EXPECT_EQ(Coluna(1, "NOSSO_NUMERO").AsString(), "0000000123");
    EXPECT_EQ(Coluna(1, "SEQUENCIAL_TITULO_RECEBER").AsFloat(), 1);
    // The credit date is the occurrence date, 15/03.
    EXPECT_EQ(Coluna(1, "DATA_CREDITO").AsDateTime(), k15Mar);
    EXPECT_TRUE(Nulo(1, "DATA_OPERACAO"));
    // 1.00 + 0.20 from the two charge columns.
    EXPECT_DOUBLE_EQ(Coluna(1, "VALOR_DESPESA").AsFloat(), 1.2);
    EXPECT_EQ(Coluna(1, "MOTIVO_REJEICAO").AsString(),
              "Tipo de transação / código do movimento inválido, Agência / conta e dígito inválido");
    EXPECT_EQ(Coluna(1, "DESCRICAO_OCORRENCIA").AsString(), "ENTRADA REJEITADA");
}

// The members of the Bradesco family: their messages and what they read.
TEST_F(Importacao, BradescoFamilyMessages) {
    // Each member: the end of its file-name message, the end of its layout message, and whether it
    // posts a 444 record read as item 2.
    struct Membro {
        void (*importa)(TF_ArquivoRetornoDetalhe**);
        const char* nome_arquivo;
        const char* layout;
        bool le_444;
    };
    const Membro membros[] = {
        {ImportaRetornoCobrancaBradesco, "o Banco Bradesco.", "o Bradesco.", true},
        {ImportaRetornoCobrancaAthena, "o Banco Athena.", "o Athena.", true},
        {ImportaRetornoCobrancaBocomBBM, "o Banco Bocom BBM.", "o Bocom BBM.", true},
        {ImportaRetornoCobrancaQIQuata, "o Banco QI SCD.", "o QI SCD.", true},
        {ImportaRetornoCobrancaUY3, "o Banco UY3.", "o UY3.", true},
        {ImportaRetornoCobrancaFinaxis, "o Banco Finaxis.", "o Finaxis.", true},
        {ImportaRetornoCobrancaOuribank, "o Banco Ouribank.", "o Ouribank.", true},
        {ImportaRetornoCobrancaSulInvest, "o Banco Bradesco.", "o Bradesco.", false},
        {ImportaRetornoCobrancaValeCred, "o Factoring ValeCred.", "a ValeCred.", false},
        {ImportaRetornoCobrancaRedFactoring, "o Banco Bradesco.", "o Bradesco.", false},
        {ImportaRetornoCobrancaSifraOpiniao, "o Banco Sifra/Opinião.", "o Sifra/Opinião.", false},
    };
    // Registers the bank codes the members other than the first use.
    for (int banco : {107, 33, 329, 457, 94, 712, 348}) fx.Banco({{"CODIGO_BANCO", banco}});
    tdb.Exec("UPDATE KORVA_FIN.BANCO SET PREFIXO_RETORNO = 'CB', EXTENSAO_RETORNO = 'RET'");
    tdb.Exec("UPDATE KORVA_FIN.CONTA_CORRENTE SET VALIDA_PREFIXO_EXT_RETORNO = 1");
    // "X.RET" lacks the CB prefix, and the empty file is never read.
    const std::string recusado = Arquivo("X.RET", {});
    const std::string aceito = Arquivo("CB1.RET", {Detalhe{.titulo = 1}.Texto(444), kTrailer});
    for (const Membro& m : membros) {
        cdsRetorno.EmptyDataSet();
        // Account 1 makes the name check apply; account 0 lets the next two imports reach the
        // layout check.
        form.ContaCorrenteRetorno = 1;
        usuario.Answer(1, std::string("Nome do arquivo fora do padrão para ") + m.nome_arquivo +
                              "\rVerifique os prefixos e extensões de retorno, cadastrados no Banco.");
        EXPECT_THROW(Importa(m.importa, recusado), Abort) << m.nome_arquivo;
        form.ContaCorrenteRetorno = 0;
        usuario.Answer(1, std::string("Layout \"CNAB240\" não disponível para ") + m.layout);
        // The 240 item is refused with the member's layout message. The 444 record as item 2 then
        // posts a row only where le_444 is true.
        Importa(m.importa, aceito, kLayoutCNAB240Febraban);
        Importa(m.importa, aceito, kLayoutCNAB444);
        EXPECT_EQ(Linhas(), m.le_444 ? 1 : 0) << m.layout;
        ASSERT_EQ(usuario.Verdict(), "") << m.layout;
    }
    // The texts themselves, byte for byte, for one member.
    for (const auto& box : usuario.Boxes()) EXPECT_EQ(box.caption, ".:: Advertência ::.");
}

TEST_F(Importacao, BradescoFamilyBankCodesAndColumns) {
    // QI SCD: titles under Bradesco, accounts and liquidation under 329.
    fx.Banco({{"CODIGO_BANCO", 329}});
    fx.Agencia({{"SEQUENCIAL_AGENCIA", 2}, {"CODIGO_BANCO", 329}});
    fx.Conta({{"SEQUENCIAL_CONTA_CORRENTE", 2}, {"SEQUENCIAL_AGENCIA", 2}, {"NUMERO_CONTA", "4321"}});
    fx.Instrucao(329, 6, 10, "LIQUIDACAO NORMAL", true);
    fx.Titulo({{"SEQUENCIAL_TITULO_RECEBER", 5}, {"NUMERO_TITULO_BANCO", "5005"}, {"SEQUENCIAL_CONTA_CORRENTE", 2}});
    // Only the bank number and "004321" at column 31 identify this record, and together they find
    // title 5 and account 2.
    Detalhe qi{.conta = 0, .titulo = 0, .nosso_numero = "5005", .outros = {{31, "004321"}}};
    Importa(ImportaRetornoCobrancaQIQuata, Arquivo("q.ret", {qi.Texto(), kTrailer}));
    ASSERT_EQ(Linhas(), 1);
    EXPECT_EQ(Coluna(1, "SEQUENCIAL_TITULO_RECEBER").AsFloat(), 5);
    EXPECT_EQ(Coluna(1, "SEQUENCIAL_CONTA_CORRENTE").AsFloat(), 2);
    EXPECT_EQ(Coluna(1, "EXECUTA_MOV_BANCARIO").AsInteger(), 1);

    // Athena and SulInvest decide liquidation by the occurrence alone.
    struct Caso {
        void (*importa)(TF_ArquivoRetornoDetalhe**);
        const char* ocorrencia;
        bool liquida;
    };
    // The same record each time; only the occurrence and the importer change. 17 liquidates under
    // one importer and not under another.
    const Caso casos[] = {
        {ImportaRetornoCobrancaAthena, "17", true},   {ImportaRetornoCobrancaAthena, "90", false},
        {ImportaRetornoCobrancaSulInvest, "90", true}, {ImportaRetornoCobrancaSulInvest, "92", true},
        {ImportaRetornoCobrancaValeCred, "92", false}, {ImportaRetornoCobrancaBradesco, "17", false},
    };
    for (const Caso& c : casos) {
        cdsRetorno.EmptyDataSet();
        Importa(c.importa, Arquivo("o.ret", {Detalhe{.titulo = 1, .ocorrencia = c.ocorrencia}.Texto(), kTrailer}));
        ASSERT_EQ(Linhas(), 1);
        EXPECT_EQ(!Nulo(1, "EXECUTA_MOV_BANCARIO"), c.liquida) << c.ocorrencia;
    }

    // Bocom BBM keeps the twelfth character of the bank's number; Bradesco does not.
    const std::string bocom =
        Arquivo("b.ret", {Detalhe{.titulo = 1, .nosso_numero = "123456789017"}.Texto(), kTrailer});
    cdsRetorno.EmptyDataSet();
    Importa(ImportaRetornoCobrancaBocomBBM, bocom);
    Importa(ImportaRetornoCobrancaBradesco, bocom);
    // The first row keeps all 12 characters; the second drops the last one.
    EXPECT_EQ(Coluna(1, "NOSSO_NUMERO").AsString(), "123456789017");
    EXPECT_EQ(Coluna(2, "NOSSO_NUMERO").AsString(), "12345678901");

    // Sifra/Opinião: its own columns, no charges, no operation date.
    cdsRetorno.EmptyDataSet();
    // The bank number sits at column 127 in 15 characters. The charges of 1.00 at column 176 are
    // not read.
    const std::string sifra = Detalhe{.titulo = 0,
                                      .nosso_numero = "XX",
                                      .credito = "",
                                      .outros = {{127, "000000000000333"}, {176, "0000000000100"}}}
                                  .Texto();
    fx.Titulo({{"SEQUENCIAL_TITULO_RECEBER", 3}, {"NUMERO_TITULO_BANCO", "333"}, {"CODIGO_BANCO", 348}});
    // The header carries dates at 126 and at 380, yet the row's credit date is 15/03, its
    // occurrence date.
    Importa(ImportaRetornoCobrancaSifraOpiniao,
            Arquivo("s.ret", {Linha({{1, "02"}, {126, "190324"}, {380, "200324"}}), sifra, kTrailer}));
    ASSERT_EQ(Linhas(), 1);
    EXPECT_EQ(Coluna(1, "NOSSO_NUMERO").AsString(), "000000000000333");
    EXPECT_EQ(Coluna(1, "SEQUENCIAL_TITULO_RECEBER").AsFloat(), 3);
    EXPECT_TRUE(Nulo(1, "VALOR_DESPESA"));
    EXPECT_TRUE(Nulo(1, "DATA_OPERACAO"));
    EXPECT_EQ(Coluna(1, "DATA_CREDITO").AsDateTime(), k15Mar);

    // Finaxis words two reasons its own way.
    fx.Banco({{"CODIGO_BANCO", 94}});
    cdsRetorno.EmptyDataSet();
    // Bank 94 is registered just above for this importer. The reasons "4208" are read as two codes
    // and give two texts.
    Importa(ImportaRetornoCobrancaFinaxis,
            Arquivo("f.ret", {Detalhe{.titulo = 1, .ocorrencia = "27", .motivos = "4208"}.Texto(), kTrailer}));
    EXPECT_EQ(Coluna(1, "MOTIVO_REJEICAO").AsString(),
              "Código para baixa/devolução via Telefinaxis inválido, Nosso número inválido");
}

// The split of the amount paid, and the notes of rows that cannot be matched.
TEST_F(Importacao, AmountSplitAndNotes) {
    // The discount window ends on 10/03: antes (05/03) falls inside it and k15Mar after it.
    const Variant descontoAte = Variant::FromDateTime(fmt::EncodeDate(2024, 3, 10));
    fx.Titulo({{"SEQUENCIAL_TITULO_RECEBER", 2}, {"DESCONTO", 5.0}, {"DATA_DESCONTO", descontoAte}});
    // Open value 100,00 after an earlier receipt of 10,00.
    fx.Titulo({{"SEQUENCIAL_TITULO_RECEBER", 3}, {"VALOR", 110.0}, {"DESCONTO", 5.0}, {"DATA_DESCONTO", descontoAte}});
    fx.Recebimento({{"SEQUENCIAL_TITULO_RECEBER", 3}});
    // Title 6's discount is 0.30.
    fx.Titulo({{"SEQUENCIAL_TITULO_RECEBER", 6}, {"DESCONTO", 0.3}, {"DATA_DESCONTO", descontoAte}});

    struct Caso {
        const char* como;
        // Each case gives the title key, the amount paid and the movement date, then the expected
        // discount, surcharge and gross value.
        double titulo, pago;
        fmt::TDateTime movimento;
        double desconto, acrescimo, bruto;
    };
    const fmt::TDateTime antes = fmt::EncodeDate(2024, 3, 5);
    // Worked cases on a title of 100 with a discount of 5: paying 97 in the window books the
    // shortfall of 3 as discount. Paying 90 leaves a shortfall of 10, larger than 5, so the
    // discount stays 5 and the gross is 90 + 5 = 95.
    const Caso casos[] = {
        {"paid more: surcharge", 1, 105, k15Mar, 0, 5, 100},
        {"paid in time for the discount", 2, 95, antes, 5, 0, 100},
        // In time for the discount, the payer leaves unpaid what he takes of it.
        {"paid in full in time for the discount: none taken", 2, 100, antes, 0, 0, 100},
        {"paid short by less than the discount: the shortfall", 2, 97, antes, 3, 0, 100},
        {"paid short by more than the discount: the title's discount", 2, 90, antes, 5, 0, 95},
        // A write-off in the window pays nothing: no discount was taken.
        {"nothing paid in time for the discount: none taken", 2, 0, antes, 0, 0, 0},
        // 100 - 99,70 is held a hair below 0,30: the discount is still the title's.
        {"paid short by just the discount", 6, 99.7, antes, 0.3, 0, 100},
        {"paid after the discount date: the shortfall", 2, 95, k15Mar, 5, 0, 100},
        {"an earlier receipt: the shortfall", 3, 95, antes, 5, 0, 100},
        {"nothing paid", 1, 0, k15Mar, 0, 0, 0},
        {"paid in full", 1, 100, k15Mar, 0, 0, 100},
    };
    // Each case appends a row with occurrence 6, has the title's split filled and checked, then
    // cancels the row, so no row builds up.
    for (const Caso& c : casos) {
        cdsRetorno.Append();
        cdsRetorno.FieldByName("CODIGO_OCORRENCIA").SetAsFloat(6);
        cdsRetorno.FieldByName("VALOR_PAGO").SetAsFloat(c.pago);
        cdsRetorno.FieldByName("DATA_MOVIMENTO").SetAsDateTime(c.movimento);
        EXPECT_TRUE(form.PreencheDetalheRetorno(true, true, 1, 1, c.titulo, true, true, true)) << c.como;
        // 100 in every case; for title 3 this is its 110 less the earlier receipt.
        EXPECT_DOUBLE_EQ(cdsRetorno.FieldByName("VALOR_TITULO").AsFloat(), 100) << c.como;
        EXPECT_DOUBLE_EQ(cdsRetorno.FieldByName("VALOR_DESCONTO").AsFloat(), c.desconto) << c.como;
        EXPECT_DOUBLE_EQ(cdsRetorno.FieldByName("VALOR_ACRESCIMO").AsFloat(), c.acrescimo) << c.como;
        EXPECT_DOUBLE_EQ(cdsRetorno.FieldByName("VALOR_BRUTO").AsFloat(), c.bruto) << c.como;
        EXPECT_DOUBLE_EQ(cdsRetorno.FieldByName("VALOR_PAGO").AsFloat(), c.pago) << c.como;
        cdsRetorno.Cancel();
    }

    // A null discount percentage is a title without a discount, read also
    // when the row has no movement date (day 0, before any discount date); a
    // percentage that is no number still cancels.
    fx.Titulo({{"SEQUENCIAL_TITULO_RECEBER", 4}, {"DESCONTO", Variant()}});
    fx.Titulo({{"SEQUENCIAL_TITULO_RECEBER", 5}, {"DESCONTO", "5,x"}});
    // No movement date is set on these rows.
    for (double titulo : {4, 5}) {
        cdsRetorno.Append();
        cdsRetorno.FieldByName("CODIGO_OCORRENCIA").SetAsFloat(6);
        cdsRetorno.FieldByName("VALOR_PAGO").SetAsFloat(95);
        if (titulo == 4) {
            form.PreencheDetalheRetorno(true, true, 1, 1, titulo, true, true, true);
            EXPECT_DOUBLE_EQ(cdsRetorno.FieldByName("VALOR_DESCONTO").AsFloat(), 5);  // the shortfall
            EXPECT_DOUBLE_EQ(cdsRetorno.FieldByName("VALOR_BRUTO").AsFloat(), 100);
        } else {
            EXPECT_THROW(form.PreencheDetalheRetorno(true, true, 1, 1, titulo, true, true, true), ConversionError);
        }
        cdsRetorno.Cancel();
    }

    // The operation date, not the movement date, decides whether it was overdue.
    cdsRetorno.Append();
    cdsRetorno.FieldByName("CODIGO_OCORRENCIA").SetAsFloat(6);
    cdsRetorno.FieldByName("DATA_MOVIMENTO").SetAsDateTime(k15Mar);
    cdsRetorno.FieldByName("DATA_OPERACAO").SetAsDateTime(fmt::EncodeDate(2024, 2, 1));
    cdsRetorno.FieldByName("VALOR_PAGO").SetAsFloat(100);
    // The operation date 01/02 falls before title 1's due date of 01/03, while the movement date
    // 15/03 falls after it; the row is not overdue.
    form.PreencheDetalheRetorno(true, true, 1, 1, 1, true, true, true);
    EXPECT_EQ(cdsRetorno.FieldByName("VENCIDO").AsInteger(), 0);
    cdsRetorno.Cancel();

    struct Nota {
        double titulo, conta;
        int ocorrencia;
        bool achou;
        const char* obs;
    };
    // Title 0 means no title, and account 0 means no account.
    const Nota notas[] = {
        {0, 1, 6, false, "Chave Tít(0) não encontrado!"},
        {0, 0, 6, false, "Chave Tít(0) Chave Conta Corrente(0) não encontrados!"},
        {1, 0, 6, false, "Chave Tít(1) Chave Conta Corrente(0) não encontrados!"},
        {1, 1, 44, true,
         "Chave Tít(1) - Código Instrução (44) Não Cadastrado para esse Banco. Por favor Verifique no cadasro de "
         "Instrução Cobrança, Grade Instrução Banco !"},
    };
    for (const Nota& n : notas) {
        cdsRetorno.Append();
        cdsRetorno.FieldByName("CODIGO_OCORRENCIA").SetAsFloat(n.ocorrencia);
        cdsRetorno.FieldByName("VALOR_PAGO").SetAsFloat(50);
        // Returns false when the title or the account is not found. The unregistered occurrence 44
        // still returns true, but with a note.
        EXPECT_EQ(form.PreencheDetalheRetorno(true, true, n.conta, n.conta, n.titulo, true, true, true), n.achou);
        EXPECT_EQ(cdsRetorno.FieldByName("OBS_IMPORTACAO").AsString(), n.obs);
        EXPECT_TRUE(cdsRetorno.FieldByName("VALOR_BRUTO").IsNull()) << n.obs;  // no split
        cdsRetorno.Cancel();
    }
    // The account-only row still fills the account and agency.
    cdsRetorno.Append();
    cdsRetorno.FieldByName("CODIGO_OCORRENCIA").SetAsFloat(6);
    // Title 0 on account 1: the account fields are filled, and CODIGO_HISTORICO is 0 here, where
    // title 1's row got 101.
    form.PreencheDetalheRetorno(true, true, 1, 1, 0, true, true, true);
    EXPECT_EQ(cdsRetorno.FieldByName("NUMERO_CONTA_CORRENTE").AsString(), "54321");
    EXPECT_EQ(cdsRetorno.FieldByName("DIGITO_AGENCIA").AsString(), "5");
    EXPECT_EQ(cdsRetorno.FieldByName("ATUALIZA_NOSSO_NUMERO").AsInteger(), 1);
    EXPECT_EQ(cdsRetorno.FieldByName("CODIGO_HISTORICO").AsFloat(), 0);
    cdsRetorno.Cancel();
}

}  // namespace
}  // namespace korva::teste
