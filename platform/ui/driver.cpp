/*
 * Answers the driver set by SetDriver, else the host's, which is looked up once by symbol and then
 * cached; clearing the set one falls back to the cache.
 */
#include "platform/ui/driver.h"

#include <dlfcn.h>

#include <cstring>

#include "platform/base/errors.h"

namespace korva::ui {

namespace {

Driver* g_set = nullptr;
Driver* g_host = nullptr;
bool g_looked = false;

}  // namespace

Driver* SetDriver(Driver* driver) {
    Driver* old = g_set;
    g_set = driver;
    return old;
}

Driver* FindDriver() {
    if (g_set) return g_set;
    if (!g_looked) {
        // Once: a program without the symbol will not grow one.
        g_looked = true;
        if (void* sym = dlsym(RTLD_DEFAULT, kHostDriverSymbol)) {
            Driver* (*get)() = nullptr;
            // memcpy turns the object pointer from dlsym into a function pointer without a cast
            // between them.
            std::memcpy(&get, &sym, sizeof get);
            g_host = get();
        }
    }
    return g_host;
}

Driver& RequireDriver() {
    if (Driver* d = FindDriver()) return *d;
    throw Error("Nenhuma interface com o usuário foi registrada pelo programa: a janela não pode ser mostrada.");
}

}  // namespace korva::ui
