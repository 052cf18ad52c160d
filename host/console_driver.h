#pragma once
// The host stand-in's driver: prints every box (with the cause under a box
// over an error whose text is fixed), dialog and form to the output
// and takes the user's answers first from a list given on the command line,
// then from the input. When both run out, a box gets its safest button
// (OK, No, Cancel), a file dialog is cancelled and a modal form is closed with
// Cancel, so an unattended run always ends.
#include <deque>
#include <iosfwd>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/driver.h"

namespace korva::ui {

class ConsoleDriver : public Driver {
public:
    ConsoleDriver(std::istream& in, std::ostream& out);

    // An answer given beforehand, used before the input is read. For a box:
    // "ok", "yes", "no", "cancel" or the number; for a file dialog: the path
    // (empty: cancel); for a modal form: "click NAME", "set NAME TEXT",
    // "row GRID N", "dblclick GRID N", "button GRID N COLUMN", "result N" or
    // "close". N is a record number or COLUMN=VALUE, the first row showing
    // VALUE there; VALUE {NAME} is what the bound control NAME showed last.
    void AddAnswer(std::string answer) { answers_.push_back(std::move(answer)); }
    // Whether a shell open starts the associated program ("xdg-open") or is
    // only reported.
    void SetLaunchFiles(bool on) { launch_ = on; }
    // The error boxes shown so far: a call that showed one did not do its
    // work, though it returned.
    int ErrorsShown() const { return errors_; }
    // The warning boxes shown so far (a refused file or layout, dropped records).
    int WarningsShown() const { return static_cast<int>(warnings_.size()); }
    // The text of each, in the order shown.
    const std::vector<std::string>& Warnings() const { return warnings_; }

    int Message(const MessageRequest& box) override;
    std::optional<std::string> OpenFile(const OpenFileRequest& dialog) override;
    void ShellOpen(const std::string& operation, const std::string& path) override;
    void ModalStep(Form& form) override;
    void FormShown(Form& form, bool modal) override;

private:
    std::optional<std::string> NextAnswer();

    std::istream& in_;
    std::ostream& out_;
    std::deque<std::string> answers_;
    bool launch_ = false;
    int errors_ = 0;
    std::vector<std::string> warnings_;
    std::map<std::string, std::string> shown_;
};

}  // namespace korva::ui
