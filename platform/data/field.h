#pragma once
// A column of a dataset, seen at the dataset's current record. A field holds no
// value of its own: in browse state it reads the stored row, in edit and insert
// state the record buffer that Post stores.
//
// Writes convert to the field's own type with the library's format settings:
// text written to a numeric or date field converts strictly (empty text leaves
// the field null); a non-numeric text read as a number raises
// korva::ConversionError; a null reads as 0, "" or false. A text longer than a
// text field's Size raises rather than being cut silently.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/base/errors.h"
#include "platform/data/fieldtype.h"
#include "platform/data/rowstore.h"
#include "platform/data/variant.h"

namespace korva::data {

class DataSet;

// How a change of the field is written back: InUpdate (the column is written),
// InWhere (the old value finds the row), InKey (the column is part of the key).
struct ProviderFlags {
    bool InUpdate = true;
    bool InWhere = true;
    bool InKey = false;
};

// A dataset operation asked in a state that does not allow it, or a value a
// field cannot hold.
class DataSetError : public korva::Error {
public:
    using korva::Error::Error;
};

class Field {
public:
    Field(DataSet& owner, int index, std::string name, FieldType type, int size);
    Field(const Field&) = delete;
    Field& operator=(const Field&) = delete;

    const std::string& FieldName() const { return name_; }
    FieldType DataType() const { return type_; }
    int Index() const { return index_; }
    // Text capacity in characters (0: unlimited); 0 for other types.
    int Size() const { return size_; }
    DataSet& Owner() const { return *owner_; }

    bool IsNull() const;
    void Clear();

    std::string AsString() const;
    // AsString into out, reusing its buffer (for readers of every row).
    void AsStringInto(std::string& out) const;
    // AsString without a copy where the stored text serves (a text, memo or
    // blob field; valid until the table is written); the text of another
    // type is put in buffer and seen there. Inline, in dataset.h: a writer
    // reads every field of every row through it.
    inline std::string_view AsStringView(std::string& buffer) const;
    // AsStringView of the row DataSet::FieldRow gave.
    inline std::string_view AsStringViewAt(std::uint32_t row, std::string& buffer) const;
    void SetAsString(std::string_view v);
    std::int64_t AsInteger() const;
    void SetAsInteger(std::int64_t v);
    double AsFloat() const;
    // AsInteger and AsFloat of the row DataSet::FieldRow gave. Inline, in
    // dataset.h, for a number stored as one: a writer reads them for every row.
    inline std::int64_t AsIntegerAt(std::uint32_t row) const;
    inline double AsFloatAt(std::uint32_t row) const;
    void SetAsFloat(double v);
    fmt::TDateTime AsDateTime() const;
    void SetAsDateTime(fmt::TDateTime v);
    bool AsBoolean() const;
    void SetAsBoolean(bool v);

    // The value in the field's own type (Int8..Int64 as Integer, Memo as
    // String, Blob as Blob); SetValue converts from the variant's type.
    Variant Value() const;
    void SetValue(const Variant& v);

    // The row as it was before the change now pending (the cached-update log's
    // original, else the stored row), and the value being written (the record
    // buffer in edit and insert state, else the stored row).
    Variant OldValue() const;
    Variant NewValue() const;
    // A blob or memo written since the record entered edit or insert state.
    bool BlobModified() const;

    // The text a control shows: a number by the display format when one is
    // set (fmt::FormatFloat), a date-time as DateTimeToStr, else AsString.
    // The second form shows another value of this field's column (another
    // row of a grid).
    std::string DisplayText() const { return DisplayText(Value()); }
    std::string DisplayText(const Variant& v) const;

    bool Required() const { return required_; }
    void SetRequired(bool v) { required_ = v; }
    const std::string& DisplayFormat() const { return displayFormat_; }
    void SetDisplayFormat(std::string v) { displayFormat_ = std::move(v); }
    const data::ProviderFlags& ProviderFlags() const { return providerFlags_; }
    void SetProviderFlags(data::ProviderFlags v) { providerFlags_ = v; }

private:
    friend class DataSet;
    // Converts v to this field's storage type (raises on a bad value).
    Variant Coerce(const Variant& v) const;
    // Stores v at a row of the store as Coerce would, without the copy where
    // v already has the storage type (a query's rows as they are read).
    void Load(std::uint32_t row, const Variant& v) const;
    Variant FromText(std::string_view s) const;
    // The field's column in its dataset's store, kept so that a read of a
    // row goes to it straight (DataSet::CreateFields binds it).
    void BindColumn();
    // AsStringViewAt of a field that is not text: out of line, so the text
    // path stays small enough to inline.
    std::string_view TextOfAt(std::uint32_t row, std::string& buffer) const;
    // AsIntegerAt and AsFloatAt of a value not stored as that number.
    std::int64_t IntegerOfAt(std::uint32_t row) const;
    double FloatOfAt(std::uint32_t row) const;
    void CheckLength(std::string_view s) const;
    std::int64_t CheckRange(std::int64_t i) const;
    void Store(Variant v);
    void Written();

    DataSet* owner_;
    const RowStore::Column* column_ = nullptr;
    int index_;
    std::string name_;
    FieldType type_;
    int size_;
    bool required_ = false;
    std::string displayFormat_;
    data::ProviderFlags providerFlags_;
};

}  // namespace korva::data
