#include "host/jobs.h"

#include <filesystem>
#include <ostream>

#include "host/host_forms.h"
#include "host/table_print.h"
#include "platform/base/errors.h"
#include "platform/base/textfile.h"
#include "platform/db/standin/demo_cobranca.h"
#include "platform/ui/console_driver.h"

namespace korva::host {

namespace {

// Runs an export call; what it raises is reported as the host would show it.
template <class F>
bool Call(Context& ctx, const std::string& name, F&& f) {
    const int antes = ctx.boxes != nullptr ? ctx.boxes->ErrorsShown() : 0;
    try {
        f();
        if (ctx.boxes == nullptr || ctx.boxes->ErrorsShown() == antes) return true;
        ctx.out << name << ": encerrada com mensagem de erro\n";
    } catch (const Abort&) {
        ctx.out << name << ": encerrada sem mensagem (abort)\n";
    } catch (const std::exception& e) {
        ctx.out << name << ": erro: " << e.what() << '\n';
    }
    return false;
}

}  // namespace

void Connect(Context& ctx) {
    ctx.library.DBSyncXE(ConnectionText(ctx.db));
    ctx.library.SetEmpresa(ctx.db.company);
    ctx.out << "conectado: " << ctx.db.path << " (usuário " << ctx.db.user << ", empresa " << ctx.db.company
            << ")\n";
}

bool Run(Context& ctx, const RemessaJob& job) {
    ctx.library.RequireExport(job.export_name, Library::Kind::Remessa);
    RemessaForm f(ctx.connection);
    if (job.titles.empty()) {
        // The demo remittance of the export's bank, from the database.
        const db::standin::DemoExportacao* demo = db::standin::DemoDe(job.export_name);
        if (demo == nullptr)
            throw Error(job.export_name + " não tem remessa de demonstração: indique os títulos com --titles");
        const double bank = job.bank != 0 ? job.bank : demo->banco;
        f.OpenTitles(bank, demo->remessa, demo->conta, ctx.db.company);
        ctx.out << job.export_name << ": remessa " << demo->remessa << " do banco " << bank << ", conta "
                << demo->conta << '\n';
    } else {
        f.LoadTitles(job.titles, job.titles_encoding);
        f.SetBank(job.bank);
    }
    f.SetLayout(job.layout);
    f.SetOutput(job.output);
    ctx.out << job.export_name << ": " << f.Titles().RecordCount() << " títulos, layout " << job.layout << '\n';
    const bool ok = Call(ctx, job.export_name, [&] { ctx.library.Remessa(job.export_name, &f.variable); });
    // Read back only a file: a device (/dev/full reads as endless zeros) is
    // not a remittance.
    std::error_code ec;
    if (std::filesystem::exists(job.output, ec) && !std::filesystem::is_regular_file(job.output, ec)) {
        ctx.out << "arquivo " << job.output << ": não é um arquivo comum, não é lido de volta\n";
        return ok;
    }
    try {
        const TextFileReader file(job.output);
        ctx.out << "arquivo " << job.output << ": " << file.LineCount() << " registros\n";
        for (std::size_t i = 0; i < file.LineCount(); ++i) ctx.out << file.Line(i) << '\n';
    } catch (const IoError&) {
        ctx.out << "arquivo " << job.output << ": não foi criado\n";
    }
    return ok;
}

bool Run(Context& ctx, const RetornoJob& job) {
    ctx.library.RequireExport(job.export_name, Library::Kind::Retorno);
    RetornoForm f(ctx.connection);
    f.SetFile(job.file);
    f.SetBank(job.bank);
    f.SetAccount(job.account);
    f.SetLayout(job.layout);
    ctx.out << job.export_name << ": " << job.file << ", banco " << job.bank << ", conta " << job.account
            << ", layout " << job.layout << '\n';
    const bool ok = Call(ctx, job.export_name, [&] { ctx.library.Retorno(job.export_name, &f.variable); });
    ctx.out << "progresso: " << f.Progress().Position() << " de " << f.Progress().Max() << '\n';
    ctx.out << "cdsRetorno:\n";
    PrintTable(f.cdsRetorno, ctx.out);
    if (!f.cdsErros.IsEmpty()) {
        ctx.out << "cdsErros:\n";
        PrintTable(f.cdsErros, ctx.out);
    }
    return ok;
}

}  // namespace korva::host
