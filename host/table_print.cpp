/*
 * Prints a dataset as an aligned text table by walking its rows twice. The first pass counts rows,
 * marks each column that holds a non-null value somewhere and measures the widest cell text of
 * each column. The second pass writes a header line, a dashed rule and one line a row, each cell
 * padded to its column's width. Columns never holding a value are left out, as are those missing
 * from colunas when it is not empty.
 */
#include "host/table_print.h"

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "platform/base/utf8.h"

namespace korva::host {

// Two passes over the rows, the texts made again in the second: a return of
// 100,000 rows kept as texts would double the run's memory.
void PrintTable(data::DataSet& ds, std::ostream& out, std::size_t max_width, const std::vector<std::string>& colunas) {
    const int n = ds.FieldCount();
    auto cell = [&](int i) {
        std::string text = ds.Fields()[i].AsString();
        // Keeps the cut text within max_width: with 40, a 50-character value becomes its first 39
        // characters plus "…", 40 in all.
        if (utf8::Length(text) > max_width) text = std::string(utf8::Left(text, max_width - 1)) + "…";
        return text;
    };
    std::vector<bool> used(static_cast<std::size_t>(n), false);
    std::vector<std::size_t> widest(static_cast<std::size_t>(n), 0);
    int rows = 0;
    for (ds.First(); !ds.Eof(); ds.Next(), ++rows)
        for (int i = 0; i < n; ++i) {
            if (!ds.Fields()[i].IsNull()) used[static_cast<std::size_t>(i)] = true;
            widest[static_cast<std::size_t>(i)] = std::max(widest[static_cast<std::size_t>(i)], utf8::Length(cell(i)));
        }
    std::vector<int> columns;
    std::vector<std::size_t> width;
    for (int i = 0; i < n; ++i) {
        if (!used[static_cast<std::size_t>(i)]) continue;
        if (!colunas.empty() && std::find(colunas.begin(), colunas.end(), ds.Fields()[i].FieldName()) == colunas.end())
            continue;
        columns.push_back(i);
        // A column is as wide as its name or its widest cell, whichever is longer.
        width.push_back(std::max(utf8::Length(ds.Fields()[i].FieldName()), widest[static_cast<std::size_t>(i)]));
    }
    const std::string total = "(" + std::to_string(rows) + (rows == 1 ? " linha" : " linhas") + ")\n";
    // No column to show: only the row count is printed.
    if (columns.empty()) {
        ds.First();
        out << total;
        return;
    }
    auto line = [&](auto text) {
        std::string s;
        for (std::size_t k = 0; k < columns.size(); ++k) {
            if (k) s += " | ";
            s += utf8::PadRight(text(columns[k]), width[k]);
        }
        // Drops the padding after the last column, so no line ends in blanks.
        out << utf8::TrimRight(s) << '\n';
    };
    line([&](int i) { return ds.Fields()[i].FieldName(); });
    std::string rule;
    for (std::size_t k = 0; k < columns.size(); ++k) rule += (k ? "-+-" : "") + std::string(width[k], '-');
    out << rule << '\n';
    for (ds.First(); !ds.Eof(); ds.Next()) line(cell);
    ds.First();
    out << total;
}

}  // namespace korva::host
