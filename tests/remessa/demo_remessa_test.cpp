// The demo database as the host drives it: the host's title query over the
// business tables (its rows and the forms of its columns), and every
// remittance generator writing its demo remittance at every layout item it
// accepts, with no refusal.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "frame/export_table.h"
#include "host/host_forms.h"
#include "host/seed/demo_cobranca.h"
#include "host/seed/demo_database.h"
#include "platform/base/textfile.h"
#include "platform/ui/driver.h"
#include "platform/ui/scripted_driver.h"
#include "remessa/lista_geradores.h"
#include "tests/support/test_database.h"
#include "tests/support/test_session.h"

namespace korva::teste {
namespace {

namespace fs = std::filesystem;
using db::standin::DemoDe;
using db::standin::DemoExportacao;

// The demo database: the schema and every area's demo rows.
class DemoDatabase : public db::TestDatabase {
public:
    DemoDatabase() : db::TestDatabase(Storage::File) {
        Admin().StartTransaction();
        for (const std::string& sql : db::standin::DemoRows()) Admin().Execute(sql);
        Admin().Commit();
    }
};

class DemoRemessa : public ::testing::Test {
protected:
    static void SetUpTestSuite() { demo_ = new DemoDatabase; }
    static void TearDownTestSuite() {
        delete demo_;
        demo_ = nullptr;
    }
    void SetUp() override {
        ui::SetDriver(&driver_);
        conn_ = demo_->Connect();
    }
    void TearDown() override { ui::SetDriver(nullptr); }

    // The host's form on the demo remittance of an export.
    std::unique_ptr<host::RemessaForm> Form(const DemoExportacao& e) {
        auto f = std::make_unique<host::RemessaForm>(*conn_);
        f->OpenTitles(e.banco, e.remessa, e.conta, 1);
        return f;
    }
    // The title query's rows: column to text.
    std::vector<std::map<std::string, std::string>> Linhas(const std::string& exportacao) {
        const DemoExportacao* e = DemoDe(exportacao);
        EXPECT_NE(e, nullptr) << exportacao;
        auto f = Form(*e);
        std::vector<std::map<std::string, std::string>> linhas;
        data::DataSet& t = f->Titles();
        for (t.First(); !t.Eof(); t.Next()) {
            std::map<std::string, std::string> l;
            for (int i = 0; i < t.Fields().Count(); ++i) l[t.Fields()[i].FieldName()] = t.Fields()[i].AsString();
            linhas.push_back(std::move(l));
        }
        return linhas;
    }

