// A Bradesco CNAB 400 return of 100,000 detail lines, then a FEBRABAN CNAB
// 240 return of 100,000 titles (segments T and U, 200,000 detail lines),
// imported against a stand-in database of 1,000,000 titles and 1,000
// accounts, every lookup of the import running: once on a memory database,
// once on a database file opened as the host opens it (the library's
// connection by DBSyncXE, the host's own one for its title query). Beside
// them the limit of the CNAB 400 import on the file: the file read and split
// into lines, its fields converted and the statements the import makes, each
// as often as the import makes it, as plain engine statements prepared once
// on connections opened as the import's (MedeLimite). Both count their
// statements in the engine, nested ones included. Then the host's way: one
// first CNAB 400 import on the file in a new process, as `korva_host retorno`
// runs it (ComoHost). Prints lines a second, the peak memory (resident, and
// the process's own), the statements a line and
//   statements a line: import A, limit B
//   ratio to limit: X    the CNAB 400 import on the file against the limit
//   file/memory: Y (statements a line: ...)
//                        the CNAB 400 import on the file against memory
//   240/400 a title: Z   a CNAB 240 title against a CNAB 400 line, on the file
//   host way: S s, own peak M MB, to the import R
//                        R: S against the CNAB 400 import on the file
// by processor time, the fastest of three runs of each (the limit runs before
// each run of the imports on the file), and exits 1 when X is above 3.0, M
// above 256 MB, the host's way read a page of the file again while the title
// query's page cache had room, or rows are missing. The memory phase runs in a process of its
// own, so each phase's peak is its own (the peaks are the first run's).
// An import that ends with a warning box is reported, and its figures kept.
//
//   bench_retorno_bench [lines] [titles]
#include <malloc.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <thread>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <memory>
#include <stdexcept>
#include <unordered_map>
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
#include "tests/support/scripted_driver.h"
#include "retorno/importadores.h"
#include "platform/db/standin/retorno_sql.h"
#include "retorno/sql_buscas.h"
#include "tests/support/retorno_fixture.h"
#include "tests/support/test_database.h"
#include "tests/support/test_session.h"

using namespace korva;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int kBancos[] = {237, 341, 1, 33, 104};
constexpr int kContas = 1000;
// The most memory of its own the host's return may take (256 MB, as the
// figures print it: in KiB over 1024).
constexpr long kProprioMaximoKb = 256 * 1024;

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

