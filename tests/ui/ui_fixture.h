#pragma once
// The scripted driver of every test, the host's console driver with no
// input, and a small dialog form like the system's OK/Cancel dialogs.
#include <gtest/gtest.h>

#include <initializer_list>
#include <sstream>

#include "host/console_driver.h"
#include "platform/ui/controls.h"
#include "platform/ui/forms.h"
#include "platform/ui/menus.h"
#include "tests/support/scripted_driver.h"

namespace korva::ui::test {

class UiTest : public ::testing::Test {
protected:
    void TearDown() override { EXPECT_EQ(driver.Verdict(), ""); }
    ScriptedDriver driver;
    ScopedDriver scope{driver};
};

// The console driver answers from the list given, then as a run with no
// input does; what it printed is in `out`.
struct ConsoleSemEntrada {
    explicit ConsoleSemEntrada(std::initializer_list<const char*> respostas = {}) {
        for (const char* r : respostas) driver.AddAnswer(r);
    }
    std::istringstream in;
    std::ostringstream out;
    ConsoleDriver driver{in, out};
    ScopedDriver scope{driver};
};

struct Dialog : Form {
    SpeedButton* ok;
    SpeedButton* cancel;
    Edit* edit;
    Memo* memo;
    explicit Dialog(Component* owner, std::string name = "F_Dialogo") : Form(owner, std::move(name), "TF_Dialogo") {
        SetCaption("Diálogo");
        ok = Add<SpeedButton>("B_OK");
        ok->OnClick = [this] {
            SetModalResult(mrOk);
            Close();
        };
        cancel = Add<SpeedButton>("B_Cancela");
        cancel->OnClick = [this] {
            SetModalResult(mrCancel);
            Close();
        };
        edit = Add<Edit>("Edt_Texto");
        memo = Add<Memo>("Memo_Obs");
    }
};

}  // namespace korva::ui::test
