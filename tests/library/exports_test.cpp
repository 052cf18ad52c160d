// The built library as the host loads it: it exports exactly the names of
// the export table, and carries nothing of the tests or of the demo.
#include <dlfcn.h>
#include <elf.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "host/seed/demo_database.h"
#include "platform/base/textfile.h"
#include "tests/support/core_settings.h"
#include "tests/support/pasta.h"
#include "tests/support/test_database.h"
#include "tests/support/test_session.h"

namespace {

std::set<std::string> TableNames() {
    std::set<std::string> names;
    std::ifstream in(KORVA_EXPORT_TABLE);
    std::string line;
    const std::regex entry(R"(^KORVA_EXPORT\(([A-Za-z0-9_]+),)");
    std::smatch m;
    while (std::getline(in, line))
        if (std::regex_search(line, m, entry)) names.insert(m[1]);
    return names;
}

// The global function and object symbols of the library's dynamic symbol
// table, read from the ELF file itself: those it defines, or those it takes
// from other libraries (undefined).
std::set<std::string> DynamicSymbols(const std::string& path, bool undefined = false) {
    const std::string bytes = korva::ReadFileBytes(path);
    const auto* eh = reinterpret_cast<const Elf64_Ehdr*>(bytes.data());
    const auto* sh = reinterpret_cast<const Elf64_Shdr*>(bytes.data() + eh->e_shoff);
    std::set<std::string> names;
    for (int i = 0; i < eh->e_shnum; ++i) {
        if (sh[i].sh_type != SHT_DYNSYM) continue;
        const char* strtab = bytes.data() + sh[sh[i].sh_link].sh_offset;
        const auto* sym = reinterpret_cast<const Elf64_Sym*>(bytes.data() + sh[i].sh_offset);
        const std::size_t count = sh[i].sh_size / sizeof(Elf64_Sym);
        for (std::size_t k = 0; k < count; ++k) {
            const int bind = ELF64_ST_BIND(sym[k].st_info);
            if ((sym[k].st_shndx == SHN_UNDEF) != undefined || (bind != STB_GLOBAL && bind != STB_WEAK)) continue;
            names.insert(strtab + sym[k].st_name);
        }
    }
    return names;
}

}  // namespace

