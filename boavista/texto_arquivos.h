#pragma once
// The text of the bureau's two files as UTF-8 lines, split at CR LF, LF or CR
// (a final line break adds no empty line).
//
// The bureau writes its clients file in UTF-8 and its portfolio-manager file
// in either encoding: the clients file is always decoded as UTF-8 (a leading
// BOM skipped), the portfolio-manager file by its byte-order mark (UTF-8,
// UTF-16 LE or BE) and otherwise as Windows ANSI (CP1252).
#include <string>
#include <vector>

namespace korva {

// Raise IoError when the file cannot be read.
std::vector<std::string> LinhasArquivoClientes(const std::string& path);
std::vector<std::string> LinhasArquivoGerenciador(const std::string& path);

// The same from bytes already read.
std::vector<std::string> LinhasUtf8(std::string bytes);
std::vector<std::string> LinhasPorBOM(std::string bytes);

}  // namespace korva
