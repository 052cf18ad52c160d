/*
 * Collects every area's DDL, sequences and routines, builds them on an SQLite database, keeps
 * salted password hashes for users and roles, and binds the routines to the engine. Registry
 * records the objects as the areas register them: routine names are upper-cased and duplicates
 * rejected. InstallSchema then translates the Oracle DDL and creates it on an empty database.
 * RegisterRoutines exposes each scalar routine as an SQLite function and each row routine as an
 * eponymous virtual table. Each one carries a Binding to its routine and to the connection whose
 * session it receives. InstallSchema registers the routines on a connection that never opens,
 * before any DDL runs, because index expressions call them.
 */
#include "platform/db/standin/registry.h"

#include <sqlite3.h>

#include <array>
#include <cstring>
#include <random>

#include "platform/base/errors.h"
#include "platform/base/utf8.h"
#include "platform/db/engine.h"

namespace korva::db::standin {

// --- the registry ---------------------------------------------------------------

const Registry& Registry::Instance() { return ForTests(); }

// The static local is built once, on the first call of either accessor. areas.inc expands to one
// call of each listed area's registration function, in the order of the list.
Registry& Registry::ForTests() {
    static Registry reg = [] {
        Registry r;
#define KORVA_STANDIN_USE(area) korva_standin_area_##area(r);
#include "platform/db/standin/areas.inc"
#undef KORVA_STANDIN_USE
        return r;
    }();
    return reg;
}

// The text is kept as written and only translated in InstallSchema, so a bad statement fails
// there, not here.
void Registry::Ddl(std::string oracleDdl) { ddl_.push_back(std::move(oracleDdl)); }

// Duplicate names are not rejected here; InstallSchema's INSERT OR IGNORE keeps the first start
// given.
void Registry::Sequence(std::string name, std::int64_t start) {
    dialect::CheckIdentifier(name, "a sequência");
    sequences_.emplace_back(utf8::UpperAscii(name), start);
}

// The name is upper-cased before the duplicate check, so "korva.x" and "KORVA.X" collide and
// throw. index_ stores the position in routines_. A deque keeps earlier elements in place on
// push_back, which the Bindings' pointers rely on.
void Registry::Add(Routine r) {
    dialect::CheckIdentifier(r.name, "a rotina");
    r.name = utf8::UpperAscii(r.name);
    if (index_.count(r.name)) throw DatabaseError("Rotina registrada duas vezes: " + r.name);
    index_.emplace(r.name, routines_.size());
    routines_.push_back(std::move(r));
}

// Returns::Date only changes the kind to DateScalar. Of the three callables, only the one matching
// the kind is set; the others stay empty.
void Registry::Function(std::string name, int args, ScalarFn fn, Returns ret) {
    Add({std::move(name), ret == Returns::Date ? dialect::RoutineKind::DateScalar : dialect::RoutineKind::Scalar,
         args, std::move(fn), {}, {}, {}});
}

void Registry::Procedure(std::string name, int args, ProcFn fn) {
    Add({std::move(name), dialect::RoutineKind::Procedure, args, {}, std::move(fn), {}, {}});
}

// The columns are checked because RowsConnect splices them, quoted, into the virtual table's
// declaration.
void Registry::RowFunction(std::string name, int args, std::vector<std::string> columns, RowsFn fn) {
    for (const std::string& c : columns) dialect::CheckIdentifier(c, "a coluna");
    Add({std::move(name), dialect::RoutineKind::Rows, args, {}, {}, std::move(fn), std::move(columns)});
}


// No case folding happens here, so a lookup must already be upper case or it misses.
const Registry::Routine* Registry::Find(std::string_view upperName) const {
    auto it = index_.find(std::string(upperName));
    return it == index_.end() ? nullptr : &routines_[it->second];
}

// Unknown names give None; InstallSchema passes this as the translator's callback for resolving
// routine names.
dialect::RoutineKind Registry::Kind(std::string_view upperName) const {
    const Routine* r = Find(upperName);
    return r ? r->kind : dialect::RoutineKind::None;
}

// --- passwords ----------------------------------------------------------------

namespace {

// SHA-256 (FIPS 180-4), for the salted password hashes of users and roles.
class Sha256 {
public:
    // h_ starts from the standard's fixed initial state; buf_, used_ and bits_ start empty through
    // their member initialisers.
    Sha256() { h_ = {0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a, 0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19}; }
    // The buffer may hold a password's bytes.
    ~Sha256() { ::explicit_bzero(buf_, sizeof buf_); }
    // Without copies, the password bytes in buf_ live in one object only, and its destructor wipes
    // them.
    Sha256(const Sha256&) = delete;
    Sha256& operator=(const Sha256&) = delete;
    // Bytes fill the 64-byte buffer, and each full block is compressed at once. For example, 100
    // bytes run Block once at byte 64 and leave 36 bytes waiting. bits_ is the total message
    // length in bits, which Final appends.
    void Update(std::string_view data) {
        for (char c : data) {
            buf_[used_++] = static_cast<unsigned char>(c);
            if (used_ == 64) Block();
        }
        bits_ += 8 * data.size();
    }
    // Pads with 0x80, then zeros up to byte 56, then the 64-bit big-endian length. A second block
    // is needed when the 0x80 lands past byte 56. With 55 data bytes, the 0x80 makes 56 and the
    // length still fits. With 60 data bytes it makes 61, so that block is zero-filled and
    // compressed and a fresh one carries the length. The object holds a finished state afterwards,
    // so each hash needs a new Sha256.
    std::string Final() {
        std::uint64_t bits = bits_;
        buf_[used_++] = 0x80;
        if (used_ > 56) {
            while (used_ < 64) buf_[used_++] = 0;
            Block();
        }
        while (used_ < 56) buf_[used_++] = 0;
        for (int i = 7; i >= 0; --i) buf_[used_++] = static_cast<unsigned char>(bits >> (8 * i));
        Block();
        std::string out;
        // The digest is the eight state words, each written most significant byte first: 32 bytes
        // in all.
        for (std::uint32_t v : h_)
            for (int i = 3; i >= 0; --i) out += static_cast<char>(v >> (8 * i));
        return out;
    }

private:
    // Every call here passes n between 2 and 25, so neither shift reaches 32.
    static std::uint32_t Rot(std::uint32_t x, int n) { return (x >> n) | (x << (32 - n)); }
    void Block() {
        static constexpr std::uint32_t k[64] = {
            0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
            0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
            0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
            0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
            0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
            0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
            0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
            0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2};
        std::uint32_t w[64];
        // The first 16 schedule words are read big-endian from the buffer.
        for (int i = 0; i < 16; ++i)
            w[i] = std::uint32_t{buf_[4 * i]} << 24 | std::uint32_t{buf_[4 * i + 1]} << 16 |
                   std::uint32_t{buf_[4 * i + 2]} << 8 | buf_[4 * i + 3];
        // Expands the schedule from 16 words to 64, each from four earlier ones.
        for (int i = 16; i < 64; ++i) {
            std::uint32_t s0 = Rot(w[i - 15], 7) ^ Rot(w[i - 15], 18) ^ (w[i - 15] >> 3);
            std::uint32_t s1 = Rot(w[i - 2], 17) ^ Rot(w[i - 2], 19) ^ (w[i - 2] >> 10);
            w[i] = w[i - 16] + s0 + w[i - 7] + s1;
        }
        // The rounds work on a copy, and the block's result is added into h_ afterwards.
        std::array<std::uint32_t, 8> v = h_;
        for (int i = 0; i < 64; ++i) {
            std::uint32_t t1 = v[7] + (Rot(v[4], 6) ^ Rot(v[4], 11) ^ Rot(v[4], 25)) + ((v[4] & v[5]) ^ (~v[4] & v[6])) +
                               k[i] + w[i];
            std::uint32_t t2 = (Rot(v[0], 2) ^ Rot(v[0], 13) ^ Rot(v[0], 22)) + ((v[0] & v[1]) ^ (v[0] & v[2]) ^ (v[1] & v[2]));
            // Each round shifts the eight working words along by one, folding t1 and t2 into the
            // first and fifth.
            v = {t1 + t2, v[0], v[1], v[2], v[3] + t1, v[4], v[5], v[6]};
        }
        for (int i = 0; i < 8; ++i) h_[static_cast<std::size_t>(i)] += v[static_cast<std::size_t>(i)];
        // Resetting used_ lets Update or Final start the next block in the same buffer.
        used_ = 0;
    }
    std::array<std::uint32_t, 8> h_;
    unsigned char buf_[64] = {};
    std::size_t used_ = 0;
    std::uint64_t bits_ = 0;
};

// Salted and stretched; the stand-in holds no password in the clear.
constexpr int kRounds = 1000;

// The first round hashes salt then password. Each of the next kRounds - 1 rounds hashes the
// previous 32-byte digest then the salt, with a fresh Sha256 each time because Final leaves the
// state padded. The result is 32 raw bytes.
std::string Hash(std::string_view salt, std::string_view password) {
    Sha256 first;
    first.Update(salt);
    first.Update(password);
    std::string h = first.Final();
    for (int i = 1; i < kRounds; ++i) {
        Sha256 next;
        next.Update(h);
        next.Update(salt);
        h = next.Final();
    }
    return h;
}

// XORs over every byte instead of returning at the first difference, so the time depends only on
// the length.
bool SameBytes(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    unsigned char diff = 0;
    for (std::size_t i = 0; i < a.size(); ++i) diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

// sqlite3_exec runs each ';'-separated statement in turn. Its error text belongs to SQLite, so it
// is copied before sqlite3_free; freeing a null pointer does nothing.
void Exec(sqlite3* db, const std::string& sql) {
    char* err = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err) != SQLITE_OK) {
        std::string msg = err ? err : sqlite3_errmsg(db);
        sqlite3_free(err);
        throw DatabaseError(msg);
    }
}

// The name is upper-cased, so later checks ignore case. INSERT OR REPLACE on the name key gives an
// existing user or role a fresh salt and hash. The salt is 16 bytes, the low byte of 16
// random_device draws. The statement is finalized before any throw.
void SetSecret(sqlite3* db, const char* table, std::string_view name, std::string_view password) {
    std::random_device rd;
    std::string salt;
    for (int i = 0; i < 16; ++i) salt += static_cast<char>(rd() & 0xFF);
    std::string hash = Hash(salt, password);
    std::string sql = std::string("INSERT OR REPLACE INTO ") + table + " (name, salt, hash) VALUES (?1, ?2, ?3)";
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &s, nullptr) != SQLITE_OK) throw DatabaseError(sqlite3_errmsg(db));
    std::string up = utf8::UpperAscii(name);
    sqlite3_bind_text(s, 1, up.data(), static_cast<int>(up.size()), SQLITE_TRANSIENT);
    sqlite3_bind_blob(s, 2, salt.data(), static_cast<int>(salt.size()), SQLITE_TRANSIENT);
    sqlite3_bind_blob(s, 3, hash.data(), static_cast<int>(hash.size()), SQLITE_TRANSIENT);
    int rc = sqlite3_step(s);
    sqlite3_finalize(s);
    if (rc != SQLITE_DONE) throw DatabaseError(sqlite3_errmsg(db));
}

