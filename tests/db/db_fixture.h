#pragma once
// A test database with one small table and a few routines of the tests' own.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/db/query.h"
#include "tests/support/test_database.h"

namespace korva::db::testing {

// Registers the tests' own stand-in objects once, before any database exists.
void RegisterTestObjects();

class DbTest : public ::testing::Test {
protected:
    void SetUp() override;

    // Every row of a query, each as its fields' texts joined by "|".
    std::vector<std::string> Rows(const std::string& sql, const std::vector<data::Variant>& params = {});
    std::vector<std::string> Rows(Connection& c, const std::string& sql, const std::vector<data::Variant>& params = {});

    // Set by a derived fixture before SetUp.
    TestDatabase::Storage storage = TestDatabase::Storage::Memory;
    std::unique_ptr<TestDatabase> tdb;
    std::unique_ptr<Connection> conn;
};

}  // namespace korva::db::testing
