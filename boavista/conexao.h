#pragma once
// The connection every bureau statement runs on: the library's
// Global_Library->DBXConnection.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/db/query.h"

namespace korva {

db::Connection& ConexaoBoaVista();

// Runs f inside a transaction of its own on the bureau's connection: committed
// when f returns, rolled back when it raises (the error goes on).
template <class F>
void EmTransacaoBoaVista(F&& f) {
    db::Connection& conn = ConexaoBoaVista();
    conn.StartTransaction();
    try {
        f();
        conn.Commit();
    } catch (...) {
        try {
            if (conn.InTransaction()) conn.Rollback();
        } catch (...) {
            // The failure of f is the one the caller must see.
        }
        throw;
    }
}

// An insert block run once a row: its parameters are found by name once and
// emptied before every row, so that nothing of one row reaches the next.
class InsercaoBoaVista {
public:
    InsercaoBoaVista(const std::string& sql, const std::vector<std::string>& params);
    db::Param& operator[](std::size_t i) { return *params_[i]; }
    void Limpa();
    // Limpa, then the parameters from the first given on take values in order.
    void Preenche(std::size_t first, const std::vector<data::Variant>& values);
    void Executa() { query_.ExecSQL(); }

private:
    db::Query query_;
    std::vector<db::Param*> params_;
};

// A one-column look-up run once a line: the statement's last parameter takes
// the trimmed key, the others keep the values given, and the first column of
// the first row is the answer (0 when no row comes back).
class BuscaBoaVista {
public:
    BuscaBoaVista(const std::string& sql, const std::string& key_param,
                  const std::vector<std::pair<std::string, data::Variant>>& fixed = {});
    double Busca(std::string_view key);

private:
    db::Query query_;
    db::Param* key_;
};

// "BEGIN INSERT INTO table (c1, c2...) VALUES (:c1, :c2...); END;" with the
// value expression of a column replaced where valores names one.
std::string BlocoInsercao(const std::string& table, const std::vector<std::string>& columns,
                          const std::vector<std::pair<std::string, std::string>>& valores = {});

}  // namespace korva
