#include "platform/data/field.h"

#include <limits>
#include <utility>

#include "platform/base/utf8.h"
#include "platform/data/dataset.h"
#include "platform/data/rowstore.h"

namespace korva::data {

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

bool IsIntegerType(FieldType t) {
    return t == FieldType::Int8 || t == FieldType::Int16 || t == FieldType::Int32 || t == FieldType::Int64;
}

bool IsBlobType(FieldType t) { return t == FieldType::Memo || t == FieldType::Blob; }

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
    std::size_t n = utf8::Length(s);
    if (n > static_cast<std::size_t>(size_))
        throw DataSetError("Campo '" + name_ + "': o texto de " + std::to_string(n) + " caracteres não cabe em " +
                           std::to_string(size_));
}

std::int64_t Field::CheckRange(std::int64_t i) const {
    const auto [lo, hi] = IntRange(type_);
    if (i < lo || i > hi)
        throw ConversionError("Campo '" + name_ + "': o valor " + fmt::IntToStr(i) + " está fora da faixa de " +
                              FieldTypeName(type_));
    return i;
}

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
        default: return Variant(static_cast<long long>(CheckRange(fmt::StrToInt(s))));
    }
}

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

void Field::Store(Variant v) { owner_->WriteCurrent(index_, Coerce(v)); }

bool Field::IsNull() const {
    if (owner_->EditingBuffer()) return owner_->bufNull_[static_cast<std::size_t>(index_)] != 0;
    if (!owner_->HasRecord()) return true;
    return owner_->store_->IsNull(index_, owner_->CurrentRow());
}

void Field::Clear() { owner_->WriteCurrent(index_, Variant()); }

Variant Field::Value() const { return owner_->ReadCurrent(index_); }

void Field::SetValue(const Variant& v) { Store(v); }

std::string Field::AsString() const {
    if (!owner_->EditingBuffer() && (type_ == FieldType::String || IsBlobType(type_))) {
        if (!owner_->HasRecord()) return {};
        std::uint32_t row = owner_->CurrentRow();
        if (owner_->store_->IsNull(index_, row)) return {};
        return std::string(owner_->store_->GetText(index_, row));
    }
    return Value().AsString();
}

std::int64_t Field::AsInteger() const {
    if (!owner_->EditingBuffer() && IsIntegerType(type_)) {
        if (!owner_->HasRecord()) return 0;
        std::uint32_t row = owner_->CurrentRow();
        return owner_->store_->IsNull(index_, row) ? 0 : owner_->store_->GetInt(index_, row);
    }
    return Value().AsInteger();
}

double Field::AsFloat() const {
    if (!owner_->EditingBuffer() && (type_ == FieldType::Float || type_ == FieldType::DateTime)) {
        if (!owner_->HasRecord()) return 0;
        std::uint32_t row = owner_->CurrentRow();
        return owner_->store_->IsNull(index_, row) ? 0 : owner_->store_->GetFloat(index_, row);
    }
    return Value().AsFloat();
}

fmt::TDateTime Field::AsDateTime() const { return Value().AsDateTime(); }
bool Field::AsBoolean() const { return Value().AsBoolean(); }

void Field::SetAsString(std::string_view v) {
    if (type_ == FieldType::String || type_ == FieldType::Memo) {
        if (type_ == FieldType::String) CheckLength(v);
        owner_->WriteText(index_, v);
    } else {
        owner_->WriteCurrent(index_, FromText(v));
    }
}
void Field::SetAsInteger(std::int64_t v) {
    if (IsIntegerType(type_)) owner_->WriteScalar(index_, CheckRange(v));
    else Store(Variant(static_cast<long long>(v)));
}
void Field::SetAsFloat(double v) {
    if (type_ == FieldType::Float) owner_->WriteScalar(index_, v);
    else Store(Variant(v));
}
void Field::SetAsDateTime(fmt::TDateTime v) {
    if (type_ == FieldType::DateTime) owner_->WriteScalar(index_, Variant::DateTimeValue{v});
    else Store(Variant::FromDateTime(v));
}
void Field::SetAsBoolean(bool v) { Store(Variant(v)); }

Variant Field::OldValue() const {
    if (!owner_->HasRecord() || owner_->state_ == DataSetState::Insert) return Variant();
    std::uint32_t row = owner_->CurrentRow();
    if (const std::vector<Variant>* old = owner_->LoggedOld(row)) return (*old)[static_cast<std::size_t>(index_)];
    return owner_->ReadStored(index_);
}

Variant Field::NewValue() const { return Value(); }

bool Field::BlobModified() const {
    return owner_->EditingBuffer() && owner_->blobMod_[static_cast<std::size_t>(index_)] != 0;
}

}  // namespace korva::data
