/*
 * Maps a kind to one row of a fixed table of caption, icon and buttons, shows that box and returns
 * its answer; only kind 2 asks Yes or No.
 */
#include "frame/mensagem.h"

#include <iterator>
#include <string>

#include "platform/base/errors.h"
#include "platform/ui/dialogs.h"

namespace korva {

int MensagemFormulario(std::string_view texto, unsigned char tipo) {
    struct Caixa {
        const char* titulo;
        ui::DialogKind tipo;
        ui::DialogButtons botoes;
    };
    static constexpr Caixa kCaixas[] = {
        {".:: Advertência ::.", ui::DialogKind::Warning, ui::DialogButtons::Ok},
        {".:: Erro ::.", ui::DialogKind::Error, ui::DialogButtons::Ok},
        {".:: Confirmação ::.", ui::DialogKind::Confirmation, ui::DialogButtons::YesNo},
        {".:: Informação ::.", ui::DialogKind::Information, ui::DialogButtons::Ok},
    };
    // A kind of 4 or more would index past the four rows, so it raises before any box is shown.
    if (tipo >= std::size(kCaixas)) throw Error("Tipo de mensagem inválido: " + std::to_string(tipo) + ".");
    const Caixa& c = kCaixas[tipo];
    return ui::MessageBox(c.titulo, texto, c.tipo, c.botoes);
}

}  // namespace korva
