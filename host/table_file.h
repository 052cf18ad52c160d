#pragma once
// The host's title rows from a file: a CSV text (UTF-8, an optional BOM) whose
// first line names the columns, separated by ";" (or "," when the header has
// no ";"), values quoted with double quotes where they hold the separator, a
// quote or a line break. A column is text unless its name carries a type:
// "NUMERO_REMESSA:int", "PORCENTAGEM_MULTA:float", "DATA:date" (dd/mm/yyyy).
// An empty value is null.
#include <string>

#include "platform/data/memtable.h"

namespace korva::host {

// Defines the table's fields from the header, loads every row and leaves the
// table open on its first row. Raises korva::Error naming the line of a row
// with more values than columns, an unknown type or a value of the wrong kind.
void LoadTableFile(const std::string& path, data::MemTable& table);
void LoadTableText(std::string_view text, data::MemTable& table);

}  // namespace korva::host
