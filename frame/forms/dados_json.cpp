/*
 * Defines the five global mapping lists and the homologation record, built from constant tables at
 * load and freed at unload. Each table row becomes one TDeDadosParaJSON owned by its list entry,
 * in table order. Rows keyed by column keep both column and API name; rows keyed by API name keep
 * only the type. A static object's constructor and destructor call CriaListasDeDadosParaJSON and
 * LiberaListasDeDadosParaJSON, and building always frees first, so a second build replaces the
 * lists.
 */
#include "frame/forms/dados_json.h"

#include <span>

#include "platform/base/utf8.h"

namespace korva {

TListaDeDadosParaJSON* ListaCamposTitulo = nullptr;
TListaDeDadosParaJSON* ListaCamposTipoImpressao = nullptr;
TListaDeDadosParaJSON* ListaCamposCedente = nullptr;
TListaDeDadosParaJSON* ListaCamposConta = nullptr;
TListaDeDadosParaJSON* ListaCamposConvenio = nullptr;
THomologacaoBoleto HomologacaoBoleto;

// No duplicate check: every kTitulo row with an empty column adds another entry with the same
// empty key, and each stays.
void TListaDeDadosParaJSON::Add(std::string key, std::unique_ptr<TDeDadosParaJSON> mapping) {
    items_.emplace_back(std::move(key), std::move(mapping));
}

// A linear scan from the front, so where keys repeat the entry added first is the one found.
int TListaDeDadosParaJSON::IndexOf(std::string_view key) const {
    for (std::size_t i = 0; i < items_.size(); ++i)
        if (utf8::SameText(items_[i].first, key)) return static_cast<int>(i);
    return -1;
}

TDeDadosParaJSON* TListaDeDadosParaJSON::Find(std::string_view key) const {
    const int i = IndexOf(key);
    // The list keeps ownership; the pointer stays valid until Clear or the list is destroyed.
    return i < 0 ? nullptr : items_[static_cast<std::size_t>(i)].second.get();
}

void TListaDeDadosParaJSON::Clear() noexcept {
    // Last first, each on its own: nothing here can stop the rest.
    while (!items_.empty()) items_.pop_back();
}

namespace {

using T = TJSONTipoCampo;

// Entries keyed by their dataset column; an empty column gives an empty key
// (an API field the system has no column for).
struct PorColuna {
    // Both the list key and the mapping's dataset column; may be empty.
    const char* coluna;
    // The API field that receives the column's value.
    const char* api;
    T tipo;
};

// Entries keyed by the API field's name, with neither column nor API name.
struct PorNomeApi {
    // Used only as the list key; the mapping itself gets empty column and API names.
    const char* nome;
    T tipo;
};

// 58 rows, kept by the list in this order. Some rows use the API name as the column name, and
// VALOR is the only money field.
constexpr PorColuna kTitulo[] = {
    {"LOCAL_PAGAMENTO", "TituloLocalPagamento", T::tpString},
    {"CONTA_CORRENTE_DEFAULT", "CedenteContaNumero", T::tpString},
    {"DIGITO_CONTA_CORRENTE_DEFAULT", "CedenteContaNumeroDV", T::tpString},
    {"ID_ESPECIE_COBRANCA", "CedenteConvenioNumero", T::tpString},
    {"CODIGO_BANCO", "CedenteContaCodigoBanco", T::tpString},
    {"CNPJ_CLIENTE", "SacadoCPFCNPJ", T::tpString},
    {"EMAIL_FINANCEIRO", "SacadoEmail", T::tpString},
    {"ENDERECO_NUMERO_PLUGBOLETO", "SacadoEnderecoNumero", T::tpString},
    {"BAIRRO", "SacadoEnderecoBairro", T::tpString},
    {"CEP", "SacadoEnderecoCep", T::tpString},
    {"CIDADE", "SacadoEnderecoCidade", T::tpString},
    {"COMPLEMENTO_CEDENTE", "SacadoEnderecoComplemento", T::tpString},
    {"ENDERECO", "SacadoEnderecoLogradouro", T::tpString},
    {"SacadoEnderecoPais", "SacadoEnderecoPais", T::tpString},
    {"UF", "SacadoEnderecoUf", T::tpString},
    {"NOME_CLIENTE", "SacadoNome", T::tpString},
    {"SacadoTelefone", "SacadoTelefone", T::tpString},
    {"SacadoCelular", "SacadoCelular", T::tpString},
    {"DATA_EMISSAO", "TituloDataEmissao", T::tpString},
    {"DATA_VENCIMENTO", "TituloDataVencimento", T::tpString},
    {"NUMERO_TITULO_BANCO", "TituloNossoNumero", T::tpString},
    {"NUMERO_TITULO", "TituloNumeroDocumento", T::tpString},
    {"VALOR", "TituloValor", T::tpMoney},
    {"ACEITE_COBRANCA", "TituloAceite", T::tpString},
    {"TituloDocEspecie", "TituloDocEspecie", T::tpString},
    {"", "TituloCodDesconto", T::tpString},
    {"DATA_DESCONTO", "TituloDataDesconto", T::tpString},
    {"DESCONTO", "TituloValorDescontoTaxa", T::tpString},
    {"", "TituloCodDesconto2", T::tpString},
    {"", "TituloDataDesconto2", T::tpString},
    {"", "TituloValorDescontoTaxa2", T::tpString},
    {"", "TituloCodigoJuros", T::tpString},
    {"", "TituloDataJuros", T::tpString},
    {"", "TituloValorJuros", T::tpString},
    {"TituloCodigoMulta", "TituloCodigoMulta", T::tpString},
    {"TituloDataMulta", "TituloDataMulta", T::tpString},
    {"MULTA", "TituloValorMultaTaxa", T::tpString},
    {"TituloCodProtesto", "TituloCodProtesto", T::tpString},
    {"DIAS_PROTESTO", "TituloPrazoProtesto", T::tpString},
    {"", "TituloCodBaixaDevolucao", T::tpString},
    {"", "TituloPrazoBaixa", T::tpString},
    {"", "TituloSacadorAvalista", T::tpString},
    {"", "TituloSacadorAvalistaEndereco", T::tpString},
    {"", "TituloSacadorAvalistaCidade", T::tpString},
    {"", "TituloSacadorAvalistaCEP", T::tpString},
    {"", "TituloSacadorAvalistaUF", T::tpString},
    {"", "TituloInscricaoSacadorAvalista", T::tpString},
    {"", "TituloEmissaoBoleto", T::tpString},
    {"", "TituloCategoria", T::tpString},
    {"", "TituloPostagemBoleto", T::tpString},
    {"", "TituloCodEmissaoBloqueto", T::tpString},
    {"", "TituloOutrosAcrescimos", T::tpString},
    {"", "TituloInformacoesAdicionais", T::tpString},
    {"", "TituloInstrucoes", T::tpString},
    {"", "TituloParcela", T::tpString},
    {"", "TituloVariacaoCarteira", T::tpString},
    {"", "TituloCodigoReferencia", T::tpString},
    {"", "TituloTipoCobranca", T::tpString},
};

// A single row, whose column maps to an integer API field.
constexpr PorColuna kTipoImpressao[] = {
    {"TIPO_IMPRESSAO_PLUGBOLETO", "TipoImpressao", T::tpInteger},
};

// 11 rows; the beneficiary's fields are found by their API name.
constexpr PorNomeApi kCedente[] = {
    {"CedenteRazaoSocial", T::tpString},         {"CedenteNomeFantasia", T::tpString},
    {"CedenteCPFCNPJ", T::tpString},             {"CedenteEnderecoLogradouro", T::tpString},
    {"CedenteEnderecoNumero", T::tpString},      {"CedenteEnderecoComplemento", T::tpString},
    {"CedenteEnderecoBairro", T::tpString},      {"CedenteEnderecoCEP", T::tpString},
    {"CedenteEnderecoCidadeIBGE", T::tpString},  {"CedenteTelefone", T::tpString},
    {"CedenteEmail", T::tpString},
};

// 10 rows, two of them booleans.
constexpr PorNomeApi kConta[] = {
    {"ContaCodigoBanco", T::tpString},         {"ContaAgencia", T::tpString},
    {"ContaAgenciaDV", T::tpString},           {"ContaNumero", T::tpString},
    {"ContaNumeroDV", T::tpString},            {"ContaTipo", T::tpString},
    {"ContaCodigoBeneficiario", T::tpString},  {"ContaCodigoEmpresa", T::tpString},
    {"ContaValidacaoAtiva", T::tpBoolean},     {"ContaImpressaoAtualizada", T::tpBoolean},
};

// 15 rows, mixing string, boolean and integer fields.
constexpr PorNomeApi kConvenio[] = {
    {"ConvenioNumero", T::tpString},
    {"ConvenioDescricao", T::tpString},
    {"ConvenioCarteira", T::tpString},
    {"ConvenioEspecie", T::tpString},
    {"ConvenioPadraoCNAB", T::tpString},
    {"ConvenioReiniciarDiariamente", T::tpBoolean},
    {"ConvenioNumeroRemessa", T::tpString},
    {"ConvenioUtilizaVan", T::tpBoolean},
    {"Conta", T::tpInteger},
    {"ConvenioDensidaDeRemessa", T::tpInteger},
    {"ConvenioApiId", T::tpString},
    {"ConvenioApiKey", T::tpString},
    {"ConvenioApiSecret", T::tpString},
    {"ConvenioEstacao", T::tpString},
    {"ConvenioNossoNumeroBanco", T::tpBoolean},
};

// The unique_ptr holds the list while rows are added, so an exception from make_unique or Add
// frees what was built so far; release hands ownership to the global that receives it.
TListaDeDadosParaJSON* Monta(std::span<const PorColuna> tabela) {
    auto lista = std::make_unique<TListaDeDadosParaJSON>();
    // The column text is both the key and the mapping's column: the key VALOR, for instance, finds
    // the mapping to TituloValor.
    for (const PorColuna& e : tabela) lista->Add(e.coluna, std::make_unique<TDeDadosParaJSON>(e.coluna, e.api, e.tipo));
    return lista.release();
}

TListaDeDadosParaJSON* Monta(std::span<const PorNomeApi> tabela) {
    auto lista = std::make_unique<TListaDeDadosParaJSON>();
    // The key is the API field's name; column and API name are left empty, so a reader takes the
    // name from Strings(i).
    for (const PorNomeApi& e : tabela) lista->Add(e.nome, std::make_unique<TDeDadosParaJSON>("", "", e.tipo));
    return lista.release();
}

// The global is nulled before the list is freed, so it never points at a freed list, and a second
// call finds null and returns at once.
void Libera(TListaDeDadosParaJSON*& lista) noexcept {
    TListaDeDadosParaJSON* l = lista;
    lista = nullptr;
    if (!l) return;
    l->Clear();
    delete l;
}

// The unit's initialisation and finalisation: the lists stand while the
// library is loaded.
struct Unidade {
    // A namespace-scope object: its constructor runs in this unit's static initialisation and its
    // destructor in static destruction, tying the lists to the library's load and unload.
    Unidade() { CriaListasDeDadosParaJSON(); }
    ~Unidade() { LiberaListasDeDadosParaJSON(); }
} unidade;

}  // namespace

void CriaListasDeDadosParaJSON() {
    // Freeing first makes a repeated call replace the five lists rather than leave the old ones
    // unreachable.
    LiberaListasDeDadosParaJSON();
    // If one Monta throws, the lists built before it stay assigned and the later ones stay null.
    ListaCamposTitulo = Monta(kTitulo);
    ListaCamposTipoImpressao = Monta(kTipoImpressao);
    ListaCamposCedente = Monta(kCedente);
    ListaCamposConta = Monta(kConta);
    ListaCamposConvenio = Monta(kConvenio);
}

void LiberaListasDeDadosParaJSON() noexcept {
    Libera(ListaCamposTitulo);
    Libera(ListaCamposTipoImpressao);
    Libera(ListaCamposCedente);
    Libera(ListaCamposConta);
    Libera(ListaCamposConvenio);
    // Reset to a default-constructed record: zero numbers, empty strings and a default Variant.
    HomologacaoBoleto = THomologacaoBoleto{};
}

}  // namespace korva
