// The correspondent-detail family (Daycoval's four layouts), Rendimento's
// layouts (Rendimento, V2, INTERCAP, Indusval) and Cruzeiro do Sul: whole
// files against expected files written from the layout tables, the decisions
// their tables state in words, and the refusals.
#include <gtest/gtest.h>

#include "remessa/lista_geradores.h"
#include "remessa/registro.h"
#include "tests/remessa/titulos.h"

namespace korva::teste {
namespace {

// Passes only when Diferenca between the expected file and the generated text is empty.
#define EXPECT_FILE(nome, obtido) EXPECT_EQ(Diferenca(Esperado(nome), obtido), "")

// Fifty characters with accents, so the name fields are cut and folded in the expected files.
constexpr const char* kNomeLongo = "Distribuidora São João de Materiais Elétricos Ltda";
// A 44-character invoice access key. It is passed as-is to the titles that carry an invoice.
constexpr const char* kChave = "35240312345678000195550010000012341000012345";

// Three titles: carteira "4" at Bradesco with an invoice, the drawer printed
// and instruction "1"; carteira "4" at another bank with the rebate
// instruction; carteira "1" at Daycoval itself.
void TitulosDaycoval(Titulos& t) {
    // Only this title and the third set TIPO_INSCRICAO values of "02". Only the first sets
    // NOTA_SAIDA, so in the layouts that write invoice records, only it adds one.
    t.Linha({{"CARTEIRA_REMESSA", "4"},
             {"CODIGO_BANCO", "237"},
             {"USO_BANCO_COBRANCA", "Uso do banco 0001"},
             {"NOTA_SAIDA", "000123"},
             {"VALOR_TOTAL_NOTA_FORMATADO", "0000000123456"},
             {"DATA_EMISSAO_NOTA", "01032024"},
             {"CHAVE_ACESSO_NFE", kChave},
             {"IMPRIME_SACADOR_AVALISTA", 1},
             {"TIPO_INSCRICAO_SACADOR", "02"},
             {"TIPO_INSCRICAO_SACADOR2", "02"},
             {"NOSSO_NUMERO_BCOCORRESPONDENTE", "87654321"},
             {"VALOR_DESCONTO", "0000000000150"},
             {"VALOR_ABATIMENTO", "0000000000050"},
             {"DATA_DESCONTO", "100424"},
             {"ACEITE_COBRANCA", "s"},
             {"CODIGO_INSTRUCAO_COBRANCA", "1"}})
        .Linha({{"CARTEIRA_REMESSA", "4"},
                {"CODIGO_BANCO", "341"},
                {"TIPO_INSCRICAO_SACADOR", "01"},
                {"TIPO_INSCRICAO_SACADOR2", "01"},
                {"INSCRICAO_EMPRESA_SACADOR", "98765432000110"},
                {"NOSSO_NUMERO_BCOCORRESPONDENTE", "11223344"},
                {"CODIGO_INSTRUCAO_COBRANCA", "04"},
                {"VALOR_ABATIMENTO", "0000000000300"},
                {"RAZAO_SOCIAL_CLIENTE", kNomeLongo},
                {"IMPRIME_SACADOR_AVALISTA", 2},
                {"SACADOR_AVALISTA_PREENCHIDO", "Fomento Mercantil Sul S/A"}})
        .Linha({{"CARTEIRA_REMESSA", "1"},
                {"CODIGO_BANCO", "707"},
                {"CODIGO_INSTRUCAO_COBRANCA", "1"},
                {"TIPO_INSCRICAO_SACADOR", "02"},
                {"TIPO_INSCRICAO_SACADOR2", "02"},
                {"USO_BANCO_COBRANCA", "nao vai"}});
}

// Three titles: DM accepted with the drawer printed and an invoice, a city
// with an accent and a lower-case state; NP with "s", currency 1, no fine and
// a rebate; another species, a long name and an empty invoice number.
void TitulosRendimento(Titulos& t) {
    // The first title sets both the drawer flag with carteira "6" and NOTA_SAIDA. In RendimentoV2
    // this yields both a drawer record and an invoice record after its detail (see
    // DrawerAndInvoiceTakeTheNextNumbers).
    t.Linha({{"ESPECIE_BOLETO", "DM"},
             {"ACEITE_COBRANCA", "S"},
             {"IMPRIME_SACADOR_AVALISTA", 1},
             {"CARTEIRA_IMPRESSAO", "6"},
             {"SEU_NUMERO", " nf123456789-01"},
             {"TIPO_INSCRICAO_SACADOR2", "02"},
             {"NOTA_SAIDA", "000123"},
             {"VALOR_TOTAL_NOTA_FORMATADO", "0000000123456"},
             {"DATA_EMISSAO_NOTA", "01032024"},
             {"CHAVE_ACESSO_NFE", kChave},
             {"CIDADE_CLIENTE", "São Paulo"},
             {"UF_CLIENTE", "sp"},
             {"LOGRADOURO_SACADOR", "Rua XV de Novembro 1000"},
             {"BAIRRO_SACADOR", "Centro Cívico"},
             {"CEP_SACADOR", "80020310"},
             {"CIDADE_SACADOR", "Curitiba"},
             {"ESTADO_SACADOR", "PR"}})
        .Linha({{"ESPECIE_BOLETO", "NP"},
                {"ACEITE_COBRANCA", "s"},
                {"MOEDA", 1},
                {"PORCENTAGEM_MULTA", 0.0},
                {"PORCENTAGEM_MULTA_CHAR", "0000"},
                {"CODIGO_BANCO", "633"},
                {"CARTEIRA_IMPRESSAO", "1"},
                {"VALOR_ABATIMENTO", "0000000000250"},
                {"TIPO_INSCRICAO_SACADOR2", "01"},
                {"INSCRICAO_EMPRESA_SACADOR", "98765432000110"}})
        .Linha({{"ESPECIE_BOLETO", "DS"},
                {"RAZAO_SOCIAL_CLIENTE", kNomeLongo},
                {"CARTEIRA_IMPRESSAO", "2"},
                {"NOTA_SAIDA", ""},
                {"TIPO_INSCRICAO_SACADOR2", "02"}});
}

// Amounts as plain numbers and as the 13-digit form, a long carteira, a
// padded title number; a one-character carteira and species, the drawer printed.
void TitulosCruzeiro(Titulos& t) {
    // "2,5" uses a comma as the decimal separator. "  abc-1 " has spaces on both sides, so the
    // expected file shows how the title number is trimmed and padded.
    t.Linha({{"VALOR_MORA_DIARIA", "150"},
             {"VALOR_DESCONTO", "0000000000150"},
             {"VALOR_ABATIMENTO", "2,5"},
             {"ACEITE_COBRANCA", "S"},
             {"CARTEIRA_IMPRESSAO", "123"},
             {"SEQUENCIAL_TITULO_RECEBER", "101"},
             {"DATA_DESCONTO", "100424"},
             {"SEU_NUMERO", "  abc-1 "}})
        .Linha({{"VALOR_MORA_DIARIA", "0"},
                {"ACEITE_COBRANCA", "s"},
                {"CARTEIRA_IMPRESSAO", "6"},
                {"IMPRIME_SACADOR_AVALISTA", 1},
                {"SEQUENCIAL_TITULO_RECEBER", "102"},
                {"RAZAO_SOCIAL_CLIENTE", kNomeLongo},
                {"ESPECIE_BOLETO", "D"}});
}

TEST(Correspondente, WriteTheirLayouts) {
    // Each procedure runs with its default item and one of three title sets. The four Daycoval
    // procedures share one set and the four Rendimento-family procedures another. No message box
    // may appear.
    const struct {
        const char* arquivo;
        Cenario::Procedimento procedimento;
        void (*titulos)(Titulos&);
    } arquivos[] = {
        {"daycoval.rem", GeraRemessaCobrancaDaycoval, TitulosDaycoval},
        {"daycovalv1.rem", GeraRemessaCobrancaDaycovalv1, TitulosDaycoval},
        {"daycoval_102018.rem", GeraRemessaCobrancaDaycovalv102018, TitulosDaycoval},
        {"daycovalv2.rem", GeraRemessaCobrancaDaycovalV2, TitulosDaycoval},
        {"rendimento.rem", GeraRemessaCobrancaRendimento, TitulosRendimento},
        {"rendimento_v2.rem", GeraRemessaCobrancaRendimentoV2, TitulosRendimento},
        {"intercap.rem", GeraRemessaCobrancaINTERCAP, TitulosRendimento},
        {"indusval.rem", GeraRemessaCobrancaIndusval, TitulosRendimento},
        {"cruzeirodosul.rem", GeraRemessaCobrancaCruzeiroDoSul, TitulosCruzeiro},
    };
    for (const auto& a : arquivos) {
        SCOPED_TRACE(a.arquivo);
        Cenario c;
        a.titulos(c.titulos);
        EXPECT_FILE(a.arquivo, c.Gera(a.procedimento));
        EXPECT_TRUE(c.driver.Boxes().empty());
    }
}

// Positions of the first title's detail (line 2) for one row.
std::string Detalhe(Cenario::Procedimento p, Valores valores, int inicio, int fim) {
    // Each call builds a fresh one-title scenario, so cases never share titles or driver answers.
    Cenario c;
    c.titulos.Linha(valores);
    return Trecho(c.Gera(p), 2, inicio, fim);
}

TEST(Daycoval, CorrespondentBlockByCarteiraAndBank) {
    // The block at 71-108 is 38 characters: 37 of correspondent data, then the carteira. For
    // carteira "4" the data is a 13-digit number, whose digits differ between 237 and 341 for the
    // same default title, followed by the bank-use text upper-cased and padded to 24. Any other
    // carteira leaves 37 blanks.
    const std::string brancos(37, ' ');
    const std::string uso = "USO DO BANCO 0001       ";
    const struct {
        const char* carteira;
        const char* banco;
        std::string bloco;  // 71-108
    } casos[] = {
        {"4", "237", "0000123456789" + uso + "4"},
        {"4", "341", "0012345678901" + uso + "4"},
        {"1", "237", brancos + "1"},
        {"41", "237", brancos + "4"},  // compared as read: only "4" is the correspondent's carteira
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(std::string(k.carteira) + "/" + k.banco);
        EXPECT_EQ(Detalhe(GeraRemessaCobrancaDaycoval,
                          {{"CARTEIRA_REMESSA", k.carteira}, {"CODIGO_BANCO", k.banco},
                           {"USO_BANCO_COBRANCA", "Uso do banco 0001"}},
                          71, 108),
                  k.bloco);
    }
}

TEST(Daycoval, The2018LayoutsChooseTheBlockByBankAndInstruction) {
    // The block at 63-107 is 45 characters. Bank 707 writes "12345678" and blanks, not the
    // correspondent number. Other banks start with the correspondent number "87654321", and add
    // the 13 digits and bank-use text only when the instruction is exactly "1".
    const std::string brancos(37, ' ');
    const std::string uso = "USO DO BANCO 0001       ";
    const struct {
        const char* banco;
        const char* instrucao;
        std::string bloco;  // 63-107
    } casos[] = {
        {"707", "1", "12345678" + brancos},
        {"237", "1", "87654321" "0000123456789" + uso},
        {"237", "01", "87654321" + brancos},  // "01" is not "1"
        {"341", "1", "87654321" "0012345678901" + uso},
    };
    // Both 2018 procedures must give the same block for every case.
    for (Cenario::Procedimento p : {GeraRemessaCobrancaDaycovalv102018, GeraRemessaCobrancaDaycovalV2}) {
        for (const auto& k : casos) {
            SCOPED_TRACE(std::string(k.banco) + "/" + k.instrucao);
            EXPECT_EQ(Detalhe(p,
                              {{"CODIGO_BANCO", k.banco}, {"CODIGO_INSTRUCAO_COBRANCA", k.instrucao},
                               {"NOSSO_NUMERO_BCOCORRESPONDENTE", "87654321"},
                               {"USO_BANCO_COBRANCA", "Uso do banco 0001"}},
                              63, 107),
                      k.bloco);
        }
    }
}

TEST(Daycoval, RebateOnlyForTheRebateInstruction) {
    // "04" and "4" both write the rebate and "14" does not, so the instruction is compared as a
    // number here. In the 2018 block above, "01" and "1" differ.
    const struct {
        const char* instrucao;
        const char* abatimento;  // 206-218
    } casos[] = {{"04", "0000000000300"}, {"4", "0000000000300"}, {"14", "0000000000000"}, {"01", "0000000000000"}};
    for (const auto& k : casos) {
        SCOPED_TRACE(k.instrucao);
        EXPECT_EQ(Detalhe(GeraRemessaCobrancaDaycovalv102018,
                          {{"CODIGO_INSTRUCAO_COBRANCA", k.instrucao}, {"VALOR_ABATIMENTO", "0000000000300"}}, 206, 218),
                  k.abatimento);
    }
}

// S, the discount plus the rebate, at 180-192 of v1 and V2; V2 dates it at the
// due date when there is no discount date. Whole numbers are written without
// a decimal separator whatever the locale; a fraction cannot be sent as
// digits and is refused rather than written with its comma.
TEST(Daycoval, DiscountPlusRebate) {
    // First case: 150 + 50 = 200 at 180-192. With no discount date, v1 writes "000000" and V2
    // writes "150424", the default title's due date. Fourth case: "10" + "5" are read as whole
    // numbers and written as 15 in 13 digits.
    const struct {
        const char* desconto;
        const char* abatimento;
        const char* data;
        const char* v1;  // 174-192
        const char* v2;  // 174-192
    } casos[] = {
        {"0000000000150", "0000000000050", "000000", "000000" "0000000000200", "150424" "0000000000200"},
        {"0000000000000", "0000000000000", "000000", "000000" "0000000000000", "000000" "0000000000000"},
        {"0000000000150", "0000000000000", "100424", "100424" "0000000000150", "100424" "0000000000150"},
        {"10", "5", "000000", "000000" "0000000000015", "150424" "0000000000015"},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(std::string(k.desconto) + "+" + k.abatimento);
        const Valores v = {{"VALOR_DESCONTO", k.desconto}, {"VALOR_ABATIMENTO", k.abatimento}, {"DATA_DESCONTO", k.data}};
        EXPECT_EQ(Detalhe(GeraRemessaCobrancaDaycovalv1, v, 174, 192), k.v1);
        EXPECT_EQ(Detalhe(GeraRemessaCobrancaDaycovalV2, v, 174, 192), k.v2);
    }
    // "1,5" + "0,25" has a fraction, so generation throws CampoNaoNumerico instead of writing a
    // file.
    Cenario c;
    c.titulos.Linha({{"VALOR_DESCONTO", "1,5"}, {"VALOR_ABATIMENTO", "0,25"}});
    EXPECT_THROW(c.Gera(GeraRemessaCobrancaDaycovalv1), remessa::CampoNaoNumerico);
}

TEST(Daycoval, InvoiceRecordsMoveTheNumbersAfterThem) {
    Cenario c;
    // Only the first title's "000123" adds an invoice record (type 4) after its detail. An empty
    // NOTA_SAIDA adds none. Every record after an extra one takes the next sequence number, up to
    // the trailer at 000007.
    c.titulos.Linha({{"NOTA_SAIDA", "000123"}}).Linha().Linha({{"NOTA_SAIDA", ""}});
    EXPECT_EQ(TiposNumeros(c.Gera(GeraRemessaCobrancaDaycoval)),
              (std::vector<std::string>{"0 000001", "1 000002", "4 000003", "1 000004", "1 000005", "4 000006",
                                        "9 000007"}));
}

TEST(RendimentoV2, DrawerAndInvoiceTakeTheNextNumbers) {
    Cenario c;
    // The first title gets a drawer record (5) and then an invoice record (4), the second only a
    // drawer record, and the third only an invoice record. The trailer therefore ends at 000009.
    c.titulos.Linha({{"IMPRIME_SACADOR_AVALISTA", 1}, {"NOTA_SAIDA", "1"}, {"CARTEIRA_IMPRESSAO", "6"}})
        .Linha({{"IMPRIME_SACADOR_AVALISTA", 1}, {"CARTEIRA_IMPRESSAO", "6"}})
        .Linha({{"NOTA_SAIDA", "2"}, {"CARTEIRA_IMPRESSAO", "6"}});
    EXPECT_EQ(TiposNumeros(c.Gera(GeraRemessaCobrancaRendimentoV2)),
              (std::vector<std::string>{"0 000001", "1 000002", "5 000003", "4 000004", "1 000005", "5 000006",
                                        "1 000007", "4 000008", "9 000009"}));
}

// FormataCampo "N" keeps the first characters of a code longer than its
// field: the two-character carteira at RendimentoV2's one position, its bank
// at 140-142. An amount is not cut to its first digits but refused.
TEST(RendimentoV2, FieldsOfFormataNKeepTheirFirstCharacters) {
    // Carteira "09" keeps its first character "0" at 108, and bank "2370" keeps "237" at 140-142.
    const Valores v = {{"CARTEIRA_IMPRESSAO", "09"}, {"CODIGO_BANCO", "2370"}};
    EXPECT_EQ(Detalhe(GeraRemessaCobrancaRendimentoV2, v, 108, 108), "0");
    EXPECT_EQ(Detalhe(GeraRemessaCobrancaRendimentoV2, v, 140, 142), "237");
    Cenario c;
    // A 14-digit VALOR does not fit its field, so generation throws CampoNaoCabe instead of
    // cutting the amount.
    c.titulos.Linha({{"CARTEIRA_IMPRESSAO", "09"}, {"VALOR", "00000001234567"}});
    EXPECT_THROW(c.Gera(GeraRemessaCobrancaRendimentoV2), remessa::CampoNaoCabe);
}

TEST(CruzeiroDoSul, ChargesAreTheNumbersTimes100) {
    const struct {
        const char* valor;
        const char* escrito;
    } casos[] = {
        {"150", "0000000015000"},
        {"0", "0000000000000"},
        {"0000000000150", "0000000015000"},  // the 13-digit form, 100 times its centavos
        {"2,5", "0000000000250"},
        {"12,344", "0000000001234"},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.valor);
        EXPECT_EQ(Detalhe(GeraRemessaCobrancaCruzeiroDoSul, {{"VALOR_MORA_DIARIA", k.valor}}, 161, 173), k.escrito);
        EXPECT_EQ(Detalhe(GeraRemessaCobrancaCruzeiroDoSul, {{"VALOR_ABATIMENTO", k.valor}}, 206, 218), k.escrito);
    }
    // A negative discount throws CampoNaoNumerico.
    Cenario c;
    c.titulos.Linha({{"VALOR_DESCONTO", "-1"}});
    EXPECT_THROW(c.Gera(GeraRemessaCobrancaCruzeiroDoSul), remessa::CampoNaoNumerico);
}

TEST(Correspondente, RefusedItemsNameTheBank) {
    const struct {
        Cenario::Procedimento procedimento;
        const char* banco;
    } casos[] = {
        {GeraRemessaCobrancaDaycoval, "Daycoval"},
        {GeraRemessaCobrancaDaycovalv1, "Daycoval"},
        {GeraRemessaCobrancaDaycovalv102018, "Daycoval"},
        {GeraRemessaCobrancaDaycovalV2, "Daycoval"},
        {GeraRemessaCobrancaRendimento, "Rendimento"},
        {GeraRemessaCobrancaRendimentoV2, "Rendimento"},
        {GeraRemessaCobrancaINTERCAP, "INTERCAP"},
        {GeraRemessaCobrancaIndusval, "Indusval"},
        {GeraRemessaCobrancaCruzeiroDoSul, "Cruzeiro do Sul"},
        {GeraRemessaCobrancaPaulista, "Paulista"},
    };
    for (const auto& k : casos) {
        // Each procedure refuses the CNAB 240 item, the CNAB 444 item and item 3, writing nothing
        // and raising one box. Only the CNAB 240 refusal names the layout in quotes.
        for (const int item : {kLayoutCNAB240Febraban, kLayoutCNAB444, 3}) {
            SCOPED_TRACE(std::string(k.banco) + " item " + std::to_string(item));
            Cenario c;
            c.titulos.Linha();
            // Queues the OK answer so the refusal box can be dismissed during generation.
            c.driver.Answer(kBotaoOk);
            EXPECT_EQ(c.Gera(k.procedimento, item), "");
            ASSERT_EQ(c.driver.Boxes().size(), 1u);
            EXPECT_EQ(c.driver.Boxes()[0].text,
                      item == kLayoutCNAB240Febraban
                          ? "Layout \"CNAB240\" não disponível para o Banco " + std::string(k.banco) + "."
                          : "Layout não disponível para o Banco " + std::string(k.banco) + ".");
        }
    }
}

}  // namespace
}  // namespace korva::teste
