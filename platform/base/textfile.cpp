#include "platform/base/textfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/base/cp1252.h"
#include "platform/base/errors.h"
#include "platform/base/huge_pages.h"

namespace korva {
namespace {

// What a new file is created with: the umask takes its part.
constexpr mode_t kModoNovo = 0666;

[[noreturn]] void Fail(const std::string& what, const std::string& path, int err) {
    throw IoError(what + " '" + path + "': " + SystemErrorText(err));
}

}  // namespace

TextFileWriter::TextFileWriter(const std::string& path) : TextFileWriter(path, O_WRONLY | O_CREAT | O_TRUNC) {}

TextFileWriter::TextFileWriter(const std::string& path, int flags) : path_(path) {
    if (flags < 0) return;  // CreateNew opens it
    fd_ = ::open(path.c_str(), flags | O_CLOEXEC, kModoNovo);
    if (fd_ < 0) Fail("Não foi possível criar o arquivo", path, errno);
}

TextFileWriter TextFileWriter::Append(const std::string& path) {
    return TextFileWriter(path, O_WRONLY | O_CREAT | O_APPEND);
}

std::optional<TextFileWriter> TextFileWriter::CreateNew(const std::string& path, std::optional<unsigned> mode) {
    const mode_t modo = mode ? static_cast<mode_t>(*mode) : kModoNovo;
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, modo);
    if (fd < 0) {
        if (errno == EEXIST) return std::nullopt;
        Fail("Não foi possível criar o arquivo", path, errno);
    }
    TextFileWriter w(path, -1);
    w.fd_ = fd;
    if (mode) ::fchmod(fd, static_cast<mode_t>(*mode));  // a filesystem without modes keeps its own
    return w;
}

std::optional<TextFileWriter> TextFileWriter::CreateUnnamed(const std::string& path, std::optional<unsigned> mode) {
    const std::size_t barra = path.rfind('/');
    const std::string pasta = barra == std::string::npos ? "." : barra == 0 ? "/" : path.substr(0, barra);
    const mode_t modo = mode ? static_cast<mode_t>(*mode) : kModoNovo;
    const int fd = ::open(pasta.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, modo);
    if (fd < 0) {
        // A filesystem or kernel without unnamed files: the caller names one.
        if (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL) return std::nullopt;
        Fail("Não foi possível criar o arquivo", path, errno);
    }
    TextFileWriter w(path, -1);
    w.fd_ = fd;
    // Link names the file through /proc; without it the file could never
    // get a name.
    if (::access(w.ProcPath().c_str(), F_OK) != 0) return std::nullopt;
    if (mode) ::fchmod(fd, static_cast<mode_t>(*mode));
    return w;
}

std::string TextFileWriter::ProcPath() const { return "/proc/self/fd/" + std::to_string(fd_); }

bool TextFileWriter::Link(const std::string& path) {
    if (fd_ < 0) throw IoError("Arquivo não está aberto: '" + path_ + "'");
    if (::linkat(AT_FDCWD, ProcPath().c_str(), AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW) == 0) return true;
    if (errno == EEXIST) return false;
    Fail("Não foi possível criar o arquivo", path_, errno);
}

TextFileWriter::TextFileWriter(TextFileWriter&& other) noexcept
    : path_(std::move(other.path_)), fd_(other.fd_) {
    other.fd_ = -1;
}

TextFileWriter::~TextFileWriter() {
    if (fd_ >= 0) ::close(fd_);
}

void TextFileWriter::WriteBytes(std::string_view bytes) {
    if (fd_ < 0) throw IoError("Arquivo não está aberto: '" + path_ + "'");
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            Fail("Erro ao gravar o arquivo", path_, errno);
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
}

void TextFileWriter::Write(std::string_view text) { WriteBytes(cp1252::FromUtf8(text)); }

void TextFileWriter::WriteLine(std::string_view text) {
    buffer_ = cp1252::FromUtf8(text);
    buffer_ += "\r\n";
    WriteBytes(buffer_);
}

void TextFileWriter::Close() {
    if (fd_ < 0) return;
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0) Fail("Erro ao fechar o arquivo", path_, errno);
}

std::string ReadFileBytes(const std::string& path) {
    // Not blocking at the open: a FIFO would wait for a writer before the
    // check below could refuse it.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) Fail("Não foi possível abrir o arquivo", path, errno);
    struct FdGuard {
        int fd;
        ~FdGuard() { ::close(fd); }
    } guard{fd};
    struct stat st {};
    if (::fstat(fd, &st) != 0) Fail("Não foi possível abrir o arquivo", path, errno);
    // A device or a pipe has no end a reader could wait for.
    if (!S_ISREG(st.st_mode))
        throw IoError("O arquivo '" + path + "' não é um arquivo comum (uma pasta, um dispositivo ou outro tipo)");
    auto tooLarge = [&path] {
        return IoError("O arquivo '" + path + "' passa do tamanho máximo de " +
                       std::to_string(kMaxReadFileBytes >> 30) + " GiB");
    };
    if (static_cast<std::uint64_t>(st.st_size) > kMaxReadFileBytes) throw tooLarge();
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(st.st_size));
    AdviseHugePages(bytes.data(), bytes.capacity());
    char buf[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            Fail("Erro ao ler o arquivo", path, errno);
        }
        if (n == 0) break;
        // The file may grow while it is read.
        if (bytes.size() + static_cast<std::size_t>(n) > kMaxReadFileBytes) throw tooLarge();
        bytes.append(buf, static_cast<std::size_t>(n));
    }
    return bytes;
}

TextFileReader::TextFileReader(const std::string& path) { Split(ReadFileBytes(path)); }

TextFileReader TextFileReader::FromBytes(std::string bytes) {
    TextFileReader r;
    r.Split(std::move(bytes));
    return r;
}

void TextFileReader::Split(std::string bytes) {
    bytes_ = std::move(bytes);
    // A line ends at CR, LF or CR LF. The next LF is found once for all the
    // lines before it (a search of the library's, not a byte at a time), a CR
    // only up to it.
    const char* const base = bytes_.data();
    const std::size_t n = bytes_.size();
    std::size_t start = 0, lf = std::string::npos;
    while (start < n) {
        if (lf == std::string::npos || lf < start) {
            const void* p = std::memchr(base + start, '\n', n - start);
            lf = p ? static_cast<std::size_t>(static_cast<const char*>(p) - base) : n;
        }
        const void* cr = std::memchr(base + start, '\r', lf - start);
        const std::size_t fim = cr ? static_cast<std::size_t>(static_cast<const char*>(cr) - base) : lf;
        if (fim == n) break;
        lines_.emplace_back(start, fim - start);
        start = fim + (base[fim] == '\r' && fim + 1 < n && base[fim + 1] == '\n' ? 2 : 1);
    }
    if (start < n) lines_.emplace_back(start, n - start);
}

std::vector<std::string> TextFileReader::Lines() const {
    std::vector<std::string> out;
    out.reserve(lines_.size());
    for (std::size_t i = 0; i < lines_.size(); ++i) out.emplace_back(RawLine(i));
    return out;
}

std::string TextFileReader::Line(std::size_t i) const {
    static_cast<void>(lines_.at(i));  // a line past the end raises
    return cp1252::ToUtf8(RawLine(i));
}

}  // namespace korva