// Processor time of the thread that runs the import, in seconds: on a shared
// machine it tells what the import costs when the wall clock does not (the
// thread that samples the memory is not counted).
double Processador() {
    rusage u{};
    getrusage(RUSAGE_THREAD, &u);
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

// The process's own memory at its highest during an import: the kernel keeps
// a high-water mark of the resident memory (VmHWM, which counts the pages of
// mapped files too) but none of the anonymous pages alone, so a thread reads
// RssAnon every 2 ms while the import runs, and once more at its end. It
// runs only in the run that counts statements, whose time is not kept.
class PicoProprio {
public:
    void Comeca() {
        pico_ = ResidenteAgora().proprio_kb;
        para_ = false;
        leitor_ = std::thread([this] {
            while (!para_.load()) {
                pico_ = std::max(pico_.load(), ResidenteAgora().proprio_kb);
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
        });
    }
    long Termina() {
        para_ = true;
        if (leitor_.joinable()) leitor_.join();
        return std::max(pico_.load(), ResidenteAgora().proprio_kb);
    }

private:
    std::thread leitor_;
    std::atomic<bool> para_{false};
    std::atomic<long> pico_{0};
};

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
    // The process's own (anonymous) memory at its highest during the import.
    long pico_proprio_kb = 0;
    // At the end of the import (the rows it read stay, so its own memory is
    // at its highest there).
    Residente fim;
    std::vector<std::string> avisos;
    // The host's way: the pages the title query's connection read from the
    // file, the file's pages, and the bytes its page cache held at the end
    // and may hold (Connection::CacheBudget).
    long long lidas = 0, paginas = 0, em_cache = 0, orcamento = 0;
};

struct Medida {
    Corrida c400, c240;
};

// Both imports on one database (`banco`, a test database's name), as the
// host runs them: the library connected by DBSyncXE, the title query on the
// host's own connection; without a CNAB 240 file only the CNAB 400 import.
// Counting statements traces every one of them, which costs the import
// time of its own: only a run that counts is traced; `pico` samples the
// process's own memory.
Medida Mede(const std::string& banco, const std::string& arquivo400, const std::string& arquivo240, bool conta,
            bool pico, bool leituras = false) {
    LibrarySession sessao(banco);
    Usuario usuario;
    ui::ScopedDriver escopo(usuario);
    db::Connection& conn = Global_Library->DBXConnection;
    db::Connection host;
    db::TestDatabase::Configure(host, banco);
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
        PicoProprio proprio;
        if (pico) proprio.Comeca();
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
        if (pico) c.pico_proprio_kb = proprio.Termina();
        c.fim = ResidenteAgora();
        c.linhas = cdsRetorno.RecordCount();
        for (cdsRetorno.First(); !cdsRetorno.Eof(); cdsRetorno.Next())
            c.sem_titulo += cdsRetorno.FieldByName("SEQUENCIAL_TITULO_RECEBER").AsFloat() == 0;
        c.avisos.insert(c.avisos.end(), usuario.avisos.begin(), usuario.avisos.end());
        return c;
    };
    Medida m;
    m.c400 = importa(ImportaRetornoCobrancaBradesco, arquivo400, kLayoutCNAB400);
    if (leituras) {
        int lidas = 0, pico_lidas = 0;
        sqlite3_db_status(host.Handle(), SQLITE_DBSTATUS_CACHE_MISS, &lidas, &pico_lidas, 0);
        m.c400.lidas = lidas;
        int em_cache = 0, pico_cache = 0;
        sqlite3_db_status(host.Handle(), SQLITE_DBSTATUS_CACHE_USED, &em_cache, &pico_cache, 0);
        m.c400.em_cache = em_cache;
        m.c400.orcamento = static_cast<long long>(db::Connection::CacheBudget());
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(host.Handle(), "PRAGMA page_count", -1, &st, nullptr) == SQLITE_OK &&
            sqlite3_step(st) == SQLITE_ROW)
            m.c400.paginas = sqlite3_column_int64(st, 0);
        sqlite3_finalize(st);
    }
    if (!arquivo240.empty()) m.c240 = importa(ImportaRetornoCobrancaCNAB240, arquivo240, kLayoutCNAB240Febraban);
    return m;
}

// --- the limit -----------------------------------------------------------------

// A statement of the limit: the text the import runs, prepared once by a
// connection opened as the import's are, and run straight by the engine,
// with no query layer, dataset or field around it. Values are given in the
// order of the names the limit passes.
class Plano {
public:
    struct Valor {
        Valor(double v) : numero(v) {}
        Valor(std::string_view v) : texto(v), eh_texto(true) {}
        double numero = 0;
        std::string_view texto;
        bool eh_texto = false;
    };

    Plano(db::Connection& c, std::string_view sql, std::initializer_list<std::string_view> nomes)
        : p_(c.Prepare(std::string(sql))), st_(p_->stmts.at(0)) {
        for (int bind : p_->tr.plain.binds) {
            const std::string& nome = p_->tr.params.at(static_cast<std::size_t>(bind));
            const auto it = std::find_if(nomes.begin(), nomes.end(),
                                         [&](std::string_view n) { return utf8::SameText(n, nome); });
            if (it == nomes.end()) throw std::runtime_error("limite: parâmetro sem valor: " + nome);
            ordem_.push_back(static_cast<std::size_t>(it - nomes.begin()));
        }
    }

