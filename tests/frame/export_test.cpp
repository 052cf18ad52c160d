/*
 * Checks the export wrappers and the export table. Wrappers made by KORVA_REMESSA_EXPORT and
 * KORVA_RETORNO_EXPORT refuse to call their procedure unless the library state is Connected. When
 * they refuse, the message names the wrapper and the call that would change the state; once
 * connected, they pass the call and its exceptions straight through. The procedures defined here
 * count their calls in g_calls, so a refused call shows up as no count. The table tests check that
 * names and ordinals are unique, that lookup by ordinal finds each entry, and the fixed ordinals
 * of a few entries.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "frame/export.h"
#include "platform/base/errors.h"

namespace korva {
// Empty classes, used only as the pointer types the procedures take.
class TF_ArquivoRemessaDetalhe {};
class TF_ArquivoRetornoDetalhe {};

namespace {
int g_calls = 0;
}
// Throws Abort on a null host variable, to show the wrapper lets it through unchanged.
void GeraRemessaCobrancaBradesco(TF_ArquivoRemessaDetalhe** form) {
    ++g_calls;
    if (!*form) throw Abort();
}
void ImportaRetornoCobrancaFibraV4(TF_ArquivoRetornoDetalhe**) { ++g_calls; }
}  // namespace korva

KORVA_REMESSA_EXPORT(ex_gera_remessa_cobranca_bradesco, GeraRemessaCobrancaBradesco);
KORVA_RETORNO_EXPORT(ex_importa_retorno_cobranca_fibrav4, ImportaRetornoCobrancaFibraV4);

using namespace korva;

namespace {

struct StateGuard : ::testing::Test {
    // Each test may leave any state; Loaded is put back for the next.
    void TearDown() override { SetLibraryState(LibraryState::Loaded); }
};

}  // namespace

TEST_F(StateGuard, ExportsRunOnlyWhileConnected) {
    TF_ArquivoRemessaDetalhe form;
    TF_ArquivoRemessaDetalhe* host_var = &form;
    TF_ArquivoRetornoDetalhe* ret = nullptr;

    g_calls = 0;
    for (LibraryState s : {LibraryState::Loaded, LibraryState::Released}) {
        SetLibraryState(s);
        try {
            ex_gera_remessa_cobranca_bradesco(&host_var);
            ADD_FAILURE() << "no error out of state";
        } catch (const Error& e) {
            const std::string what = e.what();
            EXPECT_NE(what.find("ex_gera_remessa_cobranca_bradesco"), std::string::npos) << what;
            // In Loaded the message points to DBSyncXE, in Released to LibExit.
            EXPECT_NE(what.find(s == LibraryState::Loaded ? "DBSyncXE" : "LibExit"), std::string::npos) << what;
        }
        EXPECT_THROW(ex_importa_retorno_cobranca_fibrav4(&ret), Error);
    }
    // No refused call reached either procedure.
    EXPECT_EQ(g_calls, 0);

    SetLibraryState(LibraryState::Connected);
    ex_gera_remessa_cobranca_bradesco(&host_var);
    ex_importa_retorno_cobranca_fibrav4(&ret);
    EXPECT_EQ(g_calls, 2);
    // The export adds nothing: the procedure's silent abort reaches the caller.
    host_var = nullptr;
    EXPECT_THROW(ex_gera_remessa_cobranca_bradesco(&host_var), Abort);
}

TEST(ExportTable, HoldsEveryNameOnceWithItsOrdinals) {
    std::set<std::string_view> names;
    std::set<int> ordinals;
    int bank = 0;
    for (const ExportEntry& e : kExportTable) {
        EXPECT_TRUE(names.insert(e.name).second) << e.name;
        EXPECT_TRUE(ordinals.insert(e.ordinal).second) << e.name;
        if (e.second_ordinal) {
            EXPECT_TRUE(ordinals.insert(e.second_ordinal).second) << e.name;
        }
        EXPECT_EQ(FindExportByOrdinal(e.ordinal), &e);
        // Subsystem 1 marks the frame's entries; every other entry counts as a bank entry.
        if (e.subsystem != 1) ++bank;
    }
    // 132 bank names, 133 with the name exported twice; and the four of the frame.
    EXPECT_EQ(bank, 132);
    EXPECT_EQ(names.size(), 136u);
    // One more ordinal than names, because the one entry with second_ordinal set holds two.
    EXPECT_EQ(ordinals.size(), 137u);
}

TEST(ExportTable, SpecialNames) {
    const ExportEntry* fibra = FindExport("ex_importa_retorno_cobranca_fibrav4");
    ASSERT_NE(fibra, nullptr);
    // Ordinals 14 and 52 lead to the same entry.
    EXPECT_EQ(FindExportByOrdinal(14), fibra);
    EXPECT_EQ(FindExportByOrdinal(52), fibra);
    EXPECT_EQ(fibra->procedure, "ImportaRetornoCobrancaFibraV4");

    const ExportEntry* red = FindExport("ex_importa_retorno_RedFactoring");
    ASSERT_NE(red, nullptr);
    EXPECT_EQ(red->ordinal, 27);
    EXPECT_EQ(red->procedure, "ImportaRetornoCobrancaRedFactoring");
    EXPECT_EQ(FindExport("ex_importa_retorno_redfactoring"), nullptr);  // names match case and all

    struct Frame {
        const char* name;
        int ordinal;
    };
    for (const Frame& f : {Frame{"Ex_F_RetornoBoaVista", 4}, Frame{"SetEmpresa", 138}, Frame{"DBSyncXE", 139},
                           Frame{"LibExit", 140}}) {
        const ExportEntry* e = FindExport(f.name);
        ASSERT_NE(e, nullptr) << f.name;
        EXPECT_EQ(e->ordinal, f.ordinal);
        EXPECT_EQ(e->subsystem, 1);
    }
    // Ordinals 0 and 1 belong to no entry.
    EXPECT_EQ(FindExportByOrdinal(0), nullptr);
    EXPECT_EQ(FindExportByOrdinal(1), nullptr);
    // IsExportOf is constexpr and checked at compile time; it rejects pairing this name with
    // another procedure.
    static_assert(!IsExportOf("ex_gera_remessa_cobranca_bradesco", "GeraRemessaCobrancaItau"));
}
