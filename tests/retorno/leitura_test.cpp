// Field reading and reason decoding: no database needed.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

#include "platform/base/errors.h"
#include "platform/base/format.h"
#include "platform/base/utf8.h"
#include "retorno/campos.h"
#include "retorno/motivos.h"

using namespace korva;
using namespace korva::retorno;

namespace {

// A 400-character line with the given texts at their 1-based columns.
std::string Linha(std::initializer_list<std::pair<int, std::string>> campos, std::size_t tamanho = 400) {
    // Columns count characters, not UTF-8 bytes, so the line is built from code points. Replacing
    // exactly t.size() characters keeps the line at its length when the text fits, and Encode
    // turns it back into UTF-8.
    std::u32string l(tamanho, U' ');
    for (const auto& [col, texto] : campos) {
        const std::u32string t = utf8::Decode(texto);
        l.replace(static_cast<std::size_t>(col - 1), t.size(), t);
    }
    return utf8::Encode(l);
}

}  // namespace

// A field is {first column, length}. "Ação" is four characters but six bytes, so reading by
// characters is what makes {1, 4} end at the "o" and {6, 5} land on the digits.
TEST(Campos, ColumnsCountCharactersAndShortLinesGiveWhatExists) {
    const std::string l = "Ação 12345";
    EXPECT_EQ(Texto(l, {1, 4}), "Ação");
    EXPECT_EQ(Numero(l, {6, 5}), 12345);
    // Columns 8 to 17 are asked for, but the line has only 10 characters, so columns 8 to 10 come
    // back.
    EXPECT_EQ(Texto(l, {8, 10}), "345");  // cut by the end of the line
    EXPECT_EQ(Texto(l, {20, 5}), "");
    EXPECT_EQ(Numero(l, {20, 5}), 0);
    EXPECT_EQ(Texto(l, {}), "");  // a field the layout does not have
}

// Numero gives 0 for anything it cannot convert. Valor trims blanks around the digits and divides
// by 100. For example, columns 2 to 10 of "x  12345  x" are "  12345  ", which gives 12345 / 100 =
// 123.45. A blank, tab, sign or comma inside the digits throws.
TEST(Campos, NumbersThatDoNotConvertAreZeroAmountsOfOtherThanDigitsFail) {
    EXPECT_EQ(Numero("00000001234X", {1, 12}), 0);
    EXPECT_EQ(Numero("   ", {1, 3}), 0);
    EXPECT_DOUBLE_EQ(Valor("0000000012345", {1, 13}), 123.45);
    EXPECT_DOUBLE_EQ(Valor("x  12345  x", {2, 9}), 123.45);
    EXPECT_EQ(Valor("             ", {1, 13}), 0);
    for (const char* campo : {"00000001234X", "000000-12345", "0000000,1234", "000001 12345", "0000001\t1234"})
        EXPECT_THROW(Valor(campo, {1, 12}), ConversionError) << campo;
    try {
        Valor("x12A45", {2, 5});
        FAIL();
    } catch (const ConversionError& e) {
        // The message gives columns from start to start + length − 1, so {2, 5} reads as 2-6.
        EXPECT_STREQ(e.what(), "Valor das colunas 2-6 com caracteres que não são dígitos: \"12A45\"");
    }
}

// A key a double cannot hold exactly is no key: rounded, it would name another title.
TEST(Campos, KeysOfMoreThanFifteenDigitsAreNone) {
    EXPECT_EQ(Chave("000000000000123", {1, 15}), 123);
    EXPECT_EQ(Chave("999999999999999", {1, 15}), 999999999999999.0);
    // Sixteen nines lie above 2^53, where a double no longer holds every integer, so the key is
    // refused rather than rounded. "1E15" is not read as an exponent.
    EXPECT_EQ(Chave("9999999999999999", {1, 16}), 0);
    EXPECT_EQ(Chave("1E15", {1, 15}), 0);
    EXPECT_EQ(Chave("12345678901234567890", {1, 20}), 0);
}

