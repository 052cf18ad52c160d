#pragma once
// The host's title rows from a file: a CSV text (UTF-8, an optional BOM) whose
// first line names the columns, separated by ";" (or "," when the header has
// no ";"), values quoted with double quotes where they hold the separator, a
// quote or a line break. A column is text unless its name carries a type:
// "NUMERO_REMESSA:int" (64 bits, as the title query gives its integers),
// "PORCENTAGEM_MULTA:float" (a decimal comma), "DATA:date" (dd/mm/yyyy).
// An empty value is null. Every row has one value a column, no more, no fewer:
// a row cut short would leave its last columns null and pass unnoticed.
#include <string>
#include <vector>

#include "platform/data/memtable.h"

namespace korva::host {

// The file's character set: UTF-8 unless the host is told otherwise.
enum class Encoding { Utf8, Cp1252 };

// Defines the table's fields from the header, loads every row and leaves the
// table open on its first row. Raises korva::Error naming the line of a row
// with more or fewer values than columns, of bytes that are not UTF-8 (in a
// UTF-8 file), of an unknown type, or the line and the column of a value of
// the wrong kind.
void LoadTableFile(const std::string& path, data::MemTable& table, Encoding encoding = Encoding::Utf8);
void LoadTableText(std::string_view text, data::MemTable& table, Encoding encoding = Encoding::Utf8);

// The file's text (UTF-8) of a dataset's rows: every column, or the columns
// named, in that order; each value as the reader reads it back (a null
// empty). Raises korva::Error naming a column of a type the file has not, a
// column the dataset lacks, or an empty text, which would read back as a null.
std::string TableFileText(data::DataSet& ds, const std::vector<std::string>& columns = {});

}  // namespace korva::host
