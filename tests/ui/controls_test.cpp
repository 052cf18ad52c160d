// Focus and tab order, keys and shortcuts, the owned components and the
// state rules of the controls.
#include "platform/base/errors.h"
#include "platform/ui/grids.h"
#include "ui_fixture.h"

namespace korva::ui::test {
namespace {

// A form like the system's root forms: Enter moves on, except in a memo.
struct EntryForm : Form {
    // The tests reach the controls through these pointers. Add and AddTo create each control on
    // the form and list it in creation order, as the Components test checks.
    Panel* panel;
    Edit* first;
    SpeedButton* button;
    Edit* disabled;
    Edit* hidden_in_panel;
    Memo* memo;
    DBGrid* grid;
    Edit* last;
    PopupMenu* menu;
    MenuItem* novo;
    MenuItem* exclui;
    explicit EntryForm(Component* owner) : Form(owner, "F_Entrada") {
        // With key preview on, OnKeyPress sees each key before the focused control, which lets the
        // form swallow Enter.
        SetKeyPreview(true);
        panel = Add<Panel>("Panel_ToolBar");
        first = AddTo<Edit>(panel, "Edt_Primeiro");
        button = AddTo<SpeedButton>(panel, "B_Grava");
        // A disabled edit and a hidden edit inside the panel give the tab order controls it must
        // skip.
        disabled = AddTo<Edit>(panel, "Edt_Desabilitado");
        disabled->SetEnabled(false);
        hidden_in_panel = AddTo<Edit>(panel, "Edt_Oculto");
        hidden_in_panel->SetVisible(false);
        memo = Add<Memo>("Memo_Obs");
        grid = Add<DBGrid>("DBGrid1");
        grid->AddColumn("A");
        grid->AddColumn("B");
        last = Add<Edit>("Edt_Ultimo");
        menu = Add<PopupMenu>("Main_PopupMenu");
        // Insert alone and Ctrl+Delete are the shortcuts that the Keys tests send.
        novo = Add<MenuItem>("Novo1", "&Novo", MakeShortCut(vk::Insert));
        exclui = Add<MenuItem>("Exclui1", "&Exclui", MakeShortCut(vk::Delete, ssCtrl));
        menu->Add(novo);
        menu->Add(exclui);
        SetPopup(menu);
        OnKeyPress = [this](char32_t& key) {
            if (key != U'\r') return;
            // In a grid, Enter moves to the next column and wraps by the modulo. With two columns,
            // index 1 goes to (1+1)%2 = 0; focus stays in the grid and the key is kept.
            if (auto* g = dynamic_cast<DBGrid*>(ActiveControl())) {
                g->SetSelectedIndex((g->SelectedIndex() + 1) % static_cast<int>(g->ColumnCount()));
            } else if (!dynamic_cast<Memo*>(ActiveControl())) {
                // Clearing the key keeps Enter from the control, and focus moves on in tab order.
                // A memo is left out so that it receives Enter as a line break.
                key = 0;
                SelectNext(ActiveControl());
            }
        };
    }
};

// Five searches starting from nullptr go round the four focusable controls and wrap to the first.
// B_Grava, Edt_Desabilitado and Edt_Oculto never appear.
TEST(Focus, TabOrderSkipsWhatCannotTakeTheFocusAndWraps) {
    std::unique_ptr<EntryForm> f(CreateForm<EntryForm>(nullptr));
    std::vector<std::string> order;
    WinControl* c = nullptr;
    for (int i = 0; i < 5; ++i) {
        c = f->FindNextControl(c);
        order.push_back(c->Name());
    }
    EXPECT_EQ(order, (std::vector<std::string>{"Edt_Primeiro", "Memo_Obs", "DBGrid1", "Edt_Ultimo", "Edt_Primeiro"}));
    // With false the search runs backwards, so from the first control it wraps to the last.
    EXPECT_EQ(f->FindNextControl(f->first, false)->Name(), "Edt_Ultimo");
    // Tab order 0 puts Edt_Ultimo first, so a search from nullptr now starts there.
    f->last->SetTabOrder(0);
    EXPECT_EQ(f->FindNextControl(nullptr)->Name(), "Edt_Ultimo");
    f->panel->SetEnabled(false);  // a disabled parent takes its children out
    EXPECT_FALSE(f->first->CanFocus());
    // Focusing a control that cannot take the focus throws; it is not ignored.
    EXPECT_THROW(f->first->SetFocus(), Error);
    EXPECT_FALSE(f->hidden_in_panel->CanFocus());
}

TEST(Focus, LeavingAControlRunsItsExitAndTheFormCanHaveNoActiveControl) {
    std::unique_ptr<EntryForm> f(CreateForm<EntryForm>(nullptr));
    std::vector<std::string> events;
    f->first->OnEnter = [&] { events.push_back("enter"); };
    f->first->OnExit = [&] { events.push_back("exit"); };
    f->first->SetFocus();
    EXPECT_TRUE(f->first->Focused());
    // Clearing the active control still runs the exit handler, so the log holds enter and then
    // exit.
    f->SetActiveControl(nullptr);
    EXPECT_EQ(f->ActiveControl(), nullptr);
    EXPECT_EQ(events, (std::vector<std::string>{"enter", "exit"}));
    // A control freed while focused leaves no dangling active control.
    f->last->SetFocus();
    // Freeing the focused control must also clear the form's ActiveControl.
    f->last->Free();
    EXPECT_EQ(f->ActiveControl(), nullptr);
}

TEST(Keys, KeyPreviewLetsTheFormTakeEnterBeforeTheControl) {
    std::unique_ptr<EntryForm> f(CreateForm<EntryForm>(nullptr));
    f->first->SetFocus();
    // PressKey delivers characters, including a non-ASCII one, while SendKey sends a virtual key.
    f->PressKey(U'a');
    f->PressKey(U'ç');
    EXPECT_EQ(f->first->Text(), "aç");
    f->SendKey(vk::Return);  // the edit never sees it: focus moves on
    EXPECT_EQ(f->first->Text(), "aç");
    // Enter moved the focus from Edt_Primeiro to the memo, the next focusable control.
    EXPECT_EQ(f->ActiveControl(), f->memo);
    f->PressKey(U'x');
    f->SendKey(vk::Return);  // the memo takes its line break
    f->PressKey(U'y');
    EXPECT_EQ(f->memo->Lines(), (std::vector<std::string>{"x", "y"}));
    f->grid->SetFocus();
    // Index 1 is the last of the two columns, so Enter wraps to 0.
    f->grid->SetSelectedIndex(1);
    f->SendKey(vk::Return);  // from the last column back to the first
    EXPECT_EQ(f->grid->SelectedIndex(), 0);
    EXPECT_EQ(f->ActiveControl(), f->grid);
}

// Of the five sends and clicks, only one reaches each handler. Plain Delete does not match
// Ctrl+Delete, and once Exclui1 is disabled neither its shortcut nor Click runs it.
TEST(Keys, AShortcutClicksItsEnabledMenuItem) {
    std::unique_ptr<EntryForm> f(CreateForm<EntryForm>(nullptr));
    int novo = 0, exclui = 0;
    f->novo->OnClick = [&] { ++novo; };
    f->exclui->OnClick = [&] { ++exclui; };
    f->first->SetFocus();
    f->SendKey(vk::Insert);
    f->SendKey(vk::Delete);  // without Ctrl: not the shortcut
    f->SendKey(vk::Delete, ssCtrl);
    f->exclui->SetEnabled(false);
    f->SendKey(vk::Delete, ssCtrl);
    f->exclui->Click();  // a disabled item does nothing, even clicked by code
    EXPECT_EQ(novo, 1);
    EXPECT_EQ(exclui, 1);
    // The shortcut text uses Ctrl, Alt, Del and Enter, and a letter key is shown as the letter
    // itself.
    EXPECT_EQ(ShortCutToText(f->exclui->GetShortCut()), "Ctrl+Del");
    EXPECT_EQ(ShortCutToText(MakeShortCut(vk::Return, ssAlt)), "Alt+Enter");
    EXPECT_EQ(ShortCutToText(MakeShortCut('P', ssCtrl)), "Ctrl+P");
}

TEST(Components, TheFormListsWhatItOwnsInOrderWithClassNames) {
    std::unique_ptr<EntryForm> f(CreateForm<EntryForm>(nullptr));
    std::vector<std::string> listed;
    // ClassName gives the T-prefixed class name of each component.
    for (const Component* c : f->ComponentList()) listed.push_back(c->ClassName() + " " + c->Name());
    // The list follows creation order and includes the menu items, which are added to the form as
    // well as to the popup.
    EXPECT_EQ(listed, (std::vector<std::string>{
                          "TPanel Panel_ToolBar", "TEdit Edt_Primeiro", "TSpeedButton B_Grava",
                          "TEdit Edt_Desabilitado", "TEdit Edt_Oculto", "TMemo Memo_Obs", "TDBGrid DBGrid1",
                          "TEdit Edt_Ultimo", "TPopupMenu Main_PopupMenu", "TMenuItem Novo1", "TMenuItem Exclui1"}));
    // Find matches the name regardless of case.
    EXPECT_EQ(f->Find<SpeedButton>("b_grava"), f->button);
    EXPECT_EQ(f->ClassName(), "TForm");
    // Freeing an item takes it out of its menu and off the form, so the 11 components become 10.
    f->novo->Free();
    EXPECT_EQ(f->menu->Count(), 1u);
    EXPECT_EQ(f->ComponentCount(), 10u);
}

TEST(Controls, ChoicesStayWithinTheirItems) {
    std::unique_ptr<Form> f(CreateForm<Form>(nullptr, "F"));
    auto* layout = f->Add<RadioGroup>("rgLayout");
    int clicks = 0;
    layout->OnClick = [&] { ++clicks; };
    layout->SetItems({"CNAB240 Febraban", "CNAB 400", "CNAB 444", "CNAB240 Autbank"});
    // A new radio group starts with no choice, -1.
    EXPECT_EQ(layout->ItemIndex(), -1);
    layout->SetItemIndex(1);
    // Setting the same index a second time does not fire OnClick, so the two calls count one
    // click.
    layout->SetItemIndex(1);
    EXPECT_EQ(clicks, 1);
    // Out-of-range indexes are clamped: 9 with four items gives 3, and -5 gives -1.
    layout->SetItemIndex(9);
    EXPECT_EQ(layout->ItemIndex(), 3);
    layout->SetItemIndex(-5);
    EXPECT_EQ(layout->ItemIndex(), -1);

    auto* combo = f->Add<ComboBox>("ComboBox1");
    combo->SetItems({"ROWID", "VALOR"});
    combo->SetItemIndex(1);
    EXPECT_EQ(combo->Text(), "VALOR");
    // IndexOf finds ROWID at 0 from the lower-case "rowid". Deleting that item shifts the selected
    // VALOR from 1 to 0.
    combo->DeleteItem(static_cast<std::size_t>(combo->IndexOf("rowid")));
    EXPECT_EQ(combo->ItemIndex(), 0);
    // Unlike the radio group, a combo box takes an index past its end as no selection and empties
    // its text.
    combo->SetItemIndex(5);
    EXPECT_EQ(combo->ItemIndex(), -1);
    EXPECT_EQ(combo->Text(), "");

    auto* bar = f->Add<ProgressBar>("ProgressaoImportacao");
    bar->SetPosition(0);
    bar->SetMax(3);
    // Five steps of 1 against a maximum of 3 stop at 3, and a negative maximum throws.
    for (int i = 0; i < 5; ++i) bar->StepBy(1);
    EXPECT_EQ(bar->Position(), 3);
    EXPECT_THROW(bar->SetMax(-1), Error);

    auto* date = f->Add<DateEdit>("cxDataInicial");
    // An empty date edit reads as day 0.
    EXPECT_EQ(date->Date(), 0);
    // Only the whole day is kept, so 45356.75 becomes 45356 and the .75 time of day is dropped.
    // Text shows it as day/month/year.
    date->SetDate(45356.75);
    EXPECT_EQ(date->Date(), 45356);
    EXPECT_EQ(date->Text(), "05/03/2024");
    date->Clear();
    EXPECT_EQ(date->Text(), "");
}

TEST(Controls, CheckingARadioButtonUnchecksItsSiblings) {
    std::unique_ptr<Form> f(CreateForm<Form>(nullptr, "F"));
    auto* upper = f->Add<RadioButton>("RadioMaiuscula");
    auto* lower = f->Add<RadioButton>("RadioMinuscula");
    auto* panel = f->Add<Panel>("Panel1");
    auto* other = f->AddTo<RadioButton>(panel, "RadioOutro");
    upper->SetChecked(true);
    // Checking unchecks only the siblings under the same parent. Clicking lower clears upper,
    // while other, inside Panel1, stays checked.
    other->SetChecked(true);
    lower->Click();
    EXPECT_FALSE(upper->Checked());
    EXPECT_TRUE(lower->Checked());
    EXPECT_TRUE(other->Checked());
}

TEST(Controls, APageControlKeepsAnActivePageOfItsOwn) {
    std::unique_ptr<Form> f(CreateForm<Form>(nullptr, "F"));
    auto* pages = f->Add<PageControl>("PageControl1");
    auto* a = f->AddTo<TabSheet>(pages, "TabA");
    auto* b = f->AddTo<TabSheet>(pages, "TabB");
    // The first sheet added becomes the active page.
    EXPECT_EQ(pages->ActivePage(), a);
    pages->SetActivePageIndex(1);
    EXPECT_EQ(pages->ActivePage(), b);
    auto* stray = f->Add<TabSheet>("TabSolta");
    // A tab sheet that is not inside this page control cannot become its active page.
    EXPECT_THROW(pages->SetActivePage(stray), Error);
    // Freeing the active sheet leaves no active page; TabA is not chosen in its place.
    b->Free();
    EXPECT_EQ(pages->ActivePage(), nullptr);
    EXPECT_EQ(pages->PageCount(), 1u);
}

}  // namespace
}  // namespace korva::ui::test
