// The demo database where a run cannot write it (a read-only mount, a file
// or a folder of another user's) and on a full disk: a return import and a
// remittance read it as anywhere else, each in a fresh korva_host, also
// beside a second run that has it open to write. Behind another program's
// write a run that must write says why it could not. Mounts and another user
// need root: a test skips where it cannot have them.
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "platform/base/textfile.h"
#include "platform/base/utf8.h"
#include "tests/host/execucao.h"
#include "tests/support/leitor_de_fora.h"

namespace {

using namespace korva::teste_host;

const std::string kDemo = KORVA_HOST_DATA;
constexpr uid_t kOutro = 65534;  // nobody
const std::string kRetornoLido = "resumo: linhas=5 titulos=5 contas=5 descartadas=0 erros=0 avisos=0";
const std::string kLados[] = {"-wal", "-shm", "-journal"};
const std::vector<std::string> kRetorno = {"retorno", "ex_importa_retorno_cobranca_bradesco", "--file",
                                           kDemo + "/CB151224.RET", "--bank", "237", "--account", "1", "--quiet"};

std::string UltimaLinha(std::string t) {
    while (!t.empty() && t.back() == '\n') t.pop_back();
    const std::size_t n = t.rfind('\n');
    return n == std::string::npos ? t : t.substr(n + 1);
}

// Looks at a run's /proc folder until it ends, which is left for Espera to
// collect.
void EnquantoCorre(pid_t pid, const std::function<void(const fs::path&)>& olha) {
    const fs::path proc = "/proc/" + std::to_string(pid);
    while (Vivo(pid)) {
        olha(proc);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

// Whether a run was ever seen asleep on a timer (as the engine's busy wait
// sleeps) while it ran.
bool DormiuAteAcabar(pid_t pid) {
    bool dormiu = false;
    EnquantoCorre(pid, [&](const fs::path& proc) {
        std::error_code ec;
        for (const auto& t : fs::directory_iterator(proc / "task", ec)) {
            std::ifstream f(t.path() / "syscall");
            long chamada = -1;
            if (f >> chamada && (chamada == SYS_clock_nanosleep || chamada == SYS_nanosleep)) dormiu = true;
        }
    });
    return dormiu;
}

// The most memory of a run's own (anonymous, RssAnon) seen while it ran, KiB.
long ProprioAteAcabar(pid_t pid) {
    long pico = 0;
    EnquantoCorre(pid, [&](const fs::path& proc) {
        std::ifstream f(proc / "status");
        std::string linha;
        while (std::getline(f, linha))
            if (linha.starts_with("RssAnon:")) pico = std::max(pico, std::atol(linha.c_str() + 8));
    });
    return pico;
}

// Whether the database file's header says it is in the write-ahead journal.
bool NoDiarioAntecipado(const fs::path& arquivo) {
    char versao[2] = {0, 0};
    std::ifstream f(arquivo, std::ios::binary);
    return f.seekg(18) && f.read(versao, 2) && versao[0] == 2 && versao[1] == 2;
}

// What a run needs to stop itself at its first open of para and write its
// count of fcntl calls to conta at its exit (tests/support/espia.c).
std::map<std::string, std::string> Espia(const fs::path& para, const fs::path& conta) {
    std::map<std::string, std::string> ambiente = {{"LD_PRELOAD", KORVA_ESPIA_PATH},
                                                   {"KORVA_ESPIA_PARA", para.string()},
                                                   {"KORVA_ESPIA_FCNTL", conta.string()}};
#if defined(__SANITIZE_ADDRESS__)
    // The sanitizer's runtime would otherwise refuse a library loaded before it.
    const char* asan = std::getenv("ASAN_OPTIONS");
    ambiente["ASAN_OPTIONS"] = std::string(asan != nullptr ? asan : "") + ":verify_asan_link_order=0";
#endif
    return ambiente;
}

// Waits for a run under Espia to stop itself: false when it ended first.
bool Parou(pid_t pid) {
    siginfo_t info{};
    return ::waitid(P_PID, static_cast<id_t>(pid), &info, WSTOPPED | WEXITED | WNOWAIT) == 0 &&
           info.si_code == CLD_STOPPED;
}

// An Itaú CNAB 400 detail made an instruction the bank rejected (occurrence
// 16, motive 21): its error row takes a key from a sequence.
std::string Rejeitada(std::string linha) { return linha.replace(108, 2, "16").replace(377, 8, "21      "); }

// The Itaú demo return with its third title n times, paid (06) or an
// instruction the bank rejected (an error row each).
fs::path RetornoItau(const fs::path& pasta, int n, bool rejeitado) {
    const korva::TextFileReader demo(kDemo + "/retorno/ITAITAU_JAN00.RET");
    const auto numero = [](int i) { return korva::utf8::PadLeft(std::to_string(i), 6, '0'); };
    std::string arquivo = demo.Line(0) + "\r\n";
    for (int i = 0; i < n; ++i) {
        std::string linha = rejeitado ? Rejeitada(demo.Line(3)) : demo.Line(3);
        arquivo += linha.replace(394, 6, numero(i + 2)) + "\r\n";
    }
    arquivo += demo.Line(demo.LineCount() - 1).replace(394, 6, numero(n + 2)) + "\r\n";
    const fs::path ret = pasta / (rejeitado ? "ITAREJEITADOS.RET" : "ITAPAGOS.RET");
    std::ofstream(ret, std::ios::binary) << arquivo;
    return ret;
}

// Mounts of the test's own, in a mount namespace of its own: they go with the
// test's process however it ends, and no other process sees them.
bool MontagensProprias() {
    static const bool ok = ::geteuid() == 0 && ::unshare(CLONE_NEWNS) == 0 &&
                           ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
    return ok;
}

// Whether the user can reach the path: nothing in a temporary folder closed
// to other users (TMPDIR of mode 700) can be made theirs.
bool AlcancaComo(uid_t usuario, const fs::path& caminho) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        const bool ok = ::setgroups(0, nullptr) == 0 && ::setgid(usuario) == 0 && ::setuid(usuario) == 0 &&
                        ::access(caminho.c_str(), R_OK | X_OK) == 0;
        ::_exit(ok ? 0 : 1);
    }
    int st = 0;
    return pid > 0 && ::waitpid(pid, &st, 0) == pid && WIFEXITED(st) && WEXITSTATUS(st) == 0;
}

class Banco : public ::testing::Test {
protected:
    // The test's mounts go before its folder, which could not be removed
    // with them in it.
    ~Banco() override {
        for (auto m = montagens_.rbegin(); m != montagens_.rend(); ++m) ::umount2(m->c_str(), MNT_DETACH);
    }

