/*
 * Implements the test driver. The builder methods append entries to the script queue, and the
 * Driver callbacks take them off the front as the code under test shows boxes, modal forms and
 * file dialogs. Each callback records what was shown before matching it, so Boxes and FileDialogs
 * keep the unexpected ones too. A mismatch goes through Fail, which stores the message for Verdict
 * and throws ScriptError out of the code under test. Shell opens, shown forms and pumps are only
 * recorded and take no script entry.
 */
#include "tests/support/scripted_driver.h"

#include "platform/base/utf8.h"
#include "platform/ui/forms.h"
#include "platform/ui/grids.h"
#include "platform/ui/menus.h"

namespace korva::ui {

namespace {

const char* DialogKindName(DialogKind k) {
    switch (k) {
        case DialogKind::Warning: return "warning";
        case DialogKind::Error: return "error";
        case DialogKind::Confirmation: return "confirmation";
        case DialogKind::Information: return "information";
        case DialogKind::Plain: return "plain";
    }
    return "?";
}

}  // namespace

const char* ScriptedDriver::KindName(Kind k) {
    switch (k) {
        case Kind::Answer: return "a message box";
        case Kind::Act: return "a step in a modal form";
        case Kind::File: return "an open-file dialog";
    }
    return "?";
}

ScriptedDriver& ScriptedDriver::Answer(int result, std::string expect_text) {
    Entry e;
    e.kind = Kind::Answer;
    e.result = result;
    e.text = std::move(expect_text);
    script_.push_back(std::move(e));
    return *this;
}

ScriptedDriver& ScriptedDriver::Act(std::string form_name, std::function<void(Form&)> step) {
    Entry e;
    e.kind = Kind::Act;
    e.text = std::move(form_name);
    e.step = std::move(step);
    script_.push_back(std::move(e));
    return *this;
}

ScriptedDriver& ScriptedDriver::Click(std::string form_name, std::string component) {
    // The step captures this so that a missing component can be reported through Fail. A component
    // that is neither a control nor a menu item counts as missing.
    return Act(std::move(form_name), [this, component](Form& f) {
        Component* c = f.FindComponent(component);
        if (auto* control = dynamic_cast<Control*>(c)) control->Click();
        else if (auto* item = dynamic_cast<MenuItem*>(c)) item->Click();
        else Fail("form " + f.Name() + " has no control or menu item " + component + " to click");
    });
}

ScriptedDriver& ScriptedDriver::EndModal(std::string form_name, int result) {
    return Act(std::move(form_name), [result](Form& f) { f.SetModalResult(result); });
}

namespace {

DBGrid* GridNamed(Form& f, const std::string& name) { return dynamic_cast<DBGrid*>(f.FindComponent(name)); }

}  // namespace

ScriptedDriver& ScriptedDriver::DblClickRow(std::string form_name, std::string grid, int record) {
    return Act(std::move(form_name), [this, grid, record](Form& f) {
        DBGrid* g = GridNamed(f, grid);
        if (!g) Fail("form " + f.Name() + " has no grid " + grid);
        // The double-click lands on the grid's selected column. Fail throws, so g cannot be null
        // past the check.
        g->CellDblClick(record, static_cast<std::size_t>(g->SelectedIndex()));
    });
}

ScriptedDriver& ScriptedDriver::ClickCellButton(std::string form_name, std::string grid, int record, std::string field) {
    return Act(std::move(form_name), [this, grid, record, field](Form& f) {
        DBGrid* g = GridNamed(f, grid);
        if (!g) Fail("form " + f.Name() + " has no grid " + grid);
        const int col = g->ColumnOf(field);
        // A negative column means the field has none, and that case fails before the cast to an
        // unsigned index.
        if (col < 0) Fail("grid " + grid + " has no column " + field);
        g->CellButtonClick(record, static_cast<std::size_t>(col));
    });
}

ScriptedDriver& ScriptedDriver::ChooseFile(std::optional<std::string> path) {
    Entry e;
    e.kind = Kind::File;
    e.path = std::move(path);
    script_.push_back(std::move(e));
    return *this;
}

void ScriptedDriver::Fail(std::string what) {
    failures_.push_back(what);
    throw ScriptError(what);
}

int ScriptedDriver::Message(const MessageRequest& box) {
    // The box is recorded with answer 0 before any check, so a box that breaks the script still
    // appears in Boxes. The answer is filled in only once the box matches.
    boxes_.push_back(Box{box.kind, box.caption, box.text, box.buttons, 0, box.cause});
    const std::string shown = std::string(DialogKindName(box.kind)) + " box [" + box.caption + "] \"" + box.text + "\"";
    if (script_.empty()) Fail("unexpected " + shown + ": the script has no answer left");
    if (script_.front().kind != Kind::Answer)
        Fail("unexpected " + shown + " where the script expects " + KindName(script_.front().kind));
    Entry e = std::move(script_.front());
    script_.pop_front();
    // An empty expected text accepts any box; otherwise this is a substring test, so expecting
    // "salvo" matches a box reading "Arquivo salvo". The entry is already off the script at this
    // point.
    if (!e.text.empty() && box.text.find(e.text) == std::string::npos)
        Fail(shown + " does not contain the expected text \"" + e.text + "\"");
    boxes_.back().answer = e.result;
    return e.result;
}

std::optional<std::string> ScriptedDriver::OpenFile(const OpenFileRequest& dialog) {
    file_dialogs_.push_back(dialog);
    if (script_.empty()) Fail("unexpected open-file dialog: the script has no choice left");
    if (script_.front().kind != Kind::File)
        Fail(std::string("unexpected open-file dialog where the script expects ") + KindName(script_.front().kind));
    Entry e = std::move(script_.front());
    script_.pop_front();
    // An empty optional is handed back as the user cancelling.
    return e.path;
}

void ScriptedDriver::ShellOpen(const std::string& operation, const std::string& path) {
    (void)operation;
    opened_.push_back(path);
}

void ScriptedDriver::ModalStep(Form& form) {
    const std::string shown = "modal form " + form.Name() + " [" + form.Caption() + "]";
    if (script_.empty()) Fail(shown + " is open and the script has no step left");
    const Entry& next = script_.front();
    if (next.kind != Kind::Act) Fail(shown + " is open where the script expects " + KindName(next.kind));
    // Each check fails while the entry is still at the front, so Verdict counts it among the
    // unused ones. An empty form name accepts any form; otherwise the names are compared with
    // utf8::SameText.
    if (!next.text.empty() && !utf8::SameText(next.text, form.Name()))
        Fail(shown + " is open where the script has a step for " + next.text);
    // Taken off first: the step may open further forms and boxes.
    Entry e = std::move(script_.front());
    script_.pop_front();
    e.step(form);
}

void ScriptedDriver::FormShown(Form& form, bool modal) { shown_.push_back(form.Name() + (modal ? " (modal)" : "")); }

std::string ScriptedDriver::Verdict() const {
    std::string v;
    for (const std::string& f : failures_) v += f + "\n";
    // Failures come first, one per line, followed by the count of unused entries and the kind of
    // the first one.
    if (!script_.empty()) v += std::to_string(script_.size()) + " script entries not used, next: " + KindName(script_.front().kind) + "\n";
    return v;
}

// The constructor keeps SetDriver's return value, the driver in place before, and the destructor
// restores it, so nested scopes unwind in order.
ScopedDriver::ScopedDriver(Driver& d) : saved_(SetDriver(&d)) {}
ScopedDriver::~ScopedDriver() { SetDriver(saved_); }

}  // namespace korva::ui
