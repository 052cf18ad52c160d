#pragma once
// What the bureau tests read back from the database.
#include <string>
#include <vector>

#include "frame/global_library.h"
#include "platform/db/query.h"

namespace korva::boavista_test {

// Every row of a statement on the library's connection, each column as text
// ("<null>" for a null).
inline std::vector<std::vector<std::string>> Linhas(const std::string& sql) {
    db::Query q(Global_Library->DBXConnection);
    q.SQL().SetText(sql);
    q.Open();
    std::vector<std::vector<std::string>> out;
    for (q.First(); !q.Eof(); q.Next()) {
        std::vector<std::string> row;
        for (const auto& f : q.Fields()) row.push_back(f->IsNull() ? "<null>" : f->AsString());
        out.push_back(std::move(row));
    }
    return out;
}

}  // namespace korva::boavista_test
