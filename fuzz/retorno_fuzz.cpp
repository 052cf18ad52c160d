// The return importers on any bytes: every importer of the export table
// reads the input as a return file under the layout item it reads (some
// under two), over a stand-in database with a bank, an account, a title and
// the occurrences. The import may drop records, warn or refuse the file with
// korva::Error; anything else escaping it (another exception, a crash, a
// sanitizer report) is a fault.
//
// A reader joins by its export: the table below is built from it.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>

#include "frame/global_library.h"
#include "frame/log_file.h"
#include "fuzz/fuzz_driver.h"
#include "host/localiza_titulo_sql.h"
#include "include/korva/retorno_form.h"
#include "platform/base/errors.h"
#include "platform/data/memtable.h"
#include "platform/db/query.h"
#include "platform/ui/controls.h"
#include "platform/ui/forms.h"
#include "platform/ui/scripted_driver.h"
#include "retorno/importadores.h"
#include "tests/support/retorno_fixture.h"
#include "tests/support/test_database.h"
#include "tests/support/test_session.h"

namespace korva::fuzz {
namespace {

using Procedimento = void (*)(TF_ArquivoRetornoDetalhe**);

// The procedures of the returns' exports (subsystem 3), in the table's order.
#define KORVA_FUZZ_RETORNO_1(procedure)
#define KORVA_FUZZ_RETORNO_2(procedure)
#define KORVA_FUZZ_RETORNO_3(procedure) procedure,
#define KORVA_FUZZ_RETORNO_4(procedure)
#define KORVA_FUZZ_RETORNO_5(procedure)
#define KORVA_EXPORT(name, procedure, subsystem, ordinal, second) KORVA_FUZZ_RETORNO_##subsystem(procedure)
const Procedimento kImportadores[] = {
#include "frame/exports.inc"
};
#undef KORVA_EXPORT

struct Importador {
    Procedimento importa;
    int item;  // the rgLayout item it is run under
};

// Every importer under "CNAB 400"; those that read another item under it too.
const Importador kOutrosItens[] = {
    {ImportaRetornoCobrancaBradesco, kLayoutCNAB444},
    {ImportaRetornoCobrancaCNAB240, kLayoutCNAB240Febraban},
    {ImportaRetornoCobrancaSicoob, kLayoutCNAB240Febraban},
};

// The bank the host names with the file (CodigoBancoRetorno): the one the
// stand-in has occurrences of, so that a record gets as far as they take it.
constexpr double kBanco = 237;

// The host's return form over a seeded stand-in, built once for the process.
class Ambiente {
public:
    Ambiente() {
        SetLogFolderForTesting(PastaDeTrabalho() + "/log");
        fx_.Base();
        fx_.Banco({{"CODIGO_BANCO", 409}, {"NOME", "UNIBANCO"}});
        for (int banco : {237, 409}) {
            fx_.Instrucao(banco, 6, 10, "LIQUIDACAO NORMAL", true);
            fx_.Instrucao(banco, 2, 20, "ENTRADA CONFIRMADA", false);
        }
        fx_.Titulo();
        janela_.reset(ui::CreateForm<ui::Form>(&ui::App(), "F_ArquivoRetornoDetalhe"));
        auto* layout = janela_->Add<ui::RadioGroup>("rgLayout");
        layout->SetItems({"CNAB240 Febraban", "CNAB 400", "CNAB 444", "CNAB240 Autbank"});
        form_.rgLayout = layout;
        form_.ProgressaoImportacao = janela_->Add<ui::ProgressBar>("ProgressaoImportacao");
        db::standin::DefineArquivoRetorno(cdsRetorno_);
        cdsRetorno_.CreateDataSet();
        for (const char* c : {"ID_LOG_RETORNO_ERRO", "ID_LOG_RETORNO", "LINHA"})
            cdsErros_.FieldDefs().Add(c, data::FieldType::Float);
        cdsErros_.FieldDefs().Add("MENSAGEM", data::FieldType::String, 500);
        cdsErros_.CreateDataSet();
        cdsLog_.FieldDefs().Add("ID_LOG_RETORNO", data::FieldType::Float);
        cdsLog_.CreateDataSet();
        qry_.SQL().SetText(host::kSqlLocalizaTitulo);
        form_.cdsRetorno = &cdsRetorno_;
        form_.cdsErros = &cdsErros_;
        form_.cdsLog = &cdsLog_;
        form_.qryLocalizaTitulo = &qry_;
    }

    void Importa(const Importador& imp, const std::string& arquivo) {
        cdsRetorno_.EmptyDataSet();
        cdsErros_.EmptyDataSet();
        form_.NomeArquivoRetorno = arquivo;
        form_.CodigoBancoRetorno = kBanco;
        form_.rgLayout->SetItemIndex(imp.item);
        TF_ArquivoRetornoDetalhe* referencia = &form_;
        try {
            imp.importa(&referencia);
        } catch (const Error&) {
            // A clear refusal (a file that cannot be read, a value the host's
            // own datasets refuse) is an answer, not a fault.
        } catch (const Abort&) {
        }
        // The log of dropped records would grow without end over a run.
        if (++importacoes_ % 1000 == 0) {
            std::error_code ec;
            std::filesystem::remove_all(PastaDeTrabalho() + "/log", ec);
        }
    }

private:
    // First: what the members below leave in the temporary folder goes with it.
    const std::string& pasta_ = PastaDeTrabalho();
    db::TestDatabase tdb_;
    LibrarySession sessao_{tdb_};
    db::standin::RetornoFixture fx_{tdb_.Admin()};
    UsuarioQueConfirma usuario_;
    ui::ScopedDriver escopo_{usuario_};
    std::unique_ptr<ui::Form> janela_;
    data::MemTable cdsRetorno_, cdsErros_, cdsLog_;
    db::Query qry_{Global_Library->DBXConnection};
    TF_ArquivoRetornoDetalhe form_;
    long importacoes_ = 0;
};

}  // namespace
}  // namespace korva::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace korva::fuzz;
    static Ambiente* ambiente = new Ambiente();  // lives to the end: the library keeps pointers to it
    const std::string arquivo = GravaArquivo("CB010101.RET", data, size);
    for (Procedimento p : kImportadores) ambiente->Importa({p, korva::kLayoutCNAB400}, arquivo);
    for (const Importador& imp : kOutrosItens) ambiente->Importa(imp, arquivo);
    return 0;
}
