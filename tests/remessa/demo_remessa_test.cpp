// The demo database as the host drives it: the host's title query over the
// business tables (its rows and the forms of its columns), and every
// remittance generator writing its demo remittance at every layout item it
// accepts, with no refusal.
#include <gtest/gtest.h>

#include <algorithm>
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
#include "tests/support/scripted_driver.h"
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

const remessa::Gerador* GeradorDe(std::string_view exportacao) {
    const ExportEntry* e = FindExport(exportacao);
    if (e == nullptr) return nullptr;
    for (const remessa::Gerador* g : remessa::Geradores())
        if (g->procedimento == e->procedure) return g;
    return nullptr;
}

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

    // The export's demo remittance as its generator writes it.
    std::string Gera(const DemoExportacao& e) {
        LibrarySession session(*demo_);
        auto f = Form(e);
        const fs::path caminho =
            fs::temp_directory_path() / (std::string(e.exportacao) + "_" + std::to_string(::getpid()) + ".rem");
        f->SetOutput(caminho.string());
        remessa::GeraRemessa(&f->variable, *GeradorDe(e.exportacao));
        std::string arquivo = ReadFileBytes(caminho.string());
        fs::remove(caminho);
        return arquivo;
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
    EXPECT_EQ(l[0].at("VALOR_DESCONTO"), "0000000000000");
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
    EXPECT_EQ(l[2].at("VALOR_DESCONTO"), "0000000000000");  // a discount of 0 %
}

// A title related to two invoices is still one row an instruction, with the
// invoice of the lower key; the totals count it once.
TEST_F(DemoRemessa, ATitleWithTwoInvoicesIsSentOnce) {
    const DemoExportacao& e = *DemoDe("ex_gera_remessa_cobranca_bradesco");
    const int titulo = e.titulo + 1;  // the demo title with an invoice
    demo_->Exec("INSERT INTO KORVA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, NOTA_SAIDA, SERIE, DATA_EMISSAO, "
                "VALOR_TOTAL, CHAVE_ACESSO_NFE) VALUES (:1, '5678', '2', SYSDATE, 120, NULL)",
                {titulo + 900000});
    demo_->Exec("INSERT INTO KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, "
                "SEQUENCIAL_NOTA_SAIDA) VALUES (:1, :2)",
                {titulo, titulo + 900000});
    const auto l = Linhas("ex_gera_remessa_cobranca_bradesco");
    const std::string arquivo = Gera(e);
    demo_->Exec("DELETE FROM KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER WHERE SEQUENCIAL_NOTA_SAIDA = :1",
                {titulo + 900000});
    demo_->Exec("DELETE FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :1", {titulo + 900000});

    ASSERT_EQ(l.size(), 4u);
    for (const auto& linha : l) {
        EXPECT_EQ(linha.at("TOTAL_LINHAS"), "000006");
        EXPECT_EQ(linha.at("QTD_TITULOS"), "3");
        EXPECT_EQ(linha.at("VALOR_TOTAL_TITULOS"), "3116,06");  // 1,234.56 + 980 + 450.75 twice
    }
    EXPECT_EQ(l[1].at("NOTA_SAIDA"), "1234");
    EXPECT_EQ(l[1].at("NOTA_FISCAL"), "1234");
    EXPECT_EQ(l[2].at("SEQUENCIAL_LINHA"), "000004");
    // Header, one detail a row, trailer.
    EXPECT_EQ(std::count(arquivo.begin(), arquivo.end(), '\n'), 6) << arquivo;
}

