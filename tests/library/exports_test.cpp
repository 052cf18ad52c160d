// The built library as the host loads it: it exports exactly the names of
// the export table, and carries nothing of the tests or of the demo.
#include <dlfcn.h>
#include <elf.h>
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <string>

#include "platform/base/textfile.h"
#include "tests/support/test_database.h"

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
    };
    for (const std::string& text : foreign) EXPECT_EQ(bytes.find(text), std::string::npos) << text;
}
