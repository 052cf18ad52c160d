// The host stand-in run as a user runs it: its messages, its exit status and
// what it leaves in its temporary folder.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/base/textfile.h"
#include "tests/host/execucao.h"

namespace {

using namespace korva::teste_host;

const std::string kDemo = KORVA_HOST_DATA;

std::vector<fs::path> Conteudo(const fs::path& p) {
    std::vector<fs::path> v;
    for (const auto& e : fs::directory_iterator(p)) v.push_back(e.path());
    return v;
}

void Escreve(const fs::path& p, const std::string& texto, fs::perms perms) {
    korva::TextFileWriter w(p.string());
    w.Write(texto);
    w.Close();
    fs::permissions(p, perms);
}

// The values of a title file's line (none quoted).
std::vector<std::string> Campos(const std::string& linha) {
    std::vector<std::string> v;
    std::istringstream s(linha);
    for (std::string c; std::getline(s, c, ';');) v.push_back(c);
    return v;
}

// The last line of a run's standard output.
std::string UltimaLinha(const std::string& saida) {
    std::string t = saida;
    while (!t.empty() && t.back() == '\n') t.pop_back();
    const std::size_t n = t.rfind('\n');
    return n == std::string::npos ? t : t.substr(n + 1);
}

// One demo run kept for the whole suite: its database is the one the other
// commands are pointed at.
class Host : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        pasta_ = new Pasta;
        Execucao demo({"demo", "--keep"}, **pasta_);
        const Resultado r = demo.Espera();
        ASSERT_EQ(r.status, 0) << r.saida << r.erros;
        std::smatch m;
        ASSERT_TRUE(std::regex_search(r.saida, m, std::regex("pasta de trabalho mantida: (\\S+)"))) << r.saida;
        folder_ = m[1];
        saida_ = r.saida;
    }
    static void TearDownTestSuite() {
        delete pasta_;
        pasta_ = nullptr;
    }

    // korva_host retorno on the kept database, as the demo prints it.
    static std::vector<std::string> Retorno() {
        return {"retorno",         "ex_importa_retorno_cobranca_bradesco",
                "--db",            (folder_ / "demo.db").string(),
                "--user",          "KORVA_DEMO",
                "--password-file", (folder_ / "user_password").string(),
                "--file",          kDemo + "/CB151224.RET",
                "--bank",          "237",
                "--account",       "1"};
    }

    static Pasta* pasta_;
    static fs::path folder_;
    static std::string saida_;
    Pasta pasta;
};

Pasta* Host::pasta_ = nullptr;
fs::path Host::folder_;
std::string Host::saida_;

TEST_F(Host, DemoKeepKeepsBothPasswordsPrivateAndPrintsTheCommandThatReimports) {
    for (const char* nome : {"user_password", "role_password", "demo.db"}) ASSERT_TRUE(fs::exists(folder_ / nome)) << nome;
    for (const char* nome : {"user_password", "role_password"})
        EXPECT_EQ(fs::status(folder_ / nome).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write)
            << nome;
    EXPECT_TRUE(Contem(saida_, "KORVA_ROLE_PASSWORD_FILE=" + (folder_ / "role_password").string()));
    EXPECT_TRUE(Contem(saida_, " retorno ex_importa_retorno_cobranca_bradesco --db " + (folder_ / "demo.db").string() +
                                   " --user KORVA_DEMO --password-file " + (folder_ / "user_password").string()))
        << saida_;

    Execucao e(Retorno(), *pasta, {{"KORVA_ROLE_PASSWORD_FILE", (folder_ / "role_password").string()}});
    const Resultado r = e.Espera();
    EXPECT_EQ(r.status, 0) << r.saida << r.erros;
    EXPECT_TRUE(Contem(r.saida, "(5 linhas)")) << r.saida;
}

// The printed command runs as printed, whatever the folder's name holds.
TEST_F(Host, DemoKeepPrintsACommandTheShellRunsInAnyFolder) {
    const fs::path estranha = *pasta / "a b'ção";
    fs::create_directory(estranha);
    Execucao demo({"demo", "--keep"}, estranha);
    const Resultado d = demo.Espera();
    ASSERT_EQ(d.status, 0) << d.saida << d.erros;
    const std::string titulo = "no banco mantido:\n  ";
    const std::size_t de = d.saida.find(titulo);
    ASSERT_NE(de, std::string::npos) << d.saida;
    const std::string comando = d.saida.substr(de + titulo.size(), d.saida.find('\n', de + titulo.size()) - de - titulo.size());
    std::ofstream(*pasta / "reimporta.sh") << comando << '\n';  // UTF-8, as typed
    const std::string saida = (*pasta / "reimporta.txt").string();
    const int st = std::system(("/bin/sh " + (*pasta / "reimporta.sh").string() + " > " + saida + " 2>&1").c_str());
    const std::string texto = korva::ReadFileBytes(saida);
    EXPECT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) == 0) << comando << "\n" << texto;
    EXPECT_TRUE(Contem(texto, "(5 linhas)")) << comando << "\n" << texto;
}