    // Runs with the values of the names; true when it gave a row, and the
    // row's columns read into `soma` as the import reads them.
    bool Roda(std::initializer_list<Valor> valores, double& soma) {
        for (std::size_t k = 0; k < ordem_.size(); ++k) {
            const Valor& v = valores.begin()[ordem_[k]];
            const int i = static_cast<int>(k + 1);
            // An empty text binds null, as the library binds it.
            if (!v.eh_texto) sqlite3_bind_double(st_, i, v.numero);
            else if (v.texto.empty()) sqlite3_bind_null(st_, i);
            else sqlite3_bind_text64(st_, i, v.texto.data(), v.texto.size(), SQLITE_STATIC, SQLITE_UTF8);
        }
        bool linha = false;
        colunas_.fill(0);
        int rc;
        while ((rc = sqlite3_step(st_)) == SQLITE_ROW) {
            if (linha) continue;
            linha = true;
            for (int i = 0, n = sqlite3_column_count(st_); i < n; ++i) {
                double v;
                if (sqlite3_column_type(st_, i) == SQLITE_TEXT) v = static_cast<double>(sqlite3_column_bytes(st_, i));
                else v = sqlite3_column_double(st_, i);
                if (static_cast<std::size_t>(i) < colunas_.size()) colunas_[static_cast<std::size_t>(i)] = v;
                soma += v;
            }
        }
        sqlite3_reset(st_);
        if (rc != SQLITE_DONE) throw std::runtime_error(std::string("limite: ") + sqlite3_errmsg(sqlite3_db_handle(st_)));
        return linha;
    }
    // The first column of the first row (0 for none or null).
    double Valor1(std::initializer_list<Valor> valores, double& soma) { return Roda(valores, soma) ? colunas_[0] : 0; }
    // A numeric column of the last run's first row (0 for none or null).
    double Coluna(std::size_t i) const { return colunas_.at(i); }

private:
    db::PreparedPtr p_;
    sqlite3_stmt* st_;
    std::vector<std::size_t> ordem_;
    std::array<double, 4> colunas_{};
};

// A routine of the stand-in that runs one statement inside the statement
// that calls it, done by the limit as that plain statement of the engine,
// prepared once and nested where the routine is called: the routine's first
// `passa` arguments bound to it (0 for the rest), its first column the
// answer. Registered on a connection under the routine's name, it takes the
// stand-in's place there.
class Aninhada {
public:
    Aninhada(db::Connection& c, const char* rotina, int argumentos, const char* sql, int passa)
        : p_(c.Prepare(sql)), st_(p_->stmts.at(0)), passa_(passa) {
        if (sqlite3_create_function_v2(c.Handle(), rotina, argumentos, SQLITE_UTF8, this, Chama, nullptr, nullptr,
                                       nullptr) != SQLITE_OK)
            throw std::runtime_error(std::string("limite: ") + sqlite3_errmsg(c.Handle()));
    }
    Aninhada(const Aninhada&) = delete;
    Aninhada& operator=(const Aninhada&) = delete;

private:
    static void Chama(sqlite3_context* ctx, int, sqlite3_value** argv) {
        const auto& a = *static_cast<const Aninhada*>(sqlite3_user_data(ctx));
        const std::vector<int>& binds = a.p_->tr.plain.binds;
        for (std::size_t k = 0; k < binds.size(); ++k) {
            const int i = static_cast<int>(k + 1);
            if (binds[k] < a.passa_) sqlite3_bind_value(a.st_, i, argv[binds[k]]);
            else sqlite3_bind_int(a.st_, i, 0);
        }
        if (sqlite3_step(a.st_) == SQLITE_ROW) sqlite3_result_value(ctx, sqlite3_column_value(a.st_, 0));
        else sqlite3_result_null(ctx);
        sqlite3_reset(a.st_);
    }

    db::PreparedPtr p_;
    sqlite3_stmt* st_;
    int passa_;
};

// What an import keeps of a lookup for the file: asked once a value.
template <class Chave, class Consulta>
double Lembrada(std::unordered_map<Chave, double>& memo, const Chave& chave, Consulta&& consulta) {
    if (const auto it = memo.find(chave); it != memo.end()) return it->second;
    const double v = consulta();
    memo.emplace(chave, v);
    return v;
}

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

struct Limite {
    double segundos = 0;
    Contador contador;
};

// A whole file in one read.
std::string LeArquivo(const std::string& caminho) {
    std::string texto(std::filesystem::file_size(caminho), '\0');
    FILE* f = std::fopen(caminho.c_str(), "rb");
    const bool lido = f != nullptr && std::fread(texto.data(), 1, texto.size(), f) == texto.size();
    if (f != nullptr) std::fclose(f);
    if (!lido) throw std::runtime_error("limite: não foi possível ler " + caminho);
    return texto;
}

