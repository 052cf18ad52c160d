#include "frame/role_password.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>

#include "platform/base/errors.h"

namespace korva {

namespace {

[[noreturn]] void Refuse(const std::string& why) {
    throw Error("Senha do papel KORVA_USER: " + why + " (" + kRolePasswordSetting +
                ", a variável de ambiente que indica o arquivo com a senha do papel).");
}

}  // namespace

bool IsRolePasswordForm(std::string_view password) {
    if (password.size() != 29) return false;
    for (char c : password)
        if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
    return true;
}

SecretText ReadRolePassword() {
    const char* path = std::getenv(kRolePasswordSetting);
    if (!path || !*path) Refuse("não configurada");
    // A password line and its end; anything much longer is not the setting.
    // Read straight into memory left out of core dumps: no other copy of it.
    SecretText password(1024);

    // Not blocking at the open: a FIFO would wait for a writer before the
    // check below could refuse it. A link is refused: the setting names the
    // file itself.
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) {
        const int err = errno;
        Refuse(err == ELOOP ? "o caminho é um link simbólico"
                            : "arquivo não pode ser lido: " + SystemErrorText(err));
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        Refuse("não é um arquivo comum");
    }
    if (st.st_uid != ::geteuid() || (st.st_mode & (S_IRWXG | S_IRWXO)) != 0) {
        ::close(fd);
        Refuse("o arquivo deve pertencer ao usuário do programa e ser acessível só por ele");
    }
    while (password.ReadSome(fd) > 0) {
    }
    ::close(fd);

    const std::string_view content = password.View();
    password.Truncate(std::min(content.find_first_of("\r\n"), content.size()));
    if (!IsRolePasswordForm(password.View())) Refuse("fora do formato (29 letras maiúsculas e dígitos)");
    return password;
}

}  // namespace korva
