/*
 * Reads and writes a dataset field's value against its owner's row store. Every read asks the
 * owner for the row the fields show (the edit buffer row while editing, else the current stored
 * row) and goes to the bound column, with null or no row giving an empty value. Every write first
 * checks edit or insert state. It then converts the value to the field's type, checking text
 * length and integer range, stores it in the owner's edit row, and marks the owner modified
 * through Written. Load is the separate path for filling rows: it neither checks state nor marks
 * anything.
 */
#include "platform/data/field.h"

#include <limits>
#include <utility>

#include "platform/base/utf8.h"
#include "platform/data/dataset.h"
#include "platform/data/rowstore.h"

namespace korva::data {

// Gives the type names used in range errors; a value outside the enum reads as "?".
const char* FieldTypeName(FieldType t) {
    switch (t) {
        case FieldType::String: return "String";
        case FieldType::Int8: return "Shortint";
        case FieldType::Int16: return "Smallint";
        case FieldType::Int32: return "Integer";
        case FieldType::Int64: return "Largeint";
        case FieldType::Float: return "Float";
        case FieldType::DateTime: return "DateTime";
        case FieldType::Boolean: return "Boolean";
        case FieldType::Memo: return "Memo";
        case FieldType::Blob: return "Blob";
    }
    return "?";
}

// Only a String field keeps a size, so a Memo or Blob never has a length limit.
Field::Field(DataSet& owner, int index, std::string name, FieldType type, int size)
    : owner_(&owner),
      index_(index),
      name_(std::move(name)),
      type_(type),
      size_(type == FieldType::String ? size : 0) {}

namespace {
template <typename T>
constexpr std::pair<std::int64_t, std::int64_t> Limits() {
    return {std::numeric_limits<T>::min(), std::numeric_limits<T>::max()};
}
// Gives the bounds for Int8, Int16 and Int32; every other type, Int64 included, gets the full
// 64-bit range.
std::pair<std::int64_t, std::int64_t> IntRange(FieldType t) {
    switch (t) {
        case FieldType::Int8: return Limits<std::int8_t>();
        case FieldType::Int16: return Limits<std::int16_t>();
        case FieldType::Int32: return Limits<std::int32_t>();
        default: return Limits<std::int64_t>();
    }
}
}  // namespace

void Field::CheckLength(std::string_view s) const {
    // Bytes never count fewer than characters, so most texts need no count.
    if (size_ <= 0 || s.size() <= static_cast<std::size_t>(size_)) return;
    // The count runs only when the bytes exceed the size: with Size 10, a 12-byte text of 10
    // two-byte-free characters passes, and one of 11 characters raises.
    std::size_t n = utf8::Length(s);
    if (n > static_cast<std::size_t>(size_))
        throw DataSetError("Campo '" + name_ + "': o texto de " + std::to_string(n) + " caracteres não cabe em " +
                           std::to_string(size_));
}

// Returns the value unchanged so that callers can check and store in one expression; for an Int8
// field, 200 raises.
std::int64_t Field::CheckRange(std::int64_t i) const {
    const auto [lo, hi] = IntRange(type_);
    if (i < lo || i > hi)
        throw ConversionError("Campo '" + name_ + "': o valor " + fmt::IntToStr(i) + " está fora da faixa de " +
                              FieldTypeName(type_));
    return i;
}

// Memo and Blob take any text with no length check; only String is limited by Size.
Variant Field::FromText(std::string_view s) const {
    switch (type_) {
        case FieldType::String: CheckLength(s); return Variant(s);
        case FieldType::Memo: return Variant(s);
        case FieldType::Blob: return Variant::FromBlob(std::string(s));
        default: break;
    }
    // Empty text in a numeric, date or boolean field means no value.
    if (s.empty()) return Variant();
    switch (type_) {
        case FieldType::Float: return Variant(fmt::StrToFloat(s));
        case FieldType::DateTime: return Variant::FromDateTime(conv::StrToDateTime(s));
        case FieldType::Boolean: return Variant(conv::StrToBool(s));
        // This branch covers every integer type: the text is parsed as a 64-bit value and then
        // checked against the field's own range.
        default: return Variant(static_cast<long long>(CheckRange(fmt::StrToInt(s))));
    }
}

// A null passes through for any type. A string for a text field is returned as it is. A string for
// any other type goes through FromText, so empty text becomes null.
Variant Field::Coerce(const Variant& v) const {
    if (v.IsNull()) return v;
    if (v.Type() == VarType::String) {
        if (type_ == FieldType::String || type_ == FieldType::Memo) {
            if (type_ == FieldType::String) CheckLength(std::get<std::string>(v.v_));
            return v;
        }
        return FromText(std::get<std::string>(v.v_));
    }
    switch (type_) {
        case FieldType::String: {
            std::string s = v.AsString();
            CheckLength(s);
            return Variant(std::move(s));
        }
        case FieldType::Memo: return Variant(v.AsString());
        case FieldType::Blob:
            if (v.Type() == VarType::Blob) return v;
            return Variant::FromBlob(v.AsString());
        case FieldType::Float: return Variant(v.AsFloat());
        case FieldType::DateTime: return Variant::FromDateTime(v.AsDateTime());
        case FieldType::Boolean: return Variant(v.AsBoolean());
        default: return Variant(static_cast<long long>(CheckRange(v.AsInteger())));
    }
}

// Writes straight to the store when the variant already holds the storage type. Other
// combinations, such as a boolean, a date-time variant or a string for a numeric field, fall back
// to Coerce and the generic Set.
void Field::Load(std::uint32_t row, const Variant& v) const {
    RowStore& store = *owner_->store_;
    switch (v.Type()) {
        case VarType::Null:
            store.SetNull(index_, row);
            return;
        case VarType::String:
            if (type_ == FieldType::String || type_ == FieldType::Memo) {
                const std::string& t = std::get<std::string>(v.v_);
                if (type_ == FieldType::String) CheckLength(t);
                store.SetText(index_, row, t);
                return;
            }
            break;
        case VarType::Float:
            if (type_ == FieldType::Float || type_ == FieldType::DateTime) {
                store.SetFloat(index_, row, std::get<double>(v.v_));
                return;
            }
            break;
        case VarType::Integer:
            if (IsIntegerType(type_)) {
                store.SetInt(index_, row, CheckRange(std::get<std::int64_t>(v.v_)));
                return;
            }
            break;
        default:
            break;
    }
    store.Set(index_, row, Coerce(v));
}

// blobMod_ is indexed by field position, so it must hold an entry per field while editing.
void Field::Written() {
    if (IsBlobType(type_)) owner_->blobMod_[static_cast<std::size_t>(index_)] = 1;
    owner_->modified_ = true;
}

void Field::Store(Variant v) {
    DataSet& ds = *owner_;
    // The state check comes before Coerce, so a write in browse state raises the state error
    // rather than a conversion error.
    ds.CheckEditing();
    ds.store_->Set(index_, ds.editRow_, Coerce(v));
    Written();
}

bool Field::IsNull() const {
    std::uint32_t row;
    // With no row to show, the field reads as null.
    return !owner_->ValueRow(row) || RowStore::IsNull(*column_, row);
}

void Field::Clear() {
    DataSet& ds = *owner_;
    ds.CheckEditing();
    ds.store_->SetNull(index_, ds.editRow_);
    Written();
}

Variant Field::Value() const {
    std::uint32_t row;
    if (!owner_->ValueRow(row)) return Variant();
    return owner_->store_->Get(index_, row);
}

void Field::SetValue(const Variant& v) { Store(v); }

// Text and blob fields copy the stored bytes; other types convert through the variant.
std::string Field::AsString() const {
    std::uint32_t row;
    if (!owner_->ValueRow(row) || RowStore::IsNull(*column_, row)) return {};
    if (type_ == FieldType::String || IsBlobType(type_)) return std::string(RowStore::GetText(*column_, row));
    return owner_->store_->Get(index_, row).AsString();
}

void Field::AsStringInto(std::string& out) const {
    std::uint32_t row;
    if (!owner_->ValueRow(row) || RowStore::IsNull(*column_, row)) {
        out.clear();
    } else if (type_ == FieldType::String || IsBlobType(type_)) {
        out.assign(RowStore::GetText(*column_, row));
    } else {
        out = owner_->store_->Get(index_, row).AsString();
    }
}

// A number read from its own storage, or a text converted as the variant of
// that text is, without the copy into one.
std::int64_t Field::AsInteger() const {
    std::uint32_t row;
    // Gives 0 when there is no row; otherwise AsIntegerAt handles null and conversion.
    return owner_->ValueRow(row) ? AsIntegerAt(row) : 0;
}

// This must run before any read through column_ (IsNull and the *At readers), because they
// dereference it without a check.
void Field::BindColumn() { column_ = &owner_->store_->cols_[static_cast<std::size_t>(index_)]; }

// Text is parsed strictly, so a non-numeric text raises instead of reading as 0.
std::int64_t Field::IntegerOfAt(std::uint32_t row) const {
    if (type_ == FieldType::String || type_ == FieldType::Memo)
        return fmt::StrToInt(RowStore::GetText(*column_, row));
    return owner_->store_->Get(index_, row).AsInteger();
}

double Field::AsFloat() const {
    std::uint32_t row;
    return owner_->ValueRow(row) ? AsFloatAt(row) : 0;
}

// The returned view refers to buffer and stays valid only until buffer is changed.
std::string_view Field::TextOfAt(std::uint32_t row, std::string& buffer) const {
    buffer = owner_->store_->Get(index_, row).AsString();
    return buffer;
}

double Field::FloatOfAt(std::uint32_t row) const {
    if (type_ == FieldType::String || type_ == FieldType::Memo)
        return fmt::StrToFloat(RowStore::GetText(*column_, row));
    return owner_->store_->Get(index_, row).AsFloat();
}

fmt::TDateTime Field::AsDateTime() const { return Value().AsDateTime(); }
bool Field::AsBoolean() const { return Value().AsBoolean(); }

// Text and blob fields store the bytes directly. Only String checks the length.
void Field::SetAsString(std::string_view v) {
    if (type_ == FieldType::String || IsBlobType(type_)) {
        DataSet& ds = *owner_;
        ds.CheckEditing();
        if (type_ == FieldType::String) CheckLength(v);
        ds.store_->SetText(index_, ds.editRow_, v);
        Written();
    } else {
        // The state is checked before the parse, so a write in browse state raises the state error
        // even for bad text.
        owner_->CheckEditing();
        Store(FromText(v));
    }
}

void Field::SetAsInteger(std::int64_t v) {
    // A non-integer field converts through Coerce. For example, 5 written to a String field is
    // stored as text, after the length check.
    if (!IsIntegerType(type_)) return Store(Variant(static_cast<long long>(v)));
    DataSet& ds = *owner_;
    ds.CheckEditing();
    ds.store_->SetInt(index_, ds.editRow_, CheckRange(v));
    Written();
}

void Field::SetAsFloat(double v) {
    // Only a Float field takes the fast path. A DateTime field goes through Coerce's date-time
    // conversion.
    if (type_ != FieldType::Float) return Store(Variant(v));
    DataSet& ds = *owner_;
    ds.CheckEditing();
    ds.store_->SetFloat(index_, ds.editRow_, v);
    Written();
}

void Field::SetAsDateTime(fmt::TDateTime v) {
    if (type_ != FieldType::DateTime) return Store(Variant::FromDateTime(v));
    DataSet& ds = *owner_;
    ds.CheckEditing();
    // A date-time is stored as a float, the same form that Load uses for a Float variant in a
    // DateTime field.
    ds.store_->SetFloat(index_, ds.editRow_, v);
    Written();
}

void Field::SetAsBoolean(bool v) { Store(Variant(v)); }

Variant Field::OldValue() const {
    const DataSet& ds = *owner_;
    // In edit state the stored row at the position is the record before the edit.
    if (ds.state_ == DataSetState::Insert || !ds.HasRecord()) return Variant();
    const std::uint32_t row = ds.CurrentRow();
    const std::uint32_t* original = ds.Original(row);
    return ds.store_->Get(index_, original ? *original : row);
}

Variant Field::NewValue() const { return Value(); }

std::string Field::DisplayText(const Variant& v) const {
    if (v.IsNull()) return {};
    // Dates are checked first, so a display format is never applied to a DateTime field. An
    // integer field is formatted through its float value.
    if (type_ == FieldType::DateTime) return fmt::DateTimeToStr(v.AsDateTime());
    if (!displayFormat_.empty() && (type_ == FieldType::Float || IsIntegerType(type_)))
        return fmt::FormatFloat(displayFormat_, v.AsFloat());
    return v.AsString();
}

bool Field::BlobModified() const {
    // Outside edit and insert state this is false, so stale blobMod_ entries from an earlier edit
    // are never reported.
    return owner_->Editing() && owner_->blobMod_[static_cast<std::size_t>(index_)] != 0;
}

}  // namespace korva::data
