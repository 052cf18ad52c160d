/*
 * Serves the host's export table and checks it against the library's at compile time. The
 * static_assert below fails the build when a host name is missing from the library, has the wrong
 * kind or repeats, or when the counts of callable exports differ.
 */
#include "host/exportacoes.h"

#include <iterator>

#include "frame/export_table.h"

namespace korva::host {

namespace {

constexpr bool DoTipo(const ExportEntry& e, Tipo tipo) {
    switch (tipo) {
        case Tipo::Remessa: return e.subsystem == 2 || e.subsystem == 4;
        case Tipo::Retorno: return e.subsystem == 3;
        case Tipo::BoaVista: return e.name == "Ex_F_RetornoBoaVista";
    }
    return false;
}

// Every entry is an export of the library of its kind, once; every bank
// export and the bureau's launcher has an entry.
constexpr bool ConfereComATabela() {
    std::size_t chamaveis = 0;
    for (const ExportEntry& e : kExportTable)
        if (e.subsystem != 1 || e.name == "Ex_F_RetornoBoaVista") ++chamaveis;
    if (chamaveis != std::size(kExportacoes)) return false;
    for (std::size_t i = 0; i < std::size(kExportacoes); ++i) {
        const int k = FindExportIndex(kExportacoes[i].nome);
        if (k < 0 || !DoTipo(kExportTable[k], kExportacoes[i].tipo)) return false;
        for (std::size_t j = 0; j < i; ++j)
            if (kExportacoes[j].nome == kExportacoes[i].nome) return false;
    }
    return true;
}

static_assert(ConfereComATabela(), "the host's exports must match the library's export table");

}  // namespace

std::span<const Exportacao> Exportacoes() { return kExportacoes; }

const Exportacao* ProcuraExportacao(std::string_view nome) {
    for (const Exportacao& e : kExportacoes)
        if (e.nome == nome) return &e;
    return nullptr;
}

std::string_view NomeTipo(Tipo tipo) {
    switch (tipo) {
        case Tipo::Remessa: return "remessa";
        case Tipo::Retorno: return "retorno";
        case Tipo::BoaVista: return "boavista";
    }
    return "";
}

std::string TextoItens(std::uint8_t itens) {
    std::string t;
    // Reads bits 0 to 3 only; for example, 6 gives "1,2".
    for (int item = 0; item < 4; ++item)
        if (itens & (1u << item)) t += (t.empty() ? "" : ",") + std::to_string(item);
    return t.empty() ? "-" : t;
}

// The range check comes before the shift, so -1 or 8 return false without shifting.
bool AceitaItem(const Exportacao& e, int item) { return item >= 0 && item < 8 && (e.itens & (1u << item)) != 0; }

}  // namespace korva::host
