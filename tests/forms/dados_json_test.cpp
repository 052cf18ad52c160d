// The boleto web API mapping lists as the library's load leaves them.
#include <gtest/gtest.h>

#include "frame/forms/dados_json.h"

using namespace korva;

// The expected counts are how many entries each mapping list holds right after the library is
// loaded, so a list that gains or loses an entry fails here first.
TEST(DadosParaJSON, ListsStandFromLoadWithTheirEntries) {
    ASSERT_NE(ListaCamposTitulo, nullptr);
    EXPECT_EQ(ListaCamposTitulo->Count(), 58u);
    EXPECT_EQ(ListaCamposTipoImpressao->Count(), 1u);
    EXPECT_EQ(ListaCamposCedente->Count(), 11u);
    EXPECT_EQ(ListaCamposConta->Count(), 10u);
    EXPECT_EQ(ListaCamposConvenio->Count(), 15u);

    const TDeDadosParaJSON* valor = ListaCamposTitulo->Find("VALOR");
    ASSERT_NE(valor, nullptr);
    EXPECT_EQ(valor->NomeColunaDataSet(), "VALOR");
    EXPECT_EQ(valor->NomeColunaAPI(), "TituloValor");
    EXPECT_EQ(valor->TipoDoCampoJSON(), TJSONTipoCampo::tpMoney);

    // Unnamed entries are counted by position, because several entries of the title list share the
    // empty dataset column name and a lookup by name cannot tell them apart.
    std::size_t vazias = 0;
    for (std::size_t i = 0; i < ListaCamposTitulo->Count(); ++i) vazias += ListaCamposTitulo->Strings(i).empty();
    EXPECT_EQ(vazias, 26u);
    EXPECT_EQ(ListaCamposTitulo->IndexOf(""), 25);  // just after TituloDocEspecie
    // With 26 entries sharing the empty name, Find gives the first of them, the same entry IndexOf
    // reports.
    EXPECT_EQ(ListaCamposTitulo->Find("")->NomeColunaAPI(), "TituloCodDesconto");
    // The last entry, index 57, is also unnamed and can only be reached by position through
    // Objects.
    EXPECT_EQ(ListaCamposTitulo->Strings(57), "");
    EXPECT_EQ(ListaCamposTitulo->Objects(57)->NomeColunaAPI(), "TituloTipoCobranca");

    const TDeDadosParaJSON* conta = ListaCamposConvenio->Find("Conta");
    ASSERT_NE(conta, nullptr);
    EXPECT_EQ(conta->TipoDoCampoJSON(), TJSONTipoCampo::tpInteger);
    // An entry may carry a JSON type while its API name stays empty.
    EXPECT_EQ(conta->NomeColunaAPI(), "");
    EXPECT_EQ(ListaCamposTipoImpressao->Find("TIPO_IMPRESSAO_PLUGBOLETO")->TipoDoCampoJSON(),
              TJSONTipoCampo::tpInteger);
}

TEST(DadosParaJSON, UnloadFreesTheListsAndLoadBuildsThemAgain) {
    // A value is set first so that unloading can be seen to clear it.
    HomologacaoBoleto.Chave_remessa = "X";
    LiberaListasDeDadosParaJSON();
    EXPECT_EQ(ListaCamposTitulo, nullptr);
    EXPECT_EQ(ListaCamposConvenio, nullptr);
    EXPECT_EQ(HomologacaoBoleto.Chave_remessa, "");
    LiberaListasDeDadosParaJSON();  // twice is harmless
    // Loading again after the unload rebuilds the lists with the same counts as the first load.
    CriaListasDeDadosParaJSON();
    EXPECT_EQ(ListaCamposTitulo->Count(), 58u);
    EXPECT_EQ(ListaCamposConta->Count(), 10u);
}
