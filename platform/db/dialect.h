#pragma once
// The one adapter between the system's SQL and the embedded engine. The
// system's statements stay in Oracle's dialect, exactly as an Oracle server
// would take them; this unit rewrites each into SQLite text once, when it is
// first prepared:
//
//   KORVA_FIN.BANCO               -> "KORVA_FIN.BANCO" (one table a schema-qualified name)
//   KORVA.PKG_KORVA.Get_Empresa   -> "KORVA.PKG_KORVA.GET_EMPRESA"() (stand-in routine)
//   TABLE(pkg.fn(:a))             -> "PKG.FN"(?1) (a row function as a table)
//   KORVA_FIN.SQ_X.NEXTVAL        -> korva_nextval('KORVA_FIN.SQ_X')
//   SYSDATE, USER                 -> korva_sysdate(), korva_user()
//   a || b || c                   -> korva_concat(a, b, c) (a null adds nothing)
//   '' (empty literal)            -> NULL
//   WHERE ROWNUM = 1              -> LIMIT 1
//   :name, :1                     -> ?N (names matched without regard to case)
//   BEGIN proc(:a); INSERT ...; COMMIT; END;  -> steps run by the connection
//   SET ROLE r IDENTIFIED BY p    -> checked by the stand-in, never prepared
//
// NVL, DECODE, TRIM, UPPER, LOWER, SUBSTR, INSTR, REPLACE, LPAD, CHR and TO_CHAR keep
// their names: the connection registers functions with Oracle's rules under
// them (functions.cpp).
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace korva::db::dialect {

struct Token {
    enum Kind { Word, Quoted, String, Number, Bind, Op };
    Kind kind;
    std::string text;  // Quoted and String without their quotes, Bind without ':'
};

// Splits a statement; comments are dropped. Raises DatabaseError on an
// unterminated text, identifier or comment.
std::vector<Token> Tokenize(std::string_view sql);

// What a dotted name is to the stand-in.
enum class RoutineKind { None, Scalar, DateScalar, Procedure, Rows };
using RoutineLookup = std::function<RoutineKind(std::string_view upperName)>;

// The schemas whose objects are tables of the stand-in.
bool IsSchema(std::string_view upperName);

// Identifier fragments spliced in by calling code (table, column, sequence
// names): letters, digits, "_", "$", "#", optionally schema-qualified.
bool IsIdentifier(std::string_view s);
bool IsQualifiedIdentifier(std::string_view s);
// Raises DatabaseError naming what was refused.
void CheckIdentifier(std::string_view s, std::string_view what);

// A schema-qualified name as the engine holds it: KORVA_FIN.BANCO -> "KORVA_FIN.BANCO".
std::string EngineName(std::string_view oracleName);

// One statement for the engine.
struct Statement {
    std::string sql;
    std::vector<int> binds;         // parameter indexes used (the ?N of index i is N = i + 1)
    std::vector<bool> dateColumns;  // result columns known to hold dates
};

struct Step {
    enum Kind { Sql, Call, Commit, Rollback, Null };
    Kind kind = Sql;
    std::string routine;  // Call: upper-case dotted name
    int args = 0;         // Call: argument count; stmt selects them
    Statement stmt;       // Sql: the statement; Call: "SELECT arg1, ..." (empty with no args)
};

struct Translation {
    enum Kind { Plain, Block, SetRole };
    Kind kind = Plain;
    // Distinct parameter names as first written; ?N is params[N - 1].
    std::vector<std::string> params;
    Statement plain;
    std::vector<Step> steps;     // Block
    std::string role, password;  // SetRole
};

// Parameter names of a statement in order of first appearance, without
// duplicates (compared without regard to case).
std::vector<std::string> ParamNames(std::string_view sql);

Translation Translate(std::string_view sql, const RoutineLookup& lookup);

// SET ROLE role IDENTIFIED BY password, read from the text: the role in upper
// case, the password a view into sql. Raises DatabaseError (ORA-01979) on a
// text that is not such a statement.
struct SetRoleText {
    std::string role;
    std::string_view password;
};
SetRoleText ParseSetRole(std::string_view sql);

}  // namespace korva::db::dialect
