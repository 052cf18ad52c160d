// Conversions of fields and variants under the library's format settings.
#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "platform/data/memtable.h"

using namespace korva::data;
namespace fmt = korva::fmt;

namespace {

// What a case expects after its write: readable text, a null, a ConversionError, or a DataSetError
// for text longer than its field.
enum class Outcome { Text, Null, Conversion, TooLong };

// text is compared only when the outcome is Text.
struct Case {
    const char* name;
    FieldType type;
    int size;
    std::function<void(Field&)> write;
    Outcome outcome;
    // For Text cases, this is the expected result of AsString.
    const char* text;  // AsString after the write
};

// A one-field table already in insert state, so f() can be written at once, since writing in
// browse state throws.
class OneField {
public:
    OneField(FieldType type, int size) {
        t.FieldDefs().Add("F", type, size);
        t.CreateDataSet();
        // Append puts the table in insert state with every field null.
        t.Append();
    }
    Field& f() { return t.FieldByName("F"); }
    // t is public so that a test can Post or inspect the table directly.
    MemTable t;
};

// Numbers print with a decimal comma, and a point or a thousands separator in the text is refused.
// A float prints with at most 15 significant digits, so 0.1+0.2 (0.30000000000000004) shows as
// "0,3". A float written to an integer field rounds half to even, so 2.5 becomes 2 and 3.5 becomes
// 4. The 64-bit case uses 2^53+1, which a double cannot hold, to show that the value stays an
// integer. Text length is counted in characters, so "ção" fits in a field of size 3.
TEST(FieldConversion, WritesThenReadsAsText) {
    // Builds a writer that sets the given text; s points to a string literal, which lives for the
    // whole program.
    auto str = [](const char* s) { return [s](Field& f) { f.SetAsString(s); }; };
    const Case cases[] = {
        {"float prints shortest with comma", FieldType::Float, 0, [](Field& f) { f.SetAsFloat(1234.5); },
         Outcome::Text, "1234,5"},
        {"float sum rounds to 15 digits", FieldType::Float, 0, [](Field& f) { f.SetAsFloat(0.1 + 0.2); },
         Outcome::Text, "0,3"},
        {"whole float has no decimals", FieldType::Float, 0, [](Field& f) { f.SetAsFloat(100.0); },
         Outcome::Text, "100"},
        {"text with comma to float", FieldType::Float, 0, str("12,34"), Outcome::Text, "12,34"},
        {"text with point to float", FieldType::Float, 0, str("12.34"), Outcome::Conversion, ""},
        {"thousands separator refused", FieldType::Float, 0, str("1.234,5"), Outcome::Conversion, ""},
        {"empty text to float is null", FieldType::Float, 0, str(""), Outcome::Null, ""},
        {"letters to float", FieldType::Float, 0, str("abc"), Outcome::Conversion, ""},
        {"text to integer", FieldType::Int32, 0, str(" -42 "), Outcome::Text, "-42"},
        {"decimal text to integer", FieldType::Int32, 0, str("4,2"), Outcome::Conversion, ""},
        {"empty text to integer is null", FieldType::Int32, 0, str(""), Outcome::Null, ""},
        {"float to integer rounds half to even", FieldType::Int32, 0, [](Field& f) { f.SetAsFloat(2.5); },
         Outcome::Text, "2"},
        {"float to integer rounds", FieldType::Int32, 0, [](Field& f) { f.SetAsFloat(3.5); }, Outcome::Text,
         "4"},
        {"8-bit integer range", FieldType::Int8, 0, [](Field& f) { f.SetAsInteger(128); },
         Outcome::Conversion, ""},
        {"16-bit integer range", FieldType::Int16, 0, [](Field& f) { f.SetAsInteger(-32768); }, Outcome::Text,
         "-32768"},
        {"32-bit integer range", FieldType::Int32, 0, [](Field& f) { f.SetAsInteger(2147483648LL); },
         Outcome::Conversion, ""},
        {"64-bit integer kept exactly", FieldType::Int64, 0,
         [](Field& f) { f.SetAsInteger(9007199254740993LL); }, Outcome::Text, "9007199254740993"},
        {"huge float to integer", FieldType::Int64, 0, [](Field& f) { f.SetAsFloat(1e300); },
         Outcome::Conversion, ""},
        {"two-digit year date", FieldType::DateTime, 0, str("05/03/24"), Outcome::Text, "05/03/2024"},
        {"date with time of day", FieldType::DateTime, 0, str("05/03/2024 10:30:15"), Outcome::Text,
         "05/03/2024 10:30:15"},
        {"impossible date", FieldType::DateTime, 0, str("31/02/2024"), Outcome::Conversion, ""},
        {"bad time of day", FieldType::DateTime, 0, str("05/03/2024 25:00"), Outcome::Conversion, ""},
        {"empty text to date is null", FieldType::DateTime, 0, str(""), Outcome::Null, ""},
        {"date from day count", FieldType::DateTime, 0, [](Field& f) { f.SetAsFloat(45356); }, Outcome::Text,
         "05/03/2024"},
        {"boolean from text", FieldType::Boolean, 0, str("true"), Outcome::Text, "True"},
        {"boolean from leading letter", FieldType::Boolean, 0, str("F"), Outcome::Text, "False"},
        {"boolean from other text", FieldType::Boolean, 0, str("sim"), Outcome::Conversion, ""},
        {"text counts characters, not bytes", FieldType::String, 3, str("ção"), Outcome::Text, "ção"},
        {"text longer than its field", FieldType::String, 3, str("abcd"), Outcome::TooLong, ""},
        {"number to text field", FieldType::String, 10, [](Field& f) { f.SetAsFloat(-0.5); }, Outcome::Text,
         "-0,5"},
        {"empty text stays text", FieldType::String, 10, str(""), Outcome::Text, ""},
        {"memo is unlimited", FieldType::Memo, 0, str("linha 1\r\nlinha 2"), Outcome::Text,
         "linha 1\r\nlinha 2"},
    };
    // The case name is attached by SCOPED_TRACE to any failure inside the loop body.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OneField o(c.type, c.size);
        switch (c.outcome) {
            case Outcome::Conversion: EXPECT_THROW(c.write(o.f()), korva::ConversionError); break;
            case Outcome::TooLong: EXPECT_THROW(c.write(o.f()), DataSetError); break;
            case Outcome::Null:
                c.write(o.f());
                EXPECT_TRUE(o.f().IsNull());
                break;
            case Outcome::Text:
                c.write(o.f());
                EXPECT_FALSE(o.f().IsNull());
                // The value is checked twice: first as the edit buffer holds it, then after Post
                // has stored it.
                EXPECT_EQ(o.f().AsString(), c.text);
                // The value reads the same once stored.
                o.t.Post();
                EXPECT_EQ(o.f().AsString(), c.text);
                break;
        }
    }
}

