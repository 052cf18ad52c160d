// The return importers on any bytes. The input's first byte picks one
// importer of the export table and one layout item it reads (the table
// below, in the export table's order, each importer under each item the host
// offers it); the rest is the return file. The importer runs on the demo
// database, named its own bank (CodigoBancoRetorno), whose titles and
// occurrences the database holds, so that a record gets as far as its bank's
// branches take it. The import may drop records, warn or refuse the file with
// korva::Error; anything else escaping it (another exception, a crash, a
// sanitizer report) is a fault.
//
// A reader joins by its export: the table below is built from it. The seeds
// (fuzz/corpus/retorno) are the demo returns, each behind the byte of its
// importer and item.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "frame/global_library.h"
#include "frame/log_file.h"
#include "fuzz/fuzz_driver.h"
#include "host/exportacoes.h"
#include "host/localiza_titulo_sql.h"
#include "host/seed/demo_cobranca.h"
#include "host/seed/demo_database.h"
#include "include/korva/retorno_form.h"
#include "platform/base/errors.h"
#include "platform/data/memtable.h"
#include "platform/db/query.h"
#include "platform/db/standin/arquivo_retorno.h"
#include "platform/ui/controls.h"
#include "platform/ui/forms.h"
#include "retorno/importadores.h"
#include "tests/support/scripted_driver.h"
#include "tests/support/test_database.h"
#include "tests/support/test_session.h"

namespace korva::fuzz {
namespace {

using Procedimento = void (*)(TF_ArquivoRetornoDetalhe**);

// The returns' exports (subsystem 3), in the table's order.
struct Exportacao {
    const char* nome;
    Procedimento importa;
};
#define KORVA_FUZZ_RETORNO_1(name, procedure)
#define KORVA_FUZZ_RETORNO_2(name, procedure)
#define KORVA_FUZZ_RETORNO_3(name, procedure) {#name, procedure},
#define KORVA_FUZZ_RETORNO_4(name, procedure)
#define KORVA_FUZZ_RETORNO_5(name, procedure)
#define KORVA_EXPORT(name, procedure, subsystem, ordinal, second) KORVA_FUZZ_RETORNO_##subsystem(name, procedure)
const Exportacao kExportacoes[] = {
#include "frame/exports.inc"
};
#undef KORVA_EXPORT

struct Importador {
    Procedimento importa;
    int item;      // the rgLayout item it is run under
    double banco;  // the bank the host names with the file
};

// Every importer under every item the host offers it, with the bank of its
// demo return (of its registration where it has none).
std::vector<Importador> Importadores() {
    std::vector<Importador> todos;
    for (const Exportacao& x : kExportacoes) {
        const host::Exportacao* e = host::ProcuraExportacao(x.nome);
        const db::standin::DemoExportacao* demo = db::standin::DemoDe(x.nome);
        const double banco = demo ? demo->banco : e && e->banco != host::kQualquerBanco ? e->banco : 237;
        for (int item = 0; item < 4; ++item)
            if (e ? host::AceitaItem(*e, item) : item == kLayoutCNAB400) todos.push_back({x.importa, item, banco});
    }
    return todos;
}

// The host's return form over the demo database, built once for the process.
class Ambiente {
public:
    Ambiente() {
        SetLogFolderForTesting(PastaDeTrabalho() + "/log");
        tdb_.Admin().StartTransaction();
        for (const std::string& sql : db::standin::DemoRows()) tdb_.Admin().Execute(sql);
        tdb_.Admin().Commit();
        // The demo registers every bank's return occurrences as well: a return
        // meets the entry, its rejection, the liquidations and the write-off.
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
        form_.CodigoBancoRetorno = imp.banco;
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
    if (size == 0) return 0;
    static const std::vector<Importador> importadores = Importadores();
    static Ambiente* ambiente = new Ambiente();  // lives to the end: the library keeps pointers to it
    const Importador& imp = importadores[data[0] % importadores.size()];
    ambiente->Importa(imp, GravaArquivo("CB010101.RET", data + 1, size - 1));
    return 0;
}
