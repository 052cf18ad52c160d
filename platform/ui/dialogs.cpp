/*
 * Builds message box, open-file and shell-open requests, hands each to the driver and checks the
 * answer. A message box's answer must be one of the buttons it offered, and captions come from the
 * kind or the application's title. The open dialog turns its filter text into description and
 * pattern pairs and keeps a path only when the driver returns one.
 */
#include "platform/ui/dialogs.h"

#include <filesystem>

#include "platform/base/errors.h"
#include "platform/ui/driver.h"
#include "platform/ui/forms.h"

namespace korva::ui {

namespace {

// Whether a returned result is one of the buttons the box showed; an enum value outside the switch
// answers false.
bool Offers(DialogButtons buttons, int result) {
    switch (buttons) {
        case DialogButtons::Ok: return result == mrOk;
        case DialogButtons::YesNo: return result == mrYes || result == mrNo;
        case DialogButtons::YesNoCancel: return result == mrYes || result == mrNo || result == mrCancel;
    }
    return false;
}

}  // namespace

int MessageBox(std::string_view caption, std::string_view text, DialogKind kind, DialogButtons buttons,
               std::string_view cause) {
    Driver& driver = RequireDriver();
    App().HandleNeeded();  // the box belongs to the application's window
    const int result = driver.Message(
        MessageRequest{kind, std::string(caption), std::string(text), buttons, std::string(cause)});
    // A driver answering, say, mrCancel to a YesNo box raises here instead of handing the caller
    // an answer it cannot expect.
    if (!Offers(buttons, result))
        throw Error("Resposta " + std::to_string(result) + " não corresponde aos botões da mensagem \"" +
                    std::string(text) + "\".");
    return result;
}

std::string DialogCaption(DialogKind kind) {
    switch (kind) {
        case DialogKind::Warning: return "Aviso";
        case DialogKind::Error: return "Erro";
        case DialogKind::Confirmation: return "Confirmação";
        case DialogKind::Information: return "Informação";
        case DialogKind::Plain: break;
    }
    // Plain, and any value the switch does not list, fall through to the application's title.
    return App().Title();
}

int MessageDlg(std::string_view text, DialogKind kind, DialogButtons buttons, std::string_view cause) {
    return MessageBox(DialogCaption(kind), text, kind, buttons, cause);
}

void ShowMessage(std::string_view text, std::string_view cause) {
    MessageBox(App().Title(), text, DialogKind::Plain, DialogButtons::Ok, cause);
}

std::vector<FileFilter> ParseFilter(std::string_view filter) {
    std::vector<std::string> parts;
    if (!filter.empty()) {
        std::size_t start = 0;
        for (;;) {
            // Splits at every bar and keeps empty parts: "a|b|" gives "a", "b" and "", so it fails
            // the even-count check below; substr with npos takes the rest.
            const std::size_t bar = filter.find('|', start);
            parts.emplace_back(filter.substr(start, bar == std::string_view::npos ? bar : bar - start));
            if (bar == std::string_view::npos) break;
            start = bar + 1;
        }
    }
    // An empty filter gives no parts and so no filters, without an error.
    if (parts.size() % 2 != 0) throw Error("Filtro de arquivos inválido: \"" + std::string(filter) + "\".");
    std::vector<FileFilter> filters;
    for (std::size_t i = 0; i < parts.size(); i += 2) filters.push_back({parts[i], parts[i + 1]});
    return filters;
}

bool OpenDialog::Execute() {
    OpenFileRequest request{title_, ParseFilter(filter_), filter_index_, initial_dir_, file_name_};
    const std::optional<std::string> chosen = RequireDriver().OpenFile(request);
    if (!chosen) return false;
    file_name_ = *chosen;
    return true;
}

void ShellOpen(const std::string& path, Form* parent) {
    (void)parent;  // no window to parent the program's window to
    if (path.empty()) throw Error("Nenhum arquivo para abrir.");
    // Absolute, so that no name can be taken for an option of the opener.
    const std::string absolute = std::filesystem::absolute(path).lexically_normal().string();
    RequireDriver().ShellOpen("open", absolute);
}

}  // namespace korva::ui
