// Banco Paulista: the message record from the title's newest boleto text in
// the business system, its lines split at line breaks and "*", and the
// generator's line counter over details and messages.
#include <gtest/gtest.h>

#include <filesystem>

#include "frame/global_library.h"
#include "frame/log_file.h"
#include "platform/base/errors.h"
#include "platform/base/textfile.h"
#include "remessa/lista_geradores.h"
#include "remessa/paulista.h"
#include "tests/remessa/titulos.h"
#include "tests/support/test_database.h"
#include "tests/support/test_session.h"

namespace korva::teste {
namespace {

// Passes only when Diferenca finds nothing between the expected file and the generated one.
#define EXPECT_FILE(nome, obtido) EXPECT_EQ(Diferenca(Esperado(nome), obtido), "")

using remessa::paulista::SeparaLinhasMensagem;
using Linhas = std::array<std::string, remessa::paulista::kLinhasMensagem>;

// Title 101 has two boleto texts (the newer one has a CR LF, "*", "**", a tab
// and an accent), 103 one without text, 104 seven pieces; 102 none.
struct Base {
    db::TestDatabase tdb;
    LibrarySession sessao{tdb};
    // Each process gets its own log folder.
    std::filesystem::path log = std::filesystem::temp_directory_path() / ("paulista_" + std::to_string(::getpid()));

