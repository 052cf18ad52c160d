// The Itaú family (Jan00, Evolut, Voiter, UBS Pactual), the oldest layouts
// (Real and the first Itaú, on their own queries) and Prosper and Votorantim:
// whole files byte for byte, the refusals and the decisions of each layout.
#include <gtest/gtest.h>

#include "platform/base/cp1252.h"
#include "platform/base/textfile.h"
#include "platform/base/utf8.h"
#include "remessa/lista_geradores.h"
#include "tests/remessa/titulos.h"

namespace korva::teste {
namespace {

// The check passes only when Diferenca returns an empty string for the named expected file against
// the generated bytes, so any difference it reports becomes the failure message.
#define EXPECT_FILE(nome, obtido) EXPECT_EQ(Diferenca(Esperado(nome), obtido), "")

// Tests index the result as records: [0] is the header, [1] the first detail, and so on.
std::vector<std::string> Linhas(const std::string& arquivo) { return TextFileReader::FromBytes(arquivo).Lines(); }
// Positions inicio to fim (from 1) of a line.
std::string Pos(const std::string& linha, std::size_t inicio, std::size_t fim) {
    // Converts 1-based inclusive positions to substr's offset and count, e.g. Pos(l, 124, 127) is
    // substr(123, 4). inicio must be at least 1, and substr throws std::out_of_range when inicio -
    // 1 passes the line's size.
    return linha.substr(inicio - 1, fim - inicio + 1);
}

// The key has 44 characters, the width of the key field that TitleWithoutKeyGetsBlanks checks as
// blanks in item 2.
constexpr const char* kChave = "35240312345678000195550010000012341000012345";

// Two titles: the first accepted, with the drawer printed, an NF-e key, a
// daily interest with a fraction (CobreBem's plain form) and a fine amount
// besides the percentage; the second with a
// lower-case acceptance, no drawer, no key, a long name and a title number
// longer than ten characters.
void TitulosItau(Titulos& t) {
    // Values traced by the tests below: the first row's "41,5" is written as 42 and its "S" with
    // the drawer flag 1 gives the acceptance "A". The second row's "s" gives "N". Its 15-character
    // number keeps "4000123-10" in the family and "NF20240001" in the UBS Pactual generator. Its
    // null DIAS_PROTESTO exercises the empty case.
    t.Linha({{"ACEITE_COBRANCA", "S"},
             {"IMPRIME_SACADOR_AVALISTA", 1},
             {"CHAVE_ACESSO_NFE", kChave},
             {"VALOR_MORA_DIARIA", "41,5"},
             {"TIPO_CARTEIRA", "I"},
             {"CARTEIRA_IMPRESSAO", "109"},
             {"NOME_EMPRESA_MAE", "Grupo Andrade Participações S/A"},
             {"VALOR_ABATIMENTO", "150"},
             {"VALOR_MULTA", "12,5"},
             {"VALOR_MULTA_FORMATADO", "0000001250"}})
        .Linha({{"ACEITE_COBRANCA", "s"},
                {"NUMERO_TITULO", "NF2024000123-10"},
                {"RAZAO_SOCIAL_CLIENTE", "Distribuidora São João de Materiais Elétricos Ltda"},
                {"VALOR_MORA_DIARIA", "0000000000041"},
                {"TIPO_CARTEIRA", "I"},
                {"CARTEIRA_IMPRESSAO", "109"},
                {"DIAS_PROTESTO", data::Variant()}});
}

// "s" is written upper-cased as "S" and the empty acceptance as one blank. NOSSO_NUMERO "123" is
// blank-padded to 12 by Prosper and zero-filled to 10 by Votorantim.
void TitulosProsper(Titulos& t) {
    t.Linha({{"ACEITE_COBRANCA", "s"}, {"NOSSO_NUMERO", "123"}, {"USO_BANCO_COBRANCA", "7"}})
        .Linha({{"ACEITE_COBRANCA", ""}, {"RAZAO_SOCIAL_CLIENTE", "Distribuidora São João de Materiais Elétricos Ltda"}});
}

// The first row's 30 protest days select the instruction pair "0581". The second row's 0 selects
// "0505" with days "00".
void TitulosVotorantim(Titulos& t) {
    t.Linha({{"ACEITE_COBRANCA", "s"}, {"NOSSO_NUMERO", "123"}, {"DIAS_PROTESTO", 30}})
        .Linha({{"DIAS_PROTESTO", 0}, {"NUMERO_TITULO", "dup1002-1"}, {"MOEDA", 0}});
}

// One expected-file case: the file compared byte for byte, the generator, the layout item handed
// to Gera and the function that fills the titles.
struct Arquivo {
    const char* arquivo;
    Cenario::Procedimento procedimento;
    int item;
    void (*titulos)(Titulos&);
};

// Seven entries share TitulosItau, so among them the expected files differ only by generator and
// item.
const Arquivo kArquivos[] = {
    {"prosper.rem", GeraRemessaCobrancaProsper, kLayoutCNAB400, TitulosProsper},
    {"votorantim.rem", GeraRemessaCobrancaVotorantim, kLayoutCNAB400, TitulosVotorantim},
    {"itau_jan00.rem", GeraRemessaCobrancaItauVersaoJan00, kLayoutCNAB400, TitulosItau},
    {"itau_jan00_444.rem", GeraRemessaCobrancaItauVersaoJan00, kLayoutCNAB444, TitulosItau},
    {"itau_jan00_evolut.rem", GeraRemessaCobrancaItauVersaoJan00Evolut, kLayoutCNAB400, TitulosItau},
    {"itau_jan00_evolut_444.rem", GeraRemessaCobrancaItauVersaoJan00Evolut, kLayoutCNAB444, TitulosItau},
    {"voiter.rem", GeraRemessaCobrancaVoiter, kLayoutCNAB400, TitulosItau},
    {"ubspactual.rem", GeraRemessaCobrancaUbsPactual, kLayoutCNAB400, TitulosItau},
    {"itau_novo.rem", GeraRemessaCobrancaItauNovoCNAB400, kLayoutCNAB400, TitulosItau},
};

TEST(FamiliaItau, WritesItsFiles) {
    for (const Arquivo& a : kArquivos) {
        SCOPED_TRACE(a.arquivo);
        // A fresh Cenario per case keeps titles and recorded boxes from leaking between files.
        Cenario c;
        a.titulos(c.titulos);
        EXPECT_FILE(a.arquivo, c.Gera(a.procedimento, a.item));
        // A correct file must also come out with nothing recorded in the driver's Boxes.
        EXPECT_TRUE(c.driver.Boxes().empty());
    }
}

// --- Prosper and Votorantim ------------------------------------------------------

TEST(ProsperVotorantim, AcceptanceIsUpperCasedNotTranslated) {
    struct Caso {
        const char* aceite;
        const char* escrito;
    };
    // The field is one character wide, so "sim" is upper-cased and cut to "S". The empty
    // acceptance becomes a blank and "N" stays as given.
    const Caso casos[] = {{"s", "S"}, {"N", "N"}, {"", " "}, {"sim", "S"}};
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.aceite);
        Cenario c;
        c.titulos.Linha({{"ACEITE_COBRANCA", caso.aceite}});
        // The same scenario is generated twice. Prosper keeps the acceptance at 150 of the first
        // detail and Votorantim at 117.
        EXPECT_EQ(Pos(Linhas(c.Gera(GeraRemessaCobrancaProsper))[1], 150, 150), caso.escrito);
        EXPECT_EQ(Pos(Linhas(c.Gera(GeraRemessaCobrancaVotorantim))[1], 117, 117), caso.escrito);
    }
}

