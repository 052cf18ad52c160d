#include "host/table_print.h"

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "platform/base/utf8.h"

namespace korva::host {

void PrintTable(data::DataSet& ds, std::ostream& out, std::size_t max_width, const std::vector<std::string>& colunas) {
    const int n = ds.FieldCount();
    std::vector<std::vector<std::string>> rows;
    std::vector<bool> used(static_cast<std::size_t>(n), false);
    for (ds.First(); !ds.Eof(); ds.Next()) {
        std::vector<std::string> row;
        for (int i = 0; i < n; ++i) {
            const data::Field& f = ds.Fields()[i];
            if (!f.IsNull()) used[static_cast<std::size_t>(i)] = true;
            std::string text = f.AsString();
            if (utf8::Length(text) > max_width) text = std::string(utf8::Left(text, max_width - 1)) + "…";
            row.push_back(std::move(text));
        }
        rows.push_back(std::move(row));
    }
    ds.First();
    std::vector<int> columns;
    std::vector<std::size_t> width;
    for (int i = 0; i < n; ++i) {
        if (!used[static_cast<std::size_t>(i)]) continue;
        if (!colunas.empty() && std::find(colunas.begin(), colunas.end(), ds.Fields()[i].FieldName()) == colunas.end())
            continue;
        columns.push_back(i);
        std::size_t w = utf8::Length(ds.Fields()[i].FieldName());
        for (const auto& r : rows) w = std::max(w, utf8::Length(r[static_cast<std::size_t>(i)]));
        width.push_back(w);
    }
    if (columns.empty()) {
        out << "(" << rows.size() << (rows.size() == 1 ? " linha" : " linhas") << ")\n";
        return;
    }
    auto line = [&](auto cell) {
        std::string s;
        for (std::size_t k = 0; k < columns.size(); ++k) {
            if (k) s += " | ";
            s += utf8::PadRight(cell(static_cast<std::size_t>(columns[k])), width[k]);
        }
        out << utf8::TrimRight(s) << '\n';
    };
    line([&](std::size_t i) { return ds.Fields()[static_cast<int>(i)].FieldName(); });
    std::string rule;
    for (std::size_t k = 0; k < columns.size(); ++k) rule += (k ? "-+-" : "") + std::string(width[k], '-');
    out << rule << '\n';
    for (const auto& r : rows) line([&](std::size_t i) { return r[i]; });
    out << "(" << rows.size() << (rows.size() == 1 ? " linha" : " linhas") << ")\n";
}

}  // namespace korva::host
