// ABC Brasil and ABC Brasil V2: the files against the expected ones, the
// fields that follow the remittance's bank and the title's, and V2's address
// and invoice records.
#include <gtest/gtest.h>

#include "remessa/lista_geradores.h"
#include "tests/remessa/titulos.h"

namespace korva::teste {
namespace {

constexpr Cenario::Procedimento kAbc = GeraRemessaCobrancaAbcBrasil;
constexpr Cenario::Procedimento kAbcV2 = GeraRemessaCobrancaAbcBrasilV2;

// A title of bank 237 on wallet 6 with a fine, the drawer and an invoice; one
// of another bank without correspondent's number, fine, drawer or invoice; one
// of bank 1 with a correspondent's number and an invoice without key.
void TitulosAbc(Titulos& t) {
    t.Parametro("CODIGO_BANCO", 246)
        .Linha({{"CARTEIRA_IMPRESSAO", "6"},
                {"PORCENTAGEM_MULTA_4C", "0000000020000"},
                {"ACEITE_COBRANCA", "S"},
                {"INSTRUCAO_1", "07"},
                {"IMPRIME_SACADOR_AVALISTA", 1},
                {"LOGRADOURO_SACADOR", "Rua XV de Novembro 1000"},
                {"BAIRRO_SACADOR", "Centro Cívico"},
                {"CEP_SACADOR", "80020310"},
                {"CIDADE_SACADOR", "Curitiba"},
                {"ESTADO_SACADOR", "pr"},
                {"NOTA_SAIDA", "000123"},
                {"VALOR_TOTAL_NOTA_FORMATADO", "0000000123456"},
                {"DATA_EMISSAO_NOTA", "01032024"},
                {"CHAVE_ACESSO_NFE", "35240312345678000195550010000012341000012345"}})
        .Linha({{"CODIGO_BANCO", "104"}, {"CARTEIRA_IMPRESSAO", "1"}, {"PORCENTAGEM_MULTA", 0.0}, {"ACEITE_COBRANCA", "s"}})
        .Linha({{"CODIGO_BANCO", "1"},
                {"NOSSO_NUMERO_BCOCORRESPONDENTE", "98765"},
                {"ACEITE_COBRANCA", "S"},
                {"NOTA_SAIDA", ""}});
}

TEST(AbcBrasil, WritesBothVersions) {
    for (const auto& [arquivo, procedimento] : {std::pair{"abc_brasil_v2.rem", kAbcV2}, std::pair{"abc_brasil.rem", kAbc}}) {
        SCOPED_TRACE(arquivo);
        Cenario c;
        TitulosAbc(c.titulos);
        EXPECT_EQ(Diferenca(Esperado(arquivo), c.Gera(procedimento)), "");
    }
}

TEST(AbcBrasil, FieldsByTheRemittancesAndTheTitlesBank) {
    struct Caso {
        Cenario::Procedimento procedimento;
        int banco_remessa;
        Valores linha;
        int inicio, fim;
        const char* esperado;
    };
    const Caso casos[] = {
        // A remittance of 341: whatever the title's bank and wallet.
        {kAbcV2, 341, {{"CARTEIRA_IMPRESSAO", "6"}, {"NOSSO_NUMERO", "123456789012"}}, 63, 86,
         "000000000000000012345678"},
        {kAbc, 341, {{"CODIGO_BANCO", "104"}, {"NOSSO_NUMERO", "123456789012"}}, 63, 86, "000000000000000012345678"},
        {kAbcV2, 341, {{"CARTEIRA_IMPRESSAO", "6"}}, 108, 108, "A"},
        {kAbc, 341, {{"MOEDA", 9}}, 394, 394, "1"},
        {kAbcV2, 341, {{"MOEDA", 9}}, 394, 394, "1"},
        {kAbc, 341, {{"CODIGO_BANCO", "33"}}, 140, 142, "033"},
        // A title of 237 in a remittance of another bank.
        {kAbcV2, 246, {{"NOSSO_NUMERO", "12345678901234"}}, 74, 86, "1234567890123"},
        {kAbc, 246, {{"CODIGO_BANCO", "237"}}, 140, 142, "237"},
        // A title of another bank: the correspondent's number, blanks or zeros without it.
        {kAbcV2, 246, {{"CODIGO_BANCO", "104"}, {"NOSSO_NUMERO_BCOCORRESPONDENTE", "77"}}, 74, 86, "0000000000077"},
        {kAbcV2, 246, {{"CODIGO_BANCO", "104"}}, 74, 86, "             "},
        {kAbcV2, 246, {{"CODIGO_BANCO", "104"}, {"NOSSO_NUMERO_BCOCORRESPONDENTE", ""}}, 74, 86, "0000000000000"},
        {kAbc, 246, {{"CODIGO_BANCO", "104"}}, 74, 86, "0000000000000"},
        {kAbc, 246, {{"CODIGO_BANCO", "104"}}, 140, 142, "246"},
        {kAbcV2, 246, {{"CODIGO_BANCO", "104"}}, 140, 142, "104"},
        // Wallet 6 exactly.
        {kAbcV2, 246, {{"CARTEIRA_IMPRESSAO", "6 "}}, 63, 73, "00000000000"},
        {kAbc, 246, {{"CARTEIRA_IMPRESSAO", "6 "}, {"NOSSO_NUMERO_BCOCORRESPONDENTE", "5"}}, 63, 73, "00000000005"},
        {kAbc, 246, {{"CARTEIRA_IMPRESSAO", "6"}}, 63, 73, "12345678901"},
        // No fine.
        {kAbcV2, 246, {{"PORCENTAGEM_MULTA", 0.0}, {"PORCENTAGEM_MULTA_4C", "0000000020000"}}, 90, 107,
         "0000000000000000  "},
        {kAbc, 246, {{"PORCENTAGEM_MULTA", 0.0}, {"PORCENTAGEM_MULTA_4C", "0000000020000"}}, 90, 107,
         "                  "},
        // The acceptance flag is "S" exactly.
        {kAbcV2, 246, {{"ACEITE_COBRANCA", "s"}}, 150, 150, "N"},
        // The drawer's name trimmed.
        {kAbcV2, 246, {{"IMPRIME_SACADOR_AVALISTA", 1}, {"SACADOR_AVALISTA", "  Fomento Sul"}}, 352, 381,
         "FOMENTO SUL                   "},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(std::to_string(caso.banco_remessa) + " " + std::to_string(caso.inicio) + " " + caso.esperado);
        Cenario c;
        c.titulos.Parametro("CODIGO_BANCO", caso.banco_remessa).Linha(caso.linha);
        EXPECT_EQ(Trecho(c.Gera(caso.procedimento), 2, caso.inicio, caso.fim), caso.esperado);
    }
}

TEST(AbcBrasil, V2WritesTheAddressAndInvoiceRecordsWithTheCounter) {
    struct Caso {
        Cenario::Procedimento procedimento;
        Valores linha;
        std::vector<std::string> registros;
    };
    const Caso casos[] = {
        {kAbcV2, {{"IMPRIME_SACADOR_AVALISTA", 1}, {"NOTA_SAIDA", "1"}},
         {"0 000001", "1 000002", "5 000003", "4 000004", "9 000005"}},
        {kAbcV2, {{"IMPRIME_SACADOR_AVALISTA", 1}}, {"0 000001", "1 000002", "5 000003", "9 000004"}},
        {kAbcV2, {{"NOTA_SAIDA", "1"}}, {"0 000001", "1 000002", "4 000003", "9 000004"}},
        {kAbcV2, {{"SEQUENCIAL_LINHA", "000099"}}, {"0 000001", "1 000002", "9 000003"}},
        // The first version writes neither, numbered by the host.
        {kAbc, {{"IMPRIME_SACADOR_AVALISTA", 1}, {"NOTA_SAIDA", "1"}}, {"0 000001", "1 000002", "9 000003"}},
    };
    for (const Caso& caso : casos) {
        Cenario c;
        c.titulos.Parametro("CODIGO_BANCO", 246).Linha(caso.linha);
        EXPECT_EQ(TiposNumeros(c.Gera(caso.procedimento)), caso.registros);
    }
}

TEST(AbcBrasil, RefusesEveryItemButCnab400) {
    for (const Cenario::Procedimento p : {kAbc, kAbcV2}) {
        for (const int item : {0, 2, 3}) {
            Cenario c;
            c.titulos.Parametro("CODIGO_BANCO", 246).Linha();
            c.driver.Answer(kBotaoOk);
            EXPECT_EQ(c.Gera(p, item), "");
            ASSERT_EQ(c.driver.Boxes().size(), 1u);
            EXPECT_EQ(c.driver.Boxes()[0].text, item == 0 ? "Layout \"CNAB240\" não disponível para o Banco ABC Brasil."
                                                          : "Layout não disponível para o Banco ABC Brasil.");
        }
    }
}

}  // namespace
}  // namespace korva::teste
