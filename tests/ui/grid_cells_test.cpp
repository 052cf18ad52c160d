// What a grid shows of its rows (cell texts, colours, button cells, the info
// panel), the user's clicks on its cells, and the read-only controls bound to
// a field: each on a small memory table, and as the console driver prints
// and drives them.
#include <memory>

#include "platform/base/errors.h"
#include "platform/data/memtable.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/grids.h"
#include "ui_fixture.h"

namespace korva::ui::test {
namespace {

// Rows of (CODIGO, NOME, ARQUIVO, VALOR): the second has no code and no file.
struct Lista : Form {
    // The one table every control reads through fonte; the constructor fills it with two rows and
    // leaves record 1 current, which is where each test starts.
    data::MemTable tabela;
    DataSource* fonte;
    DBGrid* grade;
    ButtonEditor* botao;
    DBLabel* nome;
    DBDateEdit* data;
    PageControl* paginas;
    TabSheet* pagina2;
    DBLabel* oculto;
    // cliques counts the button editor's clicks and duplos the grid's double clicks; arquivo keeps
    // the ARQUIVO text of the record that was current when the button fired.
    int cliques = 0, duplos = 0;
    std::string arquivo;

    explicit Lista(Component* owner) : Form(owner, "F_Lista") {
        SetCaption("Lista");
        tabela.FieldDefs().Add("CODIGO", data::FieldType::Int32);
        tabela.FieldDefs().Add("NOME", data::FieldType::String, 20);
        tabela.FieldDefs().Add("ARQUIVO", data::FieldType::String, 40);
        tabela.FieldDefs().Add("VALOR", data::FieldType::Float);
        tabela.FieldDefs().Add("DATA", data::FieldType::DateTime);
        // CreateDataSet comes after every FieldDefs().Add, and FieldByName, SetDisplayFormat and
        // Append all come after it.
        tabela.CreateDataSet();
        // With this format the tests expect 1234.5 to show as "1.234,50", in the grid and in the
        // console.
        tabela.FieldByName("VALOR").SetDisplayFormat(",0.00");
        // The added 0.5 is half a day: the date edit must still show only "01/02/2024".
        Linha(7, "Alfa", "c:\\dados\\a.txt", 1234.5, fmt::EncodeDate(2024, 2, 1) + 0.5);
        // Linha's guards turn these zeros and this empty text into null fields, so this row has no
        // code, no file, no value and no date: it is drawn red and its file cell has no button.
        Linha(0, "Beta", "", 0, 0);
        // Append leaves the last appended row current; First brings back record 1, so the info
        // panel reads "1 de 2".
        tabela.First();

        fonte = Add<DataSource>("DS_Lista");
        fonte->SetDataSet(&tabela);
        botao = Add<ButtonEditor>("Btn_Arquivo");
        // The handler reads ARQUIVO from whatever record is current, so a click on a cell must
        // make that cell's row current before this runs; the int argument is ignored.
        botao->OnButtonClick = [this](int) {
            ++cliques;
            arquivo = tabela.FieldByName("ARQUIVO").AsString();
        };
        grade = Add<DBGrid>("View_Lista", "TcxGridDBBandedTableView");
        grade->SetDataSource(fonte);
        // The band's index groups Código and Nome under "Cliente", which the console prints as
        // "[Cliente]" ahead of them.
        const int banda = grade->AddBand("Cliente");
        grade->AddColumn("CODIGO", "Código", banda);
        grade->AddColumn("NOME", "Nome", banda);
        // Each cell picks its own editor: botao when the file is present, nullptr for a null file,
        // so that cell shows plain text and refuses a button click.
        grade->AddColumn("ARQUIVO", "Arquivo").OnGetProperties = [this](const GridCell& c) {
            return c.Value().IsNull() ? nullptr : botao;
        };
        grade->AddColumn("VALOR", "Valor");
        grade->SetInfoPanel(true);
        // The colour depends on the row's CODIGO, not on the cell's own column, so every cell of
        // row 2 is red, whichever column is drawn.
        grade->OnCustomDrawCell = [](const GridCell& c, CellStyle& s) {
            s.font_color = c.Value("CODIGO").IsNull() ? clRed : clBlack;
        };
        // This fires on a double click of any cell; the click test adds OnCellDblClick to also
        // learn the record clicked.
        grade->OnDblClick = [this] { ++duplos; };
        nome = Add<DBLabel>("DBL_Nome");
        nome->Bind(fonte, "NOME");
        data = Add<DBDateEdit>("DBD_Data");
        data->Bind(fonte, "DATA");
        paginas = Add<PageControl>("PgC_Paginas");
        AddTo<TabSheet>(paginas, "Tab_1")->SetCaption("Um");
        pagina2 = AddTo<TabSheet>(paginas, "Tab_2");
        // A second label on NOME, on the page that starts hidden, so the console can show that a
        // control prints only once its page is active.
        oculto = AddTo<DBLabel>(pagina2, "DBL_Oculto");
        oculto->Bind(fonte, "NOME");
        paginas->SetActivePageIndex(0);
    }
    // tabela is a member, so it is destroyed before the Form base; the body detaches fonte from it
    // first.
    ~Lista() override { fonte->SetDataSet(nullptr); }

