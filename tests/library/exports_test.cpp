// The built library as the host loads it: it exports exactly the names of
// the export table, and carries nothing of the tests or of the demo.
#include <dlfcn.h>
#include <elf.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>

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

// The defined global function and object symbols of the library's dynamic
// symbol table, read from the ELF file itself.
std::set<std::string> DynamicSymbols(const std::string& path) {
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
            if (sym[k].st_shndx == SHN_UNDEF || (bind != STB_GLOBAL && bind != STB_WEAK)) continue;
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

    int failed = 0;
    try {
        const korva::db::TestDatabase tdb;
        const korva::RolePasswordFile role;
        void* lib = dlopen(KORVA_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL);
        if (!lib) return 1;
        using Sync = void (*)(const void*, const void*, const char*);
        using Exit = void (*)();
        const auto sync = reinterpret_cast<Sync>(dlsym(lib, "DBSyncXE"));
        const auto lib_exit = reinterpret_cast<Exit>(dlsym(lib, "LibExit"));
        try {
            sync(nullptr, nullptr, korva::TestConnectionText(tdb).c_str());
        } catch (...) {
            failed |= 1;
        }
        failed |= korva::tests::CoreSettingsChanged(set);
        lib_exit();
        dlclose(lib);
    } catch (...) {
        failed |= 8;
    }
    return failed;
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
