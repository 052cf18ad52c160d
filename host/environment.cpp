/*
 * Builds the library's connection text, reads password files, and owns the run's temporary folder.
 * PastaTemporaria registers the folder for removal on a signal and removes it on destruction
 * unless kept. DemoEnvironment relies on member order: pasta_ is built before its constructor body
 * writes the role password file, points the environment setting at it and creates the seeded
 * database.
 */
#include "host/environment.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>

#include "frame/role_password.h"
#include "host/seed/demo_database.h"
#include "host/sinais.h"
#include "platform/base/cp1252.h"
#include "platform/base/errors.h"
#include "platform/base/format.h"
#include "platform/base/textfile.h"

namespace korva::host {

namespace {

// Upper-case letters and digits from the system's random source.
std::string RandomText(std::size_t n) {
    static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::ifstream in("/dev/urandom", std::ios::binary);
    std::string s;
    while (s.size() < n) {
        const int c = in.get();
        if (!in) throw Error("Não foi possível ler /dev/urandom.");
        // Bytes 252 to 255 are dropped so that each of the 36 symbols has exactly seven byte
        // values; for example, byte 37 gives 'B'.
        if (c < 252) s += kAlphabet[c % 36];  // 252 = 7 * 36: no bias
    }
    return s;
}

void WritePrivateFile(const std::filesystem::path& p, const std::string& text) {
    // O_EXCL makes creation fail if the path already exists, and 0600 leaves the file readable by
    // the owner only; a short write is reported only after the descriptor is closed.
    const int fd = ::open(p.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    if (fd < 0) throw IoError("Não foi possível criar " + p.string() + ": " + SystemErrorText(errno));
    const bool ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    if (::close(fd) != 0 || !ok) throw IoError("Não foi possível gravar " + p.string() + ".");
}

}  // namespace

std::string ConnectionText(const Database& db) {
    std::string t = "SERVER NAME=" + db.path + "\r\nUSER NAME=" + db.user + "\r\nPASSWORD=" + db.password +
                    "\r\nDEFAULT COMPANY=" + fmt::FloatToStr(db.company) + "\r\n";
    return cp1252::FromUtf8(t);
}

std::string ReadPasswordFile(const std::string& path) {
    const std::string bytes = ReadFileBytes(path);
    // With no line break, the whole file is taken as the line.
    std::string first = bytes.substr(0, bytes.find_first_of("\r\n"));
    if (first.empty()) throw Error("O arquivo de senha " + path + " está vazio.");
    return first;
}

PastaTemporaria::PastaTemporaria(const std::string& prefixo) {
    std::string tmpl = (std::filesystem::temp_directory_path() / (prefixo + ".XXXXXX")).string();
    if (!mkdtemp(tmpl.data())) throw IoError("Não foi possível criar a pasta temporária: " + SystemErrorText(errno));
    caminho_ = tmpl;  // mkdtemp makes it 0700
    RemoveOnSignal(caminho_);
}

PastaTemporaria::~PastaTemporaria() {
    if (mantida_) return;
    Forget(caminho_);
    // The error_code overload means a failed removal is ignored rather than thrown out of the
    // destructor.
    std::error_code ec;
    std::filesystem::remove_all(caminho_, ec);
}

void PastaTemporaria::Mantem() {
    mantida_ = true;
    Forget(caminho_);
}

DemoEnvironment::DemoEnvironment() {
    const std::string role = RandomText(29);
    WritePrivateFile(RolePasswordFile(), role + "\n");
    ::setenv(kRolePasswordSetting, RolePasswordFile().c_str(), 1);
    db_.path = (Folder() / "demo.db").string();
    db_.user = "KORVA_DEMO";
    db_.password = RandomText(16);
    db_.company = 1;
    db::standin::CreateDemoDatabase(db_.path, db_.user, db_.password, role);
}

void DemoEnvironment::Keep() {
    // Returns early on a second call, because WritePrivateFile would throw on the user password
    // file that now exists.
    if (keep_) return;
    WritePrivateFile(UserPasswordFile(), db_.password + "\n");
    keep_ = true;
    pasta_.Mantem();
}

}  // namespace korva::host
