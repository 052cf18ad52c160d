// A Bradesco CNAB 400 remittance, a Fibra V5 one (a detail and an NF-e record
// a title) and a FEBRABAN CNAB 240 one (three segments a title) of 100,000
// titles each from a memory-table title query, each timed against copying a
// file of the same size with cp in the same run (the fastest of three runs of
// each). Prints titles a second, the peak memory and the memory the generator
// added. A count past what one file of a layout may hold is written as
// several files; a generator's refusal is printed and the other layouts still
// run.
//
// Then the host's own title query on the demo database grown to 10,000 and
// to 100,000 titles in the Bradesco demo remittance: both times and their
// ratio, which is 10 when the query's cost grows with the remittance.
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#define KORVA_TEST_DATA ""
#include "host/remessa_sql.h"
#include "host/seed/demo_cobranca.h"
#include "host/seed/demo_database.h"
#include "platform/db/query.h"
#include "platform/db/standin/registry.h"
#include "remessa/lista_geradores.h"
#include "tests/support/test_database.h"
#include "tests/remessa/titulos.cpp"

extern char** environ;

namespace {

double Segundos(std::chrono::steady_clock::time_point desde) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - desde).count();
}

long PicoKb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

// cp origem destino, run without a shell.
double TempoCp(const std::string& origem, const std::string& destino) {
    const auto t0 = std::chrono::steady_clock::now();
    std::string a0 = "cp", a1 = origem, a2 = destino;
    char* argv[] = {a0.data(), a1.data(), a2.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, "cp", nullptr, nullptr, argv, environ) != 0) return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    return Segundos(t0);
}

using Procedimento = void (*)(korva::TF_ArquivoRemessaDetalhe**);
using Linha = void (*)(korva::teste::Titulos&, int);

// One title in ten on the 444 layout.
void Linha444(korva::teste::Titulos& t, int i) { t.Linha({{"LAYOUT_REMESSA", i % 10 == 0 ? 2 : 1}}); }
// Every title with an invoice: two records a title.
void LinhaComNota(korva::teste::Titulos& t, int) {
    t.Linha({{"NOTA_SAIDA", "000123"},
             {"VALOR_TOTAL_NOTA_FORMATADO", "0000000123456"},
             {"DATA_EMISSAO_NOTA", "01032024"},
             {"CHAVE_ACESSO_NFE", "35240312345678000195550010000012341000012345"},
             {"PORCENTAGEM_MULTA_4C", "0000000020000"},
             {"TIPO_INSCRICAO_SACADOR2", "02"}});
}

// A CNAB 400 file numbers its records in 6 digits: beside its header and
// trailer it holds 999,997 records of titles.
constexpr int kRegistrosCNAB400 = 999999 - 2;

// Runs of each layout, and of cp on each run's file: the fastest of each is
// the figure, since a run that landed on a busy processor says nothing of the
// code (this machine's processors differ in speed from minute to minute).
constexpr int kRepeticoes = 3;

// The titles of one file, in a form ready for the generator.
std::unique_ptr<korva::teste::Cenario> Prepara(int n, int item, Linha linha) {
    auto c = std::make_unique<korva::teste::Cenario>();
    for (int i = 0; i < n; ++i) linha(c->titulos, i);
    c->Prepara(item);
    return c;
}

// One run of the generator on a prepared form; answers the seconds it took.
double Gera(korva::teste::Cenario& c, Procedimento p, long& pico_antes, long& pico_depois) {
    pico_antes = PicoKb();
    korva::TF_ArquivoRemessaDetalhe* variavel = &c.form;
    const auto t0 = std::chrono::steady_clock::now();
    p(&variavel);
    const double s = Segundos(t0);
    pico_depois = PicoKb();
    return s;
}

