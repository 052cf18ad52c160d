#pragma once
// The system's one database connection. It takes the statements in Oracle's
// dialect and runs them on an embedded SQLite database that carries the
// business system's stand-in (platform/db/standin/).
//
//   Connection c;
//   c.SetDatabase("/var/lib/korva/demo.db");   // the server name: a file path or a "file:" URI
//   c.SetUserName("CAIXA");
//   c.SetPassword(secret);
//   c.SetParam("DEFAULT COMPANY", "12");
//   c.AfterConnect = [](Connection& c) { ... session set-up ... };
//   c.Open();                                  // a wrong password raises
//
// Outside StartTransaction/Commit every statement commits on its own; one
// whose nested write (a sequence, a stand-in routine) met another
// connection's write runs again within the busy wait, as a write on its own
// waits. A long run of reads (a return import) holds a ReadTransaction
// instead, so the engine takes and checks its lock once, not at every
// statement. A database file is kept in the engine's write-ahead journal
// while a connection has it open, where such a reader keeps no writer
// waiting, and in the rollback journal once the last one closes, where a
// reader that cannot write it needs no side file; it is read, never mapped
// into memory. A connection does not wait to switch a file another holds (a
// reader outside the library in the rollback journal): it goes on in the
// journal the file is in, and tries again, without waiting, at each
// transaction it begins, until the reader has gone.
// Statements are prepared once and kept by their text, so a statement that an
// importer runs for every return line costs one prepare for the whole file.
// No error message holds the password, a role password or a bound value.
#include <chrono>
#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/base/errors.h"
#include "platform/base/hash.h"
#include "platform/data/variant.h"
#include "platform/db/dialect.h"

struct sqlite3;
struct sqlite3_stmt;

namespace korva::db {

class Connection;
class ReadTransaction;

// State of one database session, reset by every connect: what Oracle keeps
// per session and the stand-in's routines read and write.
class Session {
public:
    explicit Session(db::Connection& c) : conn_(&c) {}

    db::Connection& Connection() const { return *conn_; }
    // The user as the server reports it (upper case).
    const std::string& User() const { return user_; }

    // Named session values of the stand-in's packages (the current company...).
    data::Variant Get(std::string_view key) const;
    void Set(std::string_view key, data::Variant v);

    // NLS: the separators of numbers turned into text; Oracle's defaults
    // until the stand-in's NLS procedure sets the library's.
    char DecimalSeparator() const { return decimal_; }
    char GroupSeparator() const { return group_; }
    void SetNls(char decimal, char group);

    // What a stand-in routine answered for a key, kept while the connection
    // reads one unchanging state of the database (Connection::Snapshot):
    // null when nothing is kept for the key in the state read now. Kept
    // answers go when that state ends.
    using Rows = std::vector<std::vector<data::Variant>>;
    const Rows* KeptRows(std::string_view key);
    void KeepRows(std::string key, Rows rows);

private:
    friend class Connection;
    db::Connection* conn_;
    std::string user_;
    std::map<std::string, data::Variant, std::less<>> values_;
    std::uint64_t keptFor_ = 0;
    std::unordered_map<std::string, Rows, TextHash, std::equal_to<>> kept_;
    char decimal_ = '.';
    char group_ = ',';
};

// One prepared form of a statement text, shared by the queries that run it.
struct Prepared {
    dialect::Translation tr;
    // One engine statement a step (a plain statement has one; a block one per
    // step, null for steps without a statement).
    std::vector<sqlite3_stmt*> stmts;
    bool busy = false;  // running; a nested run of the same text prepares its own
    std::uint64_t epoch = 0;
    std::uint64_t id = 0;  // unique in the process
    ~Prepared();
};
using PreparedPtr = std::shared_ptr<Prepared>;

class Connection {
public:
    using Event = std::function<void(Connection&)>;

    Connection();
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // --- settings ---
    const std::string& Database() const { return database_; }
    void SetDatabase(std::string v) { database_ = std::move(v); }
    const std::string& UserName() const { return user_; }
    void SetUserName(std::string v) { user_ = std::move(v); }
    // Write-only: the password is never read back, printed or logged.
    void SetPassword(std::string v) { password_ = std::move(v); }
    // Connection parameters ("DEFAULT COMPANY"); names without regard to case.
    std::string Param(std::string_view name) const;  // "" when absent
    bool HasParam(std::string_view name) const;
    void SetParam(std::string_view name, std::string value);
    void RemoveParam(std::string_view name);

    // Runs after every successful connect (the session set-up). When it
    // raises, the connection is closed again and the error passes on.
    Event AfterConnect;

    // --- state ---
    void Open();
    void Close();
    bool Connected() const { return db_ != nullptr; }
    void SetConnected(bool v) { v ? Open() : Close(); }

    // A transaction of the caller's is open (a ReadTransaction is not one),
    // also one that the engine ended by itself after a failure (a full disk
    // or an I/O error rolls it back whole): then every statement and Commit
    // raise DatabaseUnavailable until Rollback, so that nothing goes on as if
    // it were still open.
    bool InTransaction() const;
    // That transaction was ended by the engine: a caller that goes on past a
    // failing statement (a per-row guard) stops here, as every next one fails.
    bool TransactionEnded() const;
    // Inside a ReadTransaction in which nothing was written: an id (unique in
    // the process) of the state of the database that its reads see, which
    // nothing changes until it ends. 0 anywhere else, also while a statement
    // that writes runs.
    std::uint64_t Snapshot() const;
    // Raises when one is open already; ends a ReadTransaction first. It
    // takes the database's write lock at once, waiting for another writer
    // within the busy wait: a transaction that read first could not write
    // later, without waiting, once another connection wrote meanwhile.
    void StartTransaction();
    // Both leave a ReadTransaction as it is: nothing it holds is uncommitted.
    void Commit();
    void Rollback();

