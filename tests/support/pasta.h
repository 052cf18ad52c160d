#pragma once
// A folder of one test's own in the temporary folder, named uniquely and
// removed with everything in it at the test's end; a folder that cannot be
// removed (a mount left in it) fails the test, which would leave it behind.
// Header only: the test programs of the lower layers use it without the test
// support library.
//
//   const tests::Pasta pasta("korva_host_test");
//   WriteFile(pasta / "remessa.txt", ...);
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>

namespace korva::tests {

class Pasta {
public:
    explicit Pasta(const std::string& prefixo = "korva_teste") {
        std::string t = (std::filesystem::temp_directory_path() / (prefixo + ".XXXXXX")).string();
        if (!::mkdtemp(t.data())) throw std::runtime_error("mkdtemp");
        path_ = t;
    }
    ~Pasta() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
        if (ec) ADD_FAILURE() << "the test's folder " << path_ << " was left behind: " << ec.message();
    }
    Pasta(const Pasta&) = delete;
    Pasta& operator=(const Pasta&) = delete;

    const std::filesystem::path& operator*() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

}  // namespace korva::tests
