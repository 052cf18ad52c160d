/*
 * Turns SQL text into a dataset. SqlLines holds the statement text and calls OnChange on every
 * edit, and Query uses that call to mark its parameters stale, drop the prepared statement and
 * close an open result. Params() rebuilds the parameter list from the text only when needed,
 * keeping the values of names that survive. Opening prepares through the connection, reads every
 * row into the reused rows_ buffer, and builds fields from declared column types or, for
 * expressions, from the values read. Cached changes come back through WriteUpdate, which writes
 * INSERT, UPDATE or DELETE on the update table and locates the row by its key fields.
 */
#include "platform/db/query.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdlib>

#include "platform/base/utf8.h"
#include "platform/db/engine.h"

namespace korva::db {

// --- SqlLines -----------------------------------------------------------------

void SqlLines::Set(int i, std::string line) {
    // at() throws std::out_of_range for an index outside 0..Count()-1, rather than the
    // DatabaseError that Insert and Delete raise.
    lines_.at(static_cast<std::size_t>(i)) = std::move(line);
    // Every mutator ends by notifying OnChange, so the owning Query can drop its parameters and
    // prepared statement.
    Changed();
}
void SqlLines::Add(std::string line) {
    lines_.push_back(std::move(line));
    Changed();
}
void SqlLines::Insert(int i, std::string line) {
    // i == Count() is accepted and appends, so the range here is one wider than Delete's.
    if (i < 0 || i > Count()) throw DatabaseError("Índice de linha fora do intervalo: " + std::to_string(i));
    lines_.insert(lines_.begin() + i, std::move(line));
    Changed();
}
void SqlLines::Delete(int i) {
    if (i < 0 || i >= Count()) throw DatabaseError("Índice de linha fora do intervalo: " + std::to_string(i));
    lines_.erase(lines_.begin() + i);
    Changed();
}
void SqlLines::Clear() {
    lines_.clear();
    Changed();
}
std::string SqlLines::Text() const {
    std::string out;
    // Every line gets a CR LF, the last one included, so lines "a","b" give "a\r\nb\r\n" and no
    // lines give an empty string.
    for (const std::string& l : lines_) out.append(l).append("\r\n");
    return out;
}
void SqlLines::SetText(std::string_view text) {
    lines_.clear();
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t e = text.find_first_of("\r\n", i);
        if (e == std::string_view::npos) e = text.size();
        lines_.emplace_back(text.substr(i, e - i));
        // CR LF is consumed as one break. A trailing break adds no empty line, so "a\r\nb\n" gives
        // "a","b", while "a\n\nb" gives "a","","b".
        if (e < text.size() && text[e] == '\r' && e + 1 < text.size() && text[e + 1] == '\n') ++e;
        i = e + 1;
    }
    Changed();
}

// --- Param --------------------------------------------------------------------

void Param::SetValue(const data::Variant& v) {
    value_ = v;
    // Boolean binds as Integer and Blob as Clob. A null variant leaves type_ unchanged, so a null
    // value keeps the type set earlier.
    switch (v.Type()) {
        case data::VarType::String: type_ = ParamType::String; break;
        case data::VarType::Integer:
        case data::VarType::Boolean: type_ = ParamType::Integer; break;
        case data::VarType::Float: type_ = ParamType::Float; break;
        case data::VarType::DateTime: type_ = ParamType::DateTime; break;
        case data::VarType::Blob: type_ = ParamType::Clob; break;
        case data::VarType::Null: break;
    }
}
void Param::SetAsString(std::string_view v) {
    type_ = ParamType::String;
    value_ = data::Variant(v);
}
void Param::SetAsInteger(std::int64_t v) {
    type_ = ParamType::Integer;
    value_ = data::Variant(static_cast<long long>(v));
}
void Param::SetAsFloat(double v) {
    type_ = ParamType::Float;
    value_ = data::Variant(v);
}
void Param::SetAsDateTime(fmt::TDateTime v) {
    type_ = ParamType::DateTime;
    value_ = data::Variant::FromDateTime(v);
}
void Param::SetAsClob(std::string_view v) {
    type_ = ParamType::Clob;
    value_ = data::Variant(v);
}

