// The record editor's state machine as a user drives it: new, change, delete,
// a failing save, closing with unsaved changes, and the rights.
#include <gtest/gtest.h>

#include "forms_fixture.h"
#include "frame/forms/detail_grid.h"
#include "platform/base/errors.h"
#include "platform/ui/forms.h"

using namespace korva;
using namespace korva::forms_test;

namespace {

// A descendant as the system's editors are: an edit, a detail grid and a
// button of its own that starts disabled.
struct Editor : TCF_DetailGridXE {
    // The descendant's own controls are added here. Btn_Extra goes onto the inherited ToolBar1 and
    // starts disabled, so a later read-only view can be checked to give it back disabled rather
    // than enabled. Edt_Nome as active control is what the new-record check reads as focused.
    explicit Editor(ui::Component* owner) : TCF_DetailGridXE(owner, "F_Editor", "TF_Editor") {
        Edt_Nome = Add<ui::Edit>("Edt_Nome");
        Memo_Obs = Add<ui::Memo>("Memo_Obs");
        Grid_Itens = Add<ui::DBGrid>("Grid_Itens");
        Btn_Extra = AddTo<ui::SpeedButton>(ToolBar1, "Btn_Extra");
        Btn_Extra->SetEnabled(false);
        SetActiveControl(Edt_Nome);
    }
    ui::Edit* Edt_Nome;
    ui::Memo* Memo_Obs;
    ui::DBGrid* Grid_Itens;
    ui::SpeedButton* Btn_Extra;
};

// dynamic_cast on a reference throws std::bad_cast if the driver hands the step any other form.
Editor& E(ui::Form& f) { return dynamic_cast<Editor&>(f); }

// Each test starts from rows 1 (ANA) and 2 (BIA), with the table opened with cached updates on the
// system connection and a fresh editor owned by the application.
struct EditorTest : FormsTest {
    db::Query table;
    Editor* editor = nullptr;

    void SetUp() override {
        Row(1, "ANA", 10);
        Row(2, "BIA", 20);
        OpenTable(table);
        editor = ui::CreateForm<Editor>(&ui::App());
    }
    void TearDown() override {
        delete editor;
        FormsTest::TearDown();
    }
    // A step in the editor: the record's NOME is set as the user would type it.
    void Type(const std::string& nome) {
        // The step is queued and runs only once a method such as AlteraRegistro shows the editor,
        // which is why nome is captured by value.
        driver.Act("F_Editor", [nome](ui::Form& f) { E(f).MainTable->FieldByName("NOME").SetAsString(nome); });
    }
};

}  // namespace

// The steps are queued before NovoRegistro and are played once it shows the form. After B_Grava
// posts and commits, the caller's cached table is back in Browse with nothing pending and no
// transaction is left open.
TEST_F(EditorTest, NewRecordIsSavedInItsOwnTransactionAndClosesTheForm) {
    driver.Act("F_Editor", [](ui::Form& f) {
        db::Query& t = *E(f).MainTable;
        EXPECT_EQ(t.State(), data::DataSetState::Insert);
        EXPECT_TRUE(E(f).Edt_Nome->Focused());  // FirstTabField
        t.FieldByName("ID").SetAsInteger(3);
        t.FieldByName("NOME").SetAsString("CAIO");
    });
    driver.Click("F_Editor", "B_Grava");
    // The form is closed by B_Grava, so NovoRegistro returns here and the checks below see the
    // saved row.
    editor->NovoRegistro(table);

    EXPECT_EQ(NomeNoBanco(3), "CAIO");
    EXPECT_FALSE(Conn().InTransaction());
    EXPECT_FALSE(table.UpdatesPending());
    EXPECT_EQ(table.State(), data::DataSetState::Browse);
}

