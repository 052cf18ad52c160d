// The layouts that write more than one record a title: the NF-e record of
// Fibra and Pine, BIC's type-2 record, AutBank's message record, the drawer
// record type 7 and the NF-e records of Bradesco's format. Whole files byte
// for byte against expected files written from the layout tables, then the
// decisions of each layout as tables of cases.
#include <gtest/gtest.h>

#include "platform/base/errors.h"
#include "platform/base/textfile.h"
#include "remessa/geradores.h"
#include "tests/remessa/titulos.h"

namespace korva::teste {
namespace {

#define EXPECT_FILE(nome, obtido) EXPECT_EQ(Diferenca(Esperado(nome), obtido), "")

using data::Variant;

constexpr const char* kChave = "35240312345678000195550010000012341000012345";
constexpr const char* kNomeLongo = "Distribuidora São João de Materiais Elétricos Ltda";

std::vector<std::string> Linhas(const std::string& arquivo) { return TextFileReader::FromBytes(arquivo).Lines(); }

// The record types of a file (first character of each line) and its numbers (395-400).
std::string Numeracao(const std::string& arquivo) {
    std::string out;
    for (const std::string& l : Linhas(arquivo)) {
        if (!out.empty()) out += ' ';
        out += l.substr(0, 1) + (l.size() >= 400 ? l.substr(394, 6) : "?");
    }
    return out;
}

// --- Fibra V4 and V5 ---------------------------------------------------------------

// Three titles: a portfolio "6" (V5: "D") with a 12-character nosso número, a
// fine and the drawer printed; an invoice with a 20-character number and its
// key, no fine, portfolio "06" and bank 224; an invoice without a key and a
// one-digit bank.
void TitulosFibra(Titulos& t, bool v5) {
    t.Linha({{"CARTEIRA_IMPRESSAO", v5 ? "D" : "6"},
             {"NOSSO_NUMERO", "123456789012"},
             {"PORCENTAGEM_MULTA", 2.0},
             {"PORCENTAGEM_MULTA_4C", "0000000020000"},
             {"ACEITE_COBRANCA", "S"},
             {"IMPRIME_SACADOR_AVALISTA", 1},
             {"TIPO_INSCRICAO_SACADOR2", "04"},
             {"INSCRICAO_EMPRESA_SACADOR", "98765432000110"}})
        .Linha({{"NOTA_SAIDA", "NF000123456789012345"},
                {"VALOR_TOTAL_NOTA_FORMATADO", "0000000123456"},
                {"DATA_EMISSAO_NOTA", "01032024"},
                {"CHAVE_ACESSO_NFE", kChave},
                {"CARTEIRA_IMPRESSAO", v5 ? "6" : "06"},
                {"PORCENTAGEM_MULTA", 0.0},
                {"PORCENTAGEM_MULTA_4C", "0000000000000"},
                {"CODIGO_BANCO", "224"},
                {"TIPO_INSCRICAO_SACADOR2", "02"}})
        .Linha({{"NOTA_SAIDA", "000777"},
                {"CODIGO_BANCO", "1"},
                {"RAZAO_SOCIAL_CLIENTE", kNomeLongo},
                {"TIPO_INSCRICAO_SACADOR2", "02"}});
}

TEST(FibraNota, WritesTheInvoiceRecordAfterTheDetailOfATitleWithAnInvoice) {
    for (const bool v5 : {false, true}) {
        SCOPED_TRACE(v5 ? "V5" : "V4");
        Cenario c;
        TitulosFibra(c.titulos, v5);
        const std::string arquivo = c.Gera(v5 ? GeraRemessaCobrancaFibraV5 : GeraRemessaCobrancaFibraV4);
        EXPECT_FILE(v5 ? "fibra_v5.rem" : "fibra_v4.rem", arquivo);
        EXPECT_EQ(Numeracao(arquivo), "0000001 1000002 1000003 4000004 1000005 4000006 9000007");
    }
}

// --- Pine ------------------------------------------------------------------------------

// Two titles: the first with an invoice, no company code (the identification
// serves), a two-digit bank and a fine; the second without fine, drawer or
// invoice, a lower-case acceptance and a title number longer than its field.
TEST(Pine, WritesTheInvoiceRecordAndTheFirstRowsCompanyCode) {
    Cenario c;
    c.titulos
        .Linha({{"NOTA_SAIDA", "000123"},
                {"VALOR_TOTAL_NOTA_FORMATADO", "0000000123456"},
                {"DATA_EMISSAO_NOTA", "01032024"},
                {"CHAVE_ACESSO_NFE", kChave},
                {"CODIGO_EMPRESA_BANCO", ""},
                {"CODIGO_BANCO", "33"},
                {"PORCENTAGEM_MULTA", 2.0},
                {"PORCENTAGEM_MULTA_4C", "0000000020000"},
                {"IMPRIME_SACADOR_AVALISTA", 1}})
        .Linha({{"PORCENTAGEM_MULTA", 0.0},
                {"PORCENTAGEM_MULTA_4C", "0000000000000"},
                {"IMPRIME_SACADOR_AVALISTA", 2},
                {"ACEITE_COBRANCA", "s"},
                {"NUMERO_TITULO", "DUP10020000-1"},
                {"CODIGO_EMPRESA_BANCO", "999"}});
    const std::string arquivo = c.Gera(GeraRemessaCobrancaPine);
    EXPECT_FILE("pine.rem", arquivo);
    EXPECT_EQ(Numeracao(arquivo), "0000001 1000002 4000003 1000004 9000005");
}

// --- BIC ---------------------------------------------------------------------------------

// Four titles: the daily interest from fines of 100.00, 3000.00 and 0.10 and
// from the column when there is no fine amount; the fine and its absence; a
// null, an empty and a three-letter species; portfolio "09" and "9".
TEST(Bic, WritesATypeTwoRecordAfterEveryDetail) {
    Cenario c;
    c.titulos
        .Linha({{"VALOR_MULTA", "100"},
                {"PORCENTAGEM_MULTA", 2.0},
                {"ESPECIE_BOLETO", Variant()},
                {"NUMERO_TITULO", "12345"},
                {"ACEITE_COBRANCA", "S"}})
        .Linha({{"VALOR_MULTA", "3000"},
                {"CARTEIRA_IMPRESSAO", "9"},
                {"ESPECIE_BOLETO", ""},
                {"PORCENTAGEM_MULTA", 0.0},
                {"TIPO_INSCRICAO_CLIENTE", "1"}})
        .Linha({{"VALOR_MULTA", "0,10"}, {"IMPRIME_BOLETO", 0}, {"ESPECIE_BOLETO", "DMI"}})
        .Linha({{"VALOR_MORA_DIARIA", "0000000000150"}, {"RAZAO_SOCIAL_CLIENTE", kNomeLongo}});
    const std::string arquivo = c.Gera(GeraRemessaCobrancaBic);
    EXPECT_FILE("bic.rem", arquivo);
    EXPECT_EQ(Numeracao(arquivo), "0000001 1000002 2000003 1000004 2000005 1000006 2000007 1000008 2000009 9000010");
}

TEST(Bic, NoTitlesGiveTheHeaderAndATrailerNumberedTwo) {
    Cenario c;
    EXPECT_EQ(Numeracao(c.Gera(GeraRemessaCobrancaBic)), "0000001 9000002");
}

}  // namespace
}  // namespace korva::teste
