#include "boavista/mensagens.h"

#include "platform/ui/dialogs.h"

namespace korva {

void MostraErro(const std::string& text) {
    ui::MessageDlg(text, ui::DialogKind::Error, ui::DialogButtons::Ok);
}

void MostraMensagem(const std::string& text) { ui::ShowMessage(text); }

}  // namespace korva
