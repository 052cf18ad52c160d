// The business system's objects that the return import reads: banks,
// agencies, accounts, titles, wallets, instructions, the finance parameters,
// and the package routines its statements call. The bodies are ours: they
// answer what the return routines rely on, deterministically, so a test can
// tell which lookup step found a title.
#include <sqlite3.h>

#include <charconv>
#include <string>

#include "platform/base/errors.h"

#include "platform/base/utf8.h"
#include "platform/db/engine.h"
#include "platform/db/standin/registry.h"
#include "platform/db/standin/retorno_sql.h"

namespace korva::db::standin {

const char* const kSqlValorAberto =
    "SELECT T.VALOR - NVL((SELECT SUM(R.VALOR) FROM KORVA_FIN.RECEBIMENTO_TITULO R "
    "WHERE R.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER), 0) "
    "FROM KORVA_FIN.TITULO_RECEBER T WHERE T.SEQUENCIAL_TITULO_RECEBER = :1";

const char* const kSqlInstrucaoRetorno =
    "SELECT IB.CODIGO_INSTRUCAO_COBRANCA FROM KORVA_FIN.INSTRUCAO_BANCO IB, KORVA_FIN.INSTRUCAO_COBRANCA IC "
    "WHERE IC.CODIGO_INSTRUCAO_COBRANCA = IB.CODIGO_INSTRUCAO_COBRANCA "
    "AND IB.CODIGO_BANCO = :1 AND IB.CODIGO_INSTRUCAO = :2 AND NVL(IC.GERA_REMESSA, 0) = :3";

namespace {

using data::Variant;

// First row of a stand-in statement (Oracle dialect) on the session's own
// connection, or an empty row.
std::vector<Variant> PrimeiraLinha(Session& s, const std::string& sql, const std::vector<Variant>& params) {
    Connection& c = s.Connection();
    PreparedPtr p = c.Prepare(sql);
    std::vector<Variant> linha;
    c.Run(*p, params, [&](sqlite3_stmt* st) {
        if (!linha.empty()) return;
        const int n = sqlite3_column_count(st);
        linha.resize(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i) engine::ReadColumn(st, i, linha[static_cast<std::size_t>(i)]);
    });
    return linha;
}

std::string Digitos(std::string_view s) {
    std::string out;
    for (char ch : s)
        if (ch >= '0' && ch <= '9') out.push_back(ch);
    return out;
}

// Oracle holds an empty text as null: a text without digits gives null.
Variant SoNumero(Session&, Args a) {
    if (a[0].IsNull()) return {};
    std::string d = Digitos(a[0].AsString());
    if (d.empty()) return {};
    return d;
}

// Modulo 11 over the digits, weights 2 to 9 from the right; 10 and 11 give 0.
char Dv11(std::string_view digitos) {
    int soma = 0, peso = 2;
    for (auto it = digitos.rbegin(); it != digitos.rend(); ++it) {
        soma += (*it - '0') * peso;
        peso = peso == 9 ? 2 : peso + 1;
    }
    const int r = 11 - soma % 11;
    return static_cast<char>('0' + (r >= 10 ? 0 : r));
}

// A bank's printed form of a title's number: the stored digits padded to ten
// and a check digit over the other arguments and the number. Deliberately not
// the stored digits, so the printed-number step is told apart from the
// digit steps.
Variant NumeroImpresso(Args a, std::size_t posicao_numero) {
    const Variant& numero = a[posicao_numero];
    if (numero.IsNull()) return {};
    std::string d = Digitos(numero.AsString());
    if (d.size() < 10) d.insert(0, 10 - d.size(), '0');
    std::string base;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (i != posicao_numero && !a[i].IsNull()) base += Digitos(a[i].AsString());
    return d + Dv11(base + d);
}

// Bradesco's printed nosso número: the number in eleven digits and its check
// digit, modulo 11 over the wallet (two digits) and the number, weights 2 to
// 7 from the right; a remainder of 1 gives "P", of 0 gives "0".
Variant NumeroBradesco(Args a) {
    if (a[1].IsNull()) return {};
    std::string carteira = a[0].IsNull() ? std::string() : Digitos(a[0].AsString());
    std::string numero = Digitos(a[1].AsString());
    if (carteira.size() < 2) carteira.insert(0, 2 - carteira.size(), '0');
    if (numero.size() < 11) numero.insert(0, 11 - numero.size(), '0');
    const std::string base = carteira.substr(carteira.size() - 2) + numero.substr(numero.size() - 11);
    int soma = 0, peso = 2;
    for (auto it = base.rbegin(); it != base.rend(); ++it) {
        soma += (*it - '0') * peso;
        peso = peso == 7 ? 2 : peso + 1;
    }
    const int resto = soma % 11;
    return numero + (resto == 0 ? '0' : resto == 1 ? 'P' : static_cast<char>('0' + 11 - resto));
}

// Oracle's TO_NUMBER for the texts the return statements convert: blanks
// around, an optional sign, digits and one decimal separator of the session;
// anything else raises as the server does.
Variant ToNumber(Session& s, Args a) {
    const Variant& v = a[0];
    if (v.IsNull() || v.Type() == data::VarType::Integer || v.Type() == data::VarType::Float) return v;
    std::string t(utf8::Trim(v.AsString()));
    if (t.empty()) return {};
    std::size_t i = (t[0] == '-' || t[0] == '+') ? 1 : 0;
    bool digito = false, separador = false;
    for (std::size_t k = i; k < t.size(); ++k) {
        if (t[k] >= '0' && t[k] <= '9') {
            digito = true;
        } else if (t[k] == s.DecimalSeparator() && !separador) {
            separador = true;
            t[k] = '.';
        } else {
            throw DatabaseError("ORA-01722: número inválido");
        }
    }
    if (!digito) throw DatabaseError("ORA-01722: número inválido");
    if (separador) return Variant(std::stod(t));
    // A whole number is exact on the server whatever its length (the 20-digit
    // nosso números and codes the lookups compare): past a 64-bit integer it
    // is kept as its digits without leading zeros, never rounded to a double,
    // so two numbers are equal only when they are the same number.
    const bool negativo = t[0] == '-';
    std::size_t inicio = i;
    while (inicio + 1 < t.size() && t[inicio] == '0') ++inicio;
    const std::string_view digitos(t.data() + inicio, t.size() - inicio);
    long long inteiro = 0;
    const auto [fim, erro] = std::from_chars(digitos.data(), digitos.data() + digitos.size(), inteiro);
    if (erro == std::errc() && fim == digitos.data() + digitos.size()) return Variant(negativo ? -inteiro : inteiro);
    return Variant((negativo ? "-" : "") + std::string(digitos));
}

Variant TrocaInstrucao(Session& s, Args a) {
    if (a[0].IsNull() || a[1].IsNull()) return {};
    const std::string direcao = a[2].AsString();
    // A remittance goes the other way: the system's instruction to the
    // bank's code for it, as the bank writes it (two digits at least).
    if (direcao == "REM") {
        static const std::string remessa =
            "SELECT IB.CODIGO_INSTRUCAO FROM KORVA_FIN.INSTRUCAO_BANCO IB, KORVA_FIN.INSTRUCAO_COBRANCA IC "
            "WHERE IC.CODIGO_INSTRUCAO_COBRANCA = IB.CODIGO_INSTRUCAO_COBRANCA "
            "AND IB.CODIGO_BANCO = :1 AND IB.CODIGO_INSTRUCAO_COBRANCA = :2 AND NVL(IC.GERA_REMESSA, 0) = 1";
        const auto linha = PrimeiraLinha(s, remessa, {a[0], a[1]});
        if (linha.empty() || linha[0].IsNull()) return {};
        return utf8::PadLeft(linha[0].AsString(), 2, '0');
    }
    static const std::string sql = kSqlInstrucaoRetorno;
    const auto linha = PrimeiraLinha(s, sql, {a[0], a[1], Variant(direcao == "REM" ? 1 : 0)});
    return linha.empty() ? Variant() : linha[0];
}

Variant ValorAberto(Session& s, Args a) {
    static const std::string sql = kSqlValorAberto;
    const auto linha = PrimeiraLinha(s, sql, {a[0]});
    return linha.empty() ? Variant() : linha[0];
}

// One row for an existing account: the settings of its wallet, else of wallet
// 0, else nulls; no row for an account that does not exist. Of the two wallets
// the greater comes first. Each try is a lookup by the table's key (a list of
// the two wallets in one statement has the engine build a table for it on
// every call).
Rows ContaCorrenteRetornoLida(Session& s, Args a) {
    static const std::string sql =
        "SELECT R.CARTEIRA_BANCO, R.SEQUENCIAL_CONTA_LIQUIDACAO, R.CODIGO_HISTORICO, R.CODIGO_TIPO_BAIXA "
        "FROM KORVA_FIN.CONTA_CORRENTE C LEFT JOIN KORVA_FIN.CONTA_CORRENTE_RETORNO R "
        "ON R.SEQUENCIAL_CONTA_CORRENTE = C.SEQUENCIAL_CONTA_CORRENTE AND R.CARTEIRA_BANCO = :2 "
        "WHERE C.SEQUENCIAL_CONTA_CORRENTE = :1";
    const Variant zero(0LL);
    Variant primeira = a[2].IsNull() ? zero : a[2];
    Variant segunda = zero;
    const bool numero = primeira.Type() == data::VarType::Integer || primeira.Type() == data::VarType::Float;
    if (numero && primeira.AsFloat() < 0) std::swap(primeira, segunda);
    auto linha = PrimeiraLinha(s, sql, {primeira, a[0]});
    if (linha.empty()) return {};
    const bool outra = !(numero && primeira.AsFloat() == segunda.AsFloat()) && !(primeira == segunda);
    if (linha[0].IsNull() && outra) linha = PrimeiraLinha(s, sql, {segunda, a[0]});
    return {std::vector<Variant>(linha.begin() + 1, linha.end())};
}

// The settlement routine runs for every line of a return, for accounts and
// wallets that come back line after line: while the session reads one state
// of the database, the answer for an account and a wallet stays (the title
// is not read).
Rows ContaCorrenteRetorno(Session& s, Args a) {
    if (a[0].IsNull()) return {};
    std::string chave;
    a[0].AppendKeyTo(chave);
    a[2].AppendKeyTo(chave);
    if (const Session::Rows* kept = s.KeptRows(chave)) return *kept;
    Rows rows = ContaCorrenteRetornoLida(s, a);
    s.KeepRows(std::move(chave), rows);
    return rows;
}

}  // namespace
}  // namespace korva::db::standin

