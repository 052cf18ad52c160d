// The host stand-in: loads the library as the host program does and drives it.
//
//   korva_host list
//   korva_host demo
//   korva_host remessa <export> [--titles titulos.csv [--titles-cp1252]] --layout 1 [--bank 237] --out remessa.txt
//   korva_host retorno <export> [--file retorno.ret --bank 237 --account 1 --layout 1]
//   korva_host boavista [--walkthrough]
//
// Without --db the run works on a fresh demo database of its own. Boxes and
// dialogs are printed; their answers come from --answer (in order), then from
// the input. A remittance or a return ends with one summary line.
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "frame/role_password.h"
#include "host/boavista.h"
#include "host/console_driver.h"
#include "host/core_dumps.h"
#include "host/demo_retornos.h"
#include "host/environment.h"
#include "host/exportacoes.h"
#include "host/jobs.h"
#include "host/library.h"
#include "host/seed/demo_cobranca.h"
#include "host/sinais.h"
#include "host/table_file.h"
#include "platform/base/errors.h"
#include "platform/base/format.h"
#include "platform/ui/driver.h"

namespace {

korva::ui::ConsoleDriver& HostDriver() {
    static korva::ui::ConsoleDriver driver(std::cin, std::cout);
    return driver;
}

constexpr const char* kOpcoesBanco =
    "opções do banco de dados:\n"
    "  --db ARQUIVO --user NOME --password-file ARQUIVO   um banco existente (sem --db: um banco de\n"
    "                                                     demonstração novo, removido ao fim); com --db,\n"
    "                                                     a variável de ambiente KORVA_ROLE_PASSWORD_FILE\n"
    "                                                     indica o arquivo com a senha do papel\n"
    "  --company N       a empresa (SetEmpresa; padrão 1)\n"
    "  --library CAMINHO a biblioteca (padrão: libcobranca.so na pasta acima da pasta do programa)\n"
    "  --answer RESPOSTA responde a próxima caixa ou diálogo (repetível; depois vem a entrada)\n"
    "  --open-files      abre os arquivos que a biblioteca manda abrir\n"
    "  --keep            mantém a pasta de demonstração e diz onde ficou\n";

struct Comando {
    const char* nome;
    const char* uso;
    const char* texto;
};

// The commands, each with what its --help prints.
constexpr Comando kComandos[] = {
    {"list", "korva_host list",
     "Uma linha por exportação, separada por tabulações: nome, tipo (remessa, retorno ou\n"
     "boavista), código do banco (* quando serve o banco dado com --bank) e os itens de\n"
     "\"Layout do Arquivo\" que aceita (0 CNAB240 Febraban, 1 CNAB 400, 2 CNAB 444,\n"
     "3 CNAB240 Autbank), separados por vírgulas.\n"},
    {"demo", "korva_host demo [opções]",
     "Conecta, gera a remessa Bradesco dos títulos de demonstração e importa o retorno de\n"
     "demonstração.\n"},
    {"remessa",
     "korva_host remessa EXPORTAÇÃO [--titles ARQUIVO.csv [--titles-cp1252] | --columns] [--layout N]\n"
     "                  [--bank N] --out ARQUIVO [--quiet] [opções]",
     "Gera a remessa da exportação em --out.\n"
     "  --titles ARQUIVO.csv  as linhas da consulta de títulos (UTF-8; --titles-cp1252 para CP1252);\n"
     "                        sem ele, a remessa de demonstração do banco da exportação\n"
     "  --columns             grava em --out, em vez da remessa, o modelo de arquivo de títulos do\n"
     "                        layout: as colunas que ele lê, com as linhas da remessa de demonstração\n"
     "  --layout N            o item de \"Layout do Arquivo\" (padrão 1; -1 nenhum)\n"
     "  --bank N              o banco da remessa (padrão: o da exportação em korva_host list)\n"
     "  --quiet               não mostra as linhas do arquivo gravado\n"
     "--out é um arquivo comum, um caminho novo ou a saída padrão (/dev/stdout) quando ela não é\n"
     "um arquivo (um terminal, um pipe); um FIFO, um dispositivo ou o arquivo para onde vai a\n"
     "saída do korva_host é recusado.\n"
     "Termina com \"resumo: registros=N arquivo=CAMINHO\" (com --columns, \"resumo: colunas=N\n"
     "arquivo=CAMINHO\"). Se a remessa falha, um arquivo que já estava em --out fica como estava;\n"
     "num caminho novo a biblioteca deixa um arquivo vazio, e a remessa diz \"arquivo vazio em\n"
     "CAMINHO\".\n"},
    {"retorno",
     "korva_host retorno EXPORTAÇÃO [--file ARQUIVO] [--bank N] [--account N] [--layout N] [--quiet] [opções]",
     "Importa o arquivo de retorno com a exportação.\n"
     "  --file ARQUIVO  o arquivo de retorno (sem ele: o retorno de demonstração da exportação,\n"
     "                  em host/demo/retorno, com o banco, a conta e o layout dele)\n"
     "  --bank N        o banco do retorno (padrão: o da exportação em korva_host list)\n"
     "  --account N     a conta corrente cujos prefixos de arquivo valem (padrão 0: nenhuma,\n"
     "                  o nome do arquivo não é conferido)\n"
     "  --layout N      o item de \"Layout do Arquivo\" (padrão 1)\n"
     "  --quiet         não mostra as tabelas cdsRetorno e cdsErros\n"
     "Depois da tabela cdsRetorno vêm as linhas de cdsErros, quando há (LINHA, MENSAGEM).\n"
     "Termina com \"resumo: linhas=N titulos=T contas=C descartadas=D erros=E avisos=W\": linhas\n"
     "importadas, com título encontrado, com conta encontrada, registros descartados com uma\n"
     "entrada no log, linhas de cdsErros e caixas de advertência mostradas.\n"},
    {"boavista", "korva_host boavista [--walkthrough] [opções]",
     "Abre os formulários da Boa Vista; --walkthrough percorre um lote com os arquivos de\n"
     "demonstração.\n"},
};

const Comando* ProcuraComando(const std::string& nome) {
    for (const Comando& c : kComandos)
        if (nome == c.nome) return &c;
    return nullptr;
}

std::string Uso() {
    std::string t = "uso:";
    for (const Comando& c : kComandos) t += std::string(t == "uso:" ? " " : "     ") + c.uso + '\n';
    return t + "korva_host COMANDO --help explica o comando.\n" +
           "Estado de saída: 0 quando a chamada fez o seu trabalho; 1 quando a biblioteca falhou,\n"
           "mostrou um erro ou recusou o arquivo ou o layout, ou quando um retorno com registros de\n"
           "detalhe não importou nenhuma linha; 2 quando a linha de comando está errada.\n";
}

std::string Ajuda(const Comando* c) {
    if (c == nullptr) return Uso() + kOpcoesBanco;
    std::string t = std::string("uso: ") + c->uso + "\n" + c->texto;
    return std::string(c->nome) == "list" ? t : t + kOpcoesBanco;
}

struct Options {
    std::string command, export_name;
    std::string titles, out, file, db, user, password_file, library;
    int layout = 1;
    double bank = 0, account = 0, company = 1;
    bool layout_given = false, bank_given = false, account_given = false, help = false, quiet = false;
    bool open_files = false, keep = false, titles_cp1252 = false, walkthrough = false, columns = false;
    std::vector<std::string> answers;
};

Options Parse(int argc, char** argv) {
    Options o;
    std::vector<std::string> args(argv + 1, argv + argc);
    std::size_t i = 0;
    auto value = [&](const std::string& opt) -> std::string {
        if (i + 1 >= args.size()) throw korva::Error("falta o valor de " + opt);
        return args[++i];
    };
    auto number = [&](const std::string& opt) { return korva::fmt::StrToFloat(value(opt)); };
    std::vector<std::string> positional;
    for (; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--titles") o.titles = value(a);
        else if (a == "--out") o.out = value(a);
        else if (a == "--file") o.file = value(a);
        else if (a == "--db") o.db = value(a);
        else if (a == "--user") o.user = value(a);
        else if (a == "--password-file") o.password_file = value(a);
        else if (a == "--library") o.library = value(a);
        else if (a == "--layout") o.layout = static_cast<int>(korva::fmt::StrToInt(value(a))), o.layout_given = true;
        else if (a == "--bank") o.bank = number(a), o.bank_given = true;
        else if (a == "--account") o.account = number(a), o.account_given = true;
        else if (a == "--company") o.company = number(a);
        else if (a == "--answer") o.answers.push_back(value(a));
        else if (a == "--open-files") o.open_files = true;
        else if (a == "--keep") o.keep = true;
        else if (a == "--titles-cp1252") o.titles_cp1252 = true;
        else if (a == "--columns") o.columns = true;
        else if (a == "--walkthrough") o.walkthrough = true;
        else if (a == "--quiet") o.quiet = true;
        else if (a == "--help" || a == "-h") o.help = true;
        else if (a.rfind("--", 0) == 0) throw korva::Error("opção desconhecida: " + a);
        else positional.push_back(a);
    }
    if (positional.empty()) {
        if (o.help) return o;
        throw korva::Error("falta o comando");
    }
    o.command = positional[0];
    if (ProcuraComando(o.command) == nullptr) throw korva::Error("comando desconhecido: " + o.command);
    if (o.help) return o;
    if (o.command == "remessa" || o.command == "retorno") {
        if (positional.size() != 2)
            throw korva::Error(o.command + " leva o nome de uma exportação (veja korva_host list)");
        o.export_name = positional[1];
        const korva::host::Exportacao* e = korva::host::ProcuraExportacao(o.export_name);
        const auto tipo = o.command == "remessa" ? korva::host::Tipo::Remessa : korva::host::Tipo::Retorno;
        if (e == nullptr || e->tipo != tipo)
            throw korva::Error(o.export_name + " não é uma exportação de " + o.command + " (veja korva_host list)");
        // The export's own bank, as the host's bank set-up names it.
        // A run on the export's demo remittance or demo return takes the
        // demo's bank.
        const bool demo = o.command == "remessa" ? o.titles.empty() : o.file.empty();
        if (!o.bank_given && !demo) {
            if (e->banco == korva::host::kQualquerBanco)
                throw korva::Error(o.export_name + " serve qualquer banco: informe --bank N");
            o.bank = e->banco;
        }
        if (o.command == "remessa" && o.out.empty()) throw korva::Error("remessa precisa de --out");
        if (o.columns && !o.titles.empty())
            throw korva::Error("--columns tira as colunas da remessa de demonstração: não leva --titles");
    } else if (positional.size() != 1) {
        throw korva::Error(o.command + " não leva argumentos");
    }
    if (o.layout < -1 || o.layout > 3) throw korva::Error("--layout vai de -1 (nenhum) a 3");
    if (!o.db.empty() && (o.user.empty() || o.password_file.empty()))
        throw korva::Error("--db precisa de --user e --password-file");
    return o;
}

// A word of a shell command, quoted when it needs to be.
std::string Palavra(const std::string& w) {
    if (!w.empty() && w.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789/._-=+:,") ==
                          std::string::npos)
        return w;
    std::string q = "'";
    for (char c : w) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

// The command that imports a return of the run on a kept demo database.
std::string ComandoRetorno(const korva::host::DemoEnvironment& demo, const korva::host::RetornoJob& job) {
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) exe = "korva_host";
    // The file the run read, from any folder the command is pasted in.
    std::filesystem::path arquivo = std::filesystem::absolute(job.file, ec);
    if (ec) arquivo = job.file;
    const std::string args[] = {
        exe.string(), "retorno", job.export_name,
        "--db", demo.Db().path, "--user", demo.Db().user, "--password-file", demo.UserPasswordFile().string(),
        "--file", arquivo.string(), "--bank", korva::fmt::FloatToStr(job.bank), "--account",
        korva::fmt::FloatToStr(job.account), "--layout", std::to_string(job.layout)};
    // Only the value of the assignment is quoted: a quoted NAME=value is a
    // command name to the shell.
    std::string cmd = std::string(korva::kRolePasswordSetting) + "=" + Palavra(demo.RolePasswordFile().string());
    for (const std::string& a : args) cmd += " " + Palavra(a);
    return cmd;
}

// The summary a remittance or a return ends with when its job never got to
// say more ("" for the other commands).
std::string ResumoInicial(const Options& o) {
    if (o.command == "remessa") return o.columns ? "resumo: colunas=0 arquivo=-" : "resumo: registros=0 arquivo=-";
    if (o.command == "retorno") return "resumo: linhas=0 titulos=0 contas=0 descartadas=0 erros=0 avisos=0";
    return "";
}

void ImprimeResumo(const std::string& resumo) {
    if (!resumo.empty()) std::cout << resumo << '\n';
}

// The import a kept demo database can run again after the run: the return
// the run imported; for the demo remittance of an export, the demo return
// that answers its account; none for the other runs.
struct Reimportacao {
    std::optional<korva::host::RetornoJob> job;
    const char* titulo = "para importar o retorno outra vez no banco mantido:";
};

std::string PastaRetornos() { return (std::filesystem::path(KORVA_HOST_DATA) / "retorno").string(); }

std::optional<korva::host::RetornoJob> RetornoDaRemessa(const Options& o) {
    const korva::db::standin::DemoExportacao* remessa = korva::db::standin::DemoDe(o.export_name);
    if (!o.titles.empty() || remessa == nullptr) return std::nullopt;
    const std::string pasta = PastaRetornos();
    try {
        for (const korva::host::DemoRetorno& r :
             korva::host::LeIndiceRetornos((std::filesystem::path(pasta) / korva::host::kIndiceRetornos).string()))
            if (r.conta == remessa->conta)
                if (const auto d = korva::host::DemoRetornoDe(pasta, r.exportacao))
                    return korva::host::RetornoJob{d->exportacao, d->arquivo, d->banco, d->conta, d->layout};
    } catch (const korva::Error&) {
        // No index to read: no command to print.
    }
    return std::nullopt;
}

bool Jobs(const Options& o, korva::host::Library& library, const korva::host::Database& db,
          korva::db::Connection& conn, const korva::host::DemoEnvironment* demo, std::string& resumo,
          Reimportacao& reimporta) {
    korva::host::Context ctx{library, db, conn, std::cout, &HostDriver(), o.quiet, resumo};
    // The job's summary, however the job ends.
    struct Copia {
        const korva::host::Context& ctx;
        std::string& resumo;
        ~Copia() { resumo = ctx.resumo; }
    } copia{ctx, resumo};
    if (o.command == "demo") {
        reimporta.job = korva::host::RetornoJob{"ex_importa_retorno_cobranca_bradesco",
                                                (std::filesystem::path(KORVA_HOST_DATA) / "CB151224.RET").string(),
                                                237, 1, 1};
        const std::string work = demo ? demo->Folder().string() : std::string(".");
        return korva::host::RunDemo(ctx, KORVA_HOST_DATA, work);
    }
    if (o.command == "boavista") {
        if (o.walkthrough)
            for (const std::string& a : korva::host::BoaVistaWalkthrough(KORVA_HOST_DATA)) HostDriver().AddAnswer(a);
        return korva::host::Run(ctx, korva::host::BoaVistaJob{KORVA_HOST_DATA});
    }
    korva::host::Connect(ctx);
    if (o.command == "remessa" && o.columns)
        return korva::host::Run(ctx, korva::host::ColunasJob{o.export_name, o.layout, o.out, o.bank});
    if (o.command == "remessa") {
        if (demo != nullptr && o.keep) reimporta.job = RetornoDaRemessa(o);
        reimporta.titulo = "para importar o retorno de demonstração desta remessa no banco mantido:";
        return korva::host::Run(ctx, korva::host::RemessaJob{o.export_name, o.titles, o.layout, o.out, o.bank,
                                                             o.titles_cp1252 ? korva::host::Encoding::Cp1252
                                                                             : korva::host::Encoding::Utf8});
    }
    korva::host::RetornoJob job{o.export_name, o.file, o.bank, o.account, o.layout};
    // Without a file: the export's demo return, for its bank and account in
    // the demo database, under its layout item; what is given still wins.
    if (job.file.empty()) {
        const auto demo_retorno = korva::host::DemoRetornoDe(PastaRetornos(), o.export_name);
        if (!demo_retorno) throw korva::Error(o.export_name + " não tem retorno de demonstração; use --file");
        job.file = demo_retorno->arquivo;
        if (!o.bank_given) job.bank = demo_retorno->banco;
        if (!o.account_given) job.account = demo_retorno->conta;
        if (!o.layout_given) job.layout = demo_retorno->layout;
    }
    reimporta.job = job;
    return korva::host::Run(ctx, job);
}

// One line a registered export: name, kind, bank, items.
int List() {
    for (const korva::host::Exportacao& e : korva::host::Exportacoes()) {
        const std::string banco = e.tipo == korva::host::Tipo::BoaVista ? "-"
                                  : e.banco == korva::host::kQualquerBanco ? "*"
                                                                           : std::to_string(e.banco);
        std::cout << e.nome << '\t' << korva::host::NomeTipo(e.tipo) << '\t' << banco << '\t'
                  << korva::host::TextoItens(e.itens) << '\n';
    }
    return 0;
}

int Main(const Options& o) {
    if (o.help) {
        std::cout << Ajuda(o.command.empty() ? nullptr : ProcuraComando(o.command));
        return 0;
    }
    if (o.command == "list") return List();
    korva::ui::ConsoleDriver& driver = HostDriver();
    for (const std::string& a : o.answers) driver.AddAnswer(a);
    driver.SetLaunchFiles(o.open_files);
    korva::ui::SetDriver(&driver);  // the host's own forms

    std::unique_ptr<korva::host::DemoEnvironment> demo;
    korva::host::Database db;
    if (o.db.empty()) {
        demo = std::make_unique<korva::host::DemoEnvironment>();
        if (o.keep) {
            demo->Keep();
            // Flushed now: a signal may end the run before anything else is.
            std::cout << "pasta de trabalho mantida: " << demo->Folder().string() << std::endl;
        }
        db = demo->Db();
    } else {
        db.path = o.db;
        db.user = o.user;
        db.password = korva::host::ReadPasswordFile(o.password_file);
    }
    db.company = o.company;

    // The host's own connection, for the host form's title query.
    korva::db::Connection conn;
    conn.SetDatabase(db.path);
    conn.SetUserName(db.user);
    conn.SetPassword(db.password);
    conn.Open();
    // The host's session is the business system's too: its numbers are
    // written with the same NLS settings as the library's session.
    conn.Execute("BEGIN KORVA.SET_NLS_PARAMETERS; END;");

    korva::host::Library library(o.library.empty() ? korva::host::DefaultLibraryPath() : o.library);
    std::cout << "biblioteca: " << library.Path() << '\n';
    bool ok = false;
    std::string resumo = ResumoInicial(o);
    Reimportacao reimporta;
    // What the library raises is read and released here, while the library is
    // still loaded: the exception's code lives in the library, and unwinding
    // past ~Library would unload it before what() is called.
    try {
        ok = Jobs(o, library, db, conn, demo.get(), resumo, reimporta);
        library.LibExit();
    } catch (const std::exception& e) {
        std::cout.flush();
        std::cerr << "korva_host: " << korva::host::TextoDoErro(e) << '\n';
        ImprimeResumo(resumo);
        return 1;
    }
    if (demo && o.keep && reimporta.job)
        std::cout << '\n' << reimporta.titulo << "\n  " << ComandoRetorno(*demo, *reimporta.job) << '\n';
    ImprimeResumo(resumo);
    return ok ? 0 : 1;
}

}  // namespace

// The library finds the host's UI driver here, among the program's symbols.
extern "C" __attribute__((visibility("default"))) korva::ui::Driver* korva_host_ui_driver() { return &HostDriver(); }

int main(int argc, char** argv) {
    korva::host::WatchSignals();
    // The run holds the database's password and, through the library, the
    // role's.
    korva::TurnOffCoreDumps();
    Options o;
    try {
        o = Parse(argc, argv);
    } catch (const korva::Error& e) {
        std::cerr << "korva_host: " << e.what() << '\n' << Uso();
        return 2;
    }
    try {
        return Main(o);
    } catch (const std::exception& e) {
        std::cout.flush();
        std::cerr << "korva_host: " << korva::host::TextoDoErro(e) << '\n';
        ImprimeResumo(ResumoInicial(o));
        return 1;
    }
}
