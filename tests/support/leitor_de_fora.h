#pragma once
// A process outside the library holding a read transaction on a database
// file (a report, a backup, the engine's shell), for the tests of what the
// library's connections do beside it. In the rollback journal it holds the
// file's shared lock, and no connection can change the file's journal.
// Given TransacaoDeFora::Escrita it holds a write transaction instead (another
// program in the middle of its writes): no connection writes the file while
// it holds, whatever the file's journal.
//
//   LeitorDeFora leitor(arquivo);   // back once the transaction is held
//   ... connections, imports ...
//   EXPECT_TRUE(leitor.Solta());    // it was still held here
#include <sys/types.h>

#include <string>

namespace korva::tests {

enum class TransacaoDeFora { Leitura, Escrita };

class LeitorDeFora {
public:
    explicit LeitorDeFora(const std::string& arquivo, TransacaoDeFora transacao = TransacaoDeFora::Leitura);
    ~LeitorDeFora();
    LeitorDeFora(const LeitorDeFora&) = delete;
    LeitorDeFora& operator=(const LeitorDeFora&) = delete;

    // The transaction is held (false: the file could not be read or written).
    bool Lendo() const { return lendo_; }
    // Ends the transaction and the process: true when the transaction was
    // held until now. The process lets it go by itself after a minute, so
    // that a connection that waits for it fails its test instead of waiting
    // for ever: then false.
    bool Solta();

private:
    pid_t pid_ = -1;
    int fim_ = -1;
    bool lendo_ = false;
};

}  // namespace korva::tests
