#pragma once
// The password of the database role KORVA_USER, which the session set-up turns
// on after every connect. It is an installation setting, not part of the code:
// a file named by the environment variable KORVA_ROLE_PASSWORD_FILE, owned by
// the user the host runs as and readable by nobody else, holding the password
// (29 upper-case letters and digits) on its first line.
//
// The password is never logged, shown or put in an error text: every message
// here names the setting, never its value.
#include <string>
#include <string_view>

namespace korva {

inline constexpr const char* kRolePasswordSetting = "KORVA_ROLE_PASSWORD_FILE";

// 29 characters, each an upper-case letter A-Z or a digit. The form is checked
// before the password goes into the SET ROLE statement, which takes no bound
// parameter.
bool IsRolePasswordForm(std::string_view password);

// Reads and checks the setting; raises korva::Error when it is missing,
// unreadable, open to other users or not of the password's form. Once the
// file is open, the process's core dumps are turned off: the password stays
// in its memory.
std::string ReadRolePassword();

}  // namespace korva
