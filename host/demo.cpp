// The demo that ./run.sh runs. Each step is one entry of the list below; a
// bank step names its export and its sample files (in host/demo/).
#include <filesystem>
#include <functional>
#include <ostream>
#include <vector>

#include "host/jobs.h"

namespace korva::host {

namespace {

// title is printed as the step's heading. run receives the context, the sample-data folder and the
// output folder, and returns false when the step failed.
struct Step {
    const char* title;
    std::function<bool(Context&, const std::string& data, const std::string& work)> run;
};

std::string In(const std::string& dir, const char* name) { return (std::filesystem::path(dir) / name).string(); }

// Built once on first use, and the list order is the run order: the connection comes first, then
// the Bradesco remittance is written into the work folder, then the return file is read from the
// data folder.
const std::vector<Step>& Steps() {
    static const std::vector<Step> steps = {
        {"conexão com o banco de dados de demonstração",
         [](Context& c, const std::string&, const std::string&) {
             Connect(c);
             return true;
         }},
        {"remessa Bradesco CNAB 400",
         [](Context& c, const std::string& data, const std::string& work) {
             return Run(c, RemessaJob{"ex_gera_remessa_cobranca_bradesco", In(data, "titulos_bradesco.csv"), 1,
                                      In(work, "CB050301.REM"), 237});
         }},
        {"retorno Bradesco CNAB 400",
         [](Context& c, const std::string& data, const std::string&) {
             return Run(c, RetornoJob{"ex_importa_retorno_cobranca_bradesco", In(data, "CB151224.RET"), 237, 1, 1});
         }},
    };
    return steps;
}

}  // namespace

// Every step runs even after a failure, numbered from 1. The result is true only if each step
// returned true.
bool RunDemo(Context& ctx, const std::string& data_dir, const std::string& work_dir) {
    bool ok = true;
    int n = 0;
    for (const Step& s : Steps()) {
        ctx.out << "\n== " << ++n << ". " << s.title << " ==\n";
        if (!s.run(ctx, data_dir, work_dir)) ok = false;
    }
    return ok;
}

}  // namespace korva::host
