#include "host/jobs.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <ostream>

#include "host/host_forms.h"
#include "host/seed/demo_cobranca.h"
#include "host/table_print.h"
#include "platform/base/errors.h"
#include "platform/base/textfile.h"
#include "platform/data/dataset.h"
#include "platform/data/field.h"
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

// The rows of a dataset whose column holds a sequence (a title or an account
// found).
int Preenchidas(data::DataSet& ds, const char* coluna) {
    const data::Field* campo = ds.FindField(coluna);
    if (campo == nullptr) return 0;
    int n = 0;
    for (ds.First(); !ds.Eof(); ds.Next())
        if (!campo->IsNull() && campo->AsFloat() != 0) ++n;
    ds.First();
    return n;
}

// A return file holds detail records when it has lines between its header
// and its trailer. One that cannot be read has none to speak of: the import
// reported it.
bool TemDetalhes(const std::string& caminho) {
    try {
        const TextFileReader arquivo(caminho);
        std::size_t linhas = 0;
        for (std::size_t i = 0; i < arquivo.LineCount(); ++i)
            if (!arquivo.Line(i).empty()) ++linhas;
        return linhas > 2;
    } catch (const Error&) {
        return false;
    }
}

// The file an earlier run left at a remittance's path, held under a second
// name in its folder while the call runs: a refusal replaces the path with
// the empty file it leaves, and a failed call must leave the earlier file as
// it was. Where no second name can be made (a file system without links),
// the file is only compared before and after.
class ArquivoAnterior {
public:
    explicit ArquivoAnterior(const std::string& caminho) {
        namespace fs = std::filesystem;
        std::error_code ec;
        if (::stat(caminho.c_str(), &antes_) != 0 || !S_ISREG(antes_.st_mode)) return;
        existia_ = true;
        caminho_ = caminho;
        destino_ = fs::canonical(caminho, ec);  // a link is followed, as the library does
        if (ec) return;
        for (int i = 0; i < 100; ++i) {
            const fs::path nome = destino_.parent_path() / ("." + destino_.filename().string() + ".anterior." +
                                                            std::to_string(::getpid()) + "." + std::to_string(i));
            if (::link(destino_.c_str(), nome.c_str()) == 0) {
                guarda_ = nome;
                break;
            }
            if (errno != EEXIST) break;
        }
    }
    ~ArquivoAnterior() {
        if (!guarda_.empty()) ::unlink(guarda_.c_str());
    }
    ArquivoAnterior(const ArquivoAnterior&) = delete;
    ArquivoAnterior& operator=(const ArquivoAnterior&) = delete;

    bool Existia() const { return existia_; }
    // Puts the earlier file back; true when the path holds it as it was.
    bool Restaura() {
        if (!guarda_.empty() && ::rename(guarda_.c_str(), destino_.c_str()) == 0) return true;
        struct stat agora {};
        return ::stat(caminho_.c_str(), &agora) == 0 && agora.st_ino == antes_.st_ino &&
               agora.st_dev == antes_.st_dev && agora.st_size == antes_.st_size &&
               agora.st_mtim.tv_sec == antes_.st_mtim.tv_sec && agora.st_mtim.tv_nsec == antes_.st_mtim.tv_nsec;
    }

private:
    bool existia_ = false;
    struct stat antes_ {};
    std::string caminho_;
    std::filesystem::path destino_, guarda_;
};

}  // namespace

void Connect(Context& ctx) {
    ctx.library.DBSyncXE(ConnectionText(ctx.db));
    ctx.library.SetEmpresa(ctx.db.company);
    ctx.out << "conectado: " << ctx.db.path << " (usuário " << ctx.db.user << ", empresa " << ctx.db.company
            << ")\n";
}