TEST(ProsperVotorantim, VotorantimProtestDaysChooseTheSecondInstruction) {
    struct Caso {
        data::Variant dias;
        const char* instrucoes;
        const char* dias_escritos;
    };
    // A null Variant behaves like 0: the pair "0505" and days "00". Only a positive count selects
    // "0581" and writes the days.
    const Caso casos[] = {{0, "0505", "00"}, {30, "0581", "30"}, {data::Variant(), "0505", "00"}};
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.instrucoes);
        Cenario c;
        c.titulos.Linha({{"DIAS_PROTESTO", caso.dias}});
        const std::string l = Linhas(c.Gera(GeraRemessaCobrancaVotorantim))[1];
        // Positions 124 to 127 hold both instruction codes and 375 to 376 the protest days.
        EXPECT_EQ(Pos(l, 124, 127), caso.instrucoes);
        EXPECT_EQ(Pos(l, 375, 376), caso.dias_escritos);
    }
}

TEST(ProsperVotorantim, BanksNumberFilledTheirOwnWay) {
    Cenario c;
    c.titulos.Linha({{"NOSSO_NUMERO", "123"}});
    // Prosper left-aligns the number in 12 positions (63 to 74). Votorantim right-aligns it with
    // zeros in 10 positions (63 to 72).
    EXPECT_EQ(Pos(Linhas(c.Gera(GeraRemessaCobrancaProsper))[1], 63, 74), "123         ");
    EXPECT_EQ(Pos(Linhas(c.Gera(GeraRemessaCobrancaVotorantim))[1], 63, 72), "0000000123");
    // Prosper's header carries no remittance identification.
    EXPECT_EQ(Pos(Linhas(c.Gera(GeraRemessaCobrancaProsper))[0], 2, 26), std::string(25, ' '));
}

