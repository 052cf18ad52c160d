#include "platform/db/connection.h"

#include <sqlite3.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "platform/base/utf8.h"
#include "platform/db/engine.h"
#include "platform/db/standin/registry.h"

namespace korva::db {

// --- Session ------------------------------------------------------------------

data::Variant Session::Get(std::string_view key) const {
    auto it = values_.find(utf8::UpperAscii(key));
    return it == values_.end() ? data::Variant() : it->second;
}

void Session::Set(std::string_view key, data::Variant v) { values_[utf8::UpperAscii(key)] = std::move(v); }

void Session::SetNls(char decimal, char group) {
    decimal_ = decimal;
    group_ = group;
}

const Session::Rows* Session::KeptRows(std::string_view key) {
    const std::uint64_t snapshot = conn_->Snapshot();
    if (snapshot == 0 || snapshot != keptFor_) return nullptr;
    const auto it = kept_.find(key);
    return it == kept_.end() ? nullptr : &it->second;
}

void Session::KeepRows(std::string key, Rows rows) {
    const std::uint64_t snapshot = conn_->Snapshot();
    if (snapshot == 0) return;
    if (snapshot != keptFor_) {
        kept_.clear();
        keptFor_ = snapshot;
    }
    kept_.insert_or_assign(std::move(key), std::move(rows));
}

Prepared::~Prepared() {
    for (sqlite3_stmt* s : stmts) sqlite3_finalize(s);
}

// --- Connection ---------------------------------------------------------------

namespace {

// Resets a statement however its run ends, so it never holds the database.
struct ResetGuard {
    sqlite3_stmt* s;
    ~ResetGuard() {
        sqlite3_reset(s);
        sqlite3_clear_bindings(s);
    }
};

// Marks a prepared form as running for the length of one run.
struct BusyGuard {
    Prepared& p;
    explicit BusyGuard(Prepared& pp) : p(pp) { p.busy = true; }
    ~BusyGuard() { p.busy = false; }
};

// A file connection's page cache at most: a return's titles lie all over the
// file, and a page read again from the file costs a system call and a copy,
// so the connection of the title query keeps what an import reads. The
// engine takes its memory from the heap page by page as pages are read: a
// connection that reads little holds little.
constexpr std::size_t kCacheMiB = 128;

}  // namespace

Connection::Connection() : session_(*this) {}

std::size_t Connection::CacheBudget() { return kCacheMiB << 20; }

Connection::~Connection() { Close(); }

std::string Connection::Param(std::string_view name) const {
    for (const auto& [k, v] : params_)
        if (utf8::SameText(k, name)) return v;
    return {};
}

bool Connection::HasParam(std::string_view name) const {
    return std::any_of(params_.begin(), params_.end(), [&](const auto& p) { return utf8::SameText(p.first, name); });
}

void Connection::SetParam(std::string_view name, std::string value) {
    for (auto& [k, v] : params_)
        if (utf8::SameText(k, name)) {
            v = std::move(value);
            return;
        }
    params_.emplace_back(std::string(name), std::move(value));
}

void Connection::RemoveParam(std::string_view name) {
    std::erase_if(params_, [&](const auto& p) { return utf8::SameText(p.first, name); });
}

namespace engine {
namespace {

const char* FailureText(int rc) {
    switch (rc & 0xFF) {
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
            return "o arquivo do banco de dados está corrompido ou não é um banco de dados";
        case SQLITE_IOERR:
            return "erro de leitura ou gravação no arquivo do banco de dados";
        case SQLITE_FULL:
            return "não há espaço para o banco de dados";
        case SQLITE_CANTOPEN:
            return "não foi possível abrir o arquivo do banco de dados";
        case SQLITE_READONLY:
        case SQLITE_PERM:
            return "o banco de dados não aceita gravação";
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
        case SQLITE_PROTOCOL:
            return "o banco de dados está bloqueado";
        case SQLITE_NOMEM:
            return "memória insuficiente para o banco de dados";
        default:
            return nullptr;
    }
}

constexpr std::string_view kFalhaDoBanco = "Falha do banco de dados: ";

}  // namespace

bool DatabaseFailed(int rc) { return FailureText(rc) != nullptr; }

void RaiseError(sqlite3* db, int rc) {
    const char* engine = db ? sqlite3_errmsg(db) : nullptr;
    const std::string msg = engine ? engine : sqlite3_errstr(rc);
    // A statement failed by a nested one's failure (a sequence, a routine)
    // carries that failure's text as its own: told once, not wrapped again.
    if (msg.starts_with(kFalhaDoBanco) && DatabaseFailed(rc)) throw DatabaseUnavailable(msg, rc);
    if (const char* failure = FailureText(rc))
        throw DatabaseUnavailable(std::string(kFalhaDoBanco) + failure + " (" + msg + ")", rc);
    throw DatabaseError(msg);
}

}  // namespace engine

void Connection::RaiseEngineError(int rc) const {
    // Some failures (a full disk, an I/O error) make the engine roll the
    // whole transaction back: the caller's transaction is over, whatever its
    // owner believes, and the cause is kept for what comes next in it.
    if (userTx_ && endedRc_ == 0 && db_ && sqlite3_get_autocommit(db_)) endedRc_ = rc;
    engine::RaiseError(db_, rc);
}

void Connection::RaiseEnded() const {
    const char* texto = endedRc_ != 0 ? engine::FailureText(endedRc_) : nullptr;
    const std::string motivo = texto != nullptr ? std::string(texto) + " (" + sqlite3_errstr(endedRc_) + ")"
                               : endedRc_ != 0  ? std::string(sqlite3_errstr(endedRc_))
                                                : std::string("motivo desconhecido");
    throw DatabaseUnavailable("Falha do banco de dados: " + motivo +
                                  "; a transação foi desfeita pelo próprio banco de dados e nada do que ela gravou "
                                  "ficou gravado",
                              endedRc_ != 0 ? endedRc_ : SQLITE_ABORT_ROLLBACK);
}

namespace {

// The header of a database file says which journal it is in: 2 at bytes 18
// and 19 for the write-ahead one.
bool NoDiarioAntecipado(const char* arquivo) {
    unsigned char versao[2] = {0, 0};
    std::ifstream f(arquivo, std::ios::binary);
    return f.seekg(18) && f.read(reinterpret_cast<char*>(versao), 2) && versao[0] == 2 && versao[1] == 2;
}

// Why a database did not open: in Portuguese for the usual causes, the
// engine's own text after. A file in the write-ahead journal is read only
// beside its side files (NAME-wal, NAME-shm): where the engine cannot make
// them, the cause is named (for a database it opened, db), not the engine's
// "unable to open database file".
std::string MotivoAbertura(int rc, const std::string& motor, sqlite3* db = nullptr) {
    const char* arquivo = db ? sqlite3_db_filename(db, "main") : nullptr;
    const int primario = rc & 0xFF;
    if (arquivo != nullptr && *arquivo != '\0' &&
        (primario == SQLITE_CANTOPEN || primario == SQLITE_READONLY || primario == SQLITE_IOERR ||
         primario == SQLITE_FULL) &&
        NoDiarioAntecipado(arquivo)) {
        const std::string nome(arquivo);
        const std::string pasta = std::filesystem::path(nome).parent_path().string();
        const int erro = sqlite3_system_errno(db);
        if (erro == ENOSPC || erro == EDQUOT)
            return "não há espaço em disco para '" + nome + "-shm', o índice do diário de escrita antecipada em que " +
                   "o banco de dados está (" + motor + ")";
        if (::access(pasta.c_str(), W_OK) != 0)
            return "o banco de dados está no diário de escrita antecipada, que precisa de '" + nome + "-wal' e '" +
                   nome + "-shm' ao lado dele, e a pasta '" + pasta + "' não aceita gravação: a pasta precisa " +
                   "aceitar gravação, ou o banco ser aberto e fechado antes por uma execução que possa gravar nela (" +
                   motor + ")";
    }
    const char* texto = engine::FailureText(rc);
    return texto != nullptr ? std::string(texto) + " (" + motor + ")" : motor;
}

// The engine makes the journal's index, NAME-shm, 32 KiB whole, at the first
// read in the write-ahead journal: on a disk without that room every read
// would fail, where the rollback journal needs no room to read. Such a disk
// keeps the rollback journal.
constexpr unsigned long long kEspacoDiario = 64 * 1024;

bool CabeODiario(const char* arquivo) {
    struct statvfs disco{};
    return ::statvfs(arquivo, &disco) != 0 ||
           static_cast<unsigned long long>(disco.f_bavail) * disco.f_frsize >= kEspacoDiario;
}

// A change of the file's journal needs the file to itself: one that another
// connection, of this process or another, holds (a reader in the rollback
// journal, a report, a backup) is refused at once, not waited for, and the
// connection goes on in the journal the file is in, its statements waiting
// within its busy wait (esperaMs, set again afterwards) as any other's.
int TrocaDiario(sqlite3* db, const char* pragma, int esperaMs) {
    sqlite3_busy_timeout(db, 0);
    const int rc = sqlite3_exec(db, pragma, nullptr, nullptr, nullptr);
    sqlite3_busy_timeout(db, esperaMs);
    return rc;
}

// Only while a connection has it open (DiarioComum). A connection that
// cannot write the file, or a folder where the engine cannot make NAME-wal
// and NAME-shm, keeps the journal the file is in, and so does a full disk.
// A database another connection holds in the other journal stays in it for
// now (read transactions then are not held: Connection::BeginRead): true.
bool TrocaParaAntecipado(sqlite3* db, int esperaMs) {
    if (sqlite3_db_readonly(db, "main") != 0 || !CabeODiario(sqlite3_db_filename(db, "main"))) return false;
    return (TrocaDiario(db, "PRAGMA journal_mode = WAL", esperaMs) & 0xFF) == SQLITE_BUSY;
}

// A file database keeps the engine's write-ahead journal: there a reader and
// a writer do not wait for each other, so an import that reads a whole file
// in one read transaction keeps no other writer waiting, nor the library's
// own writes on another connection. The file is read, never mapped: a file
// truncated or overwritten under a running import is then an error of the
// engine's, not a signal that ends the process. A connection's cache may
// grow to kCacheMiB. A database that cannot take the journal (a memory
// database, a read-only file) keeps the journal it has; a memory database
// also the engine's cache. True when another connection held the file in
// the other journal: the switch is worth trying again later.
bool EscritaAntecipada(sqlite3* db, int esperaMs) {
    // Whatever the engine was built with.
    sqlite3_exec(db, "PRAGMA mmap_size = 0", nullptr, nullptr, nullptr);
    sqlite3_vfs* vfs = nullptr;
    if (sqlite3_file_control(db, "main", SQLITE_FCNTL_VFS_POINTER, &vfs) != SQLITE_OK || vfs == nullptr ||
        std::string_view(vfs->zName) == "memdb")
        return false;
    const std::string cache = "PRAGMA cache_size = -" + std::to_string(kCacheMiB * 1024);
    sqlite3_exec(db, cache.c_str(), nullptr, nullptr, nullptr);
    return TrocaParaAntecipado(db, esperaMs);
}

// A file in the write-ahead journal goes back to the rollback journal when
// the connection that closes is the file's last: a database that no run has
// open is then the one file, and reads where nobody can make its side files
// (a read-only mount, a file or a folder of another user's). The engine
// switches only when no other connection, of this process or another, has
// the file open, and says so at once: then the last of them switches it.
// What NAME-wal holds goes into the file first.
void DiarioComum(sqlite3* db) {
    if (sqlite3_db_readonly(db, "main") != 0 || !sqlite3_get_autocommit(db)) return;
    TrocaDiario(db, "PRAGMA main.journal_mode = DELETE", 0);
}

}  // namespace

void Connection::Open() {
    if (db_) return;
    sqlite3* db = nullptr;
    // Never create: a database that is not there is an unknown server. The
    // connection is used by one thread at a time (the host's GUI thread), so
    // the engine's lock around every call of it is left out.
    int rc = sqlite3_open_v2(database_.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX,
                             nullptr);
    if (rc != SQLITE_OK) {
        std::string msg = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        sqlite3_close_v2(db);
        throw DatabaseUnavailable(
            "ORA-12154: não foi possível abrir o banco de dados '" + database_ + "': " + MotivoAbertura(rc, msg), rc);
    }
    try {
        // Double quotes name identifiers only, as in Oracle; LIKE tells case apart.
        sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
        sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
        sqlite3_extended_result_codes(db, 1);
        sqlite3_busy_timeout(db, busyTimeoutMs_);
        if (sqlite3_exec(db, "PRAGMA case_sensitive_like = ON", nullptr, nullptr, nullptr) != SQLITE_OK)
            throw DatabaseError(sqlite3_errmsg(db));
        // The engine opens any file and reads it at the first statement: a
        // file that is not a database, or not one of the system's (an empty
        // file is an empty database), must say so here, not fail the logon.
        bool sistema = false;
        auto achou = [](void* flag, int, char**, char**) {
            *static_cast<bool*>(flag) = true;
            return 0;
        };
        const int rc = sqlite3_exec(db, "SELECT 1 FROM sqlite_schema WHERE type = 'table' AND name = 'korva_user'",
                                    achou, &sistema, nullptr);
        if (rc != SQLITE_OK || !sistema)
            throw DatabaseUnavailable("ORA-12154: não foi possível abrir o banco de dados '" + database_ + "': " +
                                          (rc != SQLITE_OK ? MotivoAbertura(rc, sqlite3_errmsg(db), db)
                                                           : "não é um banco de dados do sistema"),
                                      rc);
        engine::RegisterOracleFunctions(db, *this);
        engine::RegisterRoutines(db, *this);
        if (!standin::CheckUser(db, utf8::UpperAscii(user_), password_))
            throw DatabaseError("ORA-01017: nome de usuário/senha inválido; logon negado");
        journalRetry_ = EscritaAntecipada(db, busyTimeoutMs_);
        journalTried_ = Clock::now();
    } catch (...) {
        sqlite3_close_v2(db);
        throw;
    }
    db_ = db;
    ++epoch_;
    readTx_ = wrote_ = userTx_ = false;
    readLater_ = nullptr;
    endedRc_ = 0;
    runDepth_ = 0;
    session_.values_.clear();
    session_.user_ = utf8::UpperAscii(user_);
    session_.SetNls('.', ',');
    if (AfterConnect) {
        try {
            AfterConnect(*this);
        } catch (...) {
            Close();
            throw;
        }
    }
}

void Connection::SetBusyTimeout(int ms) {
    busyTimeoutMs_ = ms;
    if (db_) sqlite3_busy_timeout(db_, ms);
}

void Connection::DropCache() {
    for (auto& [text, e] : cache_) {
        for (sqlite3_stmt*& s : e.p->stmts) {
            sqlite3_finalize(s);
            s = nullptr;
        }
    }
    cache_.clear();
    lru_.clear();
}

void Connection::Close() {
    if (!db_) return;
    DropCache();
    ++epoch_;
    // A read transaction holds only what was committed; it would keep the
    // file in the write-ahead journal.
    EndRead();
    if (JournalWal()) DiarioComum(db_);
    // Statements still held by queries were finalized above; close_v2 waits
    // for any that are not.
    sqlite3_close_v2(db_);
    db_ = nullptr;
    readTx_ = userTx_ = false;
    journalRetry_ = false;
    readLater_ = nullptr;
    endedRc_ = 0;
}

// The engine may end a transaction itself (some failures roll it back whole):
// a read transaction is open only while the engine still has one.
bool Connection::ReadOpen() const { return readTx_ && db_ && !sqlite3_get_autocommit(db_); }

bool Connection::InTransaction() const { return db_ && userTx_; }

bool Connection::TransactionEnded() const { return InTransaction() && sqlite3_get_autocommit(db_); }

std::uint64_t Connection::Snapshot() const { return ReadOpen() ? snapshot_ : 0; }

namespace {
// Ids of the states read: unique in the process, whichever thread a
// connection is used on.
std::uint64_t NovoEstado() {
    static std::atomic<std::uint64_t> estados{0};
    return ++estados;
}
}  // namespace

void Connection::StartTransaction() {
    if (!db_) throw DatabaseUnavailable("A conexão não está aberta");
    if (InTransaction()) throw DatabaseError("Já existe uma transação aberta nesta conexão");
    EndRead();
    // A read held since the open would end here too.
    readLater_ = nullptr;
    if (journalRetry_) RetryJournal();
    if (int rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr); rc != SQLITE_OK)
        RaiseEngineError(rc);
    userTx_ = true;
    endedRc_ = 0;
}

