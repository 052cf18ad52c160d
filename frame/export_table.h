#pragma once
// The library's export table as data: every name the host may call, its
// ordinals (the host's own table kept them; ELF has none), the procedure behind
// it and the subsystem that owns the procedure. Read from frame/exports.inc,
// the same file the build writes the linker version script from.
#include <array>
#include <optional>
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

// Export names are matched exactly, case included.
constexpr const ExportEntry* FindExport(std::string_view name) {
    for (const ExportEntry& e : kExportTable)
        if (e.name == name) return &e;
    return nullptr;
}

constexpr const ExportEntry* FindExportByOrdinal(int ordinal) {
    if (ordinal <= 0) return nullptr;
    for (const ExportEntry& e : kExportTable)
        if (e.ordinal == ordinal || e.second_ordinal == ordinal) return &e;
    return nullptr;
}

// True when name is in the table with exactly that procedure behind it.
constexpr bool IsExportOf(std::string_view name, std::string_view procedure) {
    const ExportEntry* e = FindExport(name);
    return e && e->procedure == procedure;
}

}  // namespace korva
