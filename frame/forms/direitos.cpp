/*
 * Reads the user's barred insert, change and delete rights with one SELECT of the package's three
 * functions on the given connection, and supplies the three refusals that operations raise.
 */
#include "frame/forms/direitos.h"

#include "platform/base/errors.h"
#include "platform/db/query.h"

namespace korva {

TDireitos LeDireitos(db::Connection& conn) {
    db::Query q(&conn);
    q.SQL().Add(
        "SELECT NVL(korva.pkg_korva.get_NO_INSERT,0) NO_INSERT, NVL(korva.pkg_korva.get_NO_UPDATE,0) NO_UPDATE, "
        "NVL(korva.pkg_korva.get_NO_DELETE,0) NO_DELETE from DUAL");
    q.Open();
    TDireitos d;
    // Only an answer of exactly 1 bars a right; any other number, or a null turned into 0 by NVL,
    // leaves it allowed.
    d.NO_Insert = q.FieldByName("NO_INSERT").AsInteger() == 1;
    d.NO_Update = q.FieldByName("NO_UPDATE").AsInteger() == 1;
    d.NO_Delete = q.FieldByName("NO_DELETE").AsInteger() == 1;
    return d;
}

void RecusaInclusao() { throw Error("Usuário sem permissão para incluir registros."); }
void RecusaAlteracao() { throw Error("Usuário sem permissão para alterar registros."); }
void RecusaExclusao() { throw Error("Usuário sem permissão para excluir registros."); }

}  // namespace korva
