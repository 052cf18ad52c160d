#pragma once
// A secret's bytes (a password, or a statement text that holds one) in pages
// of their own, left out of the process's core dumps and wiped before they go
// back: a crash of the host writes no password into its core, and the host's
// own core settings stay as the host set them.
#include <cstddef>
#include <string_view>

namespace korva {

class SecretText {
public:
    // Room for capacity bytes.
    explicit SecretText(std::size_t capacity);
    ~SecretText();
    SecretText(SecretText&& other) noexcept;
    SecretText& operator=(SecretText&& other) noexcept;
    SecretText(const SecretText&) = delete;
    SecretText& operator=(const SecretText&) = delete;

    std::string_view View() const { return {data_, size_}; }
    std::size_t Size() const { return size_; }
    // Raises korva::Error past the capacity.
    void Append(std::string_view s);
    // Reads from fd into the room left: read()'s result (0 at the end of
    // the file, and when there is no room left).
    long ReadSome(int fd);
    // Keeps the first n bytes; the rest is wiped.
    void Truncate(std::size_t n);

private:
    void Release() noexcept;

    char* data_ = nullptr;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
    std::size_t mapped_ = 0;
};

}  // namespace korva
