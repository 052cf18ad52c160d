#pragma once
// The types of a dataset's fields, which the row store keeps its columns in.

namespace korva::data {

// Integer widths follow the database type mapping: a whole number of up to two
// digits arrives as Int8, up to four as Int16, up to eight as Int32.
enum class FieldType { String, Int8, Int16, Int32, Int64, Float, DateTime, Boolean, Memo, Blob };
inline constexpr FieldType Shortint = FieldType::Int8;
inline constexpr FieldType Smallint = FieldType::Int16;
inline constexpr FieldType Integer = FieldType::Int32;
inline constexpr FieldType Largeint = FieldType::Int64;

const char* FieldTypeName(FieldType t);
constexpr bool IsIntegerType(FieldType t) {
    return t == FieldType::Int8 || t == FieldType::Int16 || t == FieldType::Int32 || t == FieldType::Int64;
}
constexpr bool IsBlobType(FieldType t) { return t == FieldType::Memo || t == FieldType::Blob; }

}  // namespace korva::data