    db::Session& Session() { return session_; }

    // --- for the query layer and the stand-in ---
    // The prepared form of an Oracle statement text, from the cache.
    PreparedPtr Prepare(const std::string& oracleSql);
    // The same for a text already in the engine's dialect (generated updates).
    PreparedPtr PrepareNative(const std::string& engineSql, std::vector<std::string> params);
    // Bumped by Close: prepared forms of an earlier epoch are stale.
    std::uint64_t Epoch() const { return epoch_; }

    // Runs a prepared form with params (one value a name of tr.params).
    // Rows of a plain query go to onRow, with the statement positioned on
    // the row; the result is the number of rows changed.
    using RowFn = std::function<void(sqlite3_stmt*)>;
    std::int64_t Run(Prepared& p, const std::vector<data::Variant>& params, const RowFn& onRow);

    // Runs a statement in Oracle's dialect with parameters by position of
    // first appearance (convenience for the stand-in and tests).
    std::int64_t Execute(const std::string& oracleSql, const std::vector<data::Variant>& params = {});
    // Runs "SET ROLE role IDENTIFIED BY password" from its text and keeps no
    // copy of it: the text holds the role's password, which a prepared form
    // would keep (the session set-up's, whose text lives in secret memory).
    void ExecuteSetRole(std::string_view sql);

    sqlite3* Handle() const { return db_; }
    // Raises DatabaseError with the engine's text for a failed call.
    [[noreturn]] void RaiseEngineError(int rc) const;

    // Prepared statements kept at most (the least recently used go first).
    static constexpr std::size_t kCacheSize = 256;
    // How long a statement waits for another connection's write (ms), unless
    // set otherwise for the connection.
    static constexpr int kBusyTimeoutMs = 5000;
    int BusyTimeout() const { return busyTimeoutMs_; }
    void SetBusyTimeout(int ms);
    // What the engine's page cache of one connection to a database file may
    // hold, in bytes; it takes its memory as pages are read. The library
    // sets no setting of the engine's for the process: the host's own use of
    // the engine keeps its own.
    static std::size_t CacheBudget();

private:
    sqlite3_stmt* Compile(const std::string& sql);
    PreparedPtr Cached(const std::string& key, const std::function<dialect::Translation()>& translate);
    PreparedPtr Build(dialect::Translation tr);
    std::int64_t RunPrepared(Prepared& p, const std::vector<data::Variant>& params, const RowFn& onRow);
    void RunStep(sqlite3_stmt* s, const dialect::Statement& st, const std::vector<data::Variant>& params,
                 const RowFn& onRow, std::int64_t& changed);
    void GrantRole(std::string_view role, std::string_view password);
    void DropCache();
    friend class ReadTransaction;
    using Clock = std::chrono::steady_clock;
    bool ReadOpen() const;
    bool JournalWal() const;
    bool BeginRead();
    void EndRead();
    void RetryJournal();
    bool ReadLater(const ReadTransaction* t);
    void CommitWrites();
    bool RunAgain(const Prepared& p, int rc, bool gaveRows, int tries, Clock::time_point start);
    [[noreturn]] void RaiseEnded() const;

    std::string database_, user_, password_;
    int busyTimeoutMs_ = kBusyTimeoutMs;
    std::vector<std::pair<std::string, std::string>> params_;
    sqlite3* db_ = nullptr;
    db::Session session_;
    std::uint64_t epoch_ = 1;
    // The open engine transaction is a ReadTransaction's; a statement that
    // writes commits at its end all the same, as it would on its own.
    bool readTx_ = false;
    bool wrote_ = false;
    std::uint64_t snapshot_ = 0;
    int runDepth_ = 0;
    std::uint64_t rows_ = 0;  // rows given by outermost statements
    // The caller's transaction (StartTransaction to Commit or Rollback), and
    // the failure with which the engine ended it, 0 while it has not.
    bool userTx_ = false;
    mutable int endedRc_ = 0;
    // Another connection held the file in the rollback journal at the open:
    // the switch is tried again at the next transaction begun, and a
    // ReadTransaction that could not begin meanwhile (readLater_) begins then.
    bool journalRetry_ = false;
    Clock::time_point journalTried_{};
    static constexpr std::chrono::milliseconds kJournalRetry{10};
    const ReadTransaction* readLater_ = nullptr;

    using Lru = std::list<std::string>;
    struct Entry {
        PreparedPtr p;
        Lru::iterator pos;
    };
    std::unordered_map<std::string, Entry> cache_;
    Lru lru_;
};

// One engine transaction around a run of statements that only read, from
// construction to destruction (also when the run raises): a connection's
// statements then share one lock of the database file instead of taking it,
// and looking for a hot journal, each time. It changes nothing the statements
// see or do: a transaction of the caller's that is open already is left as
// it is (and used), a statement that writes is committed as soon as it ends
// (one that cannot write from the state read so far runs again in a new one),
// and a StartTransaction inside the run ends the read transaction and starts
// the caller's one as before. Nested ones are one. It is held only on a
// database in the write-ahead journal: on any other it would keep writers
// waiting, and the statements take their locks one at a time. On a file that
// another program held in the rollback journal when the connection opened,
// it begins at the first statement after the file has switched.
class ReadTransaction {
public:
    explicit ReadTransaction(Connection* c);
    ~ReadTransaction();
    ReadTransaction(const ReadTransaction&) = delete;
    ReadTransaction& operator=(const ReadTransaction&) = delete;

private:
    Connection* c_ = nullptr;  // set when this one began it, or is to begin it
    std::uint64_t epoch_ = 0;
};

}  // namespace korva::db