// --- the Itaú family -------------------------------------------------------------

TEST(FamiliaItau, EmptyQueryGivesHeaderAndTrailerOfTheItemsLength) {
    struct Caso {
        Cenario::Procedimento procedimento;
        int item;
        std::size_t header, trailer;
    };
    // The Evolut generator is run with item 444 and still expects 400-character header and
    // trailer. Only its detail widens to 444, as EvolutEndsItem1With43BlanksAndNoLineEnd shows.
    const Caso casos[] = {
        {GeraRemessaCobrancaItauVersaoJan00, kLayoutCNAB400, 400, 400},
        {GeraRemessaCobrancaItauVersaoJan00, kLayoutCNAB444, 444, 444},
        {GeraRemessaCobrancaItauVersaoJan00Evolut, kLayoutCNAB444, 400, 400},
        {GeraRemessaCobrancaVoiter, kLayoutCNAB400, 400, 400},
        {GeraRemessaCobrancaUbsPactual, kLayoutCNAB400, 400, 400},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.header);
        Cenario c;
        const std::vector<std::string> l = Linhas(c.Gera(caso.procedimento, caso.item));
        ASSERT_EQ(l.size(), 2u);
        EXPECT_EQ(l[0].size(), caso.header);
        // The trailer is "9", then trailer - 7 blanks, then "000000": 1 + 393 + 6 = 400 for item
        // 1, and 444 for item 2.
        EXPECT_EQ(l[1], "9" + std::string(caso.trailer - 7, ' ') + "000000");
        EXPECT_EQ(Pos(l[0], 27, 38), "000000000000");
    }
}

TEST(FamiliaItau, TitleNumberKeepsItsLastTenCharactersUbsPactualItsFirstTen) {
    struct Caso {
        const char* numero;
        const char* ultimos;   // the family
        const char* primeiros; // UBS Pactual: the whole value, cut to the field
    };
    // A short number is blank-padded to ten in every generator. Only a number longer than ten
    // separates the family's tail from UBS Pactual's head.
    const Caso casos[] = {{"DUP1-1", "DUP1-1    ", "DUP1-1    "},
                          {"DUP1001-12", "DUP1001-12", "DUP1001-12"},
                          {"NF2024000123-10", "4000123-10", "NF20240001"}};
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.numero);
        for (Cenario::Procedimento p : {GeraRemessaCobrancaItauVersaoJan00, GeraRemessaCobrancaItauVersaoJan00Evolut,
                                        GeraRemessaCobrancaVoiter, GeraRemessaCobrancaUbsPactual}) {
            Cenario c;
            c.titulos.Linha({{"NUMERO_TITULO", caso.numero}});
            const std::string l = Linhas(c.Gera(p))[1];
            // The procedures are compared as function pointers. The length check below confirms
            // that cutting the number shifts no later field.
            EXPECT_EQ(Pos(l, 111, 120), p == GeraRemessaCobrancaUbsPactual ? caso.primeiros : caso.ultimos);
            EXPECT_EQ(l.size(), 400u);
        }
    }
}

TEST(FamiliaItau, AcceptanceAndDrawer) {
    struct Caso {
        const char* aceite;
        data::Variant imprime;
        const char* flag;
        bool sacador;
    };
    // The flag is "A" only for an exact "S": "s" and "S " both give "N". The drawer is printed
    // whenever IMPRIME_SACADOR_AVALISTA is 1, whatever the acceptance, and a null value counts as
    // not printing.
    const Caso casos[] = {{"S", 1, "A", true}, {"s", 1, "N", true}, {"S ", 0, "N", false}, {"N", data::Variant(), "N", false}};
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.aceite);
        Cenario c;
        c.titulos.Linha({{"ACEITE_COBRANCA", caso.aceite}, {"IMPRIME_SACADOR_AVALISTA", caso.imprime}});
        const std::string jan00 = Linhas(c.Gera(GeraRemessaCobrancaItauVersaoJan00))[1];
        const std::string voiter = Linhas(c.Gera(GeraRemessaCobrancaVoiter))[1];
        EXPECT_EQ(Pos(jan00, 150, 150), caso.flag);
        EXPECT_EQ(Pos(voiter, 150, 150), caso.flag);
        // Jan00 gives the drawer's name 29 positions (353 to 381). The Voiter check below uses 40
        // positions (352 to 391), both blank when the drawer is not printed.
        EXPECT_EQ(Pos(jan00, 353, 381), caso.sacador ? utf8::PadRight("FOMENTO MERCANTIL SUL S/A", 29) : std::string(29, ' '));
        EXPECT_EQ(Pos(voiter, 352, 391), caso.sacador ? utf8::PadRight("FOMENTO MERCANTIL SUL S/A", 40) : std::string(40, ' '));
    }
}