// The name is upper-cased as in SetSecret. An unknown name steps to no row, which leaves salt and
// stored empty and ok false.
bool CheckSecret(sqlite3* db, const char* table, std::string_view name, std::string_view password) {
    std::string sql = std::string("SELECT salt, hash FROM ") + table + " WHERE name = ?1";
    sqlite3_stmt* s = nullptr;
    // A database without the table (not a stand-in) has no users; a file that
    // cannot be read is not a wrong logon.
    if (int rc = sqlite3_prepare_v2(db, sql.c_str(), -1, &s, nullptr); rc != SQLITE_OK) {
        sqlite3_finalize(s);
        if (engine::DatabaseFailed(rc)) engine::RaiseError(db, rc);
        return false;
    }
    std::string up = utf8::UpperAscii(name);
    sqlite3_bind_text(s, 1, up.data(), static_cast<int>(up.size()), SQLITE_TRANSIENT);
    bool ok = false;
    std::string stored, salt;
    const int rc = sqlite3_step(s);
    if (rc == SQLITE_ROW) {
        salt.assign(static_cast<const char*>(sqlite3_column_blob(s, 0)), static_cast<std::size_t>(sqlite3_column_bytes(s, 0)));
        stored.assign(static_cast<const char*>(sqlite3_column_blob(s, 1)), static_cast<std::size_t>(sqlite3_column_bytes(s, 1)));
        ok = true;
    }
    sqlite3_finalize(s);
    // Only a step result that DatabaseFailed reports raises; a plain missing row is an unknown
    // name.
    if (rc != SQLITE_ROW && engine::DatabaseFailed(rc)) engine::RaiseError(db, rc);
    // Hash even for an unknown name, so the answer takes the same time.
    std::string hash = Hash(salt, password);
    // The hash is computed whether or not the row was found; the answer needs both the row and
    // equal bytes.
    return ok && SameBytes(hash, stored);
}

}  // namespace

