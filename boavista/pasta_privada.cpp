/*
 * Keeps a per-user temporary folder and writes whole files into it with plain POSIX calls. Grava
 * creates the folder on first use; Remove or the destructor deletes it.
 */
#include "boavista/pasta_privada.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

#include "platform/base/errors.h"

namespace korva {

namespace {

[[noreturn]] void Falha(const std::string& what, int err) {
    throw IoError("Não foi possível gravar o arquivo temporário " + what + ": " + std::strerror(err));
}

}  // namespace

PastaPrivada::~PastaPrivada() { Remove(); }

std::string PastaPrivada::Grava(const std::string& nome, std::string_view bytes) {
    // A name with a slash, or a dot entry, could point outside the folder, so it is refused.
    if (nome.empty() || nome == "." || nome == ".." || nome.find('/') != std::string::npos)
        throw IoError("Nome de arquivo temporário inválido: " + nome);
    if (path_.empty()) {
        std::error_code ec;
        std::filesystem::path base = std::filesystem::temp_directory_path(ec);
        if (ec) base = "/tmp";
        std::string templ = (base / "korva-boavista-XXXXXX").string();
        // mkdtemp rewrites the X's in place, so it needs a writable, null-terminated copy.
        std::vector<char> buf(templ.begin(), templ.end());
        buf.push_back('\0');
        if (!mkdtemp(buf.data())) Falha(templ, errno);  // mode 0700
        path_ = buf.data();
    }
    const std::string path = path_ + "/" + nome;
    // The old copy is unlinked first so that O_EXCL can create the file anew; a missing file is
    // not an error.
    if (unlink(path.c_str()) != 0 && errno != ENOENT) Falha(path, errno);
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) Falha(path, errno);
    for (std::size_t done = 0; done < bytes.size();) {
        const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        // A write of zero bytes counts as EIO so the loop cannot spin; the partial file is removed
        // before raising.
        if (n <= 0) {
            const int err = n < 0 ? errno : EIO;
            close(fd);
            unlink(path.c_str());
            Falha(path, err);
        }
        done += static_cast<std::size_t>(n);
    }
    if (close(fd) != 0) {
        const int err = errno;
        unlink(path.c_str());
        Falha(path, err);
    }
    return path;
}

void PastaPrivada::Remove() {
    if (path_.empty()) return;
    std::error_code ec;
    // Errors are ignored and the path is cleared anyway, so the next Grava starts a fresh folder.
    std::filesystem::remove_all(path_, ec);
    path_.clear();
}

}  // namespace korva