    Base() {
        SetLogFolderForTesting(log.string() + "/");
        Boleto(101, "Texto antigo", 45000);
        // DATA_CRIACAO 45001.5 is after 45000, so this is the newest text of title 101.
        Boleto(101, "Linha um\r\nLinha dois*Linha três com\ttab**quatro*", 45001.5);
        // Title 103's row has a null text.
        Boleto(103, data::Variant(), 45001);
        Boleto(104, "a*b*c*d*e*f*g", 45001);
    }
    ~Base() {
        SetLogFolderForTesting("");
        std::filesystem::remove_all(log);
    }
    void Boleto(int titulo, data::Variant texto, double criacao) {
        tdb.Insert("KORVA_FIN.TITULO_RECEBER_BOLETO", {{"SEQUENCIAL_TITULO_RECEBER", titulo},
                                                      {"MENSAGEM_COMPLETA", std::move(texto)},
                                                      {"DATA_CRIACAO", data::Variant::FromDateTime(criacao)}});
    }
    // False when nothing was logged and the folder was never created; otherwise any log file
    // containing the text counts.
    bool Registrado(const std::string& texto) const {
        if (!std::filesystem::exists(log)) return false;
        for (const auto& f : std::filesystem::directory_iterator(log))
            if (ReadFileBytes(f.path().string()).find(texto) != std::string::npos) return true;
        return false;
    }
};

// Title 102 has no boleto row. Title 104 has seven pieces, more than fit in the message.
void TitulosPaulista(Titulos& t) {
    t.Linha({{"SEQUENCIAL_TITULO_RECEBER", "101"},
             {"TIPO_CNPJ_REMESSA", "E"},
             {"NOME_BANCO", "Banco Paulista S/A"},
             {"ACEITE_COBRANCA", "s"},
             {"IMPRIME_SACADOR_AVALISTA", 1},
             {"SEU_NUMERO", "1234567890123456789012345"},
             {"VALOR_DESCONTO", "0000000000150"},
             {"DATA_DESCONTO", "100424"},
             {"NUMERO_TITULO", "1001"}})
        .Linha({{"SEQUENCIAL_TITULO_RECEBER", "102"},
                {"NOME_BANCO", "Banco Paulista S/A"},
                {"RAZAO_SOCIAL_CLIENTE", "Distribuidora São João de Materiais Elétricos Ltda"}})
        .Linha({{"SEQUENCIAL_TITULO_RECEBER", "103"}, {"NOME_BANCO", "Banco Paulista S/A"}})
        .Linha({{"SEQUENCIAL_TITULO_RECEBER", "104"}, {"NOME_BANCO", "Banco Paulista S/A"}, {"ACEITE_COBRANCA", "S"}});
}

// Title 103's row with a null text still gets a message record. Only 102, with no row, does not.
// Record numbers run on across details and messages up to the trailer.
TEST(Paulista, WritesAMessageRecordAfterTheDetailOfATitleWithABoletoText) {
    Base b;
    Cenario c;
    TitulosPaulista(c.titulos);
    const std::string arquivo = c.Gera(GeraRemessaCobrancaPaulista);
    EXPECT_FILE("paulista.rem", arquivo);
    // 102 has no boleto text: no message, and the next detail takes the next number.
    EXPECT_EQ(TiposNumeros(arquivo), (std::vector<std::string>{"0 000001", "1 000002", "2 000003", "1 000004",
                                                               "1 000005", "2 000006", "1 000007", "2 000008",
                                                               "9 000009"}));
}

// CR, LF, CR LF and "*" all split lines. Runs of separators and leading or trailing ones leave no
// empty line. Pieces past the fifth are dropped, and unused slots are empty.
TEST(Paulista, MessageLines) {
    const struct {
        const char* texto;
        Linhas linhas;
    } casos[] = {
        {"Um*Dois", {"Um", "Dois", "", "", ""}},
        {"Um\r\nDois", {"Um", "Dois", "", "", ""}},
        {"Um**Dois", {"Um", "Dois", "", "", ""}},
        {"Um\rDois\nTrês", {"Um", "Dois", "Três", "", ""}},
        {"1*2*3*4*5*6*7", {"1", "2", "3", "4", "5"}},
        {"*Um***Dois*", {"Um", "Dois", "", "", ""}},
        {"", {"", "", "", "", ""}},
        {"Sem quebra", {"Sem quebra", "", "", "", ""}},
        // Any other control character left after the split becomes a blank.
        {"Um\tdois*Três\x01quatro", {"Um dois", "Três quatro", "", "", ""}},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.texto);
        EXPECT_EQ(SeparaLinhasMensagem(k.texto), k.linhas);
    }
}

// The company name appears at 47-76 only for exactly "E". Lowercase "e" and null give the bank's
// name, upper-cased and padded to 30.
TEST(Paulista, HeaderNamesTheCompanyOnlyInCompanyMode) {
    Base b;
    const struct {
        data::Variant modo;
        const char* nome;
    } casos[] = {
        {"E", "COMeRCIO DE PEcAS ANDRADE LTDA"},
        {"N", "BANCO PAULISTA S/A            "},
        {"e", "BANCO PAULISTA S/A            "},
        {data::Variant(), "BANCO PAULISTA S/A            "},
    };
    // A fresh Cenario for each mode, so the headers do not mix.
    for (const auto& k : casos) {
        Cenario c;
        c.titulos.Linha({{"TIPO_CNPJ_REMESSA", k.modo}, {"NOME_BANCO", "Banco Paulista S/A"}});
        EXPECT_EQ(Trecho(c.Gera(GeraRemessaCobrancaPaulista), 1, 47, 76), k.nome);
    }
}

TEST(Paulista, TitleWithoutKeyGetsNoMessage) {
    Base b;
    Cenario c;
    // A null key and key "0" both give details with no message records.
    c.titulos.Linha({{"SEQUENCIAL_TITULO_RECEBER", data::Variant()}}).Linha({{"SEQUENCIAL_TITULO_RECEBER", "0"}});
    EXPECT_EQ(TiposNumeros(c.Gera(GeraRemessaCobrancaPaulista)),
              (std::vector<std::string>{"0 000001", "1 000002", "1 000003", "9 000004"}));
}

// A lookup that fails leaves the titles without their messages and is
// logged; a database that is gone ends the call, with no file half written.
TEST(Paulista, FailingLookup) {
    {
        // With the boleto table dropped, the four titles get only detail records, numbered 2-5,
        // and the failure is logged naming the table.
        Base b;
        b.tdb.Exec("DROP TABLE KORVA_FIN.TITULO_RECEBER_BOLETO");
        Cenario c;
        TitulosPaulista(c.titulos);
        EXPECT_EQ(TiposNumeros(c.Gera(GeraRemessaCobrancaPaulista)),
                  (std::vector<std::string>{"0 000001", "1 000002", "1 000003", "1 000004", "1 000005", "9 000006"}));
        EXPECT_TRUE(b.Registrado("TITULO_RECEBER_BOLETO"));
    }
    {
        Base b;
        // With the connection closed, generation throws DatabaseUnavailable and the output file
        // stays empty.
        Global_Library->DBXConnection->Close();
        Cenario c;
        TitulosPaulista(c.titulos);
        EXPECT_THROW(c.Gera(GeraRemessaCobrancaPaulista), DatabaseUnavailable);
        EXPECT_EQ(ReadFileBytes(c.Caminho()), "");
    }
}

}  // namespace
}  // namespace korva::teste