    static DemoDatabase* demo_;
    ui::ScriptedDriver driver_;
    std::unique_ptr<db::Connection> conn_;
};

DemoDatabase* DemoRemessa::demo_ = nullptr;

// One row an approved instruction that goes to the bank: the three entries
// and the third title's rebate, not its write-off awaiting approval.
TEST_F(DemoRemessa, TitleQueryGivesOneRowAnApprovedInstructionInTheHostsForms) {
    const auto l = Linhas("ex_gera_remessa_cobranca_bradesco");
    ASSERT_EQ(l.size(), 4u);
    const DemoExportacao& e = *DemoDe("ex_gera_remessa_cobranca_bradesco");
    for (std::size_t i = 0; i < l.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(l[i].at("SEQUENCIAL_LINHA"), "00000" + std::to_string(i + 2));
        EXPECT_EQ(l[i].at("TOTAL_LINHAS"), "000006");
        EXPECT_EQ(l[i].at("SEU_NUMERO").size(), 25u);
        EXPECT_EQ(l[i].at("VALOR").size(), 13u);
        EXPECT_EQ(l[i].at("DATA_REMESSA"), "050325");
        EXPECT_EQ(l[i].at("DATA_HORA_REMESSA_240"), "05032025020309");
        EXPECT_EQ(l[i].at("NOME_EMPRESA"), "Comércio de Peças Andrade Ltda");
        EXPECT_EQ(l[i].at("INSCRICAO_EMPRESA"), "12345678000195");
        EXPECT_EQ(l[i].at("QTD_TITULOS"), "3");
    }
    EXPECT_EQ(l[0].at("SEU_NUMERO"), "0000000" + std::to_string(e.conta) + "0000000000" + std::to_string(e.titulo));
    // The first title: a company client with a billing address and phone,
    // no discount percentage, a 2 % fine.
    EXPECT_EQ(l[0].at("VALOR"), "0000000123456");
    EXPECT_EQ(l[0].at("VALOR_DESCONTO"), "");
    EXPECT_EQ(l[0].at("DATA_VENCIMENTO"), "150425");
    EXPECT_EQ(l[0].at("DATA_VENCIMENTO_240"), "15042025");
    EXPECT_EQ(l[0].at("DATA_MULTA"), "160425");
    EXPECT_EQ(l[0].at("DATA_DESCONTO"), "000000");
    EXPECT_EQ(l[0].at("VALOR_MORA_DIARIA"), "0000000000041");
    EXPECT_EQ(l[0].at("PORCENTAGEM_MULTA_CHAR"), "0200");
    EXPECT_EQ(l[0].at("CODIGO_INSTRUCAO_COBRANCA"), "01");
    EXPECT_EQ(l[0].at("TIPO_INSCRICAO_CLIENTE"), "02");
    EXPECT_EQ(l[0].at("CPF_CNPJ_CLIENTE"), "11222333000181");
    EXPECT_EQ(l[0].at("ENDERECO_CLIENTE"), "Rua das Acácias 120");
    EXPECT_EQ(l[0].at("CEP_CLIENTE"), "80240030");
    EXPECT_EQ(l[0].at("FONE_CLIENTE"), "41 33221199");
    EXPECT_EQ(l[0].at("CHAVE_ACESSO_NFE"), "");
    EXPECT_EQ(l[0].at("NOTA_FISCAL"), "DUP1001");
    // The company prints Bradesco's slips: its number with the check digit.
    EXPECT_EQ(l[0].at("IMPRIME_BOLETO"), "1");
    EXPECT_EQ(l[0].at("NOSSO_NUMERO").size(), 12u);
    EXPECT_EQ(l[0].at("NOSSO_NUMERO"), l[0].at("NOSSO_NUMERO_BRADESCO"));
    // The second: a natural person on the main address, whose city comes
    // from the postal-code table; a discount and the invoice.
    EXPECT_EQ(l[1].at("TIPO_INSCRICAO_CLIENTE"), "01");
    EXPECT_EQ(l[1].at("CPF_CNPJ_CLIENTE"), "12345678909");
    EXPECT_EQ(l[1].at("ENDERECO_CLIENTE"), "Av. Sete de Setembro 2500");
    EXPECT_EQ(l[1].at("CIDADE_CLIENTE"), "CURITIBA");
    EXPECT_EQ(l[1].at("VALOR_DESCONTO"), "0000000000980");
    EXPECT_EQ(l[1].at("DATA_DESCONTO"), "200425");
    EXPECT_EQ(l[1].at("CHAVE_ACESSO_NFE").size(), 44u);
    EXPECT_EQ(l[1].at("NOTA_FISCAL"), "1234");
    EXPECT_EQ(l[1].at("VALOR_TOTAL_NOTA_FORMATADO"), "0000000098000");
    // The third: its entry and its rebate, the note's line break a blank.
    EXPECT_EQ(l[2].at("NUMERO_TITULO"), "DUP1003-2");
    EXPECT_EQ(l[3].at("NUMERO_TITULO"), "DUP1003-2");
    EXPECT_EQ(l[2].at("VALOR_ABATIMENTO"), "0000000000000");
    EXPECT_EQ(l[3].at("CODIGO_INSTRUCAO_COBRANCA"), "04");
    EXPECT_EQ(l[3].at("VALOR_ABATIMENTO"), "0000000001000");
    EXPECT_EQ(l[3].at("POSSUE_APENAS_INST_ABATIMENTO"), "0");
    EXPECT_EQ(l[2].at("OBSERVACAO"), "Não receber após 30 dias do vencimento.");
    EXPECT_EQ(l[2].at("PORCENTAGEM_MULTA_CHAR"), "0000");
}

// An instruction the bank may not receive, or one already sent in another
// remittance, is not a row.
TEST_F(DemoRemessa, TitleQueryLeavesOutInstructionsNotToSend) {
    const DemoExportacao& e = *DemoDe("ex_gera_remessa_cobranca_itau_jan00");
    demo_->Exec("UPDATE KORVA_FIN.INSTRUCAO_BANCO SET NAO_ENVIAR = 1 WHERE CODIGO_BANCO = 341 "
                "AND CODIGO_INSTRUCAO_COBRANCA = 4");
    demo_->Exec("INSERT INTO KORVA_FIN.INSTRUCAO_REMESSA (SEQUENCIAL_REMESSA, SEQUENCIAL_TITULO_RECEBER, "
                "CODIGO_INSTRUCAO_COBRANCA) VALUES (9999, :1, 1)",
                {e.titulo});
    const auto l = Linhas("ex_gera_remessa_cobranca_itau_jan00");
    demo_->Exec("UPDATE KORVA_FIN.INSTRUCAO_BANCO SET NAO_ENVIAR = NULL");
    demo_->Exec("DELETE FROM KORVA_FIN.INSTRUCAO_REMESSA WHERE SEQUENCIAL_REMESSA = 9999");
    ASSERT_EQ(l.size(), 2u);
    EXPECT_EQ(l[0].at("NUMERO_TITULO"), "DUP1002-1");
    EXPECT_EQ(l[1].at("NUMERO_TITULO"), "DUP1003-2");
    EXPECT_EQ(l[1].at("TOTAL_LINHAS"), "000004");
    EXPECT_EQ(l[1].at("QTD_TITULOS"), "2");
}

const remessa::Gerador* GeradorDe(std::string_view exportacao) {
    const ExportEntry* e = FindExport(exportacao);
    if (e == nullptr) return nullptr;
    for (const remessa::Gerador* g : remessa::Geradores())
        if (g->procedimento == e->procedure) return g;
    return nullptr;
}

// Every remittance export, at every item its generator writes: the file has
// the header first and the trailer last, every line of its layout's length
// and ended by CR LF, and nothing was refused.
TEST_F(DemoRemessa, EveryRemittanceExportWritesItsDemoFileAtEveryItem) {
    LibrarySession session(*demo_);
    const fs::path pasta = fs::temp_directory_path() / ("demo_remessa_" + std::to_string(::getpid()));
    fs::create_directories(pasta);
    int arquivos = 0;
    for (const DemoExportacao& e : db::standin::DemoExportacoes()) {
        const remessa::Gerador* g = GeradorDe(e.exportacao);
        if (g == nullptr) continue;  // a return export
        for (int item : {kLayoutCNAB240Febraban, kLayoutCNAB400, kLayoutCNAB444}) {
            if (g->le_leiaute ? (g->itens & (1u << item)) == 0 : item != kLayoutCNAB400) continue;
            SCOPED_TRACE(std::string(e.exportacao) + " item " + std::to_string(item));
            ui::ScriptedDriver driver;
            ui::SetDriver(&driver);
            auto f = Form(e);
            f->SetLayout(item);
            const fs::path caminho = pasta / (std::string(e.exportacao) + "_" + std::to_string(item) + ".rem");
            f->SetOutput(caminho.string());
            EXPECT_NO_THROW(remessa::GeraRemessa(&f->variable, *g));
            for (const auto& b : driver.Boxes()) ADD_FAILURE() << b.text;
            ++arquivos;
            const std::string bytes = ReadFileBytes(caminho.string());
            std::vector<std::string> linhas;
            for (std::size_t i = 0; i < bytes.size();) {
                std::size_t fim = bytes.find("\r\n", i);
                if (fim == std::string::npos) {
                    // Only a closing piece without a line end may follow the trailer.
                    EXPECT_FALSE(g->final.empty()) << "sem CR LF no fim";
                    break;
                }
                linhas.push_back(bytes.substr(i, fim - i));
                i = fim + 2;
            }
            // Header, a detail a row at least, trailer.
            EXPECT_GE(linhas.size(), f->Titles().RecordCount() + 2u);
            if (linhas.size() < 3) continue;
            // A CNAB 240 file has its record type at position 8; a CNAB 400
            // one may carry 444-character details (and, on item 2, records).
            const bool cnab240 = linhas.front().size() == 240;
            for (const std::string& l : linhas)
                EXPECT_TRUE(cnab240 ? l.size() == 240 : l.size() == 400 || l.size() == 444) << l.size() << ": " << l;
            const std::size_t tipo = cnab240 ? 7 : 0;
            EXPECT_EQ(linhas.front()[tipo], '0');
            EXPECT_EQ(linhas.back()[tipo], '9');
        }
    }
    fs::remove_all(pasta);
    EXPECT_GE(arquivos, 77);
}

}  // namespace
}  // namespace korva::teste
