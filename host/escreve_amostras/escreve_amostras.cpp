// Writes the demo's sample files from the demo database, into the demo's
// folder (host/demo), where they are committed. Run by
// scripts/demo_amostras.sh after a change to the demo database, the title
// query or an importer's layout.
//
// - retorno/: the sample return files, one a return export, with their index
//   (retornos.tsv): each answers the demo remittance of its bank at the very
//   positions its importer reads, taken from the importer's own layout
//   (retorno::leiaute400::<export>), with the titles and account of the export's demo
//   remittance.
// - titulos_completos.csv: the title query's rows for the Bradesco export's
//   demo remittance, every column the query computes, in the title file's
//   form (table_file.h): the complete sample of what `--titles` reads.
//
//   korva_escreve_amostras PASTA
#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <iostream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "frame/export_table.h"
#include "host/demo_retornos.h"
#include "host/environment.h"
#include "host/host_forms.h"
#include "host/seed/demo_cobranca.h"
#include "host/table_file.h"
#include "platform/base/errors.h"
#include "platform/base/format.h"
#include "platform/base/textfile.h"
#include "platform/base/utf8.h"
#include "platform/data/field.h"
#include "platform/data/memtable.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "retorno/importador400.h"

namespace {

using korva::retorno::Coluna;
using korva::retorno::FormatoData;
using korva::retorno::Retorno400;

struct Titulo {
    double chave = 0;
    std::string nosso_numero;  // digits of the stored bank number
    double valor = 0;
    double identificador = 0;  // the factoring house's key, 0 when none
    double carteira = 0;
    double vencimento = 0;
};

struct Conta {
    double chave = 0;
    std::string numero, codigo_empresa, identificacao, cedente;
    std::string prefixo, extensao;  // of the bank, else of the account
    std::vector<Titulo> titulos;
};

std::string Digitos(std::string_view s) {
    std::string d;
    for (char c : s)
        if (c >= '0' && c <= '9') d.push_back(c);
    return d;
}

std::string Inteiro(double v) { return korva::fmt::FloatToStr(v); }

}  // namespace

// Every export name as a weak reference: the importers linked whole into this
// program define the layouts they have (KORVA_LEIAUTE_400), the rest stay null.
namespace korva::retorno::leiaute400 {
#define KORVA_EXPORT(name, procedure, subsystem, ordinal, second) [[gnu::weak]] Retorno400 name();
#include "frame/exports.inc"
#undef KORVA_EXPORT
}  // namespace korva::retorno::leiaute400

