#pragma once
// A dataset: rows of typed fields with a current record, the states inactive,
// browse, edit and insert, the events in the order a user of such a layer
// expects, and an optional log of cached updates.
//
// Event order:
//   Open    BeforeOpen, AfterOpen, AfterScroll
//   Close   BeforeClose, AfterClose (a pending edit is dropped without Cancel events)
//   Append/Insert  BeforeInsert, BeforeScroll, OnNewRecord, AfterInsert, AfterScroll
//   Edit    BeforeEdit, AfterEdit (on an empty dataset Edit inserts)
//   Post    BeforePost, (required-field check, store), AfterPost
//   Cancel  BeforeCancel, AfterCancel
//   Delete  BeforeDelete, BeforeScroll, AfterDelete, AfterScroll (inserting: Cancel)
//   First/Last  BeforeScroll, AfterScroll; SetRecNo the same when it moves
//   Next/Prior  BeforeScroll, and AfterScroll unless already at Eof/Bof
// Moving away from an edited record posts it when modified, else cancels it;
// a field written in browse state raises.
//
// A derived dataset (a database query) fills the rows in DoOpen and re-reads
// a row in DoRefreshRecord; with cached updates off it writes each change
// through DoWriteChange as it is posted or deleted.
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/data/field.h"
#include "platform/data/rowstore.h"
#include "platform/data/variant.h"

namespace korva::data {

class RowStore;

enum class DataSetState { Inactive, Browse, Edit, Insert };

struct FieldDef {
    std::string Name;
    FieldType DataType = FieldType::String;
    int Size = 0;  // text capacity in characters; 0 is unlimited
    bool Required = false;
};

class FieldDefs {
public:
    void Add(std::string_view name, FieldType type, int size = 0, bool required = false);
    void Clear() { defs_.clear(); }
    int Count() const { return static_cast<int>(defs_.size()); }
    const FieldDef& operator[](int i) const { return defs_.at(static_cast<std::size_t>(i)); }
    int IndexOf(std::string_view name) const;  // -1 when absent (case-insensitive)
    auto begin() const { return defs_.begin(); }
    auto end() const { return defs_.end(); }

private:
    std::vector<FieldDef> defs_;
};

// The fields of a dataset by position.
class FieldList {
public:
    Field& operator[](int i) const { return *items_.at(static_cast<std::size_t>(i)); }
    int Count() const { return static_cast<int>(items_.size()); }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

private:
    friend class DataSet;
    std::vector<std::unique_ptr<Field>> items_;
};

enum class UpdateKind { Insert, Modify, Delete };

// One logged change, by field position. An insert has null old values and a
// delete null new values.
struct UpdateRecord {
    UpdateKind Kind = UpdateKind::Insert;
    std::vector<Variant> OldValues;
    std::vector<Variant> NewValues;
    // A modified field (old and new differ); always true for an insert.
    bool Changed(int field) const;
};

// Writes changes back to where the rows came from (the database layer).
class UpdateWriter {
public:
    virtual ~UpdateWriter() = default;
    virtual void WriteUpdate(DataSet& ds, const UpdateRecord& change) = 0;
};

class DataSet {
public:
    using Event = std::function<void(DataSet&)>;

    DataSet();
    virtual ~DataSet();
    DataSet(const DataSet&) = delete;
    DataSet& operator=(const DataSet&) = delete;

    // Names the dataset in error messages.
    const std::string& Name() const { return name_; }
    void SetName(std::string v) { name_ = std::move(v); }

    DataSetState State() const { return state_; }
    bool Active() const { return state_ != DataSetState::Inactive; }
    void SetActive(bool v);
    void Open();
    void Close();

    void First();
    void Next();
    void Prior();
    void Last();
    bool Eof() const { return eof_; }
    bool Bof() const { return bof_; }
    bool IsEmpty() const { return order_.empty(); }
    int RecordCount() const;
    // 1-based position of the current record, 0 when there is none.
    int RecNo() const;
    void SetRecNo(int v);

    void Append();
    void Insert();
    void Edit();
    void Post();
    void Cancel();
    void Delete();
    // A field was written since the record entered edit or insert state.
    bool Modified() const { return modified_; }

    // Re-reads the current record from its source (DoRefreshRecord).
    void RefreshRecord();

    // The value of field (by position) in the record at the 1-based
    // position, without moving to it: for views that show every row. The
    // current record in edit state shows its edited values. Null outside the
    // rows.
    Variant ValueAt(int recno, int field) const;

