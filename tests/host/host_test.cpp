// The host stand-in run as a user runs it: its messages, its exit status and
// what it leaves in its temporary folder.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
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

// A full disk fails the remittance with the library's message; the host lists
// no file (nor reads the device back: it reads as endless zeros).
TEST_F(Host, AFullDiskEndsTheRemittanceWithItsMessage) {
    Execucao e({"remessa", "ex_gera_remessa_cobranca_bradesco", "--titles", kDemo + "/titulos_bradesco.csv", "--out",
                "/dev/full"},
               *pasta);
    const Resultado r = e.Espera(std::chrono::seconds(60));
    EXPECT_EQ(r.status, 1) << r.saida << r.erros;
    EXPECT_TRUE(Contem(r.saida, "disco cheio (No space left on device)")) << r.saida;
    EXPECT_TRUE(Contem(r.saida, "nenhum arquivo gravado")) << r.saida;
    EXPECT_TRUE(Conteudo(*pasta / "tmp").empty()) << "the demo folder is removed";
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

// A run ended by a signal removes its demo folder, unless told to keep it.
// The run is held where it waits for the user's answer on its input, a pipe
// the test keeps open.
TEST_F(Host, ASignalRemovesTheDemoFolderUnlessKept) {
    for (const bool keep : {false, true}) {
        Pasta p;
        int tubo[2];
        ASSERT_EQ(pipe(tubo), 0);
        std::vector<std::string> args = {"boavista"};
        if (keep) args.push_back("--keep");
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
        kill(e.Pid(), SIGTERM);
        const Resultado r = e.Espera();
        ::close(tubo[1]);
        EXPECT_EQ(r.sinal, SIGTERM) << r.saida << r.erros;
        EXPECT_EQ(Conteudo(p / "tmp").size(), keep ? 1u : 0u) << "keep " << keep;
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

}  // namespace