KORVA_STANDIN_AREA(retorno) {
    // --- banks, agencies, accounts ---
    r.Ddl("CREATE TABLE KORVA_FIN.BANCO (CODIGO_BANCO NUMBER(5) PRIMARY KEY, NOME VARCHAR2(60), "
          "PREFIXO_RETORNO VARCHAR2(20), EXTENSAO_RETORNO VARCHAR2(10), RETORNO_COBRANCA_ELETRONICA VARCHAR2(1), "
          "OBSERVACAO_BOLETO VARCHAR2(4000)"
          ", DENSIDADE_GRAVACAO VARCHAR2(5), VERSAO_LEIAUTE_ARQUIVO VARCHAR2(3)"
          ", VERSAO_LEIAUTE_LOTE VARCHAR2(3)"
          ")");
    r.Ddl("CREATE TABLE KORVA_FIN.AGENCIA (SEQUENCIAL_AGENCIA NUMBER(10) PRIMARY KEY, CODIGO_BANCO NUMBER(5) NOT NULL, "
          "CODIGO_AGENCIA VARCHAR2(10), DIGITO_AGENCIA VARCHAR2(2), NOME VARCHAR2(60)"
          ", CNPJ VARCHAR2(20)"
          ")");
    r.Ddl("CREATE INDEX KORVA_FIN.IX_AGENCIA_BANCO ON KORVA_FIN.AGENCIA (CODIGO_BANCO)");
    r.Ddl("CREATE TABLE KORVA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE NUMBER(10) PRIMARY KEY, "
          "SEQUENCIAL_AGENCIA NUMBER(10) NOT NULL, NUMERO_CONTA VARCHAR2(20), DIGITO VARCHAR2(2), ATIVA VARCHAR2(1), "
          "SEQ_CONTA_CREDITO NUMBER(10), COBRANCA_CAUCIONADA NUMBER(1), CODIGO_EMPRESA_BANCO VARCHAR2(20), "
          "IDENTIFICACAO_EMPRESA_COBRANCA VARCHAR2(30), CODIGO_CEDENTE VARCHAR2(20), POSTO_AGENCIA VARCHAR2(5), "
          "UTILIZA_COBREBEMX NUMBER(1), PREFIXO_RETORNO VARCHAR2(20), EXTENSAO_RETORNO VARCHAR2(10), "
          "VALIDA_PREFIXO_EXT_RETORNO NUMBER(1), RETORNO_COBRANCA_ELETRONICA VARCHAR2(1), "
          "PREFIXO_RETORNO_SEM_PONTO VARCHAR2(20), VALOR_LIQUIDAR_RETORNO VARCHAR2(1)"
          ", DIGITO_CEDENTE VARCHAR2(2), ACEITE_COBRANCA VARCHAR2(1), IMPRIME_SACADOR_AVALISTA NUMBER(1)"
          ", SACADOR_AVALISTA VARCHAR2(60), CPF_CNPJ_AVALISTA VARCHAR2(20)"
          ", TIPO_PESSOA_AVALISTA VARCHAR2(1), LAYOUT_REMESSA NUMBER(2), USO_BANCO_COBRANCA VARCHAR2(25)"
          ", TIPO_CNPJ_REMESSA VARCHAR2(1), NOME_EMPRESA_MAE VARCHAR2(60)"
          ", DIAS_RECEB_APOS_VENCIMENTO VARCHAR2(3)"
          // Who answers for the boleto: "B" the bank.
          ", RESPONSABILIDADE_BOLETO VARCHAR2(1)"
          ")");
    r.Ddl("CREATE INDEX KORVA_FIN.IX_CONTA_CORRENTE_AGENCIA ON KORVA_FIN.CONTA_CORRENTE (SEQUENCIAL_AGENCIA)");
    // What PPL_CONTA_CORRENTE_RETORNO answers, by account and bank wallet (0: any wallet).
    r.Ddl("CREATE TABLE KORVA_FIN.CONTA_CORRENTE_RETORNO (SEQUENCIAL_CONTA_CORRENTE NUMBER(10) NOT NULL, "
          "CARTEIRA_BANCO NUMBER(5) NOT NULL, SEQUENCIAL_CONTA_LIQUIDACAO NUMBER(10), CODIGO_HISTORICO NUMBER(10), "
          "CODIGO_TIPO_BAIXA NUMBER(10), PRIMARY KEY (SEQUENCIAL_CONTA_CORRENTE, CARTEIRA_BANCO))");

    // --- instructions ---
    r.Ddl("CREATE TABLE KORVA_FIN.INSTRUCAO_COBRANCA (CODIGO_INSTRUCAO_COBRANCA NUMBER(5) PRIMARY KEY, "
          "DESCRICAO VARCHAR2(60), GERA_REMESSA NUMBER(1))");
    r.Ddl("CREATE TABLE KORVA_FIN.INSTRUCAO_BANCO (CODIGO_BANCO NUMBER(5) NOT NULL, CODIGO_INSTRUCAO NUMBER(5) NOT NULL, "
          "CODIGO_INSTRUCAO_COBRANCA NUMBER(5) NOT NULL, LIQUIDA_TITULO NUMBER(1), NAO_ENVIAR NUMBER(1), "
          "PRIMARY KEY (CODIGO_BANCO, CODIGO_INSTRUCAO, CODIGO_INSTRUCAO_COBRANCA))");

    // --- wallets, collection kinds, finance parameters ---
    r.Ddl("CREATE TABLE KORVA_FIN.CARTEIRA (CODIGO_CARTEIRA NUMBER(10) PRIMARY KEY, DESCRICAO VARCHAR2(60), "
          "IMPRIME_BOLETO NUMBER(1), CARTEIRA_REMESSA VARCHAR2(5), CARTEIRA_IMPRESSAO VARCHAR2(5), VARIACAO VARCHAR2(5)"
          ", ESPECIE_BOLETO VARCHAR2(5), INSTRUCAO_1 VARCHAR2(2), INSTRUCAO_2 VARCHAR2(2)"
          ", DIAS_PROTESTO NUMBER(3), TIPO_COBRANCA NUMBER(1), DIAS_DEVOLUCAO VARCHAR2(3)"
          ", COBRANCA_REGISTRADA NUMBER(1)"
          ")");
    r.Ddl("CREATE TABLE KORVA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA NUMBER(10) PRIMARY KEY, DESCRICAO VARCHAR2(60), "
          "CODIGO_CARTEIRA NUMBER(10), CARTEIRA NUMBER(5), IMPRESSAO_VENCIMENTO_FAT VARCHAR2(1))");
    r.Ddl("CREATE TABLE KORVA_FIN.HISTORICO_BANCARIO (CODIGO_HISTORICO_BANCARIO NUMBER(10) PRIMARY KEY, "
          "DESCRICAO VARCHAR2(60), CODIGO_ESPECIE_MOVIMENTO VARCHAR2(5))");
    r.Ddl("CREATE TABLE KORVA_FIN.PARAMETROS (CODIGO_EMPRESA NUMBER(5) PRIMARY KEY, CODIGO_HISTORICO_BANCARIO NUMBER(10), "
          "CODIGO_HISTORICO NUMBER(10), CODIGO_TIPO_BAIXA NUMBER(10), CONTA_ACRESCIMO1 NUMBER(10), "
          "CONTA_DESCONTO1 NUMBER(10), TIPO_DESCONTO_COBRANCA VARCHAR2(1), INSTRUCAO_ABATIMENTO_COBRANCA NUMBER(5)"
          // How the interest and the fine of a title are held: "METODO_C" the
          // daily interest as a percentage, "METODO_A" the fine as a percentage.
          ", METODO_JUROS VARCHAR2(10), METODO_MULTA VARCHAR2(10)"
          ")");

    // --- titles and their receipts ---
    r.Ddl("CREATE TABLE KORVA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER NUMBER(15) PRIMARY KEY, "
          "CODIGO_EMPRESA NUMBER(5), CODIGO_EMPRESA_LOCAL NUMBER(5), NUMERO_TITULO VARCHAR2(20), "
          "NUMERO_TITULO_BANCO VARCHAR2(20), CODIGO_BANCO NUMBER(5), BANCO_CORRESPONDENTE NUMBER(5), "
          "SEQUENCIAL_CONTA_CORRENTE NUMBER(10), SEQ_CONTA_CORRESPONDENTE NUMBER(10), ID_ESPECIE_COBRANCA NUMBER(10), "
          "IDENTIFICADOR_TITULO_BANCO NUMBER(15), VALOR NUMBER(15,2), DATA_EMISSAO DATE, DATA_VENCIMENTO DATE, "
          "DATA_VENCIMENTO_ORIGINAL DATE, "
          "DATA_DESCONTO DATE, DESCONTO NUMBER(7,4), DATA_BAIXA DATE, VALOR_JUROS_DIA NUMBER(15,2), "
          "PERCENTUAL_JUROS_DIA NUMBER(7,4), CODIGO_CLIENTE NUMBER(10), CODIGO_REPRESENTANTE NUMBER(10)"
          ", MULTA NUMBER(15,4), VALOR_ABATIMENTO NUMBER(15,2), NOSSO_NUMERO_CORRESPONDENTE VARCHAR2(20)"
          ", OBSERVACAO VARCHAR2(4000)"
          ")");
    // The digit steps of the title lookup compare the stored number's digits
    // as a whole number: indexed on that very expression.
    r.Ddl("CREATE INDEX KORVA_FIN.IX_TITULO_RECEBER_DIGITOS ON KORVA_FIN.TITULO_RECEBER "
          "(TO_NUMBER(KORVA.SO_NUMERO(NUMERO_TITULO_BANCO)))");
    r.Ddl("CREATE INDEX KORVA_FIN.IX_TITULO_RECEBER_BANCO ON KORVA_FIN.TITULO_RECEBER (CODIGO_BANCO, DATA_BAIXA)");
    r.Ddl("CREATE INDEX KORVA_FIN.IX_TITULO_RECEBER_IDENTIFICADOR ON KORVA_FIN.TITULO_RECEBER (IDENTIFICADOR_TITULO_BANCO)");
    r.Ddl("CREATE TABLE KORVA_FIN.RECEBIMENTO_TITULO (SEQUENCIAL_RECEBIMENTO NUMBER(15) PRIMARY KEY, "
          "SEQUENCIAL_TITULO_RECEBER NUMBER(15) NOT NULL, DATA_RECEBIMENTO DATE, VALOR NUMBER(15,2))");
    r.Ddl("CREATE INDEX KORVA_FIN.IX_RECEBIMENTO_TITULO ON KORVA_FIN.RECEBIMENTO_TITULO (SEQUENCIAL_TITULO_RECEBER)");

    // --- the return being imported (the host's datasets) ---
    r.Ddl("CREATE TABLE KORVA_FIN.LOG_RETORNO (ID_LOG_RETORNO NUMBER(15) PRIMARY KEY, SEQUENCIAL_RETORNO NUMBER(15), "
          "DATA_LOG DATE)");
    r.Ddl("CREATE TABLE KORVA_FIN.LOG_RETORNO_ERRO (ID_LOG_RETORNO_ERRO NUMBER(15) PRIMARY KEY, "
          "ID_LOG_RETORNO NUMBER(15), LINHA NUMBER(10), MENSAGEM VARCHAR2(500))");
    r.Sequence("KORVA_FIN.SQ_LOG_RETORNO_ERRO");

    // The business system's settings row, which the host's title query joins.
    r.Ddl("CREATE TABLE KORVA.CONFIG_KORVA (ID_CONFIG NUMBER(5) PRIMARY KEY, NOME_SISTEMA VARCHAR2(60))");

    // --- routines ---
    r.Function("TO_NUMBER", 1, ToNumber);
    r.Function("KORVA.SO_NUMERO", 1, SoNumero);
    r.Function("KORVA_FIN.PKG_INSTRUCAO_COBRANCA.TROCA_INSTRUCAO_COBRANCA", 3, TrocaInstrucao);
    r.Function("KORVA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO", 1, ValorAberto);
    r.RowFunction("KORVA_FIN.PKG_CONTA_CORRENTE.PPL_CONTA_CORRENTE_RETORNO", 3,
                  {"SEQUENCIAL_CONTA_LIQUIDACAO", "CODIGO_HISTORICO", "CODIGO_TIPO_BAIXA"}, ContaCorrenteRetorno);
    // The printed-number functions: name, argument count, which argument is the number.
    struct Impresso {
        const char* nome;
        int args;
        std::size_t numero;
    };
    constexpr Impresso kImpressos[] = {
        {"NUMERO_TITULO_BRASIL", 2, 0},   {"NUMERO_TITULO_BANCO_CEF", 3, 1},
        {"NUMERO_TITULO_HSBC", 1, 0},     {"NUMERO_TITULO_BICBANCO", 2, 1},  {"NUMERO_TITULO_UNIBANCO", 1, 0},
        {"NUMERO_TITULO_SAFRA", 1, 0},    {"NUMERO_TITULO_RURAL", 2, 1},     {"NUMERO_TITULO_CITIBANK", 1, 0},
        {"NUMERO_TITULO_SANTANDER", 1, 0}, {"NUMERO_TITULO_SICREDI", 4, 3},
    };
    for (const Impresso& f : kImpressos)
        r.Function(std::string("KORVA_FIN.PKG_REMESSA.") + f.nome, f.args,
                   [n = f.numero](Session&, Args a) { return NumeroImpresso(a, n); });
    r.Function("KORVA_FIN.PKG_REMESSA.NUMERO_TITULO_BRADESCO", 2, [](Session&, Args a) { return NumeroBradesco(a); });
    // Kobold's check digit of a nosso número: modulo 11 over the digits of
    // the agency, account, wallet and number it is given joined.
    r.Function("KORVA_FIN.PKG_REMESSA.NUMERO_TITULO_KOBOLD", 1, [](Session&, Args a) -> Variant {
        if (a[0].IsNull()) return {};
        return std::string(1, Dv11(Digitos(a[0].AsString())));
    });
}