// The library refuses to connect; the host shows the library's own text and
// ends with status 1 (it used to die unloading the library under the
// exception that carried the text).
TEST_F(Host, ARefusedConnectionShowsTheLibrarysMessage) {
    const std::string papel = korva::ReadFileBytes((folder_ / "role_password").string());
    struct Caso {
        const char* como;
        std::string conteudo;  // empty: no file
        fs::perms perms;
        const char* mensagem;
    } casos[] = {
        {"open to others", papel, fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read,
         "acessível só por ele"},
        {"empty", "\n", fs::perms::owner_read, "fora do formato"},
        {"wrong", "ABCDEFGHIJKLMNOPQRSTUVWXYZ012\n", fs::perms::owner_read, "senha ausente ou inválida"},
        {"missing", "", fs::perms::none, "não pode ser lido"},
    };
    for (const Caso& c : casos) {
        const fs::path arquivo = *pasta / (std::string("papel_") + c.como);
        if (!c.conteudo.empty()) Escreve(arquivo, c.conteudo, c.perms);
        Execucao e(Retorno(), *pasta, {{"KORVA_ROLE_PASSWORD_FILE", arquivo.string()}});
        const Resultado r = e.Espera();
        EXPECT_EQ(r.sinal, 0) << c.como;
        EXPECT_EQ(r.status, 1) << c.como;
        EXPECT_TRUE(Contem(r.erros, "korva_host: ")) << c.como << ": " << r.erros;
        EXPECT_TRUE(Contem(r.erros, c.mensagem)) << c.como << ": " << r.erros;
        EXPECT_FALSE(Contem(r.erros + r.saida, papel.substr(0, 29))) << c.como << ": the password is never shown";
    }
}

// A target that is not a file is refused before anything is written: a FIFO
// nobody reads would hold the run in open() for ever, a device would take the
// records unseen. The standard output is written, and not read back.
TEST_F(Host, AnOutputThatIsNotAFileIsRefusedButTheStandardOutputIsWritten) {
    const fs::path fifo = *pasta / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    for (const std::string& out : {fifo.string(), std::string("/dev/null"), std::string("/dev/full")}) {
        Execucao e({"remessa", "ex_gera_remessa_cobranca_bradesco", "--titles", kDemo + "/titulos_bradesco.csv",
                    "--out", out},
                   *pasta);
        const Resultado r = e.Espera(std::chrono::seconds(30));
        EXPECT_EQ(r.status, 1) << out << "\n" << r.saida << r.erros;
        EXPECT_TRUE(Contem(r.erros, "korva_host: --out " + out + " não é um arquivo comum")) << out << "\n" << r.erros;
        EXPECT_EQ(UltimaLinha(r.saida), "resumo: registros=0 arquivo=-") << out;
        EXPECT_TRUE(Conteudo(*pasta / "tmp").empty()) << "the demo folder is removed";
    }
    int tubo[2];
    ASSERT_EQ(::pipe2(tubo, O_CLOEXEC), 0);
    Execucao e({"remessa", "ex_gera_remessa_cobranca_bradesco", "--titles", kDemo + "/titulos_bradesco.csv", "--out",
                "/dev/stdout"},
               *pasta, {}, -1, tubo[1]);
    ::close(tubo[1]);
    std::string saida;
    char buf[4096];
    for (ssize_t n; (n = ::read(tubo[0], buf, sizeof buf)) > 0;) saida.append(buf, static_cast<std::size_t>(n));
    ::close(tubo[0]);
    const Resultado r = e.Espera();
    EXPECT_EQ(r.status, 0) << saida << r.erros;
    EXPECT_TRUE(Contem(saida, "\r\n9")) << "the trailer\n" << saida;
    EXPECT_TRUE(Contem(saida, "resumo: registros=- arquivo=/dev/stdout")) << saida;
}

