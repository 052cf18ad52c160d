#pragma once
// The launcher of the credit bureau's return list form. The form itself lives
// in the bureau's area, which defines the export Ex_F_RetornoBoaVista with
// KORVA_RETORNO_BOAVISTA_EXPORT and its factory.
#include <functional>

#include "frame/export.h"
#include "platform/base/format.h"

namespace korva::ui {
class Form;
}

namespace korva {

class TF_RetornoBoaVista;

// The list form last created by Ex_F_RetornoBoaVista; cleared when that form
// is freed, so it never points at a freed form.
extern TF_RetornoBoaVista* F_RetornoBoaVista;

// Creates the list form through the application object's form-creation call,
// which stores it in variable, and answers it as the form to show:
//   ui::Form* Cria(TF_RetornoBoaVista*& v) { return ui::App().CreateForm(v); }
using RetornoBoaVistaFactory = ui::Form* (*)(TF_RetornoBoaVista*& variable);

// The two clocks of the modal launch; an empty one is the real one (the
// server's SYSDATE, the local clock).
struct RelogiosBoaVista {
    std::function<fmt::TDateTime()> servidor;
    std::function<fmt::TDateTime()> local;
};

// True when the clocks differ by three hours (0.125 day) or less, either way.
// Compared in whole milliseconds, so exactly three hours is inside the window
// whatever the rounding of the day fractions.
bool RelogiosProximos(fmt::TDateTime servidor, fmt::TDateTime local);

// Modal: checks the clocks, then shows the form modally, or warns "Data/hora do
// servidor é muito diferente do computador local." and does not show it; the
// form is freed in both cases. Not modal: shows it and returns; it lives on
// until it is closed or LibExit.
void ExibeRetornoBoaVista(ui::Form* form, bool Modal, const RelogiosBoaVista& relogios = {});

// The body of Ex_F_RetornoBoaVista: the state guard, the form from factory
// (stored in F_RetornoBoaVista), then ExibeRetornoBoaVista.
void LancaRetornoBoaVista(RetornoBoaVistaFactory factory, bool Modal, const RelogiosBoaVista& relogios = {});

// Frees the bureau list forms still open (LibExit, before the connection).
void LiberaFormulariosBoaVista();
bool HaFormulariosBoaVistaAbertos();

}  // namespace korva

// The export, placed once in the bureau's area beside its factory. The first
// argument is never read; Modal is a one-byte Boolean.
#define KORVA_RETORNO_BOAVISTA_EXPORT(factory)                                               \
    KORVA_EXPORT_API void Ex_F_RetornoBoaVista(const void*, unsigned char Modal) {           \
        ::korva::LancaRetornoBoaVista(factory, Modal != 0);                                  \
    }                                                                                        \
    static_assert(true, "")
