// The remittance form's field helpers. They use nothing of the form's state.
#include <algorithm>
#include <string>

#include "include/korva/remessa_form.h"
#include "platform/base/errors.h"
#include "platform/base/utf8.h"
#include "platform/ui/dialogs.h"

namespace korva {

std::string TF_ArquivoRemessaDetalhe::FormataCampo(std::string_view Valor, char Tipo, int Tamanho, bool Corta) {
    const std::size_t tamanho = static_cast<std::size_t>(std::max(Tamanho, 0));
    std::string v(utf8::Trim(Valor));
    if (Tipo == 'A')
        v = utf8::PadRight(v, tamanho, ' ');
    else if (Tipo == 'N')
        v = utf8::PadLeft(v, tamanho, '0');
    if (Corta && v.size() > tamanho) v = std::string(utf8::Left(v, tamanho));
    return v;
}

std::string TF_ArquivoRemessaDetalhe::CompletaBrancos(std::string_view Texto, int Tamanho) {
    return utf8::PadRight(Texto, static_cast<std::size_t>(std::max(Tamanho, 0)), ' ');
}

std::string TF_ArquivoRemessaDetalhe::CompletaZeros(std::string_view Texto, int Tamanho) {
    return utf8::PadLeft(Texto, static_cast<std::size_t>(std::max(Tamanho, 0)), '0');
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
