// The remittance form's field helpers. They use nothing of the form's state.
#include <algorithm>
#include <string>

#include "include/korva/remessa_form.h"
#include "platform/base/errors.h"
#include "platform/ui/dialogs.h"
#include "remessa/registro.h"

namespace korva {

std::string TF_ArquivoRemessaDetalhe::FormataCampo(std::string_view Valor, char Tipo, int Tamanho, bool Corta) {
    std::string v(Valor);
    remessa::Formata(v, Tipo, static_cast<std::size_t>(std::max(Tamanho, 0)), Corta);
    return v;
}

std::string TF_ArquivoRemessaDetalhe::CompletaBrancos(std::string_view Texto, int Tamanho) {
    std::string v(Texto);
    remessa::PreencheBrancos(v, static_cast<std::size_t>(std::max(Tamanho, 0)));
    return v;
}

std::string TF_ArquivoRemessaDetalhe::CompletaZeros(std::string_view Texto, int Tamanho) {
    std::string v(Texto);
    remessa::PreencheZeros(v, static_cast<std::size_t>(std::max(Tamanho, 0)));
    return v;
}

int TF_ArquivoRemessaDetalhe::Mensagem(std::string_view Texto, unsigned char Tipo) {
    switch (Tipo) {
    case kMensagemAdvertencia:
        return ui::MessageBox(".:: Advertência ::.", Texto, ui::DialogKind::Warning, ui::DialogButtons::Ok);
    case kMensagemErro:
        return ui::MessageBox(".:: Erro ::.", Texto, ui::DialogKind::Error, ui::DialogButtons::Ok);
    case kMensagemConfirmacao:
        return ui::MessageBox(".:: Confirmação ::.", Texto, ui::DialogKind::Confirmation, ui::DialogButtons::YesNo);
    case kMensagemInformacao:
        return ui::MessageBox(".:: Informação ::.", Texto, ui::DialogKind::Information, ui::DialogButtons::Ok);
    default:
        throw Error("Tipo de mensagem inválido: " + std::to_string(Tipo) + ".");
    }
}

}  // namespace korva
