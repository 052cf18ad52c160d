// The modal loop, the deferred close and the form events.
#include <memory>
#include <string>
#include <vector>

#include "platform/base/errors.h"
#include "platform/ui/dialogs.h"
#include "ui_fixture.h"

namespace korva::ui::test {
namespace {

using FormsTest = UiTest;

// Each case makes a new dialog and queues a click on one button. ShowModal returns that button's
// result and leaves the form hidden and no longer modal.
TEST_F(FormsTest, ShowModalReturnsTheResultOfTheButtonThatClosedIt) {
    struct Case {
        const char* button;
        int result;
    } cases[] = {{"B_OK", mrOk}, {"B_Cancela", mrCancel}};
    for (const Case& c : cases) {
        std::unique_ptr<Dialog> f(CreateForm<Dialog>(nullptr));
        driver.Click("F_Dialogo", c.button);
        EXPECT_EQ(f->ShowModal(), c.result) << c.button;
        EXPECT_FALSE(f->Visible());
        EXPECT_FALSE(f->Modal());
    }
}

// Close inside a handler only marks the form. OnClose runs after the click handler returns, so the
// handler's entry is logged first.
TEST_F(FormsTest, CloseInsideTheModalLoopIsDeferredUntilTheHandlerReturns) {
    std::unique_ptr<Dialog> f(CreateForm<Dialog>(nullptr));
    std::vector<std::string> events;
    f->OnClose = [&](CloseAction&) { events.push_back("close"); };
    f->ok->OnClick = [&] {
        f->SetModalResult(mrOk);
        f->Close();
        // Still open: the rest of the handler runs on a live, modal form.
        events.push_back(f->Visible() && f->Modal() ? "after close: open" : "after close: gone");
    };
    driver.Click("F_Dialogo", "B_OK");
    EXPECT_EQ(f->ShowModal(), mrOk);
    EXPECT_EQ(events, (std::vector<std::string>{"after close: open", "close"}));
}

// A form closed with no modal result set gives mrCancel.
TEST_F(FormsTest, ACloseWithoutAResultGivesCancel) {
    std::unique_ptr<Dialog> f(CreateForm<Dialog>(nullptr));
    driver.Act("F_Dialogo", [](Form& form) { form.Close(); });
    EXPECT_EQ(f->ShowModal(), mrCancel);
}

// The first B_OK is refused by OnCloseQuery and never reaches OnClose. The second B_OK reaches
// OnClose, which sets None on its first call, so the form stays open and its result goes back to
// mrNone. B_Cancela then closes it on the second call, so closes ends at 2.
TEST_F(FormsTest, CloseActionNoneOrARefusedQueryKeepsTheFormOpen) {
    std::unique_ptr<Dialog> f(CreateForm<Dialog>(nullptr));
    int closes = 0;
    bool may_close = false;
    f->OnCloseQuery = [&](bool& can) { can = may_close; };
    f->OnClose = [&](CloseAction& a) {
        if (++closes == 1) a = CloseAction::None;
    };
    driver.Click("F_Dialogo", "B_OK");  // refused by the query
    driver.Act("F_Dialogo", [&](Form&) { may_close = true; });
    driver.Click("F_Dialogo", "B_OK");  // action None: stays
    driver.Act("F_Dialogo", [&](Form& form) { EXPECT_EQ(form.ModalResult(), mrNone); });
    driver.Click("F_Dialogo", "B_Cancela");
    EXPECT_EQ(f->ShowModal(), mrCancel);
    EXPECT_EQ(closes, 2);
}

// Errors thrown inside the loop are caught and the loop goes on. The database error from OnChange
// shows one Error box, captioned with the application title, whose answer must mention ORA-00001.
// Abort shows no box, and the B_OK click then ends the loop.
TEST_F(FormsTest, AnErrorInTheLoopIsReportedAndTheFormStaysOpen) {
    std::unique_ptr<Dialog> f(CreateForm<Dialog>(nullptr));
    f->edit->OnChange = [] { throw DatabaseError("ORA-00001: unique constraint violated"); };
    driver.Act("F_Dialogo", [](Form& form) { form.Find<Edit>("Edt_Texto")->SetText("x"); });
    driver.Answer(mrOk, "ORA-00001");
    driver.Act("F_Dialogo", [](Form&) { throw Abort(); });  // the silent abort: no box
    driver.Click("F_Dialogo", "B_OK");
    EXPECT_EQ(f->ShowModal(), mrOk);
    ASSERT_EQ(driver.Boxes().size(), 1u);
    EXPECT_EQ(driver.Boxes()[0].kind, DialogKind::Error);
    EXPECT_EQ(driver.Boxes()[0].caption, App().Title());
}

// An error with a fixed text over its cause: the box shows the text and
// hands the cause to the driver; a handler set on the application takes the
// box's place and may show it itself.
TEST_F(FormsTest, AnErrorsBoxCarriesItsCauseAndOnExceptionTakesTheBoxsPlace) {
    // The two-argument Error carries a text and a cause. The first failure, with no handler, shows
    // a box; the next step installs OnException, which on its second call passes the error to
    // ShowException, giving the second box.
    std::unique_ptr<Dialog> f(CreateForm<Dialog>(nullptr));
    const auto falha = [](Form&) { throw Error("Sequence S não existe!", "bloqueado"); };
    std::vector<std::string> vistos;
    driver.Act("F_Dialogo", falha);
    driver.Answer(mrOk, "Sequence S não existe!");
    driver.Act("F_Dialogo", [&](Form&) {
        App().OnException = [&](const std::exception& e) {
            vistos.push_back(e.what());
            if (vistos.size() == 2) App().ShowException(e);
        };
    });
    driver.Act("F_Dialogo", falha);  // the handler alone: no box
    driver.Act("F_Dialogo", falha);  // the handler, then the box
    driver.Answer(mrOk, "Sequence S não existe!");
    driver.Click("F_Dialogo", "B_OK");
    EXPECT_EQ(f->ShowModal(), mrOk);
    // The handler captures this test's locals by reference, so it is removed before they go out of
    // scope.
    App().OnException = nullptr;
    EXPECT_EQ(vistos, (std::vector<std::string>{"Sequence S não existe!", "Sequence S não existe!"}));
    ASSERT_EQ(driver.Boxes().size(), 2u);
    for (const auto& box : driver.Boxes()) {
        EXPECT_EQ(box.text, "Sequence S não existe!");
        EXPECT_EQ(box.cause, "bloqueado");
        EXPECT_EQ(box.kind, DialogKind::Error);
    }
}

// A std::logic_error is not caught by the loop and leaves ShowModal, yet the form ends hidden and
// not modal.
TEST_F(FormsTest, AFaultOfTheCodeLeavesTheLoopAndTheFormIsNotLeftModal) {
    std::unique_ptr<Dialog> f(CreateForm<Dialog>(nullptr));
    driver.Act("F_Dialogo", [](Form&) { throw std::logic_error("bug"); });
    EXPECT_THROW(f->ShowModal(), std::logic_error);
    EXPECT_FALSE(f->Modal());
    EXPECT_FALSE(f->Visible());
}

// The inner modal form runs from a step on the outer one. When the inner form closes, the outer
// form gets OnActivate again, and the Cancel click then hides it. Shown records each modal show in
// order.
TEST_F(FormsTest, EventsRunInOrderAndTheFormUnderANestedModalIsActivatedAgain) {
    std::unique_ptr<Dialog> outer(CreateForm<Dialog>(nullptr, "F_Externo"));
    std::vector<std::string> events;
    outer->OnShow = [&] { events.push_back("show"); };
    outer->OnActivate = [&] { events.push_back("activate"); };
    outer->OnHide = [&] { events.push_back("hide"); };
    driver.Act("F_Externo", [&](Form&) {
        std::unique_ptr<Dialog> inner(CreateForm<Dialog>(nullptr, "F_Interno"));
        inner->OnActivate = [&] { events.push_back("inner activate"); };
        EXPECT_EQ(inner->ShowModal(), mrOk);
    });
    driver.Click("F_Interno", "B_OK");
    driver.Click("F_Externo", "B_Cancela");
    EXPECT_EQ(outer->ShowModal(), mrCancel);
    EXPECT_EQ(events, (std::vector<std::string>{"show", "activate", "inner activate", "activate", "hide"}));
    EXPECT_EQ(driver.Shown(), (std::vector<std::string>{"F_Externo (modal)", "F_Interno (modal)"}));
}

TEST_F(FormsTest, OnCreateRunsOnceBuiltAndAFailingOneFreesTheForm) {
    struct Creating : Form {
        std::vector<std::string>* log;
        Creating(Component* owner, std::vector<std::string>* l) : Form(owner, "F_Cria"), log(l) {
            // OnCreate runs after the constructor finishes, so it sees the edit added after the
            // handler was set, and ComponentCount is 1.
            OnCreate = [this] { log->push_back("create " + std::to_string(ComponentCount())); };
            Add<Edit>("Edt_A");
        }
    };
    std::vector<std::string> log;
    Creating* f = nullptr;
    App().CreateForm(f, &log);
    EXPECT_EQ(log, std::vector<std::string>{"create 1"});
    // App().CreateForm makes the application the owner and fills the pointer argument.
    EXPECT_EQ(f->Owner(), &App());
    f->Free();

    struct Failing : Form {
        explicit Failing(Component* owner) : Form(owner, "F_Falha") { OnCreate = [] { throw Error("falhou"); }; }
    };
    const std::size_t before = App().Forms().size();
    Failing* g = nullptr;
    // When OnCreate throws, the form is freed, the pointer stays null and the application's form
    // list keeps its size.
    EXPECT_THROW(App().CreateForm(g), Error);
    EXPECT_EQ(g, nullptr);
    EXPECT_EQ(App().Forms().size(), before);
}

TEST_F(FormsTest, AModelessFormOutlivesTheCallAndCloseWithFreeReleasesIt) {
    // Owned by the application, the form is not freed by this test's scope; Show returns at once
    // and makes it the active form.
    Dialog* f = CreateForm<Dialog>(&App());
    f->Show();
    EXPECT_TRUE(f->Visible());
    EXPECT_EQ(App().ActiveForm(), f);
    EXPECT_EQ(driver.Shown(), std::vector<std::string>{"F_Dialogo"});

    f->Close();  // default action: hide
    EXPECT_FALSE(f->Visible());
    // With action Free, Close only marks the form as released. The form leaves the application's
    // list at the next ProcessMessages.
    f->OnClose = [](CloseAction& a) { a = CloseAction::Free; };
    f->Show();
    f->ok->OnClick = [f] { f->Close(); };  // freed later, not inside its own handler
    f->ok->Click();
    EXPECT_TRUE(f->Released());
    App().ProcessMessages();
    const auto& forms = App().Forms();
    EXPECT_EQ(std::find(forms.begin(), forms.end(), f), forms.end());
}

TEST_F(FormsTest, ShowModalOfAVisibleFormRaises) {
    std::unique_ptr<Dialog> f(CreateForm<Dialog>(nullptr));
    f->Show();
    EXPECT_THROW(f->ShowModal(), Error);
}

TEST_F(FormsTest, TheMessagePumpIsGuardedAgainstReentry) {
    struct Pumping : ScriptedDriver {
        int depth = 0, max_depth = 0;
        // Pump calls ProcessMessages again from inside itself. The guard makes the inner call
        // return without pumping, so two outer calls give two pumps and a depth of at most 1.
        void Pump() override {
            ScriptedDriver::Pump();
            ++depth;
            max_depth = std::max(max_depth, depth);
            App().ProcessMessages();  // the host's loop calling back in
            --depth;
        }
    } pumping;
    ScopedDriver scoped(pumping);
    App().ProcessMessages();
    App().ProcessMessages();
    EXPECT_EQ(pumping.Pumps(), 2);
    EXPECT_EQ(pumping.max_depth, 1);
}

TEST_F(FormsTest, BusyCursorComesBackAlsoOnFailure) {
    try {
        // BusyCursor restores the cursor in its destructor, so unwinding from the throw brings
        // back Default.
        BusyCursor busy;
        EXPECT_EQ(App().GetCursor(), Cursor::HourGlass);
        throw Error("x");
    } catch (const Error&) {
    }
    EXPECT_EQ(App().GetCursor(), Cursor::Default);
}

}  // namespace
}  // namespace korva::ui::test
