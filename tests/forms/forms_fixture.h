#pragma once
// The library as the host leaves it after DBSyncXE, on a test database with a
// small table of its own, and a scripted user.
#include <gtest/gtest.h>

#include <string>

#include "frame/global_library.h"
#include "platform/db/query.h"
#include "tests/support/scripted_driver.h"
#include "tests/support/test_database.h"
#include "tests/support/test_session.h"

namespace korva::forms_test {

// KORVA_FIN.TESTE_FORMULARIO (ID primary key, NOME, VALOR).
void RegisterTable();

struct FormsTest : ::testing::Test {
    static void SetUpTestSuite() { RegisterTable(); }

    db::TestDatabase tdb;
    LibrarySession session{tdb};
    ui::ScriptedDriver driver;
    ui::ScopedDriver scoped{driver};

    void TearDown() override { EXPECT_EQ(driver.Verdict(), ""); }

    db::Connection& Conn() { return *Global_Library->DBXConnection; }
    void Row(int id, const std::string& nome, double valor);
    // The user's rights: 1 bars inserting, changing or deleting.
    void Rights(int no_insert, int no_update, int no_delete);
    // NOME of the row with that id as the database holds it ("" when absent).
    std::string NomeNoBanco(int id);
    int LinhasNoBanco();
    // The table's rows by ID, on the system's connection.
    void OpenTable(db::Query& q, bool cached = true);
};

}  // namespace korva::forms_test
