#pragma once
// The host stand-in's own policy: a process that holds a password writes no
// core, which (or a crash collector) would keep the user's password in the
// clear, readable wherever the core lands. A setting of the whole process,
// so the program sets it; the library changes none.
namespace korva {

// Turns the process's own core dumps off (not dumpable, core size 0), for
// the rest of its life.
void TurnOffCoreDumps();

}  // namespace korva
