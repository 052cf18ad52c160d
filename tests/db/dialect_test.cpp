// The system's statements, written as an Oracle server takes them, against
// the rows they must return from the embedded engine.
#include <cmath>

#include "db_fixture.h"
#include "platform/base/format.h"

namespace korva::db::testing {
namespace {

using V = data::Variant;
using Rows_ = std::vector<std::string>;

// what labels the case in failure output; rows holds each expected row as Rows renders it.
struct Case {
    const char* what;
    const char* sql;
    std::vector<V> params;
    Rows_ rows;
};

// Expected texts follow the session's formatting, with a decimal comma and DD/MM/YYYY dates. A
// null field shows empty, as in AB| where NULL || NULL stays null, and an empty list means no row
// may return. Values bind by position, one per distinct parameter name, so :Id and :ID share the
// single value 1 and select IDs 1 and 2.
const Case kCases[] = {
    {"schema-qualified table with an alias", "SELECT T.NOME FROM KORVA_FIN.TESTE_DIALETO T WHERE T.ID = :id", {2}, {"BETA"}},
    {"column qualified by the table's own name",
     "SELECT KORVA_FIN.TESTE_DIALETO.NOME FROM korva_fin.teste_dialeto WHERE ID = 1", {}, {"ALFA"}},
    {"numbered parameter", "SELECT NOME\r\nFROM KORVA_FIN.TESTE_DIALETO\r\nWHERE ID = :1", {3}, {"GAMA"}},
    {"one parameter used twice, names in any case",
     "SELECT NOME FROM KORVA_FIN.TESTE_DIALETO WHERE ID = :Id OR ID = :ID + 1 ORDER BY ID", {1}, {"ALFA", "BETA"}},
    {"user with a quoted alias", "select user \"USER\" from dual", {}, {"KORVA_TESTE"}},
    {"package function without parentheses", "select KORVA.PKG_KORVA.Get_Empresa EMPRESA from dual", {}, {"1"}},
    {"rights of the record editor",
     "SELECT NVL(korva.pkg_korva.get_NO_INSERT,0) NO_INSERT, NVL(korva.pkg_korva.get_NO_UPDATE,0) NO_UPDATE, "
     "NVL(korva.pkg_korva.get_NO_DELETE,0) NO_DELETE from DUAL",
     {}, {"0|0|0"}},
    {"package function in a condition",
     "SELECT NOME FROM KORVA_FIN.TESTE_DIALETO WHERE ID = KORVA.PKG_KORVA.GET_EMPRESA", {}, {"ALFA"}},
    {"package function with arguments",
     "SELECT /*PRG #7885*/ KORVA_FIN.PKG_TESTE.DOBRO(VALOR) D FROM KORVA_FIN.TESTE_DIALETO WHERE ID = :id -- fim",
     {2}, {"100"}},
    {"row function in FROM",
     "SELECT S.N, S.TEXTO FROM TABLE(KORVA_FIN.PKG_TESTE.SERIE(:n)) S WHERE S.N > 1", {3}, {"2|n2", "3|n3"}},
    {"first row by ROWNUM", "SELECT NOME FROM KORVA_FIN.TESTE_DIALETO WHERE ROWNUM = 1 AND ID > 1", {}, {"BETA"}},
    {"ROWNUM after other conditions",
     "SELECT NOME FROM KORVA_FIN.TESTE_DIALETO WHERE ID > 0 AND ROWNUM <= 2 ORDER BY ID", {}, {"ALFA", "BETA"}},
    {"ROWNUM in a subquery",
     "SELECT COUNT(*) N FROM (SELECT ID FROM KORVA_FIN.TESTE_DIALETO WHERE ROWNUM < 3)", {}, {"2"}},
    {"ROWNUM = 2 holds for no row", "SELECT NOME FROM KORVA_FIN.TESTE_DIALETO WHERE ROWNUM = 2", {}, {}},
    {"|| skips nulls", "SELECT 'A' || NULL || 'B' X, NULL || NULL Y FROM DUAL", {}, {"AB|"}},
    {"|| with a column, a number and a function",
     "SELECT NOME || '-' || ID || '-' || UPPER(SUBSTR(NOME, 1, 1)) X FROM KORVA_FIN.TESTE_DIALETO WHERE ID = 1", {},
     {"ALFA-1-A"}},
    {"|| sits below * and /", "SELECT 'N' || 2 * 3 X FROM DUAL", {}, {"N6"}},
    {"|| inside CASE and a LIKE pattern",
     "SELECT CASE WHEN NOME LIKE '%' || :v || '%' THEN 'sim' || '!' ELSE 'nao' END X FROM KORVA_FIN.TESTE_DIALETO "
     "WHERE ID = 2",
     {"ET"}, {"sim!"}},
    {"an empty literal is null", "SELECT COUNT(*) N, NVL('', 'vazio') X FROM KORVA_FIN.TESTE_DIALETO WHERE NOME = ''",
     {}, {"0|vazio"}},
    {"DECODE with a default and a null match",
     "SELECT DECODE(ID, 1, 'um', 2, 'dois', 'outro') X, DECODE(DATA, NULL, 'sem', 'com') Y FROM KORVA_FIN.TESTE_DIALETO "
     "ORDER BY ID",
     {}, {"um|com", "dois|com", "outro|sem"}},
    {"CASE", "SELECT CASE WHEN VALOR > 100 THEN 'alto' ELSE 'baixo' END X FROM KORVA_FIN.TESTE_DIALETO ORDER BY ID",
     {}, {"alto", "baixo", "baixo"}},
    {"TRIM and UPPER: accents, blanks only become null",
     "SELECT TRIM('  a b  ') X, UPPER('ação') Y, LOWER('ÇÃO') Z, NVL(TRIM('   '), 'nulo') W FROM DUAL", {},
     {"a b|AÇÃO|ção|nulo"}},
    {"SUBSTR and INSTR searching backwards: file name without folder and extension",
     "SELECT SUBSTR(CAMINHO, INSTR(CAMINHO, '\\', -1) + 1, INSTR(CAMINHO, '.', -1) - INSTR(CAMINHO, '\\', -1) - 1) N "
     "FROM KORVA_FIN.TESTE_DIALETO WHERE ID = 1",
     {}, {"clientes.2024"}},
    {"SUBSTR with a negative or zero start",
     "SELECT SUBSTR('abcdef', -3, 2) A, SUBSTR('abc', 0, 2) B, NVL(SUBSTR('abc', 5), 'nulo') C, "
     "NVL(SUBSTR('abc', 1, 0), 'nulo') D, SUBSTR('ação', 2, 2) E FROM DUAL",
     {}, {"de|ab|nulo|nulo|çã"}},
    {"INSTR occurrences and backward starts",
     "SELECT INSTR('abcabc', 'b', 1, 2) A, INSTR('abcabc', 'b', -1) B, INSTR('abcabc', 'b', -3) C, "
     "INSTR('abc', 'x') D, INSTR('ãbc', 'c') E FROM DUAL",
     {}, {"5|5|2|0|3"}},
    {"LPAD fills or cuts on the left, counting characters",
     "SELECT LPAD('123', 6) A, LPAD('123', 6, '0') B, LPAD('1234567', 4) C, LPAD('ação', 5, 'xy') D, "
     "NVL(LPAD('a', 0), 'nulo') E, NVL(LPAD(NULL, 3), 'nulo') F FROM DUAL",
     {}, {"   123|000123|1234|xação|nulo|nulo"}},
    {"CHR gives the character of a code", "SELECT CHR(13) || CHR(10) || '8' A, CHR(65) B FROM DUAL", {}, {"\r\n8|A"}},
    {"TO_CHAR of numbers under the session's NLS",
     "SELECT TO_CHAR(VALOR, 'FM999G990D00') A, TO_CHAR(7, '000') B, TO_CHAR(VALOR) C, TO_CHAR(-3, 'FM990') D "
     "FROM KORVA_FIN.TESTE_DIALETO WHERE ID IN (1, 3) ORDER BY ID",
     {}, {"1.234,50| 007|1234,5|-3", "0,50| 007|,5|-3"}},
    {"TO_CHAR of dates", "SELECT TO_CHAR(DATA, 'DD/MM/YYYY') A, TO_CHAR(DATA, 'YYMMDD HH24:MI:SS') B FROM "
                         "KORVA_FIN.TESTE_DIALETO WHERE ID = 2",
     {}, {"06/03/2024|240306 00:00:00"}},
    {"dates compared with date parameters",
     "SELECT NOME FROM KORVA_FIN.TESTE_DIALETO WHERE DATA BETWEEN :ini AND :fim ORDER BY DATA DESC, ID",
     {V::FromDateTime(45356), V::FromDateTime(45357)}, {"BETA", "ALFA"}},
    {"LIKE tells case apart", "SELECT COUNT(*) A FROM KORVA_FIN.TESTE_DIALETO WHERE NOME LIKE 'al%'", {}, {"0"}},
    {"double-quoted identifiers name columns", "SELECT \"NOME\" FROM KORVA_FIN.TESTE_DIALETO WHERE \"ID\" = 1", {},
     {"ALFA"}},
    {"the search dialog's wrapped statement",
     "SELECT * FROM (\r\nSELECT ID, NOME FROM KORVA_FIN.TESTE_DIALETO\r\n)\r\n/* Clausula WHERE */\r\n"
     "WHERE Upper(\"NOME\") LIKE :valor\r\n/* Clausula ORDER BY */\r\nORDER BY \"NOME\"",
     {"%A"}, {"1|ALFA", "2|BETA", "3|GAMA"}},
};

class Dialect : public DbTest {};

TEST_F(Dialect, StatementsReturnTheirRows) {
    // EXPECT_EQ records a failing case and lets the loop continue, so one run reports every case
    // that differs.
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Rows(c.sql, c.params), c.rows);
    }
}

