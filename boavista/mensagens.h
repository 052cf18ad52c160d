#pragma once
// The message boxes of the bureau readers: the platform's standard dialogs on
// the library's application.
#include <exception>
#include <string>

namespace korva {

// An error box with an OK button.
void MostraErro(const std::string& text);
// A plain message box (ShowMessage) over an error e: the box shows text, and
// the log and the driver get what the box leaves out (LogShownError).
void MostraMensagem(const std::string& text);
void MostraMensagem(const std::string& onde, const std::string& text, const std::exception& e);

}  // namespace korva
