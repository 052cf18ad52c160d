#pragma once
// The message boxes of the bureau readers: the platform's standard dialogs on
// the library's application.
#include <string>

namespace korva {

// An error box with an OK button.
void MostraErro(const std::string& text);
// A plain message box (ShowMessage).
void MostraMensagem(const std::string& text);

}  // namespace korva