TEST(FamiliaItau, DailyInterestRoundedToAWholeNumber) {
    struct Caso {
        const char* mora;
        const char* escrito;
    };
    // A comma is the decimal separator and halves round up: "41,5" becomes 42 and "41,49" becomes
    // 41. The result is zero-filled to the 13 digits of positions 161 to 173.
    const Caso casos[] = {{"0000000000041", "0000000000041"}, {"41,5", "0000000000042"}, {"41,49", "0000000000041"},
                          {"0", "0000000000000"}};
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.mora);
        Cenario c;
        c.titulos.Linha({{"VALOR_MORA_DIARIA", caso.mora}});
        EXPECT_EQ(Pos(Linhas(c.Gera(GeraRemessaCobrancaItauVersaoJan00))[1], 161, 173), caso.escrito);
    }
}

TEST(FamiliaItau, InterestThatIsNotANumberEndsTheCall) {
    Cenario c;
    c.titulos.Linha({{"VALOR_MORA_DIARIA", "R$ 0,41"}});
    // A value with a currency sign and space is not parsed as a number, and the ConversionError
    // reaches the caller of Gera.
    EXPECT_THROW(c.Gera(GeraRemessaCobrancaItauVersaoJan00), ConversionError);
    // No half remittance: the new path is left empty.
    EXPECT_EQ(Linhas(ReadFileBytes(c.Caminho())).size(), 0u);
}

TEST(FamiliaItau, Header444NamesTheParentCompanyWhenThereIsOne) {
    struct Caso {
        data::Variant mae;
        const char* nome;
    };
    // Each name is exactly 30 characters, the width of positions 47 to 76, so neither is cut or
    // padded.
    const Caso casos[] = {{data::Variant(), "Comércio de Peças Andrade Ltda"},
                          {"Grupo Andrade Participações SA", "Grupo Andrade Participações SA"}};
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        Cenario c;
        c.titulos.Linha({{"NOME_EMPRESA_MAE", caso.mae}});
        const std::string l = Linhas(c.Gera(GeraRemessaCobrancaItauVersaoJan00, kLayoutCNAB444))[0];
        // The file is in CP1252, one byte per accented character, so the bytes are converted back
        // to UTF-8 before being compared with the source text.
        EXPECT_EQ(cp1252::ToUtf8(Pos(l, 47, 76)), caso.nome);
        // Item 1 always names the company itself.
        EXPECT_EQ(cp1252::ToUtf8(Pos(Linhas(c.Gera(GeraRemessaCobrancaItauVersaoJan00))[0], 47, 76)),
                  "Comércio de Peças Andrade Ltda");
    }
}

TEST(FamiliaItau, TitleWithoutKeyGetsBlanks) {
    Cenario c;
    c.titulos.Linha();
    // Jan00's item 2 keeps the key at 395 to 438. Evolut's item 2 keeps it at 401 to 444, the last
    // 44 positions of its 444-character detail.
    EXPECT_EQ(Pos(Linhas(c.Gera(GeraRemessaCobrancaItauVersaoJan00, kLayoutCNAB444))[1], 395, 438), std::string(44, ' '));
    EXPECT_EQ(Pos(Linhas(c.Gera(GeraRemessaCobrancaItauVersaoJan00Evolut, kLayoutCNAB444))[1], 401, 444),
              std::string(44, ' '));
}

TEST(FamiliaItau, EvolutEndsItem1With43BlanksAndNoLineEnd) {
    Cenario c;
    c.titulos.Linha();
    const std::string arquivo = c.Gera(GeraRemessaCobrancaItauVersaoJan00Evolut);
    const std::string fim = "\r\n" + std::string(43, ' ');
    // The size check guards the substr below against a file shorter than the expected ending.
    ASSERT_GT(arquivo.size(), fim.size());
    EXPECT_EQ(arquivo.substr(arquivo.size() - fim.size()), fim);
    // One title gives header, detail and trailer of 400 characters plus CRLF each, 3 * 402. The 43
    // blanks follow the last line break: 1249 bytes.
    EXPECT_EQ(arquivo.size(), 3 * 402 + 43);
    // Item 2 has no such ending.
    const std::string item2 = c.Gera(GeraRemessaCobrancaItauVersaoJan00Evolut, kLayoutCNAB444);
    // Header 400 + CRLF, detail 444 + CRLF, trailer 400 + CRLF, with no trailing blanks.
    EXPECT_EQ(item2.size(), 402 + 446 + 402);
}

