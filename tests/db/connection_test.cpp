// Login, session set-up, transactions and what errors may show.
#include <sqlite3.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <thread>

#include "db_fixture.h"
#include "host/seed/demo_database.h"
#include "platform/base/textfile.h"
#include "tests/support/disco_cheio.h"
#include "tests/support/leitor_de_fora.h"
#include "tests/support/pasta.h"

namespace korva::db::testing {
namespace {

using V = data::Variant;
using Rows_ = std::vector<std::string>;

class ConnectionTest : public DbTest {};

// The same on a database file, as the installation has it.
class ConnectionFileTest : public DbTest {
protected:
    ConnectionFileTest() { storage = TestDatabase::Storage::File; }
};

TEST_F(ConnectionTest, LoginChecksUserAndPassword) {
    struct Login {
        const char* what;
        std::string user, password;
        bool ok;
    };
    const Login logins[] = {
        {"right password", TestDatabase::kUser, TestDatabase::kPassword, true},
        {"user name in lower case", "korva_teste", TestDatabase::kPassword, true},
        {"wrong password", TestDatabase::kUser, "senha-errada-123", false},
        {"password in another case", TestDatabase::kUser, "SENHA-DE-TESTE", false},
        {"unknown user", "NINGUEM", TestDatabase::kPassword, false},
        {"empty password", TestDatabase::kUser, "", false},
    };
    for (const Login& l : logins) {
        SCOPED_TRACE(l.what);
        Connection c;
        tdb->Configure(c);
        c.SetUserName(l.user);
        c.SetPassword(l.password);
        if (l.ok) {
            EXPECT_NO_THROW(c.Open());
            EXPECT_TRUE(c.Connected());
        } else {
            try {
                c.Open();
                ADD_FAILURE() << "opened";
            } catch (const DatabaseError& e) {
                EXPECT_NE(std::string(e.what()).find("ORA-01017"), std::string::npos) << e.what();
                if (!l.password.empty()) {
                    EXPECT_EQ(std::string(e.what()).find(l.password), std::string::npos);
                }
            }
            EXPECT_FALSE(c.Connected());
        }
    }
}

TEST_F(ConnectionTest, AMissingDatabaseIsAnUnknownServer) {
    Connection c;
    c.SetDatabase("/nao/existe/korva.db");
    c.SetUserName(TestDatabase::kUser);
    c.SetPassword(TestDatabase::kPassword);
    EXPECT_THROW(c.Open(), DatabaseError);
    EXPECT_FALSE(std::filesystem::exists("/nao/existe/korva.db"));
}

// A file that is not the system's database cannot be opened; no logon is tried.
TEST_F(ConnectionTest, AFileThatIsNotADatabaseCannotBeOpened) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("korva-naobanco-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    sqlite3* alheio = nullptr;
    ASSERT_EQ(sqlite3_open((dir / "alheio.db").c_str(), &alheio), SQLITE_OK);
    sqlite3_exec(alheio, "CREATE TABLE t (x)", nullptr, nullptr, nullptr);
    sqlite3_close(alheio);
    struct Caso {
        const char* nome;
        std::string bytes;
        const char* motivo;  // in Portuguese, the engine's own text after
    };
    const Caso casos[] = {
        {"texto.db", std::string(4096, 'x'),
         "o arquivo do banco de dados está corrompido ou não é um banco de dados (file is not a database)"},
        {"vazio.db", "", "não é um banco de dados do sistema"},
        {"alheio.db", "-", "não é um banco de dados do sistema"},  // a database, but not the system's
        {"nao_existe.db", "?", "não foi possível abrir o arquivo do banco de dados (unable to open database file)"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const std::string path = (dir / c.nome).string();
        if (c.bytes != "-" && c.bytes != "?") {
            TextFileWriter w(path);
            w.Write(c.bytes);
            w.Close();
        }
        Connection con;
        con.SetDatabase(path);
        con.SetUserName(TestDatabase::kUser);
        con.SetPassword(TestDatabase::kPassword);
        try {
            con.Open();
            ADD_FAILURE() << "opened";
        } catch (const DatabaseUnavailable& e) {
            EXPECT_EQ(std::string(e.what()), "ORA-12154: não foi possível abrir o banco de dados '" + path + "': " + c.motivo);
        }
        EXPECT_FALSE(con.Connected());
    }
    std::filesystem::remove_all(dir);
}

// A failure of the database itself is told apart from a failing statement.
TEST_F(ConnectionTest, FailuresOfTheDatabaseItselfAreDatabaseUnavailable) {
    TestDatabase arquivo(TestDatabase::Storage::File);
    arquivo.Insert("KORVA_FIN.TESTE_DIALETO", {{"ID", 1}, {"NOME", "ALFA"}});
    std::unique_ptr<Connection> c = arquivo.Connect();
    // A statement's own faults stay plain errors.
    for (const char* sql : {"INSERT INTO KORVA_FIN.TESTE_DIALETO (ID) VALUES (1)", "SELECT NADA FROM DUAL",
                            "SELECT TO_DATE('x', 'QQ') FROM DUAL"}) {
        SCOPED_TRACE(sql);
        try {
            c->Execute(sql);
            ADD_FAILURE() << "ran";
        } catch (const DatabaseUnavailable& e) {
            ADD_FAILURE() << e.what();
        } catch (const DatabaseError&) {
        }
    }

    // Read-only: the same file opened for reading only.
    Connection leitura;
    arquivo.Configure(leitura);
    leitura.SetDatabase("file:" + arquivo.Database() + "?mode=ro");
    leitura.Open();
    EXPECT_THROW(leitura.Execute("DELETE FROM KORVA_FIN.TESTE_DIALETO"), DatabaseUnavailable);

    // A closed connection.
    Query q(c.get());
    q.SQL().Add("SELECT NOME FROM KORVA_FIN.TESTE_DIALETO");
    c->Close();
    EXPECT_THROW(q.Open(), DatabaseUnavailable);
    c->Open();

    // Damaged pages, read directly and through a stand-in routine's own statement.
    arquivo.Corrupt("KORVA_FIN.TESTE_DIALETO");
    try {
        c->Execute("SELECT NOME FROM KORVA_FIN.TESTE_DIALETO WHERE ID = 1");
        ADD_FAILURE() << "read";
    } catch (const DatabaseUnavailable& e) {
        EXPECT_NE(std::string(e.what()).find("Falha do banco de dados: o arquivo do banco de dados está corrompido"),
                  std::string::npos)
            << e.what();
    }
    EXPECT_THROW(c->Execute("BEGIN KORVA_FIN.PKG_TESTE.GRAVA(5, 'X'); END;"), DatabaseUnavailable);
}

TEST_F(ConnectionTest, RolePasswordIsCheckedAndNeverShown) {
    EXPECT_NO_THROW(conn->Execute(std::string("SET ROLE KORVA_USER IDENTIFIED BY ") + TestDatabase::kRolePassword));
    const std::string wrong = "ERRADA0ROLE0KORVA0USER0000001";
    try {
        Query q(conn.get());
        q.SQL().Add("SET ROLE KORVA_USER IDENTIFIED BY " + wrong);
        q.ExecSQL();
        ADD_FAILURE() << "role accepted";
    } catch (const DatabaseError& e) {
        EXPECT_NE(std::string(e.what()).find("ORA-01979"), std::string::npos) << e.what();
        EXPECT_EQ(std::string(e.what()).find(wrong), std::string::npos);
    }
    EXPECT_THROW(conn->Execute("SET ROLE OUTRA_ROLE IDENTIFIED BY " + std::string(TestDatabase::kRolePassword)),
                 DatabaseError);
    // The session set-up's way, which keeps no copy of the text: the same checks.
    EXPECT_NO_THROW(conn->ExecuteSetRole(std::string(" set role korva_user identified by ") +
                                         TestDatabase::kRolePassword + ";"));
    for (const std::string& refused : {"SET ROLE KORVA_USER IDENTIFIED BY " + wrong,
                                       std::string("SET ROLE KORVA_USER IDENTIFIED BY"),
                                       std::string("SELECT 1 FROM DUAL")}) {
        try {
            conn->ExecuteSetRole(refused);
            ADD_FAILURE() << "accepted: " << refused;
        } catch (const DatabaseError& e) {
            EXPECT_NE(std::string(e.what()).find("ORA-01979"), std::string::npos) << e.what();
            EXPECT_EQ(std::string(e.what()).find(wrong), std::string::npos);
        }
    }
}

TEST_F(ConnectionTest, AfterConnectRunsOnEveryConnectAndAFailureClosesAgain) {
    Connection c;
    tdb->Configure(c);
    c.SetParam("DEFAULT COMPANY", "12");
    int runs = 0;
    c.AfterConnect = [&](Connection& cc) {
        ++runs;
        Query q(&cc);
        q.SQL().Add("BEGIN KORVA.PKG_KORVA.SET_EMPRESA(:empresa); END;");
        q.ParamByName("EMPRESA").SetAsFloat(fmt::StrToFloatDef(cc.Param("default company"), 0));
        q.ExecSQL();
    };
    c.Open();
    EXPECT_EQ(Rows(c, "select KORVA.PKG_KORVA.Get_Empresa EMPRESA from dual"), Rows_{"12"});
    c.Execute("BEGIN KORVA.PKG_KORVA.SET_EMPRESA(:empresa); END;", {V(5.0)});
    c.Close();
    c.Open();
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(Rows(c, "select KORVA.PKG_KORVA.Get_Empresa EMPRESA from dual"), Rows_{"12"});
    c.Close();

    c.AfterConnect = [](Connection& cc) { cc.Execute("SET ROLE KORVA_USER IDENTIFIED BY ERRADA"); };
    EXPECT_THROW(c.Open(), DatabaseError);
    EXPECT_FALSE(c.Connected());
}

TEST_F(ConnectionTest, TransactionsCommitRollBackAndAutoCommitOutside) {
    auto other = tdb->Connect();
    auto count = [&](Connection& c) { return Rows(c, "SELECT COUNT(*) N FROM KORVA_FIN.TESTE_DIALETO")[0]; };

    EXPECT_FALSE(conn->InTransaction());
    conn->Execute("INSERT INTO KORVA_FIN.TESTE_DIALETO (ID) VALUES (4)");
    EXPECT_EQ(count(*other), "4");  // committed on its own

    conn->StartTransaction();
    EXPECT_TRUE(conn->InTransaction());
    EXPECT_THROW(conn->StartTransaction(), DatabaseError);
    conn->Execute("INSERT INTO KORVA_FIN.TESTE_DIALETO (ID) VALUES (5)");
    conn->Execute("DELETE FROM KORVA_FIN.TESTE_DIALETO WHERE ID = 1");
    EXPECT_EQ(count(*conn), "4");
    conn->Rollback();
    EXPECT_FALSE(conn->InTransaction());
    EXPECT_EQ(count(*conn), "4");
    EXPECT_EQ(Rows("SELECT NOME FROM KORVA_FIN.TESTE_DIALETO WHERE ID = 1"), Rows_{"ALFA"});

    conn->StartTransaction();
    conn->Execute("INSERT INTO KORVA_FIN.TESTE_DIALETO (ID) VALUES (5)");
    conn->Commit();
    EXPECT_EQ(count(*other), "5");

    // A COMMIT inside a block ends the caller's transaction, as on the server.
    conn->StartTransaction();
    conn->Execute("BEGIN INSERT INTO KORVA_FIN.TESTE_DIALETO (ID) VALUES (6); COMMIT; END;");
    EXPECT_FALSE(conn->InTransaction());
    EXPECT_EQ(count(*other), "6");
}

// A read transaction changes nothing its statements see or do: a write is
// committed when its statement ends, a transaction of the caller's is left
// open and uncommitted, however the read transaction ends.
TEST_F(ConnectionFileTest, AReadTransactionLeavesWritesAndTheCallersTransactionAsTheyWere) {
    auto other = tdb->Connect();
    auto count = [&](Connection& c) { return Rows(c, "SELECT COUNT(*) N FROM KORVA_FIN.TESTE_DIALETO")[0]; };
    {
        ReadTransaction leitura(conn.get());
        EXPECT_FALSE(sqlite3_get_autocommit(conn->Handle()));
        EXPECT_FALSE(conn->InTransaction());
        conn->Execute("INSERT INTO KORVA_FIN.TESTE_DIALETO (ID) VALUES (4)");
        EXPECT_EQ(count(*other), "4");
        conn->Execute("BEGIN KORVA_FIN.PKG_TESTE.GRAVA(5, 'CINCO'); END;");
        EXPECT_EQ(count(*other), "5");
        conn->Rollback();  // nothing of the caller's to undo
        conn->Commit();
        EXPECT_EQ(count(*other), "5");
        EXPECT_FALSE(sqlite3_get_autocommit(conn->Handle()));
    }
    EXPECT_TRUE(sqlite3_get_autocommit(conn->Handle()));

    // The caller's transaction, open before or started inside, stays its own.
    for (bool antes : {true, false}) {
        SCOPED_TRACE(antes ? "started before" : "started inside");
        if (antes) conn->StartTransaction();
        {
            ReadTransaction leitura(conn.get());
            if (!antes) {
                conn->Execute("INSERT INTO KORVA_FIN.TESTE_DIALETO (ID) VALUES (6)");
                conn->StartTransaction();
            }
            EXPECT_TRUE(conn->InTransaction());
            conn->Execute("INSERT INTO KORVA_FIN.TESTE_DIALETO (ID) VALUES (7)");
        }
        EXPECT_TRUE(conn->InTransaction());
        EXPECT_EQ(count(*conn), antes ? "6" : "7");
        conn->Rollback();
        EXPECT_EQ(count(*conn), antes ? "5" : "6");
    }

    // Ended by an exception, or by the connection closing under it.
    try {
        ReadTransaction leitura(conn.get());
        conn->Execute("INSERT INTO KORVA_FIN.TESTE_DIALETO (ID) VALUES (1)");  // duplicate key
        ADD_FAILURE() << "duplicate key accepted";
    } catch (const DatabaseError&) {
    }
    EXPECT_TRUE(sqlite3_get_autocommit(conn->Handle()));
    EXPECT_FALSE(conn->InTransaction());
    {
        ReadTransaction leitura(conn.get());
        conn->Close();
        conn->Open();
        EXPECT_FALSE(conn->InTransaction());
    }
    EXPECT_TRUE(sqlite3_get_autocommit(conn->Handle()));
    EXPECT_EQ(count(*other), "6");
}

TEST_F(ConnectionFileTest, WhatASessionKeepsLastsWhileItReadsOneStateOfTheDatabase) {
    Session& s = conn->Session();
    const Session::Rows linhas{{V(1), V("um")}};
    s.KeepRows("k", linhas);  // outside a read transaction nothing is kept
    EXPECT_EQ(s.KeptRows("k"), nullptr);
    {
        ReadTransaction leitura(conn.get());
        EXPECT_NE(conn->Snapshot(), 0u);
        s.KeepRows("k", linhas);
        ASSERT_NE(s.KeptRows("k"), nullptr);
        EXPECT_EQ(*s.KeptRows("k"), linhas);
        EXPECT_EQ(s.KeptRows("outra"), nullptr);
        // A write starts another state: what was kept goes.
        const std::uint64_t antes = conn->Snapshot();
        conn->Execute("INSERT INTO KORVA_FIN.TESTE_DIALETO (ID) VALUES (9)");
        EXPECT_NE(conn->Snapshot(), antes);
        EXPECT_EQ(s.KeptRows("k"), nullptr);
        s.KeepRows("k", linhas);
        EXPECT_NE(s.KeptRows("k"), nullptr);
    }
    EXPECT_EQ(conn->Snapshot(), 0u);
    EXPECT_EQ(s.KeptRows("k"), nullptr);
    {
        ReadTransaction outra(conn.get());
        EXPECT_EQ(s.KeptRows("k"), nullptr);
    }
    // In the caller's own transaction its writes may come at any time.
    conn->StartTransaction();
    EXPECT_EQ(conn->Snapshot(), 0u);
    s.KeepRows("k", linhas);
    EXPECT_EQ(s.KeptRows("k"), nullptr);
    conn->Rollback();
}

// A reader keeps no writer waiting: another connection commits while a read
// transaction is open, and the reader's own writes, made from a state older
// than that commit, go through all the same: a plain statement, a sequence
// read inside a query, a routine's write, and a write while the other
// connection is still writing.
TEST_F(ConnectionFileTest, AReadTransactionKeepsNoWriterWaitingAndItsOwnWritesGoThrough) {
    auto other = tdb->Connect();
    // A writer that would have to wait for the reader fails at once.
    other->SetBusyTimeout(0);
    auto count = [&](Connection& c) { return Rows(c, "SELECT COUNT(*) N FROM KORVA_FIN.TESTE_DIALETO")[0]; };
    {
        ReadTransaction leitura(conn.get());
        EXPECT_EQ(count(*conn), "3");
        other->Execute("INSERT INTO KORVA_FIN.TESTE_DIALETO (ID) VALUES (10)");
        EXPECT_EQ(count(*conn), "3");  // the state it reads stays the one it began with
        conn->Execute("INSERT INTO KORVA_FIN.TESTE_DIALETO (ID) VALUES (11)");
        EXPECT_EQ(count(*conn), "5");
        other->Execute("INSERT INTO KORVA_FIN.TESTE_DIALETO (ID) VALUES (12)");
        const std::string primeiro = Rows("SELECT KORVA_FIN.SQ_TESTE_DIALETO.NEXTVAL FROM DUAL")[0];
        other->Execute("INSERT INTO KORVA_FIN.TESTE_DIALETO (ID) VALUES (13)");
        conn->Execute("BEGIN KORVA_FIN.PKG_TESTE.GRAVA(14, 'CATORZE'); END;");
        other->Execute("INSERT INTO KORVA_FIN.TESTE_DIALETO (ID) VALUES (15)");
        EXPECT_EQ(Rows("SELECT KORVA_FIN.SQ_TESTE_DIALETO.NEXTVAL FROM DUAL")[0],
                  std::to_string(std::stoi(primeiro) + 1));
    }
    EXPECT_EQ(count(*other), "9");

    // A writer at work on another thread: the reader's write waits for it.
    std::atomic<bool> escrevendo{false};
    std::thread vizinho([&] {
        Connection c;
        tdb->Configure(c);
        c.Open();
        c.StartTransaction();
        c.Execute("INSERT INTO KORVA_FIN.TESTE_DIALETO (ID) VALUES (20)");
        escrevendo = true;
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        c.Commit();
    });
    {
        ReadTransaction leitura(conn.get());
        EXPECT_EQ(count(*conn), "9");
        while (!escrevendo) std::this_thread::yield();
        EXPECT_NO_THROW(Rows("SELECT KORVA_FIN.SQ_TESTE_DIALETO.NEXTVAL FROM DUAL"));
        EXPECT_NO_THROW(conn->Execute("INSERT INTO KORVA_FIN.TESTE_DIALETO (ID) VALUES (21)"));
    }
    vizinho.join();
    EXPECT_EQ(count(*other), "11");
}

// A write nested in a read (a sequence's next value) meets another
// connection's write as a write on its own does: it waits for it, outside a
// read transaction and in the caller's transaction alike, and once the wait
// is over the engine's reason is told once.
TEST_F(ConnectionFileTest, AWriteNestedInAReadWaitsForAnotherWriterWithinTheBusyWait) {
    using namespace std::chrono_literals;
    const auto proximo = [&] { return std::stoi(Rows("SELECT KORVA_FIN.SQ_TESTE_DIALETO.NEXTVAL FROM DUAL")[0]); };
    // Another connection holds the write lock, on a thread of its own, until
    // it is let go or for the time given at most.
    struct Vizinho {
        std::atomic<bool> escrevendo{false};
        std::mutex m;
        std::condition_variable solta;
        bool solto = false;
        std::thread t;
        Vizinho(const TestDatabase& tdb, std::chrono::milliseconds quanto)
            : t([this, &tdb, quanto] {
                  Connection c;
                  tdb.Configure(c);
                  c.Open();
                  c.StartTransaction();
                  c.Execute("UPDATE KORVA_FIN.TESTE_DIALETO SET NOME = 'VIZINHO' WHERE ID = 3");
                  escrevendo = true;
                  std::unique_lock<std::mutex> l(m);
                  solta.wait_for(l, quanto, [this] { return solto; });
                  c.Commit();
              }) {
            while (!escrevendo) std::this_thread::yield();
        }
        ~Vizinho() {
            {
                const std::lock_guard<std::mutex> l(m);
                solto = true;
            }
            solta.notify_one();
            t.join();
        }
    };
    int anterior = proximo();
    {
        const Vizinho vizinho(*tdb, 300ms);
        EXPECT_NO_THROW(EXPECT_EQ(proximo(), ++anterior));
    }
    {
        const Vizinho vizinho(*tdb, 300ms);
        conn->StartTransaction();
        EXPECT_EQ(Rows("SELECT COUNT(*) FROM KORVA_FIN.TESTE_DIALETO"), Rows_{"3"});
        EXPECT_NO_THROW(EXPECT_EQ(proximo(), ++anterior));
        conn->Commit();
    }
    // A writer that lets go only after the read: the read gives up at the end
    // of its busy wait (one that waited on would see it commit instead, a
    // minute later at most).
    conn->SetBusyTimeout(100);
    {
        const Vizinho vizinho(*tdb, 1min);
        try {
            proximo();
            ADD_FAILURE() << "read past another writer";
        } catch (const DatabaseUnavailable& e) {
            EXPECT_STREQ(e.what(), "Falha do banco de dados: o banco de dados está bloqueado (database is locked)");
        }
    }
    EXPECT_EQ(proximo(), ++anterior);
}

// A commit that fails (a full disk) tells the commit's reason, not that of
// the rollback after it, which finds no transaction left.
TEST_F(ConnectionFileTest, AFailedCommitTellsTheCommitsReason) {
    tests::DiscoCheio disco;
    Connection c;
    tdb->Configure(c);
    c.SetDatabase(disco.Database(tdb->Database()));
    c.Open();
    const ReadTransaction leitura(&c);
    EXPECT_EQ(Rows(c, "SELECT COUNT(*) FROM KORVA_FIN.TESTE_DIALETO"), Rows_{"3"});
    disco.Enche();
    try {
        c.Execute("SELECT KORVA_FIN.SQ_TESTE_DIALETO.NEXTVAL FROM DUAL");
        ADD_FAILURE() << "written on a full disk";
    } catch (const DatabaseUnavailable& e) {
        EXPECT_STREQ(e.what(), "Falha do banco de dados: não há espaço para o banco de dados (database or disk is full)");
    }
    EXPECT_GT(disco.Recusadas(), 0);
    disco.Esvazia();
    EXPECT_EQ(Rows(c, "SELECT KORVA_FIN.SQ_TESTE_DIALETO.NEXTVAL FROM DUAL"), Rows_{"1"});
}

// On a database outside the write-ahead journal (a memory one) a read
// transaction would keep every other writer waiting: it holds nothing there,
// and nothing is kept for a state of the database.
TEST_F(ConnectionTest, AReadTransactionHoldsNothingOutsideTheWriteAheadJournal) {
    auto other = tdb->Connect();
    ReadTransaction leitura(conn.get());
    EXPECT_EQ(Rows("SELECT COUNT(*) N FROM KORVA_FIN.TESTE_DIALETO"), Rows_{"3"});
    EXPECT_TRUE(sqlite3_get_autocommit(conn->Handle()));
    EXPECT_EQ(conn->Snapshot(), 0u);
    other->Execute("INSERT INTO KORVA_FIN.TESTE_DIALETO (ID) VALUES (10)");
    EXPECT_EQ(Rows("SELECT COUNT(*) N FROM KORVA_FIN.TESTE_DIALETO"), Rows_{"4"});
}

// A file shrunk under an open read transaction (truncated, or overwritten by
// a copy) is an error of the database, never a signal: the case runs in a
// process of its own, so that a signal fails the test instead of ending it.
// The child ends without the test's clean-up, so its database goes before it
// ends: nothing of it stays in the temporary folder, here one of the test's.
TEST(ConnectionFileShrunk, AFileShrunkUnderAReaderIsADatabaseError) {
    const auto caso = [] {
        TestDatabase arquivo(TestDatabase::Storage::File);
        for (int i = 0; i < 400; ++i)
            arquivo.Insert("KORVA_FIN.BANCO", {{"CODIGO_BANCO", 1000 + i}, {"NOME", std::string(300, 'N')}});
        if (sqlite3_wal_checkpoint_v2(arquivo.Admin().Handle(), "main", SQLITE_CHECKPOINT_TRUNCATE, nullptr,
                                      nullptr) != SQLITE_OK)
            return 3;
        std::unique_ptr<Connection> c = arquivo.Connect();
        ReadTransaction leitura(c.get());
        c->Execute("SELECT NOME FROM KORVA_FIN.BANCO WHERE CODIGO_BANCO = 1000");
        if (::truncate(arquivo.Database().c_str(), 4096) != 0) return 4;
        try {
            c->Execute("SELECT SUM(LENGTH(NOME)) FROM KORVA_FIN.BANCO");
        } catch (const DatabaseUnavailable& e) {
            return std::string(e.what()).starts_with("Falha do banco de dados: ") ? 0 : 2;
        }
        return 1;
    };
    const tests::Pasta temporaria;
    const char* antes = std::getenv("TMPDIR");
    const std::string tmpdir = antes != nullptr ? antes : "";
    ::setenv("TMPDIR", (*temporaria).c_str(), 1);
    EXPECT_EXIT(std::_Exit(caso()), ::testing::ExitedWithCode(0), "");
    if (antes != nullptr)
        ::setenv("TMPDIR", tmpdir.c_str(), 1);
    else
        ::unsetenv("TMPDIR");
    EXPECT_TRUE(std::filesystem::is_empty(*temporaria)) << "left by the child in " << *temporaria;
}

// Once the engine has ended a transaction of ours by itself (a full disk
// rolls it back whole), nothing runs on in autocommit: every statement and
// the commit raise, and only the rollback clears it.
TEST_F(ConnectionTest, ATransactionTheEngineEndedStaysEndedUntilRolledBack) {
    auto count = [&](Connection& c) { return Rows(c, "SELECT COUNT(*) N FROM KORVA_FIN.TESTE_DIALETO")[0]; };
    auto limite = [&](const std::string& paginas) {
        sqlite3_exec(conn->Handle(), ("PRAGMA max_page_count = " + paginas).c_str(), nullptr, nullptr, nullptr);
    };
    conn->StartTransaction();
    conn->Execute("INSERT INTO KORVA_FIN.TESTE_DIALETO (ID) VALUES (4)");
    limite(Rows("PRAGMA page_count")[0]);  // no page more: the disk is full
    try {
        conn->Execute("INSERT INTO KORVA_FIN.TESTE_DIALETO (ID, OBS) VALUES (5, :obs)", {V(std::string(20000, 'x'))});
        ADD_FAILURE() << "written";
    } catch (const DatabaseUnavailable& e) {
        EXPECT_EQ(e.code() & 0xFF, SQLITE_FULL) << e.what();
    }
    ASSERT_TRUE(sqlite3_get_autocommit(conn->Handle())) << "the engine kept the transaction";
    limite("1073741823");
    EXPECT_TRUE(conn->InTransaction());
    for (const char* sql : {"INSERT INTO KORVA_FIN.TESTE_DIALETO (ID) VALUES (6)",
                            "SELECT COUNT(*) N FROM KORVA_FIN.TESTE_DIALETO",
                            "BEGIN KORVA_FIN.PKG_TESTE.GRAVA(7, 'SETE'); END;"}) {
        try {
            conn->Execute(sql);
            ADD_FAILURE() << "ran: " << sql;
        } catch (const DatabaseUnavailable& e) {
            EXPECT_EQ(std::string(e.what()),
                      "Falha do banco de dados: não há espaço para o banco de dados (database or disk is full); a "
                      "transação foi desfeita pelo próprio banco de dados e nada do que ela gravou ficou gravado");
        }
    }
    EXPECT_THROW(conn->Commit(), DatabaseUnavailable);
    EXPECT_THROW(conn->StartTransaction(), DatabaseError);
    conn->Rollback();
    EXPECT_FALSE(conn->InTransaction());
    EXPECT_EQ(count(*conn), "3");  // nothing of it, nothing after it
    conn->Execute("INSERT INTO KORVA_FIN.TESTE_DIALETO (ID) VALUES (8)");
    EXPECT_EQ(count(*tdb->Connect()), "4");
}

TEST_F(ConnectionTest, EmptyTextBindsAsNull) {
    conn->Execute("INSERT INTO KORVA_FIN.TESTE_DIALETO (ID, NOME, OBS) VALUES (:id, :nome, :obs)", {V(8), V(""), V("")});
    EXPECT_EQ(Rows("SELECT COUNT(*) N FROM KORVA_FIN.TESTE_DIALETO WHERE ID = 8 AND NOME IS NULL AND OBS IS NULL"),
              Rows_{"1"});
    Query q(conn.get());
    q.SQL().Add("SELECT COUNT(*) N FROM KORVA_FIN.TESTE_DIALETO WHERE NOME = :nome");
    q.ParamByName("nome").SetAsString("");
    q.Open();
    EXPECT_EQ(q.FieldByName("N").AsInteger(), 0);  // nothing equals null
}

TEST_F(ConnectionTest, ErrorsNeverHoldBoundValues) {
    const std::string secret = "segredo-do-cliente-42";
    try {
        conn->Execute("INSERT INTO KORVA_FIN.TESTE_DIALETO (ID, NOME) VALUES (1, :nome)", {V(secret)});
        ADD_FAILURE() << "duplicate key accepted";
    } catch (const DatabaseError& e) {
        EXPECT_EQ(std::string(e.what()).find(secret), std::string::npos) << e.what();
    }
}

TEST_F(ConnectionTest, QueriesSurviveAReconnect) {
    Query q(conn.get());
    q.SQL().Add("SELECT NOME FROM KORVA_FIN.TESTE_DIALETO WHERE ID = :id");
    q.ParamByName("id").SetAsInteger(1);
    q.Open();
    q.Close();
    conn->Close();
    EXPECT_THROW(q.Open(), DatabaseError);
    conn->Open();
    q.Open();
    EXPECT_EQ(q.FieldByName("NOME").AsString(), "ALFA");
}

TEST_F(ConnectionTest, FragmentsFromCallingCodeAreCheckedIdentifiers) {
    for (const char* bad : {"KORVA_FIN.TESTE; DROP TABLE X", "NOME = 1 --", "\"NOME\"", "1ABC", "A.B.C.D"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(tdb->Insert(bad, {{"ID", 9}}), DatabaseError);
        EXPECT_THROW(tdb->Insert("KORVA_FIN.TESTE_DIALETO", {{bad, 9}}), DatabaseError);
        Query q(conn.get());
        EXPECT_THROW(q.SetUpdateTableName(bad), DatabaseError);
    }
    EXPECT_NO_THROW(tdb->Insert("KORVA_FIN.TESTE_DIALETO", {{"ID", 9}, {"NOME", "x'); DROP TABLE y; --"}}));
    EXPECT_EQ(Rows("SELECT NOME FROM KORVA_FIN.TESTE_DIALETO WHERE ID = 9"), Rows_{"x'); DROP TABLE y; --"});
}

}  // namespace
}  // namespace korva::db::testing

namespace korva::db::testing {
namespace {

// A process outside the library holding a read transaction on a database in
// the rollback journal lets no connection change the file's journal: the
// connections of a run that open beside it, with a busy wait of an hour, do
// not wait for it, but go on in the file's journal, where their writes wait
// within the busy wait as any writer's and their read transactions hold
// nothing. Once the reader is gone, a statement of the run switches the
// file, and each read transaction begins there, as it would have at the
// open: a writer beside them then waits for none.
TEST(DemoDatabase, AReaderOutsideTheLibraryKeepsTheFileInItsJournalWhileItReads) {
    RegisterTestObjects();
    const tests::Pasta pasta;
    const std::string path = (*pasta / "demo.db").string();
    standin::CreateDemoDatabase(path, "demo", "senha-demo", "DEMO0ROLE0KORVA0USER000000001");
    const auto diario = [](Connection& c) {
        std::string modo;
        sqlite3_exec(c.Handle(), "PRAGMA main.journal_mode", [](void* m, int, char** v, char**) {
            *static_cast<std::string*>(m) = v[0] != nullptr ? v[0] : "";
            return 0;
        }, &modo, nullptr);
        return modo;
    };
    Connection c, d, vizinho;
    for (Connection* x : {&c, &d, &vizinho}) {
        x->SetDatabase(path);
        x->SetUserName("DEMO");
        x->SetPassword("senha-demo");
    }
    {
        tests::LeitorDeFora leitor(path);
        ASSERT_TRUE(leitor.Lendo());
        c.SetBusyTimeout(3600 * 1000);
        c.Open();
        d.Open();
        EXPECT_EQ(c.BusyTimeout(), 3600 * 1000);
        EXPECT_EQ(diario(c), "delete");
        // A connection closed beside the reader has no read to begin later.
        vizinho.Open();
        vizinho.Close();
        { const ReadTransaction fechada(&vizinho); }
        const ReadTransaction leitura(&c), outra(&d);
        EXPECT_NO_THROW(c.Execute("SELECT COUNT(*) FROM KORVA_FIN.BANCO"));
        EXPECT_EQ(c.Snapshot(), 0u);
        c.SetBusyTimeout(50);
        EXPECT_THROW(c.Execute("UPDATE KORVA_FIN.BANCO SET NOME = NOME"), DatabaseUnavailable);
        EXPECT_EQ(diario(c), "delete");
        EXPECT_TRUE(leitor.Solta()) << "the connection opened only once the reader let go";

        for (int i = 0; i < 10000 && diario(c) != "wal"; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            c.Execute("SELECT COUNT(*) FROM KORVA_FIN.BANCO");
        }
        ASSERT_EQ(diario(c), "wal");
        EXPECT_NE(c.Snapshot(), 0u) << "the read transaction did not begin at the switch";
        d.Execute("SELECT COUNT(*) FROM KORVA_FIN.BANCO");
        EXPECT_NE(d.Snapshot(), 0u) << "the other connection's read transaction did not begin";
        vizinho.SetBusyTimeout(0);
        vizinho.Open();
        EXPECT_NO_THROW(vizinho.Execute("UPDATE KORVA_FIN.BANCO SET NOME = NOME"));
        EXPECT_NO_THROW(c.Execute("UPDATE KORVA_FIN.BANCO SET NOME = NOME"));
    }
    EXPECT_EQ(c.Snapshot(), 0u);
    EXPECT_EQ(d.Snapshot(), 0u);
    for (Connection* x : {&c, &d, &vizinho}) x->Close();
    EXPECT_FALSE(std::filesystem::exists(path + "-wal"));
    c.Open();
    EXPECT_EQ(diario(c), "wal");
    c.Close();
}

TEST(DemoDatabase, OpensWithItsUserAndRoleAndIsNeverOverwritten) {
    RegisterTestObjects();
    const std::string path = (std::filesystem::temp_directory_path() / "korva-demo-test.db").string();
    std::filesystem::remove(path);
    const std::string role = "DEMO0ROLE0KORVA0USER000000001";
    standin::CreateDemoDatabase(path, "demo", "senha-demo", role);
    EXPECT_THROW(standin::CreateDemoDatabase(path, "demo", "outra", role), DatabaseError);

    Connection c;
    c.SetDatabase(path);
    c.SetUserName("DEMO");
    c.SetPassword("senha-demo");
    c.Open();
    EXPECT_NO_THROW(c.Execute("SET ROLE KORVA_USER IDENTIFIED BY " + role));
    c.Close();
    c.SetPassword("outra");
    EXPECT_THROW(c.Open(), DatabaseError);
    std::filesystem::remove(path);
}

}  // namespace
}  // namespace korva::db::testing
