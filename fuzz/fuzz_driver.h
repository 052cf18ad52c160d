#pragma once
// What every fuzz target shares: a user who presses the first button of
// every box (so that warnings and questions never stop a run) and a work
// folder of the process for the files a target writes.
#include <optional>
#include <string>

#include "platform/ui/driver.h"

namespace korva::fuzz {

class UsuarioQueConfirma : public ui::Driver {
public:
    int Message(const ui::MessageRequest& box) override;
    std::optional<std::string> OpenFile(const ui::OpenFileRequest&) override { return std::nullopt; }
    void ShellOpen(const std::string&, const std::string&) override {}
    void ModalStep(ui::Form& form) override;
};

// A folder of this process, created at the first call and removed at exit;
// from then on also the process's temporary folder, so that what a target
// that lives to the end never removes itself (the test session's role
// password file) goes with it.
const std::string& PastaDeTrabalho();

// Writes the bytes to a file of the work folder and returns its path.
std::string GravaArquivo(const std::string& nome, const unsigned char* data, std::size_t size);

}  // namespace korva::fuzz
