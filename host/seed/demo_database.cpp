#include "host/seed/demo_database.h"

#include <sqlite3.h>

#include <filesystem>

#include "host/seed/demo_cobranca.h"
#include "platform/base/errors.h"
#include "platform/base/format.h"
#include "platform/db/connection.h"
#include "platform/db/standin/registry.h"

namespace korva::db::standin {
namespace {

// Raises DatabaseError with SQLite's message, freeing err before the throw; when SQLite gave no
// message, the handle's last error is used instead.
void Exec(sqlite3* db, const char* sql) {
    char* err = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &err) != SQLITE_OK) {
        std::string msg = err ? err : sqlite3_errmsg(db);
        sqlite3_free(err);
        throw DatabaseError(msg);
    }
}

// The demo company's Bradesco account and the titles of the sample return
// file (host/demo): titles 1001 to 1005 of account 1, due 05/12/2024.
std::vector<std::string> DemoRetorno() {
    // Fixed keys tie these rows together: bank 237 owns agency 1, which owns account 1, and
    // species 1 points at wallet 1; the titles below name bank 237, account 1 and species 1.
    std::vector<std::string> sql = {
        "INSERT INTO KORVA_FIN.BANCO (CODIGO_BANCO, NOME, PREFIXO_RETORNO, EXTENSAO_RETORNO) "
        "VALUES (237, 'BRADESCO', 'CB', 'RET')",
        "INSERT INTO KORVA_FIN.AGENCIA (SEQUENCIAL_AGENCIA, CODIGO_BANCO, CODIGO_AGENCIA, DIGITO_AGENCIA) "
        "VALUES (1, 237, '1234', '5')",
        "INSERT INTO KORVA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, SEQUENCIAL_AGENCIA, NUMERO_CONTA, DIGITO, "
        "ATIVA, COBRANCA_CAUCIONADA, CODIGO_EMPRESA_BANCO, VALIDA_PREFIXO_EXT_RETORNO) "
        "VALUES (1, 1, '54321', '0', 'S', 0, '4567890', 1)",
        "INSERT INTO KORVA_FIN.CARTEIRA (CODIGO_CARTEIRA, DESCRICAO, IMPRIME_BOLETO, CARTEIRA_REMESSA, "
        "CARTEIRA_IMPRESSAO) VALUES (1, 'COBRANCA SIMPLES', 0, '09', '09')",
        "INSERT INTO KORVA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, CODIGO_CARTEIRA, CARTEIRA) "
        "VALUES (1, 'DUPLICATA', 1, 9)",
        "INSERT INTO KORVA_FIN.HISTORICO_BANCARIO (CODIGO_HISTORICO_BANCARIO, DESCRICAO, CODIGO_ESPECIE_MOVIMENTO) "
        "VALUES (1, 'COBRANCA BANCARIA', 'CR')",
        "INSERT INTO KORVA_FIN.PARAMETROS (CODIGO_EMPRESA, CODIGO_HISTORICO_BANCARIO, CODIGO_HISTORICO, "
        "CODIGO_TIPO_BAIXA, CONTA_ACRESCIMO1, CONTA_DESCONTO1, TIPO_DESCONTO_COBRANCA) "
        "VALUES (1, 1, 101, 3, 3101, 3102, 'D')",
        "INSERT INTO KORVA.CONFIG_KORVA (ID_CONFIG, NOME_SISTEMA) VALUES (1, 'KORVA')",
    };
    struct Titulo {
        int seq;
        const char* numero, *nosso_numero;
        const char* valor;
    };
    constexpr Titulo kTitulos[] = {
        {1001, "NF1001-1", "00000001001", "150"},  {1002, "NF1002-1", "00000001002", "200"},
        {1003, "NF1003-1", "00000001003", "320.5"}, {1004, "NF1004-1", "00000001004", "89.9"},
        {1005, "NF1005-1", "00000001005", "1000"},
    };
    // A date is held as its day count.
    const std::string vencimento = std::to_string(static_cast<long long>(fmt::EncodeDate(2024, 12, 5)));
    // valor goes into the SQL unquoted, as a numeric literal; title 1003, for instance, yields
    // VALUES (1003, 1, 1, 'NF1003-1', '00000001003', 237, 1, 1, 320.5, 0, <day count>).
    for (const Titulo& t : kTitulos)
        sql.push_back("INSERT INTO KORVA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, "
                      "CODIGO_EMPRESA_LOCAL, NUMERO_TITULO, NUMERO_TITULO_BANCO, CODIGO_BANCO, "
                      "SEQUENCIAL_CONTA_CORRENTE, ID_ESPECIE_COBRANCA, VALOR, DESCONTO, DATA_VENCIMENTO) VALUES (" +
                      std::to_string(t.seq) + ", 1, 1, '" + t.numero + "', '" + t.nosso_numero + "', 237, 1, 1, " +
                      t.valor + ", 0, " + vencimento + ")");
    return sql;
}

