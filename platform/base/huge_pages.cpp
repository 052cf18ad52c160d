/*
 * Asks the kernel to back the whole 2 MiB pages lying inside a block with huge pages.
 */
#include "platform/base/huge_pages.h"

#include <sys/mman.h>

#include <cstdint>

namespace korva {

void AdviseHugePages(void* p, std::size_t n) {
#ifdef MADV_HUGEPAGE
    const auto inicio = reinterpret_cast<std::uintptr_t>(p);
    // Start rounds up and end rounds down: 4 MiB starting 1 MiB past a boundary advises only its
    // middle 2 MiB.
    const std::uintptr_t de = (inicio + kHugePage - 1) & ~std::uintptr_t{kHugePage - 1};
    const std::uintptr_t ate = (inicio + n) & ~std::uintptr_t{kHugePage - 1};
    if (ate > de) ::madvise(reinterpret_cast<void*>(de), ate - de, MADV_HUGEPAGE);
#else
    static_cast<void>(p);
    static_cast<void>(n);
#endif
}

}  // namespace korva
