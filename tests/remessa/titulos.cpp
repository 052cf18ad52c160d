/*
 * Builds the inputs of the remittance generator tests and reads back what they write. Titulos
 * collects per-row overrides, omitted columns and query parameters. Tabela turns them into a fresh
 * memory table in which each column takes the row's override, else a computed line number, else
 * Padrao's default. ConsultaSacador answers the drawer query, loading on each open the fixed
 * entities whose CNPJ equals its CNPJ parameter. Cenario points a form at these tables, a layout
 * radio group and a temporary output path, and Gera rebuilds the titles table through Prepara,
 * runs a generator on the form and returns the file; the free helpers split, slice and compare the
 * written bytes.
 */
#include "tests/remessa/titulos.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "platform/base/format.h"
#include "platform/base/textfile.h"
#include "platform/base/utf8.h"
#include "platform/ui/driver.h"

namespace korva::teste {

using data::FieldType;
using data::Variant;

// Built once, on the first call. The vector's order is the order of the table's fields, and Tabela
// skips any name listed by SemColuna. Most columns are strings even where they hold numbers, so
// Padrao's defaults for them are zero-padded text; only the Int and Float columns take numeric
// Variants.
const std::vector<std::pair<std::string, FieldType>>& Titulos::Colunas() {
    static const std::vector<std::pair<std::string, FieldType>> colunas = {
        {"SEQUENCIAL_LINHA", FieldType::String},
        {"TOTAL_LINHAS", FieldType::String},
        {"SEU_NUMERO", FieldType::String},
        {"NUMERO_TITULO", FieldType::String},
        {"NOSSO_NUMERO", FieldType::String},
        {"NOSSO_NUMERO_BRADESCO", FieldType::String},
        {"CODIGO_BANCO", FieldType::String},
        {"VALOR", FieldType::String},
        {"VALOR_DESCONTO", FieldType::String},
        {"VALOR_ABATIMENTO", FieldType::String},
        {"VALOR_MORA_DIARIA", FieldType::String},
        {"DATA_EMISSAO", FieldType::String},
        {"DATA_VENCIMENTO", FieldType::String},
        {"DATA_DESCONTO", FieldType::String},
        {"DATA_REMESSA", FieldType::String},
        {"NUMERO_REMESSA", FieldType::Int32},
        {"CODIGO_INSTRUCAO_COBRANCA", FieldType::String},
        {"NOME_EMPRESA", FieldType::String},
        {"TIPO_INSCRICAO_EMPRESA", FieldType::String},
        {"INSCRICAO_EMPRESA", FieldType::String},
        {"IDENTIFICACAO_EMPRESA_COBRANCA", FieldType::String},
        {"CODIGO_EMPRESA_BANCO", FieldType::String},
        {"PREFIXO_AGENCIA", FieldType::String},
        {"CONTA_CORRENTE", FieldType::String},
        {"DIGITO_CONTA_CORRENTE", FieldType::String},
        {"CARTEIRA_IMPRESSAO", FieldType::String},
        {"CARTEIRA_REMESSA", FieldType::String},
        {"ESPECIE_BOLETO", FieldType::String},
        {"INSTRUCAO_1", FieldType::String},
        {"INSTRUCAO_2", FieldType::String},
        {"DIAS_PROTESTO", FieldType::Int16},
        {"IMPRIME_BOLETO", FieldType::Int8},
        {"TIPO_COBRANCA", FieldType::Int8},
        {"MOEDA", FieldType::Int8},
        {"ACEITE_COBRANCA", FieldType::String},
        {"IMPRIME_SACADOR_AVALISTA", FieldType::Int8},
        {"SACADOR_AVALISTA", FieldType::String},
        {"SACADOR_AVALISTA_PREENCHIDO", FieldType::String},
        {"CPF_CNPJ_AVALISTA", FieldType::String},
        {"INSCRICAO_EMPRESA_SACADOR", FieldType::String},
        {"PORCENTAGEM_MULTA", FieldType::Float},
        {"PORCENTAGEM_MULTA_CHAR", FieldType::String},
        {"POSSUE_APENAS_INST_ABATIMENTO", FieldType::Int8},
        {"LAYOUT_REMESSA", FieldType::Int8},
        {"CHAVE_ACESSO_NFE", FieldType::String},
        {"TIPO_INSCRICAO_CLIENTE", FieldType::String},
        {"CPF_CNPJ_CLIENTE", FieldType::String},
        {"RAZAO_SOCIAL_CLIENTE", FieldType::String},
        {"ENDERECO_CLIENTE", FieldType::String},
        {"ENDERECO_CLIENTE_FORMATADO", FieldType::String},
        {"BAIRRO_CLIENTE", FieldType::String},
        {"CEP_CLIENTE", FieldType::String},
        {"CIDADE_CLIENTE", FieldType::String},
        {"UF_CLIENTE", FieldType::String},
        {"OBSERVACAO", FieldType::String},
        // The rest of the host's title query; null unless a test gives them.
        {"NOTA_SAIDA", FieldType::String},
        {"VALOR_TOTAL_NOTA_FORMATADO", FieldType::String},
        {"DATA_EMISSAO_NOTA", FieldType::String},
        {"PORCENTAGEM_MULTA_4C", FieldType::String},
        {"NOSSO_NUMERO_BCOCORRESPONDENTE", FieldType::String},
        {"CEP_SACADOR", FieldType::String},
        {"DATA_HORA_REMESSA_240", FieldType::String},
        {"DATA_INSTRUCAO", FieldType::String},
        {"DATA_MULTA", FieldType::String},
        {"LOGRADOURO_SACADOR", FieldType::String},
        {"BAIRRO_SACADOR", FieldType::String},
        {"CIDADE_SACADOR", FieldType::String},
        {"ESTADO_SACADOR", FieldType::String},
        {"TIPO_INSCRICAO_SACADOR", FieldType::String},
        {"TIPO_INSCRICAO_SACADOR2", FieldType::String},
        {"TIPO_INSCRICAO_SACADOR3", FieldType::String},
        {"TIPO_INSCRICAO_SAC_AVAL_240", FieldType::String},
        {"TIPO_INSCRICAO_SACADOR4", FieldType::String},
        {"TIPO_INSCRICAO_SAC_AVALISTA", FieldType::String},
        {"TIPO_INSCRICAO_SAC_AVALISTA637", FieldType::String},
        {"DIGITO_AGENCIA", FieldType::String},
        {"INSCRICAO_AGENCIA", FieldType::String},
        {"TIPO_INSCRICAO_AGENCIA", FieldType::String},
        {"CODIGO_CEDENTE", FieldType::String},
        {"DIGITO_CEDENTE", FieldType::String},
        {"CODIGO_CEDENTE_FORMATADO", FieldType::String},
        {"USO_BANCO_COBRANCA", FieldType::String},
        {"TIPO_CNPJ_REMESSA", FieldType::String},
        {"NOME_EMPRESA_MAE", FieldType::String},
        {"DIAS_RECEB_APOS_VENCIMENTO", FieldType::String},
        {"TIPO_CARTEIRA", FieldType::String},
        {"VARIACAO_CARTEIRA", FieldType::String},
        {"DIAS_DEVOLUCAO", FieldType::String},
        {"PROTESTAR", FieldType::String},
        {"CODIGO_CARTEIRA", FieldType::String},
        {"COBRANCA_REGISTRADA", FieldType::String},
        {"NUMERO_TITULO_BANCO", FieldType::String},
        {"SEQUENCIAL_TITULO_RECEBER", FieldType::String},
        {"CHAVE", FieldType::String},
        {"CODIGO_CLIENTE", FieldType::String},
        {"BANCO_CORRESPONDENTE", FieldType::String},
        {"IDENTIFICADOR_TITULO_BANCO", FieldType::String},
        {"NOSSO_NUMERO_CREDIT_PARTNERS", FieldType::String},
        {"VALOR_ABERTO", FieldType::String},
        {"NOTA_FISCAL", FieldType::String},
        {"VALOR_MORA_DIARIA_S_FORMATO", FieldType::String},
        {"PORCENTAGEM_MORA_DIARIA", FieldType::String},
        {"PORCENTAGEM_MORA_MES", FieldType::String},
        {"VALOR_MULTA", FieldType::String},
        {"VALOR_MULTA_FORMATADO", FieldType::String},
        {"VALOR_MULTA_DIARIA", FieldType::String},
        {"PORCENTAGEM_MULTA_2C", FieldType::String},
        {"DATA_MORA", FieldType::String},
        {"DATA_REMESSA_240", FieldType::String},
        {"DATA_EMISSAO_240", FieldType::String},
        {"DATA_VENCIMENTO_240", FieldType::String},
        {"DATA_MULTA_240", FieldType::String},
        {"DATA_DESCONTO_240", FieldType::String},
        {"QTDE_COBRANCA_SIMPLES", FieldType::String},
        {"QTDE_COBRANCA_CAUCIONADA", FieldType::String},
        {"QTDE_COBRANCA_DESCONTADA", FieldType::String},
        {"QTDE_COBRANCA_VINCULADA", FieldType::String},
        {"VALOR_COBRANCA_SIMPLES", FieldType::String},
        {"VALOR_COBRANCA_CAUCIONADA", FieldType::String},
        {"VALOR_COBRANCA_DESCONTADA", FieldType::String},
        {"VALOR_COBRANCA_VINCULADA", FieldType::String},
        {"QTD_TITULOS", FieldType::String},
        {"VALOR_TOTAL_TITULOS", FieldType::String},
        {"SERIE", FieldType::String},
        {"DATA_EMISSAO_NS", FieldType::String},
        {"NOME_BANCO", FieldType::String},
        {"DESC_BANCO", FieldType::String},
        {"DESC_BANCO_CORRESPONDENTE", FieldType::String},
        {"CODIGO_BANCO_REMESSA", FieldType::String},
        {"NOME_BANCO_REMESSA", FieldType::String},
        {"DENSIDADE_GRAVACAO", FieldType::String},
        {"VERSAO_LEIAUTE_ARQUIVO", FieldType::String},
        {"VERSAO_LEIAUTE_LOTE", FieldType::String},
        {"FONE_CLIENTE", FieldType::String},
        {"TIPO_INSCRICAO_CLIENTE_NA", FieldType::String},
    };
    // The reference is to the function-local static, so it stays valid for the rest of the
    // program.
    return colunas;
}

// Gives the value of column c for the 1-based detail row linha. SEU_NUMERO is computed from the
// row, any other column comes from the map below, and a column absent from the map yields an empty
// Variant.
Variant Titulos::Padrao(const std::string& c, int linha) {
    static const std::map<std::string, Variant> padrao = {
        {"NUMERO_TITULO", "DUP1001-1"},
        {"NOSSO_NUMERO", "12345678901"},
        {"NOSSO_NUMERO_BRADESCO", "00123456789"},
        {"CODIGO_BANCO", "237"},
        {"VALOR", "0000000123456"},
        {"VALOR_DESCONTO", "0000000000000"},
        {"VALOR_ABATIMENTO", "0000000000000"},
        {"VALOR_MORA_DIARIA", "0000000000041"},
        {"DATA_EMISSAO", "010324"},
        {"DATA_VENCIMENTO", "150424"},
        {"DATA_DESCONTO", "000000"},
        {"DATA_REMESSA", "050324"},
        {"NUMERO_REMESSA", 57},
        {"CODIGO_INSTRUCAO_COBRANCA", "01"},
        {"NOME_EMPRESA", "Comércio de Peças Andrade Ltda"},
        {"TIPO_INSCRICAO_EMPRESA", "02"},
        {"INSCRICAO_EMPRESA", "12345678000195"},
        {"IDENTIFICACAO_EMPRESA_COBRANCA", "4567890123"},
        {"CODIGO_EMPRESA_BANCO", "0004567"},
        {"PREFIXO_AGENCIA", "1234"},
        {"CONTA_CORRENTE", "56789"},
        {"DIGITO_CONTA_CORRENTE", "0"},
        {"CARTEIRA_IMPRESSAO", "09"},
        {"CARTEIRA_REMESSA", "1"},
        {"ESPECIE_BOLETO", "DM"},
        {"INSTRUCAO_1", "00"},
        {"INSTRUCAO_2", "00"},
        {"DIAS_PROTESTO", 5},
        {"IMPRIME_BOLETO", 1},
        {"TIPO_COBRANCA", 0},
        {"MOEDA", 9},
        {"ACEITE_COBRANCA", "N"},
        {"IMPRIME_SACADOR_AVALISTA", 0},
        {"SACADOR_AVALISTA", "Fomento Mercantil Sul S/A"},
        {"SACADOR_AVALISTA_PREENCHIDO", "Comércio de Peças Andrade Ltda"},
        {"CPF_CNPJ_AVALISTA", "98765432000110"},
        {"INSCRICAO_EMPRESA_SACADOR", "12345678000195"},
        {"PORCENTAGEM_MULTA", 2.0},
        {"PORCENTAGEM_MULTA_CHAR", "0200"},
        {"POSSUE_APENAS_INST_ABATIMENTO", 0},
        {"LAYOUT_REMESSA", 1},
        {"TIPO_INSCRICAO_CLIENTE", "02"},
        {"CPF_CNPJ_CLIENTE", "11222333000181"},
        {"RAZAO_SOCIAL_CLIENTE", "Distribuidora São João Ltda"},
        {"ENDERECO_CLIENTE", "Rua das Acácias 120"},
        {"ENDERECO_CLIENTE_FORMATADO", "Rua das Acácias 120"},
        {"BAIRRO_CLIENTE", "Centro"},
        {"CEP_CLIENTE", "80010000"},
        {"CIDADE_CLIENTE", "Curitiba"},
        {"UF_CLIENTE", "PR"},
        {"OBSERVACAO", " "},
        // The account, the remittance bank and the CNAB 240 forms.
        {"DIGITO_AGENCIA", "5"},
        {"CODIGO_CEDENTE", "123456"},
        {"DIGITO_CEDENTE", "7"},
        {"TIPO_CNPJ_REMESSA", "N"},
        {"TIPO_INSCRICAO_SACADOR3", "02"},
        {"TIPO_INSCRICAO_SAC_AVAL_240", "02"},
        {"VARIACAO_CARTEIRA", "019"},
        {"DIAS_RECEB_APOS_VENCIMENTO", "030"},
        {"DATA_MULTA", "160424"},
        {"PORCENTAGEM_MORA_DIARIA", "0000000000033"},
        {"PORCENTAGEM_MORA_MES", "0000000000990"},
        {"PORCENTAGEM_MULTA_2C", "000000000000200"},
        {"CODIGO_BANCO_REMESSA", "104"},
        {"NOME_BANCO_REMESSA", "Caixa Econômica Federal"},
        {"VERSAO_LEIAUTE_ARQUIVO", "087"},
        {"VERSAO_LEIAUTE_LOTE", "045"},
        {"DENSIDADE_GRAVACAO", "01600"},
        {"DATA_HORA_REMESSA_240", "05032024020309"},
        {"DATA_REMESSA_240", "05032024"},
        {"DATA_EMISSAO_240", "01032024"},
        {"DATA_VENCIMENTO_240", "15042024"},
        {"DATA_MULTA_240", "16042024"},
        {"DATA_DESCONTO_240", "00000000"},
        {"QTDE_COBRANCA_SIMPLES", "000006"},
        {"VALOR_COBRANCA_SIMPLES", "00000000000246912"},
        {"QTDE_COBRANCA_CAUCIONADA", "000000"},
        {"VALOR_COBRANCA_CAUCIONADA", "00000000000000000"},
        {"QTDE_COBRANCA_DESCONTADA", "000000"},
        {"VALOR_COBRANCA_DESCONTADA", "00000000000000000"},
        {"QTDE_COBRANCA_VINCULADA", "000000"},
        {"VALOR_COBRANCA_VINCULADA", "00000000000000000"},
    };
    // SEU_NUMERO differs per row. For linha 1, IntToStr(1001) is padded to "000000000001001" and
    // prefixed, giving the 25 characters "0000000012000000000001001"; linha 2 ends in 1002.
    if (c == "SEU_NUMERO") return "0000000012" + utf8::PadLeft(fmt::IntToStr(1000 + linha), 15, '0');
    const auto it = padrao.find(c);
    return it != padrao.end() ? it->second : Variant();
}

// Stores one row's overrides by column name. A column named twice keeps its last value, and a name
// that is not a field of the table is stored but never read by Tabela. An empty list adds a row of
// pure defaults, and the call returns *this so calls chain.
Titulos& Titulos::Linha(Valores valores) {
    std::map<std::string, Variant> linha;
    for (const auto& [c, v] : valores) linha[c] = v;
    linhas_.push_back(std::move(linha));
    return *this;
}

// Takes effect on the next Tabela. A repeated name has the same effect as a single one, and a name
// outside Colunas changes nothing.
Titulos& Titulos::SemColuna(std::string coluna) {
    sem_.push_back(std::move(coluna));
    return *this;
}

// Parameters are kept in call order and set on the table at each Tabela, before its fields are
// defined.
Titulos& Titulos::Parametro(std::string nome, data::Variant valor) {
    parametros_.emplace_back(std::move(nome), std::move(valor));
    return *this;
}

// Builds the table anew on every call from the rows, omissions and parameters held so far. The
// previous table owned by tabela_ is destroyed, which is why Prepara stores the returned reference
// in the form each time.
data::MemTable& Titulos::Tabela() {
    tabela_ = std::make_unique<data::MemTable>();
    data::MemTable& t = *tabela_;
    // The table carries the same name as the form member that Prepara fills with it.
    t.SetName("qryRemessaCNAB400");
    for (const auto& [nome, valor] : parametros_) t.SetParamValue(nome, valor);
    // Fields are defined in Colunas order, leaving out each name found in sem_ by a linear search.
    for (const auto& [nome, tipo] : Colunas())
        if (std::find(sem_.begin(), sem_.end(), nome) == sem_.end()) t.FieldDefs().Add(nome, tipo);
    // The dataset is created only after all field definitions exist; rows can be appended only
    // after that.
    t.CreateDataSet();
    // The numbering leaves room for one record before the details and one after them. With 3 rows,
    // the details are numbered "000002" to "000004", and each of them carries TOTAL_LINHAS
    // "000005".
    const int total = static_cast<int>(linhas_.size()) + 2;
    for (std::size_t i = 0; i < linhas_.size(); ++i) {
        // n is 1-based and feeds both SEQUENCIAL_LINHA (n + 1) and the SEU_NUMERO default (1000 +
        // n).
        const int n = static_cast<int>(i) + 1;
        t.Append();
        // The loop runs over the table's own definitions rather than Colunas, so omitted columns
        // are never looked up or set.
        for (const data::FieldDef& def : t.FieldDefs()) {
            Variant v;
            if (def.Name == "SEQUENCIAL_LINHA")
                v = utf8::PadLeft(fmt::IntToStr(n + 1), 6, '0');
            else if (def.Name == "TOTAL_LINHAS")
                v = utf8::PadLeft(fmt::IntToStr(total), 6, '0');
            else
                v = Padrao(def.Name, n);
            // The row's own value, when present, replaces the computed or default one, including
            // for the two numbering columns.
            const auto it = linhas_[i].find(def.Name);
            if (it != linhas_[i].end()) v = it->second;
            t.FieldByName(def.Name).SetValue(v);
        }
        t.Post();
    }
    // Rewinds so the generator starts at the first title; with no rows, the table is open and
    // empty.
    t.First();
    return t;
}

// Creates one entity whose CNPJ equals the CPF_CNPJ_AVALISTA default, with its address and city
// padded on the right to 45 and 20 characters. tipo_entidade and rg_inscricao keep the struct's
// defaults, and tests may add entities before the query is opened.
ConsultaSacador::ConsultaSacador() {
    SetName("Q_BradescoRegistro7");
    entidades.push_back({"98765432000110", utf8::PadRight("RUA COMENDADOR ARAUJO, 499, BATEL", 45, ' '), "80420010",
                         utf8::PadRight("CURITIBA", 20, ' '), "PR"});
}

// On each open, the CNPJ parameter is read as a string and appended to documentos, duplicates
// included, so a test can check which documents were asked for and how often.
void ConsultaSacador::DoOpen() {
    const std::string cnpj = ParamValue("CNPJ").AsString();
    documentos.push_back(cnpj);
    // Clearing first keeps a second open from adding the six fields again.
    FieldDefs().Clear();
    for (const char* c : {"endereco", "cep", "cidade", "uf", "tipo_entidade", "rg_inscricao"})
        FieldDefs().Add(c, FieldType::String);
    CreateFields();
    // Loads every entity with that CNPJ, in vector order, with values in the field order above. If
    // none matches, the query is open with no rows.
    for (const Entidade& e : entidades)
        if (e.cnpj == cnpj) LoadRow({e.endereco, e.cep, e.cidade, e.uf, e.tipo_entidade, e.rg_inscricao});
}

// The scripted driver is installed as the UI driver for the scenario's lifetime and removed in the
// destructor. The company-parameters table gets one row whose RAZAO_SOCIAL equals the titles'
// NOME_EMPRESA default, and the bank table gets one row with CODIGO_BANCO 453.
Cenario::Cenario() {
    ui::SetDriver(&driver);
    parametros.FieldDefs().Add("RAZAO_SOCIAL", FieldType::String);
    parametros.CreateDataSet();
    parametros.Append();
    parametros.FieldByName("RAZAO_SOCIAL").SetAsString("Comércio de Peças Andrade Ltda");
    parametros.Post();
    banco.FieldDefs().Add("CODIGO_BANCO", FieldType::Int16);
    banco.CreateDataSet();
    banco.Append();
    banco.FieldByName("CODIGO_BANCO").SetAsInteger(453);
    banco.Post();

    // The four layout items appear in this order, and the item passed to Prepara or Gera is an
    // index into this list.
    layout_.SetItems({"CNAB240 Febraban", "CNAB 400", "CNAB 444", "CNAB240 Autbank"});
    // The form reaches these members through plain pointers, so they live exactly as long as the
    // scenario does.
    form.rgLayout = &layout_;
    form.Q_Parametros = &parametros;
    form.Q_Banco = &banco;
    form.Q_BradescoRegistro7 = &sacador;
    // The file name joins the process id and this object's address, as in
    // remessa_4242_<address>.rem for process 4242. Concurrent test processes, and scenarios alive
    // at the same time, therefore write to different files.
    caminho_ = (std::filesystem::temp_directory_path() /
                ("remessa_" + std::to_string(::getpid()) + "_" + std::to_string(reinterpret_cast<std::uintptr_t>(this)) + ".rem"))
                   .string();
    form.NomeArquivoRemessa = caminho_;
}

// Clears the driver pointer, then deletes the output file. The result of std::remove is ignored,
// so a run that wrote nothing does not fail here.
Cenario::~Cenario() {
    ui::SetDriver(nullptr);
    std::remove(caminho_.c_str());
}

// Rebuilding through Tabela here lets rows added after an earlier Gera take effect.
void Cenario::Prepara(int item) {
    form.qryRemessaCNAB400 = &titulos.Tabela();
    layout_.SetItemIndex(item);
}

// The procedure receives the address of a local pointer to the form, matching its
// TF_ArquivoRemessaDetalhe** parameter. The string returned holds whatever bytes are at Caminho
// once the procedure returns.
std::string Cenario::Gera(Procedimento p, int item) {
    Prepara(item);
    TF_ArquivoRemessaDetalhe* variavel = &form;
    p(&variavel);
    return ReadFileBytes(caminho_);
}

std::string Trecho(const std::string& arquivo, int linha, int inicio, int fim) {
    const std::vector<std::string> linhas = LinhasDe(arquivo);
    if (linha < 1 || static_cast<std::size_t>(linha) > linhas.size()) return "<none>";
    return Pos(linhas[static_cast<std::size_t>(linha) - 1], inicio, fim);
}

// Works on the raw bytes and splits only on CR LF, so positions here are bytes. A line of at least
// 400 bytes gives its first character and bytes 395 to 400, as "1 000003". A shorter line gives
// "<short>" after its type, and an empty line gives " <short>".
std::vector<std::string> TiposNumeros(const std::string& arquivo) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < arquivo.size();) {
        std::size_t fim = arquivo.find("\r\n", i);
        if (fim == std::string::npos) fim = arquivo.size();
        const std::string l = arquivo.substr(i, fim - i);
        out.push_back(l.substr(0, 1) + " " + (l.size() >= 400 ? l.substr(394, 6) : "<short>"));
        // Skips the CR LF. After the last line, i reaches or passes the end, so a final CR LF adds
        // no empty entry.
        i = fim + 2;
    }
    return out;
}

