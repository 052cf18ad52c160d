#include "host/table_file.h"

#include <algorithm>
#include <charconv>
#include <vector>

#include "platform/base/cp1252.h"
#include "platform/base/errors.h"
#include "platform/base/format.h"
#include "platform/base/textfile.h"
#include "platform/base/utf8.h"
#include "platform/data/field.h"

namespace korva::host {

namespace {

using Record = std::vector<std::string>;

// Splits the text into records; a quoted value may hold separators, doubled
// quotes and line breaks. Each record keeps the line it starts on.
std::vector<std::pair<int, Record>> Parse(std::string_view text, char sep) {
    std::vector<std::pair<int, Record>> records;
    Record rec;
    std::string value;
    bool quoted = false, any = false;
    int line = 1, start_line = 1;
    auto end_value = [&] {
        rec.push_back(std::move(value));
        value.clear();
    };
    auto end_record = [&] {
        end_value();
        if (!(rec.size() == 1 && rec[0].empty())) records.emplace_back(start_line, std::move(rec));
        rec.clear();
        any = false;
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            if (c == '"') {
                if (i + 1 < text.size() && text[i + 1] == '"') value += '"', ++i;
                else quoted = false;
            } else {
                if (c == '\n') ++line;
                value += c;
            }
            continue;
        }
        if (!any) start_line = line;
        any = true;
        if (c == '"' && value.empty()) quoted = true;
        else if (c == sep) end_value();
        else if (c == '\r' || c == '\n') {
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            ++line;
            end_record();
        } else value += c;
    }
    if (quoted) throw Error("Aspas sem fechamento a partir da linha " + std::to_string(start_line) + ".");
    if (any) end_record();
    return records;
}

// The line of the first byte that does not start or continue a UTF-8
// character, or 0. (A well-formed U+FFFD takes three bytes; a bad byte is
// passed over alone.)
int LinhaNaoUtf8(std::string_view text) {
    int line = 1;
    for (std::size_t i = 0; i < text.size();) {
        if (text[i] == '\n') ++line;
        const std::size_t start = i;
        if (utf8::Next(text, i) == 0xFFFD && i == start + 1) return line;
    }
    return 0;
}

// The header's suffix for a column of the field's type.
std::string Sufixo(const data::Field& f) {
    using data::FieldType;
    if (data::IsIntegerType(f.DataType())) return ":int";
    switch (f.DataType()) {
        case FieldType::String:
        case FieldType::Memo: return "";
        case FieldType::Float: return ":float";
        case FieldType::DateTime: return ":date";
        default:
            throw Error("coluna " + f.FieldName() + ": um arquivo de títulos não tem coluna do tipo " +
                               data::FieldTypeName(f.DataType()));
    }
}

// A number as the reader reads it back to the same double: the library's
// text where it does (15 digits), else the shortest exact one.
std::string Numero(double v) {
    std::string s = fmt::FloatToStr(v);
    if (fmt::TryStrToFloat(s) == v) return s;
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    s.assign(buf, r.ptr);
    std::replace(s.begin(), s.end(), '.', fmt::kDecimalSeparator);
    return s;
}

// The field's value in the file: empty for a null; a text holding the
// separator, a quote or a line break quoted, its quotes doubled.
std::string Valor(const data::Field& f) {
    using data::FieldType;
    if (f.IsNull()) return "";
    if (data::IsIntegerType(f.DataType())) return fmt::IntToStr(f.AsInteger());
    if (f.DataType() == FieldType::Float) return Numero(f.AsFloat());
    if (f.DataType() == FieldType::DateTime) return fmt::DateTimeToStr(f.AsDateTime());
    const std::string t = f.AsString();
    if (t.empty()) throw Error("coluna " + f.FieldName() + ": texto vazio, que o arquivo lê como nulo");
    if (t.find_first_of(";\"\r\n") == std::string::npos) return t;
    std::string q = "\"";
    for (char c : t) q += c == '"' ? std::string("\"\"") : std::string(1, c);
    return q + "\"";
}

}  // namespace

void LoadTableText(std::string_view raw, data::MemTable& table, Encoding encoding) {
    std::string decoded;
    std::string_view text = raw;
    if (encoding == Encoding::Cp1252) {
        decoded = cp1252::ToUtf8(raw);
        text = decoded;
    } else if (const int line = LinhaNaoUtf8(text); line != 0) {
        throw Error("Linha " + std::to_string(line) +
                    ": o texto não é UTF-8 (para um arquivo em CP1252, use --titles-cp1252).");
    }
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    const std::string_view header = text.substr(0, text.find_first_of("\r\n"));
    const char sep = header.find(';') != std::string_view::npos ? ';' : ',';
    const auto records = Parse(text, sep);
    if (records.empty()) throw Error("O arquivo não tem a linha de cabeçalho com os nomes das colunas.");

    table.Close();
    table.FieldDefs().Clear();
    for (const std::string& raw : records[0].second) {
        const std::string col(utf8::Trim(raw));
        const std::size_t colon = col.find(':');
        const std::string name = col.substr(0, colon);
        const std::string type = colon == std::string::npos ? "" : utf8::LowerAscii(col.substr(colon + 1));
        data::FieldType t = data::FieldType::String;
        if (type == "int") t = data::FieldType::Int64;  // the title query's integers: keys of 10 digits and more
        else if (type == "float") t = data::FieldType::Float;
        else if (type == "date") t = data::FieldType::DateTime;
        else if (!type.empty()) throw Error("Tipo de coluna desconhecido: " + col + ".");
        if (name.empty()) throw Error("Coluna sem nome no cabeçalho.");
        table.FieldDefs().Add(name, t);
    }
    table.CreateDataSet();
    const std::size_t columns = records[0].second.size();
    for (std::size_t r = 1; r < records.size(); ++r) {
        const auto& [line, values] = records[r];
        if (values.size() != columns)
            throw Error("Linha " + std::to_string(line) + ": " + std::to_string(values.size()) + " valores para " +
                        std::to_string(columns) + " colunas.");
        table.Append();
        std::size_t c = 0;
        try {
            for (; c < values.size(); ++c)
                if (!values[c].empty()) table.Fields()[static_cast<int>(c)].SetAsString(values[c]);
            table.Post();
        } catch (const Error& e) {
            table.Cancel();
            // A value not of its column's type is named by its column: the
            // conversion's text gives only the value.
            std::string onde = "Linha " + std::to_string(line);
            if (c < values.size()) onde += ", coluna " + table.Fields()[static_cast<int>(c)].FieldName();
            throw Error(onde + ": " + e.what());
        }
    }
    table.First();
}

void LoadTableFile(const std::string& path, data::MemTable& table, Encoding encoding) {
    LoadTableText(ReadFileBytes(path), table, encoding);
}

std::string TableFileText(data::DataSet& ds, const std::vector<std::string>& columns) {
    std::vector<const data::Field*> fields;
    if (columns.empty())
        for (int c = 0; c < ds.FieldCount(); ++c) fields.push_back(&ds.Fields()[c]);
    for (const std::string& c : columns) fields.push_back(&ds.FieldByName(c));
    std::string text;
    for (std::size_t c = 0; c < fields.size(); ++c) text += (c ? ";" : "") + fields[c]->FieldName() + Sufixo(*fields[c]);
    text += '\n';
    for (ds.First(); !ds.Eof(); ds.Next()) {
        for (std::size_t c = 0; c < fields.size(); ++c) text += (c ? ";" : "") + Valor(*fields[c]);
        text += '\n';
    }
    ds.First();
    return text;
}

}  // namespace korva::host