void Connection::Commit() {
    if (!InTransaction()) return;
    // A commit now would commit nothing: what the transaction wrote is gone.
    if (TransactionEnded()) RaiseEnded();
    if (int rc = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr); rc != SQLITE_OK) RaiseEngineError(rc);
    userTx_ = false;
}

void Connection::Rollback() {
    if (!InTransaction()) return;
    userTx_ = false;
    endedRc_ = 0;
    if (sqlite3_get_autocommit(db_)) return;  // the engine rolled it back already
    if (int rc = sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr); rc != SQLITE_OK) RaiseEngineError(rc);
}

// Only in the write-ahead journal: a read transaction there holds no lock
// that a writer waits for. In any other journal (a memory database, a file
// that could not change its journal) it would keep every writer of the
// database waiting for the whole run: there the statements take their own
// locks, one at a time.
bool Connection::JournalWal() const {
    bool wal = false;
    auto modo = [](void* flag, int n, char** v, char**) {
        *static_cast<bool*>(flag) = n == 1 && v[0] != nullptr && std::string_view(v[0]) == "wal";
        return 0;
    };
    sqlite3_exec(db_, "PRAGMA main.journal_mode", modo, &wal, nullptr);
    return wal;
}

// A connection that met another's hold of the file at its open tries the
// switch again, without waiting, at a transaction it begins while it holds
// none: once that reader has gone, the run goes on in the write-ahead
// journal, and the ReadTransaction that could not begin then begins now, as
// it would have at the open. A try takes as many locks as a statement in the
// rollback journal, so one is made at most every kJournalRetry: a file that
// another program keeps in its journal throughout costs a run next to
// nothing.
void Connection::RetryJournal() {
    if (!sqlite3_get_autocommit(db_)) return;
    const Clock::time_point now = Clock::now();
    if (now - journalTried_ < kJournalRetry) return;
    journalTried_ = now;
    if (TrocaParaAntecipado(db_, busyTimeoutMs_)) return;
    journalRetry_ = false;
    if (readLater_ == nullptr || !JournalWal()) return;
    readLater_ = nullptr;
    BeginRead();
}

