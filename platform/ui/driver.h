#pragma once
// The one interface through which the headless UI reaches a user: the host
// program offers it, tests set a scripted one. Nothing looks for it before the
// first box, dialog or modal loop: the host program defines
//   extern "C" korva::ui::Driver* korva_host_ui_driver();
// and this module finds it among the program's symbols, unless SetDriver was
// called.
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/dialogs.h"

namespace korva::ui {

class Form;

struct MessageRequest {
    DialogKind kind = DialogKind::Plain;
    std::string caption;
    std::string text;
    DialogButtons buttons = DialogButtons::Ok;
    // The reason under a box over an error whose text is fixed (a box the
    // host knows): no part of the box, for a driver that can tell it apart.
    std::string cause;
};

struct OpenFileRequest {
    std::string title;
    std::vector<FileFilter> filters;
    int filter_index = 1;
    std::string initial_dir;
    std::string file_name;
};

class Driver {
public:
    virtual ~Driver() = default;
    // The button pressed (mrOk, mrYes, mrNo, mrCancel).
    virtual int Message(const MessageRequest& box) = 0;
    // The chosen path, or nothing when the user cancels.
    virtual std::optional<std::string> OpenFile(const OpenFileRequest& dialog) = 0;
    // Open the file (an absolute path) with its associated program.
    virtual void ShellOpen(const std::string& operation, const std::string& path) = 0;
    // The user's next action on a form in its modal loop: clicks, typing,
    // closing. The loop calls again until the form's modal result is set.
    virtual void ModalStep(Form& form) = 0;
    // A form became visible (modal or not); for drivers that report it.
    virtual void FormShown(Form& form, bool modal) {
        (void)form;
        (void)modal;
    }
    // The host's message loop runs once (paints, input).
    virtual void Pump() {}
};

inline constexpr const char* kHostDriverSymbol = "korva_host_ui_driver";

// Sets the driver of this module (tests, the host's own forms) and answers
// the one set before; nullptr goes back to looking for the host's.
Driver* SetDriver(Driver* driver);
// The driver set, else the host's; nullptr when there is none.
Driver* FindDriver();
// The same; raises korva::Error when there is none.
Driver& RequireDriver();

}  // namespace korva::ui
