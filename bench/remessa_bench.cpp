// A Bradesco CNAB 400 remittance, a Fibra V5 one (a detail and an NF-e record
// a title) and a FEBRABAN CNAB 240 one (three segments a title) of 100,000
// titles each from a memory-table title query, each timed against copying a
// file of the same size with cp in the same run (the fastest of three runs of
// each). Prints titles a second, the peak memory and the memory the generator
// added. A count past what one file of a layout may hold is written as
// several files; a generator's refusal is printed and the other layouts still
// run.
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
#include "remessa/lista_geradores.h"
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
    return bradesco && fibra && cnab240 ? 0 : 1;
}