// The file the run prints to is refused as --out, by any of its names (the
// shell's korva_host ... --out /dev/stdout >> log): the remittance would take
// its place, and the run's lines and what the file held would be lost.
TEST_F(Host, TheFileTheRunPrintsToIsRefusedAsTheRemittancesPath) {
    const fs::path log = *pasta / "log";
    const struct {
        std::string out;
        const char* qual;
    } casos[] = {{"/dev/stdout", "saída padrão"}, {log.string(), "saída padrão"}, {"/dev/stderr", "saída de erros"}};
    for (const auto& c : casos) {
        Escreve(log, "antes\n", fs::perms::owner_read | fs::perms::owner_write);
        const int fd = ::open(log.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
        ASSERT_GE(fd, 0);
        Execucao e({"remessa", "ex_gera_remessa_cobranca_caixa", "--out", c.out, "--quiet"}, *pasta, {}, -1, fd);
        ::close(fd);
        const Resultado r = e.Espera();
        const std::string saida = korva::ReadFileBytes(log.string());
        EXPECT_EQ(r.status, 1) << c.out << "\n" << saida << r.erros;
        EXPECT_TRUE(Contem(r.erros, "korva_host: --out " + c.out + " é o arquivo da " + c.qual + " do korva_host"))
            << c.out << "\n" << r.erros;
        EXPECT_TRUE(saida.starts_with("antes\n")) << c.out << "\n" << saida;
        EXPECT_EQ(UltimaLinha(saida), "resumo: registros=0 arquivo=-") << c.out << "\n" << saida;
    }
}

// A call that refuses with an error box returns normally; the run still ends
// with status 1, as nothing was done.
TEST_F(Host, ARefusalBoxEndsTheRunWithStatus1) {
    for (const char* layout : {"1", "3"}) {
        const bool recusa = std::string(layout) == "3";
        Execucao e({"remessa", "ex_gera_remessa_cobranca_bradesco", "--titles", kDemo + "/titulos_bradesco.csv",
                    "--layout", layout, "--out", (*pasta / "out.rem").string()},
                   *pasta);
        const Resultado r = e.Espera();
        EXPECT_EQ(r.status, recusa ? 1 : 0) << r.saida << r.erros;
        EXPECT_EQ(Contem(r.saida, "[erro]"), recusa) << r.saida;
        EXPECT_EQ(Contem(r.saida, "encerrada com mensagem de erro"), recusa) << r.saida;
    }
}

// A run ended by a signal removes its demo folder, unless told to keep it,
// and writes no core, which would hold the passwords. The run is held where
// it waits for the user's answer on its input, a pipe the test keeps open;
// the test lets cores be written, as a system may.
TEST_F(Host, ASignalRemovesTheDemoFolderUnlessKeptAndWritesNoCore) {
    struct rlimit antes {};
    ASSERT_EQ(getrlimit(RLIMIT_CORE, &antes), 0);
    struct rlimit cores = antes;
    cores.rlim_cur = antes.rlim_max;
    ASSERT_EQ(setrlimit(RLIMIT_CORE, &cores), 0);
    struct Caso {
        int sinal;
        bool keep;
    } casos[] = {{SIGTERM, false}, {SIGTERM, true}, {SIGQUIT, false}, {SIGINT, false}};
    for (const Caso& c : casos) {
        Pasta p;
        int tubo[2];
        ASSERT_EQ(pipe(tubo), 0);
        std::vector<std::string> args = {"boavista"};
        if (c.keep) args.push_back("--keep");
        Execucao e(args, *p, {}, tubo[0]);
        ::close(tubo[0]);
        bool esperando = false;
        for (int i = 0; i < 6000 && !esperando && e.Vivo(); ++i) {
            std::error_code ec;
            const std::string saida = fs::exists(p / "stdout.txt", ec) ? korva::ReadFileBytes((p / "stdout.txt").string()) : "";
            esperando = saida.find("> ") != std::string::npos;
            if (!esperando) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        ASSERT_TRUE(esperando) << "korva_host never asked for an answer";
        ASSERT_EQ(Conteudo(p / "tmp").size(), 1u);
        std::string limites = korva::ReadFileBytes("/proc/" + std::to_string(e.Pid()) + "/limits");
        std::smatch m;
        EXPECT_TRUE(std::regex_search(limites, m, std::regex("Max core file size +(\\S+)"))) << limites;
        EXPECT_EQ(m[1], "0") << limites;
        kill(e.Pid(), c.sinal);
        const Resultado r = e.Espera();
        ::close(tubo[1]);
        EXPECT_EQ(r.sinal, c.sinal) << r.saida << r.erros;
        EXPECT_FALSE(r.core) << "signal " << c.sinal;
        EXPECT_EQ(Conteudo(p / "tmp").size(), c.keep ? 1u : 0u) << "signal " << c.sinal << " keep " << c.keep;
    }
    setrlimit(RLIMIT_CORE, &antes);
}

// A write to an output nobody reads any more (korva_host ... | head -1) ends
// the run as a signal would: the demo folder, with its database and the
// role's password, is removed, and the run ends by SIGPIPE, quietly.
TEST_F(Host, AClosedOutputEndsTheRunAndRemovesTheDemoFolder) {
    for (const char* comando : {"demo", "retorno"}) {
        int tubo[2];
        ASSERT_EQ(::pipe2(tubo, O_CLOEXEC), 0);
        ::close(tubo[0]);
        std::vector<std::string> args = {comando};
        if (std::string(comando) == "retorno") args.push_back("ex_importa_retorno_cobranca_bradesco");
        Execucao e(args, *pasta, {}, -1, tubo[1]);
        ::close(tubo[1]);
        const Resultado r = e.Espera();
        EXPECT_EQ(r.sinal, SIGPIPE) << comando << " " << r.status << "\n" << r.erros;
        EXPECT_TRUE(Conteudo(*pasta / "tmp").empty()) << comando << ": the demo folder is left\n" << r.erros;
    }
}

// Errors of the system come in Portuguese, the system's own text after.
TEST_F(Host, SystemErrorsInPortuguese) {
    struct Caso {
        std::string titles, out;
        const char* mensagem;
    } casos[] = {
        {(*pasta / "nao_existe.csv").string(), (*pasta / "out.rem").string(),
         "arquivo ou pasta não encontrado (No such file or directory)"},
        {kDemo + "/titulos_bradesco.csv", (*pasta).string(), "o caminho é uma pasta, não um arquivo (Is a directory)"},
    };
    for (const Caso& c : casos) {
        Execucao e({"remessa", "ex_gera_remessa_cobranca_bradesco", "--titles", c.titles, "--out", c.out}, *pasta);
        const Resultado r = e.Espera();
        EXPECT_EQ(r.status, 1);
        EXPECT_TRUE(Contem(r.saida + r.erros, c.mensagem)) << r.saida << r.erros;
    }
}

// One line an export, four tab-separated fields; the kinds counted.
TEST_F(Host, ListPrintsEveryExportWithItsKindBankAndItems) {
    Execucao e({"list"}, *pasta);
    const Resultado r = e.Espera();
    ASSERT_EQ(r.status, 0) << r.erros;
    std::map<std::string, int> tipos;
    std::map<std::string, std::string> linhas;
    std::istringstream in(r.saida);
    for (std::string linha; std::getline(in, linha);) {
        std::smatch m;
        ASSERT_TRUE(std::regex_match(linha, m, std::regex(R"(([A-Za-z0-9_]+)\t(remessa|retorno|boavista)\t(\d+|\*|-)\t([0-3](,[0-3])*|-))")))
            << linha;
        ++tipos[m[2]];
        linhas[m[1]] = linha;
    }
    EXPECT_EQ(tipos["remessa"], 77);
    EXPECT_EQ(tipos["retorno"], 55);
    EXPECT_EQ(tipos["boavista"], 1);
    EXPECT_EQ(linhas["ex_gera_remessa_cobranca_bradesco"], "ex_gera_remessa_cobranca_bradesco\tremessa\t237\t1,2");
    EXPECT_EQ(linhas["ex_importa_retorno_cobranca_sicoob"], "ex_importa_retorno_cobranca_sicoob\tretorno\t756\t0,1");
    EXPECT_EQ(linhas["ex_importa_retorno_cobranca_cnab240"], "ex_importa_retorno_cobranca_cnab240\tretorno\t*\t0,1");
}

// Each command line ends with its status and, for a remittance or a return,
// one summary line last on standard output, however the call ended.
TEST_F(Host, EveryRunEndsWithItsStatusAndItsSummaryLast) {
    const std::string out = (*pasta / "out.rem").string();
    const std::string vazio = (*pasta / "vazio.ret").string();
    const std::string so_cabecalho = (*pasta / "cabecalho.ret").string();
    Escreve(vazio, "", fs::perms::owner_read | fs::perms::owner_write);
    {
        const korva::TextFileReader cb(kDemo + "/CB151224.RET");
        Escreve(so_cabecalho, std::string(cb.Line(0)) + "\r\n" + std::string(cb.Line(cb.LineCount() - 1)) + "\r\n",
                fs::perms::owner_read | fs::perms::owner_write);
    }
    const std::string titulos = kDemo + "/titulos_bradesco.csv";
    const std::string remessa = "ex_gera_remessa_cobranca_bradesco";
    const std::string retorno = "ex_importa_retorno_cobranca_bradesco";
    const std::string cb = kDemo + "/CB151224.RET";
    const std::string nada = "resumo: linhas=0 titulos=0 contas=0 descartadas=0 erros=0 avisos=";
    struct Caso {
        std::vector<std::string> args;
        int status;
        std::string resumo;  // the last line; "" for none
    } casos[] = {
        {{"remessa", remessa, "--titles", titulos, "--out", out}, 0, "resumo: registros=5 arquivo=" + out},
        {{"remessa", remessa, "--titles", titulos, "--out", out, "--layout", "3"}, 1, "resumo: registros=0 arquivo=-"},
        {{"remessa", remessa, "--titles", (*pasta / "nao.csv").string(), "--out", out}, 1,
         "resumo: registros=0 arquivo=-"},
        {{"remessa", remessa, "--out", out}, 0, "resumo: registros=6 arquivo=" + out},  // the demo remittance
        {{"retorno", retorno, "--file", cb, "--account", "1"}, 0,
         "resumo: linhas=5 titulos=5 contas=5 descartadas=0 erros=0 avisos=0"},
        {{"retorno", retorno, "--file", cb, "--layout", "0"}, 1, nada + "1"},  // the layout refused
        {{"retorno", retorno, "--file", vazio}, 1, nada + "1"},
        {{"retorno", retorno, "--file", so_cabecalho}, 1, nada + "1"},
        {{"retorno", retorno, "--file", cb, "--account", "1", "--layout", "3"}, 1, nada + "0"},  // read nothing
        {{"retorno", retorno}, 0, "resumo: linhas=3 titulos=3 contas=3 descartadas=0 erros=0 avisos=0"},  // the demo return
        {{"remessa", "ex_nao_existe", "--out", out}, 2, ""},
        {{"retorno", remessa, "--file", cb}, 2, ""},
        {{"retorno", "ex_importa_retorno_cobranca_cnab240", "--file", cb}, 2, ""},  // no bank of its own
    };
    for (const Caso& c : casos) {
        std::string linha;
        for (const std::string& a : c.args) linha += a + " ";
        Execucao e(c.args, *pasta);
        const Resultado r = e.Espera();
        EXPECT_EQ(r.status, c.status) << linha << "\n" << r.saida << r.erros;
        if (!c.resumo.empty()) {
            EXPECT_EQ(UltimaLinha(r.saida), c.resumo) << linha << "\n" << r.saida << r.erros;
        } else {
            EXPECT_FALSE(Contem(r.saida, "resumo:")) << linha;
            EXPECT_TRUE(Contem(r.erros, "korva_host list")) << linha << "\n" << r.erros;
        }
    }
}

// A remittance that fails lists no file and leaves the one already at --out
// as it was, with nothing beside it; --quiet leaves out the lines and rows.
TEST_F(Host, AFailedRemittanceKeepsTheEarlierFileAndQuietLeavesOutTheLines) {
    const std::string out = (*pasta / "out.rem").string();
    const std::string titulos = kDemo + "/titulos_bradesco.csv";
    Escreve(out, "anterior\r\n", fs::perms::owner_read | fs::perms::owner_write);
    Execucao falha({"remessa", "ex_gera_remessa_cobranca_bradesco", "--titles", titulos, "--out", out, "--layout", "3"},
                   *pasta);
    const Resultado r = falha.Espera();
    EXPECT_EQ(r.status, 1) << r.saida << r.erros;
    EXPECT_EQ(korva::ReadFileBytes(out), "anterior\r\n");
    EXPECT_TRUE(Contem(r.saida, "nenhum arquivo gravado; o arquivo anterior em " + out + " ficou como estava"))
        << r.saida;
    EXPECT_FALSE(Contem(r.saida, "arquivo " + out + ":")) << r.saida;
    for (const fs::path& p : Conteudo(*pasta))
        EXPECT_FALSE(p.filename().string().starts_with(".out.rem")) << p;

    Execucao quieta({"remessa", "ex_gera_remessa_cobranca_bradesco", "--titles", titulos, "--out", out, "--quiet"},
                    *pasta);
    const Resultado q = quieta.Espera();
    EXPECT_EQ(q.status, 0) << q.saida << q.erros;
    EXPECT_TRUE(Contem(q.saida, "arquivo " + out + ": 5 registros")) << q.saida;
    EXPECT_FALSE(Contem(q.saida, korva::TextFileReader(out).Line(0))) << q.saida;

    std::vector<std::string> args = Retorno();
    args.push_back("--quiet");
    Execucao retorno(args, *pasta, {{"KORVA_ROLE_PASSWORD_FILE", (folder_ / "role_password").string()}});
    const Resultado t = retorno.Espera();
    EXPECT_EQ(t.status, 0) << t.saida << t.erros;
    EXPECT_FALSE(Contem(t.saida, "cdsRetorno")) << t.saida;
    EXPECT_EQ(UltimaLinha(t.saida), "resumo: linhas=5 titulos=5 contas=5 descartadas=0 erros=0 avisos=0") << t.saida;
}

// A failed remittance to a new path leaves the library's empty file there,
// and says so.
TEST_F(Host, AFailedRemittanceToANewPathSaysItLeftAnEmptyFile) {
    const std::string out = (*pasta / "novo.rem").string();
    Execucao e({"remessa", "ex_gera_remessa_cobranca_bradesco", "--titles", kDemo + "/titulos_bradesco.csv", "--out",
                out, "--layout", "3"},
               *pasta);
    const Resultado r = e.Espera();
    EXPECT_EQ(r.status, 1) << r.saida << r.erros;
    ASSERT_TRUE(fs::exists(out));
    EXPECT_EQ(fs::file_size(out), 0u);
    EXPECT_TRUE(Contem(r.saida, "\narquivo vazio em " + out + "\n")) << r.saida;
    EXPECT_FALSE(Contem(r.saida, "nenhum arquivo gravado")) << r.saida;
}

// The files a run writes take the mode 0666 less the umask, as every tool's
// do: the remittance and the empty file a refusal leaves.
TEST_F(Host, TheFilesWrittenFollowTheUmask) {
    struct Caso {
        mode_t umask;
        fs::perms modo;
    } casos[] = {
        {077, fs::perms::owner_read | fs::perms::owner_write},
        {002, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::group_write |
                  fs::perms::others_read},
        {022, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read},
    };
    for (const Caso& c : casos) {
        for (const char* layout : {"1", "3"}) {
            const fs::path out = *pasta / ("umask" + std::to_string(c.umask) + "_" + layout + ".rem");
            const mode_t antes = ::umask(c.umask);
            Execucao e({"remessa", "ex_gera_remessa_cobranca_bradesco", "--titles", kDemo + "/titulos_bradesco.csv",
                        "--out", out.string(), "--layout", layout, "--quiet"},
                       *pasta);
            ::umask(antes);
            const Resultado r = e.Espera();
            EXPECT_EQ(r.status, std::string(layout) == "1" ? 0 : 1) << r.saida << r.erros;
            ASSERT_TRUE(fs::exists(out)) << out;
            EXPECT_EQ(fs::status(out).permissions() & fs::perms::all, c.modo) << "umask " << c.umask << ", layout " << layout;
        }
    }
}

// Lines and records of a file, its lines ending in CR LF.
std::vector<std::string> Linhas(const std::string& bytes) {
    std::vector<std::string> v;
    for (std::size_t de = 0; de < bytes.size();) {
        const std::size_t fim = bytes.find("\r\n", de);
        v.push_back(bytes.substr(de, fim - de));
        de = fim == std::string::npos ? bytes.size() : fim + 2;
    }
    return v;
}

std::string Junta(const std::vector<std::string>& linhas) {
    std::string t;
    for (const std::string& l : linhas) t += l + "\r\n";
    return t;
}

// korva_host retorno on the kept database, for a file of the test's.
Resultado RetornoNoBancoMantido(const fs::path& folder, const Pasta& pasta, std::vector<std::string> args) {
    for (const std::string& a : {std::string("--db"), (folder / "demo.db").string(), std::string("--user"),
                                 std::string("KORVA_DEMO"), std::string("--password-file"),
                                 (folder / "user_password").string()})
        args.push_back(a);
    Execucao e(args, *pasta, {{"KORVA_ROLE_PASSWORD_FILE", (folder / "role_password").string()}});
    return e.Espera();
}

// The summary counts the records dropped with a log entry as the import's
// warning counts them, apart from the error rows.
TEST_F(Host, AReturnCountsTheDroppedRecords) {
    // The first detail cut short: dropped.
    std::vector<std::string> cb = Linhas(korva::ReadFileBytes(kDemo + "/CB151224.RET"));
    cb[1].resize(200);
    const fs::path curto = *pasta / "CB151224.RET";
    std::ofstream(curto, std::ios::binary) << Junta(cb);
    const Resultado r = RetornoNoBancoMantido(folder_, pasta, {"retorno", "ex_importa_retorno_cobranca_bradesco",
                                                               "--file", curto.string(), "--bank", "237", "--account", "1"});
    EXPECT_EQ(r.status, 0) << r.saida << r.erros;
    EXPECT_TRUE(Contem(r.saida, "descartados: 1.")) << r.saida;
    EXPECT_EQ(UltimaLinha(r.saida), "resumo: linhas=4 titulos=4 contas=4 descartadas=1 erros=0 avisos=1") << r.saida;
    EXPECT_FALSE(Contem(r.saida, "cdsErros:")) << r.saida;
}

// The import's error rows follow the cdsRetorno table with their line and
// message, and the summary counts them apart from the dropped records.
TEST_F(Host, AReturnShowsAndCountsItsErrorRows) {
    // The second detail an instruction the bank rejected (occurrence 16,
    // reason 21): an error row.
    std::vector<std::string> itau = Linhas(korva::ReadFileBytes(kDemo + "/retorno/ITAITAU_JAN00.RET"));
    itau[2].replace(108, 2, "16");
    itau[2].replace(377, 8, "21      ");
    const fs::path rejeitada = *pasta / "ITAITAU_JAN00.RET";
    std::ofstream(rejeitada, std::ios::binary) << Junta(itau);
    const Resultado r =
        RetornoNoBancoMantido(folder_, pasta, {"retorno", "ex_importa_retorno_cobranca_itau_jan00", "--file",
                                               rejeitada.string(), "--bank", "341", "--account", "140", "--layout", "1"});
    EXPECT_EQ(r.status, 0) << r.saida << r.erros;
    EXPECT_TRUE(UltimaLinha(r.saida).ends_with(" descartadas=0 erros=1 avisos=0")) << r.saida;
    const std::size_t erros = r.saida.find("cdsErros:\n");
    ASSERT_NE(erros, std::string::npos) << r.saida;
    const std::string tabela = r.saida.substr(erros);
    EXPECT_TRUE(tabela.starts_with("cdsErros:\nLINHA | MENSAGEM\n")) << tabela;
    EXPECT_TRUE(std::regex_search(tabela, std::regex("\n3 +\\| \\S"))) << "the rejected detail is line 3\n" << tabela;
    EXPECT_TRUE(Contem(tabela, "(1 linha)")) << tabela;
}

// Two bureau imports at once, each in a process of its own, on one database
// file: the one that meets the other's writes waits for them, and both end
// their work. They run on a copy of the kept database (none runs on it now),
// which the other tests find as it was.
TEST_F(Host, TwoBureauImportsAtOnceBothEndTheirWork) {
    const fs::path banco = *pasta / "demo.db";
    for (const char* parte : {"", "-wal"}) {
        std::error_code ec;
        if (fs::exists(folder_.string() + "/demo.db" + parte, ec))
            fs::copy_file(folder_.string() + "/demo.db" + parte, banco.string() + parte);
    }
    const std::vector<std::string> args = {"boavista",          "--walkthrough",
                                           "--db",              banco.string(),
                                           "--user",            "KORVA_DEMO",
                                           "--password-file",   (folder_ / "user_password").string()};
    const std::map<std::string, std::string> env = {{"KORVA_ROLE_PASSWORD_FILE", (folder_ / "role_password").string()}};
    for (int rodada = 0; rodada < 3; ++rodada) {
        SCOPED_TRACE("round " + std::to_string(rodada + 1));
        Pasta a, b;
        Execucao primeira(args, *a, env), segunda(args, *b, env);
        for (Execucao* e : {&primeira, &segunda}) {
            const Resultado r = e->Espera();
            EXPECT_EQ(r.status, 0) << r.saida << r.erros;
            EXPECT_FALSE(Contem(r.saida, "não existe")) << r.saida;
        }
    }
}

// --help on the host and on each command; it needs no database.
TEST_F(Host, HelpExplainsTheHostAndEachCommand) {
    for (const char* comando : {"", "list", "demo", "remessa", "retorno", "boavista"}) {
        std::vector<std::string> args;
        if (*comando) args.push_back(comando);
        args.push_back("--help");
        Execucao e(args, *pasta);
        const Resultado r = e.Espera();
        EXPECT_EQ(r.status, 0) << comando << r.erros;
        EXPECT_TRUE(Contem(r.saida, std::string("uso: korva_host ") + comando)) << comando << "\n" << r.saida;
        EXPECT_TRUE(Conteudo(*pasta / "tmp").empty()) << "no demo database for --help";
        if (std::string(comando) != "list") {
            EXPECT_TRUE(Contem(r.saida, "a variável de ambiente KORVA_ROLE_PASSWORD_FILE\n") &&
                        Contem(r.saida, "indica o arquivo com a senha do papel\n"))
                << comando << "\n" << r.saida;
        }
        if (std::string(comando) == "demo") {
            EXPECT_TRUE(Contem(r.saida, "--library CAMINHO a biblioteca (padrão: libcobranca.so na pasta acima da "
                                        "pasta do programa)"))
                << r.saida;
        }
    }
    // That is where the run finds it.
    Execucao e({"remessa", "ex_gera_remessa_cobranca_bradesco", "--titles", kDemo + "/titulos_bradesco.csv", "--out",
                (*pasta / "out.rem").string(), "--quiet"},
               *pasta);
    const Resultado r = e.Espera();
    const fs::path biblioteca = fs::canonical(KORVA_HOST_PATH).parent_path().parent_path() / "libcobranca.so";
    EXPECT_TRUE(Contem(r.saida, "biblioteca: " + biblioteca.string() + "\n")) << r.saida;
}

// A title file gives the title rows only: the company's name and the bank's
// code of Rural's header come from the database, as without one; a database
// without them, and the layouts that read queries of their own, refuse the
// run with what the file cannot give.
TEST_F(Host, ATitleFileRunReadsTheCompanyAndBankOrRefusesNamingWhatIsMissing) {
    const std::string titulos = kDemo + "/titulos_completos.csv";
    const std::string out = (*pasta / "rural.rem").string();
    Execucao rural({"remessa", "ex_gera_remessa_cobranca_rural", "--titles", titulos, "--out", out, "--quiet"}, *pasta);
    const Resultado r = rural.Espera();
    ASSERT_EQ(r.status, 0) << r.saida << r.erros;
    const std::string cabecalho(korva::TextFileReader(out).Line(0));
    EXPECT_EQ(cabecalho.substr(46, 30), "COMeRCIO DE PEcAS ANDRADE LTDA") << cabecalho;
    EXPECT_EQ(cabecalho.substr(76, 3), "453") << cabecalho;

    const std::pair<std::vector<std::string>, std::string> recusas[] = {
        {{"remessa", "ex_gera_remessa_cobranca_real", "--titles", titulos}, "(Q_ArquivoReal)"},
        {{"remessa", "ex_gera_remessa_cobranca_itau", "--titles", titulos}, "(Q_ArquivoItau)"},
        {{"remessa", "ex_gera_remessa_cobranca_rural", "--titles", titulos, "--bank", "999"},
         "o banco 999 não está no banco de dados"},
        {{"remessa", "ex_gera_remessa_cobranca_rural", "--titles", titulos, "--company", "77"},
         "a empresa 77 não tem parâmetros"},
    };
    for (const auto& [args, mensagem] : recusas) {
        std::vector<std::string> a = args;
        a.insert(a.end(), {"--out", (*pasta / "recusada.rem").string()});
        Execucao e(a, *pasta);
        const Resultado x = e.Espera();
        EXPECT_EQ(x.status, 1) << a[1] << "\n" << x.saida << x.erros;
        EXPECT_TRUE(Contem(x.erros, mensagem)) << a[1] << "\n" << x.erros;
        EXPECT_FALSE(fs::exists(*pasta / "recusada.rem")) << a[1];
    }
}

// The command --keep prints imports the run's own return: the export, file,
// bank, account and layout of the run; after a demo remittance, the demo
// return that answers its account. It runs from any folder, the file given
// by a path relative to the run's folder too.
TEST_F(Host, KeepPrintsTheImportOfTheRunsOwnReturn) {
    const std::string itau = "/retorno/ITAITAU_JAN00.RET --bank 341 --account 140 --layout 1";
    const std::string relativo = fs::relative(kDemo + "/retorno/ITAITAU_JAN00.RET").string();
    ASSERT_FALSE(fs::path(relativo).is_absolute());
    struct Caso {
        std::vector<std::string> args;
        std::string comando, argumentos;
    } casos[] = {
        {{"retorno", "ex_importa_retorno_cobranca_itau_jan00", "--keep", "--quiet"},
         " retorno ex_importa_retorno_cobranca_itau_jan00 --db ",
         itau},
        {{"retorno", "ex_importa_retorno_cobranca_itau_jan00", "--file", relativo, "--account", "140", "--keep", "--quiet"},
         " retorno ex_importa_retorno_cobranca_itau_jan00 --db ",
         itau},
        {{"remessa", "ex_gera_remessa_cobranca_caixa", "--keep", "--quiet", "--out", (*pasta / "caixa.rem").string()},
         " retorno ex_importa_retorno_cobranca_caixa --db ",
         "/retorno/CEFCAIXA.RET --bank 104 --account 115 --layout 1"},
    };
    const fs::path outra = *pasta / "outra";
    fs::create_directory(outra);
    for (const Caso& c : casos) {
        Execucao e(c.args, *pasta);
        const Resultado r = e.Espera();
        ASSERT_EQ(r.status, 0) << r.saida << r.erros;
        const std::string titulo = "no banco mantido:\n  ";
        const std::size_t de = r.saida.find(titulo);
        ASSERT_NE(de, std::string::npos) << r.saida;
        const std::size_t inicio = de + titulo.size();
        const std::string comando = r.saida.substr(inicio, r.saida.find('\n', inicio) - inicio);
        EXPECT_TRUE(Contem(comando, c.comando)) << comando;
        EXPECT_TRUE(Contem(comando, c.argumentos)) << comando;
        EXPECT_TRUE(Contem(comando, " --file /")) << comando;
        EXPECT_FALSE(Contem(comando, "bradesco")) << comando;
        const std::string saida = (*pasta / "reimporta.txt").string();
        const int st = std::system(("cd " + outra.string() + " && " + comando + " --quiet > " + saida + " 2>&1").c_str());
        const std::string texto = korva::ReadFileBytes(saida);
        EXPECT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) == 0) << comando << "\n" << texto;
        EXPECT_TRUE(Contem(texto, "resumo: linhas=3 titulos=3 ")) << comando << "\n" << texto;
    }
}