// A ReadTransaction that BeginRead refused while the switch is still to be
// tried: begun by RetryJournal once the file takes the write-ahead journal.
bool Connection::ReadLater(const ReadTransaction* t) {
    if (!journalRetry_ || readLater_ != nullptr || userTx_ || !sqlite3_get_autocommit(db_)) return false;
    readLater_ = t;
    return true;
}

bool Connection::BeginRead() {
    if (!db_ || userTx_ || !sqlite3_get_autocommit(db_)) return false;
    if (journalRetry_) RetryJournal();
    if (!sqlite3_get_autocommit(db_) || !JournalWal()) return false;
    if (int rc = sqlite3_exec(db_, "BEGIN", nullptr, nullptr, nullptr); rc != SQLITE_OK) RaiseEngineError(rc);
    readTx_ = true;
    wrote_ = false;
    snapshot_ = NovoEstado();
    return true;
}

// Never raises: it runs on every way out of a ReadTransaction. What the
// transaction holds was committed statement by statement, so a commit that
// fails loses nothing; the rollback after it only lets the lock go.
void Connection::EndRead() {
    if (!readTx_) return;
    readTx_ = false;
    snapshot_ = 0;
    if (!db_ || sqlite3_get_autocommit(db_)) return;
    if (sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
}

// After a statement of the caller's that wrote, inside a read transaction:
// committed now, as on its own, and the read transaction goes on.
void Connection::CommitWrites() {
    wrote_ = false;
    if (!ReadOpen()) {
        readTx_ = false;
        return;
    }
    if (int rc = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr); rc != SQLITE_OK) {
        // The commit's own failure is the one told, not the rollback's after it.
        try {
            RaiseEngineError(rc);
        } catch (...) {
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
            readTx_ = false;
            throw;
        }
    }
    if (sqlite3_exec(db_, "BEGIN", nullptr, nullptr, nullptr) != SQLITE_OK) readTx_ = false;
    else snapshot_ = NovoEstado();
}