TEST_F(EditorTest, NovoSavesAndStartsTheNextRecordInTheSameForm) {
    // Counts OnShow calls. Two means once at opening and once after B_Novo saved record 3 and
    // started the next insert in the same form.
    int shows = 0;
    editor->OnShow = [&] { ++shows; };
    driver.Act("F_Editor", [](ui::Form& f) {
        E(f).MainTable->FieldByName("ID").SetAsInteger(3);
        E(f).MainTable->FieldByName("NOME").SetAsString("CAIO");
    });
    driver.Click("F_Editor", "B_Novo");
    driver.Act("F_Editor", [&](ui::Form& f) {
        EXPECT_EQ(E(f).MainTable->State(), data::DataSetState::Insert);
        EXPECT_EQ(shows, 2);  // the show handler ran again for the new record
    });
    driver.Click("F_Editor", "B_Sair");  // nothing typed: closes without asking
    editor->NovoRegistro(table);

    // The blank record started by B_Novo is dropped, so the table holds the two rows from SetUp
    // plus row 3.
    EXPECT_EQ(NomeNoBanco(3), "CAIO");
    EXPECT_EQ(LinhasNoBanco(), 3);
    EXPECT_EQ(table.State(), data::DataSetState::Browse);
}

TEST_F(EditorTest, AlterSavesTheChangedRecord) {
    // ORDER BY ID makes Last the row with ID 2, so only BIA changes and row 1 must stay ANA.
    table.Last();
    Type("BEATRIZ");
    driver.Click("F_Editor", "B_Grava");
    editor->AlteraRegistro(table);
    EXPECT_EQ(NomeNoBanco(2), "BEATRIZ");
    EXPECT_EQ(NomeNoBanco(1), "ANA");
    EXPECT_FALSE(Conn().InTransaction());
}

TEST_F(EditorTest, DeleteOnlyOnYesWhetherAskedOrGiven) {
    struct Case {
        bool pergunta;
        int retorno;
        int resposta;  // 0: no question expected
        bool excluido;
    };
    // When pergunta is set, the scripted answer decides. Otherwise retorno is taken as given: the
    // cases show 6 deleting and 7 keeping the row.
    for (const Case c : {Case{true, 0, ui::mrYes, true}, Case{true, 0, ui::mrNo, false}, Case{false, 6, 0, true},
                         Case{false, 7, 0, false}}) {
        SCOPED_TRACE(::testing::Message() << c.pergunta << " " << c.retorno << " " << c.resposta);
        // Each case starts from row 1 alone, and the table is reopened so the cached dataset holds
        // only that row.
        tdb.Exec("DELETE FROM KORVA_FIN.TESTE_FORMULARIO");
        Row(1, "ANA", 10);
        table.Close();
        table.Open();
        if (c.resposta) driver.Answer(c.resposta, "Deseja excluir registro?");
        editor->ExcluiRegistro(table, c.pergunta, c.retorno);
        EXPECT_EQ(LinhasNoBanco(), c.excluido ? 0 : 1);
        EXPECT_EQ(table.RecordCount(), c.excluido ? 0 : 1);
        EXPECT_FALSE(table.UpdatesPending());
        EXPECT_FALSE(Conn().InTransaction());
    }
}

TEST_F(EditorTest, FailingDeleteRollsBackAndDropsTheCachedChanges) {
    // A change cached earlier goes with the delete's failure.
    table.First();
    // A cached change of row 1 is left pending. Row 2 is then removed behind the dataset's back
    // and the table dropped, so applying the delete fails on the database.
    table.Edit();
    table.FieldByName("NOME").SetAsString("ANNA");
    table.Post();
    tdb.Exec("DELETE FROM KORVA_FIN.TESTE_FORMULARIO WHERE ID = 2");
    table.Last();
    tdb.Exec("DROP TABLE KORVA_FIN.TESTE_FORMULARIO");
    EXPECT_THROW(editor->ExcluiRegistro(table, false, 6), korva::Error);
    // After the throw the transaction is rolled back and the cache discarded: row 1 reads ANA
    // again and the dataset still holds both rows.
    EXPECT_FALSE(Conn().InTransaction());
    EXPECT_FALSE(table.UpdatesPending());
    table.First();
    EXPECT_EQ(table.FieldByName("NOME").AsString(), "ANA");
    EXPECT_EQ(table.RecordCount(), 2);
}

