// A Bradesco CNAB 400 return of 100,000 detail lines, then a FEBRABAN CNAB
// 240 return of 100,000 titles (segments T and U, 200,000 detail lines),
// imported against a stand-in database of 1,000,000 titles and 1,000
// accounts, every lookup of the import running: once on a memory database,
// once on a database file opened as the host opens it (the library's
// connection by DBSyncXE, the host's own one for its title query). Beside
// them the limit of the CNAB 400 import on the file: the file read and its
// fields converted, and the seven lookups of a common line as plain engine
// statements prepared once, in one read transaction. Prints lines a second,
// peak memory, the library's statements a line (a title for CNAB 240) and
//   ratio to limit: X    the CNAB 400 import on the file against the limit
//   file/memory: Y       the CNAB 400 import on the file against memory
//   240/400 a title: Z   a CNAB 240 title against a CNAB 400 line, on the file
// by processor time, the fastest of three runs of each (the limit runs before
// each run of the imports on the file), and exits 1 when X is above 2.0 or
// rows are missing. The memory phase runs in a process of its own, so each
// phase's peak is its own (the peaks are the first run's).
// An import that ends with a warning box is reported, and its figures kept.
//
//   bench_retorno_bench [lines] [titles]
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <memory>
#include <stdexcept>
#include <vector>

#include "frame/global_library.h"
#include "frame/log_file.h"
#include "host/localiza_titulo_sql.h"
#include "include/korva/retorno_form.h"
#include "platform/base/format.h"
#include "platform/base/textfile.h"
#include "platform/base/utf8.h"
#include "platform/data/memtable.h"
#include "platform/db/query.h"
#include "platform/ui/controls.h"
#include "platform/ui/forms.h"
#include "platform/ui/scripted_driver.h"
#include "retorno/importadores.h"
#include "tests/support/retorno_fixture.h"
#include "tests/support/test_database.h"
#include "tests/support/test_session.h"

using namespace korva;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int kBancos[] = {237, 341, 1, 33, 104};
constexpr int kContas = 1000;

std::string Zeros(long long v, std::size_t n) {
    std::string s = std::to_string(v);
    return std::string(n > s.size() ? n - s.size() : 0, '0') + s;
}

// Statements the library runs itself, apart from those the stand-in's
// routines run inside them. The statements running now are a stack (a
// routine's run inside its caller's), so counting costs the import no
// allocation and no hash.
struct Contador {
    std::vector<sqlite3_stmt*> rodando;
    long long proprios = 0, internos = 0;
};

int Rastreia(unsigned tipo, void* ctx, void* p, void*) {
    auto& c = *static_cast<Contador*>(ctx);
    auto* st = static_cast<sqlite3_stmt*>(p);
    if (tipo == SQLITE_TRACE_STMT) {
        if (c.rodando.empty()) ++c.proprios;
        else ++c.internos;
        c.rodando.push_back(st);
    } else {
        for (auto it = c.rodando.end(); it != c.rodando.begin();)
            if (*--it == st) {
                c.rodando.erase(it);
                break;
            }
    }
    return 0;
}

void Semeia(db::Connection& c, long long titulos) {
    db::standin::RetornoFixture fx(c);
    c.StartTransaction();
    fx.Base();
    for (int i = 1; i < static_cast<int>(std::size(kBancos)); ++i) {
        fx.Banco({{"CODIGO_BANCO", kBancos[i]}, {"NOME", "BANCO " + std::to_string(kBancos[i])}});
        fx.Agencia({{"SEQUENCIAL_AGENCIA", i + 1}, {"CODIGO_BANCO", kBancos[i]}});
    }
    fx.Carteira({{"CODIGO_CARTEIRA", 2}, {"IMPRIME_BOLETO", 1}});
    fx.Especie({{"ID_ESPECIE_COBRANCA", 2}, {"CODIGO_CARTEIRA", 2}});
    for (int oc : {2, 3, 6, 9, 10, 15, 17, 28})
        fx.Instrucao(237, oc, 100 + oc, "OCORRENCIA " + std::to_string(oc), oc == 6 || oc == 15 || oc == 17);
    for (int k = 2; k <= kContas; ++k) {
        const int agencia = 1 + k % static_cast<int>(std::size(kBancos));
        fx.Conta({{"SEQUENCIAL_CONTA_CORRENTE", k},
                  {"SEQUENCIAL_AGENCIA", agencia},
                  {"NUMERO_CONTA", Zeros(10000 + k, 7)},
                  {"DIGITO", k % 11 == 10 ? "X" : std::to_string(k % 10)},
                  {"CODIGO_EMPRESA_BANCO", std::to_string(500000 + k)},
                  {"COBRANCA_CAUCIONADA", k % 50 == 0 ? 1 : 0}});
        if (k % 10 == 0) fx.ContaRetorno({{"SEQUENCIAL_CONTA_CORRENTE", k}, {"SEQUENCIAL_CONTA_LIQUIDACAO", 1}});
    }
    const data::Variant baixa = data::Variant::FromDateTime(fmt::EncodeDate(2023, 12, 1));
    for (long long t = 1; t <= titulos; ++t) {
        const int banco = kBancos[t % static_cast<long long>(std::size(kBancos))];
        fx.Titulo({{"SEQUENCIAL_TITULO_RECEBER", t},
                   {"NUMERO_TITULO", "NF" + std::to_string(t)},
                   {"NUMERO_TITULO_BANCO", Zeros(t, 11)},
                   {"CODIGO_BANCO", banco},
                   {"SEQUENCIAL_CONTA_CORRENTE", 1 + t % kContas},
                   {"ID_ESPECIE_COBRANCA", t % 7 == 0 ? 2 : 1},
                   {"VALOR", 100.0 + static_cast<double>(t % 900)},
                   // Most of a company's titles are settled; the open ones are recent.
                   {"DATA_BAIXA", t % 10 < 9 ? baixa : data::Variant()}});
    }
    c.Commit();
}

