/*
 * Implements Variant's conversions and the conv helpers they share. Each As* accessor switches on
 * the held alternative (Type() is the std::variant index) and turns it into the requested type,
 * reading null as zero, empty or false. Text goes through the conv parsers or fmt's strict
 * parsers, and a blob converts only to a string. Failures raise ConversionError naming the
 * offending value. AppendKeyTo serialises a value into bytes that keep types apart.
 */
#include "platform/data/variant.h"

#include <cmath>
#include <limits>

#include "platform/base/errors.h"
#include "platform/base/utf8.h"

namespace korva::data {

namespace conv {

std::string BoolToStr(bool v) { return v ? "True" : "False"; }

bool StrToBool(std::string_view s) {
    std::string_view t = utf8::Trim(s);
    // As a boolean field's display values: any leading part of True or False.
    auto prefixOf = [&](std::string_view word) {
        // Case-insensitive and never empty: "t", "TR" and "true" give true; "f" and "fAl" give
        // false; "tx" and "trues" match neither and go on to the number test.
        return !t.empty() && t.size() <= word.size() && utf8::SameText(t, word.substr(0, t.size()));
    };
    if (prefixOf("True")) return true;
    if (prefixOf("False")) return false;
    // A number is true when non-zero: "0" is false, "0.5" is true.
    if (auto n = fmt::TryStrToFloat(t)) return *n != 0;
    throw ConversionError("'" + std::string(s) + "' não é um valor lógico válido");
}

fmt::TDateTime StrToDateTime(std::string_view s) {
    std::string_view t = utf8::Trim(s);
    // Only the first blank splits: the date is what precedes it, and the time is everything after
    // it, trimmed.
    std::size_t blank = t.find(' ');
    std::string_view datePart = t.substr(0, blank);
    auto date = fmt::TryStrToDate(datePart);
    if (date && blank == std::string_view::npos) return *date;
    if (date) {
        std::string_view timePart = utf8::Trim(t.substr(blank + 1));
        int parts[3] = {0, 0, 0};
        int count = 0;
        bool ok = !timePart.empty();
        // Reads up to three colon-separated integers into parts; an empty piece, a fourth piece, a
        // non-integer or a trailing colon stops the loop with ok false.
        while (ok && !timePart.empty()) {
            std::size_t colon = timePart.find(':');
            auto n = fmt::TryStrToInt(timePart.substr(0, colon));
            if (!n || count == 3 || timePart.substr(0, colon).empty()) {
                ok = false;
                break;
            }
            parts[count++] = static_cast<int>(*n);
            if (colon == std::string_view::npos) break;
            timePart.remove_prefix(colon + 1);
            if (timePart.empty()) ok = false;
        }
        // Seconds are optional and stay 0: "13:05" gives 13, 5, 0, while "13" alone, "24:00" or
        // "12:60" fail the count or the ranges.
        ok = ok && count >= 2 && parts[0] >= 0 && parts[0] < 24 && parts[1] >= 0 && parts[1] < 60 &&
             parts[2] >= 0 && parts[2] < 60;
        if (ok) return *date + fmt::EncodeTime(parts[0], parts[1], parts[2]);
    }
    // Reached by a date that does not parse and by a failed time part alike.
    throw ConversionError("'" + std::string(s) + "' não é uma data e hora válida");
}

// Rounds, then checks the range: 2.5 gives 2, 3.5 gives 4, and 1e19 raises.
std::int64_t FloatToInt(double v) {
    double r = std::nearbyint(v);  // the default rounding mode: half to even
    // Written as a negated range so that NaN, whose comparisons are all false, is refused too; the
    // bounds are the int64 range, -2^63 included and 2^63 excluded.
    if (!(r >= -9223372036854775808.0 && r < 9223372036854775808.0))
        throw ConversionError(fmt::FloatToStr(v) + " não cabe num valor inteiro");
    return static_cast<std::int64_t>(r);
}

}  // namespace conv

Variant Variant::FromDateTime(fmt::TDateTime t) {
    Variant v;
    v.v_ = DateTimeValue{t};
    return v;
}

Variant Variant::FromBlob(std::string bytes) {
    Variant v;
    v.v_ = BlobValue{std::move(bytes)};
    return v;
}

std::string Variant::AsString() const {
    switch (Type()) {
        case VarType::Null: return {};
        case VarType::Boolean: return conv::BoolToStr(std::get<bool>(v_));
        case VarType::Integer: return fmt::IntToStr(std::get<std::int64_t>(v_));
        case VarType::Float: return fmt::FloatToStr(std::get<double>(v_));
        case VarType::DateTime: return fmt::DateTimeToStr(std::get<DateTimeValue>(v_).t);
        case VarType::String: return std::get<std::string>(v_);
        case VarType::Blob: return std::get<BlobValue>(v_).bytes;
    }
    // Not reached for any VarType the switch names.
    return {};
}

std::int64_t Variant::AsInteger() const {
    switch (Type()) {
        case VarType::Null: return 0;
        case VarType::Boolean: return std::get<bool>(v_) ? 1 : 0;
        case VarType::Integer: return std::get<std::int64_t>(v_);
        case VarType::Float: return conv::FloatToInt(std::get<double>(v_));
        // A date-time's day count rounds like a float, so on a positive day count a time after
        // noon gives the next whole day.
        case VarType::DateTime: return conv::FloatToInt(std::get<DateTimeValue>(v_).t);
        case VarType::String: return fmt::StrToInt(std::get<std::string>(v_));
        case VarType::Blob: break;
    }
    throw ConversionError("Um valor binário não pode ser lido como número");
}

double Variant::AsFloat() const {
    switch (Type()) {
        case VarType::Null: return 0;
        case VarType::Boolean: return std::get<bool>(v_) ? 1 : 0;
        case VarType::Integer: return static_cast<double>(std::get<std::int64_t>(v_));
        case VarType::Float: return std::get<double>(v_);
        case VarType::DateTime: return std::get<DateTimeValue>(v_).t;
        case VarType::String: return fmt::StrToFloat(std::get<std::string>(v_));
        case VarType::Blob: break;
    }
    throw ConversionError("Um valor binário não pode ser lido como número");
}

fmt::TDateTime Variant::AsDateTime() const {
    switch (Type()) {
        case VarType::Null: return 0;
        case VarType::String: return conv::StrToDateTime(std::get<std::string>(v_));
        case VarType::Boolean:
        case VarType::Blob: throw ConversionError("O valor não pode ser lido como data");
        // Integer, Float and DateTime are read as a day count through AsFloat.
        default: return AsFloat();
    }
}

bool Variant::AsBoolean() const {
    switch (Type()) {
        case VarType::Null: return false;
        case VarType::Boolean: return std::get<bool>(v_);
        case VarType::String: return conv::StrToBool(std::get<std::string>(v_));
        case VarType::Blob: throw ConversionError("Um valor binário não pode ser lido como valor lógico");
        // Integer, Float and DateTime are true when non-zero.
        default: return AsFloat() != 0;
    }
}

void Variant::AppendKeyTo(std::string& key) const {
    // The first byte is the alternative's index, so 1, 1.0 and "1" start differently even where
    // their bytes agree.
    key += static_cast<char>(v_.index());
    const auto bytes = [&key](const void* p, std::size_t n) { key.append(static_cast<const char*>(p), n); };
    switch (Type()) {
        case VarType::Null: break;
        case VarType::Boolean: key += std::get<bool>(v_) ? '1' : '0'; break;
        // Numbers go in as their raw bytes in the machine's order at a fixed width, so no
        // separator is needed.
        case VarType::Integer: bytes(&std::get<std::int64_t>(v_), sizeof(std::int64_t)); break;
        case VarType::Float: bytes(&std::get<double>(v_), sizeof(double)); break;
        case VarType::DateTime: bytes(&std::get<DateTimeValue>(v_).t, sizeof(double)); break;
        case VarType::String:
        case VarType::Blob: {
            const std::string_view b = Bytes();
            // Texts and blobs carry their 8-byte length before the bytes, so values appended one
            // after another can't run together: "ab","c" and "a","bc" give different keys.
            const std::uint64_t n = b.size();
            bytes(&n, sizeof n);
            key.append(b);
            break;
        }
    }
}

}  // namespace korva::data
