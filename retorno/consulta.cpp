#include "retorno/consulta.h"

#include "frame/global_library.h"

namespace korva::retorno {

db::Connection& Conexao() { return Global_Library->DBXConnection; }

Consulta::Consulta(std::string_view sql) : q_(&Conexao()) { q_.SQL().SetText(sql); }

bool Consulta::Abre() {
    q_.Open();
    return !q_.IsEmpty();
}

}  // namespace korva::retorno