using Campos = std::initializer_list<std::pair<int, std::string>>;

std::string Linha(std::size_t tamanho, Campos campos) {
    std::string l(tamanho, ' ');
    for (const auto& [col, t] : campos) l.replace(static_cast<std::size_t>(col - 1), t.size(), t);
    return l;
}

const char* const kOcorrencias[] = {"06", "02", "06", "09", "06", "10", "17", "06"};

// The i-th record of a return: most carry the title and account keys the
// remittance wrote; some only the bank's number; some the account only by
// its number; a few match nothing and go through every step.
struct Chaves {
    long long titulo, conta, chave_titulo, chave_conta;
    std::string nosso_numero;
    bool por_numero_conta;
};
Chaves Registro(int i, long long titulos) {
    const long long t = 1 + (static_cast<long long>(i) * 7919) % titulos;
    Chaves c{t, 1 + t % kContas, t, 1 + t % kContas, Zeros(t, 11), false};
    if (i % 100 == 1) c.chave_titulo = 0;
    if (i % 100 == 2) c.chave_conta = 0, c.por_numero_conta = true;
    if (i % 1000 == 3) c.chave_titulo = 0, c.chave_conta = 0, c.nosso_numero = "99999999999";
    return c;
}

// The record's number in its six digits: past 999,999 it starts again, as the
// field holds no more and the import reads it only into LINHA.
std::string Sequencial(long long n) { return Zeros(n % 1000000, 6); }

std::string Arquivo(const std::filesystem::path& pasta, int linhas, long long titulos) {
    const std::string caminho = (pasta / "CB151201.RET").string();
    TextFileWriter w(caminho);
    w.WriteLine(Linha(400, {{1, "02RETORNO01COBRANCA"}, {380, "151224"}, {395, "000001"}}));
    for (int i = 0; i < linhas; ++i) {
        const Chaves c = Registro(i, titulos);
        w.WriteLine(Linha(400, {{1, "1"},
                           {31, c.por_numero_conta ? Zeros(10000 + c.conta, 6) : "000000"},
                           {38, Zeros(c.chave_conta, 10) + Zeros(c.chave_titulo, 15)},
                           {71, c.nosso_numero},
                           {109, kOcorrencias[i % 8]},
                           {111, "141224"},
                           {176, "0000000000250"},
                           {254, Zeros(10000 + (i % 3) * 500, 13)},
                           {296, i % 5 == 0 ? "      " : "161224"},
                           {319, i % 8 == 1 ? "00000000000000000000" : "0000000000          "},
                           {395, Sequencial(i + 2)}}));
    }
    w.WriteLine(Linha(400, {{1, "9"}, {395, Sequencial(linhas + 2)}}));
    w.Close();
    return caminho;
}

// The same titles as a CNAB 240 return: file and batch headers, a segment T
// and a segment U a title, batch and file trailers.
std::string Arquivo240(const std::filesystem::path& pasta, int titulos_arquivo, long long titulos) {
    // A batch numbers its records in five digits: a large file comes in batches.
    constexpr int kTitulosLote = 40000;
    const std::string caminho = (pasta / "CB151201.240").string();
    TextFileWriter w(caminho);
    w.WriteLine(Linha(240, {{1, "23700000"}}));
    for (int i = 0; i < titulos_arquivo; ++i) {
        const std::string lote = "237" + Zeros(1 + i / kTitulosLote, 4);
        const int n = i % kTitulosLote;
        if (n == 0) w.WriteLine(Linha(240, {{1, lote + "1"}, {200, "15122024"}}));
        const Chaves c = Registro(i, titulos);
        w.WriteLine(Linha(240, {{1, lote + "3"},
                           {9, Zeros(2 * n + 1, 5)},
                           {14, "T"},
                           {16, kOcorrencias[i % 8]},
                           {24, Zeros(c.por_numero_conta ? 10000 + c.conta : 0, 12)},
                           {38, c.nosso_numero},
                           {106, Zeros(c.chave_conta, 10) + Zeros(c.chave_titulo, 15)}}));
        w.WriteLine(Linha(240, {{1, lote + "3"},
                           {9, Zeros(2 * n + 2, 5)},
                           {14, "U"},
                           {78, Zeros(10000 + (i % 3) * 500, 15)},
                           {108, Zeros(250, 15)},
                           {138, "14122024"},
                           {146, i % 5 == 0 ? "00000000" : "16122024"}}));
        if (n == kTitulosLote - 1 || i == titulos_arquivo - 1) w.WriteLine(Linha(240, {{1, lote + "5"}}));
    }
    w.WriteLine(Linha(240, {{1, "23799999"}}));
    w.Close();
    return caminho;
}