// korva_host remessa EXPORT --columns, its template written at modelo.
Resultado Colunas(const std::string& exportacao, const fs::path& modelo, const fs::path& pasta,
                  const std::string& layout = "1") {
    Execucao e({"remessa", exportacao, "--columns", "--layout", layout, "--out", modelo.string()}, pasta);
    return e.Espera();
}

// The lines of the export's template, written at modelo by a run that ends
// well (none when it does not).
std::vector<std::string> Modelo(const std::string& exportacao, const fs::path& modelo, const fs::path& pasta) {
    const Resultado r = Colunas(exportacao, modelo, pasta);
    EXPECT_EQ(r.status, 0) << r.saida << r.erros;
    std::vector<std::string> linhas;
    if (r.status != 0) return linhas;
    const korva::TextFileReader m(modelo.string());
    for (std::size_t i = 0; i < m.LineCount(); ++i) linhas.emplace_back(m.Line(i));
    return linhas;
}

// --columns writes a layout's title-file template: the columns its generator
// reads and the demo remittance's rows; run with --titles, the template
// writes the remittance the database does.
TEST_F(Host, ColumnsWritesTheTemplateOfALayoutsTitleFile) {
    const fs::path modelo = *pasta / "modelo.csv", do_modelo = *pasta / "modelo.rem", do_banco = *pasta / "banco.rem";
    const std::string exportacao = "ex_gera_remessa_cobranca_rural";
    const std::vector<std::string> m = Modelo(exportacao, modelo, *pasta);
    ASSERT_EQ(m.size(), 5u) << korva::ReadFileBytes(modelo.string());  // the header and the demo's four rows
    const std::string& cabecalho = m[0];
    for (const char* coluna : {"IDENTIFICACAO_EMPRESA_COBRANCA;", "NOSSO_NUMERO;", "VALOR;", "DATA_VENCIMENTO;"})
        EXPECT_TRUE(Contem(cabecalho + ";", coluna)) << coluna << " in " << cabecalho;
    EXPECT_FALSE(Contem(cabecalho, "NOSSO_NUMERO_BRADESCO")) << cabecalho;  // read by Bradesco's layouts only

    Execucao arquivo({"remessa", exportacao, "--titles", modelo.string(), "--out", do_modelo.string(), "--quiet"},
                     *pasta);
    Execucao banco({"remessa", exportacao, "--out", do_banco.string(), "--quiet"}, *pasta);
    const Resultado ra = arquivo.Espera(), rb = banco.Espera();
    ASSERT_EQ(ra.status, 0) << ra.saida << ra.erros;
    ASSERT_EQ(rb.status, 0) << rb.saida << rb.erros;
    EXPECT_EQ(korva::ReadFileBytes(do_modelo.string()), korva::ReadFileBytes(do_banco.string()));

    const Resultado l = Colunas("ex_gera_remessa_cobranca_real", modelo, *pasta);
    EXPECT_EQ(l.status, 1) << l.saida << l.erros;
    EXPECT_TRUE(Contem(l.erros, "(Q_ArquivoReal)")) << l.erros;
}