// The business system's server computes in decimal: a product or a sum held
// a hair below its decimal value in binary still truncates and rounds as the
// decimal does. Halves round away from zero.
TEST_F(Dialect, RoundTruncAndNumberMasksCutAsDecimalArithmetic) {
    // Each pair is an expression and the text its column must show. TRUNC(1234.567, -2) cuts to
    // hundreds, giving 1200, and ROUND(1250, -2) takes the half up to 1300. FM0000 pads to four
    // digits without a sign blank, so 230 shows as 0230.
    const std::pair<const char*, const char*> cases[] = {
        {"TO_CHAR(TRUNC(2.3 * 100), 'FM0000')", "0230"},
        {"TO_CHAR(TRUNC(4.35 * 100), 'FM0000')", "0435"},
        {"TO_CHAR(TRUNC(1.15 * 100), 'FM0000')", "0115"},
        {"TRUNC(0.7 + 0.1, 1)", "0,8"},
        {"TRUNC(-2.79, 1)", "-2,7"},
        {"TRUNC(1234.567, -2)", "1200"},
        {"TRUNC(7)", "7"},
        {"ROUND(2.345, 2)", "2,35"},
        {"ROUND(1.005, 2)", "1,01"},
        {"ROUND(-1.005, 2)", "-1,01"},
        {"ROUND(2.5)", "3"},
        {"ROUND(-2.5)", "-3"},
        {"ROUND(1250, -2)", "1300"},
        {"NVL(TO_CHAR(ROUND(NULL, 2)), 'nulo')", "nulo"},
        {"TO_CHAR(1.005, 'FM0D00')", "1,01"},
        {"TO_CHAR(2.675, 'FM0D00')", "2,68"},
        {"TO_CHAR(1.15 * 100, 'FM0000')", "0115"},
    };
    // Each expression becomes the single column X of a SELECT from DUAL, and it is streamed into
    // any failure message.
    for (const auto& [expressao, esperado] : cases)
        EXPECT_EQ(Rows(std::string("SELECT ") + expressao + " X FROM DUAL"), Rows_{esperado}) << expressao;
    // A text that is not a number must raise rather than yield a row.
    EXPECT_THROW(Rows("SELECT TRUNC('abc') X FROM DUAL"), DatabaseError);
}

