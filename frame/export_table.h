#pragma once
// The library's export table as data: every name the host may call, its
// ordinals (the host's own table kept them; ELF has none), the procedure behind
// it and the subsystem that owns the procedure. Read from frame/exports.inc,
// the same file the build writes the linker version script from.
#include <cstddef>
#include <iterator>
#include <string_view>

namespace korva {

struct ExportEntry {
    std::string_view name;
    std::string_view procedure;
    int subsystem;      // 1 frame, 2 and 4 remittances, 3 returns
    int ordinal;
    int second_ordinal; // 0 when the name has one ordinal
};

inline constexpr ExportEntry kExportTable[] = {
#define KORVA_EXPORT(name, procedure, subsystem, ordinal, second) {#name, #procedure, subsystem, ordinal, second},
#include "frame/exports.inc"
#undef KORVA_EXPORT
};

// Export names are matched exactly, case included. (Indexes rather than
// pointers keep these usable in constant expressions under the sanitizers.)
constexpr int FindExportIndex(std::string_view name) {
    for (std::size_t i = 0; i < std::size(kExportTable); ++i)
        if (kExportTable[i].name == name) return static_cast<int>(i);
    return -1;
}

constexpr int FindExportIndexByOrdinal(int ordinal) {
    if (ordinal <= 0) return -1;
    for (std::size_t i = 0; i < std::size(kExportTable); ++i)
        if (kExportTable[i].ordinal == ordinal || kExportTable[i].second_ordinal == ordinal)
            return static_cast<int>(i);
    return -1;
}

// nullptr when absent.
inline const ExportEntry* FindExport(std::string_view name) {
    const int i = FindExportIndex(name);
    return i < 0 ? nullptr : &kExportTable[i];
}

inline const ExportEntry* FindExportByOrdinal(int ordinal) {
    const int i = FindExportIndexByOrdinal(ordinal);
    return i < 0 ? nullptr : &kExportTable[i];
}

// True when name is in the table with exactly that procedure behind it.
constexpr bool IsExportOf(std::string_view name, std::string_view procedure) {
    const int i = FindExportIndex(name);
    return i >= 0 && kExportTable[i].procedure == procedure;
}

}  // namespace korva