TEST(Campos, DatesDDMMYY) {
    struct Caso {
        const char* texto;
        bool existe;
        int ano, mes, dia;
    };
    const Caso casos[] = {
        {"150324", true, 2024, 3, 15},
        {" 010199 ", true, 1999, 1, 1},  // trimmed; 99 is 1999 in the century window
        {"290224", true, 2024, 2, 29},
        {"310224", false, 0, 0, 0},      // 31 February
        {"000000", false, 0, 0, 0},
        {"      ", false, 0, 0, 0},
        {"151324", false, 0, 0, 0},
        {"1503", false, 0, 0, 0},
    };
    // Letters, separators or an inner blank throw. A date that is merely impossible, or a field
    // that is blank or short, gives no value instead.
    for (const char* texto : {"1503AB", "15/03/24", "15 0324"}) EXPECT_THROW(DataDDMMAA(texto), ConversionError) << texto;
    for (const Caso& c : casos) {
        const auto d = DataDDMMAA(c.texto);
        // ASSERT ends the test on a mismatch, so *d is never read from an empty optional.
        ASSERT_EQ(d.has_value(), c.existe) << c.texto;
        if (c.existe) {
            EXPECT_EQ(*d, fmt::EncodeDate(c.ano, c.mes, c.dia)) << c.texto;
        }
    }
}

