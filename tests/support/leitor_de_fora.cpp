#include "tests/support/leitor_de_fora.h"

#include <fcntl.h>
#include <poll.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

namespace korva::tests {

namespace {
constexpr int kMaximoMs = 60 * 1000;
}

LeitorDeFora::LeitorDeFora(const std::string& arquivo, TransacaoDeFora transacao) {
    const bool escreve = transacao == TransacaoDeFora::Escrita;
    int pronto[2], fim[2];
    if (::pipe2(pronto, O_CLOEXEC) != 0) return;
    if (::pipe2(fim, O_CLOEXEC) != 0) {
        ::close(pronto[0]);
        ::close(pronto[1]);
        return;
    }
    pid_ = ::fork();
    if (pid_ == 0) {
        ::close(pronto[0]);
        ::close(fim[1]);
        // The engine's own API, as any program outside the library has it.
        sqlite3* db = nullptr;
        // It waits for a lock a connection holds a moment (a switch of the
        // file's journal), as a report's reader would.
        const char lido =
            sqlite3_open_v2(arquivo.c_str(), &db, escreve ? SQLITE_OPEN_READWRITE : SQLITE_OPEN_READONLY,
                            nullptr) == SQLITE_OK &&
            sqlite3_busy_timeout(db, kMaximoMs) == SQLITE_OK &&
            sqlite3_exec(db, escreve ? "BEGIN IMMEDIATE" : "BEGIN; SELECT COUNT(*) FROM sqlite_schema", nullptr,
                         nullptr, nullptr) == SQLITE_OK;
        const bool avisou = ::write(pronto[1], &lido, 1) == 1;
        // Until the test closes its end of the pipe, or a minute has passed.
        pollfd p{fim[0], POLLIN, 0};
        const bool soltou = avisou && ::poll(&p, 1, kMaximoMs) > 0;
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close_v2(db);
        ::_exit(soltou ? 0 : 1);
    }
    ::close(pronto[1]);
    ::close(fim[0]);
    if (pid_ < 0) {
        ::close(pronto[0]);
        ::close(fim[1]);
        return;
    }
    fim_ = fim[1];
    char lido = 0;
    lendo_ = ::read(pronto[0], &lido, 1) == 1 && lido == 1;
    ::close(pronto[0]);
}

bool LeitorDeFora::Solta() {
    if (pid_ <= 0) return false;
    ::close(fim_);
    fim_ = -1;
    int estado = 0;
    const bool fim = ::waitpid(pid_, &estado, 0) == pid_;
    pid_ = -1;
    return fim && WIFEXITED(estado) && WEXITSTATUS(estado) == 0;
}

LeitorDeFora::~LeitorDeFora() { Solta(); }

}  // namespace korva::tests
