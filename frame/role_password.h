#pragma once
// The password of the database role KORVA_USER, which the session set-up turns
// on after every connect. It is an installation setting, not part of the code:
// a file named by the environment variable KORVA_ROLE_PASSWORD_FILE, owned by
// the user the host runs as and readable by nobody else, holding the password
// (29 upper-case letters and digits) on its first line.
//
// The password is never logged, shown or put in an error text: every message
// here names the setting, never its value.
#include <string_view>

#include "platform/base/secret.h"

namespace korva {

inline constexpr const char* kRolePasswordSetting = "KORVA_ROLE_PASSWORD_FILE";

// 29 characters, each an upper-case letter A-Z or a digit. The form is checked
// before the password goes into the SET ROLE statement, which takes no bound
// parameter.
bool IsRolePasswordForm(std::string_view password);

// Reads and checks the setting; raises korva::Error when it is missing,
// unreadable, open to other users or not of the password's form. The
// password is read into memory of its own, left out of core dumps and wiped
// when it goes; the process's settings are the host's and stay as they are.
SecretText ReadRolePassword();

}  // namespace korva