Param* Params::FindParam(std::string_view name) {
    // Callers mostly spell a name as the text does: compared as bytes first.
    for (Param& p : items_)
        if (p.Name() == name) return &p;
    // The second pass ignores case, so a parameter written ":Titulo" is still found as "titulo".
    for (Param& p : items_)
        if (utf8::SameText(p.Name(), name)) return &p;
    return nullptr;
}
Param& Params::ParamByName(std::string_view name) {
    if (Param* p = FindParam(name)) return *p;
    throw DatabaseError("Parâmetro '" + std::string(name) + "' não encontrado");
}
void Params::ClearValues() {
    for (Param& p : items_) p.Clear();
}

// --- Query --------------------------------------------------------------------

namespace {

std::string QuoteName(std::string_view name) {
    std::string out = "\"";
    for (char c : name) {
        // Embedded double quotes are doubled: a"b becomes "a""b".
        if (c == '"') out += '"';
        out += c;
    }
    return out + "\"";
}

// The type mapping of result columns with a declared type.
bool MapDeclared(std::string_view decl, data::FieldType& type, int& size) {
    std::string d = utf8::UpperAscii(decl);
    int p = -1, s = 0;
    if (std::size_t open = d.find('('); open != std::string::npos) {
        // p stays -1 without parentheses. For "NUMBER(10,2)", atoi reads p 10 after "(" and s 2
        // after the comma, and d is cut back to "NUMBER".
        p = std::atoi(d.c_str() + open + 1);
        if (std::size_t comma = d.find(',', open); comma != std::string::npos) s = std::atoi(d.c_str() + comma + 1);
        d.resize(open);
    }
    d = std::string(utf8::Trim(d));
    using FT = data::FieldType;
    size = 0;
    if (d == "NUMBER" || d == "NUMERIC" || d == "DECIMAL") {
        // No precision, or any decimals, gives Float. Otherwise the digit count picks the integer
        // width: NUMBER(4) is Int16, NUMBER(9) is Int64.
        if (p < 0 || s > 0) type = FT::Float;
        else if (p <= 2) type = FT::Int8;
        else if (p <= 4) type = FT::Int16;
        else if (p <= 8) type = FT::Int32;
        else type = FT::Int64;
    } else if (d == "INTEGER" || d == "INT" || d == "SMALLINT") {
        type = FT::Int64;
    } else if (d == "FLOAT" || d == "REAL" || d == "DOUBLE" || d == "BINARY_DOUBLE") {
        type = FT::Float;
    } else if (d == "DATE" || d.starts_with("TIMESTAMP")) {
        type = FT::DateTime;
    } else if (d == "CLOB" || d == "NCLOB" || d == "LONG" || d == "TEXT") {
        type = FT::Memo;
    } else if (d == "BLOB" || d == "RAW" || d == "LONG RAW") {
        type = FT::Blob;
    } else if (d.find("CHAR") != std::string::npos) {
        type = FT::String;
        // VARCHAR2(30) gives String of size 30; a bare CHAR gives size 0.
        size = p > 0 ? p : 0;
    } else {
        // An unrecognised declared type reports false, so the caller types the column from its
        // values as it does an expression.
        return false;
    }
    return true;
}

bool SameValue(const data::Variant& a, const data::Variant& b) {
    // Null equals only null. Other values compare by their string form, so integer 1 and text "1"
    // match.
    if (a.IsNull() || b.IsNull()) return a.IsNull() && b.IsNull();
    return a.AsString() == b.AsString();
}

// An expression column: a date by the statement's text, else typed by the
// values it gave (text when it gave none).
data::FieldType ExpressionType(const Prepared& p, const std::vector<std::vector<data::Variant>>& rows,
                               std::size_t count, int i) {
    // Columns the translation marks as dates are DateTime whatever values they hold.
    const std::vector<bool>& dates = p.tr.plain.dateColumns;
    if (static_cast<std::size_t>(i) < dates.size() && dates[static_cast<std::size_t>(i)])
        return data::FieldType::DateTime;
    bool anyInt = false, anyFloat = false, anyText = false, anyBlob = false, wide = false;
    for (std::size_t k = 0; k < count; ++k) {
        const data::Variant& v = rows[k][static_cast<std::size_t>(i)];
        switch (v.Type()) {
            case data::VarType::Integer: {
                anyInt = true;
                std::int64_t x = v.AsInteger();
                // One value outside the 32-bit range widens the whole column to Int64.
                wide |= x < INT32_MIN || x > INT32_MAX;
                break;
            }
            case data::VarType::Float: anyFloat = true; break;
            case data::VarType::Blob: anyBlob = true; break;
            case data::VarType::Null: break;
            default: anyText = true;
        }
    }
    // Blob outranks text, text outranks float, float outranks integer. Values 1 and 2.5 give
    // Float, 1 and "x" give String, and only nulls or no rows give String.
    if (anyBlob) return data::FieldType::Blob;
    if (anyText) return data::FieldType::String;
    if (anyFloat) return data::FieldType::Float;
    if (anyInt) return wide ? data::FieldType::Int64 : data::FieldType::Int32;
    return data::FieldType::String;
}

}  // namespace

