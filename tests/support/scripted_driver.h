#pragma once
// The driver of the tests: it answers from a script and records what was
// shown. The script is the user's side of the session, in order: box answers,
// actions in modal loops and file choices. Whatever the code shows that the
// script does not expect at that point (a box with no answer left, a modal
// form with no step left, a box instead of a modal step, a text that is not
// the one expected) is recorded as a failure and raised as ScriptError, so the
// test fails at the call that showed it.
#include <deque>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/ui/driver.h"

namespace korva::ui {

class ScriptError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

class ScriptedDriver : public Driver {
public:
    struct Box {
        DialogKind kind;
        std::string caption;
        std::string text;
        DialogButtons buttons;
        int answer;
        std::string cause;  // what a box over an error leaves out of its text
    };

    // --- the script ---
    // The next box is answered with result; with expect_text, its text must
    // contain that text.
    ScriptedDriver& Answer(int result, std::string expect_text = {});
    // The next user action in a modal loop, on the form of that name (any
    // form when empty).
    ScriptedDriver& Act(std::string form_name, std::function<void(Form&)> step);
    // Shorthand steps: click the named control or menu item; end the loop
    // with a modal result.
    ScriptedDriver& Click(std::string form_name, std::string component);
    ScriptedDriver& EndModal(std::string form_name, int result);
    // Double-click a record of the named grid (in its selected column); click
    // the button of a record's cell in the column of that field.
    ScriptedDriver& DblClickRow(std::string form_name, std::string grid, int record);
    ScriptedDriver& ClickCellButton(std::string form_name, std::string grid, int record, std::string field);
    // The next open-file dialog chooses path (nothing: cancels).
    ScriptedDriver& ChooseFile(std::optional<std::string> path);

    // --- what happened ---
    const std::vector<Box>& Boxes() const { return boxes_; }
    const std::vector<OpenFileRequest>& FileDialogs() const { return file_dialogs_; }
    const std::vector<std::string>& Opened() const { return opened_; }  // shell opens
    // "name" or "name (modal)" for every form shown.
    const std::vector<std::string>& Shown() const { return shown_; }
    int Pumps() const { return pumps_; }
    const std::vector<std::string>& Failures() const { return failures_; }
    // Script entries not used yet.
    std::size_t Pending() const { return script_.size(); }
    // Empty when every entry was used and nothing failed; else what is wrong.
    std::string Verdict() const;

    // --- Driver ---
    int Message(const MessageRequest& box) override;
    std::optional<std::string> OpenFile(const OpenFileRequest& dialog) override;
    void ShellOpen(const std::string& operation, const std::string& path) override;
    void ModalStep(Form& form) override;
    void FormShown(Form& form, bool modal) override;
    void Pump() override { ++pumps_; }

private:
    enum class Kind { Answer, Act, File };
    struct Entry {
        Kind kind = Kind::Answer;
        int result = 0;
        std::string text;  // expected box text, or form name
        std::function<void(Form&)> step;
        std::optional<std::string> path;
    };
    [[noreturn]] void Fail(std::string what);
    static const char* KindName(Kind k);

    std::deque<Entry> script_;
    std::vector<Box> boxes_;
    std::vector<OpenFileRequest> file_dialogs_;
    std::vector<std::string> opened_;
    std::vector<std::string> shown_;
    std::vector<std::string> failures_;
    int pumps_ = 0;
};

// Sets a scripted driver for a scope and gives the earlier one back.
class ScopedDriver {
public:
    explicit ScopedDriver(Driver& d);
    ~ScopedDriver();
    ScopedDriver(const ScopedDriver&) = delete;
    ScopedDriver& operator=(const ScopedDriver&) = delete;

private:
    Driver* saved_;
};

}  // namespace korva::ui
