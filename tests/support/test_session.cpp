/*
 * Sets up the process state that tests above the frame need. RolePasswordFile writes a role
 * password to a temporary file only its owner can read, and points the role password setting at
 * that file. Its destructor puts back the earlier setting, or removes it if none existed, and
 * deletes the file. LibrarySession holds one as a member, so the setting is in place before its
 * constructor initializes the library and connects through DBSyncXE with the same text
 * TestConnectionText builds. Its destructor calls LibExit and then initializes the library again.
 */
#include "tests/support/test_session.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>

#include "frame/biblioteca.h"
#include "frame/role_password.h"
#include "platform/base/errors.h"

namespace korva {

namespace {
// Two files made in one process, even on different threads, get different numbers. The process id
// in the name keeps test processes running at the same time apart.
std::atomic<int> counter{0};
}

RolePasswordFile::RolePasswordFile(const std::string& password) {
    // The old value is kept so the destructor can restore it rather than unset it.
    if (const char* old = std::getenv(kRolePasswordSetting)) {
        saved_ = old;
        had_saved_ = true;
    }
    path_ = (std::filesystem::temp_directory_path() /
             ("korva-role-" + std::to_string(::getpid()) + "-" + std::to_string(++counter)))
                .string();
    // Mode 0600 keeps the file readable by its owner only. O_TRUNC empties an existing file, and
    // O_CLOEXEC keeps the descriptor out of child processes.
    const int fd = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) throw IoError("Não foi possível criar o arquivo de teste da senha do papel");
    const std::string line = password + "\n";
    // A short write counts as a failure; the descriptor is closed before the throw.
    const bool ok = ::write(fd, line.data(), line.size()) == static_cast<ssize_t>(line.size());
    ::close(fd);
    if (!ok) throw IoError("Não foi possível gravar o arquivo de teste da senha do papel");
    ::setenv(kRolePasswordSetting, path_.c_str(), 1);
}

RolePasswordFile::~RolePasswordFile() {
    if (had_saved_)
        ::setenv(kRolePasswordSetting, saved_.c_str(), 1);
    else
        ::unsetenv(kRolePasswordSetting);
    // The error_code overload keeps removal from throwing inside a destructor, so a file that is
    // already gone is ignored.
    std::error_code ec;
    std::filesystem::remove(path_, ec);
}

namespace {
// The text is KEY=value lines, each ended by CRLF, with the test database's fixed user and
// password.
std::string ConnectionText(const std::string& database, const std::string& company) {
    return "SERVER NAME=" + database + "\r\nUSER NAME=" + db::TestDatabase::kUser +
           "\r\nPASSWORD=" + db::TestDatabase::kPassword + "\r\nDEFAULT COMPANY=" + company + "\r\n";
}
}  // namespace

std::string TestConnectionText(const db::TestDatabase& tdb, const std::string& company) {
    return ConnectionText(tdb.Database(), company);
}

LibrarySession::LibrarySession(const db::TestDatabase& tdb, double company) : LibrarySession(tdb.Database(), company) {}

LibrarySession::LibrarySession(const std::string& database, double company) {
    InicializaBiblioteca();
    // The company arrives as a double and becomes text through fmt::FloatToStr, so a company of 1
    // is passed as DEFAULT COMPANY text.
    const std::string text = ConnectionText(database, fmt::FloatToStr(company));
    DBSyncXE(nullptr, nullptr, text.c_str());
}

LibrarySession::~LibrarySession() {
    LibExit();
    InicializaBiblioteca();
}

}  // namespace korva