Query::Query(Connection* conn) : conn_(conn) {
    // Any edit to the text closes an open result, since its fields and rows belong to the old
    // statement.
    sql_.OnChange = [this] {
        paramsStale_ = true;
        prepared_.reset();
        if (Active()) Close();
    };
}

Query::~Query() {
    // Close can throw, and an exception must not leave the destructor.
    try {
        Close();
    } catch (...) {
    }
}

void Query::SetConnection(Connection* c) {
    if (c == conn_) return;
    // The open result and the prepared statement belong to the old connection, so both are dropped
    // before switching.
    Close();
    conn_ = c;
    prepared_.reset();
}

Connection& Query::Conn() const {
    if (!conn_) throw DatabaseError((Name().empty() ? std::string("Query") : Name()) + ": sem conexão");
    return *conn_;
}

db::Params& Query::Params() {
    // Each name in the new text reuses the old Param of that name, ignoring case, which copies its
    // value and type. A name not seen before gets a fresh Param of Unknown type.
    if (paramsStale_) {
        std::vector<Param> old = std::move(params_.items_);
        params_.items_.clear();
        for (std::string& n : dialect::ParamNames(sql_.Text())) {
            auto it = std::find_if(old.begin(), old.end(), [&](const Param& p) { return utf8::SameText(p.Name(), n); });
            params_.items_.push_back(it != old.end() ? *it : Param(n));
        }
        paramsStale_ = false;
    }
    return params_;
}

void Query::SetUpdateTableName(std::string v) {
    if (!v.empty()) dialect::CheckIdentifier(v, "a tabela de atualização");
    updateTable_ = std::move(v);
    pkTable_.clear();
}

Prepared& Query::Statement() {
    Connection& c = Conn();
    // The statement is prepared again when none is held or the connection's epoch differs from the
    // one it was prepared under.
    if (!prepared_ || epoch_ != c.Epoch()) {
        prepared_ = c.Prepare(sql_.Text());
        epoch_ = prepared_->epoch;
    }
    return *prepared_;
}

void Query::Prepare() { Statement(); }

const std::vector<data::Variant>& Query::ParamValues() {
    // prepared_ is read directly, so Statement() must run first, as ExecSQL and ReadRows do.
    const std::vector<std::string>& names = prepared_->tr.params;
    db::Params& ps = Params();
    // The values live in bound_, so repeated runs reuse its memory.
    std::vector<data::Variant>& values = bound_;
    values.resize(names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        // If the i-th Param already has the i-th translated name, it is taken without a search;
        // otherwise it is looked up by name. A name with no Param binds null.
        Param* p = i < static_cast<std::size_t>(ps.Count()) && (ps[static_cast<int>(i)].Name() == names[i] ||
                                                                utf8::SameText(ps[static_cast<int>(i)].Name(), names[i]))
                       ? &ps[static_cast<int>(i)]
                       : ps.FindParam(names[i]);
        values[i] = p ? p->Value() : data::Variant();
    }
    return values;
}

