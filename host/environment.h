#pragma once
// Where the host's data lives and how it reaches the library: the database
// (the embedded engine's file, the connection text's "SERVER NAME"), the user
// and the company. The demo makes its own: a fresh seeded database in a
// private temporary folder, with a password and a role password drawn at
// random for the run, removed at the end.
#include <filesystem>
#include <string>

namespace korva::host {

struct Database {
    std::string path;
    std::string user;
    std::string password;  // never printed
    double company = 1;
};

// The connection text of DBSyncXE: NAME=VALUE lines ending in CR LF, in the
// Windows ANSI code page.
std::string ConnectionText(const Database& db);

// Reads the password from the first line of a file (never from the command
// line, where other users could read it).
std::string ReadPasswordFile(const std::string& path);

// A private folder of the run's own (mode 0700) in the temporary folder,
// removed with all it holds at the end, or by a signal that ends the run
// first, unless kept.
class PastaTemporaria {
public:
    explicit PastaTemporaria(const std::string& prefixo);
    ~PastaTemporaria();
    PastaTemporaria(const PastaTemporaria&) = delete;
    PastaTemporaria& operator=(const PastaTemporaria&) = delete;

    const std::filesystem::path& Caminho() const { return caminho_; }
    // Leaves it in place at the end.
    void Mantem();

private:
    std::filesystem::path caminho_;
    bool mantida_ = false;
};

class DemoEnvironment {
public:
    // Creates the folder, writes the role password setting
    // (KORVA_ROLE_PASSWORD_FILE) and the seeded database.
    DemoEnvironment();
    DemoEnvironment(const DemoEnvironment&) = delete;
    DemoEnvironment& operator=(const DemoEnvironment&) = delete;

    const Database& Db() const { return db_; }
    const std::filesystem::path& Folder() const { return pasta_.Caminho(); }
    // Leaves the folder in place at the end, with the demo user's password
    // beside the role password (both readable by the owner only), so that the
    // other commands can be pointed at the kept database.
    void Keep();
    std::filesystem::path UserPasswordFile() const { return Folder() / "user_password"; }
    std::filesystem::path RolePasswordFile() const { return Folder() / "role_password"; }

private:
    PastaTemporaria pasta_{"korva_host"};
    Database db_;
    bool keep_ = false;
};

}  // namespace korva::host
