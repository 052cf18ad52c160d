#pragma once
// The exports through which the host starts one bank procedure. Each export is
// a plain C function with default visibility that takes the host form
// reference (the address of the host's variable holding its open form), checks
// that the library is connected and calls its procedure; it catches nothing, so
// whatever the procedure raises (korva::Error, korva::Abort...) reaches the host.
//
// In a bank unit, after the procedure's declaration in namespace korva:
//   KORVA_REMESSA_EXPORT(ex_gera_remessa_cobranca_bradesco, GeraRemessaCobrancaBradesco);
//   KORVA_RETORNO_EXPORT(ex_importa_retorno_cobranca_bradesco, ImportaRetornoCobrancaBradesco);
// where the procedure is void(TF_ArquivoRemessaDetalhe**) or
// void(TF_ArquivoRetornoDetalhe**). The pair must stand in frame/exports.inc
// as written (checked at compile time), so a misspelt name cannot slip out.
#include "frame/export_table.h"

namespace korva {

class TF_ArquivoRemessaDetalhe;
class TF_ArquivoRetornoDetalhe;

// Where the library stands in the host's calling order.
enum class LibraryState {
    Loaded,     // loaded, DBSyncXE not (successfully) called yet
    Connected,  // DBSyncXE opened the connection and ran the session set-up
    Released,   // LibExit ran; only unloading follows
};

LibraryState CurrentLibraryState();
// Moved by the library's own lifecycle (load, DBSyncXE, LibExit) only.
void SetLibraryState(LibraryState state);

// The state guard of every export that needs the connection: raises a
// korva::Error naming the export when the library is not connected, so an
// export called before DBSyncXE or after LibExit fails clearly instead of
// touching a connection that is closed or already freed.
void RequireConnected(const char* export_name);

}  // namespace korva

#define KORVA_EXPORT_API extern "C" __attribute__((visibility("default")))

#define KORVA_BANK_EXPORT_(name, procedure, Form)                                                       \
    static_assert(::korva::IsExportOf(#name, #procedure), #name " -> " #procedure " is not in the export table"); \
    KORVA_EXPORT_API void name(::korva::Form** form) {                                                  \
        ::korva::RequireConnected(#name);                                                               \
        ::korva::procedure(form);                                                                       \
    }                                                                                                   \
    static_assert(true, "")

#define KORVA_REMESSA_EXPORT(name, procedure) KORVA_BANK_EXPORT_(name, procedure, TF_ArquivoRemessaDetalhe)
#define KORVA_RETORNO_EXPORT(name, procedure) KORVA_BANK_EXPORT_(name, procedure, TF_ArquivoRetornoDetalhe)
