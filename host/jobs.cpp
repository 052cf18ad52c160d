#include "host/jobs.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string_view>
#include <vector>

#include "host/arquivo_anterior.h"
#include "host/host_forms.h"
#include "host/seed/demo_cobranca.h"
#include "host/table_print.h"
#include "platform/base/errors.h"
#include "platform/base/textfile.h"
#include "platform/data/dataset.h"
#include "platform/data/field.h"
#include "host/console_driver.h"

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

// The records the import dropped with a log entry, as its closing warning
// counts them ("descartados: N"); 0 when no warning counted any.
int Descartados(const std::vector<std::string>& avisos, std::size_t desde) {
    static constexpr std::string_view kContagem = "; descartados: ";
    int n = 0;
    for (std::size_t i = desde; i < avisos.size(); ++i) {
        const std::size_t p = avisos[i].rfind(kContagem);
        if (p != std::string::npos) n += std::atoi(avisos[i].c_str() + p + kContagem.size());
    }
    return n;
}

// A target that is not a file would block the writer (a FIFO nobody reads)
// or take the records away unseen (a device): only a regular file, a new
// path, a folder (which the library refuses with its own message) or the
// standard output.
void ConfereSaida(const std::string& caminho) {
    struct stat st {};
    if (::stat(caminho.c_str(), &st) != 0 || S_ISREG(st.st_mode) || S_ISDIR(st.st_mode)) return;
    struct stat saida {};
    if (::fstat(STDOUT_FILENO, &saida) == 0 && saida.st_dev == st.st_dev && saida.st_ino == st.st_ino) return;
    throw Error("--out " + caminho + " não é um arquivo comum (um FIFO, um dispositivo ou um soquete): " +
                "indique um arquivo ou a saída padrão");
}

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
    ConfereSaida(job.output);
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
        // the earlier file, the empty file the library leaves at a new path,
        // or nothing.
        struct stat agora {};
        if (anterior.Existia())
            ctx.out << "nenhum arquivo gravado"
                    << (anterior.Restaura() ? "; o arquivo anterior em " + job.output + " ficou como estava"
                                            : "; o arquivo anterior em " + job.output + " foi alterado");
        else if (::stat(job.output.c_str(), &agora) == 0 && S_ISREG(agora.st_mode) && agora.st_size == 0)
            ctx.out << "arquivo vazio em " << job.output;
        else
            ctx.out << "nenhum arquivo gravado";
        ctx.out << '\n';
        return false;
    }
    // Read back only a file: the standard output (the one other target let
    // through) cannot be.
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
    ctx.resumo = "resumo: linhas=0 titulos=0 contas=0 descartadas=0 erros=0 avisos=0";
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
    const int descartadas =
        ctx.boxes != nullptr ? Descartados(ctx.boxes->Warnings(), static_cast<std::size_t>(avisos_antes)) : 0;
    ctx.out << "progresso: " << f.Progress().Position() << " de " << f.Progress().Max() << '\n';
    if (!ctx.quiet) {
        ctx.out << "cdsRetorno:\n";
        PrintTable(f.cdsRetorno, ctx.out);
        if (!f.cdsErros.IsEmpty()) {
            ctx.out << "cdsErros:\n";
            PrintTable(f.cdsErros, ctx.out, 500, {"LINHA", "MENSAGEM"});
        }
    }
    const int linhas = f.cdsRetorno.RecordCount();
    ctx.resumo = "resumo: linhas=" + std::to_string(linhas) +
                 " titulos=" + std::to_string(Preenchidas(f.cdsRetorno, "SEQUENCIAL_TITULO_RECEBER")) +
                 " contas=" + std::to_string(Preenchidas(f.cdsRetorno, "SEQUENCIAL_CONTA_CORRENTE")) +
                 " descartadas=" + std::to_string(descartadas) + " erros=" + std::to_string(f.cdsErros.RecordCount()) +
                 " avisos=" + std::to_string(avisos);
    // Nothing imported is a failure when the file had records to import or a
    // warning refused it (its name, its layout, a file with no detail).
    if (ok && linhas == 0 && (avisos > 0 || TemDetalhes(job.file))) {
        ctx.out << job.export_name << ": nenhuma linha importada\n";
        ok = false;
    }
    return ok;
}

}  // namespace korva::host