// The title query's integers are 64 bits: a title key of 10 digits, put in a
// template's row, is written where the layout takes it (Cruzeiro do Sul's
// detail, 111-120).
TEST_F(Host, ATitleFileTakesATenDigitKey) {
    const fs::path modelo = *pasta / "modelo.csv", titulos = *pasta / "titulos.csv", remessa = *pasta / "cz.rem";
    const std::string exportacao = "ex_gera_remessa_cobranca_cruzeirodosul";
    const std::vector<std::string> m = Modelo(exportacao, modelo, *pasta);
    ASSERT_GE(m.size(), 2u);
    const std::vector<std::string> nomes = Campos(m[0]);
    std::vector<std::string> valores = Campos(m[1]);
    const auto chave = std::find(nomes.begin(), nomes.end(), "SEQUENCIAL_TITULO_RECEBER:int");
    ASSERT_NE(chave, nomes.end()) << m[0];
    ASSERT_EQ(valores.size(), nomes.size()) << m[1];
    valores[static_cast<std::size_t>(chave - nomes.begin())] = "3000010211";
    std::string texto = m[0] + "\n";
    for (std::size_t i = 0; i < valores.size(); ++i) texto += (i ? ";" : "") + valores[i];
    Escreve(titulos, texto + "\n", fs::perms::owner_read | fs::perms::owner_write);

    Execucao e({"remessa", exportacao, "--titles", titulos.string(), "--out", remessa.string(), "--quiet"}, *pasta);
    const Resultado r = e.Espera();
    ASSERT_EQ(r.status, 0) << r.saida << r.erros;
    const korva::TextFileReader arquivo(remessa.string());
    ASSERT_EQ(arquivo.LineCount(), 3u);  // header, the title, trailer
    EXPECT_EQ(std::string(arquivo.Line(1)).substr(110, 10), "3000010211") << arquivo.Line(1);
}

// A layout item the export has not is refused by the library's box, once: the
// run writes no template and ends with status 1, as the remittance's run.
TEST_F(Host, ColumnsOfALayoutItemTheExportHasNotWritesNoTemplate) {
    for (const char* item : {"2", "0", "-1", "3"}) {
        const fs::path modelo = *pasta / ("modelo" + std::string(item) + ".csv");
        const Resultado r = Colunas("ex_gera_remessa_cobranca_caixa", modelo, *pasta, item);
        EXPECT_EQ(r.status, 1) << item << "\n" << r.saida << r.erros;
        EXPECT_FALSE(fs::exists(modelo)) << item;
        std::size_t caixas = 0;
        for (std::size_t p = 0; (p = r.saida.find("não disponível para o Banco Caixa.", p)) != std::string::npos; ++p)
            ++caixas;
        EXPECT_EQ(caixas, 1u) << item << "\n" << r.saida;
        EXPECT_EQ(UltimaLinha(r.saida), "resumo: colunas=0 arquivo=-") << item << "\n" << r.saida;
    }
}

}  // namespace