// The limit of the CNAB 400 import: the same file read and split into lines,
// the fields the import converts, and the statements the import makes, as it
// makes them: a line, the title by its key (by the bank's number when the
// key finds none), the settlement routine for the account found and the
// host's title query with the title's open value nested in it; once an
// account its lookup by key (by number when the key finds none), once an
// occurrence its translation (nested: the instruction), the instruction's
// description and whether it liquidates. The open value and the translation
// are plain statements nested in their callers; the settlement routine is
// the stand-in's, with what it keeps for an account and a wallet. Two
// connections opened as the library's and the host's are, the title query on
// the second, each in one read transaction: the same access to the database
// file. Processor seconds.
Limite MedeLimite(const db::TestDatabase& tdb, const std::string& arquivo, bool conta) {
    Limite r;
    const std::unique_ptr<db::Connection> biblioteca = tdb.Connect();
    db::Connection host;
    tdb.Configure(host);
    host.Open();
    if (conta)
        for (db::Connection* k : {biblioteca.get(), &host})
            sqlite3_trace_v2(k->Handle(), SQLITE_TRACE_STMT | SQLITE_TRACE_PROFILE, Rastreia, &r.contador);
    constexpr double kBanco = 237;
    double soma = 0;
    const double p0 = Processador();
    {
        db::Connection& b = *biblioteca;
        const Aninhada valor_aberto(host, "KORVA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO", 1, db::standin::kSqlValorAberto,
                                    1);
        const Aninhada instrucao_retorno(b, "KORVA_FIN.PKG_INSTRUCAO_COBRANCA.TROCA_INSTRUCAO_COBRANCA", 3,
                                         db::standin::kSqlInstrucaoRetorno, 2);
        Plano titulo(b, retorno::sql::kTituloPorChave, {"CHAVE"});
        Plano digitos_conta(b, retorno::sql::kTituloPorDigitosConta, {"NOSSO_NUMERO", "BANCO", "CONTA"});
        Plano impresso(b, retorno::sql::TituloPorImpresso(static_cast<int>(kBanco)), {"BANCO", "NOSSO_NUMERO"});
        Plano digitos(b, retorno::sql::kTituloPorDigitos, {"NOSSO_NUMERO", "BANCO"});
        Plano conta_chave(b, retorno::sql::ContaPorChave(), {"CONTA"});
        Plano conta_numero(b, retorno::sql::ContaPorNumero(), {"BANCO", "NUMERO_CONTA"});
        Plano liquidacao(b, retorno::sql::kLiquidacao,
                         {"P_SEQUENCIAL_CONTA_CORRENTE", "P_SEQUENCIAL_TITULO_RECEBER", "P_CARTEIRA_BANCO"});
        Plano troca(b, retorno::sql::kTrocaInstrucao, {"BANCO", "INSTRUCAO"});
        Plano descricao(b, retorno::sql::kDescricao, {"1"});
        Plano liquida(b, retorno::sql::kLiquidaTitulo, {"BANCO", "OCORRENCIA"});
        Plano completa(host, host::kSqlLocalizaTitulo,
                       {"sequencial_titulo_receber", "sequencial_conta_corrente", "SEQUENCIAL_CONTA_ORIGINAL",
                        "CARTEIRA_BANCO"});
        // The account a key or a number names: the account matched (0: none)
        // and the one it hands its credits to.
        struct Conta {
            double original = 0, credito = 0;
        };
        std::unordered_map<double, Conta> por_chave, por_numero;
        const auto busca_conta = [&](Plano& plano, std::unordered_map<double, Conta>& memo, double valor,
                                     std::initializer_list<Plano::Valor> valores) {
            if (const auto it = memo.find(valor); it != memo.end()) return it->second;
            Conta c;
            double colunas = 0;
            if (plano.Roda(valores, colunas)) c = {plano.Coluna(0), plano.Coluna(1)};
            return memo.emplace(valor, c).first->second;
        };
        std::unordered_map<double, double> trocas, descricoes, liquidacoes;

        const db::ReadTransaction leitura(&b);
        const db::ReadTransaction leitura_titulos(&host);
        // The file read at once and split where it lies: no decoding and no
        // copy of a line, the least any reader of it must do.
        const std::string texto = LeArquivo(arquivo);
        for (std::size_t inicio = 0, fim = 0; inicio < texto.size(); inicio = fim + 1) {
            fim = std::min(texto.find('\n', inicio), texto.size());
            std::string_view l(texto.data() + inicio, fim - inicio);
            if (!l.empty() && l.back() == '\r') l.remove_suffix(1);
            if (l.empty() || l[0] != '1') continue;
            // What the import converts of a line.
            const double chave_conta = Campo(l, 38, 10), chave_titulo = Campo(l, 48, 15);
            const std::string_view nosso_numero = utf8::Trim(l.substr(70, 11));
            const std::string_view identificacao = utf8::Trim(l.substr(20, 17));
            const double numero_conta = Campo(l, 31, 6);
            const double ocorrencia = Campo(l, 109, 2);
            const double movimento = Data(l, 111), credito = Data(l, 296);
            const double despesa = Campo(l, 176, 13) / 100 + Campo(l, 189, 13) / 100, pago = Campo(l, 254, 13) / 100;
            const std::string_view motivos = l.substr(318, 20);
            const double sequencial = Campo(l, 395, 6);
            soma += movimento + credito + despesa + pago + sequencial +
                    static_cast<double>(nosso_numero.size() + identificacao.size() + motivos.size());

            double t = chave_titulo > 0 ? titulo.Valor1({chave_titulo}, soma) : 0;
            if (t == 0) t = digitos_conta.Valor1({nosso_numero, kBanco, 0.0}, soma);
            if (t == 0) t = impresso.Valor1({kBanco, nosso_numero}, soma);
            if (t == 0) t = digitos.Valor1({nosso_numero, kBanco}, soma);

            Conta c = busca_conta(conta_chave, por_chave, chave_conta, {chave_conta});
            if (c.original == 0) c = busca_conta(conta_numero, por_numero, numero_conta, {kBanco, numero_conta});
            double conta_corrente = c.credito != 0 ? c.credito : c.original;
            if (c.original > 0) {
                double colunas = 0;
                if (liquidacao.Roda({c.original, t, 0.0}, colunas) && liquidacao.Coluna(0) != 0)
                    conta_corrente = liquidacao.Coluna(0);
            }
            completa.Roda({t, conta_corrente, c.original, 0.0}, soma);

            const double instrucao =
                Lembrada(trocas, ocorrencia, [&] { return troca.Valor1({kBanco, ocorrencia}, soma); });
            soma += Lembrada(descricoes, instrucao, [&] { return descricao.Roda({instrucao}, soma) ? 1.0 : 0.0; });
            soma += Lembrada(liquidacoes, ocorrencia, [&] { return liquida.Valor1({kBanco, ocorrencia}, soma); });
        }
    }
    r.segundos = Processador() - p0;
    for (db::Connection* k : {biblioteca.get(), &host}) sqlite3_trace_v2(k->Handle(), 0, nullptr, nullptr);
    // Read, so that no step is left out as unused.
    if (soma == -1) std::printf(" ");
    return r;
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
    std::printf("retorno CNAB 400 %s: peak memory %.0f MB resident (%.0f MB before the import), %.0f MB the "
                "process's own; at its end %.0f MB the process's own, %.0f MB mapped files\n",
                onde, c400.pico_kb / 1024.0, c400.pico_antes_kb / 1024.0, c400.pico_proprio_kb / 1024.0,
                c400.fim.proprio_kb / 1024.0, c400.fim.arquivos_kb / 1024.0);
    avisos("CNAB 400", c400);
    std::printf("retorno CNAB 240 %s: %d titles, %d detail lines: %d rows (%d without a title) in %.2f s "
                "(%.2f s of processor): %.0f detail lines/s\n",
                onde, linhas, 2 * linhas, c240.linhas, c240.sem_titulo, c240.segundos, c240.processador,
                2 * linhas / c240.processador);
    std::printf("retorno CNAB 240 %s: %.1f statements a title (%.1f more inside the stand-in's routines)\n", onde,
                static_cast<double>(c240.contador.proprios) / linhas,
                static_cast<double>(c240.contador.internos) / linhas);
    std::printf("retorno CNAB 240 %s: peak memory %.0f MB resident (%.0f MB before the import), %.0f MB the "
                "process's own; at its end %.0f MB the process's own, %.0f MB mapped files\n",
                onde, c240.pico_kb / 1024.0, c240.pico_antes_kb / 1024.0, c240.pico_proprio_kb / 1024.0,
                c240.fim.proprio_kb / 1024.0, c240.fim.arquivos_kb / 1024.0);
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
                           c.pico_kb, static_cast<long long>(c.avisos.size()), c.fim.proprio_kb, c.fim.arquivos_kb,
                           c.pico_proprio_kb, c.lidas, c.paginas, c.em_cache, c.orcamento};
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
    long long n[14];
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
    c.pico_proprio_kb = static_cast<long>(n[9]);
    c.lidas = n[10];
    c.paginas = n[11];
    c.em_cache = n[12];
    c.orcamento = n[13];
    for (long long i = 0; i < n[6]; ++i) {
        std::size_t t = 0;
        if (!Recebe(fd, &t, sizeof t)) return false;
        std::string a(t, ' ');
        if (!Recebe(fd, a.data(), t)) return false;
        c.avisos.push_back(std::move(a));
    }
    return true;
}

