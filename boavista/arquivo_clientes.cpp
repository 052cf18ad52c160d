/*
 * Reads the bureau's fixed-width clients file in three passes over the same lines. A layout table
 * maps 1-based character ranges to target columns and value kinds, and LinhaFixa cuts a line by
 * character so that UTF-8 text keeps its positions. ErroLinhaClientes checks a line's length and
 * three of its fields. ConverteLinhaClientes turns each named field into a Variant in table order.
 * ImportaArquivoClientes binds those values to a prepared insert, after the batch id and the
 * customer code found by CNPJ. The path overload runs validation and full conversion before the
 * first insert, so a bad line writes nothing.
 */
#include "boavista/arquivo_clientes.h"

#include "boavista/conexao.h"
#include "boavista/conversoes.h"
#include "boavista/texto_arquivos.h"
#include "boavista/mensagens.h"
#include "platform/base/errors.h"
#include "platform/base/format.h"
#include "platform/base/utf8.h"

namespace korva {
namespace {

using Tipo = CampoClientes::Tipo;

// Stretches run without gap or overlap from 1 to kTamanhoLinhaClientes, and entries with a null
// column are skipped by conversion and by ColunasItemClientes. The indices below count entries of
// this table, so adding or moving an entry before ALTERACAO_RATING shifts them.
constexpr CampoClientes kLeiaute[] = {
    {1, 11, nullptr, Tipo::NaoLido},
    {12, 22, "CODIGO_CARTEIRA", Tipo::Numero},
    {23, 52, "CARTEIRA", Tipo::Texto},
    {53, 66, "CNPJ", Tipo::Texto},
    {67, 121, "RAZAO_SOCIAL", Tipo::Texto},
    {122, 136, "CODIGO_INTERNO", Tipo::Texto},
    {137, 151, nullptr, Tipo::NaoLido},
    {152, 153, "RATING_ATUAL", Tipo::Texto},
    {154, 155, "RATING_ANTERIOR", Tipo::Texto},
    {156, 163, "ALTERACAO_RATING", Tipo::Data},
    {164, 171, "ALTERACAO_RESTRICAO", Tipo::Data},
    {172, 179, "ALTERACAO_CADASTRAL", Tipo::Data},
    {180, 180, "ACOMPANHAMENTO_RATING", Tipo::Texto},
    {181, 181, "ACOMPANHAMENTO_RESTRICAO", Tipo::Texto},
    {182, 182, "ACOMPANHAMENTO_CADASTRAL", Tipo::Texto},
    {183, 190, "ACOMPANHAMENTO_DATA_INICIO", Tipo::Data},
    {191, 201, "CODIGO_CARTEIRA_INCLUIU_CNPJ", Tipo::TextoNumerico},
    {202, 203, "RATING_REGISTRADO_MESANTERIOR", Tipo::Texto},
    {204, 205, "RATING_REGISTRADO_MES2", Tipo::Texto},
    {206, 207, "RATING_REGISTRADO_MES3", Tipo::Texto},
    {208, 209, "RATING_REGISTRADO_MES4", Tipo::Texto},
    {210, 211, "RATING_REGISTRADO_MES5", Tipo::Texto},
    {212, 213, "RATING_REGISTRADO_MES6", Tipo::Texto},
    {214, 215, "RATING_REGISTRADO_MES7", Tipo::Texto},
    {216, 217, "RATING_REGISTRADO_MES8", Tipo::Texto},
    {218, 219, "RATING_REGISTRADO_MES9", Tipo::Texto},
    {220, 221, "RATING_REGISTRADO_MES10", Tipo::Texto},
    {222, 223, "RATING_REGISTRADO_MES11", Tipo::Texto},
    {224, 225, "RATING_REGISTRADO_MES12", Tipo::Texto},
    {226, 251, nullptr, Tipo::NaoLido},
};

// The layout's fields checked by the line validation, by index in kLeiaute.
constexpr std::size_t kCodigoCarteira = 1, kCnpj = 3, kAlteracaoRating = 9;

// A line with its characters addressable by position (UTF-8 counts bytes).
class LinhaFixa {
public:
    // A pure ASCII line keeps offsets_ empty and uses byte positions as character positions. At
    // the first byte of 0x80 or more, the start of each character is recorded plus a final entry
    // at the end. For "aé" (3 bytes) offsets_ is {0, 1, 3}, so Length is 2 and Campo(2, 2) is the
    // two bytes of é.
    explicit LinhaFixa(std::string_view line) : text_(line) {
        for (std::size_t i = 0; i < line.size(); ++i)
            if (static_cast<unsigned char>(line[i]) >= 0x80) {
                offsets_.reserve(line.size() + 1);
                for (std::size_t j = 0; j < line.size();) {
                    offsets_.push_back(j);
                    utf8::Next(line, j);
                }
                offsets_.push_back(line.size());
                return;
            }
    }
    std::size_t Length() const { return offsets_.empty() ? text_.size() : offsets_.size() - 1; }
    // Characters first to last, 1-based; the line must hold them.
    std::string_view Campo(int first, int last) const {
        // first - 1 is the index of the first character and last is the index just past the final
        // one, so Campo(12, 22) on an ASCII line is substr(11, 11). Callers compare Length with
        // the layout first, so the indices stay in range.
        const auto a = static_cast<std::size_t>(first - 1), b = static_cast<std::size_t>(last);
        if (offsets_.empty()) return text_.substr(a, b - a);
        return text_.substr(offsets_[a], offsets_[b] - offsets_[a]);
    }

private:
    std::string_view text_;
    std::vector<std::size_t> offsets_;
};

std::string Posicoes(const CampoClientes& c) {
    // A one-character field reads "posição 180" and a wider one "posições 12-22".
    return c.inicio == c.fim ? "posição " + std::to_string(c.inicio)
                             : "posições " + std::to_string(c.inicio) + "-" + std::to_string(c.fim);
}

// Called only for fields that have a column name.
std::string NomeCampo(const CampoClientes& c) { return std::string(c.coluna) + " (" + Posicoes(c) + ")"; }

// Leading and trailing blanks are ignored, and anything the format library reads as a float
// passes.
bool Numerico(std::string_view v) { return fmt::TryStrToFloat(utf8::Trim(v)).has_value(); }

data::Variant Converte(const CampoClientes& c, std::string_view v) {
    switch (c.tipo) {
        case Tipo::Texto:
            return data::Variant(utf8::Trim(v));
        case Tipo::Numero:
            return data::Variant(fmt::StrToFloat(utf8::Trim(v)));
        case Tipo::Data:
            // A date left wholly blank becomes a null value. Any other text goes untrimmed to
            // boavista::Data, which reads it as DDMMYYYY and raises when it names no date.
            if (utf8::Trim(v).empty()) return {};
            return data::Variant::FromDateTime(boavista::Data(v));
        case Tipo::TextoNumerico: {
            const std::string_view t = utf8::Trim(v);
            // A blank value gives null instead of a failed number.
            if (t.empty()) return {};
            return data::Variant(fmt::StrToFloat(t));
        }
        // Unread stretches have no column, so callers skip them before they reach here.
        case Tipo::NaoLido:
            break;
    }
    return {};
}

}  // namespace

std::span<const CampoClientes> LeiauteClientes() { return kLeiaute; }

const std::vector<std::string>& ColunasItemClientes() {
    // Built once, on the first call. Its order is the order in which ConverteLinhaClientes returns
    // values, and the import's parameter list relies on that.
    static const std::vector<std::string> columns = [] {
        std::vector<std::string> out;
        for (const CampoClientes& c : kLeiaute)
            if (c.coluna) out.emplace_back(c.coluna);
        return out;
    }();
    return columns;
}

std::optional<std::string> ErroLinhaClientes(std::string_view line) {
    const LinhaFixa l(line);
    // Length is checked first because the field cuts below assume the whole layout fits in the
    // line.
    if (l.Length() != kTamanhoLinhaClientes)
        return "tamanho da linha: " + std::to_string(l.Length()) + " caracteres, esperados " +
               std::to_string(kTamanhoLinhaClientes);
    for (const std::size_t i : {kCodigoCarteira, kCnpj}) {
        const CampoClientes& c = kLeiaute[i];
        if (!Numerico(l.Campo(c.inicio, c.fim))) return NomeCampo(c) + ": não é um número";
    }
    // A rating-change date with a blank day, month or year passes here; the
    // conversion refuses it later.
    const CampoClientes& d = kLeiaute[kAlteracaoRating];
    const std::string_view v = l.Campo(d.inicio, d.fim);
    // Day, month and year are characters 1-2, 3-4 and 5-8. When any of them is blank, including a
    // wholly blank date, the check is skipped; otherwise TextoData regroups them as DD/MM/YYYY for
    // TryStrToDate.
    const bool partly_blank = utf8::Trim(utf8::Copy(v, 1, 2)).empty() || utf8::Trim(utf8::Copy(v, 3, 2)).empty() ||
                              utf8::Trim(utf8::Copy(v, 5, 4)).empty();
    if (!partly_blank && !fmt::TryStrToDate(boavista::TextoData(v))) return NomeCampo(d) + ": não é uma data válida";
    return std::nullopt;
}

bool ValidaLinhaClientes(std::string_view line) { return !ErroLinhaClientes(line).has_value(); }

std::optional<ErroLeiaute> PrimeiroErroArquivoClientes(const std::vector<std::string>& lines) {
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (auto erro = ErroLinhaClientes(lines[i])) return ErroLeiaute{i + 1, std::move(*erro)};
    return std::nullopt;
}

std::string MensagemLeiauteClientes(const ErroLeiaute& erro) {
    return "Não foi possível realizar a importação! Arquivo de Clientes com Layout incorreto!\rErro na linha: " +
           std::to_string(erro.linha) + "\rCampo: " + erro.campo;
}

bool ValidaArquivoClientes(const std::vector<std::string>& lines) {
    if (const auto erro = PrimeiroErroArquivoClientes(lines)) {
        MostraErro(MensagemLeiauteClientes(*erro));
        throw Abort();
    }
    return true;
}

std::vector<data::Variant> ConverteLinhaClientes(std::string_view line, std::size_t numero_linha) {
    const LinhaFixa l(line);
    // Checked again because the import reaches this line by line, and Campo needs the full length.
    if (l.Length() != kTamanhoLinhaClientes)
        throw ConversionError("Arquivo de Clientes, linha " + std::to_string(numero_linha) + ": tamanho da linha " +
                              std::to_string(l.Length()) + ", esperados " + std::to_string(kTamanhoLinhaClientes));
    std::vector<data::Variant> values;
    values.reserve(ColunasItemClientes().size());
    for (const CampoClientes& c : kLeiaute) {
        // Skipping unread stretches keeps values[k] aligned with ColunasItemClientes()[k].
        if (!c.coluna) continue;
        try {
            values.push_back(Converte(c, l.Campo(c.inicio, c.fim)));
        } catch (const ConversionError& e) {
            // The error is raised again with the line and field put in front of the original text,
            // as in "Arquivo de Clientes, linha 3, campo CNPJ (posições 53-66): " followed by it.
            throw ConversionError("Arquivo de Clientes, linha " + std::to_string(numero_linha) + ", campo " +
                                  NomeCampo(c) + ": " + e.what());
        }
    }
    return values;
}

void ConverteArquivoClientes(const std::vector<std::string>& lines) {
    // The results are discarded; this pass only raises at the first value that does not convert,
    // before any insert.
    for (std::size_t i = 0; i < lines.size(); ++i) ConverteLinhaClientes(lines[i], i + 1);
}

namespace {

BuscaBoaVista BuscaCliente() {
    return BuscaBoaVista("SELECT CODIGO_CLIENTE FROM KORVA_FIN.CLIENTE\nWHERE CGC = :CGC", "CGC");
}

}  // namespace

// Prepares a new look-up on every call, while the import keeps one query for all its lines.
double CodigoClientePorCNPJ(std::string_view cnpj) { return BuscaCliente().Busca(cnpj); }

void ImportaArquivoClientes(const std::vector<std::string>& lines, double id_retorno) {
    // Parameter positions: 0 is the batch id, 1 the customer code, and from 2 on the layout's
    // columns, which is why values are filled from position 2.
    static const std::vector<std::string> params = [] {
        std::vector<std::string> p{"ID_RETORNO_BOA_VISTA", "CODIGO_CLIENTE"};
        p.insert(p.end(), ColunasItemClientes().begin(), ColunasItemClientes().end());
        return p;
    }();
    static const std::string sql = [] {
        std::vector<std::string> cols{"ID_ITEM_RETORNO_BOA_VISTA"};
        cols.insert(cols.end(), params.begin(), params.end());
        // The item id takes the sequence's next value instead of a parameter, so it is not in
        // params.
        return BlocoInsercao("KORVA_FIN.ITEM_RETORNO_BOA_VISTA", cols,
                             {{"ID_ITEM_RETORNO_BOA_VISTA", "KORVA_FIN.SQ_ITEM_RETORNO_BOA_VISTA.NEXTVAL"}});
    }();
    // Position of CNPJ among the converted values, which is 2 with the current table (after
    // CODIGO_CARTEIRA and CARTEIRA).
    static const std::size_t kCnpjValor = [] {
        const auto& c = ColunasItemClientes();
        for (std::size_t i = 0; i < c.size(); ++i)
            if (c[i] == "CNPJ") return i;
        return std::size_t{0};
    }();

    BuscaBoaVista busca = BuscaCliente();
    InsercaoBoaVista insert(sql, params);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::vector<data::Variant> values = ConverteLinhaClientes(lines[i], i + 1);
        // Preenche first clears every parameter, so the batch id and the customer code must be set
        // after it. When the look-up finds no customer, the customer code stays cleared.
        insert.Preenche(2, values);
        // A code of 0 means no customer matched the CNPJ.
        if (const double codigo = busca.Busca(values[kCnpjValor].AsString()); codigo != 0)
            insert[1].SetAsFloat(codigo);
        insert[0].SetAsFloat(id_retorno);
        insert.Executa();
    }
}

void ImportaArquivoClientes(const std::string& path, double id_retorno) {
    const std::vector<std::string> lines = LinhasArquivoClientes(path);
    ValidaArquivoClientes(lines);
    ConverteArquivoClientes(lines);
    ImportaArquivoClientes(lines, id_retorno);
}

}  // namespace korva
