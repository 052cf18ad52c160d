#pragma once
// The file an earlier run left at a remittance's path, held under a second
// name in its folder (a hard link ".NAME.anterior.PID.N") while the call
// runs: a refusal replaces the path with the empty file it leaves, and a
// failed call must leave the earlier file as it was. Where no second name
// can be made (a file system without links), the file is only compared
// before and after. A signal that ends the run removes the second name.
#include <sys/stat.h>

#include <filesystem>
#include <string>

namespace korva::host {

class ArquivoAnterior {
public:
    explicit ArquivoAnterior(const std::string& caminho);
    ~ArquivoAnterior();
    ArquivoAnterior(const ArquivoAnterior&) = delete;
    ArquivoAnterior& operator=(const ArquivoAnterior&) = delete;

    bool Existia() const { return existia_; }
    // After a failed call: puts the earlier file back where the call left
    // the empty file of a refusal, and only there. A complete file that
    // another run wrote meanwhile stays. True when the path holds the
    // earlier file as it was.
    bool Restaura();

private:
    bool existia_ = false;
    struct stat antes_ {};
    std::string caminho_;
    std::filesystem::path destino_, guarda_;
};

}  // namespace korva::host
