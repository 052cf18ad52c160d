/*
 * Builds the statement pieces the list forms rewrite with: a quoted column name, the search for a
 * tag line, and the replacement of the ORDER BY tail.
 */
#include "frame/forms/clausulas.h"

namespace korva {

std::string IdentificadorEntreAspas(std::string_view name) {
    std::string out = "\"";
    for (char c : name) {
        // Doubling turns a"b into "a""b".
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
    return out;
}

int UltimaLinhaCom(const db::SqlLines& sql, std::string_view tag) {
    for (int i = sql.Count() - 1; i >= 0; --i)
        if (sql[i].find(tag) != std::string::npos) return i;
    return -1;
}

void TrocaOrdem(db::SqlLines& sql, std::string_view field, bool add_where_tag) {
    // The last tag counts, so everything from it to the end is taken as the old order.
    const int order = UltimaLinhaCom(sql, kClausulaOrderBy);
    if (order >= 0) {
        while (sql.Count() > order) sql.Delete(sql.Count() - 1);
    } else if (add_where_tag) {
        sql.Add(std::string(kClausulaWhere));
    }
    sql.Add(std::string(kClausulaOrderBy));
    sql.Add("ORDER BY " + IdentificadorEntreAspas(field));
}

}  // namespace korva