void Query::ExecSQL() {
    Prepared& p = Statement();
    rowsAffected_ = Conn().Run(p, ParamValues(), nullptr);
}

std::size_t Query::ReadRows(bool define) {
    Prepared& p = Statement();
    // Only a plain translation that has result columns can be read into rows; other statements go
    // through ExecSQL.
    if (p.tr.kind != dialect::Translation::Plain || sqlite3_column_count(p.stmts[0]) == 0)
        throw DatabaseError((Name().empty() ? std::string("Query") : Name()) +
                            ": a instrução não retorna um conjunto de linhas");
    sqlite3_stmt* s = p.stmts[0];
    const int n = sqlite3_column_count(s);
    std::size_t count = 0;
    Conn().Run(p, ParamValues(), [&](sqlite3_stmt* st) {
        // Row vectors from an earlier run are overwritten in place and new ones appended only when
        // needed, so only the first count rows are valid.
        if (count == rows_.size()) rows_.emplace_back();
        std::vector<data::Variant>& row = rows_[count++];
        row.resize(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i) engine::ReadColumn(st, i, row[static_cast<std::size_t>(i)]);
    });
    // Fields are kept when the caller does not ask to define them, or when this statement's fields
    // came from declared types only and the column count matches.
    if (!define || (fieldsFor_ == p.id && FieldCount() == n)) return count;
    // Fields built for this statement that include expression columns are kept when the new values
    // give each expression the type it had before.
    if (fieldsOf_ == p.id && FieldCount() == n && KeepsTypes(count)) return count;

    // Reset so that a rebuild which finds an expression column is not marked as fixed.
    fieldsFor_ = 0;
    bool fixed = true;  // every type from a declared column
    data::FieldDefs defs;
    std::vector<Column> columns(static_cast<std::size_t>(n));
    expressions_.assign(static_cast<std::size_t>(n), false);
    for (int i = 0; i < n; ++i) {
        std::string name = sqlite3_column_name(s, i);
        // Two columns of one name: the second is NAME_1, as the dataset needs unique names.
        for (int k = 1; defs.IndexOf(name) >= 0; ++k) name = std::string(sqlite3_column_name(s, i)) + "_" + std::to_string(k);
        data::FieldType type = data::FieldType::String;
        int size = 0;
        const char* decl = sqlite3_column_decltype(s, i);
        // A null decltype (an expression) or an unmapped one types the column from its values.
        const bool declared = decl && MapDeclared(decl, type, size);
        expressions_[static_cast<std::size_t>(i)] = !declared;
        if (!declared) {
            fixed = false;
            type = ExpressionType(p, rows_, count, i);
        }
        // Table and origin names come from SQLite's column metadata. They stay empty for
        // expressions, and writable() skips such columns.
        if (const char* t = sqlite3_column_table_name(s, i)) columns[static_cast<std::size_t>(i)].table = t;
        if (const char* o = sqlite3_column_origin_name(s, i)) columns[static_cast<std::size_t>(i)].origin = o;
        defs.Add(name, type, size);
    }
    // Only a layout in which every column is declared skips the value check when the query is
    // opened again.
    if (fixed) fieldsFor_ = p.id;
    FieldDefs() = std::move(defs);
    columns_ = std::move(columns);
    CreateFields();
    fieldsOf_ = p.id;
    return count;
}

