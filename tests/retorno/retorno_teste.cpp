/*
 * Builds the setting in which the return-import tests run: a temporary folder that also holds the
 * log, a seeded database, a form with its layout radio group and progress bar, in-memory datasets
 * for rows, errors and log, and the host's title query on a connection of its own. Detalhe::Texto
 * lays out one detail record, Arquivo writes test files, and Importa points the form at a file and
 * a layout, then runs an importer through the form pointer. ConfereMensagens drives one importer
 * through the name and layout warnings. The destructor removes the folder and requires the
 * scripted user's verdict to be empty.
 */
#include "tests/retorno/retorno_teste.h"

#include <algorithm>
#include <fstream>
#include <random>
#include <sstream>

#include "host/localiza_titulo_sql.h"
#include "platform/base/cp1252.h"
#include "platform/base/textfile.h"

namespace korva::teste {

namespace {

// Left-pads with zeros to n digits, e.g. Zeros(42, 5) gives "00042"; a number longer than n comes
// back whole.
std::string Zeros(long long v, std::size_t n) {
    std::string s = std::to_string(v);
    return std::string(n > s.size() ? n - s.size() : 0, '0') + s;
}

}  // namespace

std::string Detalhe::Texto(std::size_t tamanho) const {
    // Column 38 takes the 10-digit account followed by the 15-digit title, columns 38 to 62.
    Campos c = {{1, "1"},
                {38, Zeros(conta, 10) + Zeros(titulo, 15)},
                {71, nosso_numero},
                {109, ocorrencia},
                {111, data},
                {254, Zeros(pago_centavos, 13)},
                {296, credito},
                {319, motivos},
                {395, Zeros(linha, 6)}};
    // Linha writes the fields in order, so an entry in outros that overlaps a default field
    // overwrites it.
    c.insert(c.end(), outros.begin(), outros.end());
    // The record is built at 400 columns or more so that every default field fits, then the first
    // tamanho characters are kept.
    return std::string(utf8::Left(Linha(c, std::max<std::size_t>(tamanho, 400)), tamanho));
}

std::unique_ptr<db::Connection> ConexaoDoHost(const db::TestDatabase& tdb) {
    auto c = std::make_unique<db::Connection>();
    tdb.Configure(*c);
    c->Open();
    c->Execute("BEGIN KORVA.SET_NLS_PARAMETERS; END;");
    return c;
}

RetornoTeste::RetornoTeste(db::TestDatabase::Storage storage) : tdb(storage) {
    std::random_device rd;
    // The random suffix gives each fixture its own folder, so tests that run at once do not share
    // files or logs.
    pasta = std::filesystem::temp_directory_path() / ("korva-retorno-" + std::to_string(rd()));
    std::filesystem::create_directories(pasta);
    // The log goes under the test folder, where Log reads it and the destructor removes it.
    SetLogFolderForTesting((pasta / "log").string());

    fx.Base();
    janela = ui::CreateForm<ui::Form>(&ui::App(), "F_ArquivoRetornoDetalhe");
    auto* layout = janela->Add<ui::RadioGroup>("rgLayout");
    layout->SetItems({"CNAB240 Febraban", "CNAB 400", "CNAB 444", "CNAB240 Autbank"});
    // Items follow the order of the list above, so each test starts on CNAB 400.
    layout->SetItemIndex(kLayoutCNAB400);
    form.rgLayout = layout;
    form.ProgressaoImportacao = janela->Add<ui::ProgressBar>("ProgressaoImportacao");

    db::standin::DefineArquivoRetorno(cdsRetorno);
    cdsRetorno.CreateDataSet();
    for (const char* c : {"ID_LOG_RETORNO_ERRO", "ID_LOG_RETORNO", "LINHA"})
        cdsErros.FieldDefs().Add(c, data::FieldType::Float);
    cdsErros.FieldDefs().Add("MENSAGEM", data::FieldType::String, 500);
    cdsErros.CreateDataSet();
    cdsLog.FieldDefs().Add("ID_LOG_RETORNO", data::FieldType::Float);
    cdsLog.CreateDataSet();
    qryLocalizaTitulo.SQL().SetText(host::kSqlLocalizaTitulo);

    form.cdsRetorno = &cdsRetorno;
    form.cdsErros = &cdsErros;
    form.cdsLog = &cdsLog;
    form.qryLocalizaTitulo = &qryLocalizaTitulo;
    form.CodigoBancoRetorno = 237;
}

RetornoTeste::~RetornoTeste() {
    // The logging folder is reset before the folder is removed, so nothing is written into a
    // deleted path.
    delete janela;
    SetLogFolderForTesting({});
    std::error_code ec;
    // The error_code overload keeps a failed removal from throwing out of a destructor.
    std::filesystem::remove_all(pasta, ec);
    EXPECT_EQ(usuario.Verdict(), "");
}

std::string RetornoTeste::Arquivo(const std::string& nome, const std::vector<std::string>& linhas) {
    const std::string caminho = (pasta / nome).string();
    TextFileWriter w(caminho);
    for (const std::string& l : linhas) w.WriteLine(l);
    w.Close();
    return caminho;
}

void RetornoTeste::Importa(void (*procedimento)(TF_ArquivoRetornoDetalhe**), const std::string& arquivo,
                           int item) {
    form.NomeArquivoRetorno = arquivo;
    form.rgLayout->SetItemIndex(item);
    procedimento(&referencia);
}

void RetornoTeste::ConfereMensagens(void (*procedimento)(TF_ArquivoRetornoDetalhe**), const std::string& msg_nome,
                                    const std::string& msg_layout, const std::string& recusado,
                                    const std::string& aceito) {
    // Every bank now requires the prefix CB and the extension RET, and the account enforces it.
    tdb.Exec("UPDATE KORVA_FIN.BANCO SET PREFIXO_RETORNO = 'CB', EXTENSAO_RETORNO = 'RET'");
    tdb.Exec("UPDATE KORVA_FIN.CONTA_CORRENTE SET VALIDA_PREFIXO_EXT_RETORNO = 1");
    cdsRetorno.EmptyDataSet();
    form.ContaCorrenteRetorno = 1;
    // Each answer is queued before the call that shows its message.
    usuario.Answer(1, msg_nome + "\rVerifique os prefixos e extensões de retorno, cadastrados no Banco.");
    // The refused name must end the import with Abort after the two-line warning.
    EXPECT_THROW(Importa(procedimento, recusado), Abort) << msg_nome;
    form.ContaCorrenteRetorno = 0;
    usuario.Answer(1, msg_layout);
    // Only item 0 shows the queued layout message; items 2 and 3 read nothing and say nothing.
    Importa(procedimento, aceito, kLayoutCNAB240Febraban);
    Importa(procedimento, aceito, kLayoutCNAB444);
    Importa(procedimento, aceito, kLayoutCNAB240Autbank);
    EXPECT_EQ(Linhas(), 0) << msg_layout;
    // cdsRetorno is not emptied between calls, so the count going from 0 to 1 shows that only CNAB
    // 400 posts the detail.
    Importa(procedimento, aceito, kLayoutCNAB400);
    EXPECT_EQ(Linhas(), 1) << msg_layout;
    ASSERT_EQ(usuario.Verdict(), "") << msg_layout;
}

std::string RetornoTeste::Log() const {
    std::string tudo;
    std::error_code ec;
    // With error_code, a missing log folder gives an empty string instead of an exception.
    for (const auto& e : std::filesystem::directory_iterator(pasta / "log", ec)) {
        std::ifstream f(e.path(), std::ios::binary);
        std::stringstream s;
        s << f.rdbuf();
        // Log files are read as raw bytes and converted from CP1252.
        tudo += cp1252::ToUtf8(s.str());
    }
    return tudo;
}

}  // namespace korva::teste
