// Whole remittance files, byte for byte, against expected files written from
// the layout tables; the refusals; the record-length and value mends.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/base/errors.h"
#include "platform/base/textfile.h"
#include "remessa/geradores.h"
#include "tests/remessa/titulos.h"

namespace korva::teste {
namespace {

#define EXPECT_FILE(nome, obtido) EXPECT_EQ(Diferenca(Esperado(nome), obtido), "")

TEST(Rural, WritesTheLayoutWithItsOwnQueries) {
    Cenario c;
    c.titulos
        .Linha({{"RAZAO_SOCIAL_CLIENTE", "Distribuidora São João de Materiais Elétricos Ltda"},
                {"NOSSO_NUMERO", "123456789012"},
                {"ACEITE_COBRANCA", "S"}})
        .Linha({{"NOSSO_NUMERO", "12345"}, {"IMPRIME_BOLETO", 0}, {"DIAS_PROTESTO", data::Variant()}});
    EXPECT_FILE("rural.rem", c.Gera(GeraRemessaCobrancaRural));
    EXPECT_TRUE(c.driver.Boxes().empty());
}

TEST(Rural, EmptyTitleQueryGivesHeaderAndTrailer) {
    Cenario c;
    EXPECT_FILE("rural_vazia.rem", c.Gera(GeraRemessaCobrancaRural));
}

constexpr const char* kNomeLongo = "Distribuidora São João de Materiais Elétricos Ltda";

// The banks' own CNAB 400 layouts, two titles each that show the decisions of
// the layout (acceptance flag, drawer, cut values, the first row's values).
struct ArquivoBanco {
    const char* arquivo;
    Cenario::Procedimento procedimento;
    void (*titulos)(Titulos&);
};

void TitulosFibra(Titulos& t) {
    t.Linha({{"ACEITE_COBRANCA", "S"},
             {"IMPRIME_SACADOR_AVALISTA", 1},
             {"CODIGO_BANCO", "341"},
             {"NOSSO_NUMERO", "123456789012345"},
             {"CARTEIRA_IMPRESSAO", "1"}})
        .Linha({{"ACEITE_COBRANCA", "s"}, {"IMPRIME_SACADOR_AVALISTA", 2}, {"RAZAO_SOCIAL_CLIENTE", kNomeLongo}});
}

const ArquivoBanco kArquivosBancos[] = {
    {"fibra_v3.rem", GeraRemessaCobrancaFibraV3, TitulosFibra},
    {"fibra.rem", GeraRemessaCobrancaFibra, TitulosFibra},
    {"banconordeste.rem", GeraRemessaCobrancaBancoNordeste,
     [](Titulos& t) {
         t.Linha({{"PORCENTAGEM_MULTA", 12.75},
                  {"ACEITE_COBRANCA", "S"},
                  {"IMPRIME_SACADOR_AVALISTA", 1},
                  {"NOSSO_NUMERO", "123456789012345"},
                  {"IDENTIFICACAO_EMPRESA_COBRANCA", "4567890123456789"}})
             .Linha({{"PORCENTAGEM_MULTA", 2.5},
                     {"ACEITE_COBRANCA", "s"},
                     {"IMPRIME_SACADOR_AVALISTA", 2},
                     {"NUMERO_TITULO", "dup1001-1"},
                     {"RAZAO_SOCIAL_CLIENTE", kNomeLongo},
                     {"IDENTIFICACAO_EMPRESA_COBRANCA", "4567890123456789"}});
     }},
    {"unibanco.rem", GeraRemessaCobrancaUnibanco,
     [](Titulos& t) {
         t.Linha({{"ACEITE_COBRANCA", "s"}, {"OBSERVACAO", "Não receber após o vencimento; cobrar juros."}})
             .Linha({{"IMPRIME_BOLETO", 0},
                     {"OBSERVACAO", "Não receber após o vencimento; cobrar juros."},
                     {"CONTA_CORRENTE", "1234567"}});
     }},
    {"hsbc.rem", GeraRemessaCobrancaHSBC,
     [](Titulos& t) {
         t.Linha({{"TIPO_INSCRICAO_CLIENTE", "3"},
                  {"DIAS_PROTESTO", 0},
                  {"ENDERECO_CLIENTE", "Avenida Presidente Getúlio Vargas 1234 sala 5"},
                  {"ACEITE_COBRANCA", "s"},
                  {"IMPRIME_SACADOR_AVALISTA", 1}})
             .Linha({{"TIPO_INSCRICAO_CLIENTE", "2"}, {"ACEITE_COBRANCA", "S"}});
     }},
    {"citibank.rem", GeraRemessaCobrancaCitiBank,
     [](Titulos& t) {
         t.Linha({{"ACEITE_COBRANCA", "s"}})
             .Linha({{"CARTEIRA_IMPRESSAO", "12"},
                     {"ESPECIE_BOLETO", "DMI"},
                     {"IMPRIME_BOLETO", 0},
                     {"ACEITE_COBRANCA", ""},
                     {"TIPO_COBRANCA", 1}});
     }},
};

TEST(BancosCnab400, WriteTheirLayouts) {
    for (const ArquivoBanco& a : kArquivosBancos) {
        SCOPED_TRACE(a.arquivo);
        Cenario c;
        a.titulos(c.titulos);
        EXPECT_FILE(a.arquivo, c.Gera(a.procedimento));
    }
}

// Three titles: a 400-character detail; a 444 one with its key, a "."
// nosso número and the drawer printed; a 444 one without a key, in discounted
// collection (discount and rebate summed) and with a lower-case species.
void TitulosBradesco(Titulos& t) {
    t.Linha()
        .Linha({{"LAYOUT_REMESSA", 2},
                {"CHAVE_ACESSO_NFE", "35240312345678000195550010000012341000012345"},
                {"NOSSO_NUMERO", "."},
                {"ESPECIE_BOLETO", "NP"},
                {"ACEITE_COBRANCA", "S"},
                {"PORCENTAGEM_MULTA_CHAR", "0250"},
                {"IMPRIME_SACADOR_AVALISTA", 1}})
        .Linha({{"LAYOUT_REMESSA", 2},
                {"TIPO_COBRANCA", 2},
                {"VALOR_DESCONTO", "0000000001050"},
                {"VALOR_ABATIMENTO", "0000000000200"},
                {"PORCENTAGEM_MULTA_CHAR", "0000"},
                {"ESPECIE_BOLETO", "dm"},
                {"IMPRIME_BOLETO", 0},
                {"RAZAO_SOCIAL_CLIENTE", "açougue irmãos sá"}});
}

TEST(Bradesco, ChoosesThe444DetailRowByRow) {
    Cenario c;
    TitulosBradesco(c.titulos);
    EXPECT_FILE("bradesco.rem", c.Gera(GeraRemessaCobrancaBradesco));
}

TEST(Bradesco, Items400And444WriteTheSameFile) {
    Cenario c;
    TitulosBradesco(c.titulos);
    EXPECT_EQ(c.Gera(GeraRemessaCobrancaBradesco, kLayoutCNAB444), c.Gera(GeraRemessaCobrancaBradesco, kLayoutCNAB400));
}

TEST(Bradesco, CobreBemAccountGivesPlainDecimals) {
    Cenario c;
    c.titulos.Linha({{"VALOR", "1234,56"},
                     {"VALOR_DESCONTO", "10,5"},
                     {"VALOR_ABATIMENTO", "2"},
                     {"VALOR_MORA_DIARIA", "0,41"},
                     {"TIPO_COBRANCA", 2}});
    EXPECT_FILE("bradesco_cobrebem.rem", c.Gera(GeraRemessaCobrancaBradesco));
}

// The second title is on the 444 layout without a key and names another drawer.
void TitulosComSacador(Titulos& t) {
    t.Linha().Linha({{"LAYOUT_REMESSA", 2},
                     {"CPF_CNPJ_AVALISTA", "12345678000195"},
                     {"SACADOR_AVALISTA_PREENCHIDO", "Fomento Mercantil Sul S/A"},
                     {"NOSSO_NUMERO_BRADESCO", "0"}});
}

TEST(BradescoSacador, NamesTheDrawerOnEveryTitle) {
    Cenario c;
    TitulosComSacador(c.titulos);
    EXPECT_FILE("bradesco_sacador.rem", c.Gera(GeraRemessaCobrancaBradescoSacador));
}

TEST(Athena, NumbersItsOwnLines) {
    Cenario c;
    // The host's numbers are not the ones Athena writes.
    c.titulos.Linha({{"SEQUENCIAL_LINHA", "999999"}, {"TOTAL_LINHAS", "999999"}})
        .Linha({{"LAYOUT_REMESSA", 2},
                {"CPF_CNPJ_AVALISTA", "12345678000195"},
                {"SACADOR_AVALISTA_PREENCHIDO", "Fomento Mercantil Sul S/A"},
                {"NOSSO_NUMERO_BRADESCO", "0"},
                {"SEQUENCIAL_LINHA", "999999"},
                {"TOTAL_LINHAS", "999999"}});
    EXPECT_FILE("athena.rem", c.Gera(GeraRemessaCobrancaAthena));
}

}  // namespace
}  // namespace korva::teste
