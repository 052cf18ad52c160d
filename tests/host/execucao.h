#pragma once
// korva_host run as a user runs it, for the host's tests: its output, its
// exit status, a private folder a test.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "platform/base/textfile.h"
#include "tests/support/pasta.h"

extern char** environ;

namespace korva::teste_host {

namespace fs = std::filesystem;
using tests::Pasta;

struct Resultado {
    int status = -1;  // the exit status, or -1 when a signal ended it
    int sinal = 0;
    bool core = false;  // the signal wrote a core
    long pico_kb = 0;   // its peak resident memory (the kernel's high-water mark)
    std::string saida, erros;
};

// Whether a child process has not ended; one that has is left to be
// collected, with its status.
inline bool Vivo(pid_t pid) {
    siginfo_t fim{};
    return waitid(P_PID, static_cast<id_t>(pid), &fim, WEXITED | WNOHANG | WNOWAIT) == 0 && fim.si_pid != pid;
}

// Runs korva_host with the arguments; env replaces or adds variables; the
// temporary folder of the run is tmp. A run still going after the time given
// is killed (and fails the test).
class Execucao {
public:
    // entrada: the descriptor the run reads as its input (-1: /dev/null);
    // saida: the one it writes its output to (-1: a file, read back); como:
    // a command that korva_host runs under (setpriv, as another user);
    // programa: a copy of korva_host elsewhere (its daily log goes beside it).
    Execucao(const std::vector<std::string>& args, const fs::path& tmp, std::map<std::string, std::string> env = {},
             int entrada = -1, int saida = -1, const std::vector<std::string>& como = {},
             const fs::path& programa = KORVA_HOST_PATH)
        : saida_(tmp / "stdout.txt"), erros_(tmp / "stderr.txt") {
        env["TMPDIR"] = (tmp / "tmp").string();
        fs::create_directory(tmp / "tmp");
        std::vector<std::string> envs;
        for (char** e = environ; *e; ++e) {
            const std::string kv = *e;
            if (!env.contains(kv.substr(0, kv.find('=')))) envs.push_back(kv);
        }
        for (const auto& [k, v] : env)
            if (!v.empty()) envs.push_back(k + "=" + v);
        std::vector<std::string> argv = como;
        argv.push_back(programa.string());
        argv.insert(argv.end(), args.begin(), args.end());
        std::vector<char*> a, e;
        for (auto& s : argv) a.push_back(s.data());
        a.push_back(nullptr);
        for (auto& s : envs) e.push_back(s.data());
        e.push_back(nullptr);
        posix_spawn_file_actions_t fa;
        posix_spawn_file_actions_init(&fa);
        if (entrada >= 0)
            posix_spawn_file_actions_adddup2(&fa, entrada, 0);
        else
            posix_spawn_file_actions_addopen(&fa, 0, "/dev/null", O_RDONLY, 0);
        if (saida >= 0) {
            std::error_code ec;
            fs::remove(saida_, ec);  // no earlier run's output is read back
            posix_spawn_file_actions_adddup2(&fa, saida, 1);
        } else {
            posix_spawn_file_actions_addopen(&fa, 1, saida_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        }
        posix_spawn_file_actions_addopen(&fa, 2, erros_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (posix_spawn(&pid_, a[0], &fa, nullptr, a.data(), e.data()) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&fa);
    }
    ~Execucao() {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }

    pid_t Pid() const { return pid_; }
    bool Vivo() const { return pid_ > 0 && korva::teste_host::Vivo(pid_); }

    Resultado Espera(std::chrono::seconds limite = std::chrono::seconds(120)) {
        Resultado r;
        const auto fim = std::chrono::steady_clock::now() + limite;
        int st = 0;
        rusage uso{};
        while (pid_ > 0 && wait4(pid_, &st, WNOHANG, &uso) == 0) {
            if (std::chrono::steady_clock::now() > fim) {
                ADD_FAILURE() << "korva_host did not end in time";
                kill(pid_, SIGKILL);
                wait4(pid_, &st, 0, &uso);
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        pid_ = -1;
        r.pico_kb = uso.ru_maxrss;
        if (WIFEXITED(st)) r.status = WEXITSTATUS(st);
        if (WIFSIGNALED(st)) r.sinal = WTERMSIG(st), r.core = WCOREDUMP(st);
        std::error_code ec;
        if (fs::exists(saida_, ec)) r.saida = korva::ReadFileBytes(saida_);
        r.erros = korva::ReadFileBytes(erros_);
        return r;
    }

private:
    fs::path saida_, erros_;
    pid_t pid_ = -1;
};

inline bool Contem(const std::string& texto, const std::string& parte) { return texto.find(parte) != std::string::npos; }

}  // namespace korva::teste_host
