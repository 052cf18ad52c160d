// Remittances of 100,000 titles from a memory-table title query, each timed
// against copying a file of the same size with cp in the same run: Bradesco
// CNAB 400 (one record a title) and Fibra V5 (a detail and an NF-e record a
// title). Prints titles a second, the peak memory and the memory the
// generator added.
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#define KORVA_TEST_DATA ""
#include "remessa/geradores.h"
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

struct Corrida {
    const char* nome;
    korva::teste::Cenario::Procedimento procedimento;
    void (*linha)(korva::teste::Titulos&, int);
};

const Corrida kCorridas[] = {
    {"remessa Bradesco CNAB 400", korva::GeraRemessaCobrancaBradesco,
     [](korva::teste::Titulos& t, int i) { t.Linha({{"LAYOUT_REMESSA", i % 10 == 0 ? 2 : 1}}); }},
    {"remessa Fibra V5 with the NF-e record", korva::GeraRemessaCobrancaFibraV5,
     [](korva::teste::Titulos& t, int) {
         t.Linha({{"NOTA_SAIDA", "000123"},
                  {"VALOR_TOTAL_NOTA_FORMATADO", "0000000123456"},
                  {"DATA_EMISSAO_NOTA", "01032024"},
                  {"CHAVE_ACESSO_NFE", "35240312345678000195550010000012341000012345"},
                  {"PORCENTAGEM_MULTA_4C", "0000000020000"},
                  {"TIPO_INSCRICAO_SACADOR2", "02"}});
     }},
};

// One run of n titles; answers the seconds the generator took.
double Gera(const Corrida& corrida, int n, korva::teste::Cenario& c, long& pico_antes, long& pico_depois) {
    for (int i = 0; i < n; ++i) corrida.linha(c.titulos, i);
    c.Prepara();
    pico_antes = PicoKb();
    korva::TF_ArquivoRemessaDetalhe* variavel = &c.form;
    const auto t0 = std::chrono::steady_clock::now();
    corrida.procedimento(&variavel);
    const double s = Segundos(t0);
    pico_depois = PicoKb();
    return s;
}

}  // namespace

int main(int argc, char** argv) {
    const int n = argc > 1 ? std::stoi(argv[1]) : 100000;
    bool ok = true;
    for (const Corrida& corrida : kCorridas) {
        long antes_10k = 0, depois_10k = 0, antes = 0, depois = 0;
        {
            korva::teste::Cenario pequeno;
            Gera(corrida, n / 10, pequeno, antes_10k, depois_10k);
        }
        korva::teste::Cenario c;
        const double s = Gera(corrida, n, c, antes, depois);
        const std::string arquivo = c.Caminho();
        const auto bytes = std::filesystem::file_size(arquivo);
        const double cp = TempoCp(arquivo, arquivo + ".copia");
        std::filesystem::remove(arquivo + ".copia");

        std::printf("%s: %d titles, %llu bytes\n", corrida.nome, n, static_cast<unsigned long long>(bytes));
        std::printf("  time            %.3f s (%.0f titles/s)\n", s, n / s);
        std::printf("  cp of the file  %.3f s (ratio %.1f)\n", cp, cp > 0 ? s / cp : 0.0);
        std::printf("  peak memory     %ld KiB (%ld KiB added while writing %d titles, %ld KiB for %d)\n", depois,
                    depois - antes, n, depois_10k - antes_10k, n / 10);
        ok = ok && s < 1.0;
    }
    return ok ? 0 : 1;
}
