// A Bradesco CNAB 400 return of 100,000 detail lines, then a FEBRABAN CNAB
// 240 return of 100,000 titles (segments T and U, 200,000 detail lines),
// imported against a stand-in database of 1,000,000 titles and 1,000
// accounts, every lookup of the import running. Prints lines a second, peak
// memory and the library's statements a line (a title for CNAB 240).
//
//   bench_retorno_bench [lines] [titles]
#include <sqlite3.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unordered_set>

#include "frame/global_library.h"
#include "frame/log_file.h"
#include "frame/test_session.h"
#include "include/korva/retorno_form.h"
#include "host/localiza_titulo_sql.h"
#include "platform/base/format.h"
#include "platform/base/textfile.h"
#include "platform/data/memtable.h"
#include "platform/db/query.h"
#include "platform/db/standin/retorno_fixture.h"
#include "platform/db/test_database.h"
#include "platform/ui/controls.h"
#include "platform/ui/forms.h"
#include "platform/ui/scripted_driver.h"
#include "retorno/importadores.h"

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
// routines run inside them.
struct Contador {
    std::unordered_set<sqlite3_stmt*> rodando;
    long long proprios = 0, internos = 0;
};

int Rastreia(unsigned tipo, void* ctx, void* p, void*) {
    auto& c = *static_cast<Contador*>(ctx);
    auto* st = static_cast<sqlite3_stmt*>(p);
    if (tipo == SQLITE_TRACE_STMT) {
        if (c.rodando.empty()) ++c.proprios;
        else ++c.internos;
        c.rodando.insert(st);
    } else {
        c.rodando.erase(st);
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
                           {395, Zeros(i + 2, 6)}}));
    }
    w.WriteLine(Linha(400, {{1, "9"}, {395, Zeros(linhas + 2, 6)}}));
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

long PicoKb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

}  // namespace

int main(int argc, char** argv) {
    const int linhas = argc > 1 ? std::atoi(argv[1]) : 100000;
    const long long titulos = argc > 2 ? std::atoll(argv[2]) : 1000000;
    const auto pasta = std::filesystem::temp_directory_path() / ("korva-retorno-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(pasta);
    SetLogFolderForTesting((pasta / "log").string());

    db::TestDatabase tdb;
    LibrarySession sessao(tdb);
    ui::ScriptedDriver usuario;
    ui::ScopedDriver escopo(usuario);
    db::Connection& conn = Global_Library->DBXConnection;

    const auto t0 = Clock::now();
    Semeia(conn, titulos);
    const std::string arquivo = Arquivo(pasta, linhas, titulos);
    const double semeadura = std::chrono::duration<double>(Clock::now() - t0).count();
    const long pico_antes = PicoKb();

    data::MemTable cdsRetorno, cdsErros, cdsLog;
    db::standin::DefineArquivoRetorno(cdsRetorno);
    cdsRetorno.CreateDataSet();
    cdsErros.FieldDefs().Add("LINHA", data::FieldType::Float);
    cdsErros.CreateDataSet();
    cdsLog.FieldDefs().Add("ID_LOG_RETORNO", data::FieldType::Float);
    cdsLog.CreateDataSet();
    db::Query qry(&conn);
    qry.SQL().SetText(host::kSqlLocalizaTitulo);
    auto* janela = ui::CreateForm<ui::Form>(&ui::App(), "F_ArquivoRetornoDetalhe");
    auto* layout = janela->Add<ui::RadioGroup>("rgLayout");
    layout->SetItems({"CNAB240 Febraban", "CNAB 400", "CNAB 444", "CNAB240 Autbank"});
    layout->SetItemIndex(kLayoutCNAB400);

    TF_ArquivoRetornoDetalhe form;
    form.cdsRetorno = &cdsRetorno;
    form.cdsErros = &cdsErros;
    form.cdsLog = &cdsLog;
    form.qryLocalizaTitulo = &qry;
    form.rgLayout = layout;
    form.ProgressaoImportacao = janela->Add<ui::ProgressBar>("ProgressaoImportacao");
    form.NomeArquivoRetorno = arquivo;
    form.CodigoBancoRetorno = 237;
    TF_ArquivoRetornoDetalhe* referencia = &form;

    struct Corrida {
        double segundos = 0;
        double processador = 0;
        Contador contador;
        int sem_titulo = 0;
    };
    auto importa = [&](void (*procedimento)(TF_ArquivoRetornoDetalhe**), const std::string& nome, int item) {
        Corrida c;
        cdsRetorno.EmptyDataSet();
        form.NomeArquivoRetorno = nome;
        layout->SetItemIndex(item);
        sqlite3_trace_v2(conn.Handle(), SQLITE_TRACE_STMT | SQLITE_TRACE_PROFILE, Rastreia, &c.contador);
        const auto t1 = Clock::now();
        const double p1 = Processador();
        procedimento(&referencia);
        c.segundos = std::chrono::duration<double>(Clock::now() - t1).count();
        c.processador = Processador() - p1;
        sqlite3_trace_v2(conn.Handle(), 0, nullptr, nullptr);
        for (cdsRetorno.First(); !cdsRetorno.Eof(); cdsRetorno.Next())
            c.sem_titulo += cdsRetorno.FieldByName("SEQUENCIAL_TITULO_RECEBER").AsFloat() == 0;
        return c;
    };

    std::printf("retorno: %d detail lines against %lld titles and %d accounts (seeded in %.1f s)\n", linhas,
                titulos, kContas, semeadura);
    const Corrida c400 = importa(ImportaRetornoCobrancaBradesco, arquivo, kLayoutCNAB400);
    const int linhas400 = cdsRetorno.RecordCount();
    std::printf("retorno CNAB 400: %d rows (%d without a title) in %.2f s (%.2f s of processor): %.0f lines/s\n",
                linhas400, c400.sem_titulo, c400.segundos, c400.processador, linhas / c400.segundos);
    std::printf("retorno CNAB 400: %.1f statements a line (%.1f more inside the stand-in's routines)\n",
                static_cast<double>(c400.contador.proprios) / linhas,
                static_cast<double>(c400.contador.internos) / linhas);
    std::printf("retorno CNAB 400: peak memory %.0f MB (%.0f MB before the import)\n", PicoKb() / 1024.0,
                pico_antes / 1024.0);

    const long pico_antes_240 = PicoKb();
    const Corrida c240 = importa(ImportaRetornoCobrancaCNAB240, Arquivo240(pasta, linhas, titulos),
                                 kLayoutCNAB240Febraban);
    const int linhas240 = cdsRetorno.RecordCount();
    std::printf("retorno CNAB 240: %d titles, %d detail lines: %d rows (%d without a title) in %.2f s "
                "(%.2f s of processor): %.0f detail lines/s\n",
                linhas, 2 * linhas, linhas240, c240.sem_titulo, c240.segundos, c240.processador,
                2 * linhas / c240.segundos);
    std::printf("retorno CNAB 240: %.1f statements a title (%.1f more inside the stand-in's routines)\n",
                static_cast<double>(c240.contador.proprios) / linhas,
                static_cast<double>(c240.contador.internos) / linhas);
    std::printf("retorno CNAB 240: peak memory %.0f MB (%.0f MB before the import)\n", PicoKb() / 1024.0,
                pico_antes_240 / 1024.0);
    delete janela;
    SetLogFolderForTesting({});
    std::filesystem::remove_all(pasta);
    return linhas400 == linhas && linhas240 == linhas ? 0 : 1;
}
