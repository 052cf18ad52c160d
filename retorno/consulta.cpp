/*
 * While a CacheConsultas lives, it keeps one query per statement text and the answers of repeated
 * lookups, and each Consulta uses a kept query or one of its own. Building a cache makes it
 * current, and destroying it restores the previous one, so caches nest in stack order. Obtem looks
 * first in a sixteen-slot shortcut keyed by the text's address, then by the text.
 */
#include "retorno/consulta.h"

#include "frame/global_library.h"

namespace korva::retorno {
namespace {
CacheConsultas* g_cache = nullptr;  // the host's GUI thread only, like every import
}

db::Connection& Conexao() { return Global_Library->DBXConnection; }

CacheConsultas::CacheConsultas() : anterior_(g_cache) {
    static std::uint64_t series = 0;
    serie_ = ++series;
    g_cache = this;
}
CacheConsultas::~CacheConsultas() { g_cache = anterior_; }
CacheConsultas* CacheConsultas::Atual() { return g_cache; }

db::Query& CacheConsultas::Obtem(std::string_view sql) {
    // The slot is the address shifted four bits, modulo 16: address 0x1230 gives 0x123 % 16 = 3. A
    // hit also needs matching bytes, so a reused buffer with other text falls through to the map.
    Atalho& atalho = atalhos_[(reinterpret_cast<std::uintptr_t>(sql.data()) >> 4) % atalhos_.size()];
    if (atalho.endereco == sql.data() && *atalho.sql == sql) return *atalho.q;
    auto it = consultas_.find(sql);
    if (it == consultas_.end()) {
        auto q = std::make_unique<db::Query>(&Conexao());
        q->SQL().SetText(sql);
        it = consultas_.emplace(std::string(sql), std::move(q)).first;
    }
    // unordered_map nodes keep their address on insertion, so these pointers stay valid while the
    // cache lives.
    atalho = {sql.data(), &it->first, it->second.get()};
    return *it->second;
}

data::Variant CacheConsultas::Lembrada(std::string_view sql, std::int64_t a, std::int64_t b,
                                       const std::function<data::Variant()>& consulta) {
    const std::array<data::Variant, 2> parametros{data::Variant(a), data::Variant(b)};
    return Lembrados(sql, parametros, [&] { return Valores{consulta()}; }).front();
}

void CacheConsultas::Chave(std::string& chave, std::string_view sql, std::span<const data::Variant> parametros) {
    // The key starts with the string_view's own bytes (pointer and length), so equal text at
    // another address is another statement.
    chave.assign(reinterpret_cast<const char*>(&sql), sizeof sql);
    for (const data::Variant& v : parametros) v.AppendKeyTo(chave);
}

const CacheConsultas::Valores* CacheConsultas::Acha(std::string_view sql, std::span<const data::Variant> parametros) {
    Chave(chave_, sql, parametros);
    const auto it = linhas_.find(std::string_view(chave_));
    return it == linhas_.end() ? nullptr : &it->second;
}

// The key is made again: the statement that answered may have asked others.
const CacheConsultas::Valores& CacheConsultas::Guarda(std::string_view sql, std::span<const data::Variant> parametros,
                                                      Valores linha) {
    std::string chave;
    Chave(chave, sql, parametros);
    return linhas_.insert_or_assign(std::move(chave), std::move(linha)).first->second;
}

const CacheConsultas::Valores& CacheConsultas::SemCache(Valores linha) {
    thread_local Valores ultima;
    ultima = std::move(linha);
    return ultima;
}

Consulta::Consulta(std::string_view sql) {
    if (CacheConsultas* cache = CacheConsultas::Atual()) {
        q_ = &cache->Obtem(sql);
    } else {
        propria_ = std::make_unique<db::Query>(&Conexao());
        propria_->SQL().SetText(sql);
        q_ = propria_.get();
    }
}

// A kept query is closed again, so no result outlives its routine.
Consulta::~Consulta() {
    if (!propria_) q_->Close();
}

bool Consulta::Abre() {
    // Closing first lets a kept query, left open by an earlier user, run again with the parameters
    // now bound.
    q_->Close();
    q_->Open();
    return !q_->IsEmpty();
}

}  // namespace korva::retorno