// The same prepared statement gives the same names and declared types: a
// reopen keeps the fields made for it (and the lookups of their names) while
// its expressions come out with the types they had.
bool Query::KeepsTypes(std::size_t rows) const {
    // Declared columns cannot change type for the same statement, so only expression columns are
    // checked against the types of the existing fields.
    for (std::size_t i = 0; i < expressions_.size(); ++i)
        if (expressions_[i] &&
            ExpressionType(*prepared_, rows_, rows, static_cast<int>(i)) != Fields()[static_cast<int>(i)].DataType())
            return false;
    return true;
}

// Rows of a large result are not kept for the next run, however the run
// ends: only a few rows' memory is worth holding.
struct Query::RowsKept {
    std::vector<std::vector<data::Variant>>& rows;
    // Runs on a normal return and on an exception alike. It keeps the first 16 rows and frees the
    // capacity of the rest.
    ~RowsKept() {
        constexpr std::size_t kKept = 16;
        if (rows.size() > kKept) {
            rows.resize(kKept);
            rows.shrink_to_fit();
        }
    }
};

void Query::DoOpen() {
    // Held to the end of the scope, so LoadRow sees every row before the buffer is trimmed.
    const RowsKept kept{rows_};
    const std::size_t count = ReadRows(true);
    for (std::size_t k = 0; k < count; ++k) LoadRow(rows_[k]);
}

void Query::DoClose() {}

std::string Query::UpdateTable() {
    // An explicit name is uppercased (ASCII only). Otherwise the table of the first column that
    // has one is used.
    if (!updateTable_.empty()) return utf8::UpperAscii(updateTable_);
    for (const Column& c : columns_)
        if (!c.table.empty()) return c.table;
    throw DatabaseError((Name().empty() ? std::string("Query") : Name()) +
                        ": não foi possível determinar a tabela de atualização");
}

// The fields that find the row: the InKey ones, else the table's primary key.
std::vector<int> Query::KeyFields(const std::string& table) {
    std::vector<int> keys;
    // Fields flagged InKey take precedence over the table's primary key.
    for (const auto& f : Fields())
        if (f->ProviderFlags().InKey) keys.push_back(f->Index());
    if (!keys.empty()) return keys;
    // The primary-key lookup is cached per table; SetUpdateTableName clears pkTable_ to force a
    // new lookup.
    if (pkTable_ != table) {
        pkCache_.clear();
        pkTable_ = table;
        // pk > 0 keeps only the key columns, ordered by their position in the key.
        auto p = Conn().PrepareNative("SELECT name FROM pragma_table_info(?1) WHERE pk > 0 ORDER BY pk", {"T"});
        std::vector<std::string> pk;
        Conn().Run(*p, {data::Variant(table)}, [&](sqlite3_stmt* s) {
            pk.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)));
        });
        for (const std::string& col : pk) {
            for (std::size_t i = 0; i < columns_.size(); ++i)
                if (utf8::SameText(columns_[i].table, table) && utf8::SameText(columns_[i].origin, col))
                    pkCache_.push_back(static_cast<int>(i));
        }
        // If the matched columns do not equal the key in number, the cache is emptied and the
        // check below raises, so rows are never located by part of a key.
        if (pkCache_.size() != pk.size()) pkCache_.clear();
    }
    if (pkCache_.empty())
        throw DatabaseError((Name().empty() ? std::string("Query") : Name()) +
                            ": nenhum campo chave para gravar na tabela " + table);
    return pkCache_;
}