// Processor time of the process, in seconds: on a shared machine it tells
// what the import costs when the wall clock does not.
double Processador() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// Resident memory now, as /proc/self/status splits it: the process's own
// (anonymous) and the pages of files it maps (the database file that the
// engine maps is the OS's cache of it, shared and given back under
// pressure, not memory of the import's).
struct Residente {
    long proprio_kb = 0, arquivos_kb = 0;
};
Residente ResidenteAgora() {
    Residente r;
    if (FILE* f = std::fopen("/proc/self/status", "r")) {
        char linha[256];
        while (std::fgets(linha, sizeof linha, f)) {
            long kb = 0;
            if (std::sscanf(linha, "RssAnon: %ld", &kb) == 1) r.proprio_kb = kb;
            else if (std::sscanf(linha, "RssFile: %ld", &kb) == 1) r.arquivos_kb = kb;
        }
        std::fclose(f);
    }
    return r;
}

long PicoKb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

// The user of the benchmark: every box is answered with OK and kept, so an
// import that ends with a warning is reported with its figures.
class Usuario : public ui::ScriptedDriver {
public:
    std::vector<std::string> avisos;
    int Message(const ui::MessageRequest& box) override {
        avisos.push_back(box.text);
        return ui::mrOk;
    }
};

struct Corrida {
    double segundos = 0;
    double processador = 0;
    Contador contador;
    int linhas = 0;
    int sem_titulo = 0;
    long pico_antes_kb = 0, pico_kb = 0;
    // At the end of the import (the rows it read stay, so its own memory is
    // at its highest there).
    Residente fim;
    std::vector<std::string> avisos;
};

struct Medida {
    Corrida c400, c240;
};

// Both imports on one database, as the host runs them: the library connected
// by DBSyncXE, the title query on the host's own connection.
// Counting statements traces every one of them, which costs the import
// time of its own: only a run that counts is traced.
Medida Mede(const db::TestDatabase& tdb, const std::string& arquivo400, const std::string& arquivo240, bool conta) {
    LibrarySession sessao(tdb);
    Usuario usuario;
    ui::ScopedDriver escopo(usuario);
    db::Connection& conn = Global_Library->DBXConnection;
    db::Connection host;
    tdb.Configure(host);
    host.Open();

    data::MemTable cdsRetorno, cdsErros, cdsLog;
    db::standin::DefineArquivoRetorno(cdsRetorno);
    cdsRetorno.CreateDataSet();
    cdsErros.FieldDefs().Add("LINHA", data::FieldType::Float);
    cdsErros.CreateDataSet();
    cdsLog.FieldDefs().Add("ID_LOG_RETORNO", data::FieldType::Float);
    cdsLog.CreateDataSet();
    db::Query qry(&host);
    qry.SQL().SetText(host::kSqlLocalizaTitulo);
    std::unique_ptr<ui::Form> janela(ui::CreateForm<ui::Form>(&ui::App(), "F_ArquivoRetornoDetalhe"));
    auto* layout = janela->Add<ui::RadioGroup>("rgLayout");
    layout->SetItems({"CNAB240 Febraban", "CNAB 400", "CNAB 444", "CNAB240 Autbank"});

    TF_ArquivoRetornoDetalhe form;
    form.cdsRetorno = &cdsRetorno;
    form.cdsErros = &cdsErros;
    form.cdsLog = &cdsLog;
    form.qryLocalizaTitulo = &qry;
    form.rgLayout = layout;
    form.ProgressaoImportacao = janela->Add<ui::ProgressBar>("ProgressaoImportacao");
    form.CodigoBancoRetorno = 237;
    TF_ArquivoRetornoDetalhe* referencia = &form;

    auto importa = [&](void (*procedimento)(TF_ArquivoRetornoDetalhe**), const std::string& nome, int item) {
        Corrida c;
        c.contador.rodando.reserve(16);
        cdsRetorno.EmptyDataSet();
        form.NomeArquivoRetorno = nome;
        layout->SetItemIndex(item);
        usuario.avisos.clear();
        c.pico_antes_kb = PicoKb();
        if (conta)
            for (db::Connection* k : {&conn, &host})
                sqlite3_trace_v2(k->Handle(), SQLITE_TRACE_STMT | SQLITE_TRACE_PROFILE, Rastreia, &c.contador);
        const auto t1 = Clock::now();
        const double p1 = Processador();
        try {
            procedimento(&referencia);
        } catch (const std::exception& e) {
            c.avisos.push_back(std::string("a importação parou: ") + e.what());
        }
        c.segundos = std::chrono::duration<double>(Clock::now() - t1).count();
        c.processador = Processador() - p1;
        for (db::Connection* k : {&conn, &host}) sqlite3_trace_v2(k->Handle(), 0, nullptr, nullptr);
        c.pico_kb = PicoKb();
        c.fim = ResidenteAgora();
        c.linhas = cdsRetorno.RecordCount();
        for (cdsRetorno.First(); !cdsRetorno.Eof(); cdsRetorno.Next())
            c.sem_titulo += cdsRetorno.FieldByName("SEQUENCIAL_TITULO_RECEBER").AsFloat() == 0;
        c.avisos.insert(c.avisos.end(), usuario.avisos.begin(), usuario.avisos.end());
        return c;
    };
    Medida m;
    m.c400 = importa(ImportaRetornoCobrancaBradesco, arquivo400, kLayoutCNAB400);
    m.c240 = importa(ImportaRetornoCobrancaCNAB240, arquivo240, kLayoutCNAB240Febraban);
    return m;
}

