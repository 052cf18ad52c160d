#pragma once
// The host's jobs: each builds its form, calls one export and prints what
// came of it. The subcommands run one job; the demo runs its list of steps.
#include <iosfwd>
#include <string>

#include "host/environment.h"
#include "host/library.h"
#include "host/table_file.h"
#include "platform/db/connection.h"

namespace korva::ui {
class ConsoleDriver;
}

namespace korva::host {

// What every job works with.
struct Context {
    Library& library;
    const Database& db;
    db::Connection& connection;  // the host's own connection to the same data
    std::ostream& out;
    // The driver that shows the library's boxes: a call that showed an error
    // box failed (a refused layout ends the call normally).
    const ui::ConsoleDriver* boxes = nullptr;
};

struct RemessaJob {
    std::string export_name;
    std::string titles;  // CSV file of title rows; none: the export's demo remittance in the database
    int layout = 1;
    std::string output;
    double bank = 0;  // the remittance's bank (the title query's CODIGO_BANCO); 0: the demo's
    Encoding titles_encoding = Encoding::Utf8;
};

struct RetornoJob {
    std::string export_name;
    std::string file;
    double bank = 0;
    double account = 0;
    int layout = 1;
};

// Both answer true when the export returned normally (a silent abort or an
// error is printed and answers false).
bool Run(Context& ctx, const RemessaJob& job);
bool Run(Context& ctx, const RetornoJob& job);

// DBSyncXE with the database's connection text, then SetEmpresa.
void Connect(Context& ctx);

// The demo: a short list of steps (demo.cpp), each reporting what it did.
// Steps whose export the library does not have yet are passed over.
bool RunDemo(Context& ctx, const std::string& data_dir, const std::string& work_dir);

}  // namespace korva::host