TEST_F(Dialect, ResultColumnsFollowTheTypeMapping) {
    // Opened directly, not through Rows, so the field objects and their types can be inspected.
    Query q(conn.get());
    q.SQL().Add("SELECT ID, NOME, VALOR, DATA, QTDE, ANO, GRANDE, OBS, SYSDATE \"Agora\", COUNT(*) OVER () N,");
    q.SQL().Add("KORVA_FIN.PKG_TESTE.VENCIMENTO V FROM KORVA_FIN.TESTE_DIALETO WHERE ID = 1");
    q.Open();
    using FT = data::FieldType;
    // Declared precision picks the integer width: ID NUMBER(5) maps to Int32, QTDE NUMBER(2) to
    // Int8, ANO NUMBER(4) to Int16 and GRANDE NUMBER(12) to Int64. VALOR NUMBER(15,2), with its
    // scale, maps to Float and the CLOB to Memo. SYSDATE, the analytic count and the
    // date-returning package function are typed too.
    const std::pair<const char*, FT> expected[] = {
        {"ID", FT::Int32}, {"NOME", FT::String},   {"VALOR", FT::Float},  {"DATA", FT::DateTime},
        {"QTDE", FT::Int8}, {"ANO", FT::Int16},    {"GRANDE", FT::Int64}, {"OBS", FT::Memo},
        {"Agora", FT::DateTime}, {"N", FT::Int32}, {"V", FT::DateTime}};
    for (const auto& [name, type] : expected) EXPECT_EQ(q.FieldByName(name).DataType(), type) << name;
    // A VARCHAR2(40) column gives a string field of size 40.
    EXPECT_EQ(q.FieldByName("NOME").Size(), 40);
    // 1234.5 shows with a decimal comma and no trailing zero.
    EXPECT_EQ(q.FieldByName("VALOR").AsString(), "1234,5");
    EXPECT_EQ(q.FieldByName("DATA").AsString(), "05/03/2024");
    // The package function's date shows in the same DD/MM/YYYY form as the DATA column.
    EXPECT_EQ(q.FieldByName("V").AsString(), "05/03/2024");
    // SYSDATE need only lie within an hour, 1/24 of a day, of the local clock.
    EXPECT_LT(std::fabs(q.FieldByName("Agora").AsDateTime() - fmt::Now()), 1.0 / 24);
}