TEST(Library, ExportsExactlyTheBuiltNamesOfTheTable) {
    const std::set<std::string> table = TableNames();
    // 133 bank exports (one name under two ordinals, hence 132 names) and the
    // four lifecycle and launcher exports.
    ASSERT_EQ(table.size(), 136u);

    void* lib = dlopen(KORVA_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(lib, nullptr) << dlerror();

    std::set<std::string> exported = DynamicSymbols(KORVA_LIBRARY_PATH);
    exported.erase("_init");
    exported.erase("_fini");
    for (const std::string& name : exported) {
        EXPECT_TRUE(table.count(name)) << "exported but not in the export table: " << name;
        EXPECT_NE(dlsym(lib, name.c_str()), nullptr) << name;
    }

    for (const std::string& name : table)
        EXPECT_NE(dlsym(lib, name.c_str()), nullptr) << "in the export table but not exported: " << name;
    dlclose(lib);
}

// The shipped library holds the product only: no test support, no demo
// database and no test password, in any of its symbol tables or texts. The
// whole file is searched, so a stripped library is covered too.
TEST(Library, HoldsNoTestSupportNorDemoData) {
    const std::string bytes = korva::ReadFileBytes(KORVA_LIBRARY_PATH);
    const std::string foreign[] = {
        // test support (tests/support)
        "TestDatabase", "LibrarySession", "RolePasswordFile", "TestConnectionText", "RetornoFixture",
        korva::db::TestDatabase::kRolePassword, korva::db::TestDatabase::kPassword,
        // the host's demo database (host/seed) and return dataset
        "CreateDemoDatabase", "DemoRows", "DemoExportacoes", "SeedDemoCobranca", "DefineArquivoRetorno",
        // the UI drivers of the tests and of the host stand-in, and the layouts
        // by export name that only the demo's sample writer reads
        "ScriptedDriver", "ScopedDriver", "ConsoleDriver", "RegistraLeiaute400", "Leiautes400",
        // a change of the host's process settings
        "TurnOffCoreDumps",
    };
    for (const std::string& text : foreign) EXPECT_EQ(bytes.find(text), std::string::npos) << text;
}

namespace {

// The library loaded as a host loads it and connected by DBSyncXE with the
// connection text; `conectada` runs while it is connected. Its result, with
// bit 1 when DBSyncXE failed; -1 when the library did not load.
int ComBibliotecaConectada(const std::string& texto, const std::function<int()>& conectada) {
    void* lib = dlopen(KORVA_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL);
    if (!lib) return -1;
    using Sync = void (*)(const void*, const void*, const char*);
    using Exit = void (*)();
    const auto sync = reinterpret_cast<Sync>(dlsym(lib, "DBSyncXE"));
    const auto lib_exit = reinterpret_cast<Exit>(dlsym(lib, "LibExit"));
    int failed = 0;
    try {
        sync(nullptr, nullptr, texto.c_str());
    } catch (...) {
        failed |= 1;
    }
    failed |= conectada();
    lib_exit();
    dlclose(lib);
    return failed;
}

// What a host-like program finds of its core settings after DBSyncXE, as the
// user it runs as (nobody when started as root), with its temporary files in
// folder, which is its own. The exit status: 0 all as set, else a bit a
// fault; kCannotDrop when the user cannot be changed here.
constexpr int kCannotDrop = 100;

int HostLikeRun(const passwd* user, const std::filesystem::path& folder) {
    // Entered before the user changes: a temporary folder closed to other
    // users (TMPDIR of mode 700) would hide it from the user by its path.
    if (::chdir(folder.c_str()) != 0 || ::setenv("TMPDIR", ".", 1) != 0) return 8;
    if (user && (::setgroups(0, nullptr) != 0 || ::setgid(user->pw_gid) != 0 || ::setuid(user->pw_uid) != 0))
        return kCannotDrop;
    const korva::tests::CoreSettings set = korva::tests::SetHostCoreSettings();
    if (!set.set) return kCannotDrop;

    try {
        const korva::db::TestDatabase tdb;
        const korva::RolePasswordFile role;
        const int failed = ComBibliotecaConectada(korva::TestConnectionText(tdb),
                                                  [&] { return korva::tests::CoreSettingsChanged(set); });
        return failed < 0 ? 1 : failed;
    } catch (...) {
        return 8;
    }
}

}  // namespace

// The host's process settings are the host's: connecting, which reads the
// role password, leaves its core limit (which an unprivileged program could
// not raise again) and its dumpable flag as the host set them.
TEST(Library, LeavesTheHostsCoreSettingsAsTheHostSetThem) {
    const passwd* user = nullptr;
    if (::geteuid() == 0) {
        user = ::getpwnam("nobody");
        if (!user) GTEST_SKIP() << "no unprivileged user to run the host as";
    }
    const korva::tests::Pasta folder("korva_library_test");
    if (user) {
        ASSERT_EQ(::chown((*folder).c_str(), user->pw_uid, user->pw_gid), 0);
    }
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) ::_exit(HostLikeRun(user, *folder));
    int st = 0;
    ASSERT_EQ(::waitpid(pid, &st, 0), pid);
    ASSERT_TRUE(WIFEXITED(st)) << "the host-like program did not end by itself";
    const int status = WEXITSTATUS(st);
    if (status == kCannotDrop) GTEST_SKIP() << "the user or the core settings cannot be changed here";
    EXPECT_EQ(status & 1, 0) << "DBSyncXE failed";
    EXPECT_EQ(status & 2, 0) << "the core size limit was changed";
    EXPECT_EQ(status & 4, 0) << "the process was made not dumpable";
    EXPECT_EQ(status & 8, 0) << "the test database or the role's file could not be made";
}

// The database engine is the system's, shared with the host: the library
// sets nothing of it for the whole process (its page cache, its count of
// memory, its heap limits, the default file system), only what each of its
// connections needs on that connection.
TEST(Library, TakesNoProcessSettingOfTheDatabaseEngine) {
    const std::set<std::string> taken = DynamicSymbols(KORVA_LIBRARY_PATH, true);
    ASSERT_TRUE(taken.count("sqlite3_open_v2")) << "the library no longer reads the engine's symbols as it did";
    for (const char* name : {"sqlite3_config", "sqlite3_soft_heap_limit64", "sqlite3_hard_heap_limit64",
                             "sqlite3_vfs_register"})
        EXPECT_FALSE(taken.count(name)) << name;
}