void EnviaMedida(int fd, const Medida& m) {
    const char sim = 1;
    Envia(fd, &sim, 1);
    EnviaCorrida(fd, m.c400);
    EnviaCorrida(fd, m.c240);
    ::close(fd);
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
                   const std::function<void(bool conta)>& antes = {}) {
    Medida m;
    for (int i = 0; i < kRodadas; ++i) {
        if (antes) antes(i == 0);
        const Medida r = Mede(tdb.Database(), arquivo400, arquivo240, i == 0, i == 0);
        if (i == 0) {
            m = r;
            continue;
        }
        MaisRapida(m.c400, r.c400);
        MaisRapida(m.c240, r.c240);
    }
    return m;
}

// The child's part in memory: the copy and its imports, sent back on the pipe.
int EmMemoria(const std::string& banco_arquivo, const std::string& arquivo400, const std::string& arquivo240,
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
    EnviaMedida(fd, MedeRodadas(memoria_db, arquivo400, arquivo240));
    return 0;
}

// The child's part as the host: `korva_host retorno` imports one file in a
// process of its own, so its heap and the engine's caches start empty and
// every page they take is new to the process (in the runs above they are
// the pages the earlier runs freed). One CNAB 400 import on the database
// file, its own memory sampled, not traced.
int ComoHost(const std::string& banco_arquivo, const std::string& arquivo400, int fd) {
    EnviaMedida(fd, Mede(banco_arquivo, arquivo400, {}, false, true, true));
    return 0;
}

