// The host stand-in: loads the library as the host program does and drives it.
//
//   korva_host demo
//   korva_host remessa <export> --titles titulos.csv [--titles-cp1252] --layout 1 --bank 237 --out remessa.txt
//   korva_host retorno <export> [--file retorno.ret --bank 237 --account 1 --layout 1]
//   korva_host boavista [--walkthrough]
//
// Without --db the run works on a fresh demo database of its own. Boxes and
// dialogs are printed; their answers come from --answer (in order), then from
// the input.
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "frame/role_password.h"
#include "host/boavista.h"
#include "host/demo_retornos.h"
#include "host/environment.h"
#include "host/jobs.h"
#include "host/library.h"
#include "host/table_file.h"
#include "platform/base/errors.h"
#include "platform/base/format.h"
#include "platform/ui/console_driver.h"
#include "platform/ui/driver.h"

namespace {

korva::ui::ConsoleDriver& HostDriver() {
    static korva::ui::ConsoleDriver driver(std::cin, std::cout);
    return driver;
}

constexpr const char* kUsage =
    "uso: korva_host demo [opções]\n"
    "     korva_host remessa <exportação> --titles ARQUIVO.csv [--titles-cp1252] [--layout N] [--bank N] --out ARQUIVO\n"
    "     korva_host retorno <exportação> [--file ARQUIVO] [--bank N] [--account N] [--layout N]\n"
    "     korva_host boavista [--walkthrough]\n"
    "opções: --db ARQUIVO --user NOME --password-file ARQUIVO (um banco existente)\n"
    "        --company N  --library CAMINHO  --answer RESPOSTA (repetível)  --open-files  --keep\n";

struct Options {
    std::string command, export_name;
    std::string titles, out, file, db, user, password_file, library;
    int layout = 1;
    double bank = 0, account = 0, company = 1;
    bool layout_given = false, bank_given = false, account_given = false;
    bool open_files = false, keep = false, titles_cp1252 = false, walkthrough = false;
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
        else if (a == "--walkthrough") o.walkthrough = true;
        else if (a.rfind("--", 0) == 0) throw korva::Error("opção desconhecida: " + a);
        else positional.push_back(a);
    }
    if (positional.empty()) throw korva::Error("falta o comando");
    o.command = positional[0];
    if (o.command == "demo" || o.command == "boavista") {
        if (positional.size() != 1) throw korva::Error(o.command + " não leva argumentos");
    } else if (o.command == "remessa" || o.command == "retorno") {
        if (positional.size() != 2) throw korva::Error(o.command + " leva o nome de uma exportação");
        o.export_name = positional[1];
        if (o.command == "remessa" && (o.titles.empty() || o.out.empty()))
            throw korva::Error("remessa precisa de --titles e --out");
    } else {
        throw korva::Error("comando desconhecido: " + o.command);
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

// The command that imports the demo's return again on a kept demo database.
std::string ComandoRetorno(const korva::host::DemoEnvironment& demo) {
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) exe = "korva_host";
    const std::string args[] = {
        exe.string(), "retorno", "ex_importa_retorno_cobranca_bradesco",
        "--db", demo.Db().path, "--user", demo.Db().user, "--password-file", demo.UserPasswordFile().string(),
        "--file", (std::filesystem::path(KORVA_HOST_DATA) / "CB151224.RET").string(),
        "--bank", "237", "--account", "1", "--layout", "1"};
    // Only the value of the assignment is quoted: a quoted NAME=value is a
    // command name to the shell.
    std::string cmd = std::string(korva::kRolePasswordSetting) + "=" + Palavra(demo.RolePasswordFile().string());
    for (const std::string& a : args) cmd += " " + Palavra(a);
    return cmd;
}

bool Jobs(const Options& o, korva::host::Library& library, const korva::host::Database& db,
          korva::db::Connection& conn, const korva::host::DemoEnvironment* demo) {
    korva::host::Context ctx{library, db, conn, std::cout, &HostDriver()};
    if (o.command == "demo") {
        const std::string work = demo ? demo->Folder().string() : std::string(".");
        return korva::host::RunDemo(ctx, KORVA_HOST_DATA, work);
    }
    if (o.command == "boavista") {
        if (o.walkthrough)
            for (const std::string& a : korva::host::BoaVistaWalkthrough(KORVA_HOST_DATA)) HostDriver().AddAnswer(a);
        return korva::host::Run(ctx, korva::host::BoaVistaJob{KORVA_HOST_DATA});
    }
    korva::host::Connect(ctx);
    if (o.command == "remessa")
        return korva::host::Run(ctx, korva::host::RemessaJob{o.export_name, o.titles, o.layout, o.out, o.bank,
                                                             o.titles_cp1252 ? korva::host::Encoding::Cp1252
                                                                             : korva::host::Encoding::Utf8});
    korva::host::RetornoJob job{o.export_name, o.file, o.bank, o.account, o.layout};
    // Without a file: the export's demo return, for its bank and account in
    // the demo database, under its layout item; what is given still wins.
    if (job.file.empty()) {
        const std::string pasta = (std::filesystem::path(KORVA_HOST_DATA) / "retorno").string();
        const auto demo_retorno = korva::host::DemoRetornoDe(pasta, o.export_name);
        if (!demo_retorno) throw korva::Error(o.export_name + " não tem retorno de demonstração; use --file");
        job.file = demo_retorno->arquivo;
        if (!o.bank_given) job.bank = demo_retorno->banco;
        if (!o.account_given) job.account = demo_retorno->conta;
        if (!o.layout_given) job.layout = demo_retorno->layout;
    }
    return korva::host::Run(ctx, job);
}

int Main(const Options& o) {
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

    korva::host::Library library(o.library.empty() ? korva::host::DefaultLibraryPath() : o.library);
    std::cout << "biblioteca: " << library.Path() << '\n';
    bool ok = false;
    // What the library raises is read and released here, while the library is
    // still loaded: the exception's code lives in the library, and unwinding
    // past ~Library would unload it before what() is called.
    try {
        ok = Jobs(o, library, db, conn, demo.get());
        library.LibExit();
    } catch (const std::exception& e) {
        std::cout.flush();
        std::cerr << "korva_host: " << e.what() << '\n';
        return 1;
    }
    if (demo && o.keep)
        std::cout << "\npara importar o retorno outra vez no banco mantido:\n  " << ComandoRetorno(*demo) << '\n';
    return ok ? 0 : 1;
}

}  // namespace

// The library finds the host's UI driver here, among the program's symbols.
extern "C" __attribute__((visibility("default"))) korva::ui::Driver* korva_host_ui_driver() { return &HostDriver(); }

int main(int argc, char** argv) {
    korva::host::WatchSignals();
    Options o;
    try {
        o = Parse(argc, argv);
    } catch (const korva::Error& e) {
        std::cerr << "korva_host: " << e.what() << '\n' << kUsage;
        return 2;
    }
    try {
        return Main(o);
    } catch (const std::exception& e) {
        std::cerr << "korva_host: " << e.what() << '\n';
        return 1;
    }
}