// A statement that could not write from what it read: the engine lets no
// reader become a writer while another connection writes, nor one whose
// state is older than what another connection committed since (and never
// waits for it, which could wait for ever). So it is with a statement inside
// a read transaction, and with a read on its own whose nested write (a
// sequence, a routine) meets another's. The statement failed whole, so it
// runs again, in a new read transaction or on its own, which reads the
// committed state, once the other writer is done: within the wait that a
// statement on its own would have. A statement that gave rows already, or
// that commits part of itself (a block with COMMIT), is not run again, nor
// one in the caller's transaction, whose state read so far stays.
bool Connection::RunAgain(const Prepared& p, int rc, bool gaveRows, int tries, Clock::time_point start) {
    if ((rc & 0xFF) != SQLITE_BUSY || gaveRows) return false;
    const bool lendo = ReadOpen();
    if (!lendo && (readTx_ || userTx_ || !sqlite3_get_autocommit(db_))) return false;
    for (const dialect::Step& st : p.tr.steps)
        if (st.kind == dialect::Step::Commit || st.kind == dialect::Step::Rollback) return false;
    const auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
    if (waited >= busyTimeoutMs_) return false;
    if (lendo) EndRead();
    // A state older than another connection's commit needs no wait, only a
    // new state; a writer at work is waited for.
    if (rc != SQLITE_BUSY_SNAPSHOT || tries > 0)
        sqlite3_sleep(static_cast<int>(std::min<std::int64_t>(10, busyTimeoutMs_ - waited)));
    return !lendo || BeginRead();
}