namespace {

// A host-like program's own settings of the engine: a log, a page cache of
// its own memory, a hard limit of the heap.
std::vector<int> g_avisos;
void AnotaAviso(void*, int codigo, const char*) { g_avisos.push_back(codigo); }

constexpr int kLugares = 64;
constexpr unsigned char kIntocado = 0xA5;

// Exit status: 0 the host's settings held; else a bit a fault.
int EngineSettingsRun(const std::string& banco, const std::string& senha_papel, bool limite_antes) {
    // Afresh, as a host starts: the engine that the test's process ran is shut.
    if (sqlite3_shutdown() != SQLITE_OK) return 64;
    int cabecalho = 0;
    if (sqlite3_config(SQLITE_CONFIG_PCACHE_HDRSZ, &cabecalho) != SQLITE_OK) return 64;
    const std::size_t lugar = (4096 + static_cast<std::size_t>(cabecalho) + 7) & ~std::size_t{7};
    static std::vector<unsigned char> cache;
    cache.assign(lugar * kLugares, kIntocado);
    // The count of the heap, which the limit needs, is the engine's default.
    if (sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 1) != SQLITE_OK ||
        sqlite3_config(SQLITE_CONFIG_LOG, AnotaAviso, nullptr) != SQLITE_OK ||
        sqlite3_config(SQLITE_CONFIG_PAGECACHE, cache.data(), static_cast<int>(lugar), kLugares) != SQLITE_OK)
        return 64;
    constexpr sqlite3_int64 kLimite = 16 << 20;
    if (limite_antes && (sqlite3_initialize() != SQLITE_OK || sqlite3_hard_heap_limit64(kLimite) < 0)) return 64;

    const korva::RolePasswordFile role(senha_papel);
    const std::string texto = "SERVER NAME=" + banco + "\r\nUSER NAME=DEMO\r\nPASSWORD=senha-demo\r\n";
    const int failed = ComBibliotecaConectada(texto, [&] {
        int falhas = 0;
        if (!limite_antes && sqlite3_hard_heap_limit64(kLimite) < 0) falhas |= 64;
        void* grande = sqlite3_malloc64(32 << 20);
        if (grande != nullptr) falhas |= 2;
        sqlite3_free(grande);
        for (const int aviso : g_avisos)
            if ((aviso & 0xFF) == SQLITE_MISUSE) falhas |= 4;
        if (std::all_of(cache.begin(), cache.end(), [](unsigned char b) { return b == kIntocado; })) falhas |= 8;
        return falhas;
    });
    return failed < 0 ? 64 : failed;
}

}  // namespace

// A host-like program that uses the engine itself keeps its settings of it
// after the library connects: its hard heap limit, set before or after the
// library's connection, still refuses an allocation past it; the engine keeps
// the page cache the program gave it; and its log has no misuse of the
// engine by the library. Each case in a process of its own.
TEST(Library, LeavesTheHostsSettingsOfTheDatabaseEngineAsTheHostSetThem) {
    const korva::tests::Pasta pasta;
    const std::string banco = (*pasta / "demo.db").string();
    const std::string papel = "DEMO0ROLE0KORVA0USER000000001";
    korva::db::standin::CreateDemoDatabase(banco, "demo", "senha-demo", papel);
    for (const bool limite_antes : {true, false}) {
        SCOPED_TRACE(limite_antes ? "the host's limit set before the library connects" : "set after it connects");
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) ::_exit(EngineSettingsRun(banco, papel, limite_antes));
        int st = 0;
        ASSERT_EQ(::waitpid(pid, &st, 0), pid);
        ASSERT_TRUE(WIFEXITED(st)) << "the host-like program did not end by itself";
        const int status = WEXITSTATUS(st);
        ASSERT_EQ(status & 64, 0) << "the host-like program could not set the engine up";
        EXPECT_EQ(status & 1, 0) << "DBSyncXE failed";
        EXPECT_EQ(status & 2, 0) << "an allocation past the host's hard heap limit passed";
        EXPECT_EQ(status & 4, 0) << "the host's log has a misuse of the engine";
        EXPECT_EQ(status & 8, 0) << "the engine does not keep the host's page cache";
    }
}