// A field posted without ever being written stays null and reads as 0, 0.0, an empty string or
// false, whatever its type.
TEST(FieldConversion, NullReadsAsZeroEmptyOrFalse) {
    for (FieldType type : {FieldType::String, FieldType::Int16, FieldType::Float, FieldType::DateTime,
                           FieldType::Boolean}) {
        SCOPED_TRACE(FieldTypeName(type));
        OneField o(type, 10);
        o.t.Post();
        EXPECT_TRUE(o.f().IsNull());
        EXPECT_EQ(o.f().AsInteger(), 0);
        EXPECT_EQ(o.f().AsFloat(), 0.0);
        EXPECT_EQ(o.f().AsDateTime(), 0.0);
        EXPECT_EQ(o.f().AsString(), "");
        EXPECT_FALSE(o.f().AsBoolean());
    }
}

// A text field read as a number parses with the decimal comma; "12,5" read as an integer throws
// rather than being cut to 12, and "R$ 12" is refused outright.
TEST(FieldConversion, TextFieldReadAsNumber) {
    OneField o(FieldType::String, 20);
    o.f().SetAsString("12,5");
    EXPECT_EQ(o.f().AsFloat(), 12.5);
    EXPECT_THROW(o.f().AsInteger(), korva::ConversionError);
    o.f().SetAsString("R$ 12");
    EXPECT_THROW(o.f().AsFloat(), korva::ConversionError);
    o.f().SetAsString("15/08/2023");
    // Date text is read as day/month/year, so "15/08/2023" is 15 August.
    EXPECT_EQ(o.f().AsDateTime(), fmt::EncodeDate(2023, 8, 15));
}

// SetValue converts the variant to the field's own type: text on a date field becomes a DateTime
// value, and "7" on an Int8 field becomes an integer equal to Variant(7).
TEST(FieldConversion, ValueKeepsTheFieldsType) {
    OneField o(FieldType::DateTime, 0);
    o.f().SetValue(Variant("01/01/2000"));
    EXPECT_EQ(o.f().Value().Type(), VarType::DateTime);
    EXPECT_EQ(o.f().Value().AsString(), "01/01/2000");
    // An empty Variant sets the field to null.
    o.f().SetValue(Variant());
    EXPECT_TRUE(o.f().IsNull());

    OneField i(FieldType::Int8, 0);
    i.f().SetValue(Variant("7"));
    EXPECT_EQ(i.f().Value(), Variant(7));
}

// A bare Variant follows the same formats as a field, with comma decimals and "True"; half a day
// added to a date shows as 12:00:00. Unlike a field, it throws when asked to read empty text as a
// float, while a null Variant reads as 0 or an empty string.
TEST(VariantConversion, FollowsTheFormatSettings) {
    EXPECT_EQ(Variant(2.5).AsString(), "2,5");
    EXPECT_EQ(Variant(true).AsString(), "True");
    EXPECT_EQ(Variant(12).AsFloat(), 12.0);
    EXPECT_EQ(Variant::FromDateTime(fmt::EncodeDate(2024, 3, 5) + 0.5).AsString(), "05/03/2024 12:00:00");
    EXPECT_EQ(Variant("3,75").AsFloat(), 3.75);
    EXPECT_THROW(Variant("3,75").AsInteger(), korva::ConversionError);
    EXPECT_THROW(Variant("").AsFloat(), korva::ConversionError);
    EXPECT_EQ(Variant().AsInteger(), 0);
    EXPECT_EQ(Variant().AsString(), "");
    // A date-time is not a double, though it holds one.
    EXPECT_FALSE(Variant::FromDateTime(1.0) == Variant(1.0));
    // Blob bytes, including a NUL, come back whole through AsString.
    EXPECT_EQ(Variant::FromBlob(std::string("\0\1", 2)).AsString(), std::string("\0\1", 2));
}

}  // namespace
