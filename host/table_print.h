#pragma once
// A dataset printed as a text table for the console: one line a row, the
// columns that hold a value in some row, each as wide as its widest value
// (cut at a limit, so that a long reason text does not push the rest away).
#include <iosfwd>
#include <string>
#include <vector>

#include "platform/data/dataset.h"

namespace korva::host {

// Prints every row from the first; the dataset is left on its first row.
// colunas: only these columns (none: all).
void PrintTable(data::DataSet& ds, std::ostream& out, std::size_t max_width = 40,
                const std::vector<std::string>& colunas = {});

}  // namespace korva::host
