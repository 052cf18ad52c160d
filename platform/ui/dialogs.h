#pragma once
// Message boxes, the open-file dialog and the shell open of a file. All of
// them are answered by the UI driver (driver.h); none needs it before it is
// shown.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/component.h"

namespace korva::ui {

class Form;

enum class DialogKind { Warning, Error, Confirmation, Information, Plain };
enum class DialogButtons { Ok, YesNo, YesNoCancel };

// A modal box with the caption, text, icon kind and buttons given; answers the
// button pressed: mrOk (1), mrYes (6), mrNo (7) or mrCancel (2). An answer
// that is not one of the box's buttons raises korva::Error. The cause of a box
// over an error (CauseOf) goes to the driver beside the text, never in it.
int MessageBox(std::string_view caption, std::string_view text, DialogKind kind, DialogButtons buttons,
               std::string_view cause = {});

// The platform's standard dialog: the caption comes from the kind ("Aviso",
// "Erro", "Confirmação", "Informação"; the application's title for a plain one).
int MessageDlg(std::string_view text, DialogKind kind, DialogButtons buttons, std::string_view cause = {});
std::string DialogCaption(DialogKind kind);

// A plain box with an OK button.
void ShowMessage(std::string_view text, std::string_view cause = {});

struct FileFilter {
    std::string description;  // "Arquivo Clientes (*.wri)"
    std::string pattern;      // "*.wri"; several separated by ";"
};
// Splits a filter text "desc|pattern|desc|pattern". A description without
// its pattern raises korva::Error.
std::vector<FileFilter> ParseFilter(std::string_view filter);

// The open-file dialog component ("TOpenDialog").
class OpenDialog : public Component {
public:
    OpenDialog(Component* owner, std::string name, std::string class_name = "TOpenDialog")
        : Component(owner, std::move(name), std::move(class_name)) {}
    const std::string& Filter() const { return filter_; }
    void SetFilter(std::string f) { filter_ = std::move(f); }
    int FilterIndex() const { return filter_index_; }  // from 1
    void SetFilterIndex(int i) { filter_index_ = i; }
    const std::string& FileName() const { return file_name_; }
    void SetFileName(std::string f) { file_name_ = std::move(f); }
    const std::string& InitialDir() const { return initial_dir_; }
    void SetInitialDir(std::string d) { initial_dir_ = std::move(d); }
    const std::string& Title() const { return title_; }
    void SetTitle(std::string t) { title_ = std::move(t); }
    // True with FileName set to the chosen file; false when the user cancels.
    // The chosen file need not exist: the callers check.
    bool Execute();

private:
    std::string filter_;
    int filter_index_ = 1;
    std::string file_name_;
    std::string initial_dir_;
    std::string title_;
};

// Opens a file with the program associated with it (the "open" verb), handed
// to the driver as an absolute path, never as a command line.
void ShellOpen(const std::string& path, Form* parent = nullptr);

}  // namespace korva::ui