// The bank's instruction code is the translation's text as it is, a code of
// three digits included.
TEST_F(DemoRemessa, TheInstructionCodeIsTheTranslationsText) {
    demo_->Exec("UPDATE KORVA_FIN.INSTRUCAO_BANCO SET CODIGO_INSTRUCAO = 123 WHERE CODIGO_BANCO = 237 "
                "AND CODIGO_INSTRUCAO_COBRANCA = 4");
    const auto l = Linhas("ex_gera_remessa_cobranca_bradesco");
    demo_->Exec("UPDATE KORVA_FIN.INSTRUCAO_BANCO SET CODIGO_INSTRUCAO = 4 WHERE CODIGO_BANCO = 237 "
                "AND CODIGO_INSTRUCAO_COBRANCA = 4");
    ASSERT_EQ(l.size(), 4u);
    EXPECT_EQ(l[0].at("CODIGO_INSTRUCAO_COBRANCA"), "01");
    EXPECT_EQ(l[3].at("CODIGO_INSTRUCAO_COBRANCA"), "123");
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

// The fine percentage in hundredths, cut as the business system's server cuts
// it: 2.3 % is 0230, though 2.3 * 100 is 229.99999999999997 in binary.
TEST_F(DemoRemessa, BradescosDetailCarriesTheFineAsDecimalArithmeticCutsIt) {
    const DemoExportacao& e = *DemoDe("ex_gera_remessa_cobranca_bradesco");
    const char* multas[] = {"2.3", "4.35", "1.15"};
    for (int i = 0; i < 3; ++i)
        demo_->Exec(std::string("UPDATE KORVA_FIN.TITULO_RECEBER SET MULTA = ") + multas[i] +
                        " WHERE SEQUENCIAL_TITULO_RECEBER = :1",
                    {e.titulo + i});
    const std::string arquivo = Gera(e);
    const char* originais[] = {"2", "2", "0"};
    for (int i = 0; i < 3; ++i)
        demo_->Exec(std::string("UPDATE KORVA_FIN.TITULO_RECEBER SET MULTA = ") + originais[i] +
                        " WHERE SEQUENCIAL_TITULO_RECEBER = :1",
                    {e.titulo + i});
    std::vector<std::string> multas_escritas;
    for (std::size_t p = arquivo.find("\r\n") + 2; p + 400 < arquivo.size(); p += 402)
        if (arquivo[p] == '1') multas_escritas.push_back(arquivo.substr(p + 65, 5));
    EXPECT_EQ(multas_escritas, (std::vector<std::string>{"20230", "20435", "20115", "20115"})) << arquivo;
}

// The rebate-only flag counts what the remittance sends: the third title's
// entry went out before and its write-off waits for approval, so its rebate
// is its one instruction here, and on a discounted wallet Bradesco writes it
// as a rebate (206-218), not added to the discount (180-192).
TEST_F(DemoRemessa, ARebateBesidePendingAndSentInstructionsIsRebateOnly) {
    const DemoExportacao& e = *DemoDe("ex_gera_remessa_cobranca_bradesco");
    const int titulo = e.titulo + 2;
    demo_->Exec("INSERT INTO KORVA_FIN.INSTRUCAO_REMESSA (SEQUENCIAL_REMESSA, SEQUENCIAL_TITULO_RECEBER, "
                "CODIGO_INSTRUCAO_COBRANCA) VALUES (9998, :1, 1)",
                {titulo});
    demo_->Exec("UPDATE KORVA_FIN.CARTEIRA SET TIPO_COBRANCA = 2 WHERE CODIGO_CARTEIRA = :1", {e.conta});
    const auto l = Linhas(std::string(e.exportacao));
    const std::string arquivo = Gera(e);
    demo_->Exec("UPDATE KORVA_FIN.CARTEIRA SET TIPO_COBRANCA = 0 WHERE CODIGO_CARTEIRA = :1", {e.conta});
    demo_->Exec("DELETE FROM KORVA_FIN.INSTRUCAO_REMESSA WHERE SEQUENCIAL_REMESSA = 9998");

    ASSERT_EQ(l.size(), 3u);
    EXPECT_EQ(l[0].at("POSSUE_APENAS_INST_ABATIMENTO"), "0");
    EXPECT_EQ(l[2].at("CODIGO_INSTRUCAO_COBRANCA"), "04");
    EXPECT_EQ(l[2].at("POSSUE_APENAS_INST_ABATIMENTO"), "1");
    const std::size_t inicio = arquivo.find("\r\n", arquivo.find("\r\n", arquivo.find("\r\n") + 2) + 2) + 2;
    ASSERT_LT(inicio + 400, arquivo.size()) << arquivo;
    const std::string detalhe = arquivo.substr(inicio, 400);
    EXPECT_EQ(detalhe.substr(179, 13), "0000000000000") << detalhe;
    EXPECT_EQ(detalhe.substr(205, 13), "0000000001000") << detalhe;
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

// The digits of a nosso número as a whole number's text: what the lookup's
// digit steps compare.
std::string Digitos(const std::string& numero) {
    std::string d;
    for (char ch : numero)
        if (ch >= '0' && ch <= '9' && !(d.empty() && ch == '0')) d.push_back(ch);
    return d;
}

// A return that carries only the number printed on the boleto finds its
// title: for every printed form of the title lookup, the title query's
// NOSSO_NUMERO, given to the lookup without a title key, answers that title.
// The demo's Bradesco remittance serves every bank: its wallet printed by the
// company, its first title moved to the bank a case names. That title's
// number gets no letter for a check digit in any wallet of the cases, so a
// number printed in a bank's form never has the stored digits, and only the
// lookup by the printed number can find it.
TEST_F(DemoRemessa, TheNumberPrintedForEveryBankFindsItsTitleInTheReturn) {
    struct Caso {
        int remessa;                   // the remittance's bank
        int banco;                     // the title's bank, under which its return looks it up
        bool forma_do_banco;           // printed in a form of the bank's, not as stored
        const char* carteira_remessa;  // the wallet's remittance code (null: none, the print code is sent)
        const char* cedente;           // the account's assignor code
    };
    const Caso casos[] = {
        {1, 1, true, nullptr, "123456"},
        {104, 104, true, "14", "123456"},
        {237, 237, true, nullptr, "123456"},
        {237, 237, true, "19", "123456"},  // a remittance wallet other than the print wallet
        {633, 633, true, "19", "123456"},
        {229, 229, true, "19", "123456"},
        {653, 653, true, "19", "123456"},
        {246, 246, false, nullptr, "123456"},  // Bradesco's form only for titles of bank 237
        {348, 348, true, "19", "123456"},
        {224, 224, false, nullptr, "123456"},
        {399, 399, false, nullptr, "123456"},  // printed as stored; found by its digits
        {320, 320, true, nullptr, "123456"},
        {707, 707, true, nullptr, "123456"},
        {409, 409, true, nullptr, "123456"},
        {422, 422, true, nullptr, "123456"},
        {453, 453, true, nullptr, "123456"},
        {745, 745, true, nullptr, "123456"},
        {33, 33, true, nullptr, "123456"},
        {353, 353, true, nullptr, "123456"},
        {4, 4, true, nullptr, "123456"},
        {637, 637, true, nullptr, "123456"},
        {748, 748, true, nullptr, "12345"},
        {748, 748, true, nullptr, nullptr},  // no assignor code: the account number in its place
        {341, 341, false, nullptr, "123456"},  // a bank without a printed form
        // Banks whose titles Bradesco collects: Bradesco's form for a title of
        // bank 237, which their returns look up under 237.
        {246, 237, true, "19", "123456"},
        {224, 237, true, "19", "123456"},
        {329, 237, true, "19", "123456"},
    };
    DemoDatabase demo;
    demo.Exec("INSERT INTO KORVA_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (353, 'SANTANDER BANESPA')");
    demo.Exec("INSERT INTO KORVA_FIN.INSTRUCAO_BANCO (CODIGO_BANCO, CODIGO_INSTRUCAO, CODIGO_INSTRUCAO_COBRANCA) "
              "VALUES (353, 1, 1)");
    const DemoExportacao& e = *DemoDe("ex_gera_remessa_cobranca_bradesco");
    demo.Exec("UPDATE KORVA_FIN.TITULO_RECEBER SET NUMERO_TITULO_BANCO = '00000012345' "
              "WHERE SEQUENCIAL_TITULO_RECEBER = :1",
              {e.titulo});
    const auto conn = demo.Connect();
    LibrarySession session(demo);
    host::RetornoForm retorno(*conn);
    for (const Caso& c : casos) {
        SCOPED_TRACE("remessa " + std::to_string(c.remessa) + ", banco do título " + std::to_string(c.banco) +
                     ", carteira " + (c.carteira_remessa ? c.carteira_remessa : "-") + ", cedente " +
                     (c.cedente ? c.cedente : "-"));
        const auto texto = [](const char* v) { return v ? data::Variant(v) : data::Variant(); };
        demo.Exec("UPDATE KORVA_FIN.TITULO_RECEBER SET CODIGO_BANCO = :1 WHERE SEQUENCIAL_TITULO_RECEBER = :2",
                  {c.banco, e.titulo});
        demo.Exec("UPDATE KORVA_FIN.CARTEIRA SET IMPRIME_BOLETO = 1, CARTEIRA_REMESSA = :1 WHERE CODIGO_CARTEIRA = :2",
                  {texto(c.carteira_remessa), e.conta});
        demo.Exec("UPDATE KORVA_FIN.CONTA_CORRENTE SET CODIGO_CEDENTE = :1 WHERE SEQUENCIAL_CONTA_CORRENTE = :2",
                  {texto(c.cedente), e.conta});
        host::RemessaForm f(*conn);
        f.OpenTitles(c.remessa, e.remessa, e.conta, 1);
        data::DataSet& t = f.Titles();
        t.First();
        ASSERT_FALSE(t.Eof());
        ASSERT_EQ(t.FieldByName("SEQUENCIAL_TITULO_RECEBER").AsFloat(), e.titulo);
        const std::string impresso = t.FieldByName("NOSSO_NUMERO").AsString();
        EXPECT_EQ(Digitos(impresso) != Digitos(t.FieldByName("NUMERO_TITULO_BANCO").AsString()), c.forma_do_banco)
            << impresso;
        EXPECT_EQ(retorno.form.LocalizaTitulo(impresso, c.banco, 0, 0), e.titulo) << impresso;
    }
}

}  // namespace
}  // namespace korva::teste
