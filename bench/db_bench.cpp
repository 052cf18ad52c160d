// A parameterized point lookup by an indexed key on a 1,000,000-row table
// (or the rows given),
// through Query (prepared once, reopened per lookup, as an importer does per
// return line) and through the engine's own API on the same database.
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "platform/db/query.h"
#include "platform/db/standin/registry.h"
#include "tests/support/test_database.h"

using namespace korva;

namespace {


std::string Key(int i) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "T%010d", i);
    return buf;
}

double Seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

}  // namespace

int main(int argc, char** argv) {
    // The table's rows may be given for a quick run (ctest runs it so); the
    // lookups are as many, up to 100,000.
    const int kRows = argc > 1 ? std::atoi(argv[1]) : 1'000'000;
    const int kLookups = std::min(kRows, 100'000);
    db::standin::Registry::ForTests().Ddl(
        "CREATE TABLE KORVA_FIN.BENCH_TITULO (ID NUMBER(10) PRIMARY KEY, CHAVE VARCHAR2(20) NOT NULL, "
        "VALOR NUMBER(15,2), VENCIMENTO DATE)");
    db::standin::Registry::ForTests().Ddl("CREATE UNIQUE INDEX KORVA_FIN.IX_BENCH_CHAVE ON KORVA_FIN.BENCH_TITULO (CHAVE)");
    db::TestDatabase tdb;
    auto conn = tdb.Connect();
    sqlite3* h = conn->Handle();

    auto t0 = std::chrono::steady_clock::now();
    sqlite3_exec(h, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* ins = nullptr;
    sqlite3_prepare_v2(h, "INSERT INTO \"KORVA_FIN.BENCH_TITULO\" VALUES (?1, ?2, ?3, ?4)", -1, &ins, nullptr);
    for (int i = 1; i <= kRows; ++i) {
        std::string k = Key(i);
        sqlite3_bind_int(ins, 1, i);
        sqlite3_bind_text(ins, 2, k.data(), static_cast<int>(k.size()), SQLITE_TRANSIENT);
        sqlite3_bind_double(ins, 3, i * 0.01);
        sqlite3_bind_double(ins, 4, 45000 + i % 1000);
        sqlite3_step(ins);
        sqlite3_reset(ins);
    }
    sqlite3_finalize(ins);
    sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
    std::printf("table of %d rows built in %.2f s\n", kRows, Seconds(t0));

    std::mt19937 rng(42);
    std::uniform_int_distribution<int> pick(1, kRows);
    std::vector<std::string> keys;
    keys.reserve(kLookups);
    for (int i = 0; i < kLookups; ++i) keys.push_back(Key(pick(rng)));

    // The engine's own API.
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(h, "SELECT ID, VALOR, VENCIMENTO FROM \"KORVA_FIN.BENCH_TITULO\" WHERE CHAVE = ?1", -1, &s,
                       nullptr);
    double rawSum = 0;
    auto runRaw = [&] {
        rawSum = 0;
        auto start = std::chrono::steady_clock::now();
        for (const std::string& k : keys) {
            sqlite3_bind_text(s, 1, k.data(), static_cast<int>(k.size()), SQLITE_STATIC);
            if (sqlite3_step(s) == SQLITE_ROW) rawSum += sqlite3_column_double(s, 1);
            sqlite3_reset(s);
        }
        return Seconds(start);
    };

    // Through Query, in the system's dialect.
    db::Query q(conn.get());
    q.SQL().Add("SELECT ID, VALOR, VENCIMENTO FROM KORVA_FIN.BENCH_TITULO WHERE CHAVE = :chave");
    q.Prepare();
    db::Param& chave = q.ParamByName("chave");
    double querySum = 0;
    auto runQuery = [&] {
        querySum = 0;
        auto start = std::chrono::steady_clock::now();
        for (const std::string& k : keys) {
            q.Close();
            chave.SetAsString(k);
            q.Open();
            if (!q.Eof()) querySum += q.FieldByName("VALOR").AsFloat();
        }
        return Seconds(start);
    };

    // Alternate the two and keep each one's best, so that neither pays for a
    // cold cache alone.
    runRaw();
    double raw = 1e9, viaQuery = 1e9;
    for (int round = 0; round < 3; ++round) {
        raw = std::min(raw, runRaw());
        viaQuery = std::min(viaQuery, runQuery());
    }
    sqlite3_finalize(s);

    std::printf("engine API: %d lookups in %.3f s = %.0f lookups/s\n", kLookups, raw, kLookups / raw);
    std::printf("Query:      %d lookups in %.3f s = %.0f lookups/s\n", kLookups, viaQuery, kLookups / viaQuery);
    std::printf("overhead:   %.2fx (target under 2x; target at least 100000 lookups/s)\n", viaQuery / raw);
    if (rawSum != querySum) {
        std::printf("MISMATCH: %.2f vs %.2f\n", rawSum, querySum);
        return 1;
    }
    return 0;
}
