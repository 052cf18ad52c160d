#include "platform/db/standin/retorno_fixture.h"

#include "platform/base/format.h"
#include "platform/data/memtable.h"
#include "platform/db/dialect.h"

namespace korva::db::standin {

using data::Variant;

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
        dialect::CheckIdentifier(coluna, "coluna");
        if (!colunas.empty()) colunas += ", ", marcas += ", ";
        colunas += coluna;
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
    conn_.Execute("INSERT INTO KORVA_FIN.INSTRUCAO_COBRANCA (CODIGO_INSTRUCAO_COBRANCA, DESCRICAO, GERA_REMESSA) "
                  "SELECT :1, :2, 0 FROM DUAL WHERE NOT EXISTS (SELECT 1 FROM KORVA_FIN.INSTRUCAO_COBRANCA "
                  "WHERE CODIGO_INSTRUCAO_COBRANCA = :1)",
                  {instrucao, std::string(descricao)});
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

// The columns of KORVA_FIN.ARQUIVO_RETORNO that the import writes.
void DefineArquivoRetorno(data::MemTable& t) {
    using data::FieldType;
    static const std::pair<const char*, FieldType> colunas[] = {
        {"SEU_NUMERO", FieldType::String},          {"NOSSO_NUMERO", FieldType::String},
        {"NOSSO_NUMERO_CORRESPONDENTE", FieldType::String}, {"VALOR_ENCARGOS", FieldType::Float},
        {"CODIGO_EMPRESA_BANCO", FieldType::String}, {"IDENTIFICACAO_EMPRESA", FieldType::String},
        {"SEQUENCIAL_TITULO_RECEBER", FieldType::Float}, {"SEQUENCIAL_CONTA_CORRENTE", FieldType::Float},
        {"SEQUENCIAL_CONTA_ORIGINAL", FieldType::Float}, {"CODIGO_OCORRENCIA", FieldType::Float},
        {"DESCRICAO_OCORRENCIA", FieldType::String}, {"DATA_MOVIMENTO", FieldType::DateTime},
        {"DATA_OPERACAO", FieldType::DateTime},     {"DATA_CREDITO", FieldType::DateTime},
        {"DATA_VENCIMENTO", FieldType::DateTime},   {"VENCIDO", FieldType::Int32},
        {"VALOR_TITULO", FieldType::Float},         {"VALOR_PAGO", FieldType::Float},
        {"VALOR_DESPESA", FieldType::Float},        {"VALOR_DESCONTO", FieldType::Float},
        {"VALOR_ACRESCIMO", FieldType::Float},      {"VALOR_BRUTO", FieldType::Float},
        {"VALOR_ABERTO", FieldType::Float},         {"VALOR_LIQUIDAR_RETORNO", FieldType::String},
        {"CARTEIRA_BANCO", FieldType::Float},       {"CARTEIRA_TITULO", FieldType::Float},
        {"TIPO_COBRANCA1", FieldType::Float},       {"TIPO_COBRANCA2", FieldType::Float},
        {"MOTIVO_REJEICAO", FieldType::String},     {"OBS_IMPORTACAO", FieldType::String},
        {"LINHA", FieldType::Float},                {"EXECUTA_RET_INSTRUCAO", FieldType::Int32},
        {"EXECUTA_MOV_BANCARIO", FieldType::Int32}, {"CODIGO_EMPRESA", FieldType::Float},
        {"NUMERO_TITULO", FieldType::String},       {"CONTA_ACRESCIMO1", FieldType::Float},
        {"CONTA_DESCONTO1", FieldType::Float},      {"CODIGO_TIPO_BAIXA", FieldType::Float},
        {"CODIGO_HISTORICO", FieldType::Float},     {"CODIGO_ESPECIE_MOVIMENTO", FieldType::String},
        {"ATUALIZA_NOSSO_NUMERO", FieldType::Int32}, {"NUMERO_CONTA_CORRENTE", FieldType::String},
        {"DIGITO_CONTA_CORRENTE", FieldType::String}, {"NUMERO_AGENCIA", FieldType::String},
        {"DIGITO_AGENCIA", FieldType::String},
        // The factoring house's own key of the title (CreditPartners).
        {"IDENTIFICADOR_TITULO_BANCO", FieldType::String},
    };
    for (const auto& [nome, tipo] : colunas) t.FieldDefs().Add(nome, tipo);
}

// The demo company's Bradesco account and the titles of the sample return
// file (host/demo): titles 1001 to 1005 of account 1, due 05/12/2024.
std::vector<std::string> DemoRetorno() {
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
    struct Instrucao {
        int ocorrencia, instrucao;
        const char* descricao;
        int liquida;
    };
    constexpr Instrucao kInstrucoes[] = {
        {2, 102, "ENTRADA CONFIRMADA", 0}, {3, 103, "ENTRADA REJEITADA", 0},
        {6, 106, "LIQUIDACAO NORMAL", 1},  {9, 109, "BAIXA", 0},
        {17, 117, "LIQUIDACAO APOS BAIXA", 1},
    };
    for (const Instrucao& i : kInstrucoes) {
        sql.push_back("INSERT INTO KORVA_FIN.INSTRUCAO_COBRANCA (CODIGO_INSTRUCAO_COBRANCA, DESCRICAO, GERA_REMESSA) "
                      "VALUES (" + std::to_string(i.instrucao) + ", '" + i.descricao + "', 0)");
        sql.push_back("INSERT INTO KORVA_FIN.INSTRUCAO_BANCO (CODIGO_BANCO, CODIGO_INSTRUCAO, "
                      "CODIGO_INSTRUCAO_COBRANCA, LIQUIDA_TITULO) VALUES (237, " + std::to_string(i.ocorrencia) +
                      ", " + std::to_string(i.instrucao) + ", " + std::to_string(i.liquida) + ")");
    }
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
    for (const Titulo& t : kTitulos)
        sql.push_back("INSERT INTO KORVA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, "
                      "CODIGO_EMPRESA_LOCAL, NUMERO_TITULO, NUMERO_TITULO_BANCO, CODIGO_BANCO, "
                      "SEQUENCIAL_CONTA_CORRENTE, ID_ESPECIE_COBRANCA, VALOR, DESCONTO, DATA_VENCIMENTO) VALUES (" +
                      std::to_string(t.seq) + ", 1, 1, '" + t.numero + "', '" + t.nosso_numero + "', 237, 1, 1, " +
                      t.valor + ", 0, " + vencimento + ")");
    return sql;
}

}  // namespace korva::db::standin