bool Run(Context& ctx, const RemessaJob& job) {
    ctx.resumo = "resumo: registros=0 arquivo=-";
    ctx.library.RequireExport(job.export_name, Library::Kind::Remessa);
    RemessaForm f(ctx.connection);
    double bank = job.bank;
    if (job.titles.empty()) {
        // The demo remittance of the export's bank, from the database.
        const db::standin::DemoExportacao* demo = db::standin::DemoDe(job.export_name);
        if (demo == nullptr)
            throw Error(job.export_name + " não tem remessa de demonstração: indique os títulos com --titles");
        if (bank == 0) bank = demo->banco;
        f.OpenTitles(bank, demo->remessa, demo->conta, ctx.db.company);
        ctx.out << job.export_name << ": remessa " << demo->remessa << " do banco " << bank << ", conta "
                << demo->conta << '\n';
    } else {
        f.LoadTitles(job.titles, job.titles_encoding);
        f.SetBank(job.bank);
    }
    f.SetLayout(job.layout);
    f.SetOutput(job.output);
    ctx.out << job.export_name << ": " << f.Titles().RecordCount() << " títulos, layout " << job.layout << ", banco "
            << bank << '\n';
    ArquivoAnterior anterior(job.output);
    if (!Call(ctx, job.export_name, [&] { ctx.library.Remessa(job.export_name, &f.variable); })) {
        // Only a file this run wrote is listed: what is at the path now is
        // either the earlier file or what the refusal left.
        ctx.out << "nenhum arquivo gravado";
        if (anterior.Existia())
            ctx.out << (anterior.Restaura() ? "; o arquivo anterior em " + job.output + " ficou como estava"
                                            : "; o arquivo anterior em " + job.output + " foi alterado");
        ctx.out << '\n';
        return false;
    }
    // Read back only a file: a device (/dev/full reads as endless zeros) is
    // not a remittance.
    std::error_code ec;
    if (std::filesystem::exists(job.output, ec) && !std::filesystem::is_regular_file(job.output, ec)) {
        ctx.out << "arquivo " << job.output << ": não é um arquivo comum, não é lido de volta\n";
        ctx.resumo = "resumo: registros=- arquivo=" + job.output;
        return true;
    }
    const TextFileReader file(job.output);
    ctx.out << "arquivo " << job.output << ": " << file.LineCount() << " registros\n";
    if (!ctx.quiet)
        for (std::size_t i = 0; i < file.LineCount(); ++i) ctx.out << file.Line(i) << '\n';
    ctx.resumo = "resumo: registros=" + std::to_string(file.LineCount()) + " arquivo=" + job.output;
    return true;
}

bool Run(Context& ctx, const RetornoJob& job) {
    ctx.resumo = "resumo: linhas=0 titulos=0 contas=0 descartadas=0 avisos=0";
    ctx.library.RequireExport(job.export_name, Library::Kind::Retorno);
    if (job.file.empty()) throw Error("retorno sem arquivo: informe o arquivo de retorno com --file ARQUIVO");
    RetornoForm f(ctx.connection);
    f.SetFile(job.file);
    f.SetBank(job.bank);
    f.SetAccount(job.account);
    f.SetLayout(job.layout);
    ctx.out << job.export_name << ": " << job.file << ", banco " << job.bank << ", conta " << job.account
            << ", layout " << job.layout << '\n';
    const int avisos_antes = ctx.boxes != nullptr ? ctx.boxes->WarningsShown() : 0;
    bool ok = Call(ctx, job.export_name, [&] { ctx.library.Retorno(job.export_name, &f.variable); });
    const int avisos = (ctx.boxes != nullptr ? ctx.boxes->WarningsShown() : 0) - avisos_antes;
    ctx.out << "progresso: " << f.Progress().Position() << " de " << f.Progress().Max() << '\n';
    if (!ctx.quiet) {
        ctx.out << "cdsRetorno:\n";
        PrintTable(f.cdsRetorno, ctx.out);
        if (!f.cdsErros.IsEmpty()) {
            ctx.out << "cdsErros:\n";
            PrintTable(f.cdsErros, ctx.out);
        }
    }
    const int linhas = f.cdsRetorno.RecordCount();
    ctx.resumo = "resumo: linhas=" + std::to_string(linhas) +
                 " titulos=" + std::to_string(Preenchidas(f.cdsRetorno, "SEQUENCIAL_TITULO_RECEBER")) +
                 " contas=" + std::to_string(Preenchidas(f.cdsRetorno, "SEQUENCIAL_CONTA_CORRENTE")) +
                 " descartadas=" + std::to_string(f.cdsErros.RecordCount()) + " avisos=" + std::to_string(avisos);
    // Nothing imported is a failure when the file had records to import or a
    // warning refused it (its name, its layout, a file with no detail).
    if (ok && linhas == 0 && (avisos > 0 || TemDetalhes(job.file))) {
        ctx.out << job.export_name << ": nenhuma linha importada\n";
        ok = false;
    }
    return ok;
}

}  // namespace korva::host
