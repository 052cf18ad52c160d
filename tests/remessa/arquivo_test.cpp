// A remittance reaches its path whole or not at all: whatever ends the call
// (a missing column, a number that does not fit, an amount that is not
// digits, a full disk, a row check that stops the file), an existing file
// keeps what it held and a new path is left empty, as a refusal leaves it.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

#include "platform/base/errors.h"
#include "platform/base/textfile.h"
#include "remessa/cnab400.h"
#include "remessa/gerador.h"
#include "remessa/lista_geradores.h"
#include "tests/remessa/titulos.h"
#include "tests/support/pasta.h"

namespace korva::teste {
namespace {

using namespace remessa;
using namespace remessa::regras;
using tests::Pasta;

// A small layout whose record group stops the file at a row whose
// ACEITE_COBRANCA is "X", as a bank's row check does.
constexpr Campo kLinhaCampos[] = {
    {1, 1, 1, lit("1")},
    {2, 26, 25, col("SEU_NUMERO"), {C(25), CB}},
    {27, 394, 368, B},
    {395, 400, 6, bloco(cnab400::kNumeroRegistro)},
};
constexpr Registro kLinha{"RegistroDetalhe", 400, kLinhaCampos};
bool Confere(const Remessa& r) {
    if (r.Texto("ACEITE_COBRANCA") == "X") Interrompe("Título " + r.Texto("SEU_NUMERO") + " recusado.");
    return false;
}
constexpr Seguinte kConfere[] = {{&kLinha, Confere}};
constexpr Gerador kComConferencia{
    .procedimento = "GeraRemessaTeste",
    .banco = "Teste",
    .itens = kItem400,
    .header = &kLinha,
    .detalhe = &kLinha,
    .trailer = &cnab400::kTrailerNumerado,
    .seguintes = kConfere,
};
void GeraComConferencia(TF_ArquivoRemessaDetalhe** f) { GeraRemessa(f, kComConferencia); }

// A file that may grow only so far: writes past it fail as on a full disk.
class LimiteDeArquivo {
public:
    explicit LimiteDeArquivo(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &antes_);
        sinal_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit l = antes_;
        l.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &l);
    }
    ~LimiteDeArquivo() {
        setrlimit(RLIMIT_FSIZE, &antes_);
        std::signal(SIGXFSZ, sinal_);
    }

private:
    rlimit antes_{};
    void (*sinal_)(int);
};

TEST(ArquivoRemessa, AFailedCallLeavesNoPartialFile) {
    struct Caso {
        const char* como;
        std::function<void(Titulos&)> titulos;
        Cenario::Procedimento procedimento;
        rlim_t limite;  // 0: none
    };
    const Caso casos[] = {
        {"a missing column", [](Titulos& t) { t.SemColuna("NOSSO_NUMERO").Linha().Linha(); },
         GeraRemessaCobrancaHSBC, 0},
        {"a number that does not fit", [](Titulos& t) { t.Linha().Linha({{"VALOR", "00000001234567"}}); },
         GeraRemessaCobrancaBradesco, 0},
        {"an amount that is not digits", [](Titulos& t) { t.Linha().Linha({{"VALOR", "-1"}}); },
         GeraRemessaCobrancaRural, 0},
        {"a row check that stops the file",
         [](Titulos& t) { t.Linha().Linha().Linha({{"ACEITE_COBRANCA", "X"}}); }, GeraComConferencia, 0},
        {"a full disk", [](Titulos& t) {
             for (int i = 0; i < 400; ++i) t.Linha();
         },
         GeraRemessaCobrancaBradesco, 64 * 1024},
    };
    for (const Caso& caso : casos) {
        for (const bool havia : {true, false}) {
            SCOPED_TRACE(std::string(caso.como) + (havia ? ", over an existing file" : ", on a new path"));
            Cenario c;
            caso.titulos(c.titulos);
            if (havia) TextFileWriter(c.Caminho()).WriteLine("conteúdo de antes");
            c.driver.Answer(kBotaoOk);
            bool falhou = false;
            try {
                std::optional<LimiteDeArquivo> limite;
                if (caso.limite != 0) limite.emplace(caso.limite);
                c.Gera(caso.procedimento);
            } catch (...) {
                falhou = true;
            }
            EXPECT_TRUE(falhou);
            EXPECT_EQ(ReadFileBytes(c.Caminho()), havia ? "conte\xFA" "do de antes\r\n" : "");
            const std::filesystem::path p(c.Caminho());
            for (const auto& e : std::filesystem::directory_iterator(p.parent_path()))
                EXPECT_NE(e.path().filename().string().rfind("." + p.filename().string(), 0), 0u)
                    << "left beside the remittance: " << e.path();
        }
    }
}

TEST(ArquivoRemessa, AFullDiskIsReportedOnTheRemittancesPath) {
    Cenario c;
    for (int i = 0; i < 400; ++i) c.titulos.Linha();
    try {
        LimiteDeArquivo limite(64 * 1024);
        c.Gera(GeraRemessaCobrancaBradesco);
        ADD_FAILURE() << "no error";
    } catch (const IoError& e) {
        EXPECT_EQ(std::string(e.what()).find("Erro ao gravar o arquivo '" + c.Caminho() + "': "), 0u) << e.what();
    }
}

