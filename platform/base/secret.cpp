/*
 * Holds a secret in its own anonymous pages excluded from core dumps, sized once at construction,
 * and wipes them with explicit_bzero before unmapping or shortening.
 */
#include "platform/base/secret.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/base/errors.h"

namespace korva {

SecretText::SecretText(std::size_t capacity) : capacity_(capacity) {
    const std::size_t page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    // Always at least one byte more than capacity, rounded to whole pages: capacity 0 or 100 maps
    // one page, capacity of exactly a page maps two.
    mapped_ = (capacity + page) / page * page;
    void* p = ::mmap(nullptr, mapped_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED) throw Error("Memória para uma senha não pôde ser reservada: " + SystemErrorText(errno));
    // Excluded before any byte is written; a kernel that cannot exclude it
    // would leave the secret in a core, so that refuses too.
    if (::madvise(p, mapped_, MADV_DONTDUMP) != 0) {
        // errno is saved because munmap may change it.
        const int err = errno;
        ::munmap(p, mapped_);
        throw Error("Memória para uma senha não pôde ser excluída dos core dumps: " + SystemErrorText(err));
    }
    data_ = static_cast<char*>(p);
}

SecretText::~SecretText() { Release(); }

SecretText::SecretText(SecretText&& other) noexcept
    : data_(other.data_), size_(other.size_), capacity_(other.capacity_), mapped_(other.mapped_) {
    // The emptied source's destructor then finds no pages to release.
    other.data_ = nullptr;
    other.size_ = other.capacity_ = other.mapped_ = 0;
}

SecretText& SecretText::operator=(SecretText&& other) noexcept {
    if (this != &other) {
        // The target's own pages are wiped and unmapped before it takes the source's.
        Release();
        data_ = other.data_;
        size_ = other.size_;
        capacity_ = other.capacity_;
        mapped_ = other.mapped_;
        other.data_ = nullptr;
        other.size_ = other.capacity_ = other.mapped_ = 0;
    }
    return *this;
}

void SecretText::Release() noexcept {
    if (!data_) return;
    ::explicit_bzero(data_, mapped_);
    ::munmap(data_, mapped_);
    data_ = nullptr;
    size_ = 0;
}

void SecretText::Append(std::string_view s) {
    // Compared as remaining room rather than size_ + s.size(), which cannot overflow since size_
    // never passes capacity_.
    if (s.size() > capacity_ - size_) throw Error("Texto secreto maior que o espaço reservado para ele.");
    std::memcpy(data_ + size_, s.data(), s.size());
    size_ += s.size();
}

long SecretText::ReadSome(int fd) {
    // With no room left, read is not called, and the 0 returned looks like the end of the file.
    if (size_ == capacity_) return 0;
    const ssize_t n = ::read(fd, data_ + size_, capacity_ - size_);
    // On a read error size_ is unchanged and -1 reaches the caller with errno set.
    if (n > 0) size_ += static_cast<std::size_t>(n);
    return static_cast<long>(n);
}

void SecretText::Truncate(std::size_t n) {
    if (n >= size_) return;
    ::explicit_bzero(data_ + n, size_ - n);
    size_ = n;
}

}  // namespace korva