TEST_F(EditorTest, FailingSaveRollsBackAndReturnsToEditWithTheUsersValues) {
    // Also for a user who may add records but not change them: the record
    // back in edit is still a new one.
    for (const int no_update : {0, 1}) {
        // The pass with no_update 1 checks that a user barred from changing still gets the failed
        // new record back.
        SCOPED_TRACE(no_update);
        Rights(0, no_update, 0);
        // Remembered so that exactly one new message box, the error of the failed save, can be
        // checked below.
        const std::size_t boxes = driver.Boxes().size();
        driver.Act("F_Editor", [](ui::Form& f) {
            // ID 1 already exists, so the first save fails on the primary key.
            E(f).MainTable->FieldByName("ID").SetAsInteger(1);  // taken
            E(f).MainTable->FieldByName("NOME").SetAsString("CAIO");
        });
        driver.Click("F_Editor", "B_Grava");
        driver.Answer(ui::mrOk);  // the application reports the failure; the form stays
        driver.Act("F_Editor", [this](ui::Form& f) {
            db::Query& t = *E(f).MainTable;
            EXPECT_EQ(t.State(), data::DataSetState::Edit);
            EXPECT_EQ(t.FieldByName("NOME").AsString(), "CAIO");
            EXPECT_FALSE(Conn().InTransaction());
            // ID 3 is free, so the second B_Grava succeeds and closes the form.
            t.FieldByName("ID").SetAsInteger(3);
        });
        driver.Click("F_Editor", "B_Grava");
        editor->NovoRegistro(table);

        ASSERT_EQ(driver.Boxes().size(), boxes + 1);
        EXPECT_EQ(driver.Boxes()[boxes].kind, ui::DialogKind::Error);
        EXPECT_EQ(NomeNoBanco(3), "CAIO");
        EXPECT_EQ(NomeNoBanco(1), "ANA");
        EXPECT_EQ(LinhasNoBanco(), 3);
        EXPECT_FALSE(table.UpdatesPending());
        // Removes row 3 so the next pass starts again from the two SetUp rows.
        tdb.Exec("DELETE FROM KORVA_FIN.TESTE_FORMULARIO WHERE ID = 3");
    }
}

TEST_F(EditorTest, SaveUsesAndEndsTheCallersTransaction) {
    // The transaction is opened by the caller before Grava. Grava commits it, so none is left open
    // afterwards.
    Conn().StartTransaction();
    table.First();
    // MainTable is set by hand because the form is never shown in this test.
    editor->MainTable = &table;
    editor->Altera();
    table.FieldByName("NOME").SetAsString("ANNA");
    editor->Grava();
    EXPECT_FALSE(Conn().InTransaction());
    EXPECT_EQ(NomeNoBanco(1), "ANNA");
}

TEST_F(EditorTest, CloseWithChangesAsksAndFollowsTheAnswer) {
    struct Case {
        int resposta;
        const char* nome_no_banco;
    };
    for (const Case c : {Case{ui::mrYes, "ALICE"}, Case{ui::mrNo, "ANA"}, Case{ui::mrCancel, "ANA"}}) {
        SCOPED_TRACE(c.resposta);
        // Each case restores row 1 to ANA and reopens the table so the dataset holds the database
        // value.
        tdb.Exec("UPDATE KORVA_FIN.TESTE_FORMULARIO SET NOME = 'ANA' WHERE ID = 1");
        table.Close();
        table.Open();
        // Typing ALICE leaves the record in Edit, which makes leaving ask the question.
        Type("ALICE");
        driver.Click("F_Editor", "B_Sair");
        driver.Answer(c.resposta, "Dados alterados. Deseja gravar o registro?");
        if (c.resposta == ui::mrCancel) {
            // Still open, the change still there; leaving then drops it.
            driver.Act("F_Editor", [](ui::Form& f) {
                EXPECT_EQ(E(f).MainTable->FieldByName("NOME").AsString(), "ALICE");
                EXPECT_EQ(E(f).MainTable->State(), data::DataSetState::Edit);
            });
            driver.Click("F_Editor", "B_Sair");
            driver.Answer(ui::mrNo);
        }
        editor->AlteraRegistro(table);
        EXPECT_EQ(NomeNoBanco(1), c.nome_no_banco);
        // Checks that the caller's dataset shows the same value as the database, in Browse with
        // nothing pending.
        EXPECT_EQ(table.FieldByName("NOME").AsString(), c.nome_no_banco);
        EXPECT_FALSE(table.UpdatesPending());
        EXPECT_EQ(table.State(), data::DataSetState::Browse);
    }
}