    // A zero code, an empty file, a zero value or a zero date leaves its field null, so none of
    // them can be stored as an actual value.
    void Linha(int codigo, const char* nome_, const char* arq, double valor, double dt) {
        tabela.Append();
        if (codigo) tabela.FieldByName("CODIGO").SetAsInteger(codigo);
        tabela.FieldByName("NOME").SetAsString(nome_);
        if (*arq) tabela.FieldByName("ARQUIVO").SetAsString(arq);
        if (valor) tabela.FieldByName("VALOR").SetAsFloat(valor);
        if (dt) tabela.FieldByName("DATA").SetAsDateTime(dt);
        tabela.Post();
    }
};

using GridCells = UiTest;

// Rows count from 1 and columns from 0: CellText(1, 3) is row 1's VALOR, and row 3 or column 4
// throws.
TEST_F(GridCells, CellsShowTheirRowsTextColourAndEditorWithoutMovingTheRecord) {
    std::unique_ptr<Lista> f(CreateForm<Lista>(nullptr));
    DBGrid& g = *f->grade;
    EXPECT_EQ(g.RowCount(), 2);
    EXPECT_EQ(g.CellText(1, 0), "7");
    EXPECT_EQ(g.CellText(1, 3), "1.234,50");  // the field's display format
    EXPECT_EQ(g.CellText(2, 2), "");
    EXPECT_EQ(g.CellDrawStyle(1, 1).font_color, clBlack);
    EXPECT_EQ(g.CellDrawStyle(2, 1).font_color, clRed);
    EXPECT_EQ(g.CellEditor(1, 2), f->botao);
    EXPECT_EQ(g.CellEditor(2, 2), nullptr);  // a null cell keeps the plain text
    EXPECT_EQ(g.CellEditor(1, 1), nullptr);
    // None of the reads above, row 2's included, moved the current record.
    EXPECT_EQ(f->tabela.RecNo(), 1);
    EXPECT_THROW(g.CellText(3, 0), Error);
    EXPECT_THROW(g.CellText(1, 4), Error);
}

TEST_F(GridCells, TheInfoPanelAndTheBoundControlsFollowTheCurrentRecord) {
    std::unique_ptr<Lista> f(CreateForm<Lista>(nullptr));
    // The panel reads "current de count"; after Close it reads "0 de 0" and the bound label is
    // empty.
    EXPECT_EQ(f->grade->InfoText(), "1 de 2");
    EXPECT_EQ(f->nome->FieldText(), "Alfa");
    EXPECT_EQ(f->data->FieldText(), "01/02/2024");  // the date without its time
    f->tabela.Next();
    EXPECT_EQ(f->grade->InfoText(), "2 de 2");
    EXPECT_EQ(f->nome->FieldText(), "Beta");
    EXPECT_EQ(f->data->Date(), 0);
    f->tabela.Close();
    EXPECT_EQ(f->grade->InfoText(), "0 de 0");
    EXPECT_EQ(f->nome->FieldText(), "");
    // A label with no data source reads as empty instead of throwing.
    DBLabel solto(nullptr, "DBL_Solto");
    EXPECT_EQ(solto.FieldText(), "");  // no data source
}

TEST_F(GridCells, ClicksOnACellMakeItsRecordCurrentFirst) {
    std::unique_ptr<Lista> f(CreateForm<Lista>(nullptr));
    DBGrid& g = *f->grade;
    int duplo_registro = 0;
    g.OnCellDblClick = [&](const GridCell& c) { duplo_registro = c.Record(); };
    // Row 2 becomes current before the handlers run, so the cell handler sees record 2 and the
    // form's OnDblClick fires too.
    g.CellDblClick(2, 0);
    EXPECT_EQ(f->tabela.RecNo(), 2);
    EXPECT_EQ(duplo_registro, 2);
    EXPECT_EQ(f->duplos, 1);
    // This moves back to row 1 before botao's handler reads ARQUIVO.
    g.CellButtonClick(1, 2);
    EXPECT_EQ(f->tabela.RecNo(), 1);
    EXPECT_EQ(f->arquivo, "c:\\dados\\a.txt");
    EXPECT_THROW(g.CellButtonClick(2, 2), Error);  // no button on a null cell
    // Clicking the editor itself, with no cell, throws as well, so only the cell click was
    // counted.
    EXPECT_THROW(f->botao->ButtonClick(1), Error);
    EXPECT_EQ(f->cliques, 1);
}

// A script names a record by what a column shows, also by what a bound
// control showed at an earlier step (another form's key, say), wherever the
// rows stand now.
TEST(ConsoleDriverGrid, ARecordNamedByAColumnsValue) {
    // DBL_Oculto shows Alfa on the second page, then stays hidden while the
    // current record moves to Beta.
    ConsoleSemEntrada console({"set PgC_Paginas 1", "set PgC_Paginas 0", "row View_Lista Nome=Beta",
                               "button View_Lista Nome={DBL_Oculto} Arquivo", "row View_Lista Nome=Gama",
                               "row View_Lista CODIGO={DBL_Nenhum}", "row View_Lista Cor=Alfa", "result 1"});
    // Showing page 2 prints DBL_Oculto as Alfa; {DBL_Oculto} then names the Alfa row although Beta
    // is current, so the button lands on row 1. Gama matches no row, DBL_Nenhum is no control and
    // Cor no column: each is refused, and "result 1" ends with mrOk.
    std::unique_ptr<Lista> f(CreateForm<Lista>(nullptr));
    EXPECT_EQ(f->ShowModal(), mrOk);
    EXPECT_EQ(f->cliques, 1);
    EXPECT_EQ(f->arquivo, "c:\\dados\\a.txt");
    EXPECT_EQ(f->tabela.RecNo(), 1);
    const std::string text = console.out.str();
    // The search starts at the echo of that command, so the row marked current with ">" must be
    // Beta's printed after it.
    const std::size_t beta = text.find("> row View_Lista Nome=Beta\n");
    ASSERT_NE(beta, std::string::npos) << text;
    EXPECT_NE(text.find("    > 2:  | Beta |", beta), std::string::npos) << "Beta made current\n" << text;
    for (const char* recusado : {"Nome=Gama", "CODIGO={DBL_Nenhum}", "Cor=Alfa"})
        EXPECT_NE(text.find(std::string("registro inválido: ") + recusado + "\n"), std::string::npos) << recusado << text;
}

TEST_F(GridCells, TheScriptedDriverClicksCellsOfAModalForm) {
    std::unique_ptr<Lista> f(CreateForm<Lista>(nullptr));
    // The steps are queued before ShowModal and run in order inside its loop: columns by field
    // name, rows from 1, and the last step closes it with mrOk.
    driver.ClickCellButton("F_Lista", "View_Lista", 1, "ARQUIVO").DblClickRow("F_Lista", "View_Lista", 2).EndModal("F_Lista", mrOk);
    EXPECT_EQ(f->ShowModal(), mrOk);
    EXPECT_EQ(f->cliques, 1);
    EXPECT_EQ(f->duplos, 1);
    EXPECT_EQ(f->tabela.RecNo(), 2);
}

TEST(ConsoleDriverGrid, PrintsTheRowsAndDrivesTheCells) {
    ConsoleSemEntrada console({"button View_Lista 1 Arquivo", "row View_Lista 2", "dblclick View_Lista 1",
                               "row View_Lista 9", "set PgC_Paginas 1", "result 1"});
    std::unique_ptr<Lista> f(CreateForm<Lista>(nullptr));
    EXPECT_EQ(f->ShowModal(), mrOk);
    EXPECT_EQ(f->cliques, 1);
    EXPECT_EQ(f->duplos, 1);
    const std::string text = console.out.str();
    // Expected format: a band in brackets, ">" on the current row, "[...]" after a button cell,
    // blanks for nulls, "(vermelho)" on a red row, the info panel indented, and a bound control by
    // class and name.
    EXPECT_NE(text.find("colunas: [Cliente] Código | Nome | Arquivo | Valor"), std::string::npos) << text;
    EXPECT_NE(text.find("> 1: 7 | Alfa | c:\\dados\\a.txt [...] | 1.234,50\n"), std::string::npos) << text;
    EXPECT_NE(text.find("  2:  | Beta |  |   (vermelho)\n"), std::string::npos) << text;
    EXPECT_NE(text.find("    1 de 2\n"), std::string::npos) << text;
    EXPECT_NE(text.find("TcxDBLabel DBL_Nome = Alfa"), std::string::npos) << text;
    EXPECT_NE(text.find("registro inválido: 9"), std::string::npos) << text;
    // The bound label on the second page shows only once that page is active.
    const std::size_t page = text.find("set PgC_Paginas 1");
    // DBL_Oculto is never printed before the page command and is printed after it.
    EXPECT_EQ(text.rfind("DBL_Oculto", page), std::string::npos) << text;
    EXPECT_NE(text.find("DBL_Oculto", page), std::string::npos) << text;
}

}  // namespace
}  // namespace korva::ui::test
