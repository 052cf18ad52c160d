#pragma once
// The host stand-in's demo database (korva_host demo): the stand-in's schema,
// one user, the role password and the demo rows. The host and the tests of
// the demo link this; the library holds no demo row.
#include <string>
#include <string_view>
#include <vector>

namespace korva::db::standin {

// The statements (Oracle dialect) that seed the demo database, in order.
std::vector<std::string> DemoRows();

// Creates a new database file with the whole schema, one user and the role
// password, seeded with the demo rows. Raises when the file exists; a file
// it could not complete is removed.
void CreateDemoDatabase(const std::string& path, std::string_view user, std::string_view password,
                        std::string_view rolePassword);

}  // namespace korva::db::standin
