// Sicredi and Sicredi v1: the record group of a title (detail, message,
// drawer, discount) and v1's message lines laid out as the forms' memo would.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/base/utf8.h"
#include "remessa/lista_geradores.h"
#include "tests/remessa/titulos.h"
#include "tests/support/test_database.h"
#include "tests/support/test_session.h"

namespace korva::teste {
namespace {

// Same check as in the other suites: an empty difference report from Diferenca means the files
// match.
#define EXPECT_FILE(nome, obtido) EXPECT_EQ(Diferenca(Esperado(nome), obtido), "")

// CRLF splits the template into memo lines. The angle-bracket placeholders have matching rows
// inserted by Base.
constexpr const char* kModelo =
    "Ref. NF <numero nota>, pedido <numero pedido>.\r\nCliente <codigo cliente>, representante <codigo agente>."
    "<valor abatimento> Após o vencimento cobrar multa de 2% e juros de 0,33% ao dia. Não receber após 30 dias do "
    "vencimento; protestar após 5 dias úteis.";

// Members initialize in declaration order, so sessao is built on tdb after tdb exists. Each test
// makes its own Base, giving a fresh database.
struct Base {
    db::TestDatabase tdb;
    LibrarySession sessao{tdb};
    explicit Base(const char* modelo = kModelo) {
        // The template is stored as bank 748's boleto note, so passing an empty modelo tests an
        // empty note.
        tdb.Insert("KORVA_FIN.BANCO", {{"CODIGO_BANCO", 748}, {"OBSERVACAO_BOLETO", modelo}});
        tdb.Insert("KORVA_FIN.TITULO_RECEBER",
                   {{"SEQUENCIAL_TITULO_RECEBER", 101}, {"CODIGO_CLIENTE", 4512}, {"CODIGO_REPRESENTANTE", 77}});
        tdb.Insert("KORVA_MAT.NOTA_SAIDA", {{"SEQUENCIAL_NOTA_SAIDA", 9001}, {"NOTA_SAIDA", "000123456"}});
        tdb.Insert("KORVA_VEN.PEDIDO", {{"SEQUENCIAL_PEDIDO", 8001}, {"NUMERO_PEDIDO", "PV-2024-0042"}});
        // This row links title 101 to note 9001 and order 8001, giving the note and order
        // placeholders values to come from.
        tdb.Insert("KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER",
                   {{"SEQUENCIAL_TITULO_RECEBER", 101}, {"SEQUENCIAL_NOTA_SAIDA", 9001}, {"SEQUENCIAL_PEDIDO", 8001}});
    }
};

// A bank-printed, registered title with a drawer and a discount; a
// company-printed, unregistered one with neither.
void TitulosSicredi(Titulos& t) {
    // The first title is bank-printed, registered and protested, with a drawer address, a discount
    // and a rebate. The second is company-printed, with null registration and protest and an empty
    // drawer inscription.
    t.Linha({{"IMPRIME_BOLETO", 0},
             {"IMPRIME_SACADOR_AVALISTA", 1},
             {"VALOR_DESCONTO", "0000000001050"},
             {"COBRANCA_REGISTRADA", "1"},
             {"PROTESTAR", "1"},
             {"CHAVE", "00000000101"},
             {"NOSSO_NUMERO", "0"},
             {"NUMERO_TITULO", "12345/1"},
             {"ACEITE_COBRANCA", "S"},
             {"CODIGO_CLIENTE", "45123"},
             {"INSCRICAO_EMPRESA_SACADOR", "98765432000110"},
             {"VALOR_ABATIMENTO", "0000000123456"},
             {"CODIGO_CEDENTE_FORMATADO", "12345"},
             {"DATA_REMESSA", "20240305"},
             {"DATA_INSTRUCAO", "20240305"},
             {"CODIGO_CEDENTE", "12345"},
             {"LOGRADOURO_SACADOR", "Rua XV de Novembro 1000"},
             {"CIDADE_SACADOR", "Curitiba"},
             {"CEP_SACADOR", "80020310"},
             {"ESTADO_SACADOR", "PR"},
             {"ESPECIE_BOLETO", "A"}})
        .Linha({{"IMPRIME_BOLETO", 1},
                {"COBRANCA_REGISTRADA", data::Variant()},
                {"PROTESTAR", data::Variant()},
                {"PORCENTAGEM_MULTA", 0.0},
                {"CHAVE", "00000000102"},
                {"CODIGO_CLIENTE", "123"},
                {"INSCRICAO_EMPRESA_SACADOR", ""},
                {"NUMERO_TITULO", "DUP1002-1"},
                {"CODIGO_CEDENTE_FORMATADO", "12345"},
                {"DATA_REMESSA", "20240305"},
                {"DATA_INSTRUCAO", "20240305"},
                {"CODIGO_CEDENTE", "12345"},
                {"LOGRADOURO_SACADOR", "Rua XV de Novembro 1000"},
                {"CIDADE_SACADOR", "Curitiba"},
                {"CEP_SACADOR", "80020310"},
                {"ESTADO_SACADOR", "PR"},
                {"ESPECIE_BOLETO", "A"}});
}

TEST(Sicredi, WritesTheRecordGroupOfEachTitle) {
    struct Caso {
        const char* arquivo;
        Cenario::Procedimento procedimento;
    };
    // Both procedures get the same two titles, each against its own expected file.
    for (const Caso& caso : {Caso{"sicredi.rem", GeraRemessaCobrancaSicredi}, Caso{"sicrediv1.rem", GeraRemessaCobrancaSicrediv1}}) {
        SCOPED_TRACE(caso.arquivo);
        // A new Base per case, so the second procedure does not see the first one's rows.
        Base b;
        Cenario c;
        TitulosSicredi(c.titulos);
        EXPECT_FILE(caso.arquivo, c.Gera(caso.procedimento));
    }
}

TEST(Sicredi, V1TakesTheLastFiveDigitsOfTheClientCode) {
    Base b;
    // A three-digit code is left-padded to five; "1234567" keeps only its last five digits, 34567.
    for (const auto& [codigo, esperado] : {std::pair{"123", "00123"}, std::pair{"1234567", "34567"}}) {
        Cenario c;
        c.titulos.Linha({{"CODIGO_CLIENTE", codigo}, {"ESPECIE_BOLETO", "A"}, {"CODIGO_CEDENTE", "12345"},
                         {"CODIGO_CEDENTE_FORMATADO", "12345"}});
        const std::vector<std::string> l = LinhasDe(c.Gera(GeraRemessaCobrancaSicrediv1));
        ASSERT_EQ(l.size(), 4u);
        EXPECT_EQ(Pos(l[1], 335, 339), esperado);
    }
}

// The four line fields of v1's message record for a template.
std::vector<std::string> LinhasV1(const char* modelo) {
    Base b(modelo);
    Cenario c;
    c.titulos.Linha({{"ESPECIE_BOLETO", "A"}, {"CODIGO_CEDENTE", "12345"}, {"CODIGO_CEDENTE_FORMATADO", "12345"}});
    const std::vector<std::string> l = LinhasDe(c.Gera(GeraRemessaCobrancaSicrediv1));
    EXPECT_EQ(l.size(), 4u);
    // Guards the index into l[2] below. The EXPECT above has already recorded the wrong count.
    if (l.size() < 3) return {};
    std::vector<std::string> campos;
    for (int i = 0; i < 4; ++i) {
        // Four 80-character fields follow one another: 22-101, 102-181, 182-261 and 262-341.
        const std::string campo = Pos(l[2], 22 + 80 * i, 101 + 80 * i);
        // Trailing padding is trimmed, so an unused line compares as "".
        campos.emplace_back(utf8::TrimRight(campo));
    }
    return campos;
}

TEST(Sicredi, V1MessageLines) {
    EXPECT_EQ(LinhasV1(""), (std::vector<std::string>{"", "", "", ""}));
    // The accented "ó" is written folded to a plain "o".
    EXPECT_EQ(LinhasV1("Uma linha só."), (std::vector<std::string>{"Uma linha so.", "", "", ""}));
    // Empty lines and blank-only lines are skipped. Of the six lines left, only the first four are
    // written.
    EXPECT_EQ(LinhasV1("Um\r\n\r\n   \r\nDois\r\nTres\r\n\r\nQuatro\r\nCinco\r\nSeis"),
              (std::vector<std::string>{"Um", "Dois", "Tres", "Quatro"}));
    // One paragraph that wraps to more than four lines of the 562-pixel memo
    // (wide letters, so that a line holds fewer than 80 characters): four
    // lines are written, each ending at a word, together the text's start.
    std::string longo;
    // This builds fifty six-character words, "MWM10 " through "MWM59 ", 300 characters in all.
    for (int i = 10; i < 60; ++i) longo += "MWM" + std::to_string(i) + " ";
    const std::vector<std::string> l = LinhasV1(longo.c_str());
    ASSERT_EQ(l.size(), 4u);
    std::string juntas;
    for (const std::string& linha : l) {
        EXPECT_FALSE(linha.empty());
        EXPECT_NE(linha.back(), ' ');
        juntas += linha + " ";
    }
    // rfind with position 0 returning 0 means longo starts with the joined lines. The lines
    // therefore end at word boundaries, with nothing dropped between them.
    EXPECT_EQ(longo.rfind(juntas, 0), 0u) << juntas;
    // Together the lines are shorter than the paragraph, so the wrapped text was cut after four
    // lines.
    EXPECT_LT(juntas.size(), longo.size());
}

}  // namespace
}  // namespace korva::teste
