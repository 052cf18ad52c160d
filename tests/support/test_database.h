#pragma once
// A throw-away database for tests: in memory (or a temporary file) with the
// whole registered stand-in schema, one user with a password and the role
// password. Rows go in through Insert; every test gets its own database.
//
//   db::TestDatabase tdb;
//   tdb.Insert("KORVA_FIN.BANCO", {{"CODIGO_BANCO", 237}, {"NOME", "BRADESCO"}});
//   auto conn = tdb.Connect();          // open, role set, NLS set, company 1
//   db::Query q(conn.get());
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/data/variant.h"
#include "platform/db/connection.h"

namespace korva::db {

class TestDatabase {
public:
    static constexpr const char* kUser = "KORVA_TESTE";
    static constexpr const char* kPassword = "senha-de-teste";
    static constexpr const char* kRole = "KORVA_USER";
    // Same form as the installation's role password: 29 upper-case letters and digits.
    static constexpr const char* kRolePassword = "TESTE0ROLE0KORVA0USER00000001";

    enum class Storage { Memory, File };
    explicit TestDatabase(Storage storage = Storage::Memory);
    ~TestDatabase();
    TestDatabase(const TestDatabase&) = delete;
    TestDatabase& operator=(const TestDatabase&) = delete;

    // The value for Connection::SetDatabase (a file path or a memory URI).
    const std::string& Database() const { return name_; }
    // Sets database, user and password; the connection stays closed.
    void Configure(Connection& c) const { Configure(c, name_); }
    // The same for a test database another process made (its Database()).
    static void Configure(Connection& c, const std::string& database);
    // An open connection after the frame's session set-up: role, NLS
    // parameters and the company.
    std::unique_ptr<Connection> Connect(double company = 1) const;

    // The fixture's own open connection (auto-commit).
    Connection& Admin() { return *admin_; }
    void AddUser(std::string_view user, std::string_view password);

    // One row; column names are checked against the identifier pattern and
    // every value is bound.
    using Row = std::vector<std::pair<std::string, data::Variant>>;
    void Insert(std::string_view table, const Row& row);
    // A statement in Oracle's dialect, parameters by position of first appearance.
    void Exec(const std::string& oracleSql, const std::vector<data::Variant>& params = {});

    // File storage only: overwrites the pages at the root of the table and
    // its indexes with garbage, as a damaged disk leaves them. Connections
    // already open see it at their next statement.
    void Corrupt(std::string_view table);

private:
    std::string name_;
    bool file_;
    std::unique_ptr<Connection> admin_;
};

}  // namespace korva::db
