// The bureau files' text side: line layouts, the tag table, the tag parser,
// the line checks and the decoding by byte-order mark. No database.
#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>
#include <vector>

#include "boavista/arquivo_clientes.h"
#include "boavista/gerenciador_carteira.h"
#include "boavista/texto_arquivos.h"
#include "platform/base/errors.h"

namespace korva {
namespace {

// Each layout field must start one column past the end of the one before it, beginning at column
// 1, and the last must end at kTamanhoLinhaClientes, so the line has no gap and no overlap; a
// field whose coluna is null is labelled "not read" in the failure message.
TEST(LeiauteClientes, CoversTheLineContiguously) {
    int next = 1;
    for (const CampoClientes& c : LeiauteClientes()) {
        EXPECT_EQ(c.inicio, next) << (c.coluna ? c.coluna : "not read");
        EXPECT_LE(c.inicio, c.fim);
        next = c.fim + 1;
    }
    EXPECT_EQ(next - 1, static_cast<int>(kTamanhoLinhaClientes));
    EXPECT_EQ(ColunasItemClientes().size(), 27u);  // the item's 30 columns less key, batch and customer
}

// Every tag must be exactly two characters and appear once, giving 169 tags; the report columns
// must also be distinct, and there are 170 of them.
TEST(TagsGerenciador, AreDistinctAndFillTheReportColumns) {
    std::set<std::string> tags, columns;
    for (const TagGerenciador& t : TagsGerenciador()) {
        EXPECT_EQ(std::string(t.tag).size(), 2u);
        EXPECT_TRUE(tags.insert(t.tag).second) << t.tag;
    }
    EXPECT_EQ(tags.size(), 169u);
    for (const std::string& c : ColunasGerenciador()) EXPECT_TRUE(columns.insert(c).second) << c;
    EXPECT_EQ(columns.size(), 170u);
}

// A line of 251 characters with the fields the check reads.
std::string LinhaClientes(std::string codigo, std::string cnpj, std::string data) {
    // The offsets are 0-based indexes into a blank line of 251 characters, so the code starts at
    // column 12, the CNPJ at column 53 and the rating date at column 156, the same column that
    // ConverteLinhaClientes reports for ALTERACAO_RATING.
    std::string l(251, ' ');
    l.replace(11, codigo.size(), codigo);
    l.replace(52, cnpj.size(), cnpj);
    l.replace(155, data.size(), data);
    return l;
}

// Each case pairs a line with the expected verdict and a piece of text the error message must
// contain; the code " 00123 " passes with its surrounding spaces, while "31022024" fails because
// 31 February is no date.
TEST(ValidaLinhaClientes, ChecksLengthCodeCnpjAndRatingDate) {
    const std::string ok = LinhaClientes(" 00123 ", "12345678000190", "15012024");
    struct Case {
        std::string line;
        bool valid;
        const char* field;  // named in the failure
    } cases[] = {
        {ok, true, ""},
        {ok.substr(0, 250), false, "tamanho da linha: 250"},
        {ok + " ", false, "tamanho da linha: 252"},
        {"", false, "tamanho da linha: 0"},
        {LinhaClientes("", "12345678000190", ""), false, "CODIGO_CARTEIRA"},
        {LinhaClientes("12A", "12345678000190", ""), false, "CODIGO_CARTEIRA"},
        {LinhaClientes("1", "", ""), false, "CNPJ"},
        {LinhaClientes("1", "12.345.678/0001-90", ""), false, "CNPJ"},
        {LinhaClientes("1", "1", "31022024"), false, "ALTERACAO_RATING"},
        // A blank day, month or year passes the check (the import refuses it).
        {LinhaClientes("1", "1", "15  2024"), true, ""},
        {LinhaClientes("1", "1", "1501    "), true, ""},
        {LinhaClientes("1", "1", ""), true, ""},
        // Characters, not bytes: an accented name keeps the line at 251.
        {LinhaClientes("1", "1", "").replace(66, 2, "ÇÃ"), true, ""},
    };
    // A line counts as valid exactly when ErroLinhaClientes returns no error, and
    // ValidaLinhaClientes must give the same verdict for every case.
    for (const Case& c : cases) {
        const auto erro = ErroLinhaClientes(c.line);
        EXPECT_EQ(!erro, c.valid) << c.line;
        EXPECT_EQ(ValidaLinhaClientes(c.line), c.valid);
        if (erro) {
            // For failing cases, the message must contain the expected field name or length text.
            EXPECT_NE(erro->find(c.field), std::string::npos) << *erro;
        }
    }
}

TEST(ValidaLinhaClientes, FirstFailingLineOfAFile) {
    const std::string ok = LinhaClientes("1", "1", "");
    // An empty file yields no error.
    EXPECT_FALSE(PrimeiroErroArquivoClientes({}));
    const auto erro = PrimeiroErroArquivoClientes({ok, ok, "", ok.substr(1)});
    ASSERT_TRUE(erro);
    EXPECT_EQ(erro->linha, 3u);
    // The message joins its parts with a bare carriage return.
    EXPECT_EQ(MensagemLeiauteClientes(*erro),
              "Não foi possível realizar a importação! Arquivo de Clientes com Layout incorreto!\r"
              "Erro na linha: 3\rCampo: tamanho da linha: 0 caracteres, esperados 251");
}

// Each case places a value that passes the line check but fails conversion, and the error must
// name the line and the field, here with its 1-based columns.
TEST(ConverteLinhaClientes, NamesLineAndFieldOfAValueThatDoesNotConvert) {
    struct Case {
        int pos;
        std::string value;
        const char* field;
    } cases[] = {
        {164, "31022024", "ALTERACAO_RESTRICAO (posições 164-171)"},
        {172, "01AB2024", "ALTERACAO_CADASTRAL"},
        {183, "00000000", "ACOMPANHAMENTO_DATA_INICIO"},
        {156, "15  2024", "ALTERACAO_RATING"},
        {191, "12X", "CODIGO_CARTEIRA_INCLUIU_CNPJ"},
    };
    for (const Case& c : cases) {
        std::string l = LinhaClientes("1", "1", "");
        // pos is a 1-based column, so 164 becomes index 163 of the line.
        l.replace(static_cast<std::size_t>(c.pos - 1), c.value.size(), c.value);
        try {
            // The 7 passed as the line number must come back as "linha 7" in the message.
            ConverteLinhaClientes(l, 7);
            // Getting here means the bad value was accepted.
            ADD_FAILURE() << c.field;
        } catch (const ConversionError& e) {
            const std::string msg = e.what();
            EXPECT_NE(msg.find("linha 7"), std::string::npos) << msg;
            EXPECT_NE(msg.find(c.field), std::string::npos) << msg;
        }
    }
}

// Collects the tag and value of each callback from PercorreCamposGerenciador, in the order the
// callbacks come.
std::vector<std::pair<std::string, std::string>> Campos(std::string_view line) {
    std::vector<std::pair<std::string, std::string>> out;
    PercorreCamposGerenciador(line, [&](std::string_view tag, std::string_view value) {
        out.emplace_back(std::string(tag), std::string(value));
    });
    return out;
}

// The tag is the two characters after an "@", counted as characters and not bytes, and the value
// runs from the third character up to the next "@"; text before the first "@" and a final field
// with no closing "@" are dropped.
TEST(PercorreCamposGerenciador, ReadsTaggedFieldsFollowedByAnotherAt) {
    using F = std::vector<std::pair<std::string, std::string>>;
    struct Case {
        std::string line;
        F fields;
    } cases[] = {
        {"lixo@00ABC@01 123 @", F{{"00", "ABC"}, {"01", "123"}}},
        {"lixo@00ABC@01 123 ", F{{"00", "ABC"}}},  // the last field is not closed
        {"@02@03x@", F{{"02", ""}, {"03", "x"}}},
        {"@0@X@", F{{"0@", "X"}}},  // the value starts at the third character behind "@"
        {"@ÇÃvalor@", F{{"ÇÃ", "valor"}}},
        {"sem campos", F{}},
        {"@00", F{}},
        {"", F{}},
    };
    for (const Case& c : cases) EXPECT_EQ(Campos(c.line), c.fields) << c.line;
}

// In the cases shown, a second "@" three or four characters after the first makes a line valid,
// and one only two characters after does not.
TEST(ValidaLinhaGerenciador, NeedsTwoAtsInTheRequiredDistance) {
    struct Case {
        const char* line;
        bool valid;
    } cases[] = {
        {"@00A@", true}, {"xx@01@", true}, {"@0@", false}, {"@00", false}, {"", false}, {"@@@", false},
    };
    for (const Case& c : cases) EXPECT_EQ(ValidaLinhaGerenciador(c.line), c.valid) << c.line;
    // The first invalid line is counted from 1, with 0 meaning every line is valid, including for
    // an empty file.
    EXPECT_EQ(PrimeiraLinhaInvalidaGerenciador({}), 0u);
    EXPECT_EQ(PrimeiraLinhaInvalidaGerenciador({"@00A@", "@00A@", "nada"}), 3u);
    // This message carries a doubled "!!" and, unlike the clients message, no field name.
    EXPECT_EQ(MensagemLeiauteGerenciador(3),
              "Não foi possível realizar a importação! Arquivo Gerenciador de Carteira com Layout incorreto!!\r"
              "Erro na linha: 3");
}

TEST(ConverteArquivoGerenciador, NamesLineAndTagOfAValueThatDoesNotConvert) {
    struct Case {
        const char* line;
        const char* field;
    } cases[] = {
        {"@02@", "@02 (EMPRESA_DATA_CONSULTA)"},        // an empty report date
        {"@0231022024@", "@02"},                         // an impossible one
        {"@U8 12A@", "@U8 (TITULOS_VENCER_VALOR_30_DIAS)"},
        {"@05@", "@05"},                                 // an empty number
        {"@0D1A@", "@0D"},
        {"@W1abc@", "@W1"},
        {"@R0 2,5@", "@R0"},                             // a count that is no whole number
        {"@R11@R8 00000000@", "@R8"},                    // "00000000" is no empty group date
        {"@EAx@", "@EA"},
        {"@V1012023@V4 1.000@", "@V4"},
    };
    for (const Case& c : cases) {
        try {
            // The header line is placed first so that the line under test is number 2.
            ConverteArquivoGerenciador({"@00A@", c.line});
            ADD_FAILURE() << c.line;
        } catch (const ConversionError& e) {
            const std::string msg = e.what();
            EXPECT_NE(msg.find("linha 2"), std::string::npos) << msg;
            EXPECT_NE(msg.find(c.field), std::string::npos) << msg;
        }
    }
    // Group values before any row of their group, and empty group dates, pass.
    EXPECT_NO_THROW(ConverteArquivoGerenciador({"@R6xx@R8@R11@R8@0200000000@"}));
}

// LinhasUtf8 drops a UTF-8 BOM and splits on both CRLF and LF; LinhasPorBOM picks UTF-8, UTF-16 LE
// or UTF-16 BE from the BOM and otherwise reads CP1252, where byte C3 becomes "Ã".
TEST(Decodificacao, ClientsAlwaysUtf8PortfolioByBomElseCp1252) {
    EXPECT_EQ(LinhasUtf8("\xEF\xBB\xBF" "S\xC3\x83O\r\nB\n"), (std::vector<std::string>{"S\xC3\x83O", "B"}));
    // An invalid byte of a clients file becomes U+FFFD.
    EXPECT_EQ(LinhasUtf8("S\xC3O"), (std::vector<std::string>{"S\xEF\xBF\xBDO"}));
    const std::vector<std::string> sao{"S\xC3\x83O", "x"};
    // A trailing line break adds no empty line, so both inputs give two lines.
    EXPECT_EQ(LinhasPorBOM("S\xC3O\r\nx\r\n"), sao);                        // CP1252
    // A lone CR also ends a line.
    EXPECT_EQ(LinhasPorBOM("\xEF\xBB\xBFS\xC3\x83O\rx"), sao);              // UTF-8
    // The length is given explicitly because the UTF-16 text contains NUL bytes that would
    // otherwise end the string.
    EXPECT_EQ(LinhasPorBOM(std::string("\xFF\xFES\0\xC3\0O\0\r\0\n\0x\0", 14)), sao);  // UTF-16 LE
    EXPECT_EQ(LinhasPorBOM(std::string("\xFE\xFF\0S\0\xC3\0O\0\n\0x", 12)), sao);      // UTF-16 BE
    EXPECT_TRUE(LinhasPorBOM("").empty());
}

// Lines of bytes the bureau never meant: every check and conversion either
// passes or raises a conversion error, and never reads outside its line.
TEST(LinhasQuaisquer, AreRefusedCleanly) {
    // The fixed seed makes the same 1000 lines come out on every run, so any failure can be
    // repeated.
    std::mt19937 rng(20240201);
    // "@" appears four times so tagged fields come up often, and the alphabet includes incomplete
    // multi-byte sequences and bytes that are invalid in UTF-8.
    const std::string alphabet = "@@@@0123456789ABRSTVEO8 ,./-\xC3\x83\xFF\xE2\x82";
    for (int n = 0; n < 1000; ++n) {
        std::string line;
        // Lines range from 0 to 299 bytes, some of them longer than a clients line.
        const std::size_t size = rng() % 300;
        for (std::size_t i = 0; i < size; ++i) line += alphabet[rng() % alphabet.size()];
        // Every third line is padded or cut to 251 so that some lines pass the clients check and
        // reach conversion.
        if (n % 3 == 0) line.resize(251, ' ');
        const std::vector<std::string> lines = LinhasPorBOM(line);
        for (const std::string& l : lines) {
            // The result is ignored; the check only has to return.
            ValidaLinhaGerenciador(l);
            // Conversion is tried only on lines the check accepts, and a conversion error is the
            // only exception allowed.
            if (ValidaLinhaClientes(l)) {
                try {
                    ConverteLinhaClientes(l, 1);
                } catch (const ConversionError&) {
                }
            }
        }
        // The whole set of lines is converted as a file, where again only a conversion error may
        // escape.
        try {
            ConverteArquivoGerenciador(lines);
        } catch (const ConversionError&) {
        }
    }
}

}  // namespace
}  // namespace korva