// --- the limit -----------------------------------------------------------------

// A statement of the limit, written in the library's dialect with parameters
// :1, :2... and translated by it once: what runs is the engine's own text.
class Plano {
public:
    Plano(sqlite3* banco, db::Connection& tradutor, const std::string& sql) {
        const db::PreparedPtr p = tradutor.Prepare(sql);
        binds_ = p->tr.plain.binds;
        const std::string& texto = p->tr.plain.sql;
        if (sqlite3_prepare_v3(banco, texto.c_str(), static_cast<int>(texto.size()), SQLITE_PREPARE_PERSISTENT,
                               &st_, nullptr) != SQLITE_OK)
            throw std::runtime_error(std::string("limite: ") + sqlite3_errmsg(banco) + ": " + texto);
    }
    ~Plano() { sqlite3_finalize(st_); }
    Plano(const Plano&) = delete;
    Plano& operator=(const Plano&) = delete;

    // Runs with the values of :1, :2...; true when it gave a row, and the
    // row's columns read into `soma` as the import reads them.
    bool Roda(std::initializer_list<double> valores, double& soma) {
        const std::vector<double> v(valores);
        for (std::size_t k = 0; k < binds_.size(); ++k)
            sqlite3_bind_double(st_, static_cast<int>(k + 1), v.at(static_cast<std::size_t>(binds_[k])));
        bool linha = false;
        while (sqlite3_step(st_) == SQLITE_ROW) {
            linha = true;
            for (int i = 0, n = sqlite3_column_count(st_); i < n; ++i) {
                if (sqlite3_column_type(st_, i) == SQLITE_TEXT)
                    soma += static_cast<double>(sqlite3_column_bytes(st_, i));
                else
                    soma += sqlite3_column_double(st_, i);
            }
        }
        sqlite3_reset(st_);
        return linha;
    }
    double Valor(std::initializer_list<double> valores) {
        double soma = 0;
        return Roda(valores, soma) ? soma : 0;
    }

private:
    sqlite3_stmt* st_ = nullptr;
    std::vector<int> binds_;
};

// The fields of a CNAB 400 line that the import converts.
double Campo(std::string_view l, std::size_t col, std::size_t n) {
    double v = 0;
    for (char ch : l.substr(col - 1, n))
        if (ch >= '0' && ch <= '9') v = v * 10 + (ch - '0');
    return v;
}
double Data(std::string_view l, std::size_t col) {
    if (l.substr(col - 1, 6).find_first_not_of(' ') == std::string_view::npos) return 0;
    return fmt::EncodeDate(2000 + static_cast<int>(Campo(l, col + 4, 2)), static_cast<int>(Campo(l, col + 2, 2)),
                           static_cast<int>(Campo(l, col, 2)));
}

