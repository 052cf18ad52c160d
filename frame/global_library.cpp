#include "frame/global_library.h"

#include <string>
#include <string_view>

#include "frame/log_file.h"
#include "frame/role_password.h"
#include "platform/base/format.h"
#include "platform/db/query.h"

namespace korva {

TGlobal_Library* Global_Library = nullptr;

namespace {

void RunBlock(db::Connection& c, const char* sql, const char* param = nullptr, double value = 0) {
    db::Query q(&c);
    q.SQL().Add(sql);
    if (param) q.ParamByName(param).SetAsFloat(value);
    q.ExecSQL();
}

// The password stands in the statement text (SET ROLE takes no bound value),
// so the text is as secret as the password, and whatever the engine says
// about it is passed on without that text.
void SetRole(db::Connection& c) {
    static constexpr std::string_view kSetRole = "SET ROLE KORVA_USER IDENTIFIED BY ";
    const SecretText password = ReadRolePassword();  // checked against its form
    SecretText sql(kSetRole.size() + password.Size());
    sql.Append(kSetRole);
    sql.Append(password.View());
    try {
        c.ExecuteSetRole(sql.View());
    } catch (const Error& e) {
        std::string what = e.what();
        for (std::size_t p; (p = what.find(password.View())) != std::string::npos;)
            what.replace(p, password.Size(), "***");
        throw DatabaseError("Não foi possível ativar o papel KORVA_USER: " + what);
    }
}

}  // namespace

TGlobal_Library::TGlobal_Library() {
    DBXConnection->AfterConnect = [this](db::Connection& c) { DBXConnectionAfterConnect(c); };
}

TGlobal_Library::~TGlobal_Library() {
    // Freed by LibExit with nothing to report to; a failing close must not
    // escape a destructor.
    try {
        DBXConnection->Close();
    } catch (...) {
    }
}

void TGlobal_Library::DBXConnectionAfterConnect(db::Connection& connection) {
    SetRole(connection);
    RunBlock(connection, "BEGIN KORVA.SET_NLS_PARAMETERS; END;");
    RunBlock(connection, "BEGIN KORVA.PKG_KORVA.SET_EMPRESA(:empresa); END;", "empresa",
             fmt::StrToFloatDef(connection.Param("DEFAULT COMPANY"), 0));
}

void TGlobal_Library::SetEmpresa(double codigo_empresa) {
    RunBlock(*DBXConnection, "BEGIN KORVA.PKG_KORVA.SET_EMPRESA(:empresa); END;", "empresa", codigo_empresa);
}

void TGlobal_Library::SaveLog(std::string_view msg, std::string_view Nome) { SaveLogEntry(msg, Nome); }

}  // namespace korva