// Users and roles share one table shape, so each pair of wrappers differs only in the table name.
void SetUserPassword(sqlite3* db, std::string_view user, std::string_view password) {
    SetSecret(db, "korva_user", user, password);
}
void SetRolePassword(sqlite3* db, std::string_view role, std::string_view password) {
    SetSecret(db, "korva_role", role, password);
}
bool CheckUser(sqlite3* db, std::string_view user, std::string_view password) {
    return CheckSecret(db, "korva_user", user, password);
}
bool CheckRole(sqlite3* db, std::string_view role, std::string_view password) {
    return CheckSecret(db, "korva_role", role, password);
}

// --- schema -------------------------------------------------------------------

void InstallSchema(sqlite3* db) {
    // The bookkeeping tables are created without IF NOT EXISTS, so running this on a database that
    // already has them fails in Exec and throws.
    const Registry& reg = Registry::Instance();
    // Index expressions call the stand-in's functions while the DDL runs; the
    // functions registered here belong to a connection object that never opens.
    static Connection installer;
    // The Oracle helper functions are registered too, because translated DDL may call them.
    engine::RegisterOracleFunctions(db, installer);
    engine::RegisterRoutines(db, installer);
    // DUAL gets exactly one row, so a SELECT from DUAL yields one row.
    Exec(db,
         "CREATE TABLE korva_user (name TEXT PRIMARY KEY, salt BLOB NOT NULL, hash BLOB NOT NULL);"
         "CREATE TABLE korva_role (name TEXT PRIMARY KEY, salt BLOB NOT NULL, hash BLOB NOT NULL);"
         "CREATE TABLE korva_sequence (name TEXT PRIMARY KEY, value INTEGER NOT NULL);"
         "CREATE TABLE DUAL (DUMMY VARCHAR2(1));"
         "INSERT INTO DUAL VALUES ('X');");
    for (const std::string& ddl : reg.DdlList()) {
        // The DDL must translate into one plain statement with no bind parameters. Otherwise it is
        // rejected, quoting its Oracle text.
        dialect::Translation tr = dialect::Translate(ddl, [&](std::string_view n) { return reg.Kind(n); });
        if (tr.kind != dialect::Translation::Plain || !tr.params.empty())
            throw DatabaseError("DDL do stand-in inválida: " + ddl);
        Exec(db, tr.plain.sql);
    }
    // One prepared insert serves every sequence; it is reset after each step and rebound on the
    // next pass.
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db, "INSERT OR IGNORE INTO korva_sequence (name, value) VALUES (?1, ?2)", -1, &s,
                           nullptr) != SQLITE_OK)
        throw DatabaseError(sqlite3_errmsg(db));
    for (const auto& [name, start] : reg.Sequences()) {
        sqlite3_bind_text(s, 1, name.data(), static_cast<int>(name.size()), SQLITE_TRANSIENT);
        // The stored value is one below the start, e.g. 0 for the default start of 1.
        sqlite3_bind_int64(s, 2, start - 1);
        int rc = sqlite3_step(s);
        sqlite3_reset(s);
        if (rc != SQLITE_DONE) {
            sqlite3_finalize(s);
            throw DatabaseError(sqlite3_errmsg(db));
        }
    }
    sqlite3_finalize(s);
}

}  // namespace korva::db::standin

