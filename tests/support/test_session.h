#pragma once
// Support for the tests of the areas above the frame: the library as the host
// leaves it after DBSyncXE, connected to a test database.
//
//   db::TestDatabase tdb;
//   LibrarySession session(tdb);        // Global_Library->DBXConnection is open
//   ...                                 // company 1, role and NLS set
//
// The session ends with LibExit, and the library is loaded again, ready for
// the next test.
#include <string>

#include "tests/support/test_database.h"

namespace korva {

// The role password setting (frame/role_password.h) with the test database's
// value, in a temporary file readable by its owner only; the earlier setting
// comes back at the end.
class RolePasswordFile {
public:
    explicit RolePasswordFile(const std::string& password = db::TestDatabase::kRolePassword);
    ~RolePasswordFile();
    RolePasswordFile(const RolePasswordFile&) = delete;
    RolePasswordFile& operator=(const RolePasswordFile&) = delete;
    const std::string& Path() const { return path_; }

private:
    std::string path_;
    std::string saved_;
    bool had_saved_ = false;
};

// The connection text the host would pass for the test database.
std::string TestConnectionText(const db::TestDatabase& tdb, const std::string& company = "1");

class LibrarySession {
public:
    explicit LibrarySession(const db::TestDatabase& tdb, double company = 1);
    // A test database another process made: its file name or URI, with the
    // test database's user and role password.
    explicit LibrarySession(const std::string& database, double company = 1);
    ~LibrarySession();
    LibrarySession(const LibrarySession&) = delete;
    LibrarySession& operator=(const LibrarySession&) = delete;

private:
    RolePasswordFile role_;
};

}  // namespace korva
