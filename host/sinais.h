#pragma once
// How a run ends from outside: a signal from the shell or a write to an
// output nobody reads any more (korva_host ... | head -1). Either way, what
// the run would have removed at its end is removed first (a demo folder not
// kept, the hidden link of a remittance's earlier file), then the signal
// ends the program as it would have.
#include <filesystem>

namespace korva::host {

// Takes SIGINT, SIGTERM, SIGHUP, SIGQUIT and SIGPIPE on a thread of their
// own; a write to a closed pipe hands its SIGPIPE to that thread. Called
// first in main, before any other thread, so that every thread leaves these
// signals to that one.
void WatchSignals();

// A folder (removed with all it holds) or a file removed when a signal ends
// the run, until Forget takes it off the list.
void RemoveOnSignal(const std::filesystem::path& path);
void Forget(const std::filesystem::path& path);

}  // namespace korva::host