ReadTransaction::ReadTransaction(Connection* c) {
    if (!c) return;
    if (c->BeginRead() || c->ReadLater(this)) c_ = c;
    epoch_ = c->Epoch();
}

ReadTransaction::~ReadTransaction() {
    // A connection closed and opened again meanwhile holds nothing of this one.
    if (!c_ || c_->Epoch() != epoch_) return;
    if (c_->readLater_ == this) {
        c_->readLater_ = nullptr;  // never begun
        return;
    }
    c_->EndRead();
}

sqlite3_stmt* Connection::Compile(const std::string& sql) {
    sqlite3_stmt* s = nullptr;
    const char* tail = nullptr;
    int rc = sqlite3_prepare_v3(db_, sql.c_str(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT, &s, &tail);
    if (rc != SQLITE_OK) RaiseEngineError(rc);
    if (!s) throw DatabaseError("Instrução SQL vazia");
    if (tail && !utf8::Trim(tail).empty() && utf8::Trim(tail) != ";") {
        sqlite3_finalize(s);
        throw DatabaseError("O texto contém mais de uma instrução SQL");
    }
    return s;
}

PreparedPtr Connection::Build(dialect::Translation tr) {
    static std::uint64_t ids = 0;
    auto p = std::make_shared<Prepared>();
    p->tr = std::move(tr);
    p->epoch = epoch_;
    p->id = ++ids;
    if (p->tr.kind == dialect::Translation::Plain) {
        p->stmts.push_back(Compile(p->tr.plain.sql));
    } else if (p->tr.kind == dialect::Translation::Block) {
        for (const dialect::Step& st : p->tr.steps)
            p->stmts.push_back(st.stmt.sql.empty() ? nullptr : Compile(st.stmt.sql));
    }
    return p;
}

PreparedPtr Connection::Cached(const std::string& key, const std::function<dialect::Translation()>& translate) {
    if (!db_) throw DatabaseUnavailable("A conexão não está aberta");
    if (auto it = cache_.find(key); it != cache_.end()) {
        lru_.splice(lru_.begin(), lru_, it->second.pos);
        return it->second.p;
    }
    dialect::Translation tr = translate();
    // A text holding a role password is never kept.
    if (tr.kind == dialect::Translation::SetRole) return Build(std::move(tr));
    PreparedPtr p = Build(std::move(tr));
    lru_.push_front(key);
    cache_.emplace(key, Entry{p, lru_.begin()});
    if (cache_.size() > kCacheSize) {
        cache_.erase(lru_.back());
        lru_.pop_back();
    }
    return p;
}

PreparedPtr Connection::Prepare(const std::string& oracleSql) {
    return Cached(oracleSql, [&] {
        const standin::Registry& reg = standin::Registry::Instance();
        return dialect::Translate(oracleSql, [&](std::string_view name) { return reg.Kind(name); });
    });
}

PreparedPtr Connection::PrepareNative(const std::string& engineSql, std::vector<std::string> params) {
    // A key no Oracle text can have: engine texts never meet the system's.
    return Cached("\x01" + engineSql, [&] {
        dialect::Translation tr;
        tr.plain.sql = engineSql;
        for (std::size_t i = 0; i < params.size(); ++i) tr.plain.binds.push_back(static_cast<int>(i));
        tr.params = std::move(params);
        return tr;
    });
}

void Connection::RunStep(sqlite3_stmt* s, const dialect::Statement& st, const std::vector<data::Variant>& params,
                         const RowFn& onRow, std::int64_t& changed) {
    ResetGuard reset{s};
    // What was kept for the state read so far may not hold once this runs.
    if (!sqlite3_stmt_readonly(s)) snapshot_ = 0;
    for (int idx : st.binds) {
        const data::Variant& v =
            static_cast<std::size_t>(idx) < params.size() ? params[static_cast<std::size_t>(idx)] : data::Variant();
        if (int rc = engine::Bind(s, idx + 1, v); rc != SQLITE_OK) RaiseEngineError(rc);
    }
    for (;;) {
        int rc = sqlite3_step(s);
        if (rc == SQLITE_ROW) {
            if (runDepth_ <= 1) ++rows_;
            if (onRow) onRow(s);
            continue;
        }
        if (rc != SQLITE_DONE) RaiseEngineError(rc);
        break;
    }
    if (!sqlite3_stmt_readonly(s)) {
        changed += sqlite3_changes64(db_);
        wrote_ = true;
    }
}

void Connection::GrantRole(std::string_view role, std::string_view password) {
    if (!standin::CheckRole(db_, role, password))
        throw DatabaseError("ORA-01979: senha ausente ou inválida para a função '" + std::string(role) + "'");
    session_.Set("ROLE", data::Variant(std::string(role)));
}

void Connection::ExecuteSetRole(std::string_view sql) {
    if (!db_) throw DatabaseUnavailable("A conexão não está aberta");
    const dialect::SetRoleText text = dialect::ParseSetRole(sql);
    GrantRole(text.role, text.password);
}

std::int64_t Connection::Run(Prepared& p, const std::vector<data::Variant>& params, const RowFn& onRow) {
    if (!db_) throw DatabaseUnavailable("A conexão não está aberta");
    // Never on in autocommit inside a transaction that the engine ended.
    if (TransactionEnded()) RaiseEnded();
    // The routines a statement calls run theirs inside it: only the
    // outermost statement runs again, and ends with the commit of what it
    // wrote.
    struct Depth {
        int& d;
        ~Depth() { --d; }
    } depth{++runDepth_};
    if (runDepth_ > 1) return RunPrepared(p, params, onRow);
    if (journalRetry_ && !userTx_) RetryJournal();
    std::int64_t changed = 0;
    const Clock::time_point start = Clock::now();
    for (int tries = 0;; ++tries) {
        const std::uint64_t rows = rows_;
        try {
            changed = RunPrepared(p, params, onRow);
            break;
        } catch (const DatabaseUnavailable& e) {
            if (!RunAgain(p, e.code(), rows_ != rows, tries, start)) throw;
        }
    }
    if (readTx_ && wrote_) CommitWrites();
    return changed;
}

std::int64_t Connection::RunPrepared(Prepared& p, const std::vector<data::Variant>& params, const RowFn& onRow) {
    if (p.epoch != epoch_) throw DatabaseUnavailable("Instrução preparada em uma conexão anterior");
    if (p.busy) {
        // The same text run again from inside its own run (a stand-in routine).
        PreparedPtr again = Build(p.tr);
        return RunPrepared(*again, params, onRow);
    }
    BusyGuard busy(p);
    std::int64_t changed = 0;
    using T = dialect::Translation;
    switch (p.tr.kind) {
        case T::SetRole:
            GrantRole(p.tr.role, p.tr.password);
            return 0;
        case T::Plain:
            RunStep(p.stmts[0], p.tr.plain, params, onRow, changed);
            return changed;
        case T::Block:
            break;
    }
    // A block is one statement: when a step fails, what the block did is undone.
    auto exec = [&](const char* sql) {
        if (int rc = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr); rc != SQLITE_OK) RaiseEngineError(rc);
    };
    const standin::Registry& reg = standin::Registry::Instance();
    exec("SAVEPOINT korva_block");
    try {
        for (std::size_t i = 0; i < p.tr.steps.size(); ++i) {
            const dialect::Step& st = p.tr.steps[i];
            switch (st.kind) {
                case dialect::Step::Sql:
                    RunStep(p.stmts[i], st.stmt, params, nullptr, changed);
                    break;
                case dialect::Step::Call: {
                    const standin::Registry::Routine* r = reg.Find(st.routine);
                    if (!r || !r->proc) throw DatabaseError("PLS-00201: identificador '" + st.routine + "' deve ser declarado");
                    if (r->args >= 0 && r->args != st.args)
                        throw DatabaseError("PLS-00306: número ou tipos de argumentos errados na chamada para '" +
                                            st.routine + "'");
                    std::vector<data::Variant> args;
                    if (p.stmts[i]) {
                        std::int64_t ignored = 0;
                        RunStep(p.stmts[i], st.stmt, params, [&](sqlite3_stmt* s) {
                            for (int k = 0; k < st.args; ++k) args.push_back(engine::Column(s, k));
                        }, ignored);
                    }
                    r->proc(session_, args);
                    break;
                }
                case dialect::Step::Commit:
                    exec("RELEASE korva_block");
                    Commit();
                    exec("SAVEPOINT korva_block");
                    break;
                case dialect::Step::Rollback:
                    exec("ROLLBACK TO korva_block");
                    exec("RELEASE korva_block");
                    Rollback();
                    exec("SAVEPOINT korva_block");
                    break;
                case dialect::Step::Null:
                    break;
            }
        }
    } catch (...) {
        sqlite3_exec(db_, "ROLLBACK TO korva_block", nullptr, nullptr, nullptr);
        sqlite3_exec(db_, "RELEASE korva_block", nullptr, nullptr, nullptr);
        throw;
    }
    exec("RELEASE korva_block");
    return changed;
}

std::int64_t Connection::Execute(const std::string& oracleSql, const std::vector<data::Variant>& params) {
    PreparedPtr p = Prepare(oracleSql);
    return Run(*p, params, nullptr);
}

}  // namespace korva::db
