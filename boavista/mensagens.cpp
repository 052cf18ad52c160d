/*
 * Wraps the platform's message dialogs; the three-argument MostraMensagem first records the error
 * and its place through LogShownError, then shows text with the error's cause.
 */
#include "boavista/mensagens.h"

#include "frame/log_file.h"
#include "platform/base/errors.h"
#include "platform/ui/dialogs.h"

namespace korva {

void MostraErro(const std::string& text) {
    ui::MessageDlg(text, ui::DialogKind::Error, ui::DialogButtons::Ok);
}

void MostraMensagem(const std::string& text) { ui::ShowMessage(text); }

void MostraMensagem(const std::string& onde, const std::string& text, const std::exception& e) {
    LogShownError(onde, e, text);
    ui::ShowMessage(text, CauseOf(e));
}

}  // namespace korva
