#include "frame/biblioteca.h"

#include "frame/connection_text.h"
#include "frame/forms/pesquisa_global.h"
#include "frame/global_library.h"
#include "frame/log_file.h"
#include "frame/retorno_boavista.h"
#include "platform/ui/forms.h"

namespace korva {

namespace {

// An error that reached a form's message loop: its box, and in the log what
// the box leaves out (a sequence's box over a locked database).
void ErroNoFormulario(const std::exception& e) {
    const ui::Form* form = ui::App().ActiveForm();
    LogShownError(form != nullptr ? form->ClassName() : ui::App().Title(), e);
    ui::App().ShowException(e);
}

}  // namespace

void InicializaBiblioteca() {
    if (Global_Library) return;
    ui::App().OnException = ErroNoFormulario;
    Global_Library = new TGlobal_Library();
    CriaPesquisaGlobal7();
    SetLibraryState(LibraryState::Loaded);
}

void FinalizaBiblioteca() {
    // Forms with queries on the connection go before the connection does.
    LiberaPesquisaGlobal7();
    LiberaFormulariosBoaVista();
    TGlobal_Library* holder = Global_Library;
    Global_Library = nullptr;
    delete holder;
    SetLibraryState(LibraryState::Released);
}

namespace {

// Load runs when the library is mapped; it only builds objects of its own, so
// it does not depend on the order in which other units start.
__attribute__((constructor)) void Load() { InicializaBiblioteca(); }

// The host calls LibExit before it unloads; for one that did not, unload frees
// the connection holder, unless a bureau form the host left open still holds
// queries on the connection: that form goes with the application object, and
// the connection must outlive it.
__attribute__((destructor)) void Unload() {
    if (HaFormulariosBoaVistaAbertos()) return;
    TGlobal_Library* holder = Global_Library;
    Global_Library = nullptr;
    delete holder;
}

}  // namespace

}  // namespace korva

using namespace korva;

KORVA_EXPORT_API void DBSyncXE(const void*, const void*, const char* connection_text) {
    if (!Global_Library) RequireConnected("DBSyncXE");  // raises: LibExit released the library
    ui::App().HandleNeeded();
    const ConnectionText text(connection_text);
    db::Connection& c = *Global_Library->DBXConnection;
    SetLibraryState(LibraryState::Loaded);
    c.Close();
    c.SetDatabase(text.Value("SERVER NAME"));
    c.SetUserName(text.Value("USER NAME"));
    c.SetPassword(text.Value("PASSWORD"));
    const std::string empresa = text.Value("DEFAULT COMPANY");
    if (empresa.empty())
        c.RemoveParam("DEFAULT COMPANY");
    else
        c.SetParam("DEFAULT COMPANY", empresa);
    try {
        c.Open();
    } catch (...) {
        c.Close();  // a failed set-up leaves no half-ready session behind
        throw;
    }
    SetLibraryState(LibraryState::Connected);
}

KORVA_EXPORT_API void SetEmpresa(double codigo_empresa) {
    RequireConnected("SetEmpresa");
    Global_Library->SetEmpresa(codigo_empresa);
}

KORVA_EXPORT_API void LibExit() { FinalizaBiblioteca(); }