TEST_F(Dialect, SequencesCountUpAcrossStatements) {
    // In a fresh database the sequence starts at 1.
    EXPECT_EQ(Rows("SELECT KORVA_FIN.SQ_TESTE_DIALETO.NEXTVAL SEQUENCIAL FROM DUAL"), Rows_{"1"});
    // This NEXTVAL yields 2, so the inserted row gets ID 12.
    conn->Execute("INSERT INTO KORVA_FIN.TESTE_DIALETO (ID, NOME) VALUES (KORVA_FIN.SQ_TESTE_DIALETO.NEXTVAL + 10, 'S')");
    EXPECT_EQ(Rows("SELECT ID FROM KORVA_FIN.TESTE_DIALETO WHERE NOME = 'S'"), Rows_{"12"});
    EXPECT_THROW(Rows("SELECT KORVA_FIN.SQ_NAO_EXISTE.NEXTVAL S FROM DUAL"), DatabaseError);
}

TEST_F(Dialect, BlocksCallProceduresAndRunDml) {
    // The value set by the block is what GET_EMPRESA returns in the next statement, shown as 12;
    // unset, it returned 1 in the dialect cases.
    conn->Execute("BEGIN KORVA.PKG_KORVA.SET_EMPRESA(:empresa); END;", {V(12.0)});
    EXPECT_EQ(Rows("select KORVA.PKG_KORVA.Get_Empresa EMPRESA from dual"), Rows_{"12"});

    // The three values go to :id, :nome and :valor in the order the names first appear; the second
    // :id reuses the first value.
    conn->Execute(
        "BEGIN\n  KORVA_FIN.PKG_TESTE.GRAVA(:id, UPPER(:nome));\n"
        "  UPDATE KORVA_FIN.TESTE_DIALETO SET VALOR = :valor WHERE ID = :id;\n  COMMIT;\nEND;",
        {V(10), V("dez"), V(9.5)});
    // GRAVA wrote the upper-cased name, and the UPDATE later in the same block found that row and
    // set VALOR to 9,5.
    EXPECT_EQ(Rows("SELECT NOME, VALOR FROM KORVA_FIN.TESTE_DIALETO WHERE ID = 10"), Rows_{"DEZ|9,5"});
}

TEST_F(Dialect, AFailingBlockLeavesNothingOfItsOwn) {
    // The insert of ID 20 runs before GRAVA raises on its null code.
    EXPECT_THROW(conn->Execute("BEGIN INSERT INTO KORVA_FIN.TESTE_DIALETO (ID) VALUES (20); "
                               "KORVA_FIN.PKG_TESTE.GRAVA(NULL, 'x'); END;"),
                 DatabaseError);
    // No row 20 remains, so the block's insert was undone with the failure.
    EXPECT_EQ(Rows("SELECT COUNT(*) N FROM KORVA_FIN.TESTE_DIALETO WHERE ID = 20"), Rows_{"0"});
    EXPECT_THROW(conn->Execute("BEGIN KORVA.PKG_NAO.EXISTE(1); END;"), DatabaseError);
    // Calling a known procedure with one argument too many must raise, as calling an unknown one
    // does.
    EXPECT_THROW(conn->Execute("BEGIN KORVA.PKG_KORVA.SET_EMPRESA(1, 2); END;"), DatabaseError);
}

TEST_F(Dialect, MalformedStatementsRaiseWithTheEnginesText) {
    const char* bad[] = {
        "SELECT \"XPTO\" FROM DUAL",           // a double-quoted name is never a text
        "SELECT NOME FROM KORVA_FIN.NAO_EXISTE",
        "SELECT 'aberto FROM DUAL",
        "SELECT 1 FROM DUAL; DELETE FROM KORVA_FIN.TESTE_DIALETO",
        "SELECT KORVA_FIN.PKG_NAO.EXISTE(1) X FROM DUAL",
    };
    // SCOPED_TRACE names the statement that failed to raise.
    for (const char* sql : bad) {
        SCOPED_TRACE(sql);
        EXPECT_THROW(Rows(sql), DatabaseError);
    }
    // The check sits in the catch, so it only runs when the call raises, which the loop above
    // already requires of this text.
    try {
        Rows("SELECT NOME FROM KORVA_FIN.NAO_EXISTE");
    } catch (const DatabaseError& e) {
        EXPECT_NE(std::string(e.what()).find("KORVA_FIN.NAO_EXISTE"), std::string::npos) << e.what();
    }
    // All three seeded rows remain, so the DELETE after the semicolon never ran.
    EXPECT_EQ(Rows("SELECT COUNT(*) N FROM KORVA_FIN.TESTE_DIALETO"), Rows_{"3"});
}

}  // namespace
}  // namespace korva::db::testing
