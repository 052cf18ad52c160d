// Message boxes and their results, the open-file dialog, the shell open and
// the two drivers.
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/base/errors.h"
#include "host/console_driver.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/launcher.h"
#include "tests/support/pasta.h"
#include "ui_fixture.h"

namespace korva::ui::test {
namespace {

using DialogsTest = UiTest;

// Each case queues an answer before its box. An answer the buttons do not offer, such as Yes for
// Ok or Cancel for YesNo, makes MessageBox throw.
TEST_F(DialogsTest, TheBoxAnswersTheButtonPressedAndRefusesOneItDoesNotOffer) {
    struct Case {
        DialogButtons buttons;
        int answer;
        bool valid;
    } cases[] = {
        {DialogButtons::Ok, mrOk, true},           {DialogButtons::Ok, mrYes, false},
        {DialogButtons::YesNo, mrYes, true},       {DialogButtons::YesNo, mrNo, true},
        {DialogButtons::YesNo, mrCancel, false},   {DialogButtons::YesNo, mrOk, false},
        {DialogButtons::YesNoCancel, mrCancel, true}, {DialogButtons::YesNoCancel, mrNo, true},
    };
    for (const Case& c : cases) {
        driver.Answer(c.answer);
        if (c.valid)
            EXPECT_EQ(MessageBox(".:: Confirmação ::.", "Continuar?", DialogKind::Confirmation, c.buttons), c.answer);
        else
            EXPECT_THROW(MessageBox(".:: Confirmação ::.", "Continuar?", DialogKind::Confirmation, c.buttons), Error);
    }
    // Every box is recorded, the refused ones too, so the count equals the number of cases.
    ASSERT_EQ(driver.Boxes().size(), std::size(cases));
    EXPECT_EQ(driver.Boxes()[0].caption, ".:: Confirmação ::.");
    EXPECT_EQ(driver.Boxes()[0].text, "Continuar?");
    // Box 2 comes from the first YesNo case.
    EXPECT_EQ(driver.Boxes()[2].buttons, DialogButtons::YesNo);
}

TEST_F(DialogsTest, StandardDialogsTakeTheirCaptionFromTheKind) {
    // Answer returns the driver, so the calls chain; one answer is queued for each of the five
    // boxes, in order.
    driver.Answer(mrOk).Answer(mrOk).Answer(mrYes).Answer(mrOk).Answer(mrOk);
    MessageDlg("a", DialogKind::Warning, DialogButtons::Ok);
    MessageDlg("b", DialogKind::Error, DialogButtons::Ok);
    MessageDlg("c", DialogKind::Confirmation, DialogButtons::YesNo);
    MessageDlg("d", DialogKind::Information, DialogButtons::Ok);
    ShowMessage("e");
    std::vector<std::string> captions;
    for (const auto& b : driver.Boxes()) captions.push_back(b.caption);
    // ShowMessage takes the application's title as its caption and the Plain kind.
    EXPECT_EQ(captions, (std::vector<std::string>{"Aviso", "Erro", "Confirmação", "Informação", App().Title()}));
    EXPECT_EQ(driver.Boxes()[4].kind, DialogKind::Plain);
}

TEST(ScriptedDriver, FailsOnWhatTheScriptDoesNotExpect) {
    ScriptedDriver d;
    ScopedDriver scope(d);
    // No answer left.
    EXPECT_THROW(MessageDlg("Inesperada", DialogKind::Warning, DialogButtons::Ok), ScriptError);
    // An answer whose expected text the box does not hold.
    d.Answer(mrOk, "Layout");
    EXPECT_THROW(MessageDlg("Outra coisa", DialogKind::Error, DialogButtons::Ok), ScriptError);
    // A box where the script has a modal step, and a modal form for another
    // form's step.
    d.Click("F_Dialogo", "B_OK");
    EXPECT_THROW(ShowMessage("x"), ScriptError);
    std::unique_ptr<Dialog> f(CreateForm<Dialog>(nullptr, "F_Outro"));
    EXPECT_THROW(f->ShowModal(), ScriptError);
    // The refused ShowModal leaves the form not modal.
    EXPECT_FALSE(f->Modal());
    // A modal form with no step left.
    ScriptedDriver empty;
    ScopedDriver scope2(empty);
    EXPECT_THROW(f->ShowModal(), ScriptError);
    ASSERT_EQ(empty.Failures().size(), 1u);
    EXPECT_NE(empty.Failures()[0].find("no step left"), std::string::npos);
    // Each unexpected call both throws and is kept in Failures, which gives four for d and one for
    // empty.
    ASSERT_EQ(d.Failures().size(), 4u);
    EXPECT_NE(d.Failures()[0].find("Inesperada"), std::string::npos);
    // The fourth failure of d names the form whose step was waiting.
    EXPECT_NE(d.Failures()[3].find("F_Dialogo"), std::string::npos);
    EXPECT_NE(d.Verdict(), "");
}

// A queued answer that was never used counts against the script too, so Verdict reports it even
// with no failure.
TEST(ScriptedDriver, ReportsEntriesLeftUnused) {
    ScriptedDriver d;
    d.Answer(mrYes);
    EXPECT_NE(d.Verdict().find("1 script entries not used"), std::string::npos);
}

// The first Execute takes the chosen path. The second gets nullopt as a cancel, returns false and
// keeps the earlier FileName.
TEST_F(DialogsTest, OpenDialogPassesItsFiltersAndTakesTheChoice) {
    OpenDialog dlg(nullptr, "OpenDialog");
    dlg.SetFilter("Arquivo Clientes (*.wri)|*.wri");
    driver.ChooseFile("/tmp/CLIENTES_01022024.wri").ChooseFile(std::nullopt);
    EXPECT_TRUE(dlg.Execute());
    EXPECT_EQ(dlg.FileName(), "/tmp/CLIENTES_01022024.wri");
    EXPECT_FALSE(dlg.Execute());
    EXPECT_EQ(dlg.FileName(), "/tmp/CLIENTES_01022024.wri");
    ASSERT_EQ(driver.FileDialogs().size(), 2u);
    ASSERT_EQ(driver.FileDialogs()[0].filters.size(), 1u);
    EXPECT_EQ(driver.FileDialogs()[0].filters[0].description, "Arquivo Clientes (*.wri)");
    EXPECT_EQ(driver.FileDialogs()[0].filters[0].pattern, "*.wri");
    // Filters come as description|pattern pairs, and one pattern may hold several globs joined by
    // ';'. An odd number of parts throws.
    EXPECT_EQ(ParseFilter("A|*.a|B|*.b;*.c").size(), 2u);
    EXPECT_THROW(ParseFilter("A|*.a|B"), Error);
}

TEST_F(DialogsTest, ShellOpenHandsTheDriverAnAbsolutePath) {
    // The name, with its leading '-' and its spaces, arrives whole as a file name. Made absolute,
    // the path begins with '/', so '-' is no longer its first character.
    ShellOpen("-rf Arquivo Clientes - Leitura.txt");
    ASSERT_EQ(driver.Opened().size(), 1u);
    const std::filesystem::path p(driver.Opened()[0]);
    EXPECT_TRUE(p.is_absolute());
    EXPECT_EQ(p.filename(), "-rf Arquivo Clientes - Leitura.txt");
}

TEST(Launcher, RunsAnArgumentVectorWithoutAShell) {
    const tests::Pasta dir("korva_ui_launch");
    const auto marker = dir / "marker";
    // The shell characters stay inside one argument. test -e takes the whole string as a file
    // name, finds no such file and exits 1, so the marker never exists.
    const std::string hostile = "x; touch " + marker.string() + " $(touch " + marker.string() + ")";
    EXPECT_EQ(Launch({"test", "-e", hostile}), 1);  // one argument: no such file
    EXPECT_FALSE(std::filesystem::exists(marker));
    EXPECT_EQ(Launch({"true"}), 0);
    // A program that cannot be found and an empty vector both throw. A program that runs and fails
    // instead returns its exit status.
    EXPECT_THROW(Launch({"korva-no-such-program"}), Error);
    EXPECT_THROW(Launch({}), Error);
}

// The OK-only box returns OK without using up the queued "no". Answers then come from the
// AddAnswer list, then from input lines, where "talvez" is reported and skipped. Once input ends,
// YesNo gets No and YesNoCancel gets Cancel.
TEST(ConsoleDriver, AnswersFromTheListThenTheInputThenTheSafestButton) {
    std::istringstream in("talvez\nsim\n");
    std::ostringstream out;
    ConsoleDriver d(in, out);
    d.AddAnswer("no");
    ScopedDriver scope(d);
    EXPECT_EQ(MessageBox(".:: Erro ::.", "Linha 1\r\nLinha 2", DialogKind::Error, DialogButtons::Ok), mrOk);
    EXPECT_EQ(MessageDlg("Gravar?", DialogKind::Confirmation, DialogButtons::YesNo), mrNo);    // the list
    EXPECT_EQ(MessageDlg("Gravar?", DialogKind::Confirmation, DialogButtons::YesNo), mrYes);   // input, after a bad line
    EXPECT_EQ(MessageDlg("Gravar?", DialogKind::Confirmation, DialogButtons::YesNo), mrNo);    // input ended
    EXPECT_EQ(MessageDlg("Sair?", DialogKind::Confirmation, DialogButtons::YesNoCancel), mrCancel);
    const std::string text = out.str();
    // The box is printed as its kind in brackets and its caption, then each CRLF-separated line
    // indented by two spaces, then its buttons.
    EXPECT_NE(text.find("[erro] .:: Erro ::.\n  Linha 1\n  Linha 2\n  [OK]"), std::string::npos) << text;
    EXPECT_NE(text.find("resposta não reconhecida: talvez"), std::string::npos) << text;
}

TEST(ConsoleDriver, DrivesAModalFormByCommandsAndCancelsWhenInputEnds) {
    // The two command lines set Edt_Texto and click B_OK. Once they run out, the second ShowModal
    // gets Cancel.
    ConsoleSemEntrada console({"set Edt_Texto abc", "click B_OK"});
    std::unique_ptr<Dialog> f(CreateForm<Dialog>(nullptr));
    EXPECT_EQ(f->ShowModal(), mrOk);
    EXPECT_EQ(f->edit->Text(), "abc");
    EXPECT_EQ(f->ShowModal(), mrCancel);
    // The console output lists the form's controls with their class names.
    EXPECT_NE(console.out.str().find("TSpeedButton B_OK"), std::string::npos) << console.out.str();
}

}  // namespace
}  // namespace korva::ui::test
