#pragma once
// The host's jobs: each builds its form, calls one export and prints what
// came of it. The subcommands run one job; the demo runs its list of steps.
// A remittance and a return job end their report with one summary line,
// which the command prints last.
#include <exception>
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

// An error as the host prints it: its message and, on a line of its own, the
// cause a fixed message carries ("  causa: ..."), which the message leaves out.
std::string TextoDoErro(const std::exception& e);

// What every job works with.
struct Context {
    Library& library;
    const Database& db;
    db::Connection& connection;  // the host's own connection to the same data
    std::ostream& out;
    // The driver that shows the library's boxes: a call that showed an error
    // box failed (a refused layout ends the call normally).
    const ui::ConsoleDriver* boxes = nullptr;
    // Leaves out the written file's lines and the return's row tables.
    bool quiet = false;
    // The job's summary line ("resumo: ..."), set when the job starts and
    // updated as it goes, so a job ended by what it raised still has one.
    std::string resumo;
};

struct RemessaJob {
    std::string export_name;
    std::string titles;  // CSV file of title rows; none: the export's demo remittance in the database
    int layout = 1;
    std::string output;
    double bank = 0;  // the remittance's bank (the title query's CODIGO_BANCO); 0: the demo's
    Encoding titles_encoding = Encoding::Utf8;
};

// The title file's template of a remittance export at a layout item: the
// columns its generator reads, found by running it on the demo remittance's
// rows with only the columns it has asked for so far, and those rows.
struct ColunasJob {
    std::string export_name;
    int layout = 1;
    std::string output;  // the template's file
    double bank = 0;     // 0: the demo's
};

struct RetornoJob {
    std::string export_name;
    std::string file;  // none: the export's demo return
    double bank = 0;
    double account = 0;
    int layout = 1;
};

// Both answer true when the call did its job: it returned normally, showed
// no error box and, for a remittance, wrote its file; for a return, imported
// a row, unless the file held no detail record and no warning was shown. A
// failed remittance leaves a file that was at the output path as it was.
bool Run(Context& ctx, const RemessaJob& job);
bool Run(Context& ctx, const RetornoJob& job);
// True when the template is written: the generator wrote its file from the
// template's rows. A generator that refuses the layout item with an error box
// writes no template.
bool Run(Context& ctx, const ColunasJob& job);

// DBSyncXE with the database's connection text, then SetEmpresa.
void Connect(Context& ctx);

// The demo: a short list of steps (demo.cpp), each reporting what it did.
// Steps whose export the library does not have yet are passed over.
bool RunDemo(Context& ctx, const std::string& data_dir, const std::string& work_dir);

}  // namespace korva::host
