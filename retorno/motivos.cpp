#include "retorno/motivos.h"

#include <algorithm>

#include "platform/base/format.h"
#include "platform/base/utf8.h"

namespace korva::retorno {

void AdicionaMotivo(std::string& texto, std::string_view motivo) {
    if (motivo.empty()) return;
    if (!texto.empty()) texto += ", ";
    texto += motivo;
}

std::string_view TextoMotivo(TabelaMotivos tabela, int ocorrencia, std::string_view codigo) {
    for (const Motivo& m : tabela) {
        if (m.ocorrencia != kQualquerOcorrencia && m.ocorrencia != ocorrencia) continue;
        if (m.codigo.empty() || m.codigo == codigo) return m.texto;
    }
    return {};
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
void DecodificaPecas(TabelaMotivos tabela, std::string_view campo, int peca, Coluna codigo_na_peca,
                     bool inteiro, int ocorrencia, std::string& texto) {
    std::string_view resto = campo;
    while (!resto.empty()) {
        const std::string_view codigo = utf8::Trim(Bruto(resto, codigo_na_peca));
        resto.remove_prefix(utf8::Left(resto, static_cast<std::size_t>(peca)).size());
        if (codigo.empty() || (inteiro && utf8::Length(codigo) != static_cast<std::size_t>(peca))) continue;
        DescreveMotivoRejeicao(tabela, codigo, ocorrencia, texto);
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
    case FormaMotivo::Pares:
        DecodificaPecas(leitura.tabela, campo, leitura.peca, leitura.codigo_na_peca, false, ocorrencia, texto);
        if (leitura.segunda_peca > 0)
            DecodificaPecas(leitura.tabela, campo, leitura.segunda_peca, {1, leitura.segunda_peca}, true,
                            ocorrencia, texto);
        break;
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
