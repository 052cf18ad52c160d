/*
 * Helpers for the forms tests on the test database. The test table is registered once per process,
 * rows and the user's rights are written through the test database, and the checks read back
 * through its admin connection rather than the system connection the forms use. OpenTable gives
 * each test the same ordered query over that table.
 */
#include "forms_fixture.h"

#include "platform/db/standin/registry.h"

namespace korva::forms_test {

void RegisterTable() {
    // A static local's initializer runs once, so the DDL runs a single time even though every
    // suite's SetUpTestSuite calls this.
    static bool done = [] {
        db::standin::Registry::ForTests().Ddl(
            "CREATE TABLE KORVA_FIN.TESTE_FORMULARIO (ID NUMBER(5) NOT NULL PRIMARY KEY, NOME VARCHAR2(40), "
            "VALOR NUMBER(15,2))");
        return true;
    }();
    (void)done;
}

void FormsTest::Row(int id, const std::string& nome, double valor) {
    tdb.Insert("KORVA_FIN.TESTE_FORMULARIO", {{"ID", id}, {"NOME", nome}, {"VALOR", valor}});
}

void FormsTest::Rights(int no_insert, int no_update, int no_delete) {
    // Any earlier rights row is removed first, so only the last call's flags are in force.
    tdb.Exec("DELETE FROM KORVA.USUARIO_DIREITO");
    tdb.Insert("KORVA.USUARIO_DIREITO", {{"USUARIO", db::TestDatabase::kUser},
                                        {"NO_INSERT", no_insert},
                                        {"NO_UPDATE", no_update},
                                        {"NO_DELETE", no_delete}});
}

std::string FormsTest::NomeNoBanco(int id) {
    db::Query q(&tdb.Admin());
    q.SQL().Add("SELECT NOME FROM KORVA_FIN.TESTE_FORMULARIO WHERE ID = :id");
    q.ParamByName("id").SetAsInteger(id);
    q.Open();
    // An absent id yields an empty string instead of reading a field on an empty result.
    return q.Eof() ? std::string() : q.FieldByName("NOME").AsString();
}

int FormsTest::LinhasNoBanco() {
    db::Query q(&tdb.Admin());
    q.SQL().Add("SELECT COUNT(*) N FROM KORVA_FIN.TESTE_FORMULARIO");
    q.Open();
    return static_cast<int>(q.FieldByName("N").AsInteger());
}

void FormsTest::OpenTable(db::Query& q, bool cached) {
    q.SetConnection(Global_Library->DBXConnection);
    // Cleared first so a query already holding SQL can be reused. ORDER BY ID makes First and Last
    // the lowest and highest id.
    q.SQL().Clear();
    q.SQL().Add("SELECT ID, NOME, VALOR FROM KORVA_FIN.TESTE_FORMULARIO");
    q.SQL().Add("ORDER BY ID");
    q.SetCachedUpdates(cached);
    q.Open();
}

}  // namespace korva::forms_test
