/*
 * Runs a program straight from an argument vector with posix_spawnp, blocks until it ends, and
 * turns how it ended into an int.
 */
#include "platform/ui/launcher.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>

#include "platform/base/errors.h"

extern char** environ;

namespace korva::ui {

int Launch(const std::vector<std::string>& argv) {
    if (argv.empty() || argv[0].empty()) throw Error("Nenhum programa para executar.");
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    // posix_spawnp returns the error number instead of setting errno, hence strerror(rc).
    const int rc = posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ);
    if (rc != 0) throw Error("Não foi possível executar " + argv[0] + ": " + std::strerror(rc));
    int status = 0;
    while (waitpid(pid, &status, 0) < 0)
        if (errno != EINTR) throw Error("Falha ao aguardar " + argv[0] + ": " + std::strerror(errno));
    // A program ended by a signal yields -1 rather than a status.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace korva::ui
