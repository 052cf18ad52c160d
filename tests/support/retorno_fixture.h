#pragma once
// Seeds the return import's stand-in objects: banks, agencies, accounts,
// titles, wallets, instructions and one company's finance parameters. Each
// call inserts one row from defaults that make a complete, matching chain
// (bank 237, agency 1, account 1, wallet 1, collection kind 1, company 1),
// overridden column by column. Column names are checked and every value is
// bound.
//
//   RetornoFixture fx(conn);
//   fx.Base();                                   // bank, agency, account, parameters...
//   fx.Titulo({{"SEQUENCIAL_TITULO_RECEBER", 7}, {"NUMERO_TITULO_BANCO", "00012345"}});
//   fx.Instrucao(237, 6, 10, "LIQUIDACAO", true);
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/data/variant.h"
#include "platform/db/connection.h"
// The host's return dataset, which a test of an import defines beside the
// rows it seeds.
#include "platform/db/standin/arquivo_retorno.h"

namespace korva::db::standin {

class RetornoFixture {
public:
    using Row = std::vector<std::pair<std::string, data::Variant>>;

    explicit RetornoFixture(Connection& c) : conn_(c) {}

    // Bank 237, agency 1, account 1, wallet 1 printed by the bank, collection
    // kind 1, company 1's parameters with history 1, the settings row.
    void Base();

    void Banco(const Row& r = {});
    void Agencia(const Row& r = {});
    void Conta(const Row& r = {});
    // What PPL_CONTA_CORRENTE_RETORNO answers for an account and bank wallet.
    void ContaRetorno(const Row& r = {});
    void Carteira(const Row& r = {});
    void Especie(const Row& r = {});
    void Parametros(const Row& r = {});
    void Titulo(const Row& r = {});
    void Recebimento(const Row& r = {});
    // A return instruction (GERA_REMESSA 0) and the bank occurrence that maps to it.
    void Instrucao(int banco, int ocorrencia, int instrucao, std::string_view descricao, bool liquida);

    // One row of any table: defaults, then the overrides.
    void Insert(std::string_view table, const Row& defaults, const Row& r);

private:
    Connection& conn_;
};

}  // namespace korva::db::standin
