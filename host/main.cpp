// The host stand-in: loads the library as the host program does and drives it.
#include <dlfcn.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

namespace {

std::string LibraryPath(const char* argv0) {
    return (std::filesystem::path(argv0).parent_path().parent_path() / "libcobranca.so").string();
}

}  // namespace

int main(int argc, char** argv) {
    const std::string lib_path = LibraryPath(argv[0]);
    void* lib = dlopen(lib_path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!lib) {
        std::fprintf(stderr, "korva_host: %s\n", dlerror());
        return 1;
    }
    std::printf("korva_host: loaded %s\n", lib_path.c_str());
    if (argc > 1 && std::strcmp(argv[1], "demo") == 0)
        std::printf("korva_host: no bank unit is built yet; nothing to run.\n");
    dlclose(lib);
    return 0;
}
