// The hold of the file an earlier run left at a remittance's path, with the
// library's and another run's renames interleaved by hand, and a run ended
// by a signal while it holds one.
#include "host/arquivo_anterior.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "host/sinais.h"
#include "platform/base/textfile.h"
#include "tests/host/execucao.h"

namespace {

using namespace korva::teste_host;
using korva::host::ArquivoAnterior;

void Grava(const fs::path& p, const std::string& texto) {
    korva::TextFileWriter w(p.string());
    w.Write(texto);
    w.Close();
}

// Another file put at the path by a rename, as the library and another run
// replace it.
void Substitui(const fs::path& destino, const std::string& texto) {
    const fs::path novo = destino.parent_path() / ".novo";
    Grava(novo, texto);
    fs::rename(novo, destino);
}

std::vector<std::string> Nomes(const fs::path& pasta) {
    std::vector<std::string> v;
    for (const auto& e : fs::directory_iterator(pasta)) v.push_back(e.path().filename().string());
    return v;
}

// What happens at the path between the hold and the put back: the refusal's
// empty file, another run's complete file, both in either order, neither.
TEST(ArquivoAnterior, PutsTheEarlierFileBackOnlyOverTheRefusalsEmptyFile) {
    const std::string completo = "01REMESSA\r\n9\r\n";
    struct Caso {
        const char* nome;
        std::vector<const char*> passos;  // "recusa": the empty file; "outra": another run's complete file
        bool restaurado;
        std::string fica;
    } casos[] = {
        {"untouched", {}, true, "anterior\r\n"},
        {"refused", {"recusa"}, true, "anterior\r\n"},
        {"refused, then another run wrote its file", {"recusa", "outra"}, false, completo},
        {"another run wrote its file", {"outra"}, false, completo},
        // The refusal's empty file is the last word; the earlier file goes back.
        {"another run, then the refusal", {"outra", "recusa"}, true, "anterior\r\n"},
    };
    for (const Caso& c : casos) {
        Pasta pasta;
        const fs::path out = pasta / "out.rem";
        Grava(out, "anterior\r\n");
        {
            ArquivoAnterior anterior(out.string());
            ASSERT_TRUE(anterior.Existia()) << c.nome;
            for (const char* passo : c.passos) Substitui(out, std::string(passo) == "recusa" ? "" : completo);
            EXPECT_EQ(anterior.Restaura(), c.restaurado) << c.nome;
        }
        EXPECT_EQ(korva::ReadFileBytes(out.string()), c.fica) << c.nome;
        EXPECT_EQ(Nomes(*pasta), std::vector<std::string>{"out.rem"}) << c.nome << ": the second name is removed";
    }
}

// A run ended while it holds the earlier file, by a signal from the shell or
// by a write to a pipe nobody reads, leaves no second name beside it.
TEST(ArquivoAnterior, ASignalRemovesTheSecondName) {
    for (const int sinal : {SIGTERM, SIGINT, SIGPIPE}) {
        Pasta pasta;
        const fs::path out = pasta / "out.rem";
        Grava(out, "anterior\r\n");
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            korva::host::WatchSignals();
            ArquivoAnterior anterior(out.string());
            if (Nomes(*pasta).size() != 2) ::_exit(3);  // no second name to remove
            if (sinal == SIGPIPE) {
                int tubo[2];
                if (::pipe(tubo) != 0) ::_exit(4);
                ::close(tubo[0]);
                [[maybe_unused]] const ssize_t n = ::write(tubo[1], "x", 1);
            } else {
                ::kill(::getpid(), sinal);
            }
            for (;;) ::pause();
        }
        int st = 0;
        const auto fim = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (::waitpid(pid, &st, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > fim) {
                ADD_FAILURE() << "signal " << sinal << ": the child did not end";
                ::kill(pid, SIGKILL);
                ::waitpid(pid, &st, 0);
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        ASSERT_TRUE(WIFSIGNALED(st)) << "signal " << sinal << ": exit " << WEXITSTATUS(st);
        EXPECT_EQ(WTERMSIG(st), sinal);
        EXPECT_EQ(Nomes(*pasta), std::vector<std::string>{"out.rem"}) << "signal " << sinal;
        EXPECT_EQ(korva::ReadFileBytes(out.string()), "anterior\r\n") << "signal " << sinal;
    }
}

}  // namespace