TEST_F(EditorTest, BarredInsertAndDeleteAreRefusedWhateverTheButtonsShow) {
    // Inserting and deleting are barred, and changing is allowed.
    Rights(1, 0, 1);
    EXPECT_THROW(editor->NovoRegistro(table), korva::Error);
    // The refusal comes before any form is shown.
    EXPECT_TRUE(driver.Shown().empty());
    EXPECT_EQ(table.State(), data::DataSetState::Browse);
    EXPECT_THROW(editor->Novo(), korva::Error);

    EXPECT_THROW(editor->ExcluiRegistro(table, true, 0), korva::Error);  // refused before asking
    EXPECT_EQ(LinhasNoBanco(), 2);

    // Changing is allowed: the editor opens, its new-record commands are
    // off, and a new record slipped in through the table is still refused.
    driver.Act("F_Editor", [](ui::Form& f) {
        EXPECT_FALSE(E(f).B_Novo->Enabled());
        EXPECT_FALSE(E(f).Novo1->Enabled());
        EXPECT_TRUE(E(f).B_Grava->Enabled());
        // The edit the editor opened is cancelled, and an insert is then made directly on the
        // table, past the disabled buttons. Grava must still refuse it.
        E(f).MainTable->Cancel();
        E(f).MainTable->Insert();
        E(f).MainTable->FieldByName("ID").SetAsInteger(9);
        EXPECT_THROW(E(f).Grava(), korva::Error);
        E(f).MainTable->Cancel();
    });
    driver.Click("F_Editor", "B_Sair");
    editor->AlteraRegistro(table);
    EXPECT_EQ(LinhasNoBanco(), 2);
}

TEST_F(EditorTest, BarredUpdateGivesAReadOnlyViewThatANewRecordGivesBack) {
    // Only changing is barred. The grid is made writable first so its read-only state can be seen
    // to come from the editor.
    Rights(0, 1, 0);
    editor->Grid_Itens->SetReadOnly(false);
    auto view = [this](ui::Form& f) {
        Editor& e = E(f);
        for (ui::SpeedButton* b : {e.B_Novo, e.B_Grava, e.Btn_Extra}) EXPECT_FALSE(b->Enabled()) << b->Name();
        for (ui::MenuItem* m : {e.Novo1, e.Grava1, e.Adiciona1, e.Modifica1, e.Exclui1})
            EXPECT_FALSE(m->Enabled()) << m->Name();
        EXPECT_TRUE(e.B_Sair->Enabled());
        EXPECT_TRUE(e.Sair1->Enabled());
        EXPECT_TRUE(e.Grid_Itens->ReadOnly());
        EXPECT_FALSE(static_cast<bool>(e.OnShow));  // taken away with the rest
        EXPECT_NO_THROW(e.Grava());  // nothing changed: nothing to refuse
        // Once a field really changes, Grava refuses even from the read-only view.
        e.Altera();
        e.MainTable->FieldByName("NOME").SetAsString("ALTERADO");
        EXPECT_THROW(e.Grava(), korva::Error);
    };
    // Twice: the second view must not take the disabled states for the saved ones.
    for (int i = 0; i < 2; ++i) {
        // Each pass opens the editor again through AlteraRegistro, so the view is built twice over
        // the same controls.
        driver.Act("F_Editor", view);
        driver.Click("F_Editor", "B_Sair");  // no question despite the change
        editor->AlteraRegistro(table);
    }
    // Row 1 stays ANA: both passes' changes were refused and dropped on leaving.
    EXPECT_EQ(NomeNoBanco(1), "ANA");
    // The handler, three buttons, six menu items (the separator is one) and the grid.
    EXPECT_EQ(editor->SavedObjectsCount(), 1u + 3 + 6 + 1);

    // With all rights given back, the next opening must restore every saved state, including
    // Btn_Extra's own disabled one.
    Rights(0, 0, 0);
    driver.Act("F_Editor", [](ui::Form& f) {
        Editor& e = E(f);
        EXPECT_TRUE(e.B_Novo->Enabled());
        EXPECT_TRUE(e.B_Grava->Enabled());
        EXPECT_FALSE(e.Btn_Extra->Enabled());  // its own earlier state
        EXPECT_TRUE(e.Grava1->Enabled());
        EXPECT_FALSE(e.Grid_Itens->ReadOnly());
        EXPECT_TRUE(static_cast<bool>(e.OnShow));
        EXPECT_EQ(e.MainTable->State(), data::DataSetState::Insert);
    });
    driver.Click("F_Editor", "B_Sair");
    editor->NovoRegistro(table);
    // Restoring empties the saved list: eleven entries before, none after.
    EXPECT_EQ(editor->SavedObjectsCount(), 0u);
}