// --- Itaú new CNAB 400: the fine and the drawer after every detail -------------------

TEST(ItauNovo, NumbersEveryRecordOfTheFile) {
    struct Caso {
        const char* nome;
        int titulos;
        bool sacador;  // the drawer's entity is found
        const char* endereco;
        std::vector<std::string> registros;
    };
    const std::string vazio(45, ' ');
    // Each entry pairs a record type with its six-digit sequence. Each title gives a type 1 detail
    // and a type 2 fine, plus a type 5 drawer record only when the entity is found with an
    // address. Numbering runs unbroken from the header (0) to the trailer (9).
    const Caso casos[] = {
        {"two titles, no drawer", 2, false, nullptr,
         {"0 000001", "1 000002", "2 000003", "1 000004", "2 000005", "9 000006"}},
        {"two titles, drawer found", 2, true, nullptr,
         {"0 000001", "1 000002", "2 000003", "5 000004", "1 000005", "2 000006", "5 000007", "9 000008"}},
        {"drawer found with a blank address", 1, true, "blank", {"0 000001", "1 000002", "2 000003", "9 000004"}},
        {"no titles", 0, true, nullptr, {"0 000001", "9 000002"}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        Cenario c;
        for (int i = 0; i < caso.titulos; ++i) c.titulos.Linha();
        // Emptying the entities makes the drawer lookup find nothing, so no type 5 record is
        // written.
        if (!caso.sacador) c.sacador.entidades.clear();
        // A found entity whose text fields are blank also produces no type 5 record.
        if (caso.endereco != nullptr) c.sacador.entidades[0] = {"98765432000110", vazio, "", std::string(20, ' '), ""};
        EXPECT_EQ(TiposNumeros(c.Gera(GeraRemessaCobrancaItauNovoCNAB400)), caso.registros);
        // One lookup a file, from the first row (none: an empty document).
        EXPECT_EQ(c.sacador.documentos, std::vector<std::string>{caso.titulos > 0 ? "98765432000110" : ""});
    }
}

TEST(ItauNovo, FineCodeAndValue) {
    struct Caso {
        data::Variant valor, formatado, porcentagem;
        const char* codigo;
        const char* escrito;
    };
    // Code 1 (an amount) is chosen when the amount is positive and writes VALOR_MULTA_FORMATADO
    // widened to 13 digits. Otherwise a positive percentage gives code 2 with two implied
    // decimals, e.g. 10.5 gives 1050 and 0.125 gives 12.5, rounded to 13. Zero or negative values
    // give code 0 and zeros.
    const Caso casos[] = {
        {"12,5", "0000001250", 2.0, "1", "0000000001250"},  // the amount wins over any percentage
        {data::Variant(), data::Variant(), 2.0, "2", "0000000000200"},
        {"0", "0000000000", 10.5, "2", "0000000001050"},
        {data::Variant(), data::Variant(), 0.125, "2", "0000000000013"},  // two decimals, rounded
        {data::Variant(), data::Variant(), 0.0, "0", "0000000000000"},
        {"-3", "0000000000", -1.0, "0", "0000000000000"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.escrito);
        Cenario c;
        c.titulos.Linha({{"VALOR_MULTA", caso.valor},
                         {"VALOR_MULTA_FORMATADO", caso.formatado},
                         {"PORCENTAGEM_MULTA", caso.porcentagem}});
        // The fine is the record after the first detail, index 2. Its positions 3 to 10 hold a
        // fixed value from the scenario, and the rest up to the sequence is blank.
        const std::string multa = Linhas(c.Gera(GeraRemessaCobrancaItauNovoCNAB400))[2];
        EXPECT_EQ(Pos(multa, 1, 2), std::string("2") + caso.codigo);
        EXPECT_EQ(Pos(multa, 3, 10), "16042024");
        EXPECT_EQ(Pos(multa, 11, 23), caso.escrito);
        EXPECT_EQ(Pos(multa, 24, 394), std::string(371, ' '));
    }
}

TEST(ItauNovo, DrawerRecordCarriesTheEntityFoundOnce) {
    struct Caso {
        const char* tipo;
        const char* inscricao;
    };
    // Only upper-case "J" is written as inscription "02". "j", "F" and an empty type all fall to
    // "01".
    const Caso casos[] = {{"J", "02"}, {"j", "01"}, {"F", "01"}, {"", "01"}};
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.tipo);
        Cenario c;
        c.titulos.Linha().Linha({{"CPF_CNPJ_AVALISTA", "11111111111"}});
        c.sacador.entidades[0].tipo_entidade = caso.tipo;
        const std::vector<std::string> l = Linhas(c.Gera(GeraRemessaCobrancaItauNovoCNAB400));
        // Header, detail, fine, drawer twice over and trailer give eight lines. Indices 3 and 6
        // are the drawer records.
        ASSERT_EQ(l.size(), 8u);
        // 2 + 14 + 52 + 8 + 15 + 2 = 93 characters, exactly positions 122 to 214.
        const std::string esperado = std::string(caso.inscricao) + "00009012345678" +
                                     utf8::PadRight("RUA COMENDADOR ARAUJO, 499, BATEL", 52) + "80420010" +
                                     utf8::PadRight("CURITIBA", 15) + "PR";
        // The second title names another document: the first row's drawer stands.
        for (std::size_t i : {3u, 6u}) EXPECT_EQ(Pos(l[i], 122, 214), esperado) << i;
    }
}

