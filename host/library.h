#pragma once
// The library as the host program sees it: a shared object loaded at run
// time, whose exports are found by name and called in the host's order
// (DBSyncXE, SetEmpresa, the bank exports, LibExit).
#include <string>

namespace korva {
class TF_ArquivoRemessaDetalhe;
class TF_ArquivoRetornoDetalhe;
}  // namespace korva

namespace korva::host {

class Library {
public:
    // Loads the library; raises korva::Error with the loader's message.
    explicit Library(const std::string& path);
    // Calls LibExit when the library was connected, then unloads it.
    ~Library();
    Library(const Library&) = delete;
    Library& operator=(const Library&) = delete;

    const std::string& Path() const { return path_; }

    void DBSyncXE(const std::string& connection_text);
    void SetEmpresa(double company);
    void LibExit();
    enum class Kind { Remessa, Retorno };
    // Raises korva::Error unless name is an export of that kind in the library.
    void RequireExport(const std::string& name, Kind kind) const;
    // A bank export by name (checked as above).
    void Remessa(const std::string& name, TF_ArquivoRemessaDetalhe** form);
    void Retorno(const std::string& name, TF_ArquivoRetornoDetalhe** form);
    // Ex_F_RetornoBoaVista: the credit bureau's list form, modal or not.
    void RetornoBoaVista(bool modal);

private:
    void* Symbol(const std::string& name) const;
    std::string path_;
    void* handle_ = nullptr;
    bool connected_ = false;
};

// libcobranca.so in the folder above this program's (the build tree's layout).
std::string DefaultLibraryPath();

}  // namespace korva::host