// Two of the three companies of the credit bureau's demo clients file
// (host/demo) are customers; the third is listed in red.
std::vector<std::string> DemoBoaVista() {
    return {
        "INSERT INTO KORVA_FIN.CLIENTE (CODIGO_CLIENTE, CGC) VALUES (1001, '11444777000161')",
        "INSERT INTO KORVA_FIN.CLIENTE (CODIGO_CLIENTE, CGC) VALUES (1002, '22555888000172')",
    };
}

}  // namespace

std::vector<std::string> DemoRows() {
    std::vector<std::string> sql = DemoBoaVista();
    for (std::string& s : DemoRetorno()) sql.push_back(std::move(s));
    // The city and the entity the remittances' layouts read.
    sql.push_back("INSERT INTO KORVA.CIDADE (CODIGO_CIDADE, NOME, UF) VALUES (4106902, 'CURITIBA', 'PR')");
    // The CEP row names the city inserted just above, and the entity below names this CEP, so
    // these three statements keep this order.
    sql.push_back("INSERT INTO KORVA.CEP (CEP, CODIGO_CIDADE) VALUES ('80420-010', 4106902)");
    sql.push_back("INSERT INTO KORVA_VEN.ENTIDADE (CODIGO_ENTIDADE, CPF_CNPJ, ENDERECO, NUMERO, BAIRRO, CEP, "
                  "TIPO_ENTIDADE, RG_INSCRICAO) VALUES (1, '98765432000110', 'RUA COMENDADOR ARAUJO', '499', 'BATEL', "
                  "'80420-010', 'J', '9012345678')");
    SeedDemoCobranca(sql);
    return sql;
}

void CreateDemoDatabase(const std::string& path, std::string_view user, std::string_view password,
                        std::string_view rolePassword) {
    if (std::filesystem::exists(path)) throw DatabaseError("O banco de dados de demonstração já existe: " + path);
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        // When SQLite cannot allocate a handle, db stays null and there is no handle to ask for a
        // message.
        std::string msg = db ? sqlite3_errmsg(db) : "out of memory";
        sqlite3_close_v2(db);
        throw DatabaseError("Não foi possível criar " + path + ": " + msg);
    }
    try {
        // With double-quoted string literals off, a double-quoted word is only an identifier, so a
        // misquoted literal fails instead of silently becoming a string.
        sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
        sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
        // The journal every connection keeps it in (Connection::Open).
        Exec(db, "PRAGMA journal_mode = WAL");
        // Schema, user and role password commit together or not at all.
        Exec(db, "BEGIN");
        InstallSchema(db);
        SetUserPassword(db, user, password);
        SetRolePassword(db, "KORVA_USER", rolePassword);
        Exec(db, "COMMIT");
    } catch (...) {
        sqlite3_close_v2(db);
        std::filesystem::remove(path);
        throw;
    }
    // The setup handle is closed before the rows go in through Connection, which logs in with the
    // user and password just set.
    sqlite3_close_v2(db);
    try {
        Connection c;
        c.SetDatabase(path);
        c.SetUserName(std::string(user));
        c.SetPassword(std::string(password));
        c.Open();
        c.StartTransaction();
        // A failing row throws out of the loop before Commit, and the catch below removes the
        // file.
        for (const std::string& sql : DemoRows()) c.Execute(sql);
        c.Commit();
    } catch (...) {
        std::filesystem::remove(path);
        throw;
    }
}

}  // namespace korva::db::standin
