#pragma once
// The tag lines by which the list forms and the search dialog find the parts
// of a statement they rewrite (the search condition, the order), and the
// quoting of a column name taken from a grid or a list.
#include <string>
#include <string_view>

#include "platform/db/query.h"

namespace korva {

inline constexpr std::string_view kClausulaWhere = "/* Clausula WHERE */";
inline constexpr std::string_view kClausulaOrderBy = "/* Clausula ORDER BY */";

// Name between double quotes, inner double quotes doubled, so that no column
// name can end the identifier and go on as statement text.
std::string IdentificadorEntreAspas(std::string_view name);

// Index of the last line containing tag, or -1.
int UltimaLinhaCom(const db::SqlLines& sql, std::string_view tag);

// Replaces the order of the statement: the ORDER BY tag line and every line
// after it go, then the tag and "ORDER BY" with the quoted field come back at
// the end. Without an ORDER BY tag, a WHERE tag is added first when
// add_where_tag is true (the record editor's grids do so).
void TrocaOrdem(db::SqlLines& sql, std::string_view field, bool add_where_tag);

}  // namespace korva
