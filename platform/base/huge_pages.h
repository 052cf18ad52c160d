#pragma once
// Large memory that is new to the process (a return file read whole, a large
// table's rows) costs a page fault every 4 KiB as it is first written, more
// on a virtual machine than the writing itself.
// The kernel is asked to back the 2 MiB-aligned stretches of such memory with
// large pages. Advice only: where it is not given, the memory works the same.
#include <cstddef>

namespace korva {

inline constexpr std::size_t kHugePage = std::size_t{2} << 20;

void AdviseHugePages(void* p, std::size_t n);

}  // namespace korva
