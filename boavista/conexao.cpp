/*
 * Wraps statements on the shared connection for the bureau imports. InsercaoBoaVista prepares its
 * statement once and resolves its parameters by name into positions; each row then takes Preenche,
 * any further values set by position, and Executa. BuscaBoaVista binds its fixed parameters once
 * and the key on each call. BlocoInsercao builds the text those inserts run.
 */
#include "boavista/conexao.h"

#include "frame/global_library.h"
#include "platform/base/utf8.h"

namespace korva {

db::Connection& ConexaoBoaVista() { return *Global_Library->DBXConnection; }

InsercaoBoaVista::InsercaoBoaVista(const std::string& sql, const std::vector<std::string>& params)
    : query_(&ConexaoBoaVista()) {
    query_.SQL().SetText(sql);
    query_.Prepare();
    params_.reserve(params.size());
    // params_[k] is the parameter named params[k], and operator[] and Preenche address parameters
    // by this position.
    for (const std::string& p : params) params_.push_back(&query_.ParamByName(p));
}

BuscaBoaVista::BuscaBoaVista(const std::string& sql, const std::string& key_param,
                             const std::vector<std::pair<std::string, data::Variant>>& fixed)
    : query_(&ConexaoBoaVista()) {
    query_.SQL().SetText(sql);
    for (const auto& [name, value] : fixed) query_.ParamByName(name).SetValue(value);
    key_ = &query_.ParamByName(key_param);
}

double BuscaBoaVista::Busca(std::string_view key) {
    // Closed first so that the new key takes effect on Open, and closed again so that no result
    // set stays open between look-ups.
    query_.Close();
    key_->SetAsString(utf8::Trim(key));
    query_.Open();
    const double value = query_.IsEmpty() ? 0 : query_.Fields()[0].AsFloat();
    query_.Close();
    return value;
}

void InsercaoBoaVista::Limpa() {
    for (db::Param* p : params_) p->Clear();
}

void InsercaoBoaVista::Preenche(std::size_t first, const std::vector<data::Variant>& values) {
    Limpa();
    // values[k] goes to position first + k, so that many parameters must exist.
    for (std::size_t k = 0; k < values.size(); ++k) params_[first + k]->SetValue(values[k]);
}

std::string BlocoInsercao(const std::string& table, const std::vector<std::string>& columns,
                          const std::vector<std::pair<std::string, std::string>>& valores) {
    std::string cols, vals;
    for (const std::string& c : columns) {
        if (!cols.empty()) {
            cols += ",\n  ";
            vals += ",\n  ";
        }
        cols += c;
        std::string v = ":" + c;
        // When valores names a column twice, the last expression wins. For columns {A, B} and
        // valores {{A, "S.NEXTVAL"}}, the values read S.NEXTVAL and :B.
        for (const auto& [name, expr] : valores)
            if (name == c) v = expr;
        vals += v;
    }
    return "BEGIN\nINSERT INTO " + table + "\n (" + cols + ")\nVALUES\n (" + vals + ");\nEND;";
}

}  // namespace korva