void Query::WriteUpdate(data::DataSet&, const data::UpdateRecord& change) {
    const std::string table = UpdateTable();
    // An insert needs no key; KeyFields could raise for a table without one.
    const std::vector<int> keys = change.Kind == data::UpdateKind::Insert ? std::vector<int>{} : KeyFields(table);
    std::string sql;
    std::vector<std::string> names;
    std::vector<data::Variant> values;
    auto column = [&](int i) -> const std::string& {
        const Column& c = columns_.at(static_cast<std::size_t>(i));
        return c.origin;
    };
    auto writable = [&](int i) {
        const Column& c = columns_.at(static_cast<std::size_t>(i));
        return !c.origin.empty() && utf8::SameText(c.table, table) && Fields()[i].ProviderFlags().InUpdate;
    };
    // The n-th bound value gets the name Pn and the placeholder ?n, so names and values stay
    // aligned for PrepareNative.
    auto bind = [&](const data::Variant& v) {
        names.push_back("P" + std::to_string(names.size() + 1));
        values.push_back(v);
        return "?" + std::to_string(names.size());
    };
    auto where = [&] {
        std::string w;
        for (int k : keys) {
            // IS rather than = lets a key whose old value is null still match its row.
            w += (w.empty() ? " WHERE " : " AND ") + QuoteName(column(k)) + " IS " +
                 bind(change.OldValues.at(static_cast<std::size_t>(k)));
        }
        return w;
    };
    const int n = FieldCount();
    switch (change.Kind) {
        case data::UpdateKind::Insert: {
            std::string cols, vals;
            for (int i = 0; i < n; ++i) {
                // Null new values are left out so the table's defaults apply; when none remain,
                // the insert uses DEFAULT VALUES.
                if (!writable(i) || change.NewValues.at(static_cast<std::size_t>(i)).IsNull()) continue;
                cols += (cols.empty() ? "" : ", ") + QuoteName(column(i));
                vals += (vals.empty() ? "" : ", ") + bind(change.NewValues[static_cast<std::size_t>(i)]);
            }
            sql = "INSERT INTO " + QuoteName(table) +
                  (cols.empty() ? " DEFAULT VALUES" : " (" + cols + ") VALUES (" + vals + ")");
            break;
        }
        case data::UpdateKind::Modify: {
            std::string set;
            for (int i = 0; i < n; ++i) {
                if (!writable(i) || !change.Changed(i)) continue;
                set += (set.empty() ? "" : ", ") + QuoteName(column(i)) + " = " +
                       bind(change.NewValues.at(static_cast<std::size_t>(i)));
            }
            // An update that changes no writable column runs nothing.
            if (set.empty()) return;
            // With key field 0 (old value 7) and field 2 changed to "x", this builds UPDATE "T"
            // SET "B" = ?1 WHERE "ID" IS ?2, bound as P1 "x" and P2 7.
            sql = "UPDATE " + QuoteName(table) + " SET " + set;
            sql += where();
            break;
        }
        case data::UpdateKind::Delete:
            sql = "DELETE FROM " + QuoteName(table) + where();
            break;
    }
    auto p = Conn().PrepareNative(sql, names);
    std::int64_t changed = Conn().Run(*p, values, nullptr);
    // For UPDATE and DELETE, 0 rows or more than 1 row raises, because the key matched no row or
    // more than one.
    if (change.Kind != data::UpdateKind::Insert && changed != 1)
        throw DatabaseError("A gravação em " + table + " alcançou " + std::to_string(changed) +
                            " registros em vez de 1");
}

void Query::DoWriteChange(const data::UpdateRecord& change) { WriteUpdate(*this, change); }

void Query::DoRefreshRecord(std::vector<data::Variant>& values) {
    // The keys are taken before the rerun, which uses define false so the current fields and their
    // values stay in place for the comparison.
    const std::vector<int> keys = KeyFields(UpdateTable());
    const RowsKept kept{rows_};
    const std::size_t count = ReadRows(false);
    for (std::size_t k = 0; k < count; ++k) {
        const std::vector<data::Variant>& r = rows_[k];
        // A row matches when every key column equals the current record's field by SameValue, with
        // a null field compared as null.
        bool match = std::all_of(keys.begin(), keys.end(), [&](int k) {
            const data::Field& f = Fields()[k];
            return SameValue(r.at(static_cast<std::size_t>(k)), f.IsNull() ? data::Variant() : f.Value());
        });
        if (match) {
            // The first matching row is copied, and any later match is ignored.
            values = r;
            return;
        }
    }
    throw DatabaseError((Name().empty() ? std::string("Query") : Name()) +
                        ": o registro não foi encontrado para ser lido de novo");
}

}  // namespace korva::db
