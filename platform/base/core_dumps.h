#pragma once
// A process that holds a password writes no core: a core file (or a crash
// collector) would keep the password in the clear, readable wherever the
// core lands.
namespace korva {

// Turns the process's own core dumps off (not dumpable, core size 0), for
// the rest of its life.
void TurnOffCoreDumps();

}  // namespace korva
