#include "db_fixture.h"

#include "platform/base/format.h"
#include "platform/db/standin/registry.h"

namespace korva::db::testing {

void RegisterTestObjects() {
    // The lambda-initialised static makes the registrations run once per process, though every
    // test's SetUp calls this.
    static bool done = [] {
        auto& r = standin::Registry::ForTests();
        r.Ddl("CREATE TABLE KORVA_FIN.TESTE_DIALETO (ID NUMBER(5) NOT NULL PRIMARY KEY, NOME VARCHAR2(40), "
              "VALOR NUMBER(15,2), DATA DATE, CAMINHO VARCHAR2(100), QTDE NUMBER(2), ANO NUMBER(4), "
              "GRANDE NUMBER(12), OBS CLOB)");
        r.Ddl("CREATE INDEX KORVA_FIN.IX_TESTE_DIALETO_NOME ON KORVA_FIN.TESTE_DIALETO (NOME)");
        r.Sequence("KORVA_FIN.SQ_TESTE_DIALETO");
        // Null stays null; otherwise the argument is doubled as a float, so VALOR 50 gives 100.
        r.Function("KORVA_FIN.PKG_TESTE.DOBRO", 1, [](Session&, standin::Args a) {
            return a[0].IsNull() ? data::Variant() : data::Variant(a[0].AsFloat() * 2);
        });
        r.Function("KORVA_FIN.PKG_TESTE.VENCIMENTO", 0,
                   [](Session&, standin::Args) { return data::Variant::FromDateTime(fmt::EncodeDate(2024, 3, 5)); },
                   standin::Returns::Date);
        // For an argument of 3 this yields (1, n1), (2, n2), (3, n3); zero or less yields no rows.
        r.RowFunction("KORVA_FIN.PKG_TESTE.SERIE", 1, {"N", "TEXTO"}, [](Session&, standin::Args a) {
            standin::Rows rows;
            for (std::int64_t i = 1; i <= a[0].AsInteger(); ++i)
                rows.push_back({data::Variant(static_cast<long long>(i)), data::Variant("n" + std::to_string(i))});
            return rows;
        });
        // Writes through the session's own connection, as a package would.
        r.Procedure("KORVA_FIN.PKG_TESTE.GRAVA", 2, [](Session& s, standin::Args a) {
            // The raise lets a test check that a failing block undoes its own earlier insert.
            if (a[0].IsNull()) throw DatabaseError("ORA-20001: código obrigatório");
            s.Connection().Execute("INSERT INTO KORVA_FIN.TESTE_DIALETO (ID, NOME) VALUES (:id, :nome)",
                                   {a[0], a[1]});
        });
        return true;
    }();
    (void)done;
}

void DbTest::SetUp() {
    RegisterTestObjects();
    tdb = std::make_unique<TestDatabase>(storage);
    const fmt::TDateTime d = fmt::EncodeDate(2024, 3, 5);
    tdb->Insert("KORVA_FIN.TESTE_DIALETO", {{"ID", 1}, {"NOME", "ALFA"}, {"VALOR", 1234.5}, {"DATA", data::Variant::FromDateTime(d)},
                                            {"CAMINHO", "C:\\dados\\boa vista\\clientes.2024.wri"}, {"QTDE", 7}, {"ANO", 2024},
                                            {"GRANDE", 123456789012LL}, {"OBS", "texto longo"}});
    // Rows 2 and 3 leave the other columns null, and row 3 has no DATA.
    tdb->Insert("KORVA_FIN.TESTE_DIALETO", {{"ID", 2}, {"NOME", "BETA"}, {"VALOR", 50}, {"DATA", data::Variant::FromDateTime(d + 1)}});
    tdb->Insert("KORVA_FIN.TESTE_DIALETO", {{"ID", 3}, {"NOME", "GAMA"}, {"VALOR", 0.5}});
    conn = tdb->Connect(1);
}

std::vector<std::string> DbTest::Rows(const std::string& sql, const std::vector<data::Variant>& params) {
    return Rows(*conn, sql, params);
}

std::vector<std::string> DbTest::Rows(Connection& c, const std::string& sql, const std::vector<data::Variant>& params) {
    Query q(&c);
    q.SQL().SetText(sql);
    // Values bind by position as far as both lists reach; surplus values are ignored and unmatched
    // parameters are not set.
    for (int i = 0; i < q.Params().Count() && i < static_cast<int>(params.size()); ++i)
        q.Params()[i].SetValue(params[static_cast<std::size_t>(i)]);
    q.Open();
    std::vector<std::string> out;
    for (; !q.Eof(); q.Next()) {
        std::string row;
        for (int i = 0; i < q.FieldCount(); ++i) row += (i ? "|" : "") + q.Fields()[i].AsString();
        out.push_back(row);
    }
    return out;
}

}  // namespace korva::db::testing