TEST(ArquivoRemessa, AFileWrittenWholeReplacesTheOldOneKeepingItsMode) {
    Cenario c;
    c.titulos.Linha();
    TextFileWriter(c.Caminho()).WriteLine("conteúdo de antes");
    std::filesystem::permissions(c.Caminho(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    const std::string arquivo = c.Gera(GeraRemessaCobrancaBradesco);
    EXPECT_EQ(TextFileReader::FromBytes(arquivo).LineCount(), 3u);
    EXPECT_EQ(std::filesystem::status(c.Caminho()).permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

// The helper a unit that writes its own file goes through.
TEST(ArquivoRemessa, GravaRemessaDropsTheNewFileOnAnyException) {
    Cenario c;
    TextFileWriter(c.Caminho()).WriteLine("antes");
    EXPECT_THROW(GravaRemessa(c.Caminho(),
                              [](TextFileWriter& a) {
                                  a.WriteLine("meio arquivo");
                                  throw Abort();
                              }),
                 Abort);
    EXPECT_EQ(ReadFileBytes(c.Caminho()), "antes\r\n");
    GravaRemessa(c.Caminho(), [](TextFileWriter& a) { a.WriteLine("inteiro"); });
    EXPECT_EQ(ReadFileBytes(c.Caminho()), "inteiro\r\n");
}

// Runs f in a child process and answers its exit status (-1: a signal ended it).
int NoFilho(const std::function<int()>& f) {
    const pid_t pid = fork();
    if (pid == 0) _exit(f());
    int st = 0;
    waitpid(pid, &st, 0);
    return WIFEXITED(st) ? WEXITSTATUS(st) : -1;
}

std::vector<std::string> Arquivos(const std::filesystem::path& pasta) {
    std::vector<std::string> nomes;
    for (const auto& e : std::filesystem::directory_iterator(pasta)) nomes.push_back(e.path().filename().string());
    std::sort(nomes.begin(), nomes.end());
    return nomes;
}

// A run killed half way through its file leaves nothing of the new file.
TEST(ArquivoRemessa, ARunKilledWhileWritingLeavesNothingBesideTheRemittance) {
    const Pasta pasta;
    const std::string remessa = (*pasta / "CB0101.REM").string();
    TextFileWriter(remessa).WriteLine("antes");
    if (!TextFileWriter::CreateUnnamed(remessa, 0600)) GTEST_SKIP() << "no unnamed files on this filesystem";
    const int st = NoFilho([&] {
        GravaRemessa(remessa, [](TextFileWriter& a) {
            a.WriteLine("meio arquivo");
            ::raise(SIGKILL);
        });
        return 0;
    });
    EXPECT_EQ(st, -1);
    EXPECT_EQ(ReadFileBytes(remessa), "antes\r\n");
    EXPECT_EQ(Arquivos(*pasta), std::vector<std::string>{"CB0101.REM"});
}

// A refusal leaves its empty file only where no file is: another run's
// remittance that reached the new path while this one was writing stays whole.
TEST(ArquivoRemessa, ARefusalLeavesAnotherRunsFileAtTheNewPathWhole) {
    const Pasta pasta;
    const std::string remessa = (*pasta / "CB0101.REM").string();
    int outro = -1;
    EXPECT_THROW(GravaRemessa(remessa,
                              [&](TextFileWriter& a) {
                                  a.WriteLine("meio arquivo");
                                  outro = NoFilho([&] {
                                      GravaRemessa(remessa, [](TextFileWriter& b) { b.WriteLine("inteiro"); });
                                      return 0;
                                  });
                                  throw Abort();
                              }),
                 Abort);
    EXPECT_EQ(outro, 0);
    EXPECT_EQ(ReadFileBytes(remessa), "inteiro\r\n");
    EXPECT_EQ(Arquivos(*pasta), std::vector<std::string>{"CB0101.REM"});
}

// The rename needs only the folder's permission; a file its user may not
// write is refused as writing it in place would be.
TEST(ArquivoRemessa, AFileTheUserMayNotWriteKeepsWhatItHolds) {
    const Pasta pasta;
    const std::string remessa = (*pasta / "CB0101.REM").string();
    TextFileWriter(remessa).WriteLine("antes");
    namespace fs = std::filesystem;
    fs::permissions(remessa, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    // Another user may write the folder, not the file.
    fs::permissions(*pasta, fs::perms::all);
    // As root every file is writable: the check runs as another user.
    const int st = NoFilho([&] {
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) return 2;
        try {
            GravaRemessa(remessa, [](TextFileWriter& a) { a.WriteLine("novo"); });
            return 3;
        } catch (const IoError& e) {
            return std::string(e.what()).rfind("Não foi possível criar o arquivo '" + remessa + "': ", 0) == 0 ? 0 : 4;
        }
    });
    EXPECT_EQ(st, 0) << "2: no other user, 3: replaced, 4: another message";
    EXPECT_EQ(ReadFileBytes(remessa), "antes\r\n");
    EXPECT_EQ(Arquivos(*pasta), std::vector<std::string>{"CB0101.REM"});
}

// A link is followed, to a file that is not there yet as well.
TEST(ArquivoRemessa, ALinkIsFollowedEvenToAFileNotThereYet) {
    const Pasta pasta;
    const std::filesystem::path remessa = *pasta / "CB0101.REM", link = *pasta / "atalho.rem";
    for (const bool havia : {true, false}) {
        std::filesystem::remove(remessa);
        std::filesystem::remove(link);
        if (havia) TextFileWriter(remessa.string()).WriteLine("antes");
        std::filesystem::create_symlink("CB0101.REM", link);
        GravaRemessa(link.string(), [](TextFileWriter& a) { a.WriteLine("novo"); });
        EXPECT_TRUE(std::filesystem::is_symlink(link)) << havia;
        EXPECT_EQ(ReadFileBytes(remessa.string()), "novo\r\n") << havia;
        EXPECT_EQ(Arquivos(*pasta), (std::vector<std::string>{"CB0101.REM", "atalho.rem"})) << havia;
    }
}

}  // namespace
}  // namespace korva::teste
