// Queries: parameters, reopening, refresh, and cached updates written back.
#include "db_fixture.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace korva::db::testing {
namespace {

using V = data::Variant;
using Rows_ = std::vector<std::string>;

class QueryTest : public DbTest {
protected:
    // The list form's way: the batch rows plus a computed display column.
    void OpenList(Query& q) {
        // INICIAIS is computed from NOME, not a table column: applies never write it and a refresh
        // recomputes it.
        q.SQL().Add("SELECT ID, NOME, VALOR, DATA, SUBSTR(NOME, 1, 2) INICIAIS");
        q.SQL().Add("FROM KORVA_FIN.TESTE_DIALETO ORDER BY ID");
        // With cached updates, posts, deletes and appends stay in the query until ApplyUpdates.
        q.SetCachedUpdates(true);
        q.Open();
    }
    // Reads through the fixture's connection, so it shows only what has reached the table, not the
    // query's cache.
    std::vector<std::string> Table() { return Rows("SELECT ID, NOME, VALOR FROM KORVA_FIN.TESTE_DIALETO ORDER BY ID"); }
};

TEST_F(QueryTest, ParametersFollowTheTextAndKeepTheirValues) {
    Query q(conn.get());
    q.SQL().Add("SELECT NOME FROM KORVA_FIN.TESTE_DIALETO WHERE ID = :ID");
    ASSERT_EQ(q.Params().Count(), 1);
    q.ParamByName("id").SetAsInteger(2);
    q.SQL().Add("AND NOME LIKE :nome");  // the search dialog adds a line
    // Adding a line parses the text again, yet :ID keeps the value already set, as the next check
    // shows.
    ASSERT_EQ(q.Params().Count(), 2);
    EXPECT_EQ(q.ParamByName("Id").AsInteger(), 2);
    q.ParamByName("NOME").SetAsString("B%");
    q.Open();
    EXPECT_EQ(q.FieldByName("NOME").AsString(), "BETA");
    q.Close();
    q.ParamByName("nome").Clear();  // null, keeping its type
    EXPECT_EQ(q.ParamByName("nome").DataType(), ParamType::String);
    q.Open();
    // LIKE against a null pattern matches no row, so the reopen is empty.
    EXPECT_TRUE(q.IsEmpty());
    // An unknown name raises instead of creating a parameter.
    EXPECT_THROW(q.ParamByName("outro"), DatabaseError);
}

// A query kept for many reopens (a lookup run for every line of a file) keeps
// its fields while the columns come out as they did; an expression whose
// values change type makes them again, typed by the new values.
TEST_F(QueryTest, AReopenKeepsTheFieldsWhileTheColumnsKeepTheirTypes) {
    Query q(conn.get());
    // With :TEXTO at 0 no ID matches, so X is the literal '7' in every row these runs return.
    q.SQL().Add("SELECT ID, KORVA_FIN.PKG_TESTE.DOBRO(VALOR) DOBRO, CASE WHEN ID = :TEXTO THEN NOME ELSE '7' END X");
    q.SQL().Add("FROM KORVA_FIN.TESTE_DIALETO WHERE ID = :ID");
    q.ParamByName("TEXTO").SetAsInteger(0);
    q.ParamByName("ID").SetAsInteger(1);
    q.Open();
    // The address is kept to check after the reopen that the same field object is reused.
    data::Field* dobro = &q.FieldByName("DOBRO");
    EXPECT_EQ(dobro->DataType(), data::FieldType::Float);
    // Row 1's VALOR 1234.5 doubled is 2469.
    EXPECT_EQ(dobro->AsFloat(), 2469);
    q.Close();
    q.ParamByName("ID").SetAsInteger(3);
    q.Open();
    EXPECT_EQ(&q.FieldByName("DOBRO"), dobro);
    // Row 3's VALOR 0.5 doubled is 1.
    EXPECT_EQ(q.FieldByName("DOBRO").AsFloat(), 1);
    EXPECT_EQ(q.FieldByName("X").AsString(), "7");

    // No row: the expressions have no value to be typed by.
    q.Close();
    q.ParamByName("ID").SetAsInteger(99);
    q.Open();
    EXPECT_TRUE(q.IsEmpty());
    // With no value to type it by, DOBRO comes out as a String field.
    EXPECT_EQ(q.FieldByName("DOBRO").DataType(), data::FieldType::String);
    q.Close();
    q.ParamByName("ID").SetAsInteger(2);
    q.Open();
    EXPECT_EQ(q.FieldByName("DOBRO").DataType(), data::FieldType::Float);
    EXPECT_EQ(q.FieldByName("DOBRO").AsFloat(), 100);

    // Another text: the fields follow its columns.
    q.SQL().Clear();
    q.SQL().Add("SELECT NOME FROM KORVA_FIN.TESTE_DIALETO WHERE ID = 2");
    q.Open();
    EXPECT_EQ(q.FieldCount(), 1);
    EXPECT_EQ(q.FieldByName("NOME").AsString(), "BETA");
}

TEST_F(QueryTest, AReopenShowsOnlyTheRowsOfItsOwnRun) {
    // A reopened query reuses the memory of its earlier rows: no value of an
    // earlier run may show through, whether the run gives more rows, fewer or
    // none, longer texts or shorter, or nulls where there were texts.
    for (int id = 10; id < 40; ++id) {
        // Every fifth ID gets null, other odd IDs a run of x as long as the ID, and other even IDs
        // n plus the ID, so runs differ in row count, text length and nullness.
        const data::Variant nome = id % 5 == 0 ? data::Variant()
                                   : id % 2   ? data::Variant(std::string(static_cast<std::size_t>(id), 'x'))
                                              : data::Variant("n" + std::to_string(id));
        tdb->Insert("KORVA_FIN.TESTE_DIALETO", {{"ID", id}, {"NOME", nome}});
    }
    Query q(conn.get());
    q.SQL().Add("SELECT ID, NOME FROM KORVA_FIN.TESTE_DIALETO WHERE ID >= :DE AND ID < :ATE ORDER BY ID");
    auto rows = [&](int de, int ate) {
        q.Close();
        q.ParamByName("DE").SetAsInteger(de);
        q.ParamByName("ATE").SetAsInteger(ate);
        q.Open();
        std::vector<std::string> out;
        for (q.First(); !q.Eof(); q.Next())
            out.push_back(q.FieldByName("ID").AsString() + ":" +
                          (q.FieldByName("NOME").IsNull() ? "null" : q.FieldByName("NOME").AsString()));
        return out;
    };
    auto esperado = [](int de, int ate) {
        std::vector<std::string> out;
        // Only inserted IDs 10 to 39 can fall in a range, and every range starts at 10 or above,
        // leaving out the seeded IDs 1 to 3.
        for (int id = std::max(de, 10); id < std::min(ate, 40); ++id)
            out.push_back(std::to_string(id) + ":" +
                          (id % 5 == 0 ? "null" : id % 2 ? std::string(static_cast<std::size_t>(id), 'x') : "n" + std::to_string(id)));
        return out;
    };
    // Run sizes go 20, 2, 0, 5, 30 and 1: longer after shorter and the reverse, with an empty run
    // between.
    for (auto [de, ate] : {std::pair{10, 30}, {21, 23}, {50, 60}, {11, 16}, {10, 40}, {35, 36}})
        EXPECT_EQ(rows(de, ate), esperado(de, ate)) << de << "-" << ate;
}

TEST_F(QueryTest, ParametersReachedThroughTheDataSet) {
    Query q(conn.get());
    q.SQL().Add("SELECT NOME FROM KORVA_FIN.TESTE_DIALETO WHERE ID = :ID");
    data::DataSet& ds = q;  // a host form's member is a dataset
    ds.SetParamValue("id", V(2));
    ds.Open();
    EXPECT_EQ(ds.FieldByName("NOME").AsString(), "BETA");
    EXPECT_EQ(ds.ParamValue("ID").AsInteger(), 2);
    // Reading or setting an unknown name both raise.
    EXPECT_THROW(ds.ParamValue("OUTRO"), DatabaseError);
    EXPECT_THROW(ds.SetParamValue("OUTRO", V(1)), DatabaseError);
}

TEST_F(QueryTest, ParameterTypesBind) {
    Query ins(conn.get());
    ins.SQL().Add("INSERT INTO KORVA_FIN.TESTE_DIALETO (ID, NOME, VALOR, DATA, OBS, QTDE)");
    ins.SQL().Add("VALUES (:id, :nome, :valor, :data, :obs, :qtde)");
    ins.ParamByName("id").SetAsInteger(7);
    ins.ParamByName("nome").SetAsString("ação");
    ins.ParamByName("valor").SetAsFloat(10.25);
    // Carries a time of day too; the check below reads it back to the second.
    ins.ParamByName("data").SetAsDateTime(fmt::EncodeDate(2024, 12, 31) + fmt::EncodeTime(13, 5, 9, 400));
    ins.ParamByName("obs").SetAsClob(std::string(100000, 'x'));
    // QTDE goes in as null, which NVL turns into -1 below.
    ins.ParamByName("qtde").Clear();
    ins.ExecSQL();
    EXPECT_EQ(ins.RowsAffected(), 1);
    EXPECT_EQ(Rows("SELECT NOME, VALOR, TO_CHAR(DATA, 'DD/MM/YYYY HH24:MI:SS') D, LENGTH(OBS) L, NVL(QTDE, -1) Q "
                   "FROM KORVA_FIN.TESTE_DIALETO WHERE ID = 7"),
              Rows_{"ação|10,25|31/12/2024 13:05:09|100000|-1"});
}

TEST_F(QueryTest, OpenOnAStatementWithoutRowsRaises) {
    Query q(conn.get());
    q.SQL().Add("UPDATE KORVA_FIN.TESTE_DIALETO SET NOME = 'X' WHERE ID = 99");
    // An UPDATE gives no rows to open, so Open raises and the query stays inactive.
    EXPECT_THROW(q.Open(), DatabaseError);
    EXPECT_FALSE(q.Active());
    Query none;
    none.SQL().Add("SELECT 1 X FROM DUAL");
    EXPECT_THROW(none.Open(), DatabaseError);
}

TEST_F(QueryTest, RefreshRecordRereadsTheCurrentRow) {
    Query q(conn.get());
    OpenList(q);
    q.Next();  // BETA
    conn->Execute("UPDATE KORVA_FIN.TESTE_DIALETO SET NOME = 'BETA2', VALOR = 51 WHERE ID = 2");
    // The reread brings both changed columns, and INICIAIS, taken from BETA2, is still BE.
    q.RefreshRecord();
    EXPECT_EQ(q.FieldByName("NOME").AsString(), "BETA2");
    EXPECT_EQ(q.FieldByName("INICIAIS").AsString(), "BE");
    EXPECT_EQ(q.FieldByName("VALOR").AsFloat(), 51);
    conn->Execute("DELETE FROM KORVA_FIN.TESTE_DIALETO WHERE ID = 2");
    EXPECT_THROW(q.RefreshRecord(), DatabaseError);
}

TEST_F(QueryTest, CachedUpdatesApplyAsInsertUpdateAndDelete) {
    Query q(conn.get());
    OpenList(q);
    q.Edit();  // ALFA
    q.FieldByName("NOME").SetAsString("ALFA2");
    q.Post();
    q.Next();
    q.Delete();  // BETA
    q.Append();
    q.FieldByName("ID").SetAsInteger(4);
    q.FieldByName("NOME").SetAsString("DELTA");
    q.FieldByName("INICIAIS").SetAsString("zz");  // computed: never written
    q.Post();
    // The table is still as seeded: nothing has left the cache yet.
    EXPECT_EQ(Table(), (Rows_{"1|ALFA|1234,5", "2|BETA|50", "3|GAMA|0,5"}));

    // Another session changes a column this query does not change.
    conn->Execute("UPDATE KORVA_FIN.TESTE_DIALETO SET VALOR = 99 WHERE ID = 1");
    conn->StartTransaction();
    // ApplyUpdates runs in the caller's transaction; the update writes only the changed NOME, so
    // the VALOR 99 set above survives beside ALFA2.
    q.ApplyUpdates();
    conn->Commit();
    q.CommitUpdates();
    EXPECT_FALSE(q.UpdatesPending());
    EXPECT_EQ(Table(), (Rows_{"1|ALFA2|99", "3|GAMA|0,5", "4|DELTA|"}));
}

TEST_F(QueryTest, AFailedApplyRollsBackAndTheRetryAppliesEverythingOnce) {
    Query q(conn.get());
    OpenList(q);
    q.Edit();
    q.FieldByName("NOME").SetAsString("PRIMEIRO");
    q.Post();
    q.Append();
    q.FieldByName("ID").SetAsInteger(3);  // taken: the apply fails on it
    q.FieldByName("NOME").SetAsString("NOVO");
    q.Post();

    conn->StartTransaction();
    EXPECT_THROW(q.ApplyUpdates(), DatabaseError);
    // Rollback undoes whatever the apply wrote before the failure, the edit of row 1 included, as
    // the unchanged table shows.
    conn->Rollback();
    EXPECT_EQ(Table(), (Rows_{"1|ALFA|1234,5", "2|BETA|50", "3|GAMA|0,5"}));
    // The cache survives the failed apply, so the changes need not be entered again.
    EXPECT_TRUE(q.UpdatesPending());

    // The appended row is still current, so this moves its ID to the free value 5.
    q.Edit();
    q.FieldByName("ID").SetAsInteger(5);
    q.Post();
    conn->StartTransaction();
    // The retry writes PRIMEIRO and NOVO once each, giving the four rows below.
    q.ApplyUpdates();
    conn->Commit();
    q.CommitUpdates();
    EXPECT_EQ(Table(), (Rows_{"1|PRIMEIRO|1234,5", "2|BETA|50", "3|GAMA|0,5", "5|NOVO|"}));
}

TEST_F(QueryTest, AnUpdateOfAVanishedRowFails) {
    Query q(conn.get());
    OpenList(q);
    // The row goes away behind the open query, so the update later finds nothing to change.
    conn->Execute("DELETE FROM KORVA_FIN.TESTE_DIALETO WHERE ID = 1");
    q.Edit();
    q.FieldByName("NOME").SetAsString("X");
    q.Post();
    // The apply raises on an update that matches no row.
    EXPECT_THROW(q.ApplyUpdates(), DatabaseError);
}

TEST_F(QueryTest, InKeyFieldsAndTheUpdateTableSteerTheWrite) {
    // Without cached updates each post writes at once; NOME is the key here.
    Query q(conn.get());
    q.SQL().Add("SELECT T.NOME, T.VALOR FROM KORVA_FIN.TESTE_DIALETO T WHERE T.ID = 2");
    // The update table is named in lower case and without the alias T, yet the write reaches
    // KORVA_FIN.TESTE_DIALETO.
    q.SetUpdateTableName("korva_fin.teste_dialeto");
    q.Open();
    // With NOME flagged as the key, the write finds the row by NOME.
    q.FieldByName("NOME").SetProviderFlags({.InUpdate = true, .InWhere = true, .InKey = true});
    q.Edit();
    q.FieldByName("VALOR").SetAsFloat(77);
    q.Post();
    EXPECT_EQ(Rows("SELECT VALOR FROM KORVA_FIN.TESTE_DIALETO WHERE ID = 2"), Rows_{"77"});

    Query noKey(conn.get());
    noKey.SQL().Add("SELECT NOME FROM KORVA_FIN.TESTE_DIALETO WHERE ID = 2");
    noKey.Open();
    noKey.Edit();
    noKey.FieldByName("NOME").SetAsString("Y");
    // With neither an update table nor a key field given, the post raises.
    EXPECT_THROW(noKey.Post(), DatabaseError);
}

}  // namespace
}  // namespace korva::db::testing
