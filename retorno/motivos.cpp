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

std::string DecodificaMotivos(const LeituraMotivos& leitura, std::string_view linha, int ocorrencia) {
    std::string texto;
    if (leitura.forma == FormaMotivo::Nenhuma || leitura.forma == FormaMotivo::Vazio) return texto;
    if (!leitura.ocorrencias.empty() &&
        std::find(leitura.ocorrencias.begin(), leitura.ocorrencias.end(), ocorrencia) ==
            leitura.ocorrencias.end())
        return texto;
    if (leitura.grupo) ocorrencia = leitura.grupo(ocorrencia);
    const std::string campo = Texto(linha, leitura.campo);
    switch (leitura.forma) {
    case FormaMotivo::Pares: {
        std::string_view resto = campo;
        while (!resto.empty()) {
            const std::string_view codigo = utf8::Trim(Bruto(resto, leitura.codigo_na_peca));
            resto.remove_prefix(utf8::Left(resto, leitura.peca).size());
            if (!codigo.empty()) DescreveMotivoRejeicao(leitura.tabela, codigo, ocorrencia, texto);
        }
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
