// Oracle's built-in functions as the system's statements use them, registered
// on the engine under their own names (they replace SQLite's where the names
// meet). Oracle's rules that differ from SQLite's:
//   - an empty text is null: every text result that comes out empty is null;
//   - || skips null operands (korva_concat);
//   - SUBSTR counts a negative start from the end; INSTR searches backwards
//     from a negative start; both count characters, not bytes;
//   - UPPER and LOWER change accented letters too;
//   - TO_CHAR of a number without a mask prints no leading zero (",5");
//   - ROUND, TRUNC and TO_CHAR's masks cut a number as decimal arithmetic
//     does (fmt::DecimalScaled): TRUNC(2.3 * 100) is 230, not 229.
#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/base/errors.h"
#include "platform/base/format.h"
#include "platform/base/utf8.h"
#include "platform/db/connection.h"
#include "platform/db/engine.h"

namespace korva::db::engine {

namespace {

// A text value's bytes as the engine holds them. Asked as text, the engine
// first copies a text read from a record into memory of its own to end it
// with a zero; asked as bytes, it hands them over as they are. The database
// is UTF-8, so the bytes are the text.
std::string_view ColumnText(sqlite3_stmt* s, int i) {
    // Reads the value as a blob so the engine hands over the record's bytes without making a
    // zero-terminated copy. A zero-length or null value gives a null pointer, so the view is empty
    // and the length is asked for only when there are bytes.
    const void* p = sqlite3_column_blob(s, i);
    return {static_cast<const char*>(p), p ? static_cast<std::size_t>(sqlite3_column_bytes(s, i)) : 0};
}
// The same read for an argument of a registered function: an empty or null argument gives an empty
// view.
std::string_view ValueText(sqlite3_value* v) {
    const void* p = sqlite3_value_blob(v);
    return {static_cast<const char*>(p), p ? static_cast<std::size_t>(sqlite3_value_bytes(v)) : 0};
}

}  // namespace

// Each variant type maps to one engine binding, and booleans bind as 0 or 1. SQLITE_TRANSIENT
// makes the engine copy text and blob bytes, so v may change once the call returns. The result is
// the engine's code, or SQLITE_MISUSE for a type the switch does not cover.
int Bind(sqlite3_stmt* s, int i, const data::Variant& v) {
    switch (v.Type()) {
        case data::VarType::Null:
            return sqlite3_bind_null(s, i);
        case data::VarType::Boolean:
            return sqlite3_bind_int(s, i, v.AsBoolean() ? 1 : 0);
        case data::VarType::Integer:
            return sqlite3_bind_int64(s, i, v.AsInteger());
        case data::VarType::Float:
            return sqlite3_bind_double(s, i, v.AsFloat());
        case data::VarType::DateTime:
            // An Oracle DATE holds whole seconds.
            return sqlite3_bind_double(s, i, std::round(v.AsDateTime() * 86400.0) / 86400.0);
        case data::VarType::String: {
            const std::string_view t = v.Bytes();
            // The empty text binds null, Oracle's rule that '' is null. A blob below binds as
            // given even when empty.
            if (t.empty()) return sqlite3_bind_null(s, i);
            return sqlite3_bind_text64(s, i, t.data(), t.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
        }
        case data::VarType::Blob: {
            const std::string_view b = v.Bytes();
            return sqlite3_bind_blob64(s, i, b.data(), b.size(), SQLITE_TRANSIENT);
        }
    }
    return SQLITE_MISUSE;
}

// The case follows the type stored in the current row, not the column's declared type. Dates were
// bound as reals, so they come back as Float day counts.
void ReadColumn(sqlite3_stmt* s, int i, data::Variant& out) {
    switch (sqlite3_column_type(s, i)) {
        case SQLITE_INTEGER:
            out = data::Variant(static_cast<long long>(sqlite3_column_int64(s, i)));
            break;
        case SQLITE_FLOAT:
            out = data::Variant(sqlite3_column_double(s, i));
            break;
        case SQLITE_TEXT:
            // The bytes go straight from the record into the variant's text through ColumnText,
            // with no intermediate std::string.
            out.AssignText(ColumnText(s, i));
            break;
        // The blob pointer is fetched before its length, the order the engine needs for the length
        // to match the pointer.
        case SQLITE_BLOB: {
            const void* p = sqlite3_column_blob(s, i);
            out = data::Variant::FromBlob(
                std::string(static_cast<const char*>(p), static_cast<std::size_t>(sqlite3_column_bytes(s, i))));
            break;
        }
        default:
            // Null gives an empty variant.
            out = data::Variant();
    }
}

data::Variant Column(sqlite3_stmt* s, int i) {
    data::Variant v;
    ReadColumn(s, i, v);
    return v;
}

// Maps a function argument the way ReadColumn maps a column. Text is built from the ValueText
// view, without a reused buffer.
data::Variant Value(sqlite3_value* v) {
    switch (sqlite3_value_type(v)) {
        case SQLITE_INTEGER:
            return data::Variant(static_cast<long long>(sqlite3_value_int64(v)));
        case SQLITE_FLOAT:
            return data::Variant(sqlite3_value_double(v));
        case SQLITE_TEXT:
            return data::Variant(ValueText(v));
        case SQLITE_BLOB: {
            const void* p = sqlite3_value_blob(v);
            return data::Variant::FromBlob(
                std::string(static_cast<const char*>(p), static_cast<std::size_t>(sqlite3_value_bytes(v))));
        }
        default:
            return {};
    }
}

std::string NumberText(double v, char decimal) {
    if (v == std::floor(v) && std::fabs(v) < 1e15) return fmt::IntToStr(static_cast<std::int64_t>(v));
    std::string t = fmt::FloatToStr(v);  // shortest text, decimal comma
    for (char& c : t)
        if (c == fmt::kDecimalSeparator) c = decimal;
    if (t.size() >= 2 && t[0] == '0' && t[1] == decimal) t.erase(0, 1);
    else if (t.size() >= 3 && t[0] == '-' && t[1] == '0' && t[2] == decimal) t.erase(1, 1);
    return t;
}

namespace {

// The connection was passed as user data in RegisterOracleFunctions, so each function reads the
// session of the handle it runs on. That connection must stay alive while the handle can still
// call these functions.
Connection& Conn(sqlite3_context* ctx) { return *static_cast<Connection*>(sqlite3_user_data(ctx)); }

bool IsNull(sqlite3_value* v) { return sqlite3_value_type(v) == SQLITE_NULL; }

// A value as Oracle turns it into text.
std::string Text(sqlite3_context* ctx, sqlite3_value* v) {
    // Integers print plainly, and reals print through NumberText with the session's decimal
    // separator, so 0.5 concatenates as ",5" under a comma. Null gives an empty text, which
    // ResultText later turns back into null. Text and anything else give their bytes.
    switch (sqlite3_value_type(v)) {
        case SQLITE_INTEGER:
            return fmt::IntToStr(sqlite3_value_int64(v));
        case SQLITE_FLOAT:
            return NumberText(sqlite3_value_double(v), Conn(ctx).Session().DecimalSeparator());
        case SQLITE_NULL:
            return {};
        default:
            return std::string(reinterpret_cast<const char*>(sqlite3_value_text(v)),
                               static_cast<std::size_t>(sqlite3_value_bytes(v)));
    }
}

// Every text result passes through here, which is where an empty result becomes null. The copy
// made by SQLITE_TRANSIENT lets callers pass a local string.
void ResultText(sqlite3_context* ctx, const std::string& s) {
    if (s.empty()) sqlite3_result_null(ctx);
    else sqlite3_result_text64(ctx, s.data(), s.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

void ResultError(sqlite3_context* ctx, const std::string& msg) {
    sqlite3_result_error(ctx, msg.c_str(), static_cast<int>(msg.size()));
}

// Oracle truncates a non-whole position or length.
long long Whole(sqlite3_value* v) { return static_cast<long long>(std::trunc(sqlite3_value_double(v))); }

// Exceptions must not leave an engine callback, so each throw becomes a function error carrying
// its message. For DatabaseUnavailable the nonzero code is set after the message, because setting
// the message resets the code. The statement then fails with that code instead of the generic
// error.
template <class F>
void Guarded(sqlite3_context* ctx, F&& f) {
    try {
        f();
    } catch (const DatabaseUnavailable& e) {
        ResultError(ctx, e.what());
        if (e.code() != 0) sqlite3_result_error_code(ctx, e.code());
    } catch (const std::exception& e) {
        ResultError(ctx, e.what());
    }
}

// Null operands add nothing: korva_concat('A', NULL, 'B') is 'AB'. If all operands are null, the
// result is empty and therefore null.
void Concat(sqlite3_context* ctx, int n, sqlite3_value** v) {
    std::string out;
    for (int i = 0; i < n; ++i) out += Text(ctx, v[i]);
    ResultText(ctx, out);
}

// Not wrapped in Safe. It returns the chosen argument with its type intact, so NVL(NULL, 0) is the
// integer 0.
void Nvl(sqlite3_context* ctx, int, sqlite3_value** v) { sqlite3_result_value(ctx, IsNull(v[0]) ? v[1] : v[0]); }

bool IsNumeric(sqlite3_value* v) {
    int t = sqlite3_value_type(v);
    return t == SQLITE_INTEGER || t == SQLITE_FLOAT;
}

// DECODE's comparison: two nulls match; numbers compare as numbers.
bool DecodeMatch(sqlite3_context* ctx, sqlite3_value* a, sqlite3_value* b) {
    // Unlike =, two nulls match here, while a null against a value never does.
    if (IsNull(a) || IsNull(b)) return IsNull(a) && IsNull(b);
    // Both numeric: 1 and 1.0 match.
    if (IsNumeric(a) && IsNumeric(b)) return sqlite3_value_double(a) == sqlite3_value_double(b);
    // Mixed: the text side is parsed as a number. '1' matches 1, and 'A' against 1 is no match
    // rather than an error.
    if (IsNumeric(a) != IsNumeric(b)) {
        sqlite3_value* num = IsNumeric(a) ? a : b;
        auto other = fmt::TryStrToFloat(Text(ctx, IsNumeric(a) ? b : a));
        return other && *other == sqlite3_value_double(num);
    }
    return Text(ctx, a) == Text(ctx, b);
}

// Arguments are expr, search1, result1, ... with an optional default last. For DECODE(x, 1, 'a',
// 2, 'b', 'z') n is 6: pairs are tried at i = 1 and 3, and since n is even v[5] 'z' is the
// default. With n = 5 there is no default and no match gives null.
void Decode(sqlite3_context* ctx, int n, sqlite3_value** v) {
    if (n < 3) return ResultError(ctx, "ORA-00938: argumentos insuficientes para a função DECODE");
    for (int i = 1; i + 1 < n; i += 2) {
        if (DecodeMatch(ctx, v[0], v[i])) return sqlite3_result_value(ctx, v[i + 1]);
    }
    if (n % 2 == 0) return sqlite3_result_value(ctx, v[n - 1]);
    sqlite3_result_null(ctx);
}

// Letters of Latin-1 and the CP1252 extras change case; the rest stays.
char32_t ToUpper(char32_t c) {
    // ASCII and Latin-1 letters shift by 32, skipping the division sign 0xF7. 0xFF maps to U+0178,
    // and the three CP1252 extras 0x153, 0x161 and 0x17E map to the code point below.
    if (c >= 'a' && c <= 'z') return c - 32;
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 32;
    if (c == 0xFF) return 0x178;
    if (c == 0x153 || c == 0x161 || c == 0x17E) return c - 1;
    return c;
}
// The exact inverse of ToUpper, skipping the multiplication sign 0xD7.
char32_t ToLower(char32_t c) {
    if (c >= 'A' && c <= 'Z') return c + 32;
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 32;
    if (c == 0x178) return 0xFF;
    if (c == 0x152 || c == 0x160 || c == 0x17D) return c + 1;
    return c;
}

// utf8::Next decodes one character and advances i; each mapped character is then encoded again.
// The argument passes through Text, so UPPER of the number 0.5 gives ",5" under a comma separator.
template <char32_t (*Map)(char32_t)>
void ChangeCase(sqlite3_context* ctx, int, sqlite3_value** v) {
    if (IsNull(v[0])) return sqlite3_result_null(ctx);
    std::string s = Text(ctx, v[0]), out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) utf8::Append(out, Map(utf8::Next(s, i)));
    ResultText(ctx, out);
}

bool InSet(char32_t c, const std::u32string& set) { return set.find(c) != std::u32string::npos; }

// TRIM takes blanks off both ends; LTRIM and RTRIM the characters of their
// second argument (blanks without one).
template <bool Left, bool Right>
void TrimFn(sqlite3_context* ctx, int n, sqlite3_value** v) {
    // A null text or a null trim set gives null.
    if (IsNull(v[0]) || (n > 1 && IsNull(v[1]))) return sqlite3_result_null(ctx);
    if (n == 1) {
        // Blanks off an ASCII text, the common case of a lookup's column,
        // without decoding it: the same result, no copies.
        const std::string t = Text(ctx, v[0]);
        // Only the one-argument form, which trims blanks, takes this path. ASCII bytes are whole
        // characters, so the result equals the decoding path's. An all-blank text ends with b == e
        // and gives null.
        if (std::all_of(t.begin(), t.end(), [](unsigned char c) { return c < 0x80; })) {
            std::size_t b = 0, e = t.size();
            if (Left)
                while (b < e && t[b] == ' ') ++b;
            if (Right)
                while (e > b && t[e - 1] == ' ') --e;
            if (b == e) return sqlite3_result_null(ctx);
            return sqlite3_result_text64(ctx, t.data() + b, e - b, SQLITE_TRANSIENT, SQLITE_UTF8);
        }
    }
    // Decoding matches multibyte set characters whole: LTRIM('xxabx', 'x') is 'abx'.
    std::u32string s = utf8::Decode(Text(ctx, v[0]));
    std::u32string set = n > 1 ? utf8::Decode(Text(ctx, v[1])) : std::u32string(U" ");
    std::size_t b = 0, e = s.size();
    if (Left)
        while (b < e && InSet(s[b], set)) ++b;
    if (Right)
        while (e > b && InSet(s[e - 1], set)) --e;
    ResultText(ctx, utf8::Encode(std::u32string_view(s).substr(b, e - b)));
}

// Any null argument gives null. Positions and lengths count decoded characters, so an accented
// letter counts once.
void Substr(sqlite3_context* ctx, int n, sqlite3_value** v) {
    for (int i = 0; i < n; ++i)
        if (IsNull(v[i])) return sqlite3_result_null(ctx);
    std::u32string s = utf8::Decode(Text(ctx, v[0]));
    long long len = static_cast<long long>(s.size());
    long long pos = Whole(v[1]);
    if (pos == 0) pos = 1;
    // A negative start counts from the end: for SUBSTR('ABCDE', -2), len is 5, pos becomes 4 and
    // count is 2, giving 'DE'. A start of 0 acts as 1.
    if (pos < 0) pos = len + pos + 1;
    // A start past either end gives null: -6 on 'ABCDE' becomes 0.
    if (pos < 1 || pos > len) return sqlite3_result_null(ctx);
    long long count = len - pos + 1;
    if (n > 2) {
        long long want = Whole(v[2]);
        // A length below 1 gives null. A length beyond the rest is clipped to the rest.
        if (want < 1) return sqlite3_result_null(ctx);
        if (want < count) count = want;
    }
    ResultText(ctx, utf8::Encode(std::u32string_view(s).substr(static_cast<std::size_t>(pos - 1),
                                                               static_cast<std::size_t>(count))));
}

// Any null gives null, an occurrence below 1 is an error, and a start of 0 or an empty search
// string gives 0. Forward, INSTR('ABAB', 'B', 1, 2) skips the match at 2 and returns 4.
void Instr(sqlite3_context* ctx, int n, sqlite3_value** v) {
    for (int i = 0; i < n; ++i)
        if (IsNull(v[i])) return sqlite3_result_null(ctx);
    std::u32string s = utf8::Decode(Text(ctx, v[0]));
    std::u32string sub = utf8::Decode(Text(ctx, v[1]));
    long long pos = n > 2 ? Whole(v[2]) : 1;
    long long occ = n > 3 ? Whole(v[3]) : 1;
    if (occ < 1) return ResultError(ctx, "ORA-01428: argumento '" + std::to_string(occ) + "' fora do intervalo");
    long long len = static_cast<long long>(s.size()), sl = static_cast<long long>(sub.size());
    if (pos == 0 || sl == 0) return sqlite3_result_int(ctx, 0);
    // The bounds test keeps substr inside s for a start beyond the text's end.
    auto matches = [&](long long at) {  // 0-based
        return at >= 0 && at + sl <= len && std::u32string_view(s).substr(static_cast<std::size_t>(at),
                                                                          static_cast<std::size_t>(sl)) == sub;
    };
    if (pos > 0) {
        for (long long at = pos - 1; at + sl <= len; ++at)
            if (matches(at) && --occ == 0) return sqlite3_result_int64(ctx, at + 1);
    } else {
        // Backwards: the last match that starts at or before len + pos + 1.
        for (long long at = std::min(len + pos, len - sl); at >= 0; --at)
            if (matches(at) && --occ == 0) return sqlite3_result_int64(ctx, at + 1);
    }
    sqlite3_result_int(ctx, 0);
}

// A null search string returns the text unchanged. Without a third argument, matches are removed:
// REPLACE('a-b-c', '-') is 'abc'. The search works on bytes, which is done on the UTF-8 text as
// given.
void Replace(sqlite3_context* ctx, int n, sqlite3_value** v) {
    if (IsNull(v[0])) return sqlite3_result_null(ctx);
    std::string s = Text(ctx, v[0]);
    if (IsNull(v[1])) return ResultText(ctx, s);
    std::string from = Text(ctx, v[1]);
    std::string to = n > 2 ? Text(ctx, v[2]) : std::string();
    std::string out;
    for (std::size_t i = 0;;) {
        std::size_t k = s.find(from, i);
        if (k == std::string::npos) {
            out.append(s, i, std::string::npos);
            break;
        }
        out.append(s, i, k - i).append(to);
        i = k + from.size();
    }
    ResultText(ctx, out);
}

// LPAD(s, n[, pad]): s cut or filled on the left with pad (a blank) to n
// characters; null for a null argument or n below 1.
void Lpad(sqlite3_context* ctx, int n, sqlite3_value** v) {
    for (int i = 0; i < n; ++i)
        if (IsNull(v[i])) return sqlite3_result_null(ctx);
    // The length is truncated, so LPAD('7', 2.9, '0') pads to 2.
    const long long want = Whole(v[1]);
    if (want < 1) return sqlite3_result_null(ctx);
    std::u32string s = utf8::Decode(Text(ctx, v[0]));
    const std::u32string pad = n > 2 ? utf8::Decode(Text(ctx, v[2])) : std::u32string(U" ");
    // An empty pad gives null.
    if (pad.empty()) return sqlite3_result_null(ctx);
    const auto size = static_cast<std::size_t>(want);
    // A text at least as long as wanted is cut from the right, keeping its left: LPAD('ABCDE', 3)
    // is 'ABC'.
    if (s.size() >= size) {
        s.resize(size);
    } else {
        std::u32string fill;
        while (fill.size() < size - s.size()) fill += pad;
        // The repeated pad is cut to the gap: LPAD('1', 4, 'ab') builds 'abab', keeps 'aba' and
        // gives 'aba1'.
        fill.resize(size - s.size());
        s = fill + s;
    }
    ResultText(ctx, utf8::Encode(s));
}

// CHR(n): the character of code n (CR, LF...).
void Chr(sqlite3_context* ctx, int, sqlite3_value** v) {
    if (IsNull(v[0])) return sqlite3_result_null(ctx);
    const long long code = Whole(v[0]);
    // Codes outside 0..0x10FFFF are an error instead of an encoding attempt.
    if (code < 0 || code > 0x10FFFF) return ResultError(ctx, "ORA-01428: argumento '" + std::to_string(code) + "' fora do intervalo");
    ResultText(ctx, utf8::Encode(std::u32string(1, static_cast<char32_t>(code))));
}

// ROUND(n[, places]) and TRUNC(n[, places]): null for a null argument; a
// non-whole count of places is truncated. A whole number cut to whole places
// stays whole (as the engine's own TRUNC keeps it); every other result is a
// real.
template <fmt::DecimalCut Cut>
void CutNumber(sqlite3_context* ctx, int n, sqlite3_value** v) {
    // Any null gives null. Places are truncated and clamped to -100..100.
    for (int i = 0; i < n; ++i)
        if (IsNull(v[i])) return sqlite3_result_null(ctx);
    const double places = n > 1 ? std::clamp(std::trunc(sqlite3_value_double(v[1])), -100.0, 100.0) : 0;
    // An integer cut to zero or more places is returned unchanged. TRUNC keeps it an integer,
    // while ROUND returns it as a real. Negative places, as in ROUND(1234, -2), take the decimal
    // path below.
    if (sqlite3_value_type(v[0]) == SQLITE_INTEGER && places >= 0)
        return Cut == fmt::DecimalCut::Truncate ? sqlite3_result_int64(ctx, sqlite3_value_int64(v[0]))
                                                : sqlite3_result_double(ctx, sqlite3_value_double(v[0]));
    double x = 0;
    if (IsNumeric(v[0])) {
        x = sqlite3_value_double(v[0]);
    } else {
        // A text argument is parsed as a number, and text that is not a number raises ORA-01722.
        const auto num = fmt::TryStrToFloat(Text(ctx, v[0]));
        if (!num) return ResultError(ctx, "ORA-01722: número inválido");
        x = *num;
    }
    sqlite3_result_double(ctx, fmt::DecimalRound(x, static_cast<int>(places), Cut));
}

// --- TO_CHAR ------------------------------------------------------------------

std::string Digits2(int v) { return std::string{static_cast<char>('0' + v / 10 % 10), static_cast<char>('0' + v % 10)}; }

// The size test comes first, so a key near the mask's end never reads past it.
bool StartsWithCi(std::string_view s, std::size_t at, std::string_view what) {
    return s.size() - at >= what.size() && utf8::SameText(s.substr(at, what.size()), what);
}

std::string DateText(double t, std::string_view mask) {
    static constexpr const char* kMonths[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                              "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
    // The value is rounded to whole seconds before decoding, so a time a fraction below midnight
    // prints as the next day's 00:00:00. This matches how Bind stores dates.
    t = std::round(t * 86400.0) / 86400.0;
    fmt::Date d = fmt::DecodeDate(t);
    fmt::Time tm = fmt::DecodeTime(t);
    std::string out;
    for (std::size_t i = 0; i < mask.size();) {
        // Quoted text is copied without its quotes, and an unclosed quote runs to the mask's end.
        if (mask[i] == '"') {
            std::size_t e = mask.find('"', i + 1);
            if (e == std::string_view::npos) e = mask.size();
            out.append(mask.substr(i + 1, e - i - 1));
            i = e + 1;
        } else if (StartsWithCi(mask, i, "YYYY") || StartsWithCi(mask, i, "RRRR")) {
            out += fmt::IntToStr(d.year);
            i += 4;
        } else if (StartsWithCi(mask, i, "YY") || StartsWithCi(mask, i, "RR")) {
            out += Digits2(d.year % 100);
            i += 2;
        } else if (StartsWithCi(mask, i, "MON")) {
            out += kMonths[d.month - 1];
            i += 3;
        } else if (StartsWithCi(mask, i, "MM")) {
            out += Digits2(d.month);
            i += 2;
        } else if (StartsWithCi(mask, i, "MI")) {
            out += Digits2(tm.minute);
            i += 2;
        } else if (StartsWithCi(mask, i, "DD")) {
            out += Digits2(d.day);
            i += 2;
        } else if (StartsWithCi(mask, i, "HH24")) {
            out += Digits2(tm.hour);
            i += 4;
        } else if (StartsWithCi(mask, i, "HH12") || StartsWithCi(mask, i, "HH")) {
            // HH and HH12 give 12 for hour 0 and 01 for hour 13.
            out += Digits2(tm.hour % 12 == 0 ? 12 : tm.hour % 12);
            i += StartsWithCi(mask, i, "HH12") ? 4 : 2;
        } else if (StartsWithCi(mask, i, "SS")) {
            out += Digits2(tm.second);
            i += 2;
        } else if (std::isalpha(static_cast<unsigned char>(mask[i]))) {
            throw DatabaseError("ORA-01821: formato de data não reconhecido: " + std::string(mask));
        } else {
            out += mask[i++];
        }
    }
    return out;
}

// Number masks of 9, 0, the separators "," "." G D and the FM prefix.
std::string NumberMaskText(double v, std::string_view mask, const Session& s) {
    // With a group separator of '.' and a decimal of ',', 1234.5 under '9G990D00' traces as
    // follows. intMask is '9G990', fracMask is '00', scaled is 123450, intPart is "1234" and
    // fracPart is "50". The separator pass gives "1.234", and the result is " 1.234,50".
    bool fm = StartsWithCi(mask, 0, "FM");
    if (fm) mask.remove_prefix(2);
    std::size_t point = mask.find_first_of(".Dd");
    std::string_view intMask = mask.substr(0, point);
    std::string_view fracMask = point == std::string_view::npos ? std::string_view() : mask.substr(point + 1);
    for (char c : mask)
        if (!std::strchr("90,.GgDd", c)) throw DatabaseError("ORA-01481: modelo de formato de número inválido");
    int fracDigits = 0, intDigits = 0;
    for (char c : fracMask) fracDigits += (c == '9' || c == '0');
    for (char c : intMask) intDigits += (c == '9' || c == '0');
    double scaled = fmt::DecimalScaled(std::fabs(v), fracDigits, fmt::DecimalCut::Round);
    std::string all = fmt::IntToStr(static_cast<std::int64_t>(scaled));
    // Left-padding leaves at least one integer digit: 0.05 at two places scales to 5, becomes
    // "005", and splits into "0" and "05".
    if (static_cast<int>(all.size()) <= fracDigits) all.insert(0, static_cast<std::size_t>(fracDigits) + 1 - all.size(), '0');
    std::string intPart = all.substr(0, all.size() - static_cast<std::size_t>(fracDigits));
    std::string fracPart = all.substr(all.size() - static_cast<std::size_t>(fracDigits));
    if (intPart == "0" && (fracDigits > 0 || v != 0)) intPart.clear();  // Oracle prints ".50"
    // Too many integer digits print as '#' filling the mask plus the sign place: 12345 under '999'
    // gives "####".
    if (static_cast<int>(intPart.size()) > intDigits) return std::string(mask.size() + 1, '#');
    std::size_t zeroFrom = intMask.find('0');
    std::size_t digit = intPart.size();
    std::string rev;
    for (std::size_t k = intMask.size(); k-- > 0;) {
        char c = intMask[k];
        if (c == '9' || c == '0') {
            if (digit > 0) rev += intPart[--digit];
            else if (zeroFrom != std::string_view::npos && k >= zeroFrom) rev += '0';
            else if (intPart.empty() && fracDigits == 0 && k == intMask.size() - 1) rev += '0';
            else rev += ' ';
        } else {
            rev += '\x01';  // separator, decided below
        }
    }
    std::string intText(rev.rbegin(), rev.rend());
    // A separator shows only with a digit on its left.
    bool digitLeft = false;
    for (std::size_t k = 0, m = 0; k < intText.size(); ++k) {
        if (intText[k] == '\x01') {
            while (m < intMask.size() && (intMask[m] == '9' || intMask[m] == '0')) ++m;
            char sep = intMask[m++];
            intText[k] = !digitLeft ? ' ' : (sep == 'G' || sep == 'g') ? s.GroupSeparator() : sep;
        } else if (intText[k] != ' ') {
            digitLeft = true;
        }
    }
    std::string body = intText;
    if (point != std::string_view::npos) {
        char p = mask[point];
        // '.' prints a period in every session, and D the session's decimal separator.
        body += (p == 'D' || p == 'd') ? s.DecimalSeparator() : '.';
        std::string frac = fracPart;
        // FM drops the trailing zeros of 9 positions; a 0 position always prints.
        std::string digitsMask;
        for (char c : fracMask)
            if (c == '9' || c == '0') digitsMask += c;
        // Under FM, 0.5 with 'FM9D99' trims "50" to "5" and prints ",5" when the session's decimal
        // is ','.
        if (fm)
            while (!frac.empty() && frac.back() == '0' && digitsMask[frac.size() - 1] == '9') frac.pop_back();
        body += frac;
    }
    // The sign takes the place just before the first character shown.
    std::size_t first = body.find_first_not_of(' ');
    if (first == std::string::npos) first = body.size();
    // -0.5 under '9D99' gives " -,50". A positive number keeps a blank in the sign place, which FM
    // trims away.
    std::string sign = v < 0 && scaled != 0 ? "-" : " ";
    std::string out = body.substr(0, first) + sign + body.substr(first);
    if (fm) out = std::string(utf8::Trim(out));
    return out;
}

// The mask is a date mask if it contains any of these keys anywhere, regardless of case. None of
// them can appear in a valid number mask.
bool IsDateMask(std::string_view mask) {
    for (const char* k : {"DD", "MM", "YY", "RR", "HH", "MI", "SS", "MON"})
        if (utf8::UpperAscii(mask).find(k) != std::string::npos) return true;
    return false;
}

// With one argument, the value converts as Text does: numbers without a leading zero, and text as
// it is. A null mask gives null. Dates arrive as reals, so the mask decides between date and
// number output.
void ToChar(sqlite3_context* ctx, int n, sqlite3_value** v) {
    if (IsNull(v[0])) return sqlite3_result_null(ctx);
    const Session& s = Conn(ctx).Session();
    if (n < 2 || IsNull(v[1])) {
        if (n >= 2) return sqlite3_result_null(ctx);
        return ResultText(ctx, Text(ctx, v[0]));
    }
    std::string mask = Text(ctx, v[1]);
    if (!IsNumeric(v[0])) {
        // A text first argument is parsed as a number before formatting. If it is not a number,
        // ORA-01722 is raised.
        auto num = fmt::TryStrToFloat(Text(ctx, v[0]));
        if (!num) return ResultError(ctx, "ORA-01722: número inválido");
        return ResultText(ctx, IsDateMask(mask) ? DateText(*num, mask) : NumberMaskText(*num, mask, s));
    }
    double x = sqlite3_value_double(v[0]);
    ResultText(ctx, IsDateMask(mask) ? DateText(x, mask) : NumberMaskText(x, mask, s));
}

void Sysdate(sqlite3_context* ctx, int, sqlite3_value**) {
    // Rounded to whole seconds, like dates bound through Bind.
    sqlite3_result_double(ctx, std::round(fmt::Now() * 86400.0) / 86400.0);
}

void User(sqlite3_context* ctx, int, sqlite3_value**) { ResultText(ctx, Conn(ctx).Session().User()); }

// The counter is incremented and read in one UPDATE ... RETURNING statement, run on the same
// connection. If no row has the given name, the sequence does not exist and ORA-02289 is raised.
// The name is matched exactly as passed.
void NextVal(sqlite3_context* ctx, int, sqlite3_value** v) {
    Connection& c = Conn(ctx);
    std::string name = Text(ctx, v[0]);
    auto p = c.PrepareNative("UPDATE korva_sequence SET value = value + 1 WHERE name = ?1 RETURNING value",
                             {"NAME"});
    bool found = false;
    double value = 0;
    c.Run(*p, {data::Variant(name)}, [&](sqlite3_stmt* s) {
        found = true;
        value = sqlite3_column_double(s, 0);
    });
    if (!found) return ResultError(ctx, "ORA-02289: a sequência " + name + " não existe");
    sqlite3_result_double(ctx, value);
}

// Gives each function its own plain function pointer wrapped in Guarded, so it can be handed to
// the engine.
template <void (*F)(sqlite3_context*, int, sqlite3_value**)>
void Safe(sqlite3_context* ctx, int n, sqlite3_value** v) {
    Guarded(ctx, [&] { F(ctx, n, v); });
}

}  // namespace

// One name registered with several argument counts lets the engine choose by count, while -1 takes
// any count. A call with another count, such as SUBSTR with four arguments, fails when prepared.
// Nvl and Sysdate are not wrapped in Safe.
void RegisterOracleFunctions(sqlite3* db, Connection& c) {
    struct Fn {
        const char* name;
        int args;
        void (*f)(sqlite3_context*, int, sqlite3_value**);
    };
    const Fn fns[] = {
        {"korva_concat", -1, Safe<Concat>},
        {"nvl", 2, Nvl},
        {"decode", -1, Safe<Decode>},
        {"upper", 1, Safe<ChangeCase<ToUpper>>},
        {"lower", 1, Safe<ChangeCase<ToLower>>},
        {"trim", 1, Safe<TrimFn<true, true>>},
        {"ltrim", 1, Safe<TrimFn<true, false>>},
        {"ltrim", 2, Safe<TrimFn<true, false>>},
        {"rtrim", 1, Safe<TrimFn<false, true>>},
        {"rtrim", 2, Safe<TrimFn<false, true>>},
        {"substr", 2, Safe<Substr>},
        {"substr", 3, Safe<Substr>},
        {"instr", 2, Safe<Instr>},
        {"instr", 3, Safe<Instr>},
        {"instr", 4, Safe<Instr>},
        {"replace", 2, Safe<Replace>},
        {"replace", 3, Safe<Replace>},
        {"lpad", 2, Safe<Lpad>},
        {"lpad", 3, Safe<Lpad>},
        {"chr", 1, Safe<Chr>},
        {"round", 1, Safe<CutNumber<fmt::DecimalCut::Round>>},
        {"round", 2, Safe<CutNumber<fmt::DecimalCut::Round>>},
        {"trunc", 1, Safe<CutNumber<fmt::DecimalCut::Truncate>>},
        {"trunc", 2, Safe<CutNumber<fmt::DecimalCut::Truncate>>},
        {"to_char", 1, Safe<ToChar>},
        {"to_char", 2, Safe<ToChar>},
        {"korva_sysdate", 0, Sysdate},
        {"korva_user", 0, Safe<User>},
        {"korva_nextval", 1, Safe<NextVal>},
    };
    for (const Fn& f : fns) {
        // Results follow the session's NLS settings, so none is deterministic.
        int flags = SQLITE_UTF8;
        // &c becomes each function's user data with no destructor, so the engine does not own the
        // connection. A failed registration throws and names the function.
        int rc = sqlite3_create_function_v2(db, f.name, f.args, flags, &c, f.f, nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) throw DatabaseError(std::string("Falha ao registrar a função ") + f.name);
    }
}

}  // namespace korva::db::engine
