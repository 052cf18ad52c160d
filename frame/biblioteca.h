#pragma once
// The library's life as the host drives it: load, DBSyncXE with the connection
// text, SetEmpresa whenever the company changes, the bank and bureau exports,
// LibExit, unload. Every export but DBSyncXE needs the connected state (see
// RequireConnected in frame/export.h).
#include "frame/export.h"

namespace korva {

// The load work: creates Global_Library with its connection closed. Runs when
// the library is loaded; after LibExit it may run again (a test reloading the
// library in one process). Does nothing while the library is loaded already.
void InicializaBiblioteca();

// The release of LibExit: the search dialog, the bureau forms still open, then
// Global_Library (which closes the connection). Safe to call more than once.
void FinalizaBiblioteca();

}  // namespace korva

// The host's connection text arrives as the third argument; the first two are
// never read. Sets server, user, password and "DEFAULT COMPANY" and opens the
// connection, which runs the session set-up; any failure raises to the host
// with the connection closed. Called again, it closes and reconnects.
KORVA_EXPORT_API void DBSyncXE(const void* ignored1, const void* ignored2, const char* connection_text);

// Sets the session's current company.
KORVA_EXPORT_API void SetEmpresa(double codigo_empresa);

// Releases the library's objects before the host unloads it.
KORVA_EXPORT_API void LibExit();
