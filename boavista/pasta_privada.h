#pragma once
// Where the list form puts a stored bureau file for the user to open: a
// folder of this user's own (mode 0700) under the system's temporary folder,
// made on first use and removed with what it holds when the form closes. A
// file is always written anew (mode 0600), so nothing another user placed
// there beforehand, and no link, is ever written through.
#include <string>
#include <string_view>

namespace korva {

class PastaPrivada {
public:
    PastaPrivada() = default;
    ~PastaPrivada();
    PastaPrivada(const PastaPrivada&) = delete;
    PastaPrivada& operator=(const PastaPrivada&) = delete;

    // Writes bytes as the file nome (a plain file name) of the folder,
    // replacing the one written before under that name; answers its full
    // path. Raises IoError when the folder or the file cannot be made.
    std::string Grava(const std::string& nome, std::string_view bytes);
    // Removes the folder and its files; the next Grava makes a new one.
    void Remove();
    // Empty while there is none.
    const std::string& Caminho() const { return path_; }

private:
    std::string path_;
};

}  // namespace korva
