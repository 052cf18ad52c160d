/*
 * Reads an error's cause, chooses what a log entry records of any exception, and turns a system
 * error number into a Portuguese text.
 */
#include "platform/base/errors.h"

#include <cerrno>
#include <cstring>

namespace korva {

const std::string& Error::Cause() const noexcept {
    // A static empty string, so the returned reference stays valid when no cause is held.
    static const std::string none;
    return cause_ ? *cause_ : none;
}

std::string LogText(const std::exception& e) {
    // A korva::Error with an empty cause falls back to its message, like any other exception.
    if (const auto* k = dynamic_cast<const Error*>(&e); k != nullptr && !k->Cause().empty()) return k->Cause();
    return e.what();
}

std::string CauseOf(const std::exception& e) {
    if (const auto* k = dynamic_cast<const Error*>(&e)) return k->Cause();
    return {};
}

std::string SystemErrorText(int err) {
    const char* causa = nullptr;
    switch (err) {
    case ENOENT:
        causa = "arquivo ou pasta não encontrado";
        break;
    case EACCES:
    case EPERM:
        causa = "sem permissão de acesso";
        break;
    case EISDIR:
        causa = "o caminho é uma pasta, não um arquivo";
        break;
    case ENOSPC:
    case EDQUOT:
        causa = "disco cheio";
        break;
    default:
        return std::strerror(err);
    }
    // ENOENT, for example, gives "arquivo ou pasta não encontrado (" followed by the system's text
    // and ")".
    return std::string(causa) + " (" + std::strerror(err) + ")";
}

}  // namespace korva
