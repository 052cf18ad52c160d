#pragma once
// The demo's sample return files (host/demo/retorno), one a return export,
// and their index: which file answers which export, under which layout item,
// for which bank and account of the demo database. `korva_host retorno` reads
// the index when no file is given; the writer of the samples writes it.
#include <optional>
#include <string>
#include <vector>

namespace korva::host {

// The index's name in the samples' folder.
inline constexpr const char* kIndiceRetornos = "retornos.tsv";

struct DemoRetorno {
    std::string exportacao;
    std::string arquivo;  // in the samples' folder
    int layout = 1;       // rgLayout item
    double banco = 0;     // CodigoBancoRetorno
    double conta = 0;     // ContaCorrenteRetorno
};

// One line an export, tab-separated, after a title line.
void GravaIndiceRetornos(const std::string& path, const std::vector<DemoRetorno>& retornos);
// Raises IoError when the index cannot be read, Error when a line is malformed.
std::vector<DemoRetorno> LeIndiceRetornos(const std::string& path);
// The sample of an export in the folder, its file given with the folder.
std::optional<DemoRetorno> DemoRetornoDe(const std::string& pasta, const std::string& exportacao);

}  // namespace korva::host
