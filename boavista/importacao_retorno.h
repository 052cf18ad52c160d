#pragma once
// The two bureau files of one batch, brought in as the import dialog does:
// first both files are read and checked whole (layout, then every value),
// then the batch's earlier data is removed and the items and reports stored.
//
// Nothing here commits: the dialog runs ImportaArquivosRetorno (and the
// stamps that follow it) inside one transaction and rolls back on error, so
// that a failed import leaves the batch as it was.
#include <string>
#include <vector>

namespace korva {

struct ArquivosRetornoBoaVista {
    std::vector<std::string> clientes;     // lines of the clients file
    std::vector<std::string> gerenciador;  // lines of the portfolio-manager file
};

// Reads both files. A layout error is shown in an error box naming the line
// (and for the clients file the field) and raises korva::Abort; a value that
// does not convert raises ConversionError naming the file, the line and the
// field. Touches no data.
ArquivosRetornoBoaVista PreparaArquivosRetorno(const std::string& clientes_path,
                                               const std::string& gerenciador_path);

// Whether the batch holds at least one item.
bool QuantidadeItensRetorno(double id_retorno);

// Deletes the batch's reports, their groups and its items.
void ApagaDadosRetorno(double id_retorno);

// ApagaDadosRetorno, then one item a clients line and one report a
// portfolio-manager line whose CNPJ is an item of the batch.
void ImportaArquivosRetorno(const ArquivosRetornoBoaVista& arquivos, double id_retorno);

}  // namespace korva
