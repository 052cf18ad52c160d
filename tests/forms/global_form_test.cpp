// The root forms' Enter key and provider flags, the dialog's results, and the
// list form's buttons following its query and the user's rights.
#include <gtest/gtest.h>

#include "forms_fixture.h"
#include "frame/forms/entry_grid.h"
#include "frame/forms/global_form.h"
#include "platform/data/memtable.h"

using namespace korva;
using namespace korva::forms_test;

TEST(GlobalForm, EnterMovesToTheNextControlOrTheNextGridColumn) {
    TCF_Global_FormXE f(nullptr);
    auto* e1 = f.Add<ui::Edit>("Edt_1");
    auto* grid = f.Add<ui::DBGrid>("Grid");
    auto* e2 = f.Add<ui::Edit>("Edt_2");
    for (const char* c : {"A", "B", "C"}) grid->AddColumn(c);
    f.Show();

    e1->SetFocus();
    f.PressKey(U'\r');
    EXPECT_TRUE(grid->Focused());
    EXPECT_EQ(e1->Text(), "");  // the Enter did not reach the edit

    grid->SetSelectedIndex(1);
    f.PressKey(U'\r');
    EXPECT_EQ(grid->SelectedIndex(), 2);
    f.PressKey(U'\r');
    EXPECT_EQ(grid->SelectedIndex(), 0);  // from the last back to the first
    EXPECT_TRUE(grid->Focused());

    e2->SetFocus();
    f.PressKey(U'x');
    EXPECT_EQ(e2->Text(), "x");  // other keys pass
    f.Hide();
}

TEST(GlobalForm, ProviderFlagsForKeysAndNamedFields) {
    data::MemTable t;
    for (const char* n : {"A", "B", "C"}) t.FieldDefs().Add(n, data::FieldType::String, 10, true);
    t.CreateDataSet();
    TCF_Global_Form7 f(nullptr);

    f.SetFlagKey(t, {"A", "B", "c"});  // case counts: C is no key
    for (const char* n : {"A", "B"}) {
        const data::ProviderFlags p = t.FieldByName(n).ProviderFlags();
        EXPECT_TRUE(p.InUpdate && p.InWhere && p.InKey) << n;
    }
    const data::ProviderFlags c = t.FieldByName("C").ProviderFlags();
    EXPECT_TRUE(c.InUpdate);
    EXPECT_FALSE(c.InWhere);
    EXPECT_FALSE(c.InKey);

    f.SetFlagField(t, {"B"}, data::ProviderFlags{false, false, false});
    const data::ProviderFlags b = t.FieldByName("B").ProviderFlags();
    EXPECT_FALSE(b.InUpdate || b.InWhere || b.InKey);
    EXPECT_FALSE(t.FieldByName("B").Required());
    EXPECT_TRUE(t.FieldByName("A").Required());
    EXPECT_THROW(f.SetFlagField(t, {"X"}, {}), korva::FieldNotFound);
}

TEST(GlobalForm, DialogClosesWithOkOrCancel) {
    ui::ScriptedDriver driver;
    ui::ScopedDriver scoped(driver);
    TCF_Dialog_Form7 d(nullptr, "F_Dialogo");
    driver.Click("F_Dialogo", "B_OK");
    EXPECT_EQ(d.ShowModal(), ui::mrOk);
    driver.Click("F_Dialogo", "B_Cancela");
    EXPECT_EQ(d.ShowModal(), ui::mrCancel);
    EXPECT_EQ(driver.Verdict(), "");
}

namespace {

struct ListaTest : FormsTest {
    TCF_EntryGridXE* lista = nullptr;
    void SetUp() override {
        lista = ui::CreateForm<TCF_EntryGridXE>(&ui::App());
        lista->MainTable->SQL().Add("SELECT ID, NOME, VALOR FROM KORVA_FIN.TESTE_FORMULARIO");
    }
    void TearDown() override {
        delete lista;
        FormsTest::TearDown();
    }
    // New, Alter, Delete and Print as buttons and menu items show them.
    std::vector<bool> Estado() const {
        return {lista->btnNovo->Enabled(),   lista->btnAltera->Enabled(), lista->btnExclui->Enabled(),
                lista->btnImprime->Enabled(), lista->Novo1->Enabled(),     lista->Altera1->Enabled(),
                lista->Exclui1->Enabled(),    lista->Imprime1->Enabled()};
    }
};

}  // namespace

TEST_F(ListaTest, ButtonsFollowTheQueryAndTheRights) {
    EXPECT_FALSE(lista->Localizar->Visible());
    EXPECT_FALSE(lista->LimparFiltro->Visible());

    lista->MainTable->Open();  // empty
    EXPECT_EQ(Estado(), (std::vector<bool>{true, false, false, false, true, false, false, false}));
    lista->MainTable->Append();
    lista->MainTable->FieldByName("ID").SetAsInteger(1);
    lista->MainTable->Post();
    EXPECT_EQ(Estado(), (std::vector<bool>(8, true)));

    // Barred inserting and deleting; changing stays (the editor shows a
    // read-only view then).
    Rights(1, 1, 1);
    lista->MainTable->Close();
    lista->MainTable->Open();
    EXPECT_EQ(Estado(), (std::vector<bool>{false, true, false, true, false, true, false, true}));

    // A hidden button is left as it is.
    Rights(0, 0, 0);
    lista->MainTable->Close();
    lista->MainTable->Open();
    lista->btnImprime->SetVisible(false);
    lista->MainTable->Delete();
    EXPECT_EQ(Estado(), (std::vector<bool>{true, false, false, true, true, false, false, true}));
}