// The limit of the CNAB 400 import: the same file read and split into lines,
// its fields converted, and for every detail line the seven lookups of a
// common line (title and account by key, the settlement account, the host's
// title query with its routines written as joins, the occurrence's
// translation, description and whether it liquidates), in one read
// transaction on the database file. Processor seconds.
double Limite(const std::string& banco_arquivo, db::Connection& tradutor, const std::string& arquivo) {
    sqlite3* banco = nullptr;
    if (sqlite3_open_v2(banco_arquivo.c_str(), &banco, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        throw std::runtime_error("limite: o banco não abriu");
    double soma = 0;
    const double p0 = Processador();
    {
        Plano titulo(banco, tradutor,
                     "SELECT SEQUENCIAL_TITULO_RECEBER FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :1");
        Plano conta(banco, tradutor,
                    "SELECT SEQUENCIAL_CONTA_CORRENTE, SEQ_CONTA_CREDITO, COBRANCA_CAUCIONADA "
                    "FROM KORVA_FIN.CONTA_CORRENTE WHERE SEQUENCIAL_CONTA_CORRENTE = :1");
        Plano liquidacao(banco, tradutor,
                         "SELECT R.SEQUENCIAL_CONTA_LIQUIDACAO FROM KORVA_FIN.CONTA_CORRENTE C "
                         "LEFT JOIN KORVA_FIN.CONTA_CORRENTE_RETORNO R ON R.SEQUENCIAL_CONTA_CORRENTE = "
                         "C.SEQUENCIAL_CONTA_CORRENTE AND R.CARTEIRA_BANCO = :2 WHERE C.SEQUENCIAL_CONTA_CORRENTE = :1");
        Plano completa(banco, tradutor, R"(SELECT T.SEQUENCIAL_TITULO_RECEBER, T.CODIGO_EMPRESA,
       T.CODIGO_EMPRESA_LOCAL, T.NUMERO_TITULO, COALESCE(T.NUMERO_TITULO_BANCO, '.') NOSSO_NUMERO,
       T.VALOR - COALESCE((SELECT SUM(R.VALOR) FROM KORVA_FIN.RECEBIMENTO_TITULO R
                            WHERE R.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER), 0) VALOR,
       T.DATA_VENCIMENTO, T.DATA_DESCONTO, T.DESCONTO, T.DATA_BAIXA, T.VALOR_JUROS_DIA, T.PERCENTUAL_JUROS_DIA,
       (SELECT COUNT(*) FROM KORVA_FIN.RECEBIMENTO_TITULO R
         WHERE R.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER) QTD_RECEBIMENTO,
       CC.SEQUENCIAL_CONTA_CORRENTE, CC.NUMERO_CONTA, CC.DIGITO DIGITO_CONTA, AG.CODIGO_AGENCIA, AG.DIGITO_AGENCIA,
       H.CODIGO_ESPECIE_MOVIMENTO, COALESCE(PPL.CODIGO_HISTORICO, P.CODIGO_HISTORICO) CODIGO_HISTORICO,
       COALESCE(PPL.CODIGO_TIPO_BAIXA, P.CODIGO_TIPO_BAIXA) CODIGO_TIPO_BAIXA,
       P.CONTA_ACRESCIMO1, P.CONTA_DESCONTO1, P.TIPO_DESCONTO_COBRANCA, P.INSTRUCAO_ABATIMENTO_COBRANCA,
       E.CARTEIRA CARTEIRA_ESP_COBRANCA, COALESCE(CC.VALOR_LIQUIDAR_RETORNO, 'P') VALOR_LIQUIDAR_RETORNO
  FROM KORVA_FIN.TITULO_RECEBER T
  JOIN KORVA_FIN.PARAMETROS P ON P.CODIGO_EMPRESA = T.CODIGO_EMPRESA_LOCAL
  JOIN KORVA_FIN.HISTORICO_BANCARIO H ON H.CODIGO_HISTORICO_BANCARIO = P.CODIGO_HISTORICO_BANCARIO
  JOIN KORVA.CONFIG_KORVA CFG ON 1 = 1
  JOIN KORVA_FIN.CONTA_CORRENTE CO ON CO.SEQUENCIAL_CONTA_CORRENTE = :3
  LEFT JOIN KORVA_FIN.CONTA_CORRENTE_RETORNO PPL ON PPL.SEQUENCIAL_CONTA_CORRENTE = CO.SEQUENCIAL_CONTA_CORRENTE
       AND PPL.CARTEIRA_BANCO = :4
  JOIN KORVA_FIN.ESPECIE_COBRANCA E ON E.ID_ESPECIE_COBRANCA = T.ID_ESPECIE_COBRANCA
  LEFT JOIN KORVA_FIN.CONTA_CORRENTE CC ON CC.SEQUENCIAL_CONTA_CORRENTE = :2
  LEFT JOIN KORVA_FIN.AGENCIA AG ON AG.SEQUENCIAL_AGENCIA = CC.SEQUENCIAL_AGENCIA
 WHERE T.SEQUENCIAL_TITULO_RECEBER = :1)");
        const char* const instrucao_banco =
            " FROM KORVA_FIN.INSTRUCAO_BANCO IB, KORVA_FIN.INSTRUCAO_COBRANCA IC "
            "WHERE IC.CODIGO_INSTRUCAO_COBRANCA = IB.CODIGO_INSTRUCAO_COBRANCA AND IB.CODIGO_BANCO = :1 "
            "AND IB.CODIGO_INSTRUCAO = :2 AND COALESCE(IC.GERA_REMESSA, 0) = 0";
        Plano troca(banco, tradutor, std::string("SELECT IB.CODIGO_INSTRUCAO_COBRANCA") + instrucao_banco);
        Plano descricao(banco, tradutor,
                        "SELECT DESCRICAO FROM KORVA_FIN.INSTRUCAO_COBRANCA WHERE CODIGO_INSTRUCAO_COBRANCA = :1");
        Plano liquida(banco, tradutor, std::string("SELECT COALESCE(IB.LIQUIDA_TITULO, 0)") + instrucao_banco);

        sqlite3_exec(banco, "BEGIN", nullptr, nullptr, nullptr);
        const TextFileReader leitor(arquivo);
        for (std::size_t i = 0; i < leitor.LineCount(); ++i) {
            const std::string linha = leitor.Line(i);
            if (linha.empty() || linha[0] != '1') continue;
            const std::string_view l = linha;
            // What the import converts of a line.
            const double chave_conta = Campo(l, 38, 10), chave_titulo = Campo(l, 48, 15);
            const std::string nosso_numero(utf8::Trim(l.substr(70, 12)));
            const std::string identificacao(utf8::Trim(l.substr(20, 17)));
            const double ocorrencia = Campo(l, 109, 2);
            const double movimento = Data(l, 111), credito = Data(l, 296);
            const double despesa = Campo(l, 176, 13) / 100, pago = Campo(l, 254, 13) / 100;
            const std::string motivos(l.substr(318, 10));
            const double sequencial = Campo(l, 395, 6), carteira = Campo(l, 108, 1);
            soma += movimento + credito + despesa + pago + sequencial + static_cast<double>(nosso_numero.size() +
                                                                                          identificacao.size() +
                                                                                          motivos.size());
            // The seven lookups.
            const double t = titulo.Valor({chave_titulo});
            const double c = conta.Valor({chave_conta});
            const double l2 = liquidacao.Valor({c, carteira});
            completa.Roda({t, l2 != 0 ? l2 : c, c, carteira}, soma);
            const double sistema = troca.Valor({237, ocorrencia});
            descricao.Roda({sistema}, soma);
            soma += liquida.Valor({237, ocorrencia});
        }
        sqlite3_exec(banco, "COMMIT", nullptr, nullptr, nullptr);
    }
    const double segundos = Processador() - p0;
    sqlite3_close_v2(banco);
    // Read, so that no step is left out as unused.
    if (soma == -1) std::printf(" ");
    return segundos;
}

void Imprime(const char* onde, const Corrida& c400, const Corrida& c240, int linhas) {
    auto avisos = [](const char* leiaute, const Corrida& c) {
        for (const std::string& a : c.avisos) {
            std::string texto = a;
            for (char& ch : texto)
                if (ch == '\r' || ch == '\n') ch = ' ';
            std::printf("retorno %s: the import ended with a warning: %s\n", leiaute, texto.c_str());
        }
    };
    std::printf("retorno CNAB 400 %s: %d rows (%d without a title) in %.2f s (%.2f s of processor): %.0f lines/s\n",
                onde, c400.linhas, c400.sem_titulo, c400.segundos, c400.processador, linhas / c400.processador);
    std::printf("retorno CNAB 400 %s: %.1f statements a line (%.1f more inside the stand-in's routines)\n", onde,
                static_cast<double>(c400.contador.proprios) / linhas,
                static_cast<double>(c400.contador.internos) / linhas);
    std::printf("retorno CNAB 400 %s: peak memory %.0f MB (%.0f MB before the import); at its end %.0f MB "
                "the process's own, %.0f MB mapped files\n",
                onde, c400.pico_kb / 1024.0, c400.pico_antes_kb / 1024.0, c400.fim.proprio_kb / 1024.0,
                c400.fim.arquivos_kb / 1024.0);
    avisos("CNAB 400", c400);
    std::printf("retorno CNAB 240 %s: %d titles, %d detail lines: %d rows (%d without a title) in %.2f s "
                "(%.2f s of processor): %.0f detail lines/s\n",
                onde, linhas, 2 * linhas, c240.linhas, c240.sem_titulo, c240.segundos, c240.processador,
                2 * linhas / c240.processador);
    std::printf("retorno CNAB 240 %s: %.1f statements a title (%.1f more inside the stand-in's routines)\n", onde,
                static_cast<double>(c240.contador.proprios) / linhas,
                static_cast<double>(c240.contador.internos) / linhas);
    std::printf("retorno CNAB 240 %s: peak memory %.0f MB (%.0f MB before the import); at its end %.0f MB "
                "the process's own, %.0f MB mapped files\n",
                onde, c240.pico_kb / 1024.0, c240.pico_antes_kb / 1024.0, c240.fim.proprio_kb / 1024.0,
                c240.fim.arquivos_kb / 1024.0);
    avisos("CNAB 240", c240);
}

// The imports on a memory copy of the database, in a child process: the
// copy and the file phase's memory are not counted in each other's peak.
// The child sends back what it measured through a pipe.
void Envia(int fd, const void* p, std::size_t n) {
    const char* c = static_cast<const char*>(p);
    while (n > 0) {
        const ssize_t k = ::write(fd, c, n);
        if (k <= 0) return;
        c += k;
        n -= static_cast<std::size_t>(k);
    }
}
bool Recebe(int fd, void* p, std::size_t n) {
    char* c = static_cast<char*>(p);
    while (n > 0) {
        const ssize_t k = ::read(fd, c, n);
        if (k <= 0) return false;
        c += k;
        n -= static_cast<std::size_t>(k);
    }
    return true;
}
void EnviaCorrida(int fd, const Corrida& c) {
    const double d[] = {c.segundos, c.processador};
    const long long n[] = {c.contador.proprios, c.contador.internos, c.linhas, c.sem_titulo, c.pico_antes_kb,
                           c.pico_kb, static_cast<long long>(c.avisos.size()), c.fim.proprio_kb, c.fim.arquivos_kb};
    Envia(fd, d, sizeof d);
    Envia(fd, n, sizeof n);
    for (const std::string& a : c.avisos) {
        const std::size_t t = a.size();
        Envia(fd, &t, sizeof t);
        Envia(fd, a.data(), t);
    }
}
bool RecebeCorrida(int fd, Corrida& c) {
    double d[2];
    long long n[9];
    if (!Recebe(fd, d, sizeof d) || !Recebe(fd, n, sizeof n)) return false;
    c.segundos = d[0];
    c.processador = d[1];
    c.contador.proprios = n[0];
    c.contador.internos = n[1];
    c.linhas = static_cast<int>(n[2]);
    c.sem_titulo = static_cast<int>(n[3]);
    c.pico_antes_kb = n[4];
    c.pico_kb = n[5];
    c.fim = {static_cast<long>(n[7]), static_cast<long>(n[8])};
    for (long long i = 0; i < n[6]; ++i) {
        std::size_t t = 0;
        if (!Recebe(fd, &t, sizeof t)) return false;
        std::string a(t, ' ');
        if (!Recebe(fd, a.data(), t)) return false;
        c.avisos.push_back(std::move(a));
    }
    return true;
}

// Runs of each figure: this machine's processors differ in speed and are
// shared, so one run says more about where it ran than about the code. The
// fastest of them is kept, for the imports and for the limit alike.
constexpr int kRodadas = 3;

// The faster of two runs of the same import; the first run's other figures
// stay: it counts the statements (the same in every run, and only it is
// traced), its warnings are every run's, and its peaks are its own (a later
// run's peak holds the runs before it).
void MaisRapida(Corrida& melhor, const Corrida& c) {
    if (c.processador < melhor.processador) {
        melhor.processador = c.processador;
        melhor.segundos = c.segundos;
    }
}

Medida MedeRodadas(const db::TestDatabase& tdb, const std::string& arquivo400, const std::string& arquivo240,
                   const std::function<void()>& antes = {}) {
    Medida m;
    for (int i = 0; i < kRodadas; ++i) {
        if (antes) antes();
        const Medida r = Mede(tdb, arquivo400, arquivo240, i == 0);
        if (i == 0) {
            m = r;
            continue;
        }
        MaisRapida(m.c400, r.c400);
        MaisRapida(m.c240, r.c240);
    }
    return m;
}

// The child's part: the copy and its imports, sent back on the pipe.
int ComoFilho(const std::string& banco_arquivo, const std::string& arquivo400, const std::string& arquivo240,
              int fd) {
    db::TestDatabase memoria_db;
    // The file read through a connection of this process's own.
    sqlite3* origem = nullptr;
    bool ok = false;
    if (sqlite3_open_v2(banco_arquivo.c_str(), &origem, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_backup* copia = sqlite3_backup_init(memoria_db.Admin().Handle(), "main", origem, "main");
        ok = copia != nullptr && sqlite3_backup_step(copia, -1) == SQLITE_DONE;
        sqlite3_backup_finish(copia);
    }
    sqlite3_close_v2(origem);
    // The copy's header names the file's write-ahead journal, which a memory
    // database cannot keep: it is set back to the other one, written into
    // the memory file itself (no connection can read the database before),
    // with the change counter moved so that no connection keeps the header.
    sqlite3_file* memoria = nullptr;
    unsigned char cabecalho[28];
    ok = ok &&
         sqlite3_file_control(memoria_db.Admin().Handle(), "main", SQLITE_FCNTL_FILE_POINTER, &memoria) ==
             SQLITE_OK &&
         memoria != nullptr && memoria->pMethods->xRead(memoria, cabecalho, sizeof cabecalho, 0) == SQLITE_OK;
    if (ok) {
        cabecalho[18] = cabecalho[19] = 1;
        for (int i = 27; i >= 24 && ++cabecalho[i] == 0; --i) {
        }
        ok = memoria->pMethods->xWrite(memoria, cabecalho + 18, 10, 18) == SQLITE_OK;
    }
    if (!ok) return 1;
    const Medida r = MedeRodadas(memoria_db, arquivo400, arquivo240);
    const char sim = 1;
    Envia(fd, &sim, 1);
    EnviaCorrida(fd, r.c400);
    EnviaCorrida(fd, r.c240);
    ::close(fd);
    return 0;
}

// A new process of this program (not a fork, whose copied pages would cost
// the imports their first writes).
bool MedeEmMemoria(const std::string& banco_arquivo, const std::string& arquivo400, const std::string& arquivo240,
                   const std::string& pasta, Medida& m) {
    int canal[2];
    if (::pipe(canal) != 0) return false;
    std::fflush(stdout);
    const pid_t filho = ::fork();
    if (filho < 0) return false;
    if (filho == 0) {
        ::close(canal[0]);
        const std::string fd = std::to_string(canal[1]);
        ::execl("/proc/self/exe", "bench_retorno_bench", "--em-memoria", banco_arquivo.c_str(), arquivo400.c_str(),
                arquivo240.c_str(), pasta.c_str(), fd.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(canal[1]);
    char sim = 0;
    const bool ok = Recebe(canal[0], &sim, 1) && sim == 1 && RecebeCorrida(canal[0], m.c400) &&
                    RecebeCorrida(canal[0], m.c240);
    ::close(canal[0]);
    int estado = 0;
    ::waitpid(filho, &estado, 0);
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 7 && std::string(argv[1]) == "--em-memoria") {
        SetLogFolderForTesting((std::filesystem::path(argv[5]) / "log").string());
        return ComoFilho(argv[2], argv[3], argv[4], std::atoi(argv[6]));
    }
    const int linhas = argc > 1 ? std::atoi(argv[1]) : 100000;
    const long long titulos = argc > 2 ? std::atoll(argv[2]) : 1000000;
    const auto pasta = std::filesystem::temp_directory_path() / ("korva-retorno-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(pasta);
    SetLogFolderForTesting((pasta / "log").string());

    // Seeded once, on the file; the memory database is a copy of it.
    db::TestDatabase arquivo_db(db::TestDatabase::Storage::File);
    const auto t0 = Clock::now();
    Semeia(arquivo_db.Admin(), titulos);
    const std::string arquivo400 = Arquivo(pasta, linhas, titulos);
    const std::string arquivo240 = Arquivo240(pasta, linhas, titulos);
    std::printf("retorno: %d detail lines against %lld titles and %d accounts (seeded in %.1f s)\n", linhas,
                titulos, kContas, std::chrono::duration<double>(Clock::now() - t0).count());

    // The limit runs before each run of the imports, so that both see the
    // processors of the same moments.
    double limite = 0;
    const Medida arquivo = MedeRodadas(arquivo_db, arquivo400, arquivo240, [&] {
        const double l = Limite(arquivo_db.Database(), arquivo_db.Admin(), arquivo400);
        limite = limite == 0 ? l : std::min(limite, l);
    });
    std::printf("retorno CNAB 400 limit on the file: %.2f s of processor: %.0f lines/s\n", limite, linhas / limite);
    Imprime("on the file", arquivo.c400, arquivo.c240, linhas);

    Medida memoria;
    if (!MedeEmMemoria(arquivo_db.Database(), arquivo400, arquivo240, pasta.string(), memoria)) {
        std::printf("retorno: the memory database could not be copied\n");
        return 1;
    }
    Imprime("in memory", memoria.c400, memoria.c240, linhas);

    const double x = arquivo.c400.processador / limite;
    const double y = arquivo.c400.processador / memoria.c400.processador;
    const double z = arquivo.c240.processador / arquivo.c400.processador;
    std::printf("ratio to limit: %.2f\n", x);
    std::printf("file/memory: %.2f\n", y);
    std::printf("240/400 a title: %.2f\n", z);

    SetLogFolderForTesting({});
    std::filesystem::remove_all(pasta);
    const bool linhas_todas = arquivo.c400.linhas == linhas && arquivo.c240.linhas == linhas &&
                              memoria.c400.linhas == linhas && memoria.c240.linhas == linhas;
    if (!linhas_todas) std::printf("retorno: rows are missing\n");
    if (x > 2.0) std::printf("retorno: the CNAB 400 import takes more than 2.0 times its limit\n");
    return linhas_todas && x <= 2.0 ? 0 : 1;
}
