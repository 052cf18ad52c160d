#include "frame/retorno_boavista.h"

#include <cmath>
#include <memory>

#include "frame/korva7.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/forms.h"

namespace korva {

TF_RetornoBoaVista* F_RetornoBoaVista = nullptr;

namespace {

// Rides on a list form as one of its components, so it goes when the form goes
// (closed by the user, freed by the launcher or by LibExit): it takes the form
// off the list of open ones and clears F_RetornoBoaVista when that still names
// the form. The list is linked through the watchers themselves, with nothing
// to destroy at exit, since the application object may free its forms late.
class Vigia : public ui::NonVisual {
public:
    Vigia(ui::Component* owner, std::string name, ui::Form* form, TF_RetornoBoaVista* variable)
        : NonVisual(owner, std::move(name), "TComponent"), form_(form), variable_(variable) {
        next_ = first_;
        if (next_) next_->prev_ = this;
        first_ = this;
    }
    ~Vigia() override {
        (prev_ ? prev_->next_ : first_) = next_;
        if (next_) next_->prev_ = prev_;
        if (F_RetornoBoaVista == variable_) F_RetornoBoaVista = nullptr;
    }
    static ui::Form* FirstOpen() { return first_ ? first_->form_ : nullptr; }

private:
    static inline Vigia* first_ = nullptr;
    Vigia* prev_ = nullptr;
    Vigia* next_ = nullptr;
    ui::Form* form_;
    TF_RetornoBoaVista* variable_;
};

constexpr const char* kRelogioDiferente = "Data/hora do servidor é muito diferente do computador local.";

}  // namespace

bool RelogiosProximos(fmt::TDateTime servidor, fmt::TDateTime local) {
    constexpr long long kJanela = 3LL * 60 * 60 * 1000;  // 0.125 day
    const long long diferenca = std::llround((servidor - local) * 86400000.0);
    return diferenca >= -kJanela && diferenca <= kJanela;
}

void ExibeRetornoBoaVista(ui::Form* form, bool Modal, const RelogiosBoaVista& relogios) {
    if (!Modal) {
        form->Show();
        return;
    }
    const std::unique_ptr<ui::Form> owned(form);  // freed whatever happens
    const fmt::TDateTime servidor = relogios.servidor ? relogios.servidor() : GetSysDate();
    const fmt::TDateTime local = relogios.local ? relogios.local() : fmt::Now();
    if (!RelogiosProximos(servidor, local)) {
        ui::MessageDlg(kRelogioDiferente, ui::DialogKind::Warning, ui::DialogButtons::Ok);
        return;
    }
    form->ShowModal();
}

void LancaRetornoBoaVista(RetornoBoaVistaFactory factory, bool Modal, const RelogiosBoaVista& relogios) {
    RequireConnected("Ex_F_RetornoBoaVista");
    ui::Form* form = factory(F_RetornoBoaVista);
    form->Add<Vigia>("", form, F_RetornoBoaVista);
    ExibeRetornoBoaVista(form, Modal, relogios);
}

bool HaFormulariosBoaVistaAbertos() { return Vigia::FirstOpen() != nullptr; }

void LiberaFormulariosBoaVista() {
    while (ui::Form* form = Vigia::FirstOpen()) delete form;
}

}  // namespace korva
