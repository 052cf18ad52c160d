/*
 * Builds a boleto message from the bank's template: ModeloObservacaoBoleto reads the template, and
 * MontaObservacaoBoleto runs it through the three title lookups and then the rebate phrase. Each
 * lookup goes through Consulta, which queries the library's connection by title sequence and
 * returns the first row as text. A failed lookup is logged and its placeholders stay, while
 * DatabaseUnavailable passes up to the caller. AbatimentoEmReais and FormataValor turn the rebate
 * into reais and then into the text of the phrase.
 */
#include "remessa/observacao_boleto.h"

#include <cmath>
#include <cstdlib>
#include <exception>
#include <initializer_list>
#include <vector>

#include "frame/global_library.h"
#include "platform/base/format.h"
#include "platform/base/utf8.h"
#include "platform/db/query.h"

namespace korva::remessa {
namespace {

constexpr std::string_view kLog = "RemessaCobranca";

// Logging must not turn a failed lookup into a failed message, so an exception from SaveLog is
// swallowed; without a loaded library there is nowhere to log.
void Registra(std::string_view passo, const std::exception& e) {
    if (Global_Library == nullptr) return;
    try {
        Global_Library->SaveLog("Mensagem do boleto: " + std::string(passo) + " falhou: " + e.what(), kLog);
    } catch (const std::exception&) {
        // the message goes out without its log entry
    }
}

// The library's connection; outside a loaded library, a failure like any other.
db::Connection* Conexao() {
    if (Global_Library == nullptr) throw Error("Conexão com o banco de dados não iniciada.");
    return Global_Library->DBXConnection;
}

void TrocaTodas(std::string& texto, std::string_view de, std::string_view por) {
    // The search resumes after the inserted text, so a replacement that itself contains the
    // placeholder is not replaced again and the loop cannot run forever.
    for (std::size_t p = texto.find(de); p != std::string::npos; p = texto.find(de, p + por.size()))
        texto.replace(p, de.size(), por);
}

// Runs a lookup by title key; the columns of its first row as text (empty
// when it has none). False when the lookup failed.
bool Consulta(std::string_view sql, double sequencial_titulo, std::initializer_list<std::string_view> colunas,
              std::vector<std::string>& valores) {
    // The first column's name labels the log entry; dereferencing begin() needs every caller to
    // pass at least one column, as all three do.
    const std::string_view passo = *colunas.begin();
    // Filled with empty strings first, so a title with no row still counts as success and its
    // placeholders are erased rather than left in place.
    valores.assign(colunas.size(), std::string());
    try {
        db::Query q(Conexao());
        q.SQL().SetText(sql);
        q.ParamByName("sequencial_titulo_receber").SetAsFloat(sequencial_titulo);
        q.Open();
        if (!q.IsEmpty()) {
            std::size_t i = 0;
            for (std::string_view c : colunas) valores[i++] = q.FieldByName(c).AsString();
        }
        return true;
    } catch (const DatabaseUnavailable&) {
        throw;  // the database itself failed, not this lookup
    } catch (const Error& e) {
        Registra(passo, e);
        return false;
    }
}

}  // namespace

std::string ModeloObservacaoBoleto(int codigo_banco) {
    try {
        db::Query q(Conexao());
        q.SQL().SetText("SELECT OBSERVACAO_BOLETO \n  FROM KORVA_FIN.BANCO\n WHERE CODIGO_BANCO = :CODIGO_BANCO");
        q.ParamByName("CODIGO_BANCO").SetAsInteger(codigo_banco);
        q.Open();
        return q.IsEmpty() ? std::string() : q.FieldByName("OBSERVACAO_BOLETO").AsString();
    } catch (const DatabaseUnavailable&) {
        throw;
    } catch (const Error& e) {
        Registra("OBSERVACAO_BOLETO", e);
        return {};
    }
}

std::string SubstituiNumeroNota(std::string texto, double sequencial_titulo) {
    std::vector<std::string> v;
    if (Consulta("SELECT /*PRG# 4048*/ nvl(ns.nota_saida,'')nota_saida                       FROM "
                 "korva_fin.relacionamento_titulo_receber rtr                     ,korva_mat.nota_saida ns             "
                 "                       WHERE rtr.sequencial_nota_saida     = ns.sequencial_nota_saida     AND "
                 "rtr.sequencial_titulo_receber = :sequencial_titulo_receber",
                 sequencial_titulo, {"nota_saida"}, v))
        TrocaTodas(texto, "<numero nota>", v[0]);
    return texto;
}

std::string SubstituiNumeroPedido(std::string texto, double sequencial_titulo) {
    std::vector<std::string> v;
    if (Consulta("SELECT /*PRG# 4048*/ nvl(ped.numero_pedido,'')numero_pedido                      FROM "
                 "korva_fin.relacionamento_titulo_receber rtr                     ,korva_ven.pedido ped                "
                 "                       WHERE rtr.sequencial_pedido         = ped.sequencial_pedido        AND "
                 "rtr.sequencial_titulo_receber = :sequencial_titulo_receber",
                 sequencial_titulo, {"numero_pedido"}, v))
        TrocaTodas(texto, "<numero pedido>", v[0]);
    return texto;
}

std::string SubstituiCodigoClienteAgente(std::string texto, double sequencial_titulo) {
    std::vector<std::string> v;
    if (Consulta("SELECT /*PRG# 4048*/ nvl(tr.codigo_cliente,'')codigo_cliente, "
                 "nvl(tr.codigo_representante,'')codigo_representante   FROM korva_fin.titulo_receber tr           "
                 "                                                        WHERE tr.sequencial_titulo_receber = "
                 ":sequencial_titulo_receber",
                 sequencial_titulo, {"codigo_cliente", "codigo_representante"}, v)) {
        TrocaTodas(texto, "<codigo cliente>", v[0]);
        TrocaTodas(texto, "<codigo agente>", v[1]);
    }
    return texto;
}

void SubstituiValorAbatimento(std::string& texto, double abatimento) {
    constexpr std::string_view kMarca = "<valor abatimento>";
    const std::string frase =
        abatimento > 0 ? " Conceder Abatimento de " + FormataValor(abatimento) + " sobre o Valor do Título" : "";
    // The loop ends: each pass replaces one match, and a lower-case occurrence always lies ahead,
    // so the inner search stops at or before it and p never runs past the text. With "<VALOR
    // ABATIMENTO> x <valor abatimento>" the upper-case marker goes first, then the lower-case one;
    // a text holding only upper-case markers is left untouched.
    while (texto.find(kMarca) != std::string::npos) {
        // the first occurrence in any case: ASCII letters fold, the rest is compared as it is
        std::size_t p = 0;
        for (; p + kMarca.size() <= texto.size(); ++p)
            if (utf8::SameText(std::string_view(texto).substr(p, kMarca.size()), kMarca)) break;
        texto.replace(p, kMarca.size(), frase);
    }
}

std::string MontaObservacaoBoleto(std::string modelo, double sequencial_titulo, double abatimento) {
    std::string texto = SubstituiNumeroNota(std::move(modelo), sequencial_titulo);
    texto = SubstituiNumeroPedido(std::move(texto), sequencial_titulo);
    texto = SubstituiCodigoClienteAgente(std::move(texto), sequencial_titulo);
    SubstituiValorAbatimento(texto, abatimento);
    return texto;
}

double AbatimentoEmReais(std::string_view valor) {
    const std::string_view v = utf8::Trim(valor);
    if (v.empty()) return 0;
    bool digitos = true;
    for (char c : v)
        if (c < '0' || c > '9') digitos = false;
    // Only exactly 13 digits are read as cents: "0000000123456" gives 123456 / 100 = 1234.56,
    // while the 12 digits "000000123456" fall through and give 123456.
    if (digitos && v.size() == 13) return static_cast<double>(fmt::StrToInt(v)) / 100;
    return fmt::StrToFloat(v);
}

std::string FormataValor(double valor) {
    // Rounded on the absolute value, with the sign added at the end: 1234.5 gives 123450 cents,
    // whose "1234" takes separators every three digits from the right to become "1.234", and whose
    // 50 cents give ",50".
    const long long centavos = std::llround(fmt::DecimalScaled(std::fabs(valor), 2, fmt::DecimalCut::Round));
    std::string inteiro = fmt::IntToStr(centavos / 100);
    for (int i = static_cast<int>(inteiro.size()) - 3; i > 0; i -= 3)
        inteiro.insert(static_cast<std::size_t>(i), 1, fmt::kThousandSeparator);
    std::string decimais = fmt::IntToStr(centavos % 100);
    // A single cent digit is padded: 5 cents become "05", so 0.05 prints as "0,05".
    if (decimais.size() < 2) decimais.insert(0, "0");
    // An amount that rounds to zero cents, such as -0.004, prints as "0,00" with no minus sign.
    return (valor < 0 && centavos != 0 ? "-" : "") + inteiro + fmt::kDecimalSeparator + decimais;
}

}  // namespace korva::remessa
