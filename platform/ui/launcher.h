#pragma once
// Starts a program from an argument vector (no shell, so nothing in a file
// name can become a command) and waits for it.
#include <string>
#include <vector>

namespace korva::ui {

// argv[0] is looked up on PATH. Returns the exit status; raises korva::Error
// when the program cannot be started or argv is empty.
int Launch(const std::vector<std::string>& argv);

}  // namespace korva::ui
