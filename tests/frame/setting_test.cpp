// The connection text, the role password setting and the daily log files.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cinttypes>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "frame/connection_text.h"
#include "frame/log_file.h"
#include "frame/role_password.h"
#include "platform/base/errors.h"
#include "platform/base/textfile.h"
#include "tests/support/core_settings.h"

using namespace korva;
namespace fs = std::filesystem;

namespace {

fs::path TempDir(const char* name) {
    const fs::path dir = fs::temp_directory_path() / (std::string("korva_frame_") + name + "_" +
                                                      std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

// A log folder of the test's own, the clock at 05/03/2024 08:07:06; the
// defaults come back with its end.
struct TestLog {
    explicit TestLog(const char* name) : dir(TempDir(name)) {
        SetLogFolderForTesting(dir.string() + "/");
        SetLogClockForTesting([] { return fmt::EncodeDate(2024, 3, 5) + fmt::EncodeTime(8, 7, 6); });
    }
    ~TestLog() {
        SetLogFolderForTesting("");
        SetLogClockForTesting(nullptr);
        fs::remove_all(dir);
    }
    const fs::path dir;
};

// Starts `work` in a child process, which ends with its result as status.
pid_t Child(const std::function<int()>& work) {
    const pid_t pid = ::fork();
    if (pid == 0) ::_exit(work());
    return pid;
}

// The exit status of a child, -1 when it did not end by itself.
int ExitOf(pid_t pid) {
    int status = 0;
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

}  // namespace

// Whether the memory at address is left out of core dumps ("dd" among the
// flags of its mapping).
bool LeftOutOfCores(const void* address) {
    std::ifstream smaps("/proc/self/smaps");
    const auto at = reinterpret_cast<std::uintptr_t>(address);
    bool inside = false;
    for (std::string line; std::getline(smaps, line);) {
        std::uintptr_t start = 0, end = 0;
        if (std::sscanf(line.c_str(), "%" SCNxPTR "-%" SCNxPTR " ", &start, &end) == 2 && line.find(':') > line.find(' ')) {
            inside = start <= at && at < end;
        } else if (inside && line.rfind("VmFlags:", 0) == 0) {
            return (line + " ").find(" dd ") != std::string::npos;
        }
    }
    return false;
}

// The password stays out of a core by itself: the process's core settings
// are the host's and stay as it set them. Run in a child: the test program
// keeps its own.
TEST(RolePassword, LivesInMemoryLeftOutOfCoresAndLeavesTheProcessSettings) {
    const fs::path dir = TempDir("core");
    const fs::path file = dir / "role";
    std::ofstream(file) << "Q1W2E3R4T5Y6U7I8O9P0ASDFGHJKL\n";
    ::chmod(file.c_str(), 0600);
    const int status = ExitOf(Child([&] {
        const tests::CoreSettings set = tests::SetHostCoreSettings();
        if (!set.set) return 16;
        ::setenv(kRolePasswordSetting, file.c_str(), 1);
        int failed = 0;
        try {
            const SecretText password = ReadRolePassword();
            if (password.View() != "Q1W2E3R4T5Y6U7I8O9P0ASDFGHJKL") failed |= 1;
            if (!LeftOutOfCores(password.View().data())) failed |= 8;
        } catch (...) {
            failed |= 1;
        }
        return failed | tests::CoreSettingsChanged(set);
    }));
    EXPECT_EQ(status & 1, 0) << "the password was not read";
    EXPECT_EQ(status & 2, 0) << "the core size limit was changed";
    EXPECT_EQ(status & 4, 0) << "the process was made not dumpable";
    EXPECT_EQ(status & 8, 0) << "the password lies in memory a core would hold";
    EXPECT_EQ(status & 16, 0) << "the core settings could not be set";
    EXPECT_GE(status, 0) << "the child did not end by itself";
    fs::remove_all(dir);
}

TEST(ConnectionText, FindsNamesWithoutRegardToCase) {
    const ConnectionText text(
        "server name=ORCL\r\nUSER NAME=korva\rPASSWORD=a=b c\nDEFAULT COMPANY=12\r\n"
        "PASSWORD=second\r\nno equals sign\r\n SERVER NAME=spaced\r\n\xC7=\xE7");
    EXPECT_EQ(text.Value("SERVER NAME"), "ORCL");
    EXPECT_EQ(text.Value("USER NAME"), "korva");        // a CR alone ends a line
    EXPECT_EQ(text.Value("PASSWORD"), "a=b c");         // after the first "=", first line only
    EXPECT_EQ(text.Value("DEFAULT COMPANY"), "12");
    EXPECT_EQ(text.Value("MISSING"), "");
    EXPECT_EQ(text.Value("Ç"), "ç");                    // decoded from the ANSI code page
    EXPECT_EQ(ConnectionText(nullptr).Value("SERVER NAME"), "");
}

TEST(RolePassword, Form) {
    EXPECT_TRUE(IsRolePasswordForm("ABCDEFGHIJKLMNOPQRSTUVWXYZ012"));
    EXPECT_FALSE(IsRolePasswordForm("ABCDEFGHIJKLMNOPQRSTUVWXYZ01"));     // 28
    EXPECT_FALSE(IsRolePasswordForm("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123"));   // 30
    EXPECT_FALSE(IsRolePasswordForm("abcdefghijklmnopqrstuvwxyz012"));
    EXPECT_FALSE(IsRolePasswordForm("ABCDEFGHIJKLMNOPQRSTUVWXY 012"));
    EXPECT_FALSE(IsRolePasswordForm("ABCDEFGHIJKLMNOPQRSTUVWXY;012"));
}

TEST(RolePassword, ReadsAnOwnerOnlyFileAndNeverShowsItsValue) {
    const fs::path dir = TempDir("role");
    const fs::path file = dir / "role";
    const fs::path valid = dir / "valid";
    const std::string good = "Q1W2E3R4T5Y6U7I8O9P0ASDFGHJKL";
    std::ofstream(valid) << good << "\n";
    ::chmod(valid.c_str(), 0600);
    enum class Kind { File, Missing, Fifo, Link };
    struct Case {
        const char* name;
        Kind kind;
        std::string content;
        mode_t mode;
        const char* why;  // null: read
    };
    const Case cases[] = {
        {"valid", Kind::File, good + "\n", 0600, nullptr},
        {"no line end", Kind::File, good, 0400, nullptr},
        {"readable by the group", Kind::File, good, 0640, "acessível só por ele"},
        {"readable by all", Kind::File, good, 0644, "acessível só por ele"},
        {"lower case", Kind::File, "q1w2e3r4t5y6u7i8o9p0asdfghjkl\n", 0600, "fora do formato"},
        {"statement text", Kind::File, "X IDENTIFIED BY Y; DROP USER Z\n", 0600, "fora do formato"},
        {"missing file", Kind::Missing, "", 0, "arquivo não pode ser lido: "},
        // Nothing ever writes to it: reading it would wait for ever.
        {"FIFO", Kind::Fifo, "", 0600, "não é um arquivo comum"},
        {"link to a valid file", Kind::Link, "", 0, "link simbólico"},
    };
    for (const Case& c : cases) {
        fs::remove(file);
        if (c.kind == Kind::File) {
            std::ofstream(file) << c.content;
            ::chmod(file.c_str(), c.mode);
        } else if (c.kind == Kind::Fifo) {
            ASSERT_EQ(::mkfifo(file.c_str(), c.mode), 0);
        } else if (c.kind == Kind::Link) {
            fs::create_symlink(valid, file);
        }
        ::setenv(kRolePasswordSetting, file.c_str(), 1);
        if (c.why == nullptr) {
            EXPECT_EQ(ReadRolePassword().View(), good) << c.name;
            continue;
        }
        try {
            ReadRolePassword();
            ADD_FAILURE() << c.name << ": accepted";
        } catch (const Error& e) {
            const std::string what = e.what();
            EXPECT_NE(what.find(c.why), std::string::npos) << c.name << ": " << what;
            EXPECT_NE(what.find(kRolePasswordSetting), std::string::npos) << c.name;
            EXPECT_EQ(what.find(good), std::string::npos) << c.name;
            EXPECT_EQ(what.find("IDENTIFIED"), std::string::npos) << c.name;
            EXPECT_EQ(what.find("q1w2"), std::string::npos) << c.name;
        }
    }
    // Unset, the message says what the setting is.
    ::unsetenv(kRolePasswordSetting);
    try {
        ReadRolePassword();
        ADD_FAILURE() << "read without the setting";
    } catch (const Error& e) {
        EXPECT_EQ(std::string(e.what()),
                  "Senha do papel KORVA_USER: não configurada (KORVA_ROLE_PASSWORD_FILE, a variável de ambiente que "
                  "indica o arquivo com a senha do papel).");
    }
    fs::remove_all(dir);
}

TEST(LogFile, NamesByDayAndRefusesPaths) {
    const fmt::TDateTime day = fmt::EncodeDate(2024, 3, 5) + fmt::EncodeTime(23, 59, 59);
    EXPECT_EQ(LogFileName("", day), "Notificacoes_240305.txt");
    EXPECT_EQ(LogFileName("Caixa", day), "Caixa240305.txt");
    for (const char* bad : {"../x", "a/b", "a\\b", ".."}) EXPECT_THROW(LogFileName(bad, day), Error) << bad;
}

TEST(LogFile, WritesTheThreeEntryFormsAndAppends) {
    const fs::path dir = TempDir("log");
    SetLogFolderForTesting((dir / "LogPDV").string() + "/");  // created on first use
    SetLogClockForTesting([] { return fmt::EncodeDate(2024, 3, 5) + fmt::EncodeTime(8, 7, 6); });

    SaveLogEntry("INICIO da importação", "Caixa");
    SaveLogEntry("título 12 gravado", "Caixa");
    SaveLogEntry("inicio e fim em minúsculas", "Caixa");
    SaveLogEntry("FIM da importação", "Caixa");
    SaveLogEntry("outro dia, mesmo arquivo", "");
    SaveLogEntry("segunda chamada", "");

    const TextFileReader caixa((dir / "LogPDV" / "Caixa240305.txt").string());
    const std::vector<std::string> expected = {
        "INICIO da importação",
        "05/03/2024 08:07:06 - título 12 gravado",
        "05/03/2024 08:07:06 - inicio e fim em minúsculas",
        "FIM da importação",
        "",
    };
    ASSERT_EQ(caixa.LineCount(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(caixa.Line(i), expected[i]);
    // CP1252 on disk, CR LF after every line.
    const std::string bytes = ReadFileBytes((dir / "LogPDV" / "Caixa240305.txt").string());
    EXPECT_EQ(bytes.substr(0, 22), "INICIO da importa\xE7\xE3o\r\n");
    EXPECT_EQ(bytes.substr(bytes.size() - 4), "\r\n\r\n");

    EXPECT_EQ(TextFileReader((dir / "LogPDV" / "Notificacoes_240305.txt").string()).LineCount(), 2u);

    // A folder that cannot be created: nothing written, no error.
    std::ofstream(dir / "plain") << "x";
    SetLogFolderForTesting((dir / "plain" / "LogPDV").string() + "/");
    EXPECT_NO_THROW(SaveLogEntry("perdido", ""));

    SetLogFolderForTesting("");
    SetLogClockForTesting(nullptr);
    fs::remove_all(dir);
}

// A write that a full disk cut leaves a torn last line: the process's next
// entry ends it first, whichever piece of the line's end the disk took. The
// last line of another writer is left as it stands: it looks torn while
// that writer's append is still landing.
TEST(LogFile, EndsALastLineItsOwnWriteTore) {
    const TestLog log_folder("log_torn");
    const fs::path& dir = log_folder.dir;
    const fs::path file = dir / "Caixa240305.txt";
    const std::string before = "05/03/2024 08:07:06 - inteiro\r\n";
    const std::string cut = "05/03/2024 08:07:06 - cortado\r\n";
    const std::string entry = "05/03/2024 08:07:06 - seguinte\r\n";
    struct Case {
        std::size_t room;   // the bytes of the cut entry the disk took
        const char* joint;  // what the next entry adds before itself
    };
    const Case cases[] = {{25, "\r\n"}, {cut.size() - 1, "\n"}, {0, ""}};
    for (const Case& c : cases) {
        std::ofstream(file, std::ios::binary | std::ios::trunc) << before;
        // The disk's end is a file size limit of the process that writes.
        const int status = ExitOf(Child([&] {
            ::signal(SIGXFSZ, SIG_IGN);
            rlimit limit{};
            ::getrlimit(RLIMIT_FSIZE, &limit);
            const rlim_t normal = limit.rlim_cur;
            limit.rlim_cur = static_cast<rlim_t>(before.size() + c.room);
            ::setrlimit(RLIMIT_FSIZE, &limit);
            int status = 1;  // the cut write did not fail
            try {
                SaveLogEntry("cortado", "Caixa");
            } catch (const IoError&) {
                status = 0;
            }
            limit.rlim_cur = normal;
            ::setrlimit(RLIMIT_FSIZE, &limit);
            try {
                SaveLogEntry("seguinte", "Caixa");
            } catch (...) {
                status = 2;
            }
            return status;
        }));
        EXPECT_EQ(status, 0) << c.room;
        EXPECT_EQ(ReadFileBytes(file.string()), before + cut.substr(0, c.room) + c.joint + entry) << c.room;
    }
    // Another writer's last line, torn or still landing.
    for (const char* last : {"05/03/2024 08:07:06 - cor", "05/03/2024 08:07:06 - cortado\r", ""}) {
        std::ofstream(file, std::ios::binary | std::ios::trunc) << last;
        SaveLogEntry("seguinte", "Caixa");
        EXPECT_EQ(ReadFileBytes(file.string()), std::string(last) + entry) << last;
    }
}

// Processes that log at once (imports run side by side) each append whole
// entries: none reads another's append as a torn line while it lands.
TEST(LogFile, ProcessesAppendingAtOnceWriteWholeEntriesOnly) {
    const TestLog log_folder("log_concurrent");
    const fs::path& dir = log_folder.dir;
    constexpr int kProcessos = 6, kEntradas = 400;
    // Entries of many lengths, so that appends end anywhere in a page.
    const auto entrada = [](int p, int e) {
        return "p" + std::to_string(p) + " e" + std::to_string(e) + " " +
               std::string(static_cast<std::size_t>(e % 97) * 13, 'x');
    };
    std::vector<pid_t> filhos;
    for (int p = 0; p < kProcessos; ++p)
        filhos.push_back(Child([&] {
            int status = 0;
            for (int e = 0; e < kEntradas; ++e) {
                try {
                    if (!SaveLogEntry(entrada(p, e), "Caixa")) status = 1;
                } catch (...) {
                    status = 1;
                }
            }
            return status;
        }));
    for (const pid_t pid : filhos) EXPECT_EQ(ExitOf(pid), 0);
    const TextFileReader log((dir / "Caixa240305.txt").string());
    std::multiset<std::string> lidas;
    int brancas = 0;
    for (std::size_t i = 0; i < log.LineCount(); ++i) {
        if (log.Line(i).empty()) ++brancas;
        else lidas.insert(log.Line(i));
    }
    EXPECT_EQ(brancas, 0);
    EXPECT_EQ(lidas.size(), static_cast<std::size_t>(kProcessos * kEntradas));
    for (int p = 0; p < kProcessos; ++p)
        for (int e = 0; e < kEntradas; ++e)
            EXPECT_EQ(lidas.count("05/03/2024 08:07:06 - " + entrada(p, e)), 1u) << p << " " << e;
}

// An error a box shows is logged when the box leaves its reason out (a
// fixed text over a cause) or when the database itself failed; any other
// box says it all. A log that cannot be written fails nobody.
TEST(LogFile, AShownErrorIsLoggedWhenTheBoxLeavesItsReasonOut) {
    const TestLog log("erro_mostrado");
    struct Caso {
        const char* nome;
        std::function<void()> lanca;
        const char* entrada;  // "" for none
    };
    const Caso casos[] = {
        {"a fixed text over a cause",
         [] { throw Error("Sequence S não existe!", "a sequência S não pôde ser lida: bloqueado"); },
         "05/03/2024 08:07:06 - Tela: Sequence S não existe! - a sequência S não pôde ser lida: bloqueado"},
        {"the database failed",
         [] { throw DatabaseUnavailable("Falha do banco de dados: o banco de dados está bloqueado", 5); },
         "05/03/2024 08:07:06 - Tela: Falha do banco de dados: o banco de dados está bloqueado"},
        {"a box of lines, one entry", [] { throw Error("linha 1\rlinha 2", "motivo\r\nem duas"); },
         "05/03/2024 08:07:06 - Tela: linha 1 linha 2 - motivo  em duas"},
        {"an error whose text is its reason", [] { throw Error("Selecione a coluna da pesquisa."); }, ""},
        {"a statement's own error", [] { throw DatabaseError("ORA-00001: restrição exclusiva violada"); }, ""},
        {"no error of the system's", [] { throw std::runtime_error("outro"); }, ""},
    };
    const fs::path arquivo = log.dir / "Notificacoes_240305.txt";
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        std::error_code ec;
        fs::remove(arquivo, ec);
        try {
            c.lanca();
        } catch (const std::exception& e) {
            EXPECT_EQ(LogShownError("Tela", e), *c.entrada != '\0');
        }
        if (*c.entrada == '\0') {
            EXPECT_FALSE(fs::exists(arquivo));
            continue;
        }
        const TextFileReader lido(arquivo.string());
        ASSERT_EQ(lido.LineCount(), 1u);
        EXPECT_EQ(lido.Line(0), c.entrada);
    }
    // A log folder that cannot be made: false, no error.
    std::ofstream(log.dir / "plain") << "x";
    SetLogFolderForTesting((log.dir / "plain" / "LogPDV").string() + "/");
    EXPECT_FALSE(LogShownError("Tela", DatabaseUnavailable("Falha do banco de dados: cheio", 13)));
}

TEST(LogFile, DefaultFolderIsBesideTheExecutable) {
    const fs::path exe = fs::read_symlink("/proc/self/exe");
    EXPECT_EQ(LogFolder(), (exe.parent_path() / "LogPDV").string() + "/");
}
