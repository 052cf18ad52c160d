/*
 * Scripts the user for fuzz runs: a box with only Ok is answered Ok, any other box Yes, and each
 * modal form is cancelled. The work folder is named by the process id, created on first use,
 * removed at exit and made the TMPDIR; GravaArquivo writes the inputs into it.
 */
#include "fuzz/fuzz_driver.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "platform/ui/forms.h"

namespace korva::fuzz {

int UsuarioQueConfirma::Message(const ui::MessageRequest& box) {
    return box.buttons == ui::DialogButtons::Ok ? ui::mrOk : ui::mrYes;
}

void UsuarioQueConfirma::ModalStep(ui::Form& form) { form.SetModalResult(ui::mrCancel); }

namespace {
// Never destroyed: the exit handler below still reads it.
const std::string* pasta = nullptr;

void RemovePasta() {
    std::error_code ec;
    std::filesystem::remove_all(*pasta, ec);
}
}  // namespace

const std::string& PastaDeTrabalho() {
    if (!pasta) {
        const auto p = std::filesystem::temp_directory_path() / ("korva-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(p);
        // Never freed, so RemovePasta, registered next, can still read it during exit.
        pasta = new std::string(p.string());
        std::atexit(RemovePasta);
        ::setenv("TMPDIR", pasta->c_str(), 1);
    }
    return *pasta;
}

std::string GravaArquivo(const std::string& nome, const unsigned char* data, std::size_t size) {
    const std::string caminho = PastaDeTrabalho() + "/" + nome;
    const int fd = ::open(caminho.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) std::abort();
    // A partial write is resumed from feito; a failed one aborts the run instead of leaving a
    // short file.
    for (std::size_t feito = 0; feito < size;) {
        const ssize_t n = ::write(fd, data + feito, size - feito);
        if (n <= 0) std::abort();
        feito += static_cast<std::size_t>(n);
    }
    ::close(fd);
    return caminho;
}

}  // namespace korva::fuzz
