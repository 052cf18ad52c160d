#include "tests/support/retorno_fixture.h"

#include "platform/base/format.h"
#include "platform/data/memtable.h"
#include "platform/db/dialect.h"

namespace korva::db::standin {

using data::Variant;

// An override replaces a default column's value in place and keeps that column's position. Columns
// the defaults lack are appended in the order given. For defaults {A:1, B:2} and overrides {B:5,
// C:7}, the statement is INSERT INTO T (A, B, C) VALUES (:1, :2, :3) with 1, 5 and 7 bound. A
// column given twice among the overrides ends with its last value.
void RetornoFixture::Insert(std::string_view table, const Row& defaults, const Row& r) {
    dialect::CheckIdentifier(table, "tabela");
    Row linha = defaults;
    for (const auto& [coluna, valor] : r) {
        bool trocou = false;
        for (auto& [c, v] : linha)
            if (c == coluna) v = valor, trocou = true;
        if (!trocou) linha.emplace_back(coluna, valor);
    }
    std::string colunas, marcas;
    std::vector<Variant> valores;
    for (const auto& [coluna, valor] : linha) {
        // Each column name is checked because it is pasted into the SQL text, while values only
        // travel as bound parameters.
        dialect::CheckIdentifier(coluna, "coluna");
        if (!colunas.empty()) colunas += ", ", marcas += ", ";
        colunas += coluna;
        // Markers count from 1 and match the position each value takes in valores.
        marcas += ":" + fmt::IntToStr(static_cast<std::int64_t>(valores.size() + 1));
        valores.push_back(valor);
    }
    conn_.Execute("INSERT INTO " + std::string(table) + " (" + colunas + ") VALUES (" + marcas + ")", valores);
}

void RetornoFixture::Banco(const Row& r) {
    Insert("KORVA_FIN.BANCO", {{"CODIGO_BANCO", 237}, {"NOME", "BRADESCO"}}, r);
}

void RetornoFixture::Agencia(const Row& r) {
    Insert("KORVA_FIN.AGENCIA",
           {{"SEQUENCIAL_AGENCIA", 1}, {"CODIGO_BANCO", 237}, {"CODIGO_AGENCIA", "1234"}, {"DIGITO_AGENCIA", "5"}},
           r);
}

void RetornoFixture::Conta(const Row& r) {
    Insert("KORVA_FIN.CONTA_CORRENTE",
           {{"SEQUENCIAL_CONTA_CORRENTE", 1},
            {"SEQUENCIAL_AGENCIA", 1},
            {"NUMERO_CONTA", "54321"},
            {"DIGITO", "0"},
            {"ATIVA", "S"},
            {"COBRANCA_CAUCIONADA", 0},
            {"UTILIZA_COBREBEMX", 0}},
           r);
}

void RetornoFixture::ContaRetorno(const Row& r) {
    Insert("KORVA_FIN.CONTA_CORRENTE_RETORNO", {{"SEQUENCIAL_CONTA_CORRENTE", 1}, {"CARTEIRA_BANCO", 0}}, r);
}

void RetornoFixture::Carteira(const Row& r) {
    Insert("KORVA_FIN.CARTEIRA",
           {{"CODIGO_CARTEIRA", 1}, {"DESCRICAO", "COBRANCA SIMPLES"}, {"IMPRIME_BOLETO", 0},
            {"CARTEIRA_REMESSA", "09"}, {"CARTEIRA_IMPRESSAO", "09"}},
           r);
}

void RetornoFixture::Especie(const Row& r) {
    Insert("KORVA_FIN.ESPECIE_COBRANCA",
           {{"ID_ESPECIE_COBRANCA", 1}, {"DESCRICAO", "DUPLICATA"}, {"CODIGO_CARTEIRA", 1}, {"CARTEIRA", 9}}, r);
}

void RetornoFixture::Parametros(const Row& r) {
    Insert("KORVA_FIN.PARAMETROS",
           {{"CODIGO_EMPRESA", 1},
            {"CODIGO_HISTORICO_BANCARIO", 1},
            {"CODIGO_HISTORICO", 101},
            {"CODIGO_TIPO_BAIXA", 3},
            {"CONTA_ACRESCIMO1", 3101},
            {"CONTA_DESCONTO1", 3102},
            {"TIPO_DESCONTO_COBRANCA", "D"}},
           r);
}

void RetornoFixture::Titulo(const Row& r) {
    Insert("KORVA_FIN.TITULO_RECEBER",
           {{"SEQUENCIAL_TITULO_RECEBER", 1},
            {"CODIGO_EMPRESA", 1},
            {"CODIGO_EMPRESA_LOCAL", 1},
            {"NUMERO_TITULO", "NF1-1"},
            {"CODIGO_BANCO", 237},
            {"SEQUENCIAL_CONTA_CORRENTE", 1},
            {"ID_ESPECIE_COBRANCA", 1},
            {"VALOR", 100.0},
            {"DESCONTO", 0.0},
            {"DATA_EMISSAO", Variant::FromDateTime(fmt::EncodeDate(2024, 2, 1))},
            {"DATA_VENCIMENTO", Variant::FromDateTime(fmt::EncodeDate(2024, 3, 1))}},
           r);
}

void RetornoFixture::Recebimento(const Row& r) {
    Insert("KORVA_FIN.RECEBIMENTO_TITULO",
           {{"SEQUENCIAL_RECEBIMENTO", 1}, {"SEQUENCIAL_TITULO_RECEBER", 1}, {"VALOR", 10.0}}, r);
}

void RetornoFixture::Instrucao(int banco, int ocorrencia, int instrucao, std::string_view descricao, bool liquida) {
    // The instruction row is inserted only when its code is not there yet, so several bank
    // occurrences can map to one instruction across calls. The marker :1 appears twice and both
    // take the first bound value.
    conn_.Execute("INSERT INTO KORVA_FIN.INSTRUCAO_COBRANCA (CODIGO_INSTRUCAO_COBRANCA, DESCRICAO, GERA_REMESSA) "
                  "SELECT :1, :2, 0 FROM DUAL WHERE NOT EXISTS (SELECT 1 FROM KORVA_FIN.INSTRUCAO_COBRANCA "
                  "WHERE CODIGO_INSTRUCAO_COBRANCA = :1)",
                  {instrucao, std::string(descricao)});
    // There are no defaults here: every column of the occurrence row comes from the arguments, and
    // liquida is stored as 1 or 0.
    Insert("KORVA_FIN.INSTRUCAO_BANCO", {}, {{"CODIGO_BANCO", banco}, {"CODIGO_INSTRUCAO", ocorrencia},
                                             {"CODIGO_INSTRUCAO_COBRANCA", instrucao},
                                             {"LIQUIDA_TITULO", liquida ? 1 : 0}});
}

void RetornoFixture::Base() {
    Banco();
    Agencia();
    Conta();
    Carteira();
    Especie();
    Insert("KORVA_FIN.HISTORICO_BANCARIO",
           {{"CODIGO_HISTORICO_BANCARIO", 1}, {"DESCRICAO", "COBRANCA"}, {"CODIGO_ESPECIE_MOVIMENTO", "CR"}}, {});
    Parametros();
    Insert("KORVA.CONFIG_KORVA", {{"ID_CONFIG", 1}, {"NOME_SISTEMA", "KORVA"}}, {});
}

}  // namespace korva::db::standin
