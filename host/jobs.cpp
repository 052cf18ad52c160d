#include "host/jobs.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string_view>
#include <utility>
#include <vector>

#include "host/arquivo_anterior.h"
#include "host/console_driver.h"
#include "host/host_forms.h"
#include "host/seed/demo_cobranca.h"
#include "host/table_print.h"
#include "platform/base/errors.h"
#include "platform/base/format.h"
#include "platform/base/textfile.h"
#include "platform/data/dataset.h"
#include "platform/data/field.h"

namespace korva::host {

namespace {

// Runs an export call, letting through what it raises: false, said on the
// output, when the call showed an error box (a refused layout item returns
// normally).
template <class F>
bool SemCaixaDeErro(Context& ctx, const std::string& name, F&& f) {
    const int antes = ctx.boxes != nullptr ? ctx.boxes->ErrorsShown() : 0;
    f();
    if (ctx.boxes == nullptr || ctx.boxes->ErrorsShown() == antes) return true;
    ctx.out << name << ": encerrada com mensagem de erro\n";
    return false;
}

// Runs an export call; what it raises is reported as the host would show it.
template <class F>
bool Call(Context& ctx, const std::string& name, F&& f) {
    try {
        return SemCaixaDeErro(ctx, name, f);
    } catch (const Abort&) {
        ctx.out << name << ": encerrada sem mensagem (abort)\n";
    } catch (const std::exception& e) {
        ctx.out << name << ": erro: " << TextoDoErro(e) << '\n';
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

// Whether st is the file the descriptor writes to.
bool EscreveEm(int descritor, const struct stat& st) {
    struct stat d {};
    return ::fstat(descritor, &d) == 0 && d.st_dev == st.st_dev && d.st_ino == st.st_ino;
}

// A target that is not a file would block the writer (a FIFO nobody reads)
// or take the records away unseen (a device): only a regular file, a new
// path, a folder (which the library refuses with its own message) or the
// standard output when it is no file (a terminal, a pipe). The file this run
// prints to is no target either: the remittance would be renamed over it,
// and the run's own lines, with what the file held, would be lost.
void ConfereSaida(const std::string& caminho) {
    struct stat st {};
    if (::stat(caminho.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return;
    if (S_ISREG(st.st_mode)) {
        using Saida = std::pair<int, const char*>;
        for (const auto& [descritor, nome] :
             {Saida{STDOUT_FILENO, "saída padrão"}, Saida{STDERR_FILENO, "saída de erros"}})
            if (EscreveEm(descritor, st))
                throw Error("--out " + caminho + " é o arquivo da " + nome + " do korva_host: a remessa " +
                            "tomaria o lugar dele e as linhas da execução se perderiam; indique outro arquivo");
        return;
    }
    if (EscreveEm(STDOUT_FILENO, st)) return;
    throw Error("--out " + caminho + " não é um arquivo comum (um FIFO, um dispositivo ou um soquete): " +
                "indique um arquivo ou a saída padrão");
}

// The oldest layouts read the remittance through queries of their own on
// the database, which a title file cannot stand for.
constexpr std::pair<std::string_view, std::string_view> kConsultasProprias[] = {
    {"ex_gera_remessa_cobranca_real", "Q_ArquivoReal"},
    {"ex_gera_remessa_cobranca_itau", "Q_ArquivoItau"},
};

void RecusaConsultaPropria(const std::string& exportacao) {
    for (const auto& [nome, consulta] : kConsultasProprias)
        if (exportacao == nome)
            throw Error(exportacao + " lê a remessa pela sua própria consulta (" + std::string(consulta) +
                        ") no banco de dados, que um arquivo de títulos não dá: gere-a sem --titles");
}

// A title file gives the title rows only: the company's parameters and the
// bank's row come from the database, as without one, and the run stops when
// the database lacks either (a layout that reads them would write their
// fields blank).
void AbreComArquivo(RemessaForm& f, const std::string& exportacao, double banco, double conta, double empresa) {
    RecusaConsultaPropria(exportacao);
    f.OpenSettings(banco, conta, empresa);
    if (f.Q_Parametros.IsEmpty())
        throw Error("a empresa " + fmt::FloatToStr(empresa) +
                    " não tem parâmetros no banco de dados (KORVA_FIN.PARAMETROS): informe-a com --company");
    if (f.Q_Banco.IsEmpty())
        throw Error("o banco " + fmt::FloatToStr(banco) +
                    " não está no banco de dados (KORVA_FIN.BANCO): informe-o com --bank");
}

// The rows of de with only the columns named, of the same types. A table
// holds at least one field: before the first column, one no title query has.
void SoAsColunas(data::DataSet& de, const std::vector<std::string>& colunas, data::MemTable& para) {
    para.Close();
    para.FieldDefs().Clear();
    if (colunas.empty()) para.FieldDefs().Add("_", data::FieldType::Int32);
    for (const std::string& c : colunas) {
        const data::Field& f = de.FieldByName(c);
        para.FieldDefs().Add(f.FieldName(), f.DataType(), f.Size());
    }
    para.CreateDataSet();
    for (de.First(); !de.Eof(); de.Next()) {
        para.Append();
        for (std::size_t i = 0; i < colunas.size(); ++i)
            para.Fields()[static_cast<int>(i)].SetValue(de.FieldByName(colunas[i]).Value());
        para.Post();
    }
    para.First();
    de.First();
}

// The column a generator asked for and the title rows lack, from the
// dataset's message ("qryRemessaCNAB400: Campo 'X' não encontrado"); "" for
// any other failure.
std::string ColunaQueFalta(std::string_view mensagem) {
    static constexpr std::string_view kAntes = "Campo '", kDepois = "' não encontrado";
    const std::size_t de = mensagem.find(kAntes);
    if (de == std::string_view::npos) return {};
    const std::size_t ate = mensagem.find(kDepois, de + kAntes.size());
    if (ate == std::string_view::npos) return {};
    return std::string(mensagem.substr(de + kAntes.size(), ate - de - kAntes.size()));
}

}  // namespace

std::string TextoDoErro(const std::exception& e) {
    const std::string causa = CauseOf(e);
    return causa.empty() ? std::string(e.what()) : std::string(e.what()) + "\n  causa: " + causa;
}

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
        AbreComArquivo(f, job.export_name, job.bank, 0, ctx.db.company);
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

bool Run(Context& ctx, const ColunasJob& job) {
    ctx.resumo = "resumo: colunas=0 arquivo=-";
    ctx.library.RequireExport(job.export_name, Library::Kind::Remessa);
    ConfereSaida(job.output);
    RecusaConsultaPropria(job.export_name);
    const db::standin::DemoExportacao* demo = db::standin::DemoDe(job.export_name);
    if (demo == nullptr) throw Error(job.export_name + " não tem remessa de demonstração de que tirar as colunas");
    const double bank = job.bank != 0 ? job.bank : demo->banco;
    RemessaForm completa(ctx.connection);
    completa.OpenTitles(bank, demo->remessa, demo->conta, ctx.db.company);
    data::DataSet& todas = completa.Titles();

    // The generator's trial files, in a folder of this run's own.
    const PastaTemporaria pasta("korva_colunas");
    const std::string prova = (pasta.Caminho() / "prova.rem").string();
    // False when the generator refused with an error box (a layout item the
    // export has not): no template, as no remittance.
    const auto gera = [&](RemessaForm& f) {
        f.form.qryRemessaCNAB400 = &f.titulos;
        f.SetBank(bank);
        AbreComArquivo(f, job.export_name, bank, demo->conta, ctx.db.company);
        f.SetLayout(job.layout);
        f.SetOutput(prova);
        return SemCaixaDeErro(ctx, job.export_name, [&] { ctx.library.Remessa(job.export_name, &f.variable); });
    };
    std::vector<std::string> colunas;
    for (;;) {
        RemessaForm f(ctx.connection);
        SoAsColunas(todas, colunas, f.titulos);
        try {
            if (!gera(f)) return false;
            break;
        } catch (const std::exception& e) {
            const data::Field* campo = todas.FindField(ColunaQueFalta(e.what()));
            if (campo == nullptr || std::find(colunas.begin(), colunas.end(), campo->FieldName()) != colunas.end())
                throw Error(job.export_name + ": " + e.what());
            colunas.push_back(campo->FieldName());
        }
    }
    // The template as a title file, its columns in the title query's order,
    // proved by the generator once more.
    std::sort(colunas.begin(), colunas.end(), [&](const std::string& a, const std::string& b) {
        return todas.FieldByName(a).Index() < todas.FieldByName(b).Index();
    });
    const std::string texto = TableFileText(todas, colunas);
    {
        RemessaForm f(ctx.connection);
        LoadTableText(texto, f.titulos);
        if (!gera(f)) return false;
    }
    TextFileWriter w(job.output);
    w.WriteBytes(texto);
    w.Close();
    ctx.out << job.export_name << ", layout " << job.layout << ": " << colunas.size() << " colunas lidas, "
            << todas.RecordCount() << " linhas da remessa de demonstração, em " << job.output << '\n';
    ctx.resumo = "resumo: colunas=" + std::to_string(colunas.size()) + " arquivo=" + job.output;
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