// KORVA_TEST_DATA is a macro naming the data directory; the file's bytes are returned as stored,
// for comparison with Gera's result.
std::string Esperado(const std::string& nome) { return ReadFileBytes(std::string(KORVA_TEST_DATA) + "/" + nome); }

std::string Diferenca(const std::string& esperado, const std::string& obtido) {
    if (esperado == obtido) return {};
    const TextFileReader e = TextFileReader::FromBytes(esperado);
    const TextFileReader o = TextFileReader::FromBytes(obtido);
    for (std::size_t i = 0; i < std::max(e.LineCount(), o.LineCount()); ++i) {
        const std::string a = i < e.LineCount() ? std::string(e.RawLine(i)) : "<none>";
        const std::string b = i < o.LineCount() ? std::string(o.RawLine(i)) : "<none>";
        if (a == b) continue;
        std::size_t col = 0;
        while (col < a.size() && col < b.size() && a[col] == b[col]) ++col;
        return "line " + std::to_string(i + 1) + ", position " + std::to_string(col + 1) + ":\nexpected " + a +
               "\nwritten  " + b;
    }
    // Reached when every line matches although the byte strings differ; the message puts the
    // difference in the line breaks.
    return "the same lines, other line ends";
}

std::vector<std::string> LinhasDe(const std::string& arquivo) {
    const TextFileReader r = TextFileReader::FromBytes(arquivo);
    std::vector<std::string> linhas;
    for (std::size_t i = 0; i < r.LineCount(); ++i) linhas.push_back(r.Line(i));
    return linhas;
}

// The length taken is ultima - primeira + 1 characters, so Pos(l, 395, 400) takes six.
std::string Pos(const std::string& linha, int primeira, int ultima) {
    return std::string(utf8::Copy(linha, primeira, ultima - primeira + 1));
}

}  // namespace korva::teste
