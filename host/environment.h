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

class DemoEnvironment {
public:
    // Creates the folder, writes the role password setting
    // (KORVA_ROLE_PASSWORD_FILE) and the seeded database.
    DemoEnvironment();
    ~DemoEnvironment();
    DemoEnvironment(const DemoEnvironment&) = delete;
    DemoEnvironment& operator=(const DemoEnvironment&) = delete;

    const Database& Db() const { return db_; }
    const std::filesystem::path& Folder() const { return folder_; }
    // Leaves the folder in place at the end, with the demo user's password
    // beside the role password (both readable by the owner only), so that the
    // other commands can be pointed at the kept database.
    void Keep();
    std::filesystem::path UserPasswordFile() const { return folder_ / "user_password"; }
    std::filesystem::path RolePasswordFile() const { return folder_ / "role_password"; }

private:
    std::filesystem::path folder_;
    Database db_;
    bool keep_ = false;
};

}  // namespace korva::host