TEST(ItauNovo, Item2IsTheJan00File444) {
    Cenario c;
    TitulosItau(c.titulos);
    const std::string jan00 = c.Gera(GeraRemessaCobrancaItauVersaoJan00, kLayoutCNAB444);
    // Item 2 of the new generator writes the same bytes as Jan00's item 2, with no drawer lookup
    // at all.
    EXPECT_EQ(c.Gera(GeraRemessaCobrancaItauNovoCNAB400, kLayoutCNAB444), jan00);
    EXPECT_TRUE(c.sacador.documentos.empty());
}

// --- the oldest layouts, on their own queries ---------------------------------------

// A query of the legacy form: the columns the generator reads, one row a map.
struct ConsultaLegada {
    // All columns are created as strings. A row may omit columns, but every name it gives must be
    // one of colunas for FieldByName to find it.
    data::MemTable tabela;
    ConsultaLegada(const char* nome, const std::vector<std::string>& colunas,
                   const std::vector<std::map<std::string, std::string>>& linhas) {
        tabela.SetName(nome);
        for (const std::string& c : colunas) tabela.FieldDefs().Add(c, data::FieldType::String);
        tabela.CreateDataSet();
        for (const auto& linha : linhas) {
            tabela.Append();
            for (const auto& [c, v] : linha) tabela.FieldByName(c).SetAsString(v);
            tabela.Post();
        }
        // The table is rewound after the appends so the generator starts reading at the first row.
        tabela.First();
    }
};

const std::vector<std::string> kColunasReal = {
    "AGENCIA", "CONTA", "NOME_EMPRESA", "DATA_REMESSA", "CNPJ_EMPRESA", "SEQUENCIAL_TITULO_RECEBER",
    "NUMERO_TITULO_BANCO", "CARTEIRA", "CODIGO_INSTRUCAO_COBRANCA", "NUMERO_TITULO", "DATA_VENCIMENTO", "VALOR",
    "DATA_EMISSAO", "MORA_DIARIA", "DATA_DESCONTO", "DESCONTO", "ABATIMENTO", "TIPO_INSCRICAO", "CNPJ",
    "RAZAO_SOCIAL", "ENDERECO", "BAIRRO", "CIDADE", "UF", "CEP", "SEQUENCIAL_LINHA", "QUEBRA", "MENSAGEM1",
    "MENSAGEM2", "SEQUENCIAL_LINHA2", "QUANTIDADE_TITULOS", "VALOR_TOTAL", "TOTAL_LINHAS", "SEU_NUMERO"};

// Zero-fills to six digits, e.g. Seis(7) is "000007", the width of the sequence fields.
std::string Seis(int n) { return utf8::PadLeft(std::to_string(n), 6, '0'); }