// Times a layout at n/10 and n titles and prints its figures; true when the
// run of n titles took under a second and at most `vezes_cp` times a cp of
// what it wrote. A layout whose file holds at most `por_arquivo` titles (the
// 99,999 records of a CNAB 240 lot) writes n titles as several files, and cp
// copies them joined in one.
bool MedeLeiaute(const char* nome, int n, Procedimento p, int item, double vezes_cp, int por_arquivo,
          Linha linha = Linha444) {
    long antes_10k = 0, depois_10k = 0, antes = 0, depois = 0;
    Gera(*Prepara(std::min(n / 10, por_arquivo), item, linha), p, antes_10k, depois_10k);
    std::vector<std::unique_ptr<korva::teste::Cenario>> cenarios;
    for (int feitos = 0; feitos < n; feitos += por_arquivo)
        cenarios.push_back(Prepara(std::min(por_arquivo, n - feitos), item, linha));
    const std::string juntos = std::filesystem::temp_directory_path() / ("remessa_bench_" + std::to_string(::getpid()));
    std::vector<double> tempos, cps;
    unsigned long long bytes = 0;
    for (int r = 0; r < kRepeticoes; ++r) {
        double s = 0;
        for (std::size_t i = 0; i < cenarios.size(); ++i) {
            long a = 0, d = 0;
            s += Gera(*cenarios[i], p, a, d);
            // The memory the first run added: the later ones reuse it.
            if (r == 0 && i == 0) antes = a;
            if (r == 0) depois = d;
            if (i == 0)
                std::filesystem::copy_file(cenarios[i]->Caminho(), juntos,
                                           std::filesystem::copy_options::overwrite_existing);
            else
                std::ofstream(juntos, std::ios::binary | std::ios::app) << korva::ReadFileBytes(cenarios[i]->Caminho());
        }
        bytes = std::filesystem::file_size(juntos);
        tempos.push_back(s);
        cps.push_back(TempoCp(juntos, juntos + ".copia"));
        std::filesystem::remove(juntos + ".copia");
    }
    std::filesystem::remove(juntos);
    const double s = *std::min_element(tempos.begin(), tempos.end());
    const double cp = *std::min_element(cps.begin(), cps.end());
    const double razao = cp > 0 ? s / cp : 0.0;
    const auto lista = [](const std::vector<double>& v) {
        std::string t;
        for (double x : v) t += (t.empty() ? "" : " ") + std::to_string(x).substr(0, 5);
        return t;
    };

    std::printf("remessa %s: %d titles, %llu bytes in %zu file(s)\n", nome, n, bytes, cenarios.size());
    std::printf("  time            %.3f s (%.0f titles/s), fastest of %s\n", s, n / s, lista(tempos).c_str());
    std::printf("  cp of the file  %.3f s (ratio %.1f), fastest of %s\n", cp, razao, lista(cps).c_str());
    std::printf("  peak memory     %ld KiB (%ld KiB added while writing %d titles, %ld KiB for %d)\n", depois,
                depois - antes, n, depois_10k - antes_10k, std::min(n / 10, por_arquivo));
    std::fflush(stdout);
    return s < 1.0 && (vezes_cp <= 0 || razao <= vezes_cp);
}

// MedeLeiaute, with a generator's refusal printed as the layout's figure: the
// figures of the layouts before it are kept, and those after it still run.
bool Mede(const char* nome, int n, Procedimento p, int item, double vezes_cp, int por_arquivo,
          Linha linha = Linha444) {
    try {
        return MedeLeiaute(nome, n, p, item, vezes_cp, por_arquivo, linha);
    } catch (const std::exception& e) {
        std::printf("remessa %s: %d titles refused: %s\n", nome, n, e.what());
    }
    std::fflush(stdout);
    return false;
}

// The demo database with the Bradesco demo remittance grown to n titles:
// copies of its own titles in turn, each with the copied title's
// instructions and invoice.
void SemeiaDemo(korva::db::TestDatabase& tdb, const korva::db::standin::DemoExportacao& e, int n) {
    korva::db::Connection& admin = tdb.Admin();
    admin.StartTransaction();
    for (const std::string& sql : korva::db::standin::DemoRows()) admin.Execute(sql);
    for (int i = e.titulos; i < n; ++i) {
        // The copy's key and the copied title's.
        const korva::data::Variant copia(1000000LL + i), modelo(e.titulo + i % e.titulos);
        const std::vector<korva::data::Variant> chaves{copia, modelo};
        admin.Execute("INSERT INTO KORVA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, "
                      "CODIGO_EMPRESA_LOCAL, NUMERO_TITULO, NUMERO_TITULO_BANCO, CODIGO_BANCO, "
                      "SEQUENCIAL_CONTA_CORRENTE, ID_ESPECIE_COBRANCA, VALOR, DATA_EMISSAO, DATA_VENCIMENTO, "
                      "DATA_VENCIMENTO_ORIGINAL, DATA_DESCONTO, DESCONTO, PERCENTUAL_JUROS_DIA, MULTA, "
                      "CODIGO_CLIENTE, OBSERVACAO) "
                      "SELECT :1, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, NUMERO_TITULO, TO_CHAR(:1, 'FM00000000000'), "
                      "CODIGO_BANCO, SEQUENCIAL_CONTA_CORRENTE, ID_ESPECIE_COBRANCA, VALOR, DATA_EMISSAO, "
                      "DATA_VENCIMENTO, DATA_VENCIMENTO_ORIGINAL, DATA_DESCONTO, DESCONTO, PERCENTUAL_JUROS_DIA, "
                      "MULTA, CODIGO_CLIENTE, OBSERVACAO FROM KORVA_FIN.TITULO_RECEBER "
                      "WHERE SEQUENCIAL_TITULO_RECEBER = :2",
                      chaves);
        admin.Execute("INSERT INTO KORVA_FIN.INSTRUCAO_TITULO (SEQUENCIAL_INSTRUCAO_TITULO, SEQUENCIAL_REMESSA, "
                      "SEQUENCIAL_TITULO_RECEBER, CODIGO_INSTRUCAO_COBRANCA, SITUACAO_APROVACAO, COMPLEMENTO, "
                      "VALOR_ABATIMENTO, DATA_INSTRUCAO) "
                      "SELECT SEQUENCIAL_INSTRUCAO_TITULO + (:1 - :2) * 10, SEQUENCIAL_REMESSA, :1, "
                      "CODIGO_INSTRUCAO_COBRANCA, SITUACAO_APROVACAO, COMPLEMENTO, VALOR_ABATIMENTO, DATA_INSTRUCAO "
                      "FROM KORVA_FIN.INSTRUCAO_TITULO WHERE SEQUENCIAL_REMESSA = :3 AND SEQUENCIAL_TITULO_RECEBER = :2",
                      {copia, modelo, korva::data::Variant(e.remessa)});
        admin.Execute("INSERT INTO KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, "
                      "SEQUENCIAL_NOTA_SAIDA) SELECT :1, SEQUENCIAL_NOTA_SAIDA FROM "
                      "KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :2",
                      chaves);
    }
    admin.Commit();
}

