#include "frame/log_file.h"

#include <filesystem>
#include <fstream>
#include <mutex>
#include <set>
#include <system_error>

#include "platform/base/errors.h"
#include "platform/base/textfile.h"

namespace korva {

namespace {

std::string& FolderOverride() {
    static std::string folder;
    return folder;
}

std::function<fmt::TDateTime()>& ClockOverride() {
    static std::function<fmt::TDateTime()> clock;
    return clock;
}

fmt::TDateTime LogNow() { return ClockOverride() ? ClockOverride()() : fmt::Now(); }

// A write of this process that failed midway (a full disk) leaves a torn
// last line; the process's next entry to that file ends it first, or it
// would be glued to that piece. Only a line this process tore: the last line
// of a file another process is appending to looks torn while its write is
// landing, and ending it would leave a blank line.
struct TornFiles {
    std::mutex mutex;
    std::set<std::string> paths;
};

TornFiles& Torn() {
    static TornFiles torn;
    return torn;
}

bool IsTorn(const std::string& file) {
    TornFiles& t = Torn();
    const std::lock_guard lock(t.mutex);
    return t.paths.contains(file);
}

void SetTorn(const std::string& file, bool torn) {
    TornFiles& t = Torn();
    const std::lock_guard lock(t.mutex);
    if (torn)
        t.paths.insert(file);
    else
        t.paths.erase(file);
}

std::string_view EndOfTornLine(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in || in.tellg() <= 0) return {};
    in.seekg(-1, std::ios::end);
    char last = 0;
    if (!in.get(last)) return {};
    return last == '\n' ? "" : last == '\r' ? "\n" : "\r\n";
}

}  // namespace

std::string LogFolder() {
    if (!FolderOverride().empty()) return FolderOverride();
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    const std::filesystem::path base = ec ? std::filesystem::current_path(ec) : exe.parent_path();
    return (base / "LogPDV").string() + "/";
}

void SetLogFolderForTesting(std::string folder) { FolderOverride() = std::move(folder); }

void SetLogClockForTesting(std::function<fmt::TDateTime()> clock) { ClockOverride() = std::move(clock); }

std::string LogFileName(std::string_view Nome, fmt::TDateTime day) {
    if (Nome.find_first_of("/\\") != std::string_view::npos || Nome.find("..") != std::string_view::npos)
        throw Error("Nome de log inválido: " + std::string(Nome));
    return std::string(Nome.empty() ? "Notificacoes_" : Nome) + fmt::FormatDateTime("yymmdd", day) + ".txt";
}

std::string LogFilePath(std::string_view Nome) {
    return (std::filesystem::path(LogFolder()) / LogFileName(Nome, LogNow())).string();
}

bool SaveLogEntry(std::string_view msg, std::string_view Nome) {
    const fmt::TDateTime now = LogNow();
    const std::string name = LogFileName(Nome, now);
    const std::filesystem::path folder = LogFolder();
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec || !std::filesystem::is_directory(folder, ec)) return false;

    // The entry goes out in one write, so that a full disk cuts at most its
    // end.
    const std::string path = (folder / name).string();
    std::string entry(IsTorn(path) ? EndOfTornLine(path) : "");
    if (msg.find("INICIO") != std::string_view::npos) {
        entry.append(msg).append("\r\n");
    } else if (msg.find("FIM") != std::string_view::npos) {
        entry.append(msg).append("\r\n\r\n");
    } else {
        entry.append(fmt::FormatDateTime("dd/mm/yyyy hh:nn:ss", now)).append(" - ").append(msg).append("\r\n");
    }
    TextFileWriter file = TextFileWriter::Append(path);
    try {
        file.Write(entry);
        file.Close();
    } catch (const IoError&) {
        SetTorn(path, true);  // some of the entry may have landed
        throw;
    }
    SetTorn(path, false);
    return true;
}

bool TrySaveLogEntry(std::string_view msg, std::string_view Nome) noexcept {
    try {
        return SaveLogEntry(msg, Nome);
    } catch (...) {
        return false;
    }
}

bool LogShownError(std::string_view onde, const std::exception& e, std::string_view texto) noexcept {
    try {
        const std::string causa = CauseOf(e);
        if (causa.empty() && dynamic_cast<const DatabaseUnavailable*>(&e) == nullptr) return false;
        std::string entrada = std::string(onde) + ": " + (texto.empty() ? std::string(e.what()) : std::string(texto));
        if (!causa.empty()) entrada += " - " + causa;
        // One entry, one line: a box's text may break its lines.
        for (char& c : entrada)
            if (c == '\r' || c == '\n') c = ' ';
        return TrySaveLogEntry(entrada, {});
    } catch (...) {
        return false;
    }
}

}  // namespace korva
