/*
 * Imports the bureau's portfolio-manager file in three passes over the same lines: a layout check,
 * a conversion pass that writes nothing, and the import. A tag index, built once, maps each
 * two-character tag to its entry in TagsGerenciador() and to its first column in
 * ColunasGerenciador(). LeLinhaGerenciador uses that index to fill one line's report values, hands
 * every field to GruposGerenciador as well, and rewraps each conversion failure with the line and
 * the tag. The import then looks each line's item up by its CNPJ and stores the report row and its
 * groups only when an item is found.
 */
#include "boavista/gerenciador_carteira.h"

#include <array>
#include <cstdint>
#include <functional>

#include "boavista/conexao.h"
#include "boavista/conversoes.h"
#include "boavista/grupos_gerenciador.h"
#include "boavista/mensagens.h"
#include "boavista/texto_arquivos.h"
#include "platform/base/errors.h"
#include "frame/korva7.h"
#include "platform/base/utf8.h"
#include "platform/data/field.h"

namespace korva {
namespace {

using T = TagGerenciador::Tipo;

// Tag -> (entry in TagsGerenciador(), first of its columns); tags are two
// ASCII characters, any other is no tag of the table.
struct IndiceTags {
    // Per tag key: the index into TagsGerenciador(), or -1 for no report tag.
    std::array<std::int16_t, 128 * 128> entrada;
    // Per tag key: the position of the tag's first value in the report's column vector, or -1.
    std::array<std::int16_t, 128 * 128> coluna;
    IndiceTags() {
        entrada.fill(-1);
        coluna.fill(-1);
        std::int16_t col = 0;
        const auto tags = TagsGerenciador();
        for (std::size_t i = 0; i < tags.size(); ++i) {
            const int k = Chave(tags[i].tag);
            entrada[k] = static_cast<std::int16_t>(i);
            coluna[k] = col;
            // A tag with a second column takes two slots, so the offsets follow
            // ColunasGerenciador(). For example, with tags[1] alone having coluna2, tags[0] gets
            // 0, tags[1] gets 1 (covering 1 and 2), and tags[2] gets 3.
            col = static_cast<std::int16_t>(col + (tags[i].coluna2 ? 2 : 1));
        }
    }
    // Packs two 7-bit characters into one of 128*128 slots. For example, "R1" gives 82*128 + 49 =
    // 10545. Any other length or a byte of 128 and above gives -1.
    static int Chave(std::string_view tag) {
        if (tag.size() != 2) return -1;
        const auto a = static_cast<unsigned char>(tag[0]), b = static_cast<unsigned char>(tag[1]);
        if (a >= 128 || b >= 128) return -1;
        return a * 128 + b;
    }
};

// Built once, at the first call, as a function-local static.
const IndiceTags& Indice() {
    static const IndiceTags index;
    return index;
}

data::Variant Converte(const TagGerenciador& t, std::string_view v) {
    switch (t.tipo) {
        case T::Texto:
        case T::Cnpj:
            return data::Variant(boavista::Primeiros(v, t.limite));
        case T::Numero:
            return data::Variant(boavista::Numero(v));
        case T::Valor:
            return data::Variant(boavista::Valor(v));
        case T::Data:
            // An all-zero date is stored as null rather than converted.
            if (v == "00000000") return {};
            return data::Variant::FromDateTime(boavista::Data(v));
        case T::MesAno:
            return data::Variant(boavista::MesAno(v));
        case T::Hora:
            return data::Variant(boavista::Hora(v));
        case T::NumeroTexto:
            // The number's own text, as the database writes a number into a
            // text column: "0012" is stored as "12".
            return data::Variant(fmt::FloatToStr(boavista::Numero(v)));
        case T::TextoNumerico:
            // A blank value becomes null rather than the number zero.
            if (v.empty()) return {};
            return data::Variant(boavista::Numero(v));
    }
    return {};
}

[[noreturn]] void FalhaConversao(std::size_t linha, std::string_view tag, const char* coluna,
                                 const ConversionError& e) {
    std::string msg = "Arquivo Gerenciador de Carteira, linha " + std::to_string(linha) + ", campo @";
    msg += tag;
    if (coluna) {
        msg += " (";
        msg += coluna;
        msg += ")";
    }
    throw ConversionError(msg + ": " + e.what());
}

// One line read: the report's values by column, the item found by "@01" and
// the groups in their buffers.
void LeLinhaGerenciador(std::string_view line, std::size_t numero, std::vector<data::Variant>& valores,
                        GruposGerenciador& grupos, double& id_item,
                        const std::function<double(std::string_view)>& item_por_cnpj) {
    const IndiceTags& index = Indice();
    const auto tags = TagsGerenciador();
    // Every column is reset to null on each line, so no value of the previous line carries over.
    valores.assign(ColunasGerenciador().size(), data::Variant());
    grupos.Limpa();
    id_item = 0;
    PercorreCamposGerenciador(line, [&](std::string_view tag, std::string_view value) {
        const int k = IndiceTags::Chave(tag);
        // A tag that is not two ASCII characters is ignored by both the report and the groups.
        if (k < 0) return;
        const char* coluna = nullptr;
        try {
            if (const int e = index.entrada[k]; e >= 0) {
                const TagGerenciador& t = tags[static_cast<std::size_t>(e)];
                coluna = t.coluna;
                const auto c = static_cast<std::size_t>(index.coluna[k]);
                valores[c] = Converte(t, value);
                // The second column receives the same converted value.
                if (t.coluna2) valores[c + 1] = valores[c];
                // Group rows begun after this field carry the found item id; those begun before it
                // carry 0.
                if (t.tipo == T::Cnpj) id_item = item_por_cnpj(value);
            }
            // Cleared so that a failure inside the groups names the tag only, not a report column.
            coluna = nullptr;
            // Every field also goes to the groups; Carrega ignores tags that belong to no group.
            grupos.Carrega(tag, value, id_item);
        } catch (const ConversionError& e) {
            FalhaConversao(numero, tag, coluna, e);
        } catch (const data::DataSetError& e) {
            // Errors raised by the buffers' fields get the same line-and-tag message as conversion
            // errors.
            FalhaConversao(numero, tag, coluna, ConversionError(e.what()));
        }
    });
    grupos.Conclui();
}

}  // namespace

const std::vector<std::string>& ColunasGerenciador() {
    static const std::vector<std::string> columns = [] {
        std::vector<std::string> out;
        for (const TagGerenciador& t : TagsGerenciador()) {
            out.emplace_back(t.coluna);
            if (t.coluna2) out.emplace_back(t.coluna2);
        }
        return out;
    }();
    return columns;
}

// A line passes when it yields at least one field. That needs two "@" with text between them:
// "@01X@" passes, while an empty line or one with a single "@" fails.
bool ValidaLinhaGerenciador(std::string_view line) {
    bool found = false;
    PercorreCamposGerenciador(line, [&](std::string_view, std::string_view) { found = true; });
    return found;
}

std::size_t PrimeiraLinhaInvalidaGerenciador(const std::vector<std::string>& lines) {
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (!ValidaLinhaGerenciador(lines[i])) return i + 1;
    return 0;
}

std::string MensagemLeiauteGerenciador(std::size_t linha) {
    return "Não foi possível realizar a importação! Arquivo Gerenciador de Carteira com Layout incorreto!!\r"
           "Erro na linha: " +
           std::to_string(linha);
}

// Returns only true; a failing file ends in korva::Abort instead.
bool ValidaArquivoGerenciador(const std::vector<std::string>& lines) {
    if (const std::size_t linha = PrimeiraLinhaInvalidaGerenciador(lines)) {
        MostraErro(MensagemLeiauteGerenciador(linha));
        throw Abort();
    }
    return true;
}

void ConverteArquivoGerenciador(const std::vector<std::string>& lines) {
    GruposGerenciador grupos;
    std::vector<data::Variant> valores;
    double id_item = 0;
    // No database lookup happens here. The groups still convert every value, but their rows are
    // discarded by the next line's Limpa.
    const auto sem_item = [](std::string_view) { return 0.0; };
    for (std::size_t i = 0; i < lines.size(); ++i) LeLinhaGerenciador(lines[i], i + 1, valores, grupos, id_item, sem_item);
}

namespace {

BuscaBoaVista BuscaItem(double id_retorno) {
    return BuscaBoaVista(
        "SELECT ID_ITEM_RETORNO_BOA_VISTA FROM KORVA_FIN.ITEM_RETORNO_BOA_VISTA\n"
        "WHERE ID_RETORNO_BOA_VISTA = :ID_RETORNO_BOA_VISTA AND CNPJ = :CNPJ",
        "CNPJ", {{"ID_RETORNO_BOA_VISTA", data::Variant(id_retorno)}});
}

}  // namespace

double IdItemPorCNPJ(std::string_view cnpj, double id_retorno) { return BuscaItem(id_retorno).Busca(cnpj); }

void ImportaArquivoGerenciador(const std::vector<std::string>& lines, double id_retorno) {
    // Parameter order: the report row's key, the item id, then the report columns as
    // ColunasGerenciador() lists them.
    static const std::vector<std::string> params = [] {
        std::vector<std::string> p{"ID_RETORNO_BOA_VISTA_GERENC", "ID_ITEM_RETORNO_BOA_VISTA"};
        p.insert(p.end(), ColunasGerenciador().begin(), ColunasGerenciador().end());
        return p;
    }();
    static const std::string sql = BlocoInsercao("KORVA_FIN.RETORNO_BOA_VISTA_GERENC_CART", params,
                                                 {{"EMPRESA_CNPJ", "KORVA.FORMATA_CNPJ(:EMPRESA_CNPJ)"}});

    // One search and one insert statement are reused for every line.
    BuscaBoaVista busca = BuscaItem(id_retorno);
    InsercaoBoaVista insert(sql, params);
    GruposGerenciador grupos;
    std::vector<data::Variant> valores;
    const auto item_por_cnpj = [&](std::string_view cnpj) { return busca.Busca(cnpj); };
    for (std::size_t i = 0; i < lines.size(); ++i) {
        double id_item = 0;
        const double id_relatorio = GetSequence("KORVA_FIN.SQ_RETORNO_BOA_VISTA_GERENC");
        LeLinhaGerenciador(lines[i], i + 1, valores, grupos, id_item, item_por_cnpj);
        // A line whose CNPJ is no item of the batch, or that has no CNPJ tag, is dropped together
        // with its groups.
        if (id_item <= 0) continue;
        // Fills the report values from parameter 2 onward; the key and the item id take positions
        // 0 and 1.
        insert.Preenche(2, valores);
        insert[0].SetAsFloat(id_relatorio);
        insert[1].SetAsFloat(id_item);
        insert.Executa();
        // The groups are written only after their report row.
        grupos.Grava();
    }
}

void ImportaArquivoGerenciador(const std::string& path, double id_retorno) {
    const std::vector<std::string> lines = LinhasArquivoGerenciador(path);
    // Both checks come before any write: layout errors abort, and bad values raise before the
    // first insert.
    ValidaArquivoGerenciador(lines);
    ConverteArquivoGerenciador(lines);
    ImportaArquivoGerenciador(lines, id_retorno);
}

}  // namespace korva
