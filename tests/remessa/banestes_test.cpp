// Banestes: the file against the expected one, the second detail for a printed
// drawer with instruction "24", the company-mode switch and the line counter.
#include <gtest/gtest.h>

#include "remessa/lista_geradores.h"
#include "tests/remessa/titulos.h"

namespace korva::teste {
namespace {

constexpr Cenario::Procedimento kBanestes = GeraRemessaCobrancaBanestes;

TEST(Banestes, WritesTheLayout) {
    Cenario c;
    // Company mode with a printed drawer and instruction 24; agency mode
    // without fine or drawer; a lower-case "e" is not company mode.
    c.titulos
        .Linha({{"TIPO_CNPJ_REMESSA", "E"},
                {"IMPRIME_SACADOR_AVALISTA", 1},
                {"CODIGO_INSTRUCAO_COBRANCA", "24"},
                {"VALOR_MULTA_FORMATADO", "0000001250"},
                {"ACEITE_COBRANCA", "s"},
                {"TIPO_INSCRICAO_SACADOR", "04"},
                {"LOGRADOURO_SACADOR", "Rua XV de Novembro 1000"},
                {"BAIRRO_SACADOR", "Centro Cívico"},
                {"CEP_SACADOR", "80020310"},
                {"CIDADE_SACADOR", "Curitiba"},
                {"ESTADO_SACADOR", "pr"},
                {"TIPO_INSCRICAO_AGENCIA", "02"},
                {"INSCRICAO_AGENCIA", "28127603000178"},
                {"NOME_BANCO", "Banco Correspondente S/A"}})
        .Linha({{"PORCENTAGEM_MULTA", 0.0},
                {"IMPRIME_BOLETO", 0},
                {"CODIGO_INSTRUCAO_COBRANCA", "24"},
                {"CODIGO_BANCO", "21"},
                {"TIPO_INSCRICAO_AGENCIA", "02"},
                {"INSCRICAO_AGENCIA", "28127603000178"}})
        .Linha({{"TIPO_CNPJ_REMESSA", "e"},
                {"IMPRIME_SACADOR_AVALISTA", 1},
                {"ACEITE_COBRANCA", "Sim"},
                {"TIPO_INSCRICAO_AGENCIA", "02"},
                {"INSCRICAO_AGENCIA", "28127603000178"}});
    EXPECT_EQ(Diferenca(Esperado("banestes.rem"), c.Gera(kBanestes)), "");
}

TEST(Banestes, SecondDetailOnlyForAPrintedDrawerWithInstruction24) {
    struct Caso {
        Valores linha;
        std::vector<std::string> registros;
    };
    const Caso casos[] = {
        {{{"IMPRIME_SACADOR_AVALISTA", 1}, {"CODIGO_INSTRUCAO_COBRANCA", "24"}},
         {"0 000001", "1 000002", "1 000003", "9 000004"}},
        {{{"IMPRIME_SACADOR_AVALISTA", 1}, {"CODIGO_INSTRUCAO_COBRANCA", "01"}}, {"0 000001", "1 000002", "9 000003"}},
        {{{"IMPRIME_SACADOR_AVALISTA", 0}, {"CODIGO_INSTRUCAO_COBRANCA", "24"}}, {"0 000001", "1 000002", "9 000003"}},
        // The code as the query gives it: " 24" is another code.
        {{{"IMPRIME_SACADOR_AVALISTA", 1}, {"CODIGO_INSTRUCAO_COBRANCA", " 24"}}, {"0 000001", "1 000002", "9 000003"}},
        // The host's numbers are not read.
        {{{"SEQUENCIAL_LINHA", "000099"}, {"TOTAL_LINHAS", "000099"}}, {"0 000001", "1 000002", "9 000003"}},
    };
    for (const Caso& caso : casos) {
        Cenario c;
        c.titulos.Linha(caso.linha);
        EXPECT_EQ(TiposNumeros(c.Gera(kBanestes)), caso.registros);
    }
    Cenario vazio;
    EXPECT_EQ(TiposNumeros(vazio.Gera(kBanestes)), (std::vector<std::string>{"0 000001", "9 000002"}));
}

TEST(Banestes, FieldDecisions) {
    struct Caso {
        Valores linha;
        int registro, inicio, fim;
        const char* esperado;
    };
    const Caso casos[] = {
        // The header's name by the first row's company mode.
        {{{"TIPO_CNPJ_REMESSA", "E"}, {"NOME_BANCO", "Banco Correspondente"}}, 1, 47, 76, "COMeRCIO DE PEcAS ANDRADE LTDA"},
        {{{"TIPO_CNPJ_REMESSA", "J"}, {"NOME_BANCO", "Banco Correspondente"}}, 1, 47, 76, "BANCO CORRESPONDENTE          "},
        // The detail's inscription by company mode; the second detail always the company's.
        {{{"TIPO_CNPJ_REMESSA", "E"}, {"TIPO_INSCRICAO_SACADOR", "04"}}, 2, 2, 17, "0412345678000195"},
        {{{"TIPO_INSCRICAO_AGENCIA", "02"}, {"INSCRICAO_AGENCIA", "28127603000178"}}, 2, 2, 17, "0228127603000178"},
        {{{"IMPRIME_SACADOR_AVALISTA", 1}, {"CODIGO_INSTRUCAO_COBRANCA", "24"}, {"TIPO_INSCRICAO_AGENCIA", "02"}},
         3, 2, 17, "0212345678000195"},
        // No fine: "0" and zeros in the detail; the second detail keeps the fine amount.
        {{{"PORCENTAGEM_MULTA", 0.0}, {"PORCENTAGEM_MULTA_CHAR", "0250"}}, 2, 73, 82, "0000000000"},
        {{{"PORCENTAGEM_MULTA", 2.5}, {"PORCENTAGEM_MULTA_CHAR", "0250"}}, 2, 73, 82, "1000000250"},
        {{{"PORCENTAGEM_MULTA", 0.0},
          {"VALOR_MULTA_FORMATADO", "0000001250"},
          {"IMPRIME_SACADOR_AVALISTA", 1},
          {"CODIGO_INSTRUCAO_COBRANCA", "24"}},
         3, 73, 82, "0000001250"},
        // The company's inscription at 93-107 whenever the drawer is printed.
        {{{"IMPRIME_SACADOR_AVALISTA", 1}, {"CODIGO_INSTRUCAO_COBRANCA", "06"}}, 2, 93, 107, "012345678000195"},
        {{{"IMPRIME_SACADOR_AVALISTA", 2}}, 2, 93, 107, "               "},
        {{{"IMPRIME_BOLETO", 1}}, 2, 143, 147, "00501"},
        {{{"IMPRIME_BOLETO", 0}}, 2, 143, 147, "00000"},
        // The daily interest from its second character.
        {{{"VALOR_MORA_DIARIA", "9000000012345"}}, 2, 161, 173, "0000000012345"},
        {{{"ACEITE_COBRANCA", "sim"}}, 2, 150, 150, "A"},
        {{{"ACEITE_COBRANCA", " S"}}, 2, 150, 150, "N"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(std::to_string(caso.registro) + " " + std::to_string(caso.inicio) + " " + caso.esperado);
        Cenario c;
        c.titulos.Linha(caso.linha);
        EXPECT_EQ(Trecho(c.Gera(kBanestes), caso.registro, caso.inicio, caso.fim), caso.esperado);
    }
}

TEST(Banestes, RefusesEveryItemButCnab400) {
    for (const int item : {0, 2, 3}) {
        Cenario c;
        c.titulos.Linha();
        c.driver.Answer(kBotaoOk);
        EXPECT_EQ(c.Gera(kBanestes, item), "");
        ASSERT_EQ(c.driver.Boxes().size(), 1u);
        EXPECT_EQ(c.driver.Boxes()[0].text, item == 0 ? "Layout \"CNAB240\" não disponível para o Banco Banestes."
                                                      : "Layout não disponível para o Banco Banestes.");
    }
}

}  // namespace
}  // namespace korva::teste
