#pragma once
// The credit bureau's forms as the host opens them: Ex_F_RetornoBoaVista on
// the host's database, driven by the console driver, with a demo pair of
// bureau files to import (host/demo).
#include <string>
#include <vector>

#include "host/jobs.h"

namespace korva::host {

struct BoaVistaJob {
    std::string data_dir;  // where the demo bureau files are
};

// Console-driver answers that walk through one batch instead of waiting for
// the user's commands: new, import the demo pair, the company view, process,
// leave, open the stored clients file, leave.
std::vector<std::string> BoaVistaWalkthrough(const std::string& data_dir);

// Connects, opens the list form modally (a host stand-in has no message loop
// for a modeless one) and, once it is closed, prints the batches
// the database holds. True when the export returned normally and showed no
// error box.
bool Run(Context& ctx, const BoaVistaJob& job);

}  // namespace korva::host
