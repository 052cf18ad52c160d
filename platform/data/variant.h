#pragma once
// A value of any field or parameter type, or null. The database layer binds
// parameters with it and the lookup helpers return it. Conversions follow the
// library's format settings (platform/base/format.h): a float as text prints
// with FloatToStr, text to a number converts strictly and raises
// korva::ConversionError when it does not convert; a null reads as 0, "" or
// false.
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "platform/base/format.h"

namespace korva::data {

enum class VarType { Null, Boolean, Integer, Float, DateTime, String, Blob };

class Variant {
public:
    Variant() = default;  // null
    Variant(bool v) : v_(v) {}
    Variant(int v) : v_(std::int64_t{v}) {}
    Variant(long v) : v_(static_cast<std::int64_t>(v)) {}
    Variant(long long v) : v_(static_cast<std::int64_t>(v)) {}
    Variant(unsigned v) : v_(std::int64_t{v}) {}
    Variant(unsigned long v) : v_(static_cast<std::int64_t>(v)) {}
    Variant(unsigned long long v) : v_(static_cast<std::int64_t>(v)) {}
    Variant(double v) : v_(v) {}
    Variant(const char* v) : v_(std::string(v)) {}
    Variant(std::string_view v) : v_(std::string(v)) {}
    Variant(std::string v) : v_(std::move(v)) {}

    // A date-time is a day count like a double but keeps its own type, so
    // that it binds and prints as a date.
    static Variant FromDateTime(fmt::TDateTime t);
    // Raw bytes of a blob (an image, a file); no text conversion.
    static Variant FromBlob(std::string bytes);
    static Variant Null() { return Variant(); }

    VarType Type() const { return static_cast<VarType>(v_.index()); }
    bool IsNull() const { return v_.index() == 0; }

    // Booleans print "True"/"False"; a date-time prints with DateTimeToStr
    // (the date alone when the time of day is zero); a blob gives its bytes.
    std::string AsString() const;
    std::int64_t AsInteger() const;  // a float rounds half to even
    double AsFloat() const;
    fmt::TDateTime AsDateTime() const;
    bool AsBoolean() const;

    // Same type and value (a null equals a null only).
    bool operator==(const Variant& o) const { return v_ == o.v_; }

    // The bytes of a text or a blob as held, without a copy (empty for any
    // other type); valid while the variant is unchanged.
    std::string_view Bytes() const {
        if (const auto* s = std::get_if<std::string>(&v_)) return *s;
        if (const auto* b = std::get_if<BlobValue>(&v_)) return b->bytes;
        return {};
    }
    // Appends the type and the bytes of the value to a lookup key, so that
    // keys of equal values are equal and 1, 1.0 and "1" are told apart.
    void AppendKeyTo(std::string& key) const;
    // Becomes the text v, in the memory of the text it holds when it holds
    // one: a reader of many rows into one variant allocates once.
    void AssignText(std::string_view v) {
        if (auto* s = std::get_if<std::string>(&v_)) s->assign(v);
        else v_ = std::string(v);
    }

private:
    friend class DataSet;
    struct DateTimeValue {
        double t;
        bool operator==(const DateTimeValue&) const = default;
    };
    struct BlobValue {
        std::string bytes;
        bool operator==(const BlobValue&) const = default;
    };
    std::variant<std::monostate, bool, std::int64_t, double, DateTimeValue, std::string, BlobValue>
        v_;

    friend class Field;
    friend class RowStore;
};

// Conversions shared by Variant and Field.
namespace conv {
std::string BoolToStr(bool v);
bool StrToBool(std::string_view s);  // raises ConversionError
// A date, optionally followed by a time of day "hh:nn[:ss]".
fmt::TDateTime StrToDateTime(std::string_view s);  // raises ConversionError
std::int64_t FloatToInt(double v);                 // raises when out of range
}  // namespace conv

}  // namespace korva::data