    data::FieldDefs& FieldDefs() { return fieldDefs_; }
    const data::FieldDefs& FieldDefs() const { return fieldDefs_; }
    const FieldList& Fields() const { return fields_; }
    int FieldCount() const { return fields_.Count(); }
    // Looked up for every value read or written, so the common case (the
    // same name text as last time) stays inline.
    Field& FieldByName(std::string_view name) const {  // raises korva::FieldNotFound
        if (Field* f = FindField(name)) return *f;
        NotFound(name);
    }
    Field* FindField(std::string_view name) const {  // nullptr when absent
        const NameCacheEntry& e = nameCache_[CacheSet(name.data())][0];
        if (e.field && e.data == name.data() && e.size == name.size() && SameBytes(e.name, name.data(), name.size()))
            return e.field;
        return FindFieldSlow(name);
    }
    std::vector<std::string> GetFieldNames() const;

    // The parameters of the statement whose rows the dataset holds (a
    // query's, matched without regard to case); a dataset that stands in for
    // a query keeps the values its owner sets. Reading a parameter the
    // dataset does not have raises.
    virtual Variant ParamValue(std::string_view name);
    virtual void SetParamValue(std::string_view name, const Variant& value);

    void DisableControls() { ++disableCount_; }
    void EnableControls() {
        if (disableCount_ > 0) --disableCount_;
    }
    bool ControlsDisabled() const { return disableCount_ > 0; }

    // Cached updates: posted and deleted rows are logged instead of written.
    bool CachedUpdates() const { return cachedUpdates_; }
    void SetCachedUpdates(bool v);
    bool UpdatesPending() const;
    // The logged change of the current record: Insert for a record posted as
    // new and not yet applied; none for a record as the source holds it (or
    // no current record).
    std::optional<UpdateKind> UpdateStatus() const;
    // Hands every logged change, in the order made, to the writer. Raises on
    // the first failure and keeps the log whole, so a retry after a rollback
    // applies everything again. The log stays until CommitUpdates.
    void ApplyUpdates(UpdateWriter& writer);
    // Confirms the applied changes: the log is cleared.
    void CommitUpdates();
    // Drops every logged change: the rows are as they were before it.
    void CancelUpdates();

    Event BeforeOpen, AfterOpen, BeforeClose, AfterClose;
    Event BeforeInsert, AfterInsert, OnNewRecord;
    Event BeforeEdit, AfterEdit;
    Event BeforePost, AfterPost;
    Event BeforeCancel, AfterCancel;
    Event BeforeDelete, AfterDelete;
    Event BeforeScroll, AfterScroll;

    // The row the fields show now (the record being edited, else the current
    // one), for a reader of many fields of it (Field::AsStringViewAt); false
    // when they show none. It stands while the dataset stays where it is.
    bool FieldRow(std::uint32_t& row) const { return ValueRow(row); }

protected:
    // Called by Open between BeforeOpen and AfterOpen. The default makes the
    // fields from FieldDefs with no rows; a query sets FieldDefs, calls
    // CreateFields and then LoadRow for each row it reads.
    virtual void DoOpen();
    virtual void DoClose() {}
    // Fills values (one a field) with the current record as its source holds
    // it now; the default raises (a memory table has no other source).
    virtual void DoRefreshRecord(std::vector<Variant>& values);
    // With cached updates off, writes one posted or deleted change to the
    // source before it is stored; raising leaves the record as it was.
    virtual void DoWriteChange(const UpdateRecord& change);

    // Makes the fields from FieldDefs. A field of a name seen before is kept
    // (with its flags, taking the new type), so references to it stay valid
    // across Close and Open even when a column's type comes out otherwise.
    void CreateFields();
    // Appends one stored row while opening (values in field order).
    void LoadRow(const std::vector<Variant>& values);
    // Removes every row and the change log (an open dataset stays open).
    void ClearRows();

    [[noreturn]] void Fail(std::string_view message) const;
    void CheckActive() const;

private:
    friend class Field;

    void CheckBrowseMode();
    void Fire(const Event& e) {
        if (e) e(*this);
    }
    void BeginInsert(bool append);
    void ScrollTo(int pos, bool eof, bool bof);
    bool HasRecord() const {
        return state_ != DataSetState::Inactive && cur_ >= 0 && static_cast<std::size_t>(cur_) < order_.size();
    }
    std::uint32_t CurrentRow() const { return order_[static_cast<std::size_t>(cur_)]; }

    // Field access from Field. The record being edited or inserted is a row
    // of the store of its own (editRow_), put in place by Post; so reading
    // and writing it costs the same as reading a stored row.
    bool Editing() const { return state_ == DataSetState::Edit || state_ == DataSetState::Insert; }
    // The row the fields show: the edited record, else the current one.
    bool ValueRow(std::uint32_t& row) const {
        if (Editing()) {
            row = editRow_;
            return true;
        }
        if (!HasRecord()) return false;
        row = CurrentRow();
        return true;
    }
    void CheckEditing() const {
        if (!Editing()) NotEditing();
    }
    [[noreturn]] void NotEditing() const;

