#include "retorno/motivos.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <mutex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/base/format.h"
#include "platform/base/utf8.h"

namespace korva::retorno {

void AdicionaMotivo(std::string& texto, std::string_view motivo) {
    if (motivo.empty()) return;
    if (!texto.empty()) texto += ", ";
    texto += motivo;
}

namespace {

// Where a table's entries of each code stand, in the table's order, and those
// that stand for every code: a record's codes are looked up among their own
// entries rather than along the whole table. Built once a table.
struct IndiceMotivos {
    std::unordered_map<std::string_view, std::vector<std::uint32_t>> por_codigo;
    std::vector<std::uint32_t> todos_os_codigos;
};

const IndiceMotivos& Indice(TabelaMotivos tabela) {
    static std::mutex trava;
    static std::map<std::pair<const Motivo*, std::size_t>, IndiceMotivos> indices;
    const std::lock_guard<std::mutex> guarda(trava);
    auto [it, novo] = indices.try_emplace({tabela.data(), tabela.size()});
    if (novo) {
        for (std::uint32_t i = 0; i < tabela.size(); ++i) {
            if (tabela[i].codigo.empty()) it->second.todos_os_codigos.push_back(i);
            else it->second.por_codigo[tabela[i].codigo].push_back(i);
        }
    }
    return it->second;
}

}  // namespace

namespace {

// The first entry, in the table's order, of the occurrence (or of every
// occurrence) and of the code (or of every code).
std::string_view TextoMotivo(TabelaMotivos tabela, const IndiceMotivos& indice, int ocorrencia,
                             std::string_view codigo) {
    static const std::vector<std::uint32_t> nenhum;
    const auto it = codigo.empty() ? indice.por_codigo.end() : indice.por_codigo.find(codigo);
    const std::vector<std::uint32_t>& proprios = it == indice.por_codigo.end() ? nenhum : it->second;
    const std::vector<std::uint32_t>& todos = indice.todos_os_codigos;
    std::size_t a = 0, b = 0;
    while (a < proprios.size() || b < todos.size()) {
        const bool do_codigo = b == todos.size() || (a < proprios.size() && proprios[a] < todos[b]);
        const Motivo& m = tabela[do_codigo ? proprios[a++] : todos[b++]];
        if (m.ocorrencia == kQualquerOcorrencia || m.ocorrencia == ocorrencia) return m.texto;
    }
    return {};
}

}  // namespace

std::string_view TextoMotivo(TabelaMotivos tabela, int ocorrencia, std::string_view codigo) {
    return TextoMotivo(tabela, Indice(tabela), ocorrencia, codigo);
}

void DescreveMotivoRejeicao(TabelaMotivos tabela, std::string_view codigo, int ocorrencia,
                            std::string& texto) {
    AdicionaMotivo(texto, TextoMotivo(tabela, ocorrencia, codigo));
}

namespace {

// The field cut from the left into pieces of `peca` characters; the code of
// each stands at `codigo` in it, trimmed; an empty code is skipped, and so is
// a shorter one when `inteiro` (the second pass's codes fill their piece, so a
// short piece is a first-pass code and must not be found a second time).
void DecodificaPecas(TabelaMotivos tabela, const IndiceMotivos& indice, std::string_view campo, int peca,
                     Coluna codigo_na_peca, bool inteiro, int ocorrencia, std::string& texto) {
    std::string_view resto = campo;
    while (!resto.empty()) {
        const std::string_view codigo = utf8::Trim(Bruto(resto, codigo_na_peca));
        resto.remove_prefix(utf8::Left(resto, static_cast<std::size_t>(peca)).size());
        if (codigo.empty() || (inteiro && utf8::Length(codigo) != static_cast<std::size_t>(peca))) continue;
        AdicionaMotivo(texto, TextoMotivo(tabela, indice, ocorrencia, codigo));
    }
}

}  // namespace

std::string DecodificaMotivos(const LeituraMotivos& leitura, std::string_view linha, int ocorrencia) {
    std::string texto;
    if (leitura.forma == FormaMotivo::Nenhuma || leitura.forma == FormaMotivo::Vazio) return texto;
    if (!leitura.ocorrencias.empty() &&
        std::find(leitura.ocorrencias.begin(), leitura.ocorrencias.end(), ocorrencia) ==
            leitura.ocorrencias.end())
        return texto;
    if (!leitura.ocorrencias_texto.empty()) {
        const std::string ocorrencia_texto = Texto(linha, leitura.campo_ocorrencia);
        if (std::find(leitura.ocorrencias_texto.begin(), leitura.ocorrencias_texto.end(), ocorrencia_texto) ==
            leitura.ocorrencias_texto.end())
            return texto;
    }
    if (leitura.grupo) ocorrencia = leitura.grupo(ocorrencia);
    const std::string campo = Texto(linha, leitura.campo);
    switch (leitura.forma) {
    case FormaMotivo::Pares: {
        // The table's index is found once a record, not once a code.
        const IndiceMotivos& indice = Indice(leitura.tabela);
        DecodificaPecas(leitura.tabela, indice, campo, leitura.peca, leitura.codigo_na_peca, false, ocorrencia,
                        texto);
        if (leitura.segunda_peca > 0)
            DecodificaPecas(leitura.tabela, indice, campo, leitura.segunda_peca, {1, leitura.segunda_peca}, true,
                            ocorrencia, texto);
        break;
    }
    case FormaMotivo::CodigoUnico:
        texto = std::string(TextoMotivo(leitura.tabela, ocorrencia, campo));
        break;
    case FormaMotivo::Indicadores: {
        const std::u32string flags = utf8::Decode(campo);
        for (std::size_t k = 1; k <= flags.size(); ++k)
            if (flags[k - 1] == U'1')
                AdicionaMotivo(texto, TextoMotivo(leitura.tabela, ocorrencia,
                                                  fmt::IntToStr(static_cast<std::int64_t>(k))));
        break;
    }
    case FormaMotivo::Nenhuma:
    case FormaMotivo::Vazio:
        break;
    }
    if (leitura.limite > 0) texto = std::string(utf8::Left(texto, leitura.limite));
    return texto;
}

}  // namespace korva::retorno
