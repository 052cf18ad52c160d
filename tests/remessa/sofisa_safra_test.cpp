// Sofisa's and Safra's CNAB 400 families: whole files byte for byte against
// expected files written from the layout tables (the 444-character detail,
// Sofisa's drawer record of type 5, Safra's type-6 rebate record and its
// trailer totals), then the decisions of each layout as tables of cases.
#include <gtest/gtest.h>

#include "remessa/lista_geradores.h"
#include "tests/remessa/titulos.h"

namespace korva::teste {
namespace {

#define EXPECT_FILE(nome, obtido) EXPECT_EQ(Diferenca(Esperado(nome), obtido), "")

using data::Variant;
using Numeracao = std::vector<std::string>;

constexpr const char* kChave = "35240312345678000195550010000012341000012345";

// Header, three details and the trailer, numbered by the line.
const Numeracao kTresDetalhes = {"0 000001", "1 000002", "1 000003", "1 000004", "9 000005"};
// The same with a record of type t after the second detail.
Numeracao ComSeguinte(char t) {
    return {"0 000001", "1 000002", "1 000003", std::string(1, t) + " 000004", "1 000005", "9 000006"};
}

// --- Sofisa ---------------------------------------------------------------------------

// Three titles: a 444 account without a key, an address with an accent, a
// comma and a hyphen, a fine, a "341" nosso número and a correspondent's
// number longer than its field; a 444 account with a key whose drawer is
// printed (the type 5 record of V2), no fine, accents and a hyphen in the
// district and city; the drawer's name filled but not printed.
void TitulosSofisa(Titulos& t) {
    t.Linha({{"LAYOUT_REMESSA", 2},
             {"CHAVE_ACESSO_NFE", Variant()},
             {"ENDERECO_CLIENTE", "RUA SÃO JOÃO, 12-B"},
             {"PORCENTAGEM_MULTA", 2.0},
             {"PORCENTAGEM_MULTA_4C", "0000000020000"},
             {"NOSSO_NUMERO", " 341 "},
             {"NUMERO_TITULO_BANCO", "987654"},
             {"NOSSO_NUMERO_BCOCORRESPONDENTE", "1234567890123"},
             {"TIPO_INSCRICAO_SACADOR4", "03"},
             {"DESC_BANCO", "637 BANCO SOFISA"},
             {"DESC_BANCO_CORRESPONDENTE", ""}})
        .Linha({{"IMPRIME_SACADOR_AVALISTA", 1},
                {"TIPO_INSCRICAO_SACADOR", "04"},
                {"TIPO_INSCRICAO_SACADOR4", "04"},
                {"TIPO_INSCRICAO_SAC_AVALISTA637", "02"},
                {"LOGRADOURO_SACADOR", "Av. Brasil, 1500 - conj. 3"},
                {"BAIRRO_SACADOR", "Jardim América"},
                {"CEP_SACADOR", "01430001"},
                {"CIDADE_SACADOR", "São Paulo"},
                {"ESTADO_SACADOR", "SP"},
                {"PORCENTAGEM_MULTA", 0.0},
                {"LAYOUT_REMESSA", 2},
                {"CHAVE_ACESSO_NFE", kChave},
                {"BAIRRO_CLIENTE", "Água Verde"},
                {"CIDADE_CLIENTE", "São José-PR"}})
        .Linha({{"SACADOR_AVALISTA", "Fomento Mercantil Sul S/A"},
                {"TIPO_INSCRICAO_SACADOR4", "02"},
                {"ACEITE_COBRANCA", "S"}});
}

struct Arquivo {
    const char* arquivo;
    Cenario::Procedimento procedimento;
    Numeracao numeracao;
};

TEST(Sofisa, WritesTheFamilysLayouts) {
    const Arquivo arquivos[] = {
        {"sofisa_v2_sacador.rem", GeraRemessaCobrancaSofisaV2sacador, kTresDetalhes},
        {"sofisa.rem", GeraRemessaCobrancaSofisa, kTresDetalhes},
        {"sofisa_v2.rem", GeraRemessaCobrancaSofisaV2, ComSeguinte('5')},
        {"sofisa_v3_sacador.rem", GeraRemessaCobrancaSofisaV3sacador, kTresDetalhes},
        {"sofisa_v4_sacador.rem", GeraRemessaCobrancaSofisaV4sacador, kTresDetalhes},
    };
    for (const Arquivo& a : arquivos) {
        SCOPED_TRACE(a.arquivo);
        Cenario c;
        TitulosSofisa(c.titulos);
        const std::string arquivo = c.Gera(a.procedimento);
        EXPECT_FILE(a.arquivo, arquivo);
        EXPECT_EQ(TiposNumeros(arquivo), a.numeracao);
        const std::vector<std::string> l = LinhasDe(arquivo);
        EXPECT_EQ(l[1].size(), 444u);
        EXPECT_EQ(l[1].substr(400), std::string(44, '0'));  // a null key
        // Item 2 writes the same file.
        EXPECT_EQ(c.Gera(a.procedimento, kLayoutCNAB444), arquivo);
    }
}

TEST(Sofisa, NoTitlesGiveTheHeaderAndATrailerNumberedTwo) {
    Cenario c;
    EXPECT_FILE("sofisa_v3_vazia.rem", c.Gera(GeraRemessaCobrancaSofisaV3sacador));
}

// V3 and V4: the first row's bank text at 77-94 as the query gives it
// (no trim, no upper case), the correspondent's before the bank's.
TEST(Sofisa, HeaderBankTextOfTheTitleQuery) {
    struct Caso {
        const char* correspondente;
        const char* banco;
        const char* esperado;  // 77-94
    };
    const Caso casos[] = {
        {" 637 Sofisa", "637 BANCO SOFISA", " 637 Sofisa       "},
        {"", "637 banco sofisa", "637 banco sofisa  "},
        {"", "", "637BANCO SOFISA SA"},
    };
    for (const Caso& caso : casos) {
        for (const Cenario::Procedimento p : {GeraRemessaCobrancaSofisaV3sacador, GeraRemessaCobrancaSofisaV4sacador}) {
            SCOPED_TRACE(caso.esperado);
            Cenario c;
            c.titulos.Linha({{"DESC_BANCO_CORRESPONDENTE", caso.correspondente}, {"DESC_BANCO", caso.banco}});
            EXPECT_EQ(Trecho(c.Gera(p), 1, 77, 94), caso.esperado);
        }
    }
}

// SomenteAlfanumericos after the other rules: every character other than a
// digit or an ASCII letter becomes one blank, accented letters already folded.
TEST(Sofisa, OnlyLettersAndDigitsInTheAddress) {
    struct Caso {
        const char* endereco;
        const char* esperado;  // 275-314
    };
    const Caso casos[] = {
        {"RUA SÃO JOÃO, 12-B", "RUA SAO JOAO  12 B                      "},
        {"Rua 7 de Setembro nº 10/12", "RUA 7 DE SETEMBRO No 10 12              "},
        {"Av. Brasil; 1.500 - ü", "AV  BRASIL  1 500                       "},
        {"Rua A—B €5", "RUA A B  5                              "},  // one blank a character
        {"", "                                        "},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.endereco);
        Cenario c;
        c.titulos.Linha({{"ENDERECO_CLIENTE", caso.endereco}});
        const std::vector<std::string> l = LinhasDe(c.Gera(GeraRemessaCobrancaSofisaV2sacador));
        ASSERT_EQ(l.size(), 3u);
        EXPECT_EQ(l[1].size(), 400u);
        EXPECT_EQ(l[1].substr(274, 40), caso.esperado);
    }
}

// --- Safra ------------------------------------------------------------------------------

// Three titles: interest of 0.33 and a daily fine of 0.07, 30 protest days,
// collection type 0, a fine and a two-digit bank; a rebate of 1000 centavos on
// an entry instruction with a fine, collection type 1 and no interest; a
// rebate and a discount without a discount date on another instruction,
// collection type 2.
void TitulosSafra(Titulos& t) {
    t.Linha({{"QTD_TITULOS", "3"},
             {"VALOR_TOTAL_TITULOS", "3703,68"},
             {"VALOR_MULTA_DIARIA", "0,07"},
             {"VALOR_MORA_DIARIA_S_FORMATO", "0,33"},
             {"DIAS_PROTESTO", 30},
             {"TIPO_COBRANCA", 0},
             {"PORCENTAGEM_MULTA", 2.0},
             {"DATA_MULTA", "160424"},
             {"CODIGO_BANCO", "33"}})
        .Linha({{"QTD_TITULOS", "3"},
                {"VALOR_TOTAL_TITULOS", "3703,68"},
                {"VALOR_MULTA_DIARIA", "0,07"},
                {"VALOR_MORA_DIARIA_S_FORMATO", "0"},
                {"DIAS_PROTESTO", 0},
                {"TIPO_COBRANCA", 1},
                {"VALOR_ABATIMENTO", "0000000001000"},
                {"PORCENTAGEM_MULTA", 2.0},
                {"DATA_MULTA", "160424"}})
        .Linha({{"QTD_TITULOS", "3"},
                {"VALOR_TOTAL_TITULOS", "3703,68"},
                {"VALOR_MULTA_DIARIA", "0,07"},
                {"VALOR_MORA_DIARIA_S_FORMATO", "0,5"},
                {"TIPO_COBRANCA", 2},
                {"CODIGO_INSTRUCAO_COBRANCA", "02"},
                {"VALOR_ABATIMENTO", "0000000000500"},
                {"VALOR_DESCONTO", "0000000000250"},
                {"DATA_DESCONTO", "000000"},
                {"PORCENTAGEM_MULTA", 0.0}});
}

TEST(Safra, WritesTheFamilysLayouts) {
    const Arquivo arquivos[] = {
        {"safrav1.rem", GeraRemessaCobrancaSafrav1, kTresDetalhes},
        {"safra.rem", GeraRemessaCobrancaSafra, kTresDetalhes},
        {"safrav2.rem", GeraRemessaCobrancaSafrav2, ComSeguinte('6')},
        {"safrav3.rem", GeraRemessaCobrancaSafrav3, ComSeguinte('6')},
    };
    for (const Arquivo& a : arquivos) {
        SCOPED_TRACE(a.arquivo);
        Cenario c;
        TitulosSafra(c.titulos);
        const std::string arquivo = c.Gera(a.procedimento);
        EXPECT_FILE(a.arquivo, arquivo);
        EXPECT_EQ(TiposNumeros(arquivo), a.numeracao);
    }
}

// Safrav2 and Safrav3 with no title rows: the header and a trailer numbered
// 2, not a conversion error after the header; Safrav1 and Safra write zeros.
TEST(Safra, NoTitlesGiveTheHeaderAndTheTrailer) {
    for (const Cenario::Procedimento p : {GeraRemessaCobrancaSafrav2, GeraRemessaCobrancaSafrav3}) {
        Cenario c;
        EXPECT_FILE("safrav2_vazia.rem", c.Gera(p));
    }
    for (const Cenario::Procedimento p : {GeraRemessaCobrancaSafrav1, GeraRemessaCobrancaSafra}) {
        Cenario c;
        const std::vector<std::string> l = LinhasDe(c.Gera(p));
        ASSERT_EQ(l.size(), 2u);
        EXPECT_EQ(l[1].substr(368), std::string(32, '0'));
        EXPECT_EQ(l[0].substr(26, 14), std::string(14, '0'));
    }
}

TEST(Safra, PositionsOfTheDecisions) {
    struct Caso {
        const char* nome;
        Cenario::Procedimento procedimento;
        Valores linha;
        int inicio;  // 1-based
        const char* esperado;
    };
    const Caso casos[] = {
        {"collection type 0", GeraRemessaCobrancaSafrav1, {{"TIPO_COBRANCA", 0}}, 108, "1"},
        {"collection type 1", GeraRemessaCobrancaSafrav1, {{"TIPO_COBRANCA", 1}}, 108, "2"},
        {"collection type 4", GeraRemessaCobrancaSafrav1, {{"TIPO_COBRANCA", 4}}, 108, "2"},
        {"collection type 2", GeraRemessaCobrancaSafrav1, {{"TIPO_COBRANCA", 2}}, 108, "0"},
        {"no protest", GeraRemessaCobrancaSafrav2, {{"DIAS_PROTESTO", 0}}, 106, "00"},
        {"30 protest days", GeraRemessaCobrancaSafrav2, {{"DIAS_PROTESTO", 30}, {"VALOR_MORA_DIARIA_S_FORMATO", "0"}}, 157, "0810"},
        {"remittance number cut to 3", GeraRemessaCobrancaSafrav1, {{"NUMERO_REMESSA", 1234}}, 392, "123"},
        {"bank code zero-filled", GeraRemessaCobrancaSafrav1, {{"CODIGO_BANCO", "1"}}, 389, "001"},
        {"interest and daily fine", GeraRemessaCobrancaSafra,
         {{"VALOR_MORA_DIARIA_S_FORMATO", "0,33"}, {"VALOR_MULTA_DIARIA", "0,07"}}, 161, "0000000000040"},
        {"interest alone", GeraRemessaCobrancaSafrav3,
         {{"VALOR_MORA_DIARIA_S_FORMATO", "0,33"}, {"VALOR_MULTA_DIARIA", "0,07"}}, 161, "0000000000033"},
        // A rebate without a discount date: the due date and the sum in V1,
        // the discount date and no discount in V2.
        {"V1 rebate in the discount", GeraRemessaCobrancaSafrav1,
         {{"VALOR_ABATIMENTO", "0000000001000"}, {"CODIGO_INSTRUCAO_COBRANCA", "02"}}, 174, "1504240000000001000"},
        {"V2 rebate in its field", GeraRemessaCobrancaSafrav2,
         {{"VALOR_ABATIMENTO", "0000000001000"}, {"CODIGO_INSTRUCAO_COBRANCA", "02"}}, 174, "0000000000000000000"},
        {"V2 rebate of another instruction", GeraRemessaCobrancaSafrav2,
         {{"VALOR_ABATIMENTO", "0000000001000"}, {"CODIGO_INSTRUCAO_COBRANCA", "02"}}, 206, "0000000001000"},
        {"V3 fine in the rebate field", GeraRemessaCobrancaSafrav3,
         {{"PORCENTAGEM_MULTA", 2.0}, {"DATA_MULTA", "160424"}}, 206, "1604240200000"},
        {"V3 rebate of another instruction", GeraRemessaCobrancaSafrav3,
         {{"PORCENTAGEM_MULTA", 2.0}, {"VALOR_ABATIMENTO", "0000000001000"}, {"CODIGO_INSTRUCAO_COBRANCA", "02"}}, 206,
         "0000000001000"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        Cenario c;
        c.titulos.Linha(caso.linha);
        const std::vector<std::string> l = LinhasDe(c.Gera(caso.procedimento));
        ASSERT_GE(l.size(), 3u);
        EXPECT_EQ(l[1].size(), 400u);
        EXPECT_EQ(l[1].substr(caso.inicio - 1, std::string(caso.esperado).size()), caso.esperado);
    }
}

TEST(Safra, V3InstructionCodes) {
    struct Caso {
        const char* instrucao;
        int tipo;
        const char* mora;
        double multa;
        int protesto;
        const char* esperado;
    };
    const Caso casos[] = {
        {"02", 0, "0,33", 2, 30, "0000"}, {"01", 0, "0,33", 2, 30, "1610"}, {"01", 0, "0,33", 2, 0, "0116"},
        {"01", 0, "0,33", 0, 30, "0110"}, {"01", 0, "0,33", 0, 0, "0100"},  {"01", 0, "0", 2, 30, "0810"},
        {"01", 0, "0", 0, 0, "0800"},     {"01", 1, "0,33", 2, 0, "0116"},  {"01", 2, "0", 0, 30, "0000"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.esperado);
        Cenario c;
        c.titulos.Linha({{"CODIGO_INSTRUCAO_COBRANCA", caso.instrucao},
                         {"TIPO_COBRANCA", caso.tipo},
                         {"VALOR_MORA_DIARIA_S_FORMATO", caso.mora},
                         {"PORCENTAGEM_MULTA", caso.multa},
                         {"DIAS_PROTESTO", caso.protesto}});
        const std::vector<std::string> l = LinhasDe(c.Gera(GeraRemessaCobrancaSafrav3));
        ASSERT_GE(l.size(), 3u);
        EXPECT_EQ(l[1].substr(156, 4), caso.esperado);
    }
}

// Values the layouts would write whole, lengthening the record: refused,
// with the field named.
TEST(SofisaSafra, ValuesLongerThanTheirFieldAreRefused) {
    struct Caso {
        Cenario::Procedimento procedimento;
        const char* coluna;
        Variant valor;
        const char* campo;
    };
    const Caso casos[] = {
        {GeraRemessaCobrancaSafra, "NUMERO_REMESSA", 1234, "NUMERO_REMESSA (posições 392 a 394"},
        {GeraRemessaCobrancaSafrav2, "QTD_TITULOS", "123456789", "QTD_TITULOS (posições 369 a 376"},
        {GeraRemessaCobrancaSafrav1, "CODIGO_BANCO", "1234", "CODIGO_BANCO (posições 389 a 391"},
        {GeraRemessaCobrancaSofisaV2, "CHAVE_ACESSO_NFE", std::string(kChave) + "9", "CHAVE_ACESSO_NFE (posições 401 a 444"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.campo);
        Cenario c;
        c.titulos.Linha({{"LAYOUT_REMESSA", 2}, {caso.coluna, caso.valor}});
        try {
            c.Gera(caso.procedimento);
            ADD_FAILURE() << "no error";
        } catch (const remessa::CampoNaoCabe& e) {
            EXPECT_NE(std::string(e.what()).find(caso.campo), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace korva::teste
