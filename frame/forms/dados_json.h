#pragma once
// How the system's data maps onto the fields of the boleto web API: each
// mapping names a dataset column, the API field that receives it and the
// field's JSON type. The five lists are built when the library loads and freed
// when it unloads; they are the vocabulary of the API interface.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/data/variant.h"

namespace korva {

enum class TJSONTipoCampo { tpString, tpNumeric, tpInteger, tpBoolean, tpDate, tpDateTime, tpMoney };

class TDeDadosParaJSON {
public:
    TDeDadosParaJSON(std::string ANomeColunaDataSet, std::string ANomeColunaAPI, TJSONTipoCampo ATipoDoCampoJSon)
        : FNomeColunaDataSet(std::move(ANomeColunaDataSet)),
          FNomeColunaAPI(std::move(ANomeColunaAPI)),
          FTipoDoCampoJSON(ATipoDoCampoJSon) {}

    // The dataset column; empty when the API field has no column.
    const std::string& NomeColunaDataSet() const { return FNomeColunaDataSet; }
    void SetNomeColunaDataSet(std::string v) { FNomeColunaDataSet = std::move(v); }
    // The API field; empty in the lists keyed by the API field's name.
    const std::string& NomeColunaAPI() const { return FNomeColunaAPI; }
    void SetNomeColunaAPI(std::string v) { FNomeColunaAPI = std::move(v); }
    TJSONTipoCampo TipoDoCampoJSON() const { return FTipoDoCampoJSON; }
    void SetTipoDoCampoJSON(TJSONTipoCampo v) { FTipoDoCampoJSON = v; }

private:
    std::string FNomeColunaDataSet;
    std::string FNomeColunaAPI;
    TJSONTipoCampo FTipoDoCampoJSON;
};

// A string list that owns its mapping objects: each entry is a key text with
// its mapping, in the order added. Keys may repeat (several are empty).
class TListaDeDadosParaJSON {
public:
    void Add(std::string key, std::unique_ptr<TDeDadosParaJSON> mapping);
    std::size_t Count() const { return items_.size(); }
    const std::string& Strings(std::size_t i) const { return items_.at(i).first; }
    TDeDadosParaJSON* Objects(std::size_t i) const { return items_.at(i).second.get(); }
    // Position of the first entry with that key (ASCII case ignored, as a
    // string list compares), -1 when there is none.
    int IndexOf(std::string_view key) const;
    // The mapping of the first entry with that key, or nullptr.
    TDeDadosParaJSON* Find(std::string_view key) const;
    // Frees every mapping; one that fails to go does not keep the others.
    void Clear() noexcept;

private:
    std::vector<std::pair<std::string, std::unique_ptr<TDeDadosParaJSON>>> items_;
};

// Title and payer (58), print type (1), beneficiary (11), account (10) and
// agreement (15); null before load and after unload.
extern TListaDeDadosParaJSON* ListaCamposTitulo;
extern TListaDeDadosParaJSON* ListaCamposTipoImpressao;
extern TListaDeDadosParaJSON* ListaCamposCedente;
extern TListaDeDadosParaJSON* ListaCamposConta;
extern TListaDeDadosParaJSON* ListaCamposConvenio;

// The state of a boleto homologation. The library holds one, empty from load
// to unload.
struct THomologacaoBoleto {
    double Id_homologacao_boleto = 0;
    data::Variant Homologado;
    std::string Chave_remessa;
    std::string Data_chave_remessa;
    std::string Usuario_chave_remessa;
    std::string Versao_chave_remessa;
    std::string Descricao_conta;
    double Sequencial_titulo_receber = 0;
    double Id_especie_cobranca = 0;
    double Sequencial_conta_corrente = 0;
    double Sequencial_remessa = 0;
};
extern THomologacaoBoleto HomologacaoBoleto;

// What the library's load and unload run (the unit's initialisation and
// finalisation). Building lists that stand already frees them first; freeing
// absent lists does nothing.
void CriaListasDeDadosParaJSON();
void LiberaListasDeDadosParaJSON() noexcept;

}  // namespace korva
