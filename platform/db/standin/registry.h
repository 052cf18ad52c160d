#pragma once
// The business system's stand-in: the tables, indexes, sequences and PL/SQL
// routines that the system's statements reach, built on the embedded engine.
//
// Each area adds its own objects in its own file under platform/db/standin/,
// one line an object, inside one registration function:
//
//   #include "platform/db/standin/registry.h"
//   KORVA_STANDIN_AREA(retorno) {
//       r.Ddl("CREATE TABLE KORVA_FIN.BANCO (CODIGO_BANCO NUMBER(5) PRIMARY KEY, NOME VARCHAR2(60))");
//       r.Ddl("CREATE INDEX KORVA_FIN.IX_BANCO_NOME ON KORVA_FIN.BANCO (NOME)");
//       r.Sequence("KORVA_FIN.SQ_LOG_RETORNO_ERRO");
//       r.Function("KORVA.SO_NUMERO", 1, SoNumero);                 // scalar, in SELECTs
//       r.Procedure("KORVA_FIN.PKG_X.PROCESSA", 2, Processa);       // BEGIN ... END; calls
//       r.RowFunction("KORVA_FIN.PKG_Y.LINHAS", 3, {"COL_A", "COL_B"}, Linhas);  // FROM TABLE(...)
//   }
//
// and lists the area once in platform/db/standin/areas.inc:
//
//   KORVA_STANDIN_USE(retorno)
//
// (an explicit list, because a self-registering object file in a static
// library is dropped by the linker when nothing refers to it).
//
// DDL is written in Oracle's dialect, as on the server (NUMBER(p,s),
// VARCHAR2(n), DATE, CLOB); the column types steer the type mapping of
// queries. Routine names are schema.package.function as the statements call
// them, matched without regard to case. A routine gets its arguments as
// variants (a date as a DateTime variant only where its column or bind says
// so; SQL values arrive as numbers and texts) and its session, whose
// connection it may run statements on. A function that an index of the DDL
// uses (an expression index) is taken as deterministic: it must give the same
// result for the same arguments in every session.
#include <cstdint>
#include <deque>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/data/variant.h"
#include "platform/db/connection.h"
#include "platform/db/dialect.h"

namespace korva::db::standin {

using Args = std::span<const data::Variant>;
using ScalarFn = std::function<data::Variant(Session&, Args)>;
using ProcFn = std::function<void(Session&, Args)>;
using Rows = std::vector<std::vector<data::Variant>>;
using RowsFn = std::function<Rows(Session&, Args)>;

// What a scalar function returns, where the engine cannot tell: a Date result
// selected as a column reads as a date-time.
enum class Returns { Value, Date };

class Registry {
public:
    // Every area's objects, registered on first use.
    static const Registry& Instance();
    // The same registry, for a test that adds objects of its own before it
    // creates its database and connects.
    static Registry& ForTests();

    void Ddl(std::string oracleDdl);
    void Sequence(std::string name, std::int64_t start = 1);
    // args: the argument count, or -1 for any count.
    void Function(std::string name, int args, ScalarFn fn, Returns r = Returns::Value);
    void Procedure(std::string name, int args, ProcFn fn);
    void RowFunction(std::string name, int args, std::vector<std::string> columns, RowsFn fn);

    struct Routine {
        std::string name;  // upper case
        dialect::RoutineKind kind;
        int args;
        ScalarFn scalar;
        ProcFn proc;
        RowsFn rows;
        std::vector<std::string> columns;
    };
    const Routine* Find(std::string_view upperName) const;
    dialect::RoutineKind Kind(std::string_view upperName) const;

    const std::vector<std::string>& DdlList() const { return ddl_; }
    const std::vector<std::pair<std::string, std::int64_t>>& Sequences() const { return sequences_; }
    const std::deque<Routine>& Routines() const { return routines_; }

private:
    void Add(Routine r);
    std::vector<std::string> ddl_;
    std::vector<std::pair<std::string, std::int64_t>> sequences_;
    std::deque<Routine> routines_;  // stable addresses: connections hold them
    std::unordered_map<std::string, std::size_t> index_;
};

// --- the stand-in's own bookkeeping (users, role, sequences) ---

// Creates every registered object on an empty database (and the DUAL table).
void InstallSchema(sqlite3* db);
// Adds a user, or sets the password of one; passwords are kept salted and hashed.
void SetUserPassword(sqlite3* db, std::string_view user, std::string_view password);
void SetRolePassword(sqlite3* db, std::string_view role, std::string_view password);
// True when the user exists with that password (the role likewise).
bool CheckUser(sqlite3* db, std::string_view user, std::string_view password);
bool CheckRole(sqlite3* db, std::string_view role, std::string_view password);

// Session keys of the frame's package state.
inline constexpr std::string_view kEmpresa = "KORVA.PKG_KORVA.EMPRESA";

}  // namespace korva::db::standin

// The area's function has C linkage, so the name is one entity wherever the
// macro stands (at file scope or inside namespace korva::db::standin); the
// body sees the names of korva, korva::db and korva::db::standin either way.
#define KORVA_STANDIN_AREA(area)                                                               \
    using namespace ::korva;                                                                   \
    using namespace ::korva::db;                                                               \
    using namespace ::korva::db::standin;                                                      \
    static void korva_standin_body_##area(::korva::db::standin::Registry& r);                  \
    extern "C" void korva_standin_area_##area(::korva::db::standin::Registry& r) {             \
        korva_standin_body_##area(r);                                                          \
    }                                                                                          \
    static void korva_standin_body_##area([[maybe_unused]] ::korva::db::standin::Registry& r)

#define KORVA_STANDIN_USE(area) extern "C" void korva_standin_area_##area(::korva::db::standin::Registry& r);
#include "platform/db/standin/areas.inc"
#undef KORVA_STANDIN_USE