// Rows as the host's Q_ArquivoReal numbers them.
std::vector<std::map<std::string, std::string>> LinhasReal(int n) {
    std::vector<std::map<std::string, std::string>> linhas;
    for (int i = 1; i <= n; ++i)
        linhas.push_back({{"AGENCIA", "0123"},
                          {"CONTA", "456789"},
                          {"NOME_EMPRESA", "Comércio de Peças Andrade Ltda"},
                          {"DATA_REMESSA", "050324"},
                          {"CNPJ_EMPRESA", "12345678000195"},
                          {"SEQUENCIAL_TITULO_RECEBER", "S" + std::to_string(1000 + i)},
                          {"NUMERO_TITULO_BANCO", "  " + std::to_string(12340 + i)},
                          {"CARTEIRA", "1"},
                          {"CODIGO_INSTRUCAO_COBRANCA", "01"},
                          {"NUMERO_TITULO", "DUP" + std::to_string(1000 + i) + "-1"},
                          {"DATA_VENCIMENTO", "150424"},
                          {"VALOR", "0000000123456"},
                          {"DATA_EMISSAO", "010324"},
                          {"MORA_DIARIA", i == 2 ? "000000000000" : "000000000041"},
                          {"DATA_DESCONTO", "000000"},
                          {"DESCONTO", "0000000000000"},
                          {"ABATIMENTO", "0000000000000"},
                          {"TIPO_INSCRICAO", i == 3 ? "01" : "02"},
                          {"CNPJ", i == 3 ? "12345678909000" : "11222333000181"},
                          {"RAZAO_SOCIAL", "Distribuidora São João Ltda"},
                          {"ENDERECO", "Rua das Acácias 120"},
                          {"BAIRRO", "Centro"},
                          {"CIDADE", "Curitiba"},
                          {"UF", "PR"},
                          {"CEP", "80010000"},
                          {"SEQUENCIAL_LINHA", Seis(2 * i)},
                          {"QUEBRA", "\r\n8"},
                          {"MENSAGEM1", i == 2 ? " " : "JUROS POR UM DIA: *  R$ 0,41"},
                          {"MENSAGEM2", "PROTESTO NO 03. DIA APOS VENCIMENTO"},
                          {"SEQUENCIAL_LINHA2", Seis(2 * i + 1)},
                          {"QUANTIDADE_TITULOS", Seis(n)},
                          {"VALOR_TOTAL", utf8::PadLeft(std::to_string(123456 * n), 13, '0')},
                          {"TOTAL_LINHAS", Seis((n + 2) * 2 - 2)},
                          {"SEU_NUMERO", "0000000012" + utf8::PadLeft(std::to_string(1000 + i), 15, '0')}});
    return linhas;
}

const std::vector<std::string> kColunasItau = {
    "NOME_EMPRESA", "DATA_REMESSA", "NUMERO_INSCRICAO", "PREFIXO_AGENCIA", "NUMERO_CONTA", "DIGITO_CONTA_CORRENTE",
    "SEQUENCIAL_TITULO_RECEBER", "NUMERO_TITULO_BANCO", "CARTEIRA", "TIPO_CARTEIRA", "CODIGO_INSTRUCAO_COBRANCA",
    "NUMERO_TITULO", "DATA_VENCIMENTO", "VALOR", "DATA_EMISSAO", "DATA_DESCONTO", "DESCONTO", "TIPO_INSCRICAO",
    "CNPJ", "RAZAO_SOCIAL", "ENDERECO", "BAIRRO", "CIDADE", "UF", "CEP", "SEQUENCIAL_LINHA", "TOTAL_LINHAS",
    "SEU_NUMERO"};

std::vector<std::map<std::string, std::string>> LinhasItau(int n) {
    // Here each title is one line: sequence i + 1 after the header's 1, and TOTAL_LINHAS n + 2.
    // Title 2 has the short number "DUP1" and inscription type "01".
    std::vector<std::map<std::string, std::string>> linhas;
    for (int i = 1; i <= n; ++i)
        linhas.push_back({{"NOME_EMPRESA", "Comércio de Peças Andrade Ltda"},
                          {"DATA_REMESSA", "050324"},
                          {"NUMERO_INSCRICAO", "12345678000195"},
                          {"PREFIXO_AGENCIA", "1234"},
                          {"NUMERO_CONTA", "56789"},
                          {"DIGITO_CONTA_CORRENTE", "0"},
                          {"SEQUENCIAL_TITULO_RECEBER", "S" + std::to_string(1000 + i)},
                          {"NUMERO_TITULO_BANCO", std::to_string(1234560 + i)},
                          {"CARTEIRA", "109"},
                          {"TIPO_CARTEIRA", "I"},
                          {"CODIGO_INSTRUCAO_COBRANCA", "01"},
                          {"NUMERO_TITULO", i == 2 ? "DUP1" : "DUP" + std::to_string(1000 + i) + "-1"},
                          {"DATA_VENCIMENTO", "150424"},
                          {"VALOR", "0000000123456"},
                          {"DATA_EMISSAO", "010324"},
                          {"DATA_DESCONTO", "000000"},
                          {"DESCONTO", "0000000000000"},
                          {"TIPO_INSCRICAO", i == 2 ? "01" : "02"},
                          {"CNPJ", i == 2 ? "00012345678909" : "11222333000181"},
                          {"RAZAO_SOCIAL", "Distribuidora São João Ltda"},
                          {"ENDERECO", "Rua das Acácias 120"},
                          {"BAIRRO", "Centro"},
                          {"CIDADE", "Curitiba"},
                          {"UF", "PR"},
                          {"CEP", "80010000"},
                          {"SEQUENCIAL_LINHA", Seis(i + 1)},
                          {"TOTAL_LINHAS", Seis(n + 2)},
                          {"SEU_NUMERO", "0000000012" + utf8::PadLeft(std::to_string(1000 + i), 15, '0')}});
    return linhas;
}

