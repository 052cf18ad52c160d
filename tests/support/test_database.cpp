#include "tests/support/test_database.h"

#include <sqlite3.h>
#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>

#include "platform/db/dialect.h"
#include "platform/db/standin/registry.h"

namespace korva::db {

namespace {
std::atomic<int> counter{0};
}

TestDatabase::TestDatabase(Storage storage) : file_(storage == Storage::File) {
    // The process id plus a per-process counter keeps names distinct between instances and between
    // test processes that run at once; for example, "4321-3" is the third database of process
    // 4321.
    std::string id = std::to_string(::getpid()) + "-" + std::to_string(++counter);
    if (file_) {
        name_ = (std::filesystem::temp_directory_path() / ("korva-test-" + id + ".db")).string();
        // Any file already at that name is removed, so the schema is installed on an empty file.
        std::filesystem::remove(name_);
    } else {
        // A named memory database: shared by every connection of the process
        // until the last one closes.
        name_ = "file:/korva-test-" + id + "?vfs=memdb";
    }
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(name_.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_URI, nullptr) !=
        SQLITE_OK) {
        std::string msg = db ? sqlite3_errmsg(db) : "out of memory";
        sqlite3_close_v2(db);
        throw DatabaseError("Não foi possível criar o banco de teste: " + msg);
    }
    try {
        // Double-quoted strings are no longer taken as string literals. A misquoted identifier in
        // a statement or in the schema then fails instead of becoming text.
        sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
        sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
        // As the installation's: a file in the write-ahead journal.
        if (file_) sqlite3_exec(db, "PRAGMA journal_mode = WAL", nullptr, nullptr, nullptr);
        // The schema and both passwords go in as one transaction.
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        standin::InstallSchema(db);
        standin::SetUserPassword(db, kUser, kPassword);
        standin::SetRolePassword(db, kRole, kRolePassword);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        admin_ = std::make_unique<Connection>();
        Configure(*admin_);
        // The admin connection opens before the raw handle closes, so a memory database always has
        // a connection and is not dropped in between.
        admin_->Open();
    } catch (...) {
        sqlite3_close_v2(db);
        throw;
    }
    sqlite3_close_v2(db);
}

TestDatabase::~TestDatabase() {
    // The admin connection is closed first, so the files are no longer in use when they are
    // removed. Removal errors are ignored through ec, and a memory database goes away with its
    // last connection.
    admin_.reset();
    if (file_) {
        std::error_code ec;
        for (const char* resto : {"", "-wal", "-shm"}) std::filesystem::remove(name_ + resto, ec);
    }
}

void TestDatabase::Configure(Connection& c, const std::string& database) {
    c.SetDatabase(database);
    c.SetUserName(kUser);
    c.SetPassword(kPassword);
}

std::unique_ptr<Connection> TestDatabase::Connect(double company) const {
    auto c = std::make_unique<Connection>();
    Configure(*c);
    c->Open();
    // Each connection takes the role, then runs KORVA.SET_NLS_PARAMETERS, then sets the company,
    // which is bound as a parameter.
    c->Execute(std::string("SET ROLE ") + kRole + " IDENTIFIED BY " + kRolePassword);
    c->Execute("BEGIN KORVA.SET_NLS_PARAMETERS; END;");
    c->Execute("BEGIN KORVA.PKG_KORVA.SET_EMPRESA(:empresa); END;", {data::Variant(company)});
    return c;
}

void TestDatabase::AddUser(std::string_view user, std::string_view password) {
    standin::SetUserPassword(admin_->Handle(), user, password);
}

void TestDatabase::Insert(std::string_view table, const Row& row) {
    dialect::CheckIdentifier(table, "a tabela");
    std::string cols, vals;
    std::vector<data::Variant> params;
    for (const auto& [col, value] : row) {
        dialect::CheckIdentifier(col, "a coluna");
        cols += (cols.empty() ? "" : ", ") + col;
        // Markers start at :p0 here, so the row {{"A",1},{"B",2}} gives (A, B) VALUES (:p0, :p1).
        vals += (vals.empty() ? ":p" : ", :p") + std::to_string(params.size());
        params.push_back(value);
    }
    admin_->Execute("INSERT INTO " + std::string(table) + " (" + cols + ") VALUES (" + vals + ")", params);
}

void TestDatabase::Corrupt(std::string_view table) {
    if (!file_) throw DatabaseError("Só um banco de teste em arquivo pode ser danificado");
    std::vector<long long> pages;
    long long page_size = 0;
    {
        // tbl_name also matches the table's indexes, so their root pages are damaged too.
        PreparedPtr p = admin_->PrepareNative("SELECT rootpage FROM sqlite_schema WHERE tbl_name = ?1", {"T"});
        admin_->Run(*p, {data::Variant(std::string(table))},
                    [&](sqlite3_stmt* s) { pages.push_back(sqlite3_column_int64(s, 0)); });
        PreparedPtr q = admin_->PrepareNative("PRAGMA page_size", {});
        admin_->Run(*q, {}, [&](sqlite3_stmt* s) { page_size = sqlite3_column_int64(s, 0); });
    }
    if (pages.empty()) throw DatabaseError("Tabela desconhecida: " + std::string(table));
    // The journal's pages first into the file, or the reads would find the
    // journal's copies of the damaged pages; an emptied journal also tells
    // open connections that their cache is stale.
    if (sqlite3_wal_checkpoint_v2(admin_->Handle(), "main", SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr) !=
        SQLITE_OK)
        throw DatabaseError("Não foi possível danificar " + name_ + ": o journal não foi esvaziado");
    const int fd = ::open(name_.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0) throw DatabaseError("Não foi possível abrir " + name_);
    bool ok = true;
    // One whole page is overwritten per root page. Pages count from 1, so page 2 with a page size
    // of 4096 starts at byte 4096.
    const std::string garbage(static_cast<std::size_t>(page_size), '\xA5');
    for (long long page : pages)
        ok &= ::pwrite(fd, garbage.data(), garbage.size(), (page - 1) * page_size) ==
              static_cast<ssize_t>(garbage.size());
    // The file change counter tells open connections that their cache is stale.
    unsigned char counter[4];
    // Offset 24 holds the file header's 4-byte big-endian change counter, and raising its last
    // byte changes that value.
    ok &= ::pread(fd, counter, 4, 24) == 4;
    ++counter[3];
    ok &= ::pwrite(fd, counter, 4, 24) == 4;
    ::close(fd);
    // Any short read or write is reported only after the descriptor has been closed.
    if (!ok) throw DatabaseError("Não foi possível danificar " + name_);
}

void TestDatabase::Exec(const std::string& oracleSql, const std::vector<data::Variant>& params) {
    admin_->Execute(oracleSql, params);
}

}  // namespace korva::db