    // A mount of the test's own at destino, which goes at the test's end.
    bool Monta(const char* origem, const fs::path& destino, const char* tipo, unsigned long opcoes,
               const char* dados) {
        fs::create_directory(destino);
        if (!MontagensProprias() || ::mount(origem, destino.c_str(), tipo, opcoes, dados) != 0) return false;
        montagens_.push_back(destino);
        return true;
    }

    // origem seen again at destino, where nothing can be written.
    bool MontaSoLeitura(const fs::path& origem, const fs::path& destino) {
        return Monta(origem.c_str(), destino, nullptr, MS_BIND, nullptr) &&
               ::mount(nullptr, destino.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0;
    }

    void SetUp() override {
        Execucao demo({"demo", "--keep"}, *pasta);
        const Resultado r = demo.Espera();
        ASSERT_EQ(r.status, 0) << r.saida << r.erros;
        std::smatch m;
        ASSERT_TRUE(std::regex_search(r.saida, m, std::regex("pasta de trabalho mantida: (\\S+)"))) << r.saida;
        demo_ = m[1].str();
    }

    // The demo's database and password files in a folder of their own, copied
    // as a copy is made: with no run open.
    fs::path Copia(const std::string& nome) const {
        const fs::path p = *pasta / nome;
        fs::create_directory(p);
        for (const char* f : {"demo.db", "user_password", "role_password"}) fs::copy_file(demo_ / f, p / f);
        return p;
    }

    // A run on the database in banco with the password files in senhas,
    // started under como, of the program given, with the variables of ambiente.
    std::unique_ptr<Execucao> Corre(std::vector<std::string> args, const fs::path& banco, const fs::path& senhas,
                                    const std::vector<std::string>& como = {}, int entrada = -1,
                                    std::map<std::string, std::string> ambiente = {},
                                    const fs::path& programa = KORVA_HOST_PATH) const {
        for (const std::string& a : {std::string("--db"), (banco / "demo.db").string(), std::string("--user"),
                                     std::string("KORVA_DEMO"), std::string("--password-file"),
                                     (senhas / "user_password").string()})
            args.push_back(a);
        const fs::path tmp = *pasta / ("run" + std::to_string(++corridas_));
        fs::create_directory(tmp);
        if (!como.empty()) {
            fs::create_directory(tmp / "tmp");
            fs::permissions(tmp, fs::perms::all);
            fs::permissions(tmp / "tmp", fs::perms::all);
        }
        ambiente["KORVA_ROLE_PASSWORD_FILE"] = (senhas / "role_password").string();
        return std::make_unique<Execucao>(args, tmp, ambiente, entrada, -1, como, programa);
    }

    // A return import and a remittance of the demo database read it whole,
    // and leave no file beside it.
    void LeODemo(const fs::path& banco, const fs::path& senhas, const std::string& caso,
                 const std::vector<std::string>& como = {}) const {
        const Resultado r = Corre(kRetorno, banco, senhas, como)->Espera();
        EXPECT_EQ(r.status, 0) << caso << "\n" << r.saida << r.erros;
        EXPECT_EQ(UltimaLinha(r.saida), kRetornoLido) << caso << "\n" << r.saida << r.erros;
        const fs::path saida = *pasta / ("saida" + std::to_string(corridas_));
        fs::create_directory(saida);
        fs::permissions(saida, fs::perms::all);
        const std::string out = (saida / "CB.REM").string();
        const Resultado m =
            Corre({"remessa", "ex_gera_remessa_cobranca_bradesco", "--out", out, "--quiet"}, banco, senhas, como)
                ->Espera();
        EXPECT_EQ(m.status, 0) << caso << "\n" << m.saida << m.erros;
        EXPECT_EQ(UltimaLinha(m.saida), "resumo: registros=6 arquivo=" + out) << caso << "\n" << m.saida << m.erros;
        for (const std::string& lado : kLados) EXPECT_FALSE(fs::exists(banco / ("demo.db" + lado))) << caso << lado;
    }

    Pasta pasta;
    fs::path demo_;
    mutable int corridas_ = 0;
    std::vector<fs::path> montagens_;
};

// A run that wrote the database (the demo) leaves it readable on a read-only
// mount, and it reads there also while another run has it open to write: the
// reader then shares that run's journal files, read-only.
TEST_F(Banco, AReadOnlyMountIsReadAloneAndBesideARunThatWrites) {
    const fs::path ro = *pasta / "ro";
    if (!MontaSoLeitura(demo_, ro)) {
        GTEST_SKIP() << "no read-only bind mount here (needs root)";
    }
    LeODemo(ro, ro, "read-only mount");

    // The bureau's forms hold a connection open while they wait for an answer.
    int tubo[2];
    ASSERT_EQ(::pipe2(tubo, O_CLOEXEC), 0);
    auto escritor = Corre({"boavista"}, demo_, demo_, {}, tubo[0]);
    ::close(tubo[0]);
    bool aberto = false;
    for (int i = 0; i < 3000 && !aberto && escritor->Vivo(); ++i) {
        aberto = fs::exists(demo_ / "demo.db-shm");
        if (!aberto) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_TRUE(aberto) << "the writing run never opened the database";
    const Resultado r = Corre(kRetorno, ro, ro)->Espera();
    EXPECT_EQ(UltimaLinha(r.saida), kRetornoLido) << r.saida << r.erros;
    EXPECT_TRUE(fs::exists(demo_ / "demo.db-shm")) << "the writing run closed the database before the read";
    ::close(tubo[1]);
    escritor->Espera();
    LeODemo(ro, ro, "read-only mount, after the run that wrote");
}

// Another user reads a database they cannot write, in a folder they cannot
// write, and their own in such a folder.
TEST_F(Banco, AnotherUsersDatabaseOrFolderIsRead) {
    const char* setpriv = "/usr/bin/setpriv";
    if (::geteuid() != 0 || ::access(setpriv, X_OK) != 0) {
        GTEST_SKIP() << "needs root and setpriv";
    }
    const std::vector<std::string> como = {setpriv, "--reuid=" + std::to_string(kOutro),
                                           "--regid=" + std::to_string(kOutro), "--clear-groups"};
    fs::permissions(*pasta, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                fs::perms::others_read | fs::perms::others_exec);
    if (!AlcancaComo(kOutro, *pasta)) {
        GTEST_SKIP() << "uid " << kOutro << " cannot reach the test's folder " << *pasta
                     << ": the temporary folder (TMPDIR) is closed to other users";
    }
    {
        const fs::path tmp = *pasta / "lista";
        fs::create_directory(tmp);
        Execucao lista({"list"}, tmp, {}, -1, -1, como);
        const Resultado r = lista.Espera();
        if (r.status != 0) {
            GTEST_SKIP() << "korva_host does not run as uid " << kOutro << ": " << r.erros;
        }
    }
    // The user's password files, theirs alone, and a folder they write.
    const fs::path senhas = Copia("senhas");
    for (const char* f : {"", "user_password", "role_password"})
        ASSERT_EQ(::chown((senhas / f).c_str(), kOutro, kOutro), 0);
    fs::remove(senhas / "demo.db");
    for (const bool deles : {false, true}) {
        const fs::path banco = Copia(deles ? "deles" : "outro");
        if (deles) {
            ASSERT_EQ(::chown((banco / "demo.db").c_str(), kOutro, kOutro), 0);
        }
        fs::permissions(banco / "demo.db", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                                               fs::perms::others_read);
        LeODemo(banco, senhas, deles ? "their database in a root folder" : "root's database and folder", como);
    }
}

// A database left in the write-ahead journal (by an earlier version, or a run
// killed) where its journal files cannot be made: the run names the folder.
TEST_F(Banco, ADatabaseLeftInTheWriteAheadJournalWhereNothingCanBeWrittenNamesTheFolder) {
    const fs::path banco = Copia("deixado");
    {
        std::fstream f(banco / "demo.db", std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(18);
        f.write("\x02\x02", 2);
    }
    const fs::path ro = *pasta / "ro";
    if (!MontaSoLeitura(banco, ro)) {
        GTEST_SKIP() << "no read-only bind mount here (needs root)";
    }
    const Resultado r = Corre(kRetorno, ro, ro)->Espera();
    EXPECT_EQ(r.status, 1) << r.saida << r.erros;
    EXPECT_TRUE(Contem(r.erros, "a pasta '" + ro.string() + "' não aceita gravação")) << r.erros;
    EXPECT_TRUE(Contem(r.erros, ro.string() + "/demo.db-shm")) << r.erros;
}

// A process outside the library holding a read transaction on the database
// in the rollback journal (a report, a backup, the engine's shell): the
// connections of a return import do not wait for it to change the file's
// journal, but read it in the journal it is in, and the import ends with its
// rows while the reader still holds its transaction. A wait would be seen as
// the engine's busy wait asleep.
TEST_F(Banco, AReaderOutsideTheLibraryKeepsNoImportWaiting) {
    const fs::path banco = Copia("leitor");
    korva::tests::LeitorDeFora leitor((banco / "demo.db").string());
    ASSERT_TRUE(leitor.Lendo());
    auto importa = Corre(kRetorno, banco, banco);
    const bool dormiu = DormiuAteAcabar(importa->Pid());
    const Resultado r = importa->Espera();
    EXPECT_EQ(r.status, 0) << r.saida << r.erros;
    EXPECT_EQ(UltimaLinha(r.saida), kRetornoLido) << r.saida << r.erros;
    EXPECT_FALSE(dormiu) << "a connection waited for the reader";
    EXPECT_TRUE(leitor.Solta()) << "the import ended only once the reader let go";
    for (const std::string& lado : kLados) EXPECT_FALSE(fs::exists(banco / ("demo.db" + lado))) << lado;
}

// Another program in the middle of its writes holds the database past the
// busy wait. The sequence of the bureau's new batch and the key of an Itaú
// error row cannot be read: the box and the message keep their texts ("does
// not exist"), and the run's output and the daily log beside the program say
// why, the lock. Both runs wait beside the one writer at once.
TEST_F(Banco, ASequenceBehindAnotherProgramsWriteNamesTheLockInTheOutputAndTheLog) {
    const fs::path banco = Copia("travado");
    // korva_host in a folder of the test's: the log it writes (LogPDV beside
    // it) is the test's alone, and goes with the folder.
    const fs::path bin = *pasta / "bin";
    fs::create_directory(bin);
    fs::copy_file(KORVA_HOST_PATH, bin / "korva_host");
    const std::string biblioteca = (fs::path(KORVA_HOST_PATH).parent_path().parent_path() / "libcobranca.so").string();
    // The second detail an instruction the bank rejected (occurrence 16,
    // reason 21): its error row takes a key from a sequence.
    const korva::TextFileReader demo(kDemo + "/retorno/ITAITAU_JAN00.RET");
    std::string itau;
    for (std::size_t i = 0; i < demo.LineCount(); ++i)
        itau += (i == 2 ? Rejeitada(demo.Line(i)) : demo.Line(i)) + "\r\n";
    const fs::path rejeitada = *pasta / "ITAITAU_JAN00.RET";
    std::ofstream(rejeitada, std::ios::binary) << itau;

    const std::string travado = "Falha do banco de dados: o banco de dados está bloqueado (database is locked)";
    const auto causa = [&](const std::string& sequencia) {
        return "a sequência KORVA_FIN." + sequencia + " não pôde ser lida: " + travado;
    };
    struct Caso {
        std::string nome;
        std::vector<std::string> args;
        std::string saida, log;
    };
    const Caso casos[] = {
        {"the bureau's new batch",
         {"boavista", "--answer", "click btnNovo"},
         "  Sequence KORVA_FIN.SQ_RETORNO_BOA_VISTA não existe!\n  [OK]\n  causa: " +
             causa("SQ_RETORNO_BOA_VISTA") + "\n",
         "TF_RetornoBoaVista: Sequence KORVA_FIN.SQ_RETORNO_BOA_VISTA não existe! - " + causa("SQ_RETORNO_BOA_VISTA")},
        {"an Itaú error row",
         {"retorno", "ex_importa_retorno_cobranca_itau_jan00", "--file", rejeitada.string(), "--bank", "341",
          "--account", "140", "--layout", "1", "--quiet"},
         "ex_importa_retorno_cobranca_itau_jan00: erro: Sequence KORVA_FIN.SQ_LOG_RETORNO_ERRO não existe!\n"
         "  causa: " +
             causa("SQ_LOG_RETORNO_ERRO") + "\n",
         "ImportaRetornoCobrancaItauVersaoJan00: importação interrompida - arquivo " + rejeitada.string() +
             ", linha 3: " + causa("SQ_LOG_RETORNO_ERRO")},
    };

    korva::tests::LeitorDeFora escritor((banco / "demo.db").string(), korva::tests::TransacaoDeFora::Escrita);
    ASSERT_TRUE(escritor.Lendo());
    std::vector<std::unique_ptr<Execucao>> corridas;
    for (const Caso& c : casos) {
        std::vector<std::string> args = c.args;
        args.insert(args.end(), {"--library", biblioteca});
        corridas.push_back(Corre(args, banco, banco, {}, -1, {}, bin / "korva_host"));
    }
    std::vector<Resultado> resultados;
    for (auto& corrida : corridas) resultados.push_back(corrida->Espera());
    EXPECT_TRUE(escritor.Solta()) << "the writer let go before the runs ended";

    // Today's files of the log, decoded, whatever day each run wrote in.
    std::string log;
    std::error_code ec;
    for (const auto& f : fs::directory_iterator(bin / "LogPDV", ec)) {
        const korva::TextFileReader arquivo(f.path().string());
        for (std::size_t i = 0; i < arquivo.LineCount(); ++i) log += arquivo.Line(i) + "\n";
    }
    for (std::size_t i = 0; i < std::size(casos); ++i) {
        SCOPED_TRACE(casos[i].nome);
        const Resultado& r = resultados[i];
        EXPECT_EQ(r.status, 1) << r.saida << r.erros;
        EXPECT_TRUE(Contem(r.saida, casos[i].saida)) << r.saida << r.erros;
        EXPECT_TRUE(Contem(log, " - " + casos[i].log + "\n")) << log;
    }
}

// A short run on a database file keeps little memory of its own: the engine's
// caches take memory as pages are read, and a demo return reads few.
TEST_F(Banco, AShortImportKeepsLittleMemoryOfItsOwn) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "a sanitized run's memory is the sanitizer's";
#endif
    const fs::path banco = Copia("memoria");
    auto importa = Corre(kRetorno, banco, banco);
    const long proprio_kb = ProprioAteAcabar(importa->Pid());
    const Resultado r = importa->Espera();
    EXPECT_EQ(UltimaLinha(r.saida), kRetornoLido) << r.saida << r.erros;
    EXPECT_LE(proprio_kb, 16 * 1024) << "KiB of its own";
    EXPECT_LT(r.pico_kb, 40 * 1024) << "KiB resident at its peak";
}

// With no room left, or 16 KiB: a run that only reads the database reads it.
TEST_F(Banco, AFullDiskIsRead) {
    const fs::path disco = *pasta / "disco";
    if (!Monta("tmpfs", disco, "tmpfs", 0, "size=4m")) {
        GTEST_SKIP() << "no file system of the test's own here (needs root)";
    }
    for (const char* f : {"demo.db", "user_password", "role_password"}) fs::copy_file(demo_ / f, disco / f);
    const fs::path enche = disco / "enche";
    {
        const int fd = ::open(enche.c_str(), O_WRONLY | O_CREAT, 0600);
        ASSERT_GE(fd, 0);
        const std::string bloco(4096, '\0');
        while (::write(fd, bloco.data(), bloco.size()) > 0) {
        }
        ::close(fd);
    }
    for (const std::uintmax_t livre : {std::uintmax_t{0}, std::uintmax_t{16 * 1024}}) {
        fs::resize_file(enche, fs::file_size(enche) - livre);
        struct statvfs s {};
        ASSERT_EQ(::statvfs(disco.c_str(), &s), 0);
        ASSERT_LE(s.f_bavail * s.f_frsize, livre + 4096);
        const fs::path senhas = *pasta / ("senhas" + std::to_string(livre));
        fs::create_directory(senhas);
        for (const char* f : {"user_password", "role_password"}) fs::copy_file(demo_ / f, senhas / f);
        LeODemo(disco, senhas, std::to_string(livre / 1024) + " KiB free");
    }
}

// A reader outside the library held the database in the rollback journal
// while a run opened it, and let go before the run read its return file: the
// run takes the write-ahead journal then, and goes on as a run that switched
// at its open. Its reads share one transaction a connection, and take the
// file's locks a few times, not a dozen times a line; its writes (an error
// row's key a line) do not wait for a reader that came after.
TEST_F(Banco, ARunThatOpenedBesideAReaderTakesTheWriteAheadJournalOnceItHasGone) {
    struct Caso {
        const char* nome;
        int linhas;
        bool rejeitadas;
    };
    for (const Caso& c : {Caso{"pagos", 20000, false}, Caso{"rejeitados", 10000, true}}) {
        SCOPED_TRACE(c.nome);
        const fs::path banco = Copia(c.nome);
        const fs::path db = banco / "demo.db";
        const fs::path ret = RetornoItau(banco, c.linhas, c.rejeitadas);
        auto antes = std::make_unique<korva::tests::LeitorDeFora>(db.string());
        ASSERT_TRUE(antes->Lendo());
        auto importa = Corre({"retorno", "ex_importa_retorno_cobranca_itau_jan00", "--file", ret.string(), "--bank",
                              "341", "--account", "140", "--quiet"},
                             banco, banco, {}, -1, Espia(ret, banco / "fcntl"));
        ASSERT_TRUE(Parou(importa->Pid())) << "the run ended before it opened its return file";
        EXPECT_FALSE(NoDiarioAntecipado(db)) << "the reader did not keep the file in its journal at the open";
        EXPECT_TRUE(antes->Solta());
        ::kill(importa->Pid(), SIGCONT);
        bool antecipado = false;
        while (importa->Vivo() && !(antecipado = NoDiarioAntecipado(db)))
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        EXPECT_TRUE(antecipado) << "the run stayed in the rollback journal";
        // A reader after the switch holds its transaction to the run's end.
        std::unique_ptr<korva::tests::LeitorDeFora> depois;
        if (antecipado) {
            depois = std::make_unique<korva::tests::LeitorDeFora>(db.string());
            EXPECT_TRUE(depois->Lendo());
            EXPECT_TRUE(importa->Vivo()) << "the run ended before the second reader began";
        }
        const Resultado r = importa->Espera();
        EXPECT_EQ(r.status, 0) << r.saida << r.erros;
        const std::string n = std::to_string(c.linhas);
        EXPECT_EQ(UltimaLinha(r.saida), "resumo: linhas=" + n + " titulos=" + n + " contas=" + n +
                                            " descartadas=0 erros=" + (c.rejeitadas ? n : "0") + " avisos=0")
            << r.saida << r.erros;
        if (depois) {
            EXPECT_TRUE(depois->Solta()) << "the second reader let go before the run ended";
        }
        if (!c.rejeitadas) {
            std::ifstream f(banco / "fcntl");
            long chamadas = -1;
            ASSERT_TRUE(f >> chamadas) << "the run wrote no count of its fcntl calls";
            EXPECT_LT(chamadas, 5000) << "fcntl calls for " << n << " lines";
        }
    }
}

}  // namespace