// The legacy generators read their own query and write whatever the selector
// shows ("CNAB240 Febraban" included), without a message.
TEST(Legado, WritesTheFileFromItsOwnQueryWhateverTheItem) {
    // The same expected files are required for all four items, since these generators write one
    // layout whatever the item.
    for (int item : {kLayoutCNAB400, kLayoutCNAB240Febraban, kLayoutCNAB444, kLayoutCNAB240Autbank}) {
        SCOPED_TRACE(item);
        Cenario c;
        ConsultaLegada real("Q_ArquivoReal", kColunasReal, LinhasReal(3));
        ConsultaLegada itau("Q_ArquivoItau", kColunasItau, LinhasItau(2));
        c.form.Q_ArquivoReal = &real.tabela;
        c.form.Q_ArquivoItau = &itau.tabela;
        EXPECT_FILE("real.rem", c.Gera(GeraRemessaCobrancaReal, item));
        EXPECT_FILE("itau.rem", c.Gera(GeraRemessaCobrancaItau, item));
        EXPECT_TRUE(c.driver.Boxes().empty());
    }
}

TEST(Legado, RealNumbersTwoLinesATitle) {
    Cenario c;
    ConsultaLegada real("Q_ArquivoReal", kColunasReal, LinhasReal(3));
    c.form.Q_ArquivoReal = &real.tabela;
    const std::vector<std::string> l = Linhas(c.Gera(GeraRemessaCobrancaReal));
    // Header, three titles of two lines each and the trailer make eight lines.
    ASSERT_EQ(l.size(), 8u);
    for (std::size_t i = 0; i < l.size(); ++i) {
        EXPECT_EQ(l[i].size(), 400u) << i;
        EXPECT_EQ(Pos(l[i], 395, 400), Seis(static_cast<int>(i) + 1));
    }
    EXPECT_EQ(Pos(l[7], 2, 7), "000003");
    // The interest-free title's first message slot is blank, "3" still follows it.
    EXPECT_EQ(Pos(l[4], 1, 1), "8");
    // Positions 26 to 95 are 70 characters: the first message padded to 69, then "3". MENSAGEM1 "
    // " pads out to all blanks.
    EXPECT_EQ(Pos(l[4], 26, 95), std::string(69, ' ') + "3");
    EXPECT_EQ(Pos(l[2], 26, 95), utf8::PadRight("JUROS POR UM DIA: *  R$ 0,41", 69) + "3");
}

TEST(Legado, EmptyQueryKeepsHeaderAndTrailerWhole) {
    struct Caso {
        Cenario::Procedimento procedimento;
        const char* trailer;
    };
    const Caso casos[] = {
        {GeraRemessaCobrancaReal, nullptr},
        {GeraRemessaCobrancaItau, "000000"},
    };
    for (const Caso& caso : casos) {
        Cenario c;
        ConsultaLegada real("Q_ArquivoReal", kColunasReal, {});
        ConsultaLegada itau("Q_ArquivoItau", kColunasItau, {});
        c.form.Q_ArquivoReal = &real.tabela;
        c.form.Q_ArquivoItau = &itau.tabela;
        // With no rows only the header, sequence 000001, and the trailer remain. Real's trailer is
        // "9" and 399 blanks. Itaú's ends in "000000".
        const std::vector<std::string> l = Linhas(c.Gera(caso.procedimento));
        ASSERT_EQ(l.size(), 2u);
        EXPECT_EQ(l[0].size(), 400u);
        EXPECT_EQ(Pos(l[0], 395, 400), "000001");
        if (caso.trailer != nullptr)
            EXPECT_EQ(l[1], "9" + std::string(393, ' ') + caso.trailer);
        else
            EXPECT_EQ(l[1], "9" + std::string(399, ' '));
    }
}

TEST(Legado, MissingQueryIsReported) {
    Cenario c;
    c.titulos.Linha();
    // Q_ArquivoReal is not set on the form here, and Gera must raise Error rather than write a
    // file.
    EXPECT_THROW(c.Gera(GeraRemessaCobrancaReal), Error);
}

}  // namespace
}  // namespace korva::teste
