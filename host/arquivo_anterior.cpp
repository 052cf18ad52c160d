#include "host/arquivo_anterior.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "host/sinais.h"

namespace korva::host {

namespace {

bool MesmoArquivo(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

bool ComoEstava(const struct stat& antes, const struct stat& agora) {
    return MesmoArquivo(antes, agora) && agora.st_size == antes.st_size &&
           agora.st_mtim.tv_sec == antes.st_mtim.tv_sec && agora.st_mtim.tv_nsec == antes.st_mtim.tv_nsec;
}

}  // namespace

ArquivoAnterior::ArquivoAnterior(const std::string& caminho) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (::stat(caminho.c_str(), &antes_) != 0 || !S_ISREG(antes_.st_mode)) return;
    existia_ = true;
    caminho_ = caminho;
    destino_ = fs::canonical(caminho, ec);  // a link is followed, as the library does
    if (ec) return;
    for (int i = 0; i < 100; ++i) {
        const fs::path nome = destino_.parent_path() / ("." + destino_.filename().string() + ".anterior." +
                                                        std::to_string(::getpid()) + "." + std::to_string(i));
        // On the list before it exists: a signal between the two leaves
        // nothing behind.
        RemoveOnSignal(nome);
        if (::link(destino_.c_str(), nome.c_str()) == 0) {
            guarda_ = nome;
            break;
        }
        const int erro = errno;
        Forget(nome);
        if (erro != EEXIST) break;
    }
}

ArquivoAnterior::~ArquivoAnterior() {
    if (guarda_.empty()) return;
    ::unlink(guarda_.c_str());
    Forget(guarda_);
}

bool ArquivoAnterior::Restaura() {
    struct stat agora {};
    const bool ha = ::stat(caminho_.c_str(), &agora) == 0;
    if (guarda_.empty()) return ha && ComoEstava(antes_, agora);
    // Untouched: nothing to put back.
    if (ha && MesmoArquivo(antes_, agora)) return ComoEstava(antes_, agora);
    // Only the empty file a refusal leaves is replaced; anything else at the
    // path is another's.
    if (!ha || !S_ISREG(agora.st_mode) || agora.st_size != 0) return false;
    // Swapped, not renamed over: should another run's file have landed
    // there since the look above, it comes out under the second name, and
    // goes back.
    if (::renameat2(AT_FDCWD, guarda_.c_str(), AT_FDCWD, destino_.c_str(), RENAME_EXCHANGE) != 0) {
        // A file system without the swap.
        return (errno == EINVAL || errno == ENOSYS) && ::rename(guarda_.c_str(), destino_.c_str()) == 0;
    }
    struct stat saiu {};
    if (::stat(guarda_.c_str(), &saiu) == 0 && !MesmoArquivo(saiu, agora)) {
        ::renameat2(AT_FDCWD, guarda_.c_str(), AT_FDCWD, destino_.c_str(), RENAME_EXCHANGE);
        return false;
    }
    return true;
}

}  // namespace korva::host