    std::uint32_t NewRow();
    void Release(std::uint32_t row);
    void Snapshot();
    UpdateRecord MakeUpdate(UpdateKind kind, std::uint32_t row, const std::uint32_t* original) const;
    std::vector<Variant> StoredRow(std::uint32_t row) const;
    // The stored row holding the values from before the logged change of
    // the row now at `row`, or nullptr.
    const std::uint32_t* Original(std::uint32_t row) const;

    std::string name_;
    std::vector<std::pair<std::string, Variant>> paramValues_;
    DataSetState state_ = DataSetState::Inactive;
    data::FieldDefs fieldDefs_;
    FieldList fields_;
    // Case-insensitive name lookup: open addressing over the fields.
    std::vector<std::int32_t> lookup_;
    std::vector<std::uint64_t> lookupHash_;
    // Callers name fields with the same literal again and again: the last
    // names seen at an address find their field after one comparison. Two
    // ways a set, so that a few names falling into one set do not evict
    // each other on every row.
    struct NameCacheEntry {
        const char* data = nullptr;
        std::size_t size = 0;
        const char* name = nullptr;  // the field's own name
        Field* field = nullptr;
    };
    // A return row alone is written and read by some eighty names a record.
    static constexpr std::size_t kNameCacheSets = 256;
    mutable NameCacheEntry nameCache_[kNameCacheSets][2];
    static std::size_t CacheSet(const char* p) {
        return static_cast<std::size_t>((reinterpret_cast<std::uintptr_t>(p) * 0x9E3779B97F4A7C15ull) >> 56);
    }
    // The address alone proves nothing (a caller's buffer is reused for other
    // names): the bytes are compared too.
    static bool SameBytes(const char* a, const char* b, std::size_t n) {
        if (n < 8) return n == 0 || std::memcmp(a, b, n) == 0;
        std::uint64_t x, y;
        for (std::size_t i = 0; i + 8 < n; i += 8) {
            std::memcpy(&x, a + i, 8);
            std::memcpy(&y, b + i, 8);
            if (x != y) return false;
        }
        std::memcpy(&x, a + n - 8, 8);
        std::memcpy(&y, b + n - 8, 8);
        return x == y;
    }
    Field* FindFieldSlow(std::string_view name) const;
    [[noreturn]] void NotFound(std::string_view name) const;
    Field* FindFieldByHash(std::string_view name) const;

    std::unique_ptr<RowStore> store_;
    std::vector<std::uint32_t> order_;  // position -> stored row
    std::vector<std::uint32_t> spare_;  // stored rows no longer referenced
    int cur_ = 0;
    bool eof_ = true, bof_ = true;
    int savedCur_ = 0;  // position before Insert/Append, for Cancel
    bool savedEof_ = true, savedBof_ = true;
    int insertPos_ = 0;

    std::uint32_t editRow_ = 0;
    std::vector<unsigned char> blobMod_;  // per field, while editing
    bool modified_ = false;
    int disableCount_ = 0;

    // One entry a changed row: where the row is now and, for a modify or a
    // delete, the stored row as it was first. Originals are never written.
    struct LogEntry {
        UpdateKind kind;
        std::uint32_t row;
        std::uint32_t original;
        bool live;
    };
    bool cachedUpdates_ = false;
    // Set by the default DoWriteChange: a dataset that does not write its
    // changes anywhere is spared building a change record on every post.
    bool writesNothing_ = false;
    std::vector<LogEntry> log_;
    std::unordered_map<std::uint32_t, std::size_t> logIndex_;  // current row -> live entry
    std::vector<std::uint32_t> orderSnapshot_;
    bool haveSnapshot_ = false;
};

std::string_view Field::AsStringView(std::string& buffer) const {
    std::uint32_t row;
    if (!owner_->ValueRow(row)) return {};
    return AsStringViewAt(row, buffer);
}

std::string_view Field::AsStringViewAt(std::uint32_t row, std::string& buffer) const {
    if (RowStore::IsNull(*column_, row)) return {};
    if (type_ == FieldType::String || IsBlobType(type_)) [[likely]]
        return RowStore::GetText(*column_, row);
    return TextOfAt(row, buffer);
}

std::int64_t Field::AsIntegerAt(std::uint32_t row) const {
    if (RowStore::IsNull(*column_, row)) return 0;
    if (IsIntegerType(type_)) [[likely]]
        return RowStore::GetInt(*column_, row);
    return IntegerOfAt(row);
}

double Field::AsFloatAt(std::uint32_t row) const {
    if (RowStore::IsNull(*column_, row)) return 0;
    if (type_ == FieldType::Float || type_ == FieldType::DateTime) return RowStore::GetFloat(*column_, row);
    if (IsIntegerType(type_)) return static_cast<double>(RowStore::GetInt(*column_, row));
    return FloatOfAt(row);
}

}  // namespace korva::data