// --- routines on the engine -------------------------------------------------------

namespace korva::db::engine {
namespace {

using standin::Registry;

// SQLite owns each Binding through FreeBinding. routine points into the registry's deque, which
// lives for the program.
struct Binding {
    const Registry::Routine* routine;
    Connection* conn;
};

// Dates go out as the variant's double. An empty string becomes NULL. SQLITE_TRANSIENT makes
// SQLite copy the bytes before the variant goes away.
void Result(sqlite3_context* ctx, const data::Variant& v) {
    switch (v.Type()) {
        case data::VarType::Null: return sqlite3_result_null(ctx);
        case data::VarType::Boolean: return sqlite3_result_int(ctx, v.AsBoolean() ? 1 : 0);
        case data::VarType::Integer: return sqlite3_result_int64(ctx, v.AsInteger());
        case data::VarType::Float: return sqlite3_result_double(ctx, v.AsFloat());
        case data::VarType::DateTime: return sqlite3_result_double(ctx, v.AsDateTime());
        case data::VarType::String: {
            const std::string_view s = v.Bytes();
            if (s.empty()) return sqlite3_result_null(ctx);
            return sqlite3_result_text64(ctx, s.data(), s.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
        }
        case data::VarType::Blob: {
            const std::string_view b = v.Bytes();
            return sqlite3_result_blob64(ctx, b.data(), b.size(), SQLITE_TRANSIENT);
        }
    }
}

// A routine's arguments as variants: on the stack for the few that every
// routine here takes, as a routine may run for every row a statement reads.
class Argumentos {
public:
    // A negative count is treated as 0. Up to six values fill poucos_ and more go to muitos_. Each
    // sqlite3_value is converted by Value, and args_ spans whichever storage was used.
    Argumentos(int n, sqlite3_value** argv) {
        const auto count = static_cast<std::size_t>(n < 0 ? 0 : n);
        data::Variant* out = poucos_.data();
        if (count > poucos_.size()) {
            muitos_.resize(count);
            out = muitos_.data();
        }
        for (std::size_t i = 0; i < count; ++i) out[i] = Value(argv[i]);
        args_ = standin::Args(out, count);
    }
    standin::Args Get() const { return args_; }

private:
    std::array<data::Variant, 6> poucos_{};
    std::vector<data::Variant> muitos_;
    standin::Args args_;
};

// Exceptions are caught here so none crosses SQLite's C frames; each becomes the function's error
// result.
void CallScalar(sqlite3_context* ctx, int n, sqlite3_value** argv) {
    auto* b = static_cast<Binding*>(sqlite3_user_data(ctx));
    try {
        const Argumentos args(n, argv);
        Result(ctx, b->routine->scalar(b->conn->Session(), args.Get()));
    } catch (const DatabaseUnavailable& e) {
        // The statement around the routine fails as the database failed.
        sqlite3_result_error(ctx, e.what(), -1);
        // A nonzero code from DatabaseUnavailable replaces the generic error code, so the
        // statement fails with the database's own code.
        if (e.code() != 0) sqlite3_result_error_code(ctx, e.code());
    } catch (const std::exception& e) {
        sqlite3_result_error(ctx, e.what(), -1);
    }
}

// A row function is an eponymous virtual table: its arguments are hidden
// columns that the engine fills from FROM "F"(a, b).
struct RowsTable {
    // base is the first member, so the sqlite3_vtab pointer SQLite hands back is cast straight to
    // the RowsTable.
    sqlite3_vtab base;
    Binding* binding;
};
struct RowsCursor {
    sqlite3_vtab_cursor base;
    // Filter computes the whole result once; at indexes the current row.
    standin::Rows rows;
    std::size_t at = 0;
};

// Declares the result columns, quoted, followed by one HIDDEN column per argument. For example,
// columns {COL_A, COL_B} with one argument give CREATE TABLE x("COL_A", "COL_B", korva_arg0
// HIDDEN); the resize drops the last ", ".
int RowsConnect(sqlite3* db, void* aux, int, const char* const*, sqlite3_vtab** out, char** err) {
    auto* b = static_cast<Binding*>(aux);
    std::string ddl = "CREATE TABLE x(";
    for (const std::string& c : b->routine->columns) ddl += "\"" + c + "\", ";
    for (int i = 0; i < b->routine->args; ++i) ddl += "korva_arg" + std::to_string(i) + " HIDDEN, ";
    ddl.resize(ddl.size() - 2);
    ddl += ")";
    if (int rc = sqlite3_declare_vtab(db, ddl.c_str()); rc != SQLITE_OK) {
        *err = sqlite3_mprintf("%s", sqlite3_errmsg(db));
        return rc;
    }
    auto* t = new RowsTable{};
    t->binding = b;
    *out = &t->base;
    return SQLITE_OK;
}

int RowsDisconnect(sqlite3_vtab* v) {
    delete reinterpret_cast<RowsTable*>(v);
    return SQLITE_OK;
}

int RowsBestIndex(sqlite3_vtab* v, sqlite3_index_info* info) {
    auto* t = reinterpret_cast<RowsTable*>(v);
    const int cols = static_cast<int>(t->binding->routine->columns.size());
    const int args = t->binding->routine->args;
    int found = 0;
    for (int i = 0; i < info->nConstraint; ++i) {
        const auto& c = info->aConstraint[i];
        // Hidden argument columns follow the result columns. With 2 columns, constraint column 3
        // is argument 1 and goes to argvIndex 2, so Filter's argv arrives in argument order.
        int arg = c.iColumn - cols;
        if (arg < 0 || c.op != SQLITE_INDEX_CONSTRAINT_EQ) continue;
        // An unusable or missing argument makes this plan fail with SQLITE_CONSTRAINT, so the
        // planner only accepts plans that bind every argument by equality.
        if (!c.usable) return SQLITE_CONSTRAINT;
        info->aConstraintUsage[i].argvIndex = arg + 1;
        info->aConstraintUsage[i].omit = 1;
        ++found;
    }
    if (found != args) return SQLITE_CONSTRAINT;
    info->estimatedCost = 10;
    info->estimatedRows = 10;
    return SQLITE_OK;
}

// The cursor starts with no rows; RowsFilter fills it.
int RowsOpen(sqlite3_vtab*, sqlite3_vtab_cursor** out) {
    *out = &(new RowsCursor{})->base;
    return SQLITE_OK;
}

int RowsClose(sqlite3_vtab_cursor* c) {
    delete reinterpret_cast<RowsCursor*>(c);
    return SQLITE_OK;
}

// The row routine runs once per scan. Its exception text replaces any earlier zErrMsg. The
// returned code is the DatabaseUnavailable code when that is nonzero, else SQLITE_ERROR.
int RowsFilter(sqlite3_vtab_cursor* c, int, const char*, int argc, sqlite3_value** argv) {
    auto* cur = reinterpret_cast<RowsCursor*>(c);
    auto* t = reinterpret_cast<RowsTable*>(c->pVtab);
    try {
        const Argumentos args(argc, argv);
        cur->rows = t->binding->routine->rows(t->binding->conn->Session(), args.Get());
        cur->at = 0;
    } catch (const std::exception& e) {
        sqlite3_free(t->base.zErrMsg);
        t->base.zErrMsg = sqlite3_mprintf("%s", e.what());
        const auto* failed = dynamic_cast<const DatabaseUnavailable*>(&e);
        return failed && failed->code() != 0 ? failed->code() : SQLITE_ERROR;
    }
    return SQLITE_OK;
}

int RowsNext(sqlite3_vtab_cursor* c) {
    ++reinterpret_cast<RowsCursor*>(c)->at;
    return SQLITE_OK;
}

int RowsEof(sqlite3_vtab_cursor* c) {
    auto* cur = reinterpret_cast<RowsCursor*>(c);
    // An empty result is at its end straight after Filter.
    return cur->at >= cur->rows.size();
}

int RowsColumn(sqlite3_vtab_cursor* c, sqlite3_context* ctx, int i) {
    auto* cur = reinterpret_cast<RowsCursor*>(c);
    const auto& row = cur->rows[cur->at];
    // Indexes past the row, such as the hidden argument columns or a short row, read as NULL.
    if (static_cast<std::size_t>(i) < row.size()) Result(ctx, row[static_cast<std::size_t>(i)]);
    else sqlite3_result_null(ctx);
    return SQLITE_OK;
}

// The rowid is the row's position in the result.
int RowsRowid(sqlite3_vtab_cursor* c, sqlite3_int64* id) {
    *id = static_cast<sqlite3_int64>(reinterpret_cast<RowsCursor*>(c)->at);
    return SQLITE_OK;
}

const sqlite3_module kRowsModule = [] {
    sqlite3_module m{};
    m.iVersion = 0;
    // Without xCreate the module cannot be created by CREATE VIRTUAL TABLE and is used directly by
    // its name.
    m.xCreate = nullptr;  // eponymous only
    m.xConnect = RowsConnect;
    m.xBestIndex = RowsBestIndex;
    m.xDisconnect = RowsDisconnect;
    // The tables have no storage of their own, so destroying one only frees it, as disconnecting
    // does.
    m.xDestroy = RowsDisconnect;
    m.xOpen = RowsOpen;
    m.xClose = RowsClose;
    m.xFilter = RowsFilter;
    m.xNext = RowsNext;
    m.xEof = RowsEof;
    m.xColumn = RowsColumn;
    m.xRowid = RowsRowid;
    return m;
}();

// SQLite calls this to free a Binding when it releases the function or module.
void FreeBinding(void* p) { delete static_cast<Binding*>(p); }

// A function that an index expression of the DDL uses must be deterministic
// for the engine; naming it there is the area's promise that it is.
bool InDdl(const Registry& reg, const std::string& name) {
    // A plain substring search over each DDL text, upper-cased on every call.
    for (const std::string& ddl : reg.DdlList())
        if (utf8::UpperAscii(ddl).find(name) != std::string::npos) return true;
    return false;
}

}  // namespace

// Each function or module gets its own Binding on connection c, which SQLite frees. An args of -1
// passes through as any count. The first failure throws with the routine's name.
void RegisterRoutines(sqlite3* db, Connection& c) {
    const Registry& reg = Registry::Instance();
    for (const Registry::Routine& r : reg.Routines()) {
        int rc = SQLITE_OK;
        switch (r.kind) {
            case dialect::RoutineKind::Scalar:
            case dialect::RoutineKind::DateScalar:
                rc = sqlite3_create_function_v2(db, r.name.c_str(), r.args,
                                                SQLITE_UTF8 | (InDdl(reg, r.name) ? SQLITE_DETERMINISTIC : 0),
                                                new Binding{&r, &c},
                                                CallScalar, nullptr, nullptr, FreeBinding);
                break;
            case dialect::RoutineKind::Rows:
                rc = sqlite3_create_module_v2(db, r.name.c_str(), &kRowsModule, new Binding{&r, &c}, FreeBinding);
                break;
            default:
                break;  // procedures are called by the connection
        }
        if (rc != SQLITE_OK) throw DatabaseError("Falha ao registrar a rotina " + r.name + ": " + sqlite3_errmsg(db));
    }
}

}  // namespace korva::db::engine
