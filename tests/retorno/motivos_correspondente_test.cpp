// The correspondent-bank reason tables and the Fibra family's own: their
// shape, the variants as changes of the base, and the decoding of a reason
// field under each occurrence rule.
#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <set>
#include <string>

#include "retorno/motivos.h"
#include "tests/retorno/retorno_teste.h"

namespace korva::teste {
namespace {

using namespace retorno;

// Counts the rows of a table per occurrence group, e.g. {3: 49, 15: 3, 16: 14} for the base table,
// so a row that is dropped, added or moved to another group changes the map.
std::map<int, int> Grupos(TabelaMotivos t) {
    std::map<int, int> n;
    for (const Motivo& m : t) ++n[m.ocorrencia];
    return n;
}

// Each table must have its stated group sizes, no code twice within a group, codes of exactly two
// digits or capital letters, and a text for every row.
TEST(MotivosCorrespondente, TablesHoldTheirGroupsOnceACode) {
    struct Caso {
        const char* nome;
        TabelaMotivos tabela;
        std::map<int, int> grupos;
    };
    const Caso casos[] = {
        {"ABC Brasil", TabelaMotivosCorrespondente(), {{3, 49}, {15, 3}, {16, 14}}},
        {"Sofisa", TabelaMotivosCorrespondenteSofisa(), {{3, 49}, {15, 3}, {16, 14}}},
        {"Industrial", TabelaMotivosCorrespondenteIndustrial(), {{3, 63}, {15, 3}, {16, 14}}},
        {"Fibra V3", TabelaMotivosCorrespondenteFibraV3(), {{3, 77}, {15, 3}, {16, 34}}},
        {"Paulista", TabelaMotivosPaulista(), {{GrupoOcorrenciaPaulista(3), 60}}},
        {"Fibra", TabelaMotivosFibra(), {{3, 77}, {15, 6}, {16, 23}, {17, 19}}},
        {"Indusval", TabelaMotivosIndusval(), {{kQualquerOcorrencia, 33}}},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(Grupos(c.tabela), c.grupos) << c.nome;
        std::set<std::pair<int, std::string_view>> chaves;
        for (const Motivo& m : c.tabela) {
            // insert reports false for a key already present, so a code repeated inside one group
            // fails here while the same code in two groups passes.
            EXPECT_TRUE(chaves.insert({m.ocorrencia, m.codigo}).second) << c.nome << " " << m.codigo;
            // ASSERT ends the test at the first code of the wrong length, before the loop below
            // reads its characters.
            ASSERT_EQ(m.codigo.size(), 2u) << c.nome;
            // Lower-case letters fail here, which matches the decoding case below where "ag" finds
            // no text.
            for (char ch : m.codigo) EXPECT_TRUE(std::isdigit(ch) || std::isupper(ch)) << c.nome << " " << m.codigo;
            EXPECT_FALSE(m.texto.empty()) << c.nome << " " << m.codigo;
        }
    }
}

// A variant is the base but for the rows its bank changed or added; the added
// codes join the end of their own group.
TEST(MotivosCorrespondente, VariantsDifferFromTheBaseOnlyWhereTheirBankDoes) {
    const TabelaMotivos base = TabelaMotivosCorrespondente();
    struct Caso {
        const char* nome;
        TabelaMotivos variante;
        std::set<std::string_view> mudados, novos;
    };
    const Caso casos[] = {
        {"Sofisa", TabelaMotivosCorrespondenteSofisa(), {"42"}, {}},
        {"Industrial", TabelaMotivosCorrespondenteIndustrial(), {"25", "36", "42", "46", "60"},
         {"AE", "CJ", "CK", "CS", "CT", "DA", "DB", "DC", "DD", "DE", "DG", "DH", "DI", "DJ"}},
    };
    for (const Caso& c : casos) {
        std::set<std::string_view> mudados, novos;
        for (const Motivo& m : c.variante) {
            // An empty text from the base means the base lacks that code, so the row counts as
            // new; a text that differs counts as changed.
            const std::string_view antes = TextoMotivo(base, m.ocorrencia, m.codigo);
            if (antes.empty()) {
                // Both this check and the one for changed rows confine a bank's changes and
                // additions to group 3.
                EXPECT_EQ(m.ocorrencia, 3) << c.nome << " " << m.codigo;
                novos.insert(m.codigo);
            } else if (antes != m.texto) {
                EXPECT_EQ(m.ocorrencia, 3) << c.nome << " " << m.codigo;
                mudados.insert(m.codigo);
            }
        }
        EXPECT_EQ(mudados, c.mudados) << c.nome;
        EXPECT_EQ(novos, c.novos) << c.nome;
        // Counts the places where two neighbouring rows belong to different groups; three groups
        // kept contiguous give exactly two, e.g. 3 to 15 and 15 to 16.
        int trocas = 0;
        for (std::size_t i = 1; i < c.variante.size(); ++i)
            trocas += c.variante[i].ocorrencia != c.variante[i - 1].ocorrencia;
        EXPECT_EQ(trocas, 2) << c.nome;  // each group's rows stand together
    }
    // Code 03 of group 3 exists in the base, so it is changed in place; code 09 is new to group
    // 15, so it is added.
    constexpr Motivo mudancas[] = {{15, "09", "nova"}, {3, "03", "outra"}};
    const std::vector<Motivo> v = VarianteMotivos(base, mudancas);
    // Only the added code grows the table; the changed one replaces its row.
    ASSERT_EQ(v.size(), base.size() + 1);
    // Index 0 shows that the change kept the row where the base had it, as group 3's first row.
    EXPECT_EQ(v[0].texto, "outra");
    EXPECT_EQ(v[49 + 3].codigo, "09");  // after 05, 06 and 08 of its group
    // Group 3 holds indexes 0 to 48 and group 15 holds 49 to 51, so the added row at 52 pushes
    // group 16's first row from 52 to 53.
    EXPECT_EQ(v[49 + 4].ocorrencia, 16);
}

// Texts must match byte for byte, trailing and doubled spaces and dashes included; the same code
// can read differently per table, e.g. 36 with a trailing space in the base and Sofisa but without
// it in Industrial.
TEST(MotivosCorrespondente, TextsKeptAsTheBanksWordThem) {
    struct Caso {
        TabelaMotivos tabela;
        int ocorrencia;
        const char* codigo;
        std::string_view texto;
    };
    const Caso casos[] = {
        {TabelaMotivosCorrespondente(), 3, "36", "Valor de permanência não numérico "},
        {TabelaMotivosCorrespondente(), 3, "26", "Espécies de documento inválida (difere de 01...10,13 e 99)"},
        {TabelaMotivosCorrespondente(), 15, "08", "Solicitação de baixa para título em float"},
        {TabelaMotivosCorrespondenteSofisa(), 3, "42", "Título já existente em nossos registros. Nosso número não aceito "},
        {TabelaMotivosCorrespondenteSofisa(), 3, "36", "Valor de permanência não numérico "},
        {TabelaMotivosCorrespondenteIndustrial(), 3, "36", "Valor de permanência não numérico"},
        {TabelaMotivosCorrespondenteIndustrial(), 3, "46",
         "Título enviado fora da faixa de Nosso Número, estipulada para o cliente"},
        {TabelaMotivosCorrespondenteIndustrial(), 3, "DJ", "Estado do sacador/avalista inválido ou n informado"},
        {TabelaMotivosCorrespondenteFibraV3(), 3, "AB", "Serviço de \"0\" ou \"5\" e banco cobrador <> zeros"},
        {TabelaMotivosCorrespondenteFibraV3(), 3, "03", "CEP inválido – Não temos cobrador – Cobrador não Localizado"},
        {TabelaMotivosCorrespondenteFibraV3(), 15, "08", "SOLICITAÇÃO DE BAIXA PARA TÍTULO EM FLOATING"},
        {TabelaMotivosCorrespondenteFibraV3(), 16, "DO", "Título em Prejuízo "},
        {TabelaMotivosFibra(), 3, "58", "ACEITE INVALIDO PARA ESPECIE  DOCUMENTO"},
        {TabelaMotivosFibra(), 3, "04", "ENTRADA REJEITADA - MOTIVO 04"},
        {TabelaMotivosFibra(), 16, "26", "INSTRUÇÃO NÃO ACEITA POR TER SIDO EMITIDO ÚLTIMO AVISO AO SACADO"},
        {TabelaMotivosFibra(), 16, "09", "CGC/CPF  DO SACADOR/AVALISTA INVÁLIDO"},
        {TabelaMotivosIndusval(), 40, "63", "Data de Emiss?o Invalida"},
    };
    for (const Caso& c : casos) EXPECT_EQ(TextoMotivo(c.tabela, c.ocorrencia, c.codigo), c.texto) << c.codigo;
}

// The reason field of the family, at 378-385, cut into two-character codes.
TEST(MotivosCorrespondente, ReasonFieldUnderTheOccurrenceRules) {
    // Group 15 of the base holds 05 and 08, whose texts build the joined results below.
    const TabelaMotivos base = TabelaMotivosCorrespondente();
    const std::string t05 = "Solicitação de baixa para título já baixado ou liquidado";
    const std::string t08 = "Solicitação de baixa para título em float";
    const std::string cep = "CEP inválido - Não temos cobrador - Cobrador não Localizado";
    struct Caso {
        TabelaMotivos tabela;
        // With nullptr the occurrence itself names the group to look in; otherwise this function
        // maps the occurrence to a group first.
        int (*grupo)(int);
        int ocorrencia;
        const char* campo;
        std::string esperado;
    };
    // Found texts are joined with ", " in field order and unknown codes are dropped silently; an
    // occurrence with no group (2) or a code only in another group gives "".
    // GrupoOcorrenciaPaulista sends 3, 53 and 99 to the Paulista group but not 15 or 49.
    const Caso casos[] = {
        {base, nullptr, 15, "0508", t05 + ", " + t08},
        {base, nullptr, 15, "050805", t05 + ", " + t08 + ", " + t05},  // a repeated code, twice
        {base, nullptr, 15, "  05  08", t05 + ", " + t08},             // blank pieces skipped
        {base, nullptr, 3, "0421", "Sigla do estado inválida"},         // 21 is a group-16 code
        {base, nullptr, 16, "990014", "Ocorrência desconhecida na remessa, Registro em duplicidade"},
        {base, nullptr, 2, "0304", ""},
        {base, nullptr, 3, "ag", ""},
        {base, nullptr, 3, "AG", "Movimento não permitido - Título à vista ou contra apresentação"},
        {TabelaMotivosCorrespondenteFibraV3(), nullptr, 16, "AG",
         "Movimento não permitido – Título à vista ou contra apresentação "},
        {TabelaMotivosCorrespondenteFibraV3(), nullptr, 3, "AG", ""},
        {TabelaMotivosPaulista(), GrupoOcorrenciaPaulista, 3, "03", cep},
        {TabelaMotivosPaulista(), GrupoOcorrenciaPaulista, 53, "53", cep},
        {TabelaMotivosPaulista(), GrupoOcorrenciaPaulista, 99, "0390", cep + ", Abatimento Maior que Valor do Título"},
        {TabelaMotivosPaulista(), GrupoOcorrenciaPaulista, 15, "15", ""},
        {TabelaMotivosPaulista(), GrupoOcorrenciaPaulista, 49, "03", ""},
        {TabelaMotivosPaulista(), GrupoOcorrenciaPaulista, 50, "31", ""},  // no text under 31
    };
    for (const Caso& c : casos) {
        // campo {378, 8} covers columns 378 through 385, four two-character pieces.
        const LeituraMotivos leitura{
            .forma = FormaMotivo::Pares, .campo = {378, 8}, .tabela = c.tabela, .grupo = c.grupo};
        // Linha puts the field at column 378 of an otherwise blank 400-column record, so only this
        // field can feed the decoding.
        EXPECT_EQ(DecodificaMotivos(leitura, Linha({{378, c.campo}}), c.ocorrencia), c.esperado)
            << c.ocorrencia << " " << c.campo;
    }
}

}  // namespace
}  // namespace korva::teste
