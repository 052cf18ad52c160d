#pragma once
// One statement of a return routine: a query of its own on the library's
// connection, parameters bound by name, freed on every way out (also when
// the statement fails). Values read from a file only ever reach SQL here, as
// bound parameters.
#include <string_view>

#include "platform/db/query.h"

namespace korva::retorno {

db::Connection& Conexao();

class Consulta {
public:
    explicit Consulta(std::string_view sql);
    db::Param& Param(std::string_view nome) { return q_.ParamByName(nome); }
    // Runs the statement; true when it gave a row.
    bool Abre();
    // A column of the first row.
    data::Field& Campo(std::string_view nome) { return q_.FieldByName(nome); }

private:
    db::Query q_;
};

}  // namespace korva::retorno
