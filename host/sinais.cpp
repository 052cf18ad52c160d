#include "host/sinais.h"

#include <pthread.h>
#include <unistd.h>

#include <csignal>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace korva::host {

namespace {

// What to remove when a signal ends the run.
std::mutex g_mutex;
std::vector<std::filesystem::path> g_paths;

// The thread that takes the signals.
pthread_t g_watcher;

sigset_t EndingSignals() {
    sigset_t set;
    sigemptyset(&set);
    for (const int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE}) sigaddset(&set, sig);
    return set;
}

// A write to a closed pipe raises SIGPIPE in the thread that wrote, which
// cannot clean up from a handler: the signal goes to the watching thread,
// and the writer writes nothing more.
extern "C" void ClosedOutput(int) {
    pthread_kill(g_watcher, SIGPIPE);
    for (;;) ::pause();
}

void EndRun(const sigset_t& set, int sig) {
    const std::lock_guard<std::mutex> lock(g_mutex);
    for (const auto& path : g_paths) {
        std::error_code ec;
        const bool folder = std::filesystem::is_directory(std::filesystem::symlink_status(path, ec));
        std::filesystem::remove_all(path, ec);
        // Not through std::cerr: it flushes the standard output first, whose
        // lock a writer stopped by SIGPIPE may hold.
        if (folder) {
            const std::string linha = "korva_host: interrompido; pasta de trabalho removida: " + path.string() + "\n";
            [[maybe_unused]] const ssize_t n = ::write(STDERR_FILENO, linha.data(), linha.size());
        }
    }
    g_paths.clear();
    // The lock stays held: nothing is added while the program ends. A
    // SIGPIPE of the message above (the error output closed too) must not
    // reach the handler once this thread takes signals again.
    if (sig != SIGPIPE) std::signal(SIGPIPE, SIG_IGN);
    std::signal(sig, SIG_DFL);
    pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
    ::raise(sig);
}

}  // namespace

void WatchSignals() {
    const sigset_t set = EndingSignals();
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
    std::thread watcher([set] {
        int sig = 0;
        if (sigwait(&set, &sig) == 0) EndRun(set, sig);
    });
    g_watcher = watcher.native_handle();
    watcher.detach();
    // The other threads take SIGPIPE where the write failed and pass it on.
    struct sigaction closed {};
    closed.sa_handler = ClosedOutput;
    sigemptyset(&closed.sa_mask);
    sigaction(SIGPIPE, &closed, nullptr);
    sigset_t pipe;
    sigemptyset(&pipe);
    sigaddset(&pipe, SIGPIPE);
    pthread_sigmask(SIG_UNBLOCK, &pipe, nullptr);
}

void RemoveOnSignal(const std::filesystem::path& path) {
    const std::lock_guard<std::mutex> lock(g_mutex);
    g_paths.push_back(path);
}

void Forget(const std::filesystem::path& path) {
    const std::lock_guard<std::mutex> lock(g_mutex);
    std::erase(g_paths, path);
}

}  // namespace korva::host
