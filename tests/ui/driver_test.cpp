// The library finds the host's UI driver among the program's symbols, unless
// a driver was set.
#include <gtest/gtest.h>

#include "platform/ui/dialogs.h"
#include "platform/ui/forms.h"
#include "tests/support/scripted_driver.h"

namespace {

korva::ui::ScriptedDriver& ProgramDriver() {
    static korva::ui::ScriptedDriver d;
    return d;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) korva::ui::Driver* korva_host_ui_driver() { return &ProgramDriver(); }

namespace korva::ui {
namespace {

TEST(DriverDiscovery, TheProgramsDriverAnswersUnlessOneIsSet) {
    Driver* saved = SetDriver(nullptr);
    EXPECT_EQ(FindDriver(), &ProgramDriver());
    ProgramDriver().Answer(mrOk);
    ShowMessage("pelo programa");
    ASSERT_EQ(ProgramDriver().Boxes().size(), 1u);
    EXPECT_EQ(ProgramDriver().Boxes()[0].text, "pelo programa");

    ScriptedDriver set;
    SetDriver(&set);
    EXPECT_EQ(&RequireDriver(), &set);
    SetDriver(saved);
}

}  // namespace
}  // namespace korva::ui
