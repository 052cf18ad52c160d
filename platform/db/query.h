#pragma once
// A dataset over one statement of the connection.
//
//   Query q(&conn);
//   q.SQL().Add("SELECT DESCRICAO FROM KORVA_FIN.INSTRUCAO_COBRANCA");
//   q.SQL().Add("WHERE CODIGO_INSTRUCAO_COBRANCA = :1");
//   q.ParamByName("1").SetAsInteger(6);
//   q.Open();                       // every row is read at once
//   std::string d = q.FieldByName("DESCRICAO").AsString();
//
// Parameters are found by name without regard to case. A text parameter that
// is empty binds as null, as Oracle holds it. Result columns are typed by the
// connection's mapping: NUMBER(p,s) with decimals as Float, whole numbers of
// up to 2, 4 and 8 digits as Int8, Int16 and Int32 (wider ones Int64), DATE
// as DateTime, CLOB as Memo.
//
// Cached updates are written by ApplyUpdates as INSERT, UPDATE and DELETE on
// the update table (UpdateTableName, else the table of the first column),
// the row found by the InKey fields (else the table's primary key). An UPDATE
// writes only the changed columns. Columns that do not come from the update
// table (computed ones) are never written.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/data/dataset.h"
#include "platform/db/connection.h"

namespace korva::db {

// Statement text as editable lines; Text() joins them with line breaks.
class SqlLines {
public:
    int Count() const { return static_cast<int>(lines_.size()); }
    const std::string& operator[](int i) const { return lines_.at(static_cast<std::size_t>(i)); }
    void Set(int i, std::string line);
    void Add(std::string line);
    void Insert(int i, std::string line);
    void Delete(int i);
    void Clear();
    std::string Text() const;
    // Replaces every line; CR LF, CR or LF end a line.
    void SetText(std::string_view text);
    auto begin() const { return lines_.begin(); }
    auto end() const { return lines_.end(); }

    std::function<void()> OnChange;

private:
    void Changed() {
        if (OnChange) OnChange();
    }
    std::vector<std::string> lines_;
};

enum class ParamType { Unknown, String, Integer, Float, DateTime, Clob };

class Param {
public:
    explicit Param(std::string name) : name_(std::move(name)) {}

    const std::string& Name() const { return name_; }
    ParamType DataType() const { return type_; }
    void SetDataType(ParamType t) { type_ = t; }

    bool IsNull() const { return value_.IsNull(); }
    // Null, keeping the declared type.
    void Clear() { value_ = data::Variant(); }
    const data::Variant& Value() const { return value_; }
    // Takes the variant's own type (a string as String, a date-time as DateTime...).
    void SetValue(const data::Variant& v);

    void SetAsString(std::string_view v);
    void SetAsInteger(std::int64_t v);
    void SetAsFloat(double v);
    void SetAsDateTime(fmt::TDateTime v);
    void SetAsClob(std::string_view v);
    std::string AsString() const { return value_.AsString(); }
    std::int64_t AsInteger() const { return value_.AsInteger(); }
    double AsFloat() const { return value_.AsFloat(); }
    fmt::TDateTime AsDateTime() const { return value_.AsDateTime(); }

private:
    std::string name_;
    ParamType type_ = ParamType::Unknown;
    data::Variant value_;
};

class Params {
public:
    int Count() const { return static_cast<int>(items_.size()); }
    Param& operator[](int i) { return items_.at(static_cast<std::size_t>(i)); }
    const Param& operator[](int i) const { return items_.at(static_cast<std::size_t>(i)); }
    Param* FindParam(std::string_view name);
    Param& ParamByName(std::string_view name);  // raises DatabaseError when absent
    void ClearValues();
    auto begin() { return items_.begin(); }
    auto end() { return items_.end(); }

private:
    friend class Query;
    std::vector<Param> items_;
};

class Query : public data::DataSet, public data::UpdateWriter {
public:
    explicit Query(Connection* conn = nullptr);
    ~Query() override;

    Connection* GetConnection() const { return conn_; }
    void SetConnection(Connection* c);

    SqlLines& SQL() { return sql_; }
    const SqlLines& SQL() const { return sql_; }

    // Rebuilt from the text when the SQL changes; values of parameters that
    // keep their name are kept.
    db::Params& Params();
    Param& ParamByName(std::string_view name) { return Params().ParamByName(name); }
    Param* FindParam(std::string_view name) { return Params().FindParam(name); }
    // The statement's own parameters; a name the statement does not have raises.
    data::Variant ParamValue(std::string_view name) override { return ParamByName(name).Value(); }
    void SetParamValue(std::string_view name, const data::Variant& value) override {
        ParamByName(name).SetValue(value);
    }

    // Runs a statement that returns no rows (DML, a PL/SQL block, SET ROLE).
    void ExecSQL();
    std::int64_t RowsAffected() const { return rowsAffected_; }

    // Prepares now (Open and ExecSQL prepare on first use anyway).
    void Prepare();

    const std::string& UpdateTableName() const { return updateTable_; }
    void SetUpdateTableName(std::string v);

    using data::DataSet::ApplyUpdates;
    // Applies the cached updates to the update table.
    void ApplyUpdates() { data::DataSet::ApplyUpdates(*this); }
    void WriteUpdate(data::DataSet& ds, const data::UpdateRecord& change) override;

protected:
    void DoOpen() override;
    void DoClose() override;
    void DoRefreshRecord(std::vector<data::Variant>& values) override;
    void DoWriteChange(const data::UpdateRecord& change) override;

private:
    struct Column {
        std::string table;   // origin table as the engine names it ("" for an expression)
        std::string origin;  // origin column
    };
    Connection& Conn() const;
    Prepared& Statement();
    const std::vector<data::Variant>& ParamValues();
    // Runs the statement into rows_; the number of rows it gave.
    std::size_t ReadRows(bool define);
    bool KeepsTypes(std::size_t rows) const;
    std::vector<int> KeyFields(const std::string& table);
    std::string UpdateTable();

    Connection* conn_;
    SqlLines sql_;
    db::Params params_;
    bool paramsStale_ = true;
    PreparedPtr prepared_;
    std::uint64_t epoch_ = 0;
    std::string text_;  // the text prepared_ belongs to
    std::int64_t rowsAffected_ = 0;
    std::string updateTable_;
    std::vector<Column> columns_;
    std::vector<int> pkCache_;
    // The fields were made for this prepared statement from declared types
    // only, so a reopen keeps them as they are.
    std::uint64_t fieldsFor_ = 0;
    // The prepared statement the fields were last made for, and which of
    // its columns are expressions (typed by their values).
    std::uint64_t fieldsOf_ = 0;
    std::vector<bool> expressions_;
    std::string pkTable_;
    // The rows of the last run and the values bound to it, kept so that a
    // query reopened for every record of a file reuses their memory.
    std::vector<std::vector<data::Variant>> rows_;
    std::vector<data::Variant> bound_;
    struct RowsKept;
};

}  // namespace korva::db