// The first entry in the table's order wins, whether it names the code or
// stands for every code, the occurrence or every occurrence.
TEST(Motivos, TheFirstEntryOfTheTableThatFitsGivesTheText) {
    // Tracing {2, "02"}: the entries {2, "01"}, {3, ""} and {any, "05"} do not fit, and {any, ""}
    // gives "F". The later {2, "02", "C"} is never reached. An empty code in the table fits every
    // code, including an empty one asked for.
    static constexpr Motivo tabela[] = {
        {2, "01", "A"}, {3, "", "D"}, {kQualquerOcorrencia, "05", "E"}, {kQualquerOcorrencia, "", "F"}, {2, "02", "C"},
    };
    struct Caso {
        int ocorrencia;
        const char* codigo;
        const char* texto;
    };
    const Caso casos[] = {
        {2, "01", "A"}, {3, "01", "D"}, {3, "05", "D"}, {4, "05", "E"},
        {4, "01", "F"}, {2, "02", "F"}, {2, "", "F"},   {3, "", "D"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(TextoMotivo(tabela, c.ocorrencia, c.codigo), c.texto) << c.ocorrencia << " " << c.codigo;
    // With no entry that stands for every code or occurrence, a pair that is not listed gives the
    // empty text.
    static constexpr Motivo sem_curinga[] = {{2, "01", "A"}, {3, "02", "B"}};
    EXPECT_EQ(TextoMotivo(sem_curinga, 3, "01"), "");
    EXPECT_EQ(TextoMotivo(sem_curinga, 3, "02"), "B");
}

TEST(Motivos, BradescoTableKeepsTheBanksTextsByteForByte) {
    const TabelaMotivos t = TabelaMotivosBradesco();
    std::set<std::string_view> codigos, textos;
    std::set<std::pair<int, std::string_view>> chaves;
    for (const Motivo& m : t) {
        EXPECT_EQ(m.codigo.size(), 2u);
        // A repeated (occurrence, code) pair would be hidden behind its first entry, since the
        // first entry that fits wins.
        EXPECT_TRUE(chaves.insert({m.ocorrencia, m.codigo}).second) << m.ocorrencia << " " << m.codigo;
        codigos.insert(m.codigo);
        textos.insert(m.texto);
    }
    EXPECT_EQ(t.size(), 125u);
    EXPECT_EQ(codigos.size(), 56u);
    EXPECT_EQ(textos.size(), 86u);
    // The vertical bar, the double blanks and the bank's own misspelling stay.
    EXPECT_EQ(TextoMotivo(t, 3, "07"), "Ag\xC3\xAAncia/conta/Digito - |Inv\xC3\xA1lido");
    EXPECT_EQ(TextoMotivo(t, 2, "53"), "N\xC2\xBA de inscri\xC3\xA7\xC3\xA3o do Sacador/avalista inv\xC3\xA1lidos  (CPF/CGC)");
    // The literal is split because "\xA9bito" would read 'b' as another hex digit of the escape.
    // The same holds for "a" and "digo" below.
    EXPECT_EQ(TextoMotivo(t, 2, "73"), "D\xC3\xA9" "bito n\xC3\xA3o agendado -  Data de vencimento inv\xC3\xA1lida");
    EXPECT_EQ(TextoMotivo(t, 30, "15"), "Caracter\xC3\xADstica da cobran\xC3\xA7" "a imcop\xC3\xA1tivel");
}

TEST(Motivos, FinaxisDiffersFromBradescoInTwoTextsOnly) {
    const TabelaMotivos b = TabelaMotivosBradesco(), f = TabelaMotivosFinaxis();
    ASSERT_EQ(b.size(), f.size());
    int diferentes = 0;
    // Texts are compared index by index, so the two tables must also share their order. Each bool
    // adds 0 or 1.
    for (std::size_t i = 0; i < b.size(); ++i) diferentes += b[i].texto != f[i].texto;
    EXPECT_EQ(diferentes, 2);
    EXPECT_EQ(TextoMotivo(f, 27, "42"), "C\xC3\xB3" "digo para baixa/devolu\xC3\xA7\xC3\xA3o via Telefinaxis inv\xC3\xA1lido");
    EXPECT_EQ(TextoMotivo(f, 32, "28"), "C\xC3\xB3" "digo de desconto via TeleFinaxis inv\xC3\xA1lido");
}

TEST(Motivos, CodePairsByOccurrence) {
    const LeituraMotivos bradesco{.forma = FormaMotivo::Pares, .campo = {319, 20},
                                  .tabela = TabelaMotivosBradesco()};
    struct Caso {
        int ocorrencia;
        const char* campo;
        std::string esperado;
    };
    const Caso casos[] = {
        {3, "0800000000", "Nosso número inválido"},
        {2, "0000000000", "Ocorrência aceita, Ocorrência aceita, Ocorrência aceita, Ocorrência aceita, Ocorrência aceita"},
        {10, "00", "Baixa Comandada"},
        {9, "00", ""},  // the group has no 00
        {6, "0810", ""},  // no group for the occurrence
        {28, "030408", "Tarifa de sustação, Tarifa de protesto, Custas de protesto"},
        {3, "08  10", "Nosso número inválido, Carteira inválida"},  // blank pair skipped
        {3, "8", ""},  // one-character code
        {3, "0a08", "Nosso número inválido"},  // letters: no text
    };
    // Linha puts the codes at column 319 of a blank 400-character line, so the rest of the field
    // reads as blanks.
    for (const Caso& c : casos)
        EXPECT_EQ(DecodificaMotivos(bradesco, Linha({{319, c.campo}}), c.ocorrencia), c.esperado)
            << c.ocorrencia << " " << c.campo;
}

TEST(Motivos, UnibancoPairsSingleCodeAndFlags) {
    const LeituraMotivos unibanco{.forma = FormaMotivo::Pares, .campo = {380, 6},
                                  .tabela = TabelaMotivosUnibanco()};
    EXPECT_EQ(DecodificaMotivos(unibanco, Linha({{380, "05  07"}}), 2),
              "Tipo de transação / código do movimento inválido, Agência / conta e dígito inválido");
    EXPECT_EQ(DecodificaMotivos(unibanco, Linha({{380, " 05 "}}), 2),
              "Tipo de transação / código do movimento inválido");
    // The "00" pair adds no text for occurrence 2 in this table, so only the 05 text remains.
    EXPECT_EQ(DecodificaMotivos(unibanco, Linha({{380, "0500"}}), 2),
              "Tipo de transação / código do movimento inválido");

    constexpr Motivo tabela[] = {{kQualquerOcorrencia, "1", "um"}, {kQualquerOcorrencia, "3", "tres"},
                                 {6, "93", "caixa"}};
    constexpr int so6[] = {6};
    // Each position holding '1' names the code of its 1-based position. "10110" marks 1, 3 and 4.
    // Code 4 has no entry, which leaves "um, tres".
    const LeituraMotivos flags{.forma = FormaMotivo::Indicadores, .campo = {1, 5}, .tabela = tabela};
    EXPECT_EQ(DecodificaMotivos(flags, "10110", 0), "um, tres");
    EXPECT_EQ(DecodificaMotivos(flags, "00000", 0), "");
    const LeituraMotivos unico{.forma = FormaMotivo::CodigoUnico, .campo = {1, 2}, .tabela = tabela,
                               .ocorrencias = so6, .limite = 3};
    // Occurrence 6 finds "caixa", and the limit of 3 cuts it to "cai".
    EXPECT_EQ(DecodificaMotivos(unico, "93", 6), "cai");
    EXPECT_EQ(DecodificaMotivos(unico, "93", 3), "");
}