// One run of the host's title query.
struct Consulta {
    double segundos = 0;
    long long linhas = 0;
    std::size_t bytes = 0;  // of the columns' texts
};

// The host's title query of the Bradesco demo remittance grown to n titles,
// opened as the host opens it, and every column of every row read as text,
// as a generator reads them.
Consulta ConsultaDoHost(int n) {
    const korva::db::standin::DemoExportacao& e = *korva::db::standin::DemoDe("ex_gera_remessa_cobranca_bradesco");
    korva::db::TestDatabase tdb(korva::db::TestDatabase::Storage::File);
    SemeiaDemo(tdb, e, n);
    const auto conn = tdb.Connect();
    korva::db::Query q(conn.get());
    q.SQL().Add(korva::host::kSqlRemessaCNAB400);
    q.ParamByName("CODIGO_BANCO").SetAsFloat(e.banco);
    q.ParamByName("SEQUENCIAL_REMESSA").SetAsFloat(e.remessa);
    Consulta c;
    const auto t0 = std::chrono::steady_clock::now();
    q.Open();
    for (q.First(); !q.Eof(); q.Next(), ++c.linhas)
        for (int i = 0; i < q.Fields().Count(); ++i) c.bytes += q.Fields()[i].AsString().size();
    c.segundos = Segundos(t0);
    return c;
}

// The host's title query at n/10 and n titles.
void MedeConsultaDoHost(int n) {
    std::printf("host title query of the Bradesco demo remittance\n");
    const Consulta c10 = ConsultaDoHost(n / 10), c = ConsultaDoHost(n);
    for (const auto& [titulos, x] : {std::pair{n / 10, c10}, std::pair{n, c}})
        std::printf("  %7d titles  %.3f s (%lld rows, %zu bytes of text)\n", titulos, x.segundos, x.linhas, x.bytes);
    std::printf("  ratio           %.1f (10 when it grows as the remittance does)\n",
                c10.segundos > 0 ? c.segundos / c10.segundos : 0.0);
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    const int n = argc > 1 ? std::stoi(argv[1]) : 100000;
    const bool bradesco = Mede("Bradesco CNAB 400", n, korva::GeraRemessaCobrancaBradesco, korva::kLayoutCNAB400, 5,
                               kRegistrosCNAB400);
    // Two records a title.
    const bool fibra = Mede("Fibra V5 with the NF-e record", n, korva::GeraRemessaCobrancaFibraV5,
                            korva::kLayoutCNAB400, 10, kRegistrosCNAB400 / 2, LinhaComNota);
    // A lot numbers its records in 5 digits: three segments a title fill it
    // at 33,333 titles.
    const bool cnab240 =
        Mede("FEBRABAN CNAB 240", n, korva::GeraRemessaCobrancaCNAB240, korva::kLayoutCNAB240Febraban, 10, 33333);
    MedeConsultaDoHost(n);
    return bradesco && fibra && cnab240 ? 0 : 1;
}
