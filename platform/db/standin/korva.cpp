// The frame's own objects of the business system: the session set-up
// (role, NLS parameters, current company) and the rights of the record editor.
#include <cmath>

#include "platform/db/query.h"
#include "platform/db/standin/registry.h"

namespace korva::db::standin {
namespace {

// The rights of the session's user; no row (or a null) means the right is held.
data::Variant Right(Session& s, const char* column) {
    Query q(&s.Connection());
    q.SQL().Add(std::string("SELECT ") + column + " FROM KORVA.USUARIO_DIREITO WHERE USUARIO = :usuario");
    q.ParamByName("usuario").SetAsString(s.User());
    q.Open();
    return q.Eof() ? data::Variant() : q.Fields()[0].Value();
}

}  // namespace
}  // namespace korva::db::standin

KORVA_STANDIN_AREA(korva) {
    r.Ddl("CREATE TABLE KORVA.USUARIO_DIREITO (USUARIO VARCHAR2(30) NOT NULL PRIMARY KEY, "
          "NO_INSERT NUMBER(1), NO_UPDATE NUMBER(1), NO_DELETE NUMBER(1))");

    // The library's number format: decimal comma, thousands dot.
    r.Procedure("KORVA.SET_NLS_PARAMETERS", 0, [](Session& s, Args) { s.SetNls(',', '.'); });

    r.Procedure("KORVA.PKG_KORVA.SET_EMPRESA", 1, [](Session& s, Args a) {
        s.Set(kEmpresa, a[0].IsNull() ? data::Variant() : data::Variant(static_cast<long long>(std::llround(a[0].AsFloat()))));
    });
    r.Function("KORVA.PKG_KORVA.GET_EMPRESA", 0, [](Session& s, Args) { return s.Get(kEmpresa); });

    r.Function("KORVA.PKG_KORVA.GET_NO_INSERT", 0, [](Session& s, Args) { return Right(s, "NO_INSERT"); });
    r.Function("KORVA.PKG_KORVA.GET_NO_UPDATE", 0, [](Session& s, Args) { return Right(s, "NO_UPDATE"); });
    r.Function("KORVA.PKG_KORVA.GET_NO_DELETE", 0, [](Session& s, Args) { return Right(s, "NO_DELETE"); });
}
