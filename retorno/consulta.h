#pragma once
// One statement of a return routine: a query on the library's connection,
// parameters bound by name, released on every way out (also when the
// statement fails). Values read from a file only ever reach SQL here, as
// bound parameters.
//
// Outside an import every Consulta is a query of its own. During an import
// (while a CacheConsultas lives) the queries of each statement text are kept
// for the whole file and run again with new parameters: a large return runs
// the same few statements for every line, and building the query is most of
// their cost. A kept query never keeps its result; the few answers that the
// lines of a file ask again and again (an occurrence's, an account's) are
// kept apart, by Lembrada and Lembrados, for that import only.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/base/hash.h"
#include "platform/db/query.h"

namespace korva::retorno {

db::Connection& Conexao();

class CacheConsultas {
public:
    CacheConsultas();
    ~CacheConsultas();
    CacheConsultas(const CacheConsultas&) = delete;
    CacheConsultas& operator=(const CacheConsultas&) = delete;

    // The one live cache, or none.
    static CacheConsultas* Atual();
    db::Query& Obtem(std::string_view sql);
    // Tells one import from another (unique in the process).
    std::uint64_t Serie() const { return serie_; }

    // A statement's answer for two whole numbers (an occurrence and a bank):
    // during an import it is asked once each, as the import writes nothing;
    // outside one, every time. A failing statement keeps nothing. The
    // statement is known by its text's address: a constant's.
    static data::Variant Lembrada(std::string_view sql, std::int64_t a, std::int64_t b,
                                  const std::function<data::Variant()>& consulta);

    // The same for any parameters and the values the caller read of the
    // statement's row (none when it gave no row): the account lookups, whose
    // few accounts come back line after line. What it gives stands until
    // the next call.
    using Valores = std::vector<data::Variant>;
    template <class F>
    static const Valores& Lembrados(std::string_view sql, std::span<const data::Variant> parametros, F&& consulta) {
        CacheConsultas* cache = Atual();
        if (cache == nullptr) return SemCache(consulta());
        if (const Valores* kept = cache->Acha(sql, parametros)) return *kept;
        return cache->Guarda(sql, parametros, consulta());
    }

private:
    // Lembrados: the statement's address and its parameters' types and bytes.
    static void Chave(std::string& chave, std::string_view sql, std::span<const data::Variant> parametros);
    const Valores* Acha(std::string_view sql, std::span<const data::Variant> parametros);
    const Valores& Guarda(std::string_view sql, std::span<const data::Variant> parametros, Valores linha);
    static const Valores& SemCache(Valores linha);
    std::unordered_map<std::string, Valores, TextHash, std::equal_to<>> linhas_;
    std::string chave_;  // the key looked up last, its memory kept
    CacheConsultas* anterior_;
    std::uint64_t serie_;
    std::unordered_map<std::string, std::unique_ptr<db::Query>, TextHash, std::equal_to<>> consultas_;
    // Most statement texts are constants asked for at the same address line
    // after line: found there first (and confirmed by their bytes) before
    // their whole text is hashed.
    struct Atalho {
        const char* endereco = nullptr;
        const std::string* sql = nullptr;
        db::Query* q = nullptr;
    };
    std::array<Atalho, 16> atalhos_{};
};

class Consulta {
public:
    explicit Consulta(std::string_view sql);
    ~Consulta();
    Consulta(const Consulta&) = delete;
    Consulta& operator=(const Consulta&) = delete;

    db::Param& Param(std::string_view nome) { return q_->ParamByName(nome); }
    // Runs the statement; true when it gave a row.
    bool Abre();
    // A column of the first row.
    data::Field& Campo(std::string_view nome) { return q_->FieldByName(nome); }

private:
    std::unique_ptr<db::Query> propria_;
    db::Query* q_;
};

}  // namespace korva::retorno
