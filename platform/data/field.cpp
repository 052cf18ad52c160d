#include "platform/data/field.h"

#include <limits>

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
std::int64_t IntMin(FieldType t) {
    switch (t) {
        case FieldType::Int8: return std::numeric_limits<std::int8_t>::min();
        case FieldType::Int16: return std::numeric_limits<std::int16_t>::min();
        case FieldType::Int32: return std::numeric_limits<std::int32_t>::min();
        default: return std::numeric_limits<std::int64_t>::min();
    }
}
std::int64_t IntMax(FieldType t) {
    switch (t) {
        case FieldType::Int8: return std::numeric_limits<std::int8_t>::max();
        case FieldType::Int16: return std::numeric_limits<std::int16_t>::max();
        case FieldType::Int32: return std::numeric_limits<std::int32_t>::max();
        default: return std::numeric_limits<std::int64_t>::max();
    }
}
}  // namespace

Variant Field::Coerce(const Variant& v) const {
    if (v.IsNull()) return v;
    const bool text = v.Type() == VarType::String;
    // Empty text in a numeric, date or boolean field means no value.
    if (text && !IsBlobType(type_) && type_ != FieldType::String && std::get<std::string>(v.v_).empty())
        return Variant();
    switch (type_) {
        case FieldType::String: {
            std::string s = v.AsString();
            if (size_ > 0) {
                std::size_t n = utf8::Length(s);
                if (n > static_cast<std::size_t>(size_))
                    throw DataSetError("Campo '" + name_ + "': o texto de " + std::to_string(n) +
                                       " caracteres não cabe em " + std::to_string(size_));
            }
            return Variant(std::move(s));
        }
        case FieldType::Memo:
            if (text) return v;
            return Variant(v.AsString());
        case FieldType::Blob:
            if (v.Type() == VarType::Blob) return v;
            return Variant::FromBlob(v.AsString());
        case FieldType::Int8:
        case FieldType::Int16:
        case FieldType::Int32:
        case FieldType::Int64: {
            std::int64_t i = v.AsInteger();
            if (i < IntMin(type_) || i > IntMax(type_))
                throw ConversionError("Campo '" + name_ + "': o valor " + fmt::IntToStr(i) +
                                      " está fora da faixa de " + FieldTypeName(type_));
            return Variant(static_cast<long long>(i));
        }
        case FieldType::Float: return Variant(v.AsFloat());
        case FieldType::DateTime: return Variant::FromDateTime(v.AsDateTime());
        case FieldType::Boolean: return Variant(v.AsBoolean());
    }
    return Variant();
}

void Field::Store(Variant v) { owner_->WriteCurrent(index_, Coerce(v)); }

bool Field::IsNull() const {
    if (owner_->EditingBuffer()) return owner_->buffer_[static_cast<std::size_t>(index_)].IsNull();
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

void Field::SetAsString(std::string_view v) { Store(Variant(v)); }
void Field::SetAsInteger(std::int64_t v) { Store(Variant(static_cast<long long>(v))); }
void Field::SetAsFloat(double v) { Store(Variant(v)); }
void Field::SetAsDateTime(fmt::TDateTime v) { Store(Variant::FromDateTime(v)); }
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