// A new process of this program (not a fork, whose copied pages would cost
// the imports their first writes) in `modo`, "--em-memoria" or "--como-host".
bool MedeEmProcesso(const char* modo, const std::string& banco_arquivo, const std::string& arquivo400,
                    const std::string& arquivo240, const std::string& pasta, Medida& m) {
    int canal[2];
    if (::pipe(canal) != 0) return false;
    std::fflush(stdout);
    const pid_t filho = ::fork();
    if (filho < 0) return false;
    if (filho == 0) {
        ::close(canal[0]);
        const std::string fd = std::to_string(canal[1]);
        ::execl("/proc/self/exe", "bench_retorno_bench", modo, banco_arquivo.c_str(), arquivo400.c_str(),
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
    if (argc == 7 && (std::string(argv[1]) == "--em-memoria" || std::string(argv[1]) == "--como-host")) {
        SetLogFolderForTesting((std::filesystem::path(argv[5]) / "log").string());
        const int fd = std::atoi(argv[6]);
        return std::string(argv[1]) == "--em-memoria" ? EmMemoria(argv[2], argv[3], argv[4], fd)
                                                      : ComoHost(argv[2], argv[3], fd);
    }
    const int linhas = argc > 1 ? std::atoi(argv[1]) : 100000;
    const long long titulos = argc > 2 ? std::atoll(argv[2]) : 1000000;
    const auto pasta = std::filesystem::temp_directory_path() / ("korva-retorno-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(pasta);
    SetLogFolderForTesting((pasta / "log").string());
    // The run's files go at every return.
    struct Limpa {
        std::filesystem::path pasta;
        ~Limpa() {
            SetLogFolderForTesting({});
            std::filesystem::remove_all(pasta);
        }
    } limpa{pasta};

    // Seeded once, on the file; the memory database is a copy of it.
    db::TestDatabase arquivo_db(db::TestDatabase::Storage::File);
    const auto t0 = Clock::now();
    Semeia(arquivo_db.Admin(), titulos);
    // The seeding connection's cache of the pages it wrote is not the
    // imports' memory: it goes back before they run.
    sqlite3_db_release_memory(arquivo_db.Admin().Handle());
    malloc_trim(0);
    const std::string arquivo400 = Arquivo(pasta, linhas, titulos);
    const std::string arquivo240 = Arquivo240(pasta, linhas, titulos);
    std::printf("retorno: %d detail lines against %lld titles and %d accounts (seeded in %.1f s)\n", linhas,
                titulos, kContas, std::chrono::duration<double>(Clock::now() - t0).count());

    // The limit runs before each run of the imports, so that both see the
    // processors of the same moments; its first run counts its statements.
    Limite limite;
    const Medida arquivo = MedeRodadas(arquivo_db, arquivo400, arquivo240, [&](bool conta) {
        const Limite l = MedeLimite(arquivo_db, arquivo400, conta);
        if (conta) limite = l;
        else limite.segundos = std::min(limite.segundos, l.segundos);
    });
    std::printf("retorno CNAB 400 limit on the file: %.2f s of processor: %.0f lines/s\n", limite.segundos,
                linhas / limite.segundos);
    Imprime("on the file", arquivo.c400, arquivo.c240, linhas);

    Medida como_host;
    if (!MedeEmProcesso("--como-host", arquivo_db.Database(), arquivo400, {}, pasta.string(), como_host)) {
        std::printf("retorno: the host's way did not run\n");
        return 1;
    }
    const Corrida& h = como_host.c400;
    std::printf("retorno CNAB 400 the host's way: %d rows (%d without a title) in %.2f s (%.2f s of processor), "
                "peak memory %.0f MB resident, %.0f MB the process's own\n",
                h.linhas, h.sem_titulo, h.segundos, h.processador, h.pico_kb / 1024.0, h.pico_proprio_kb / 1024.0);
    for (const std::string& a : h.avisos) std::printf("retorno the host's way: the import ended with a warning: %s\n", a.c_str());
    std::printf("retorno CNAB 400 the host's way: the title query's connection read %lld pages from the file of %lld; "
                "its page cache held %.0f MB of its %.0f MB\n",
                h.lidas, h.paginas, h.em_cache / 1048576.0, h.orcamento / 1048576.0);

    Medida memoria;
    if (!MedeEmProcesso("--em-memoria", arquivo_db.Database(), arquivo400, arquivo240, pasta.string(), memoria)) {
        std::printf("retorno: the memory database could not be copied\n");
        return 1;
    }
    Imprime("in memory", memoria.c400, memoria.c240, linhas);

    const double x = arquivo.c400.processador / limite.segundos;
    const double y = arquivo.c400.processador / memoria.c400.processador;
    const double z = arquivo.c240.processador / arquivo.c400.processador;
    const auto por_linha = [linhas](const Contador& c) {
        return static_cast<double>(c.proprios + c.internos) / linhas;
    };
    std::printf("statements a line: import %.3f, limit %.3f\n", por_linha(arquivo.c400.contador),
                por_linha(limite.contador));
    std::printf("ratio to limit: %.2f\n", x);
    std::printf("file/memory: %.2f (statements a line: %.3f on the file, %.3f in memory)\n", y,
                por_linha(arquivo.c400.contador), por_linha(memoria.c400.contador));
    std::printf("240/400 a title: %.2f\n", z);
    std::printf("host way: %.2f s, own peak %.0f MB, to the import %.2f\n", h.processador,
                h.pico_proprio_kb / 1024.0, h.processador / arquivo.c400.processador);

    const bool linhas_todas = arquivo.c400.linhas == linhas && arquivo.c240.linhas == linhas &&
                              memoria.c400.linhas == linhas && memoria.c240.linhas == linhas && h.linhas == linhas;
    if (!linhas_todas) std::printf("retorno: rows are missing\n");
    if (x > 3.0) std::printf("retorno: the CNAB 400 import takes more than 3.0 times its limit\n");
    const bool cabe = h.pico_proprio_kb <= kProprioMaximoKb;
    if (!cabe) std::printf("retorno: the host's way takes more than 256 MB of its own\n");
    // A page read again while the cache had room is a cache that keeps too
    // little of what the title query reads: an import the host waits for.
    const bool sem_releitura = h.lidas <= h.paginas || h.em_cache >= h.orcamento * 9 / 10;
    if (!sem_releitura) std::printf("retorno: the host's way read pages of the file again while its cache had room\n");
    return linhas_todas && x <= 3.0 && cabe && sem_releitura ? 0 : 1;
}
