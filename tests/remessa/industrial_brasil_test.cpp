// Banco Industrial do Brasil, its three versions: the files against the
// expected ones, the record group a title writes with the generator's line
// counter, the company-mode switch and the detail's decisions.
#include <gtest/gtest.h>

#include "remessa/lista_geradores.h"
#include "tests/remessa/titulos.h"

namespace korva::teste {
namespace {

constexpr Cenario::Procedimento kIndustrial = GeraRemessaCobrancaIndustrialBrasil;
constexpr Cenario::Procedimento kV2 = GeraRemessaCobrancaIndustrialBrasilV2;
constexpr Cenario::Procedimento kV3 = GeraRemessaCobrancaIndustrialBrasilV3;

// Company mode, wallet 6, a title of 237 with a fine, the drawer and an
// invoice; agency mode on wallet 4 with the drawer, a two-digit bank and no
// fine; a title of bank 1 with an invoice without number or key.
void TitulosIndustrial(Titulos& t) {
    t.Linha({{"TIPO_CNPJ_REMESSA", "E"},
             {"IMPRIME_SACADOR_AVALISTA", 1},
             {"CARTEIRA_IMPRESSAO", "6"},
             {"PORCENTAGEM_MULTA_4C", "0000000020000"},
             {"ACEITE_COBRANCA", "s"},
             {"TIPO_INSCRICAO_SACADOR", "04"},
             {"TIPO_INSCRICAO_AGENCIA", "02"},
             {"INSCRICAO_AGENCIA", "28127603000178"},
             {"NOME_BANCO", "Banco Correspondente S/A"},
             {"LOGRADOURO_SACADOR", "Rua XV de Novembro 1000"},
             {"BAIRRO_SACADOR", "Centro Cívico"},
             {"CEP_SACADOR", "80020310"},
             {"CIDADE_SACADOR", "Curitiba"},
             {"ESTADO_SACADOR", "pr"},
             {"NOTA_SAIDA", "000123"},
             {"VALOR_TOTAL_NOTA_FORMATADO", "0000000123456"},
             {"DATA_EMISSAO_NOTA", "01032024"},
             {"CHAVE_ACESSO_NFE", "35240312345678000195550010000012341000012345"}})
        .Linha({{"IMPRIME_SACADOR_AVALISTA", 1},
                {"CARTEIRA_IMPRESSAO", "4"},
                {"CODIGO_BANCO", "33"},
                {"PORCENTAGEM_MULTA", 0.0},
                {"PORCENTAGEM_MULTA_4C", "0000000000000"},
                {"TIPO_INSCRICAO_SACADOR", "04"},
                {"TIPO_INSCRICAO_AGENCIA", "02"},
                {"INSCRICAO_AGENCIA", "28127603000178"},
                {"LOGRADOURO_SACADOR", "Rua XV de Novembro 1000"},
                {"BAIRRO_SACADOR", "Centro Cívico"},
                {"CEP_SACADOR", "80020310"},
                {"CIDADE_SACADOR", "Curitiba"},
                {"ESTADO_SACADOR", "pr"}})
        .Linha({{"CODIGO_BANCO", "1"},
                {"NUMERO_TITULO", "12345"},
                {"TIPO_INSCRICAO_SACADOR", "02"},
                {"TIPO_INSCRICAO_AGENCIA", "02"},
                {"INSCRICAO_AGENCIA", "28127603000178"},
                {"NOTA_SAIDA", ""}});
}

TEST(IndustrialBrasil, WritesTheThreeVersions) {
    struct Caso {
        const char* arquivo;
        Cenario::Procedimento procedimento;
    };
    for (const Caso& caso : {Caso{"industrial_brasil_v2.rem", kV2}, Caso{"industrial_brasil_v3.rem", kV3},
                             Caso{"industrial_brasil.rem", kIndustrial}}) {
        SCOPED_TRACE(caso.arquivo);
        Cenario c;
        TitulosIndustrial(c.titulos);
        EXPECT_EQ(Diferenca(Esperado(caso.arquivo), c.Gera(caso.procedimento)), "");
    }
}

TEST(IndustrialBrasil, RecordGroupsTakeTheNextNumber) {
    struct Caso {
        Cenario::Procedimento procedimento;
        Valores linha;
        std::vector<std::string> registros;
    };
    const Caso casos[] = {
        {kV2, {{"IMPRIME_SACADOR_AVALISTA", 1}, {"CARTEIRA_IMPRESSAO", "1"}, {"NOTA_SAIDA", "9"}},
         {"0 000001", "1 000002", "5 000003", "4 000004", "9 000005"}},
        {kV3, {{"IMPRIME_SACADOR_AVALISTA", 1}, {"CARTEIRA_IMPRESSAO", "1"}, {"NOTA_SAIDA", "9"}},
         {"0 000001", "1 000002", "5 000003", "4 000004", "9 000005"}},
        {kIndustrial, {{"IMPRIME_SACADOR_AVALISTA", 1}, {"CARTEIRA_IMPRESSAO", "1"}, {"NOTA_SAIDA", "9"}},
         {"0 000001", "1 000002", "5 000003", "9 000004"}},
        // Wallet 4: the drawer in the detail but no address record (V2, V3).
        {kV2, {{"IMPRIME_SACADOR_AVALISTA", 1}, {"CARTEIRA_IMPRESSAO", "4"}}, {"0 000001", "1 000002", "9 000003"}},
        {kV3, {{"IMPRIME_SACADOR_AVALISTA", 1}, {"CARTEIRA_IMPRESSAO", "4"}}, {"0 000001", "1 000002", "9 000003"}},
        {kIndustrial, {{"IMPRIME_SACADOR_AVALISTA", 1}, {"CARTEIRA_IMPRESSAO", "4"}},
         {"0 000001", "1 000002", "5 000003", "9 000004"}},
        // The host's numbers are not read.
        {kV2, {{"SEQUENCIAL_LINHA", "000099"}, {"TOTAL_LINHAS", "000099"}}, {"0 000001", "1 000002", "9 000003"}},
    };
    for (const Caso& caso : casos) {
        Cenario c;
        c.titulos.Linha(caso.linha);
        EXPECT_EQ(TiposNumeros(c.Gera(caso.procedimento)), caso.registros);
    }
    for (const Cenario::Procedimento p : {kIndustrial, kV2, kV3}) {
        Cenario duas;
        duas.titulos.Linha().Linha();
        EXPECT_EQ(TiposNumeros(duas.Gera(p)), (std::vector<std::string>{"0 000001", "1 000002", "1 000003", "9 000004"}));
        Cenario vazio;
        EXPECT_EQ(TiposNumeros(vazio.Gera(p)), (std::vector<std::string>{"0 000001", "9 000002"}));
    }
}

TEST(IndustrialBrasil, FieldDecisions) {
    struct Caso {
        Cenario::Procedimento procedimento;
        Valores linha;
        int registro, inicio, fim;
        std::string esperado;
    };
    const Caso casos[] = {
        // The header's name by company mode; the first version always the company's.
        {kV2, {{"TIPO_CNPJ_REMESSA", "A"}, {"NOME_BANCO", "Banco Correspondente"}}, 1, 47, 76,
         "BANCO CORRESPONDENTE          "},
        {kIndustrial, {{"TIPO_CNPJ_REMESSA", "A"}, {"NOME_BANCO", "Banco Correspondente"}}, 1, 47, 76,
         "COMeRCIO DE PEcAS ANDRADE LTDA"},
        // The inscription: V2 maps the company's kind, V3 writes it, outside
        // company mode both the agency's; the first version the drawer's type.
        {kV2, {{"TIPO_CNPJ_REMESSA", "E"}, {"TIPO_INSCRICAO_EMPRESA", "02"}}, 2, 2, 17, "0412345678000195"},
        {kV2, {{"TIPO_CNPJ_REMESSA", "E"}, {"TIPO_INSCRICAO_EMPRESA", "01"}}, 2, 2, 17, "0312345678000195"},
        {kV3, {{"TIPO_CNPJ_REMESSA", "E"}, {"TIPO_INSCRICAO_EMPRESA", "02"}}, 2, 2, 17, "0212345678000195"},
        {kV3, {{"TIPO_INSCRICAO_AGENCIA", "02"}, {"INSCRICAO_AGENCIA", "28127603000178"}}, 2, 2, 17,
         "0228127603000178"},
        {kIndustrial, {{"TIPO_CNPJ_REMESSA", "A"}, {"TIPO_INSCRICAO_SACADOR", "04"}}, 2, 2, 17, "0412345678000195"},
        // Wallet 6 and bank 237 bring the nosso número.
        {kV2, {{"CARTEIRA_IMPRESSAO", "6"}, {"CODIGO_BANCO", "104"}}, 2, 63, 86, "12345678901             "},
        {kV3, {{"CARTEIRA_IMPRESSAO", "7"}, {"CODIGO_BANCO", "237"}}, 2, 63, 86, "000000000000012345678901"},
        {kIndustrial, {{"CARTEIRA_IMPRESSAO", "6"}}, 2, 63, 107, "12345678" + std::string(37, ' ')},
        // No fine: its code and flag, with the percentage still written, zero-filled to its 13 positions.
        {kV2, {{"PORCENTAGEM_MULTA", 0.0}, {"PORCENTAGEM_MULTA_4C", "20000"}}, 2, 90, 105, "0000000002000000"},
        {kV3, {{"PORCENTAGEM_MULTA", 0.5}, {"PORCENTAGEM_MULTA_4C", "0000000005000"}}, 2, 90, 105, "2000000000500001"},
        // The title's bank zero-filled to three digits; the first version "604".
        {kV2, {{"CODIGO_BANCO", "1"}}, 2, 140, 142, "001"},
        {kV3, {{"CODIGO_BANCO", "237"}}, 2, 140, 142, "237"},
        {kIndustrial, {{"CODIGO_BANCO", "1"}}, 2, 140, 142, "604"},
        // The title number zero-filled, in V3 blank-filled.
        {kV2, {{"NUMERO_TITULO", "A-1"}}, 2, 111, 120, "0000000A-1"},
        {kV3, {{"NUMERO_TITULO", "A-1"}}, 2, 111, 120, "A-1       "},
        // V3 trims instructions, interest and discount before zero-filling.
        {kV3, {{"INSTRUCAO_1", " 7"}, {"INSTRUCAO_2", "9 "}}, 2, 157, 160, "0709"},
        {kV3, {{"VALOR_MORA_DIARIA", " 41 "}, {"DATA_DESCONTO", " 10424"}, {"VALOR_DESCONTO", "1050 "}}, 2, 161, 192,
         "00000000000410104240000000001050"},
        // The wallet trimmed to its first character in the first version.
        {kIndustrial, {{"CARTEIRA_IMPRESSAO", " 9 "}}, 2, 108, 108, "9"},
        {kV2, {{"ACEITE_COBRANCA", "Sim"}}, 2, 150, 150, "A"},
        // The invoice record's empty slots: blanks in V2, zeros in V3.
        {kV2, {{"NOTA_SAIDA", "1"}}, 3, 97, 161, "0000000000000" + std::string(52, ' ')},
        {kV3, {{"NOTA_SAIDA", "1"}}, 3, 97, 161, std::string(65, '0')},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(std::to_string(caso.registro) + " " + std::to_string(caso.inicio) + " " + caso.esperado);
        Cenario c;
        c.titulos.Linha(caso.linha);
        EXPECT_EQ(Trecho(c.Gera(caso.procedimento), caso.registro, caso.inicio, caso.fim), caso.esperado);
    }
}

TEST(IndustrialBrasil, RefusesEveryItemButCnab400) {
    for (const Cenario::Procedimento p : {kIndustrial, kV2, kV3}) {
        for (const int item : {0, 2, 3}) {
            Cenario c;
            c.titulos.Linha();
            c.driver.Answer(kBotaoOk);
            EXPECT_EQ(c.Gera(p, item), "");
            ASSERT_EQ(c.driver.Boxes().size(), 1u);
            EXPECT_EQ(c.driver.Boxes()[0].text, item == 0
                                                    ? "Layout \"CNAB240\" não disponível para o Banco Industrial do Brasil."
                                                    : "Layout não disponível para o Banco Industrial do Brasil.");
        }
    }
}

}  // namespace
}  // namespace korva::teste
