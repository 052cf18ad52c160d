// The bureau's four forms driven as a user would, through the scripted
// driver, on the stand-in database: the whole way of one batch first, then
// the edge cases of each form.
#include <sqlite3.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "boavista/detalhe_retorno.h"
#include "boavista/detalhes_arquivo.h"
#include "boavista/importar_arquivos.h"
#include "boavista/lista_retornos.h"
#include "frame/global_library.h"
#include "frame/log_file.h"
#include "frame/retorno_boavista.h"
#include "linhas.h"
#include "platform/base/cp1252.h"
#include "platform/base/errors.h"
#include "platform/base/format.h"
#include "platform/base/textfile.h"
#include "platform/base/utf8.h"
#include "platform/db/query.h"
#include "tests/support/scripted_driver.h"
#include "tests/support/test_database.h"
#include "tests/support/test_session.h"

// The library's exported launcher of the list. Called with a null first argument and Modal 1, it
// shows the list modally, and the steps queued on the driver run inside that showing.
extern "C" void Ex_F_RetornoBoaVista(const void*, unsigned char Modal);

namespace korva {
namespace {

namespace fs = std::filesystem;
using ui::mrCancel;
using ui::mrNo;
using ui::mrOk;
using ui::mrYes;

// Names by which the driver matches each queued step to a form: the list, the batch editor, the
// import dialog and the company view.
constexpr const char* kLista = "F_RetornoBoaVista";
constexpr const char* kEditor = "F_RetornoBoaVistaDetalhe";
constexpr const char* kDialogo = "F_RetornoBoaVistaDetalheImportarArquivosRetorno";
constexpr const char* kVisao = "F_ArquivoRetornoBoaVistaDetalhes";

// One clients line of 251 characters.
std::string LinhaClientes(const std::string& cnpj, const std::string& razao) {
    // Fifteen pieces of 11, 11, 30, 14, 55, 15, 15, 4, 8, 8, 8, 3, 8, 11 and 50 characters make
    // 251. utf8::PadRight counts characters, so a name with accents keeps its width in characters
    // though it has more bytes. It never cuts, so a longer CNPJ or name lengthens the line.
    return "00000000001" "00000000045" + utf8::PadRight("CARTEIRA PRINCIPAL", 30) + utf8::PadRight(cnpj, 14) +
           utf8::PadRight(razao, 55) + utf8::PadRight("INT-1", 15) + std::string(15, ' ') + "B2C3" "15012024" +
           std::string(8, ' ') + "01022024" "SNS" "01012023" + utf8::PadRight("777", 11) + std::string(50, ' ');
}

// The report of Alfa: two overdue titles in reais, one protest in a currency
// of no name, the city with an accent, a partner with both a CPF and a CNPJ
// and one complementary line.
const char* kRelatorioAlfa =
    "@01 12345678000190@E0 2@E11@E2000123450@E3 3@E415012024@E5000001000@E7000100000@80 1@819@82000050000"
    "@15SÃO PAULO@17SP@R0 1@R11@R212345678901@R311222333000181@R4SÓCIO UM@R51@R6005000@R801012020"
    "@O0INFORMAÇÃO UM@";

// Each test gets a fresh database and a folder of its own. Client 100 holds Alfa's CNPJ, so Alfa's
// item matches a client and Beta's does not. The folder holds two pairs of files: clients and
// report of 01/02/2024, and another pair of 02/02/2024 for Gama.
class Formularios : public ::testing::Test {
protected:
    void SetUp() override {
        session_ = std::make_unique<LibrarySession>(tdb_);
        tdb_.Insert("KORVA_FIN.CLIENTE", {{"CODIGO_CLIENTE", 100}, {"CGC", "12345678000190"}});
        // The process id and the test's name keep runs and tests from sharing a folder.
        dir_ = fs::temp_directory_path() / ("korva-bv-teste-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
        // What the forms log goes with the test's folder.
        SetLogFolderForTesting((dir_ / "LogPDV").string() + "/");
        // The clients file is written in UTF-8 and the report in CP1252. The stored copies are
        // both compared with the UTF-8 text, so each file is read in its own encoding.
        clientes_ = Arquivo("CLIENTES_01022024.wri", LinhaClientes("12345678000190", "EMPRESA ALFA AÇÚCAR LTDA") +
                                                         "\r\n" + LinhaClientes("98765432000110", "EMPRESA BETA SA") +
                                                         "\r\n");
        gerenciador_ = Arquivo("GERENCIADOR_01022024.txt", cp1252::FromUtf8(std::string(kRelatorioAlfa) + "\r\n"));
        clientes2_ = Arquivo("CLIENTES_02022024.wri", LinhaClientes("11222333000181", "EMPRESA GAMA ME") + "\r\n");
        gerenciador2_ = Arquivo("GERENCIADOR_02022024.txt", "@01 11222333000181@E0 1@\r\n");
    }
    void TearDown() override {
        EXPECT_EQ(driver_.Verdict(), "");
        // The session is freed before the log folder is reset and the test's folder removed.
        session_.reset();
        SetLogFolderForTesting({});
        std::error_code ec;
        // The error_code overload keeps a failed removal from throwing out of TearDown.
        fs::remove_all(dir_, ec);
    }

    // The lines of the log of the forms' errors so far ("" when none).
    std::string LogDeErros() const {
        const fs::path arquivo = LogFilePath("");
        std::string texto;
        // With no log file yet the text stays empty, so any search in it finds nothing.
        if (!fs::exists(arquivo)) return texto;
        const TextFileReader log(arquivo.string());
        for (std::size_t i = 0; i < log.LineCount(); ++i) texto += log.Line(i) + "\n";
        return texto;
    }

    std::string Arquivo(const std::string& name, const std::string& bytes) {
        const std::string path = (dir_ / name).string();
        // Binary mode writes the bytes as given, so "\r\n" is not changed and CP1252 bytes stay
        // single bytes.
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    // Values come back as text, with a null as "<null>"; One takes the first column of the first
    // row and throws through at() when there is none.
    std::vector<std::vector<std::string>> Rows(const std::string& sql) { return boavista_test::Linhas(sql); }
    std::string One(const std::string& sql) { return Rows(sql).at(0).at(0); }
    // The sum over the five tables that hold a batch's items and report parts; 0 means none of
    // them holds a row of any batch.
    int Filhos() {
        int n = 0;
        for (const char* t : {"ITEM_RETORNO_BOA_VISTA", "RETORNO_BOA_VISTA_GERENC_CART", "SOCIOS_ADMINISTRADORES",
                              "PARTICIPACAO_OUTRAS_EMPRESAS", "COMPLEMENTARES_INFORMACOES"})
            n += std::stoi(One(std::string("SELECT COUNT(*) FROM KORVA_FIN.") + t));
        return n;
    }
    // The batch's stamps, stored names and copies, items and reports.
    std::vector<std::vector<std::string>> Lote() {
        // Row 0 holds, in order: the client count, both stored names, both stored texts, the
        // import user and date, and the processing user and date. So lote[0][7] is the processing
        // user. With one batch of two items the result has four rows, the last being Filhos().
        auto r = Rows(
            "SELECT QUANTIDADE_CLIENTES, NOME_ARQUIVO_CLIENTES, NOME_ARQUIVO_GERENCIADOR, ARQUIVO_CLIENTES,"
            " ARQUIVO_GERENCIADOR, USUARIO_IMPORTACAO, DATA_IMPORTACAO, USUARIO_PROCESSAMENTO, DATA_PROCESSAMENTO"
            " FROM KORVA_FIN.RETORNO_BOA_VISTA");
        for (auto& i : Rows("SELECT ID_ITEM_RETORNO_BOA_VISTA, CNPJ, CODIGO_CLIENTE FROM"
                            " KORVA_FIN.ITEM_RETORNO_BOA_VISTA ORDER BY 1"))
            r.push_back(i);
        r.push_back({std::to_string(Filhos())});
        return r;
    }
    void Sql(const std::string& native) {
        char* err = nullptr;
        // Runs on the admin handle, outside the library's connection and its transaction; an
        // ASSERT in a void helper leaves only the helper.
        ASSERT_EQ(sqlite3_exec(tdb_.Admin().Handle(), native.c_str(), nullptr, nullptr, &err), SQLITE_OK) << err;
    }
    // Picks both files in the import dialog.
    void Escolhe(const std::string& clientes, const std::string& gerenciador) {
        // Each click opens a file dialog, which the driver answers with the given path.
        driver_.Click(kDialogo, "Btn_SelecionarArquivoCliente").ChooseFile(clientes);
        driver_.Click(kDialogo, "Btn_SelecionarArquivoGerenciador").ChooseFile(gerenciador);
    }

    template <class T>
    static T& Em(ui::Form& f, const char* name) {
        // A missing control throws instead of giving a null, so a renamed control fails the step
        // with its name and form.
        T* c = f.Find<T>(name);
        if (!c) throw std::logic_error(std::string("no ") + name + " on " + f.Name());
        return *c;
    }

    // Members are destroyed in reverse order: scoped_ goes before driver_, which it refers to, and
    // session_ before tdb_, on which it was opened.
    db::TestDatabase tdb_;
    std::unique_ptr<LibrarySession> session_;
    ui::ScriptedDriver driver_;
    ui::ScopedDriver scoped_{driver_};
    fs::path dir_;
    std::string clientes_, gerenciador_, clientes2_, gerenciador2_;
};

// Act, Click, Answer and the other driver calls only queue steps for the named forms. Nothing runs
// until Ex_F_RetornoBoaVista at the end shows the list. That is why the locals are captured by
// reference, filled in one step and read in a later one.
TEST_F(Formularios, OneBatchFromNewToDeletedThroughTheFourForms) {
    std::string aberto_clientes, aberto_gerenciador, pasta;
    std::vector<std::vector<std::string>> antes;

    // The list opens on today's (empty) period; New opens the editor.
    driver_.Act(kLista, [&](ui::Form& f) {
        EXPECT_EQ(Em<ui::DBGrid>(f, "View_ArquivoRetorno").InfoText(), "0 de 0");
        // Alter stays off while the grid has no row.
        EXPECT_FALSE(Em<ui::SpeedButton>(f, "btnAltera").Enabled());
        Em<ui::SpeedButton>(f, "btnNovo").Click();
    });
    driver_.Act(kEditor, [&](ui::Form& f) {
        // Id 1 is shown before the batch exists in the table, and only importing is possible.
        EXPECT_EQ(Em<ui::DBEdit>(f, "Edt_IdRetorno").FieldText(), "1");
        EXPECT_TRUE(Em<ui::SpeedButton>(f, "SpB_ImportarArquivos").Enabled());
        EXPECT_FALSE(Em<ui::SpeedButton>(f, "SpB_ProcessarRetorno").Enabled());
        EXPECT_EQ(One("SELECT COUNT(*) FROM KORVA_FIN.RETORNO_BOA_VISTA"), "0");  // not stored yet
        Em<ui::SpeedButton>(f, "SpB_ImportarArquivos").Click();
    });
    Escolhe(clientes_, gerenciador_);
    driver_.Act(kDialogo, [&](ui::Form& f) {
        EXPECT_EQ(One("SELECT COUNT(*) FROM KORVA_FIN.RETORNO_BOA_VISTA"), "1");  // stored before the import
        EXPECT_EQ(Em<ui::Edit>(f, "Edt_ArquivoClientes").Text(), "CLIENTES_01022024.wri");
        Em<ui::SpeedButton>(f, "B_OK").Click();
    });
    // The items, their colours, the stamps and the stored copies.
    driver_.Act(kEditor, [&](ui::Form& f) {
        auto& grade = Em<ui::DBGrid>(f, "View_ImportacaoArquivoRetorno");
        // Two rows, one for each clients line, counted from 1 as CellText takes them.
        ASSERT_EQ(grade.RowCount(), 2);
        // Column 0 is the client code: 100 from the fixture for Alfa, empty for Beta, whose name
        // is then drawn red.
        EXPECT_EQ(grade.CellText(1, 0), "100");
        EXPECT_EQ(grade.CellText(1, 1), "12.345.678/0001-90");
        EXPECT_EQ(grade.CellText(1, 2), "EMPRESA ALFA AÇÚCAR LTDA");
        EXPECT_EQ(grade.CellText(2, 0), "");
        EXPECT_EQ(grade.CellDrawStyle(1, 2).font_color, ui::clBlack);
        EXPECT_EQ(grade.CellDrawStyle(2, 2).font_color, ui::clRed);
        EXPECT_TRUE(Em<ui::SpeedButton>(f, "BtnDetalheGeranciamentoCarteira").Enabled());
        EXPECT_TRUE(Em<ui::SpeedButton>(f, "SpB_ProcessarRetorno").Enabled());
        // The editor keeps the full path that was picked, while the list shows the name cut.
        EXPECT_EQ(Em<ui::DBEdit>(f, "Edt_NomeArquivoClientes").FieldText(), clientes_);
        const auto lote = Lote();
        // The client count is the number of items.
        EXPECT_EQ(lote[0][0], "2");
        EXPECT_EQ(lote[0][3], LinhaClientes("12345678000190", "EMPRESA ALFA AÇÚCAR LTDA") + "\r\n" +
                                  LinhaClientes("98765432000110", "EMPRESA BETA SA") + "\r\n");
        EXPECT_EQ(lote[0][4], std::string(kRelatorioAlfa) + "\r\n");  // decoded as CP1252, not UTF-8
        EXPECT_EQ(lote[0][5], db::TestDatabase::kUser);
        // Imported but not processed: the import date is set and the processing user is still
        // null.
        EXPECT_NE(lote[0][6], "<null>");
        EXPECT_EQ(lote[0][7], "<null>");
    });
    // The company view of the first item.
    driver_.DblClickRow(kEditor, "View_ImportacaoArquivoRetorno", 1);
    driver_.Act(kVisao, [&](ui::Form& f) {
        // The concrete form's members are reached through a cast of the form the driver passes.
        auto& v = static_cast<TF_ArquivoRetornoBoaVistaDetalhes&>(f);
        EXPECT_EQ(v.PgC_DetalhesArquivos->ActivePageIndex(), 0);
        EXPECT_EQ(v.Campo("CLIENTE")->FieldText(), "12.345.678/0001-90 - EMPRESA ALFA AÇÚCAR LTDA");
        EXPECT_EQ(v.Campo("TITULO_VENCIDOS_QUANTIDADE")->FieldText(), "2");
        EXPECT_EQ(v.Campo("TITULO_VENCIDO_MOEDA")->FieldText(), "Real");
        EXPECT_EQ(v.Campo("TITULO_VENCIDO_VALOR_TOTAL")->FieldText(), "1.234,50");
        EXPECT_EQ(v.Campo("TITULO_VENCIDO_VALOR_PRIMEIRO")->FieldText(), "10,00");
        EXPECT_EQ(v.Campo("TITULO_VENCIDO_DATA_PRIMEIRO")->FieldText(), "15/01/2024");
        EXPECT_EQ(v.Campo("PROTESTO_MOEDA")->FieldText(), "");  // a code of no currency
        EXPECT_EQ(v.Campo("PROTESTO_VALOR_TOTAL")->FieldText(), "500,00");
        EXPECT_EQ(v.Campo("CONSULTADO_CIDADE")->FieldText(), "SÃO PAULO");
        EXPECT_EQ(v.Campo("ALTERACAO_RATING")->FieldText(), "15/01/2024");
        ASSERT_EQ(v.View_Socios_Administradores->RowCount(), 1);
        EXPECT_EQ(v.View_Socios_Administradores->CellText(1, 1), "Pessoa física");
        EXPECT_EQ(v.View_Socios_Administradores->CellText(1, 2), "12345678901");  // the CPF, not the CNPJ
        EXPECT_FALSE(v.View_Socios_Administradores->Columns(0).visible);
        ASSERT_EQ(v.View_Complementares_Informacoes->RowCount(), 1);
        EXPECT_EQ(v.View_Complementares_Informacoes->CellText(1, 0), "INFORMAÇÃO UM");
        // The view only reads: Cancel is hidden and OK is labelled Sair.
        EXPECT_FALSE(v.B_Cancela->Visible());
        EXPECT_EQ(v.B_OK->Caption(), "&Sair");
        v.B_OK->Click();
    });
    // The second item has no report: no detail, and a double click does nothing.
    driver_.Act(kEditor, [&](ui::Form& f) {
        auto& grade = Em<ui::DBGrid>(f, "View_ImportacaoArquivoRetorno");
        // Row 2 is Beta: the double click opens nothing, so no step is queued for the view.
        grade.CellDblClick(2, 0);
        EXPECT_FALSE(Em<ui::SpeedButton>(f, "BtnDetalheGeranciamentoCarteira").Enabled());
    });
    // Process, then undo.
    driver_.Click(kEditor, "SpB_ProcessarRetorno")
        .Answer(mrYes, "Deseja Processar os arquivos de Cliente e Gerenciador de Carteira?")
        .Answer(mrOk, "Processamento Concluído!");
    // Processing stamps the user and date, turns the same button into the undo and locks
    // importing.
    driver_.Act(kEditor, [&](ui::Form& f) {
        const auto lote = Lote();
        EXPECT_EQ(lote[0][7], db::TestDatabase::kUser);
        EXPECT_NE(lote[0][8], "<null>");
        EXPECT_EQ(Em<ui::SpeedButton>(f, "SpB_ProcessarRetorno").Caption(), "&Desfazer Processar");
        EXPECT_TRUE(Em<ui::SpeedButton>(f, "SpB_ProcessarRetorno").Enabled());
        EXPECT_FALSE(Em<ui::SpeedButton>(f, "SpB_ImportarArquivos").Enabled());
    });
    // A second click asks to undo and clears both processing stamps.
    driver_.Click(kEditor, "SpB_ProcessarRetorno")
        .Answer(mrYes, "Deseja Desfazer o Processamento dos arquivos de Cliente e Gerenciador de Carteira?")
        .Answer(mrOk, "Processamento Concluído!");
    driver_.Act(kEditor, [&](ui::Form& f) {
        const auto lote = Lote();
        EXPECT_EQ(lote[0][7], "<null>");
        EXPECT_EQ(lote[0][8], "<null>");
        EXPECT_EQ(Em<ui::SpeedButton>(f, "SpB_ProcessarRetorno").Caption(), "&Processar Retorno");
        EXPECT_TRUE(Em<ui::SpeedButton>(f, "SpB_ImportarArquivos").Enabled());
        // The next import fails where the files' text is stored.
        antes = lote;
        // The trigger aborts any update of ARQUIVO_CLIENTES, so the reimport fails when storing
        // the files' text, after its other work. The quoted name is one table whose name holds the
        // dot.
        Sql("CREATE TRIGGER FALHA_TESTE BEFORE UPDATE OF ARQUIVO_CLIENTES ON \"KORVA_FIN.RETORNO_BOA_VISTA\" "
            "BEGIN SELECT RAISE(ABORT, 'falha de teste'); END");
        Em<ui::SpeedButton>(f, "SpB_ImportarArquivos").Click();
    });
    Escolhe(clientes2_, gerenciador2_);
    // Yes to overwriting, then the database error box; the dialog stays open with no result, and
    // the step cancels it.
    driver_.Click(kDialogo, "B_OK")
        .Answer(mrYes, "Deseja importar os arquivos novamente e sobrepor as informações atuais?")
        .Answer(mrOk, "Erro ao executar a consulta SQL: ")
        .Act(kDialogo, [&](ui::Form& f) {
            EXPECT_EQ(Lote(), antes);  // rolled back: old items, stamps and copies
            EXPECT_EQ(f.ModalResult(), ui::mrNone);
            f.SetModalResult(mrCancel);
        });
    driver_.Act(kEditor, [&](ui::Form& f) {
        // Dropped so that nothing later in the script is stopped by it.
        Sql("DROP TRIGGER FALHA_TESTE");
        EXPECT_EQ(Lote(), antes);
        EXPECT_EQ(Em<ui::DBGrid>(f, "View_ImportacaoArquivoRetorno").RowCount(), 2);
        // Sair on the editor goes back to the list, where the next steps run.
        Em<ui::SpeedButton>(f, "B_Sair").Click();
    });
    // Back in the list: the stored files open from a private folder.
    driver_.Act(kLista, [&](ui::Form& f) {
        auto& grade = Em<ui::DBGrid>(f, "View_ArquivoRetorno");
        ASSERT_EQ(grade.RowCount(), 1);
        EXPECT_EQ(grade.InfoText(), "1 de 1");
        EXPECT_EQ(grade.CellText(1, 3), "CLIENTES_01022024");  // the path is cut at "/"
        EXPECT_EQ(grade.CellText(1, 4), "GERENCIADOR_01022024");
        EXPECT_EQ(grade.CellText(1, 2), "2");
    });
    // Each cell button writes the stored copy to a file and opens it, and the driver records the
    // path; the report comes first here.
    driver_.ClickCellButton(kLista, "View_ArquivoRetorno", 1, "ARQUIVO_NOME_GERENCIADOR");
    driver_.ClickCellButton(kLista, "View_ArquivoRetorno", 1, "ARQUIVO_NOME_CLIENTES");
    driver_.ClickCellButton(kLista, "View_ArquivoRetorno", 1, "ARQUIVO_NOME_CLIENTES");
    driver_.Act(kLista, [&](ui::Form& f) {
        ASSERT_EQ(driver_.Opened().size(), 3u);
        aberto_gerenciador = driver_.Opened()[0];
        aberto_clientes = driver_.Opened()[1];
        EXPECT_EQ(driver_.Opened()[2], aberto_clientes);  // the same file, written again
        pasta = static_cast<TF_RetornoBoaVista&>(f).PastaTemporaria();
        // Fixed names inside the list's own folder, so each opening rewrites the same file.
        EXPECT_EQ(aberto_clientes, pasta + "/Arquivo Clientes - Leitura.txt");
        EXPECT_EQ(aberto_gerenciador, pasta + "/Arquivo Gerenciador Carteira - Leitura.txt");
        struct stat st {};
        ASSERT_EQ(::stat(pasta.c_str(), &st), 0);
        // Folder and file are open to their owner alone: 0700 and 0600.
        EXPECT_EQ(st.st_mode & 0777, 0700u);
        ASSERT_EQ(::stat(aberto_clientes.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0600u);
        // Byte for byte the files as they were read.
        EXPECT_EQ(ReadFileBytes(aberto_gerenciador), ReadFileBytes(gerenciador_));
        // The clients copy is the stored text encoded in CP1252, so it differs from the UTF-8 file
        // that was picked. The report copy matches its file because that file was CP1252 already.
        EXPECT_EQ(ReadFileBytes(aberto_clientes), cp1252::FromUtf8(Lote()[0][3]));
        Em<ui::SpeedButton>(f, "btnExclui").Click();
    });
    driver_.Answer(mrYes, "Deseja excluir registro?");
    driver_.Act(kLista, [&](ui::Form& f) {
        EXPECT_EQ(Em<ui::DBGrid>(f, "View_ArquivoRetorno").RowCount(), 0);
        EXPECT_EQ(One("SELECT COUNT(*) FROM KORVA_FIN.RETORNO_BOA_VISTA"), "0");
        // Deleting the batch removes its rows in all five child tables too.
        EXPECT_EQ(Filhos(), 0);
        Em<ui::SpeedButton>(f, "btnSair").Click();
    });

    // Runs the whole script and returns once btnSair has closed the list.
    Ex_F_RetornoBoaVista(nullptr, 1);
    EXPECT_EQ(F_RetornoBoaVista, nullptr);
    EXPECT_FALSE(HaFormulariosBoaVistaAbertos());
    EXPECT_FALSE(pasta.empty());
    // Closing the last list removes its folder, together with the copies in it.
    EXPECT_FALSE(fs::exists(pasta));
    for (ui::Form* f : ui::App().Forms()) EXPECT_NE(f->Name(), kLista);
}

// --- the list ---------------------------------------------------------------

TEST_F(Formularios, LeavingANewBatchWithSairStoresIt) {
    // Sair on a new batch stores it with no client count, since nothing was imported.
    driver_.Click(kLista, "btnNovo").Click(kEditor, "B_Sair");
    driver_.Act(kLista, [&](ui::Form& f) {
        EXPECT_EQ(Em<ui::DBGrid>(f, "View_ArquivoRetorno").RowCount(), 1);
        EXPECT_EQ(Rows("SELECT ID_RETORNO_BOA_VISTA, QUANTIDADE_CLIENTES FROM KORVA_FIN.RETORNO_BOA_VISTA"),
                  (std::vector<std::vector<std::string>>{{"1", "<null>"}}));
        EXPECT_TRUE(Em<ui::SpeedButton>(f, "btnAltera").Enabled());
    });
    // Alter through a double click on the row, leaving it unchanged.
    driver_.DblClickRow(kLista, "View_ArquivoRetorno", 1).Click(kEditor, "B_Sair").Click(kLista, "btnSair");
    // One showing of the list runs both visits: the new batch, then the double click that opens it
    // for change.
    Ex_F_RetornoBoaVista(nullptr, 1);
    EXPECT_EQ(One("SELECT COUNT(*) FROM KORVA_FIN.RETORNO_BOA_VISTA"), "1");
}

TEST_F(Formularios, TheListShowsStoredNamesWithoutFolderOrExtensionAndButtonsOnlyWhereThereIsOne) {
    const double hoje = fmt::Today();
    // Inserts a batch with the given id and date; a null name leaves that column null.
    auto lote = [&](int id, double data, const char* clientes, const char* gerenciador) {
        db::TestDatabase::Row r{{"ID_RETORNO_BOA_VISTA", id}, {"DATA", data::Variant::FromDateTime(data)}};
        if (clientes) r.push_back({"NOME_ARQUIVO_CLIENTES", clientes});
        if (gerenciador) r.push_back({"NOME_ARQUIVO_GERENCIADOR", gerenciador});
        tdb_.Insert("KORVA_FIN.RETORNO_BOA_VISTA", r);
    };
    // Backslash folders are cut like slash ones. In "/home/u/x.y/CLIENTES.DE.HOJE.wri" only the
    // last extension goes, not the dots of the folder or of the name.
    lote(3, hoje - 1, "C:\\Retornos\\CLIENTES_31012024.wri", nullptr);
    lote(2, hoje, "CLIENTES_01022024.wri", "C:\\Retornos\\GERENCIADOR");  // no folder; no extension
    lote(1, hoje, "/home/u/x.y/CLIENTES.DE.HOJE.wri", "C:\\a.b\\GERENCIADOR");
    lote(4, hoje, nullptr, nullptr);  // never imported
    // Shown without a modal loop, so the test drives the form through its members and the driver
    // only answers boxes.
    LancaRetornoBoaVista(&CriaRetornoBoaVista, false);
    ASSERT_NE(F_RetornoBoaVista, nullptr);
    TF_RetornoBoaVista& f = *F_RetornoBoaVista;
    ui::DBGrid& g = *f.View_ArquivoRetorno;
    // For each row: the id, both names as shown, and whether each name cell has a button.
    auto linhas = [&] {
        std::vector<std::vector<std::string>> out;
        for (int r = 1; r <= g.RowCount(); ++r)
            out.push_back({g.CellText(r, 0), g.CellText(r, 3), g.CellText(r, 4), g.CellEditor(r, 3) ? "botão" : "-",
                           g.CellEditor(r, 4) ? "botão" : "-"});
        return out;
    };
    using L = std::vector<std::vector<std::string>>;
    // Today's batches in ascending id order; a null name gets no button.
    EXPECT_EQ(linhas(), (L{{"1", "CLIENTES.DE.HOJE", "", "botão", "-"},
                           {"2", "CLIENTES_01022024", "", "botão", "-"},
                           {"4", "", "", "-", "-"}}));
    // A start one day back brings batch 3 in.
    f.cxDataInicial->SetDate(hoje - 1);
    f.btnLocaliza->Click();
    EXPECT_EQ(g.RowCount(), 4);
    EXPECT_EQ(g.CellText(4, 0), "3");  // the day before comes after
    EXPECT_EQ(g.CellText(4, 3), "CLIENTES_31012024");
    // A period that ends before it starts is refused and the list stays.
    f.cxDataFinal->SetDate(hoje - 2);
    // The answer is queued before the click that raises the box.
    driver_.Answer(mrOk, "ATENÇÃO: A data final deve ser maior ou igual a data inicial.");
    f.btnLocaliza->Click();
    EXPECT_EQ(g.RowCount(), 4);
    // Frees the modeless list and clears F_RetornoBoaVista.
    LiberaFormulariosBoaVista();
    EXPECT_EQ(F_RetornoBoaVista, nullptr);
}

// Each modeless list opens its own MainTable; F_RetornoBoaVista points at the newest.
TEST_F(Formularios, TwoModelessListsKeepTheirOwnBatchesAndTheModalLaunchChecksTheClocks) {
    LancaRetornoBoaVista(&CriaRetornoBoaVista, false);
    TF_RetornoBoaVista* primeira = F_RetornoBoaVista;
    LancaRetornoBoaVista(&CriaRetornoBoaVista, false);
    TF_RetornoBoaVista* segunda = F_RetornoBoaVista;
    ASSERT_NE(primeira, segunda);
    EXPECT_NE(primeira->MainTable, segunda->MainTable);
    delete segunda;
    EXPECT_EQ(F_RetornoBoaVista, nullptr);  // only the last one is named there
    EXPECT_TRUE(primeira->Visible());
    // The first list still searches after the second one is gone.
    primeira->btnLocaliza->Click();
    LiberaFormulariosBoaVista();

    // Clocks more than three hours apart: warned, not shown, freed.
    const std::size_t mostrados = driver_.Shown().size();
    driver_.Answer(mrOk, "Data/hora do servidor é muito diferente do computador local.");
    // The two clocks differ by 0.126 day, which is 3.024 hours and just past three, so the modal
    // launch warns and shows nothing.
    LancaRetornoBoaVista(&CriaRetornoBoaVista, true, {[] { return 45000.0; }, [] { return 45000.126; }});
    EXPECT_EQ(F_RetornoBoaVista, nullptr);
    EXPECT_FALSE(HaFormulariosBoaVistaAbertos());
    EXPECT_EQ(driver_.Shown().size(), mostrados);
}

// --- the editor -----------------------------------------------------------------

class Editor : public Formularios {
protected:
    // Batch 1 is stored and the editor is created but not shown, with lote_ as its MainTable, so
    // its methods can be called directly.
    void SetUp() override {
        Formularios::SetUp();
        tdb_.Insert("KORVA_FIN.RETORNO_BOA_VISTA", {{"ID_RETORNO_BOA_VISTA", 1}});
        editor_.reset(ui::CreateForm<TF_RetornoBoaVistaDetalhe>(nullptr));
        Abre();
        editor_->MainTable = &lote_;
    }
    void TearDown() override {
        // The editor goes first, as it holds a pointer to lote_.
        editor_.reset();
        lote_.Close();
        Formularios::TearDown();
    }
    void Abre() {
        lote_.SetConnection(Global_Library->DBXConnection);
        // All batches in id order, with cached updates, so edits stay in the query until they are
        // applied.
        lote_.SQL().SetText("SELECT * FROM KORVA_FIN.RETORNO_BOA_VISTA ORDER BY ID_RETORNO_BOA_VISTA");
        lote_.SetCachedUpdates(true);
        // Closing first lets a second call reopen the query and read rows changed through tdb_.
        lote_.Close();
        lote_.Open();
    }
    db::Query lote_;
    std::unique_ptr<TF_RetornoBoaVistaDetalhe> editor_;
};

// Importing is allowed only while neither processing stamp is set. Processing needs both import
// stamps, or both processing stamps, which turn it into the undo. Case 6, a processing user
// without a date, locks both buttons.
TEST_F(Editor, TheActionButtonsFollowTheBatchsStamps) {
    struct Case {
        bool usuario_imp, data_imp, usuario_proc, data_proc;
        bool importa, processa;
        const char* legenda;
    } cases[] = {
        {false, false, false, false, true, false, "&Processar Retorno"},   // new
        {true, true, false, false, true, true, "&Processar Retorno"},      // imported
        {true, false, false, false, true, false, "&Processar Retorno"},    // one import stamp only
        {false, true, false, false, true, false, "&Processar Retorno"},
        {true, true, true, true, false, true, "&Desfazer Processar"},      // processed
        {false, false, true, true, false, true, "&Desfazer Processar"},
        {true, true, true, false, false, false, "&Processar Retorno"},     // one processing stamp only
        {true, true, false, true, false, false, "&Processar Retorno"},
    };
    for (const Case& c : cases) {
        tdb_.Exec("UPDATE KORVA_FIN.RETORNO_BOA_VISTA SET USUARIO_IMPORTACAO = :1, DATA_IMPORTACAO = :2, "
                  "USUARIO_PROCESSAMENTO = :3, DATA_PROCESSAMENTO = :4",
                  {c.usuario_imp ? data::Variant("A") : data::Variant(),
                   c.data_imp ? data::Variant::FromDateTime(45000) : data::Variant(),
                   c.usuario_proc ? data::Variant("B") : data::Variant(),
                   c.data_proc ? data::Variant::FromDateTime(45001) : data::Variant()});
        Abre();
        editor_->AtualizaBotoesRetorno();
        // The case's index, taken from its place in the array, labels each failure.
        const std::string caso = std::to_string(&c - cases);
        EXPECT_EQ(editor_->SpB_ImportarArquivos->Enabled(), c.importa) << caso;
        EXPECT_EQ(editor_->SpB_ProcessarRetorno->Enabled(), c.processa) << caso;
        EXPECT_EQ(editor_->SpB_ProcessarRetorno->Caption(), c.legenda) << caso;
        EXPECT_EQ(editor_->SpB_ProcessarRetorno->Hint(), c.processa && !c.importa
                                                             ? "Desfazer o Processamento do Arquivo de Retorno"
                                                             : "Processar Arquivo de Retorno")
            << caso;
        // Without the right to change the batch both stay locked.
        editor_->NO_Update = true;
        // With NO_Update both buttons go off, and the click handler called directly still throws,
        // so the right is checked in the handler itself.
        editor_->AtualizaBotoesRetorno();
        EXPECT_FALSE(editor_->SpB_ImportarArquivos->Enabled()) << caso;
        EXPECT_FALSE(editor_->SpB_ProcessarRetorno->Enabled()) << caso;
        EXPECT_THROW(editor_->SpB_ImportarArquivosClick(), Error) << caso;
        editor_->NO_Update = false;
    }
}

TEST_F(Editor, AProcessingErrorIsShownAndLeavesTheBatchAsItWas) {
    editor_->AtualizaBotoesRetorno();  // not imported: the routine refuses "P"
    // The routine's message reaches the box after the editor's prefix.
    driver_.Answer(mrOk, "Erro ao processar o retorno: ORA-20003: o lote 1 não foi importado");
    editor_->ProcessarArquivosRetorno();
    EXPECT_EQ(driver_.Boxes().back().kind, ui::DialogKind::Plain);
    EXPECT_EQ(One("SELECT COUNT(*) FROM KORVA_FIN.RETORNO_BOA_VISTA WHERE USUARIO_PROCESSAMENTO IS NULL"), "1");
    // The failed call leaves no transaction open.
    EXPECT_FALSE(Global_Library->DBXConnection->InTransaction());
}

// A new row whose key collides with batch 1, so the save that the import click does first fails
// and the dialog never opens.
TEST_F(Editor, ASaveThatFailsBeforeAnActionStopsTheAction) {
    lote_.Append();
    lote_.FieldByName("ID_RETORNO_BOA_VISTA").SetAsInteger(1);  // the key of the batch already there
    EXPECT_THROW(editor_->SpB_ImportarArquivosClick(), DatabaseError);  // no dialog was shown
    // The pending row is left in Edit state; it is cancelled and its cached updates dropped so
    // that TearDown can close the query without it.
    EXPECT_EQ(lote_.State(), data::DataSetState::Edit);
    EXPECT_EQ(One("SELECT COUNT(*) FROM KORVA_FIN.RETORNO_BOA_VISTA"), "1");
    lote_.Cancel();
    lote_.CancelUpdates();
}

// --- the import dialog --------------------------------------------------------------

TEST(NomeArquivoBoaVista, TheDateComesFromTheEndOfTheName) {
    // The date is the eight characters before a lowercase ".wri" or ".txt", counted as characters,
    // so "ÇÃ022024" is taken whole. A prefix is not checked, ".WRI" gives "", and seven characters
    // give "". ValidaDataArquivo then needs a real day in ddmmyyyy, refusing 31022024 and
    // 0102202X.
    struct Case {
        const char* nome;
        const char* data;
        bool valida;
    } cases[] = {
        {"CLIENTES_01022024.wri", "01022024", true},  {"GERENCIADOR_01022024.txt", "01022024", true},
        {"GERENCIADOR_01022024.wri", "01022024", true}, {"CLIENTES_01022024.txt", "01022024", true},
        {"CLIENTES_01022024.WRI", "", false},         {"1022024.wri", "", false},
        {"A01022024.wri", "01022024", true},          {"CLIENTES_31022024.wri", "31022024", false},
        {"CLIENTES_0102202X.wri", "0102202X", false}, {"CLIENTES_ÇÃ022024.wri", "ÇÃ022024", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DataDoNomeArquivo(c.nome), c.data) << c.nome;
        EXPECT_EQ(ValidaDataArquivo(DataDoNomeArquivo(c.nome)), c.valida) << c.nome;
    }
    // Either separator cuts, keeping what follows the last one.
    EXPECT_EQ(NomeSemPasta("C:\\Retorno/2024\\CLIENTES_01022024.wri"), "CLIENTES_01022024.wri");
}

class Dialogo : public Editor {
protected:
    // A modal showing of the import dialog on batch 1 with the steps the
    // script holds; answers its result.
    int Mostra() {
        // Created on lote_ and shown modally, so the dialog steps queued before run inside
        // ShowModal; the unique_ptr frees the dialog afterwards.
        std::unique_ptr<TF_RetornoBoaVistaDetalheImportarArquivosRetorno> d(
            ui::CreateForm<TF_RetornoBoaVistaDetalheImportarArquivosRetorno>(nullptr, lote_));
        return d->ShowModal();
    }
};

TEST_F(Dialogo, ChecksTheChoiceAndTheNamesBeforeTouchingAnything) {
    // A clients line one character short, 250 characters.
    const std::string vazio = Arquivo("CLIENTES_01032024.wri", LinhaClientes("1", "X").substr(1) + "\r\n");
    // OK with nothing chosen asks for both files.
    driver_.Click(kDialogo, "B_OK")
        .Answer(mrOk, "Para continuar é necessário selecionar os dois arquivos: \"Arquivo Clientes\" e \"Arquivo "
                      "Gerenciador Carteira\"!");
    // A path that does not exist is refused, and the field stays empty.
    driver_.Click(kDialogo, "Btn_SelecionarArquivoCliente").ChooseFile((dir_ / "NAO_EXISTE_01022024.wri").string());
    driver_.Answer(mrOk, "O arquivo não foi encontrado!");
    driver_.Act(kDialogo, [&](ui::Form& f) {
        EXPECT_EQ(Em<ui::Edit>(f, "Edt_ArquivoClientes").Text(), "");
        EXPECT_EQ(driver_.FileDialogs().back().filters.at(0).pattern, "*.wri");
    });
    driver_.Click(kDialogo, "Btn_SelecionarArquivoCliente").ChooseFile(std::nullopt);  // cancelled
    Escolhe(clientes_, gerenciador2_);
    // Both names are valid, but 01/02 against 02/02 is refused with both dates shown.
    driver_.Click(kDialogo, "B_OK")
        .Answer(mrOk,
                "Os arquivos selecionados não possuem a mesma data.\r\nArquivo de Clientes: 01/02/2024\r\nArquivo de "
                "Gerenciador de Carteira: 02/02/2024\r\nPara continuar, é necessário selecionar os dois arquivos com "
                "a mesma data!");
    // 31/02/2024 in the name is no real day, so the name is refused.
    const std::string invalido = Arquivo("CLIENTES_31022024.wri", "");
    driver_.Click(kDialogo, "Btn_SelecionarArquivoCliente").ChooseFile(invalido);
    driver_.Click(kDialogo, "B_OK")
        .Answer(mrOk, "Nome do Arquivo de Clientes fora do padrão. Não foi possível identificar a data ao qual ele "
                      "pertence.!");
    // A layout error names its line and leaves the dialog open.
    const std::string gerenciador = Arquivo("GERENCIADOR_01032024.txt", "@01 1@\r\n");
    Escolhe(vazio, gerenciador);
    driver_.Click(kDialogo, "B_OK").Answer(mrOk, "Erro na linha: 1");
    // Closes the dialog after the queued steps; Mostra then runs them all.
    driver_.EndModal(kDialogo, mrCancel);
    EXPECT_EQ(Mostra(), mrCancel);
    // Nothing was stamped or stored by any refused attempt.
    EXPECT_EQ(Lote()[0][0], "<null>");
    EXPECT_EQ(Filhos(), 0);
}

TEST_F(Dialogo, AnsweringNoToAReimportOrCancellingChangesNothing) {
    Escolhe(clientes_, gerenciador_);
    // A first import on an untouched batch asks nothing.
    driver_.Click(kDialogo, "B_OK");
    EXPECT_EQ(Mostra(), mrOk);
    const auto antes = Lote();
    EXPECT_EQ(antes[0][0], "2");  // the items stored, not the lines read
    Escolhe(clientes2_, gerenciador2_);
    // No leaves the dialog open; EndModal closes it, and the batch stays unchanged.
    driver_.Click(kDialogo, "B_OK").Answer(mrNo, "Deseja importar os arquivos novamente");
    driver_.EndModal(kDialogo, mrCancel);
    EXPECT_EQ(Mostra(), mrCancel);
    EXPECT_EQ(Lote(), antes);
    // Answering Yes replaces the batch's data.
    Escolhe(clientes2_, gerenciador2_);
    driver_.Click(kDialogo, "B_OK").Answer(mrYes, "Deseja importar os arquivos novamente");
    EXPECT_EQ(Mostra(), mrOk);
    const auto depois = Lote();
    EXPECT_EQ(depois[0][0], "1");
    EXPECT_EQ(depois[1][1], "11222333000181");
    EXPECT_EQ(depois.size(), 3u);  // the batch, one item, the count
}

// A full disk midway: the engine rolls the import's transaction back by
// itself. The failed child row gets its box, and then the import fails: the
// batch is not stamped and nothing of it is stored, also nothing after the
// row in autocommit. Both boxes, failures of the database, are in the log.
TEST_F(Dialogo, AFullDiskFailsTheImportAndStoresNothing) {
    // Three hundred complementary lines of 60 letters each, cycling from A to Z, which is more
    // than the three free pages set below can take.
    std::string relatorio = "@01 12345678000190";
    for (int i = 0; i < 300; ++i) relatorio += "@O0" + std::string(60, static_cast<char>('A' + i % 26));
    const std::string gerenciador = Arquivo("GERENCIADOR_01022024.txt", relatorio + "@\r\n");
    // What the disk holds still: three pages more than the database has.
    sqlite3* const biblioteca = Global_Library->DBXConnection->Handle();
    long long paginas = 0;
    sqlite3_exec(
        biblioteca, "PRAGMA page_count",
        [](void* n, int, char** v, char**) {
            *static_cast<long long*>(n) = std::stoll(v[0]);
            return 0;
        },
        &paginas, nullptr);
    ASSERT_GT(paginas, 0);
    // A max_page_count three above the current count lets the library's database grow by three
    // pages and no more.
    ASSERT_EQ(sqlite3_exec(biblioteca, ("PRAGMA max_page_count = " + std::to_string(paginas + 3)).c_str(), nullptr,
                           nullptr, nullptr),
              SQLITE_OK);
    Escolhe(clientes_, gerenciador);
    driver_.Click(kDialogo, "B_OK")
        .Answer(mrOk, "Erro ao inserir INFORMAÇÕES COMPLEMENTARES: Falha do banco de dados: não há espaço")
        .Answer(mrOk, "Falha do banco de dados: não há espaço para o banco de dados");
    driver_.EndModal(kDialogo, mrCancel);
    EXPECT_EQ(Mostra(), mrCancel);
    // The limit is lifted again before the checks.
    sqlite3_exec(biblioteca, "PRAGMA max_page_count = 1073741823", nullptr, nullptr, nullptr);
    EXPECT_FALSE(Global_Library->DBXConnection->InTransaction());
    const auto lote = Lote();
    // All nine batch columns are still null: no stamps, no names and no copies.
    EXPECT_EQ(lote.at(0), (std::vector<std::string>{"<null>", "<null>", "<null>", "<null>", "<null>", "<null>",
                                                    "<null>", "<null>", "<null>"}));
    EXPECT_EQ(Filhos(), 0);
    const std::string log = LogDeErros();
    // Each logged line carries " - ", its source and the message.
    EXPECT_NE(log.find(" - ImportaArquivoGerenciador: Erro ao inserir INFORMAÇÕES COMPLEMENTARES: Falha do banco "
                       "de dados: não há espaço para o banco de dados"),
              std::string::npos)
        << log;
    EXPECT_NE(log.find(" - TF_RetornoBoaVistaDetalheImportarArquivosRetorno: Falha do banco de dados: não há espaço "
                       "para o banco de dados"),
              std::string::npos)
        << log;
}

// --- the company view ------------------------------------------------------------------

TEST_F(Dialogo, AnItemWithoutAReportShowsItsHeaderAndEmptyFields) {
    Escolhe(clientes_, gerenciador_);
    driver_.Click(kDialogo, "B_OK");
    ASSERT_EQ(Mostra(), mrOk);
    // Beta's item, the one without a report.
    const std::string beta = One("SELECT ID_ITEM_RETORNO_BOA_VISTA FROM KORVA_FIN.ITEM_RETORNO_BOA_VISTA"
                                 " WHERE CNPJ = '98765432000110'");
    std::unique_ptr<TF_ArquivoRetornoBoaVistaDetalhes> v(ui::CreateForm<TF_ArquivoRetornoBoaVistaDetalhes>(nullptr));
    // Wired and opened by hand on Beta's item, without the editor.
    v->DS_ArquivoRetornoBoaVista->SetDataSet(v->Qr_ArquivoRetornoBoaVista);
    v->Qr_ArquivoRetornoBoaVista->ParamByName("ID_ITEM_RETORNO_BOA_VISTA").SetAsString(beta);
    v->Qr_ArquivoRetornoBoaVista->Open();
    // Queued; it runs when ShowModal below shows the view.
    driver_.Act(kVisao, [&](ui::Form&) {
        EXPECT_EQ(v->Campo("CLIENTE")->FieldText(), "98.765.432/0001-10 - EMPRESA BETA SA");
        EXPECT_EQ(v->Campo("CARTEIRA")->FieldText(), "CARTEIRA PRINCIPAL");
        for (const char* c : {"TITULO_VENCIDOS_QUANTIDADE", "TITULO_VENCIDO_MOEDA", "TITULO_VENCIDO_VALOR_TOTAL",
                              "FALENCIA_QUANTIDADE", "CONSULTADO_CIDADE"})
            EXPECT_EQ(v->Campo(c)->FieldText(), "") << c;
        EXPECT_EQ(v->View_Socios_Administradores->RowCount(), 0);
        EXPECT_EQ(v->View_Participacao_Outras_Empresas->RowCount(), 0);
        EXPECT_EQ(v->View_Complementares_Informacoes->RowCount(), 0);
    });
    driver_.Click(kVisao, "B_OK");
    EXPECT_EQ(v->ShowModal(), mrOk);
}

}  // namespace
}  // namespace korva