TEST_F(EditorTest, ConsultaDisablesSavingAndGivesTheStatesBack) {
    // Novo1 is disabled beforehand to check that the view gives back each control's own earlier
    // state rather than simply enabling it.
    editor->Novo1->SetEnabled(false);
    driver.Act("F_Editor", [](ui::Form& f) {
        EXPECT_FALSE(E(f).B_Grava->Enabled());
        EXPECT_FALSE(E(f).Grava1->Enabled());
        EXPECT_FALSE(E(f).B_Novo->Enabled());
    });
    driver.Click("F_Editor", "B_Sair");
    editor->ConsultaRegistro(table);
    // The save commands disabled for the view are enabled again afterwards, while the new-record
    // commands keep their disabled state.
    EXPECT_TRUE(editor->B_Grava->Enabled());
    EXPECT_TRUE(editor->Grava1->Enabled());
    EXPECT_FALSE(editor->B_Novo->Enabled());
    EXPECT_FALSE(editor->Novo1->Enabled());
}

// Enter inside a memo stays a line break, with focus kept and two lines typed. In an edit it moves
// focus on and types nothing.
TEST_F(EditorTest, EnterReachesAMemoAndMovesOnFromAnEdit) {
    editor->Show();
    editor->Memo_Obs->SetFocus();
    editor->PressKey(U'a');
    editor->PressKey(U'\r');
    editor->PressKey(U'b');
    EXPECT_TRUE(editor->Memo_Obs->Focused());
    EXPECT_EQ(editor->Memo_Obs->Lines(), (std::vector<std::string>{"a", "b"}));
    editor->Edt_Nome->SetFocus();
    editor->PressKey(U'\r');
    EXPECT_FALSE(editor->Edt_Nome->Focused());
    EXPECT_EQ(editor->Edt_Nome->Text(), "");
    editor->Hide();
}

TEST_F(EditorTest, TitleClickLeavesOneOrderForTheLastColumn) {
    // The query reads the whole table, so column 2 is VALOR after ID and NOME.
    db::Query itens(Global_Library->DBXConnection);
    itens.SQL().Add("SELECT * FROM KORVA_FIN.TESTE_FORMULARIO");
    itens.Open();
    ui::DataSource* ds = editor->Add<ui::DataSource>("DS_Itens");
    ds->SetDataSet(&itens);
    editor->Grid_Itens->SetDataSource(ds);
    editor->Grid_Itens->BuildColumnsFromFields();
    editor->CliqueTitulo(editor->Grid_Itens->Columns(2));
    editor->CliqueTitulo(editor->Grid_Itens->Columns(2));
    const db::SqlLines& s = itens.SQL();
    // The SELECT line, the two marker comments and one ORDER BY: the second click on the same
    // column replaces the first order rather than adding one.
    ASSERT_EQ(s.Count(), 4);
    EXPECT_EQ(s[1], "/* Clausula WHERE */");
    EXPECT_EQ(s[2], "/* Clausula ORDER BY */");
    EXPECT_EQ(s[3], "ORDER BY \"VALOR\"");
    EXPECT_TRUE(itens.Active());
    // The data source is detached before itens, a local, goes out of scope.
    editor->Grid_Itens->SetDataSource(nullptr);
}