namespace {

// The CNAB 400 layout of a return export; none when it has no such layout.
std::optional<Retorno400> Leiaute400(std::string_view exportacao) {
    static const struct {
        std::string_view nome;
        Retorno400 (*leiaute)();
    } kLeiautes[] = {
#define KORVA_EXPORT(name, procedure, subsystem, ordinal, second) {#name, &korva::retorno::leiaute400::name},
#include "frame/exports.inc"
#undef KORVA_EXPORT
    };
    for (const auto& l : kLeiautes)
        if (l.nome == exportacao && l.leiaute) return l.leiaute();
    return std::nullopt;
}

// A demo account with its open titles, and the return prefix and extension
// of the bank the file-name check is made for (the account's own where the
// bank has none).
std::optional<Conta> ContaDemo(korva::db::Connection& conn, double conta, int banco_arquivo) {
    korva::db::Query q(&conn);
    q.SQL().SetText(R"(SELECT CC.SEQUENCIAL_CONTA_CORRENTE, CC.NUMERO_CONTA, CC.CODIGO_EMPRESA_BANCO,
       CC.IDENTIFICACAO_EMPRESA_COBRANCA, CC.CODIGO_CEDENTE,
       NVL(B.PREFIXO_RETORNO, CC.PREFIXO_RETORNO) PREFIXO, NVL(B.EXTENSAO_RETORNO, CC.EXTENSAO_RETORNO) EXTENSAO
  FROM KORVA_FIN.CONTA_CORRENTE CC
  JOIN KORVA_FIN.AGENCIA A ON A.SEQUENCIAL_AGENCIA = CC.SEQUENCIAL_AGENCIA
  LEFT JOIN KORVA_FIN.BANCO B ON B.CODIGO_BANCO = :BANCO
 WHERE CC.SEQUENCIAL_CONTA_CORRENTE = :CONTA)");
    q.ParamByName("BANCO").SetAsFloat(banco_arquivo);
    q.ParamByName("CONTA").SetAsFloat(conta);
    q.Open();
    if (q.Eof()) return std::nullopt;
    Conta c;
    c.chave = q.FieldByName("SEQUENCIAL_CONTA_CORRENTE").AsFloat();
    c.numero = Digitos(q.FieldByName("NUMERO_CONTA").AsString());
    c.codigo_empresa = Digitos(q.FieldByName("CODIGO_EMPRESA_BANCO").AsString());
    c.identificacao = Digitos(q.FieldByName("IDENTIFICACAO_EMPRESA_COBRANCA").AsString());
    c.cedente = Digitos(q.FieldByName("CODIGO_CEDENTE").AsString());
    c.prefixo = korva::utf8::Trim(q.FieldByName("PREFIXO").AsString());
    c.extensao = korva::utf8::Trim(q.FieldByName("EXTENSAO").AsString());

    korva::db::Query t(&conn);
    t.SQL().SetText(R"(SELECT T.SEQUENCIAL_TITULO_RECEBER, T.NUMERO_TITULO_BANCO, T.VALOR, T.IDENTIFICADOR_TITULO_BANCO,
       E.CARTEIRA, T.DATA_VENCIMENTO
  FROM KORVA_FIN.TITULO_RECEBER T
  LEFT JOIN KORVA_FIN.ESPECIE_COBRANCA E ON E.ID_ESPECIE_COBRANCA = T.ID_ESPECIE_COBRANCA
 WHERE T.SEQUENCIAL_CONTA_CORRENTE = :CONTA AND T.DATA_BAIXA IS NULL
 ORDER BY T.SEQUENCIAL_TITULO_RECEBER)");
    t.ParamByName("CONTA").SetAsFloat(c.chave);
    for (t.Open(); !t.Eof(); t.Next()) {
        c.titulos.push_back({.chave = t.FieldByName("SEQUENCIAL_TITULO_RECEBER").AsFloat(),
                             .nosso_numero = Digitos(t.FieldByName("NUMERO_TITULO_BANCO").AsString()),
                             .valor = t.FieldByName("VALOR").AsFloat(),
                             .identificador = t.FieldByName("IDENTIFICADOR_TITULO_BANCO").AsFloat(),
                             .carteira = t.FieldByName("CARTEIRA").AsFloat(),
                             .vencimento = t.FieldByName("DATA_VENCIMENTO").AsFloat()});
    }
    return c;
}

// A line of fixed width, written field by field.
class Linha {
public:
    explicit Linha(std::size_t tamanho) : texto_(tamanho, ' ') {}
    // Text left-aligned in the field, cut to it.
    void Texto(Coluna c, std::string_view v) {
        if (!c.Existe()) return;
        std::string s(korva::utf8::Left(v, static_cast<std::size_t>(c.tamanho)));
        s.resize(static_cast<std::size_t>(c.tamanho), ' ');
        texto_.replace(static_cast<std::size_t>(c.inicio - 1), s.size(), s);
    }
    // Digits right-aligned with zeros; the rightmost ones when too many.
    void Numero(Coluna c, std::string_view digitos) {
        if (!c.Existe()) return;
        const auto n = static_cast<std::size_t>(c.tamanho);
        std::string s(digitos.size() > n ? digitos.substr(digitos.size() - n) : digitos);
        s.insert(0, n - s.size(), '0');
        Texto(c, s);
    }
    void Numero(Coluna c, double v) { Numero(c, Inteiro(v)); }
    void Centavos(Coluna c, double reais) { Numero(c, static_cast<double>(std::llround(reais * 100))); }
    void Data(Coluna c, double dia, FormatoData formato) {
        const char* f = formato == FormatoData::DDMMAA ? "ddmmyy" : formato == FormatoData::DDMMAAAA ? "ddmmyyyy" : "yyyymmdd";
        Texto(c, korva::fmt::FormatDateTime(f, dia));
    }
    const std::string& Str() const { return texto_; }

private:
    std::string texto_;
};

// The layout item a demo return is imported under: the generic CNAB 240
// importer reads item 0, every other its CNAB 400 record.
int Item(std::string_view exportacao) { return exportacao == "ex_importa_retorno_cobranca_cnab240" ? 0 : 1; }

// The dates of the demo return: the titles' occurrence and their credit.
struct Datas {
    double arquivo, ocorrencia, credito;
};

// Occurrence of the i-th title: the first is confirmed (entry), the others
// settled; a return of one title settles it.
bool Liquida(std::size_t i, std::size_t n) { return n == 1 || i > 0; }

std::vector<std::string> Retorno400Demo(const Retorno400& l, const Conta& c, int banco, const Datas& d) {
    std::vector<std::string> linhas;
    auto tipo_de = [&](std::string_view tipo) { return std::string(tipo.empty() ? "1" : tipo.substr(0, 1)); };
    // The account the file names in its own record: its number, or Sicredi's
    // assignor code when the number does not fit the field.
    const bool cabe = c.numero.size() <= static_cast<std::size_t>(l.conta_arquivo.tamanho);
    const std::string conta_arquivo = banco == 748 && !cabe && !c.cedente.empty() ? c.cedente : c.numero;

    Linha h(400);
    h.Texto({1, 26}, "02RETORNO01COBRANCA");
    h.Numero({27, 20}, c.codigo_empresa);
    h.Texto({47, 30}, "EMPRESA DEMONSTRACAO");
    h.Numero({77, 3}, banco);
    h.Data({95, 6}, d.arquivo, FormatoData::DDMMAA);
    h.Data(l.cabecalho_credito, d.credito, FormatoData::DDMMAA);
    if (l.tipo_conta_arquivo == "0") h.Numero(l.conta_arquivo, conta_arquivo);
    h.Numero({395, 6}, 1);
    linhas.push_back(h.Str());

    for (std::size_t i = 0; i < c.titulos.size(); ++i) {
        const Titulo& t = c.titulos[i];
        const bool liquida = Liquida(i, c.titulos.size());
        Linha r(400);
        r.Texto({1, 1}, tipo_de(l.tipos_detalhe));
        r.Numero(l.identificacao, c.codigo_empresa.empty() ? c.identificacao : c.codigo_empresa);
        r.Numero(l.codigo_empresa_coluna, c.codigo_empresa);
        r.Numero(l.numero_conta, c.numero);
        if (l.tipo_conta_arquivo == "1") r.Numero(l.conta_arquivo, conta_arquivo);
        r.Numero(l.seu_numero, t.chave);
        r.Numero(l.chave_conta, c.chave);
        r.Numero(l.chave_titulo, t.chave);
        r.Numero(l.nosso_numero, t.nosso_numero);
        r.Numero(l.nosso_numero_correspondente, t.nosso_numero);
        r.Numero(l.nosso_numero_segunda, t.nosso_numero);
        if (t.identificador > 0) r.Numero(l.identificador_titulo, t.identificador);
        r.Numero(l.carteira, t.carteira);
        r.Numero(l.ocorrencia, liquida ? 6 : 2);
        r.Data(l.data_ocorrencia, d.ocorrencia, FormatoData::DDMMAA);
        r.Centavos(l.despesa, 2.50);
        r.Centavos(l.valor_pago, liquida ? t.valor : 0);
        if (liquida) {
            r.Data(l.credito, d.credito, l.formato_credito);
            r.Data(l.credito_caucionada, d.credito, l.formato_credito);
        }
        r.Numero(l.linha, static_cast<double>(linhas.size() + 1));
        linhas.push_back(r.Str());
    }

    Linha tr(400);
    tr.Texto({1, 4}, "9201");
    tr.Numero({5, 3}, banco);
    if (l.tipo_conta_arquivo == "9") tr.Numero(l.conta_arquivo, conta_arquivo);
    tr.Numero({395, 6}, static_cast<double>(linhas.size() + 1));
    linhas.push_back(tr.Str());
    return linhas;
}

// FEBRABAN CNAB 240: file header, one batch of segments T and U, trailers.
std::vector<std::string> Retorno240Demo(const Conta& c, int banco, const Datas& d) {
    std::vector<std::string> linhas;
    const std::string b = std::to_string(banco);
    auto linha = [&](const char* lote, char tipo) {
        Linha l(240);
        l.Numero({1, 3}, b);
        l.Texto({4, 4}, lote);
        l.Texto({8, 1}, std::string(1, tipo));
        return l;
    };
    Linha h = linha("0000", '0');
    h.Numero({59, 20}, c.codigo_empresa);
    h.Texto({73, 30}, "EMPRESA DEMONSTRACAO");
    h.Texto({143, 1}, "2");
    h.Data({144, 8}, d.arquivo, FormatoData::DDMMAAAA);
    linhas.push_back(h.Str());
    Linha lote = linha("0001", '1');
    lote.Texto({9, 1}, "T");
    lote.Data({200, 8}, d.credito, FormatoData::DDMMAAAA);
    linhas.push_back(lote.Str());
    int seq = 0;
    for (std::size_t i = 0; i < c.titulos.size(); ++i) {
        const Titulo& t = c.titulos[i];
        const bool liquida = Liquida(i, c.titulos.size());
        Linha s = linha("0001", '3');
        s.Numero({9, 5}, ++seq);
        s.Texto({14, 1}, "T");
        s.Numero({16, 2}, liquida ? 6 : 2);
        s.Numero({24, 12}, c.numero);
        s.Numero(banco == 341 ? Coluna{41, 9} : Coluna{38, 20}, t.nosso_numero);
        s.Numero({106, 10}, c.chave);
        s.Numero({116, 15}, t.chave);
        s.Data({74, 8}, t.vencimento, FormatoData::DDMMAAAA);
        s.Centavos({82, 15}, t.valor);
        linhas.push_back(s.Str());
        Linha u = linha("0001", '3');
        u.Numero({9, 5}, ++seq);
        u.Texto({14, 1}, "U");
        u.Numero({16, 2}, liquida ? 6 : 2);
        u.Centavos({78, 15}, liquida ? t.valor : 0);
        u.Centavos({108, 15}, 2.50);
        u.Data({138, 8}, d.ocorrencia, FormatoData::DDMMAAAA);
        if (liquida) u.Data({146, 8}, d.credito, FormatoData::DDMMAAAA);
        else u.Numero({146, 8}, std::string_view());
        linhas.push_back(u.Str());
    }
    Linha tl = linha("0001", '5');
    tl.Numero({18, 6}, seq + 2);
    linhas.push_back(tl.Str());
    Linha ta = linha("9999", '9');
    ta.Numero({18, 6}, 1);
    ta.Numero({24, 6}, static_cast<double>(linhas.size() + 1));
    linhas.push_back(ta.Str());
    return linhas;
}

// The file's name as the bank's check asks: its registered prefix (a LIKE
// pattern: its wildcards become plain letters) and extension.
std::string NomeArquivo(const Conta& c, std::string_view exportacao) {
    std::string prefixo;
    for (char ch : c.prefixo) prefixo.push_back(ch == '%' ? 'X' : ch == '_' ? 'X' : ch);
    std::string nome(exportacao);
    for (std::string_view inicio : {"ex_importa_retorno_cobranca_", "ex_importa_retorno_"})
        if (nome.rfind(inicio, 0) == 0) nome.erase(0, inicio.size());
    for (char& ch : nome) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    return prefixo + nome + "." + (c.extensao.empty() ? std::string("RET") : c.extensao);
}

// --- the complete sample title file ---------------------------------------

// The export whose demo remittance the sample holds.
constexpr const char* kExportacaoTitulos = "ex_gera_remessa_cobranca_bradesco";
constexpr const char* kArquivoTitulos = "titulos_completos.csv";

// The same value, as the generators read it: a null as a null, a number as
// its double, a text as its text.
bool Iguais(const korva::data::Field& a, const korva::data::Field& b) {
    using korva::data::FieldType;
    if (a.IsNull() || b.IsNull()) return a.IsNull() == b.IsNull();
    if (korva::data::IsIntegerType(a.DataType()) || a.DataType() == FieldType::Float ||
        a.DataType() == FieldType::DateTime)
        return a.AsFloat() == b.AsFloat();
    return a.AsString() == b.AsString();
}

// The title file of the query's rows, checked by reading it back as the
// host does: every row, column and value as the query gave them.
std::string ArquivoTitulos(korva::data::DataSet& q) {
    const std::string texto = korva::host::TableFileText(q);

    korva::data::MemTable lido;
    korva::host::LoadTableText(texto, lido);
    if (lido.FieldCount() != q.FieldCount() || lido.RecordCount() != q.RecordCount())
        throw korva::Error("o arquivo de títulos não lê de volta as linhas e colunas da consulta");
    for (q.First(), lido.First(); !q.Eof(); q.Next(), lido.Next())
        for (int c = 0; c < q.FieldCount(); ++c)
            if (!Iguais(q.Fields()[c], lido.Fields()[c]))
                throw korva::Error("coluna " + q.Fields()[c].FieldName() + ": o arquivo lê \"" +
                                   lido.Fields()[c].AsString() + "\" em vez de \"" + q.Fields()[c].AsString() + "\"");
    return texto;
}

// The title query of the export's demo remittance, opened by the host's
// own remittance form.
void EscreveTitulos(korva::db::Connection& conn, double empresa, const std::filesystem::path& arquivo) {
    const korva::db::standin::DemoExportacao* d = korva::db::standin::DemoDe(kExportacaoTitulos);
    if (d == nullptr) throw korva::Error(std::string(kExportacaoTitulos) + " não tem remessa de demonstração");
    korva::host::RemessaForm f(conn);
    f.OpenTitles(d->banco, d->remessa, d->conta, empresa);
    const std::string texto = ArquivoTitulos(f.Titles());
    korva::TextFileWriter w(arquivo.string());
    w.WriteBytes(texto);  // UTF-8, as --titles reads it by default
    w.Close();
    std::cout << arquivo.filename().string() << ": " << kExportacaoTitulos << ", " << f.Titles().RecordCount()
              << " títulos, " << f.Titles().FieldCount() << " colunas\n";
}

// The sample return files and their index, in pasta; false when an export
// has no demo account with titles.
bool EscreveRetornos(korva::db::Connection& conn, const std::filesystem::path& pasta) {
    std::filesystem::create_directories(pasta);
    const double hoje = korva::fmt::EncodeDate(2024, 12, 16);
    const Datas datas{.arquivo = hoje, .ocorrencia = hoje - 1, .credito = hoje};
    std::vector<korva::host::DemoRetorno> indice;
    bool ok = true;
    for (const korva::ExportEntry& e : korva::kExportTable) {
        if (e.subsystem != 3) continue;
        const std::string nome(e.name);
        if (std::any_of(indice.begin(), indice.end(), [&](const auto& r) { return r.exportacao == nome; })) continue;
        const std::optional<Retorno400> l = Leiaute400(nome);
        // The account and titles of the export's demo remittance, for its bank.
        const korva::db::standin::DemoExportacao* d = korva::db::standin::DemoDe(nome);
        const int item = Item(nome);
        const int banco_arquivo = l && l->bancos.arquivo != 0 ? l->bancos.arquivo : d ? d->banco : 0;
        const std::optional<Conta> c = d ? ContaDemo(conn, d->conta, banco_arquivo) : std::nullopt;
        if (!c || c->titulos.empty()) {
            std::cerr << nome << ": o banco de demonstração não tem conta com títulos para esta exportação\n";
            ok = false;
            continue;
        }
        const int banco = d->banco;
        const std::vector<std::string> linhas =
            item == 0 || !l ? Retorno240Demo(*c, banco, datas) : Retorno400Demo(*l, *c, banco, datas);
        const std::string arquivo = NomeArquivo(*c, nome);
        korva::TextFileWriter w((pasta / arquivo).string());
        for (const std::string& linha : linhas) w.WriteLine(linha);
        w.Close();
        // A file that names its account in its trailer is imported for the
        // first account of the bank with that number, which its importer
        // compares with the form's (two demo accounts of Sicredi share it).
        double conta = c->chave;
        if (l && l->tipo_conta_arquivo == "9") {
            korva::db::Query q(&conn);
            q.SQL().SetText(R"(SELECT MIN(CC.SEQUENCIAL_CONTA_CORRENTE) CONTA
  FROM KORVA_FIN.CONTA_CORRENTE CC JOIN KORVA_FIN.AGENCIA A ON A.SEQUENCIAL_AGENCIA = CC.SEQUENCIAL_AGENCIA
 WHERE A.CODIGO_BANCO = :BANCO AND CC.NUMERO_CONTA = :NUMERO)");
            q.ParamByName("BANCO").SetAsFloat(banco);
            q.ParamByName("NUMERO").SetAsString(c->numero);
            q.Open();
            if (!q.Eof() && !q.FieldByName("CONTA").IsNull()) conta = q.FieldByName("CONTA").AsFloat();
        }
        indice.push_back({nome, arquivo, item, static_cast<double>(banco), conta});
        std::cout << arquivo << ": " << nome << ", " << linhas.size() << " linhas\n";
    }
    korva::host::GravaIndiceRetornos((pasta / korva::host::kIndiceRetornos).string(), indice);
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "uso: korva_escreve_amostras PASTA\n";
        return 2;
    }
    try {
        const std::filesystem::path pasta = argv[1];
        korva::host::DemoEnvironment demo;
        korva::db::Connection conn;
        conn.SetDatabase(demo.Db().path);
        conn.SetUserName(demo.Db().user);
        conn.SetPassword(demo.Db().password);
        conn.Open();
        // The host's session: the title query's texts are written with the
        // business system's NLS settings, as the host computes them.
        conn.Execute("BEGIN KORVA.SET_NLS_PARAMETERS; END;");

        const bool ok = EscreveRetornos(conn, pasta / "retorno");
        EscreveTitulos(conn, demo.Db().company, pasta / kArquivoTitulos);
        return ok ? 0 : 1;
    } catch (const std::exception& ex) {
        std::cerr << "korva_escreve_amostras: " << ex.what() << '\n';
        return 1;
    }
}
