/*
 * Loads the shared library with dlopen when constructed and unloads it when destroyed, resolving
 * each export by name through dlsym before calling it through a cast function pointer. DBSyncXE
 * marks the library connected and LibExit clears that mark, so the destructor calls LibExit only
 * after a connect that was not already ended. Bank exports are first checked against the host's
 * registered list, so a name reaches only an export of the matching kind.
 */
#include "host/library.h"

#include <dlfcn.h>

#include <cstring>
#include <filesystem>

#include "host/exportacoes.h"
#include "platform/base/errors.h"

namespace korva::host {

namespace {

// Copies the bytes of the data pointer dlsym returns into a function pointer, since a direct cast
// between the two is only conditionally supported in C++.
template <class Fn>
Fn As(void* sym) {
    Fn fn = nullptr;
    std::memcpy(&fn, &sym, sizeof fn);
    return fn;
}

}  // namespace

std::string DefaultLibraryPath() {
    std::error_code ec;
    // Two parent_path steps go from the program to the folder above its own, e.g.
    // /x/build/bin/korva_host gives /x/build/libcobranca.so.
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) throw Error("Não foi possível localizar o programa: " + ec.message());
    return (exe.parent_path().parent_path() / "libcobranca.so").string();
}

Library::Library(const std::string& path) : path_(path) {
    // RTLD_NOW resolves every symbol at load, so a missing dependency fails here instead of at the
    // first call.
    handle_ = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle_) throw Error(std::string("Não foi possível carregar a biblioteca: ") + dlerror());
}

Library::~Library() {
    if (connected_) {
        try {
            // Swallowed because an exception escaping a destructor during unwinding would
            // terminate the program.
            LibExit();
        } catch (...) {
        }
    }
    dlclose(handle_);
}

void* Library::Symbol(const std::string& name) const {
    void* sym = dlsym(handle_, name.c_str());
    if (!sym) throw Error("A biblioteca não exporta " + name + ".");
    return sym;
}

void Library::DBSyncXE(const std::string& connection_text) {
    As<void (*)(const void*, const void*, const char*)>(Symbol("DBSyncXE"))(nullptr, nullptr, connection_text.c_str());
    connected_ = true;
}

void Library::SetEmpresa(double company) { As<void (*)(double)>(Symbol("SetEmpresa"))(company); }

void Library::LibExit() {
    // Cleared before the call, so a LibExit that raises is not tried again by the destructor.
    connected_ = false;
    As<void (*)()>(Symbol("LibExit"))();
}

// Only names the host registered with that kind: a name from the command line
// must not reach an export of another signature.
void Library::RequireExport(const std::string& name, Kind kind) const {
    const Exportacao* e = ProcuraExportacao(name);
    const Tipo tipo = kind == Kind::Remessa ? Tipo::Remessa : Tipo::Retorno;
    if (e == nullptr || e->tipo != tipo)
        throw Error(name + " não é uma exportação de " + (kind == Kind::Remessa ? "remessa." : "retorno.") +
                    " Veja korva_host list.");
    // Also raises when the registered name is missing from the loaded library.
    Symbol(name);
}

void Library::Remessa(const std::string& name, TF_ArquivoRemessaDetalhe** form) {
    RequireExport(name, Kind::Remessa);
    As<void (*)(TF_ArquivoRemessaDetalhe**)>(Symbol(name))(form);
}

void Library::Retorno(const std::string& name, TF_ArquivoRetornoDetalhe** form) {
    RequireExport(name, Kind::Retorno);
    As<void (*)(TF_ArquivoRetornoDetalhe**)>(Symbol(name))(form);
}

void Library::RetornoBoaVista(bool modal) {
    As<void (*)(const void*, unsigned char)>(Symbol("Ex_F_RetornoBoaVista"))(nullptr, modal ? 1 : 0);
}

}  // namespace korva::host
