#pragma once
// The demo database's collection data, export by export: for every
// remittance export an account of its bank (agency, the codes its layout
// reads at that layout's widths, a wallet and a collection species), three
// open titles on the demo customers and a remittance with their approved
// instructions; for every return export the account and remittance whose
// titles its demo return answers. Every bank an export serves is registered,
// with the return file's prefix and extension the file-name check reads and
// the return occurrences of entry, rejection, liquidation and write-off.
//
// The host runs an export on the demo database from this map (its bank is
// the title query's CODIGO_BANCO, its remittance the SEQUENCIAL_REMESSA), and
// the round-trip check walks it.
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace korva::db::standin {

struct DemoExportacao {
    std::string_view exportacao;
    int banco;      // the remittance's bank (CODIGO_BANCO), the bank a return is imported for
    int conta;      // SEQUENCIAL_CONTA_CORRENTE of the account
    int remessa;    // SEQUENCIAL_REMESSA of the remittance of the account's titles
    int agencia;    // SEQUENCIAL_AGENCIA
    int titulo;     // SEQUENCIAL_TITULO_RECEBER of the first of its titles (the next follow)
    int titulos;    // how many titles
};

// Every remittance and return export, in the export table's order within each kind.
std::span<const DemoExportacao> DemoExportacoes();
// nullptr when the export has no demo data.
const DemoExportacao* DemoDe(std::string_view exportacao);

// The return file's prefix and extension the demo registers for a bank
// (nullptr when the bank is not registered).
struct DemoBanco {
    int codigo;
    std::string_view nome;
    std::string_view prefixo_retorno;
    std::string_view extensao_retorno;
};
std::span<const DemoBanco> DemoBancos();
const DemoBanco* DemoBancoDe(int codigo);

// Appends the statements of these rows (demo_database.h runs them).
void SeedDemoCobranca(std::vector<std::string>& sql);

}  // namespace korva::db::standin
