#include "frame/export.h"

#include <string>

#include "platform/base/errors.h"

namespace korva {

namespace {
// Touched on the host's GUI thread only, like every global of the library.
LibraryState g_state = LibraryState::Loaded;
}  // namespace

LibraryState CurrentLibraryState() { return g_state; }

void SetLibraryState(LibraryState state) { g_state = state; }

void RequireConnected(const char* export_name) {
    switch (g_state) {
    case LibraryState::Connected:
        return;
    case LibraryState::Loaded:
        throw Error(std::string("Biblioteca não conectada: ") + export_name +
                    " foi chamada antes de DBSyncXE.");
    case LibraryState::Released:
        throw Error(std::string("Biblioteca já liberada: ") + export_name + " foi chamada depois de LibExit.");
    }
    throw Error(std::string("Biblioteca em estado inválido: ") + export_name);
}

}  // namespace korva
