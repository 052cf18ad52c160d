#pragma once
// The message box of the host's remittance and return forms (their Mensagem):
// four kinds, each with its caption, icon and buttons (kMensagem* in
// include/korva/remessa_form.h). Returns the box's answer; a kind outside 0 to
// 3 raises.
#include <string_view>

namespace korva {

int MensagemFormulario(std::string_view texto, unsigned char tipo);

}  // namespace korva
