// The importers of the banks that collect through a correspondent bank
// (Daycoval, Rendimento, AutBank, Banco Industrial, Banestes, Paulista,
// Sofisa): what each reads from its record, its dates, its reasons and its
// messages, over small files.
#include "tests/retorno/retorno_teste.h"

#include "platform/base/format.h"
#include "retorno/importadores.h"

namespace korva::teste {
namespace {

using Importador = void (*)(TF_ArquivoRetornoDetalhe**);

// Expected dates for the case tables below; in those tables a date of 0 stands for a null column
// rather than day 0 of the date system.
const fmt::TDateTime k15Mar = fmt::EncodeDate(2024, 3, 15);
const fmt::TDateTime k16Mar = fmt::EncodeDate(2024, 3, 16);
const fmt::TDateTime k17Mar = fmt::EncodeDate(2024, 3, 17);

// Company identification 12345 at 18-37, account key 1 and title key 1 at
// 38-62, occurrence 06 of 15/03/2024, charges 1,00 and 0,50, 100,00 paid,
// 2,50 of charges at 267-279, dates 16/03/2024 at 296-301 and 17/03/2024 at
// 386-391, line 2.
std::string Registro(const Campos& outros = {}, const std::string& ocorrencia = "06") {
    Campos c = {{1, "1"},
                {18, "00000000000000012345"},
                {38, "0000000001000000000000001"},
                {109, ocorrencia},
                {111, "150324"},
                {176, "0000000000100"},
                {189, "0000000000050"},
                {254, "0000000010000"},
                {267, "0000000000250"},
                {296, "160324"},
                {386, "170324"},
                {395, "000002"}};
    // The caller's fields go after the defaults, so a field at a position already filled replaces
    // it. The date tests depend on this: their occurrence date at 111 replaces "150324".
    c.insert(c.end(), outros.begin(), outros.end());
    return Linha(c);
}

// The fixture's constructor registers every bank these importers use, so each test starts with the
// same banks and one default title.
class Correspondentes : public RetornoTeste {
protected:
    Correspondentes() {
        // The loop gives each bank code an instruction for occurrence 6. That is why a default
        // record, which carries occurrence 06, can set EXECUTA_MOV_BANCARIO.
        for (int banco : {707, 633, 604, 21, 611, 637, 341}) {
            fx.Banco({{"CODIGO_BANCO", banco}});
            fx.Instrucao(banco, 6, 10, "LIQUIDACAO NORMAL", true);
        }
        // This default title comes from fixture defaults. The tests that look up titles by number
        // add their own titles with higher sequentials.
        fx.Titulo();
    }
    // The helper wraps the detail lines between a type-0 header and a type-9 trailer, and clears
    // cdsRetorno first so row 1 is always the first detail line. ASSERT_EQ leaves only this
    // helper, so after a wrong row count the caller still reads columns.
    void Importa1(Importador imp, const std::vector<std::string>& linhas) {
        cdsRetorno.EmptyDataSet();
        std::vector<std::string> arquivo = {Linha({{1, "0"}})};
        arquivo.insert(arquivo.end(), linhas.begin(), linhas.end());
        arquivo.push_back(Linha({{1, "9"}}));
        Importa(imp, Arquivo("c.ret", arquivo));
        ASSERT_EQ(Linhas(), static_cast<int>(linhas.size())) << Log();
    }
    // Nulo tells a null column apart from an empty or zero one. Several expectations depend on
    // that difference.
    bool Nulo(int n, const char* c) { return Coluna(n, c).IsNull(); }
    std::string Motivo(int n) { return Coluna(n, "MOTIVO_REJEICAO").AsString(); }
};

// The test pairs each importer with the text it should give for a refused file name and for layout
// item 0. Both Daycoval importers share their texts, and so do both Sofisa importers.
TEST_F(Correspondentes, MessagesOfEachImporter) {
    struct Membro {
        Importador importa;
        const char* nome;    // of the refused name
        const char* layout;  // of item 0
    };
    const Membro membros[] = {
        {ImportaRetornoCobrancaDaycoval, "Nome do arquivo fora do padrão para o Banco Daycoval.",
         "Layout \"CNAB240\" não disponível para o Daycoval."},
        {ImportaRetornoCobrancaDaycovalv102018, "Nome do arquivo fora do padrão para o Banco Daycoval.",
         "Layout \"CNAB240\" não disponível para o Daycoval."},
        {ImportaRetornoCobrancaRendimento, "Nome do arquivo fora do padrão para o Banco Rendimento.",
         "Layout \"CNAB240\" não disponível para o Rendimento."},
        {ImportaRetornoCobrancaCorrespondenteAutBank, "Nome do arquivo fora do padrão para este Banco.",
         "Layout \"CNAB240\" não disponível para este banco."},
        {ImportaRetornoCobrancaIndustrialBrasil, "Nome do arquivo fora do padrão para o Banco Industrial do Brasil.",
         "Layout \"CNAB240\" não disponível para o Banco Industrial do Brasil."},
        {ImportaRetornoCobrancaBanestes, "Nome do arquivo fora do padrão para o Banco Banestes.",
         "Layout \"CNAB240\" não disponível para o Banco Banestes."},
        {ImportaRetornoCobrancaPaulista, "Nome do arquivo fora do padrão para o Banco Paulista.",
         "Layout \"CNAB240\" não disponível para o Banco Paulista."},
        {ImportaRetornoCobrancaSofisa, "Nome do arquivo fora do padrão para o Banco Sofisa.",
         "Layout \"CNAB240\" não disponível para o Sofisa."},
        {ImportaRetornoCobrancaSofisaV2, "Nome do arquivo fora do padrão para o Banco Sofisa.",
         "Layout \"CNAB240\" não disponível para o Sofisa."},
    };
    // "X.RET" holds a record but no trailer, and its name is expected to be refused. "CB1.RET"
    // holds a record and a trailer, and is expected to be read.
    const std::string recusado = Arquivo("X.RET", {Registro()});
    const std::string aceito = Arquivo("CB1.RET", {Registro(), Linha({{1, "9"}})});
    for (const Membro& m : membros) ConfereMensagens(m.importa, m.nome, m.layout, recusado, aceito);
}

// Daycoval finds the title by the correspondent's number (63-70); its 10/2018
// layout by the bank's own (95-107), keeping the correspondent's beside it.
TEST_F(Correspondentes, DaycovalNumbersOfBothLayouts) {
    // Title 2 carries the correspondent's number and title 3 the bank's own, so the sequential
    // found shows which number each layout used.
    fx.Titulo({{"SEQUENCIAL_TITULO_RECEBER", 2}, {"CODIGO_BANCO", 707}, {"NUMERO_TITULO_BANCO", "00012345"}});
    fx.Titulo({{"SEQUENCIAL_TITULO_RECEBER", 3}, {"CODIGO_BANCO", 707}, {"NUMERO_TITULO_BANCO", "7070707070707"}});
    // The 15 zeros at 48-62 change the last character of the default key at 38-62 from 1 to 0.
    // That gives the expected SEU_NUMERO "0000000001000000000000000".
    const std::string linha = Registro({{48, "000000000000000"}, {63, "00012345"}, {95, "7070707070707"}});
    struct Caso {
        Importador importa;
        const char* nosso_numero;
        // A null here makes the loop check that the column stays null instead of comparing its
        // text.
        const char* correspondente;  // nullptr: not written
        double titulo;
    };
    const Caso casos[] = {
        {ImportaRetornoCobrancaDaycoval, "00012345", nullptr, 2},
        {ImportaRetornoCobrancaDaycovalv102018, "7070707070707", "00012345", 3},
    };
    for (const Caso& c : casos) {
        Importa1(c.importa, {linha});
        EXPECT_EQ(Coluna(1, "NOSSO_NUMERO").AsString(), c.nosso_numero);
        if (c.correspondente)
            EXPECT_EQ(Coluna(1, "NOSSO_NUMERO_CORRESPONDENTE").AsString(), c.correspondente);
        else
            EXPECT_TRUE(Nulo(1, "NOSSO_NUMERO_CORRESPONDENTE"));
        // The sequentials are whole numbers, so an exact comparison of AsFloat is enough.
        EXPECT_EQ(Coluna(1, "SEQUENCIAL_TITULO_RECEBER").AsFloat(), c.titulo) << c.nosso_numero;
        EXPECT_EQ(Coluna(1, "SEU_NUMERO").AsString(), "0000000001000000000000000");
        // Only the 1,00 at 176-188 is counted. The 0,50 at 189-201 would make 1.5.
        EXPECT_DOUBLE_EQ(Coluna(1, "VALOR_DESPESA").AsFloat(), 1.0);  // no second charge
        EXPECT_DOUBLE_EQ(Coluna(1, "VALOR_PAGO").AsFloat(), 100);
        EXPECT_EQ(Coluna(1, "SEQUENCIAL_CONTA_CORRENTE").AsFloat(), 1);
        // "00000000000000012345" at 18-37 is kept as the number 12345, and IDENTIFICACAO_EMPRESA
        // stays null for Daycoval.
        EXPECT_EQ(Coluna(1, "CODIGO_EMPRESA_BANCO").AsString(), "12345");
        EXPECT_TRUE(Nulo(1, "IDENTIFICACAO_EMPRESA"));
        EXPECT_EQ(Coluna(1, "LINHA").AsFloat(), 2);
        // Occurrence 06 matches the instruction the constructor registered for bank 707, so the
        // record is marked for a bank movement.
        EXPECT_EQ(Coluna(1, "EXECUTA_MOV_BANCARIO").AsInteger(), 1);
    }
}

// The occurrence date (111-116) as the credit date of the importers that
// get none, and as the operation date of those that write one: a null
// occurrence date leaves both null, never day 0 of the date system. The
// others read the credit date at 386-391 (Paulista at 296-301).
TEST_F(Correspondentes, CreditAndOperationDates) {
    struct Caso {
        Importador importa;
        const char* movimento;
        // A single 0 in any of the three dates means that column must be null.
        fmt::TDateTime data, credito, operacao;  // 0: null
    };
    // "310224" is not a calendar date, so the 10/2018 layout leaves all three columns null, as it
    // does for "000000". Banco Industrial, Sofisa, Rendimento and AutBank always read 17/03 from
    // 386-391. Paulista always reads 16/03 from 296-301, whatever the occurrence date.
    const Caso casos[] = {
        {ImportaRetornoCobrancaDaycoval, "150324", k15Mar, k15Mar, 0},
        {ImportaRetornoCobrancaDaycoval, "000000", 0, 0, 0},
        {ImportaRetornoCobrancaDaycovalv102018, "150324", k15Mar, k15Mar, k15Mar},
        {ImportaRetornoCobrancaDaycovalv102018, "000000", 0, 0, 0},
        {ImportaRetornoCobrancaDaycovalv102018, "310224", 0, 0, 0},
        {ImportaRetornoCobrancaBanestes, "150324", k15Mar, k15Mar, 0},
        {ImportaRetornoCobrancaBanestes, "000000", 0, 0, 0},
        {ImportaRetornoCobrancaIndustrialBrasil, "000000", 0, k17Mar, 0},
        {ImportaRetornoCobrancaPaulista, "150324", k15Mar, k16Mar, k15Mar},
        {ImportaRetornoCobrancaPaulista, "000000", 0, k16Mar, 0},
        {ImportaRetornoCobrancaSofisa, "000000", 0, k17Mar, 0},
        {ImportaRetornoCobrancaSofisaV2, "150324", k15Mar, k17Mar, k15Mar},
        {ImportaRetornoCobrancaRendimento, "000000", 0, k17Mar, 0},
        {ImportaRetornoCobrancaCorrespondenteAutBank, "150324", k15Mar, k17Mar, 0},
    };
    // A zero expectation checks for null, and any other value is compared exactly. The label
    // "quem" points a failure to its case.
    const auto confere = [this](const char* coluna, fmt::TDateTime esperada, const std::string& quem) {
        if (esperada == 0)
            EXPECT_TRUE(Nulo(1, coluna)) << coluna << " " << quem;
        else
            EXPECT_EQ(Coluna(1, coluna).AsDateTime(), esperada) << coluna << " " << quem;
    };
    // n numbers the cases from 1 in the failure label, because the same importer and date appear
    // more than once.
    int n = 0;
    for (const Caso& c : casos) {
        Importa1(c.importa, {Registro({{111, c.movimento}})});
        const std::string quem = std::to_string(++n) + ": " + c.movimento;
        confere("DATA_MOVIMENTO", c.data, quem);
        confere("DATA_CREDITO", c.credito, quem);
        confere("DATA_OPERACAO", c.operacao, quem);
    }
}

// Reason codes are read two characters at a time, and the texts of the codes found are joined with
// ", ". For example, "0304" under occurrence 03 gives two texts, while "0300" gives only the
// first, because 00 adds none. The same code depends on the occurrence: 05 reads differently under
// 03 and 15, and gives nothing under 06. Blanks ("99  14"), codes beyond what an importer reads
// ("42ag" on Sofisa V2) and, for Banco Industrial, a code at 378 beside one at 87 do not add text.
TEST_F(Correspondentes, Reasons) {
    struct Caso {
        Importador importa;
        const char* ocorrencia;
        Campos campo;
        const char* texto;
    };
    const Caso casos[] = {
        {ImportaRetornoCobrancaDaycoval, "03", {{378, "0304"}},
         "CEP inválido - não temos cobrador - Cobrador não Localizado, Sigla de estado inválida"},
        {ImportaRetornoCobrancaDaycoval, "03", {{378, "0300"}},
         "CEP inválido - não temos cobrador - Cobrador não Localizado"},
        {ImportaRetornoCobrancaDaycoval, "15", {{378, "05"}}, "Solicitação de baixa para título já baixado ou liquidado"},
        {ImportaRetornoCobrancaDaycoval, "03", {{378, "05"}}, "Data de vencimento inválida"},
        {ImportaRetornoCobrancaDaycovalv102018, "16", {{378, "99  14"}},
         "Ocorrência desconhecida na remessa, Registro em duplicidade"},
        {ImportaRetornoCobrancaDaycoval, "02", {{378, "0304"}}, ""},
        {ImportaRetornoCobrancaDaycoval, "06", {{378, "0304"}}, ""},
        {ImportaRetornoCobrancaRendimento, "03", {{378, "DE03"}},
         "Análise gerencial - apontamento no Serasa, CEP inválido - Não temos cobrador - Cobrador não Localizado"},
        {ImportaRetornoCobrancaCorrespondenteAutBank, "03", {{378, "DE03"}},
         "CEP inválido - Não temos cobrador - Cobrador não Localizado"},
        {ImportaRetornoCobrancaRendimento, "03", {{378, "4246"}},
         "Título já existente em nossos registros. Nosso número não aceito, "
         "Título enviado fora da faixa de Nosso Número, estipulada para o cliente."},
        {ImportaRetornoCobrancaRendimento, "03", {{378, "3625"}},
         "Valor de permanência não numérico, CNPJ ou CPF do sacado inválido (aceito com restrições)"},
        {ImportaRetornoCobrancaRendimento, "03", {{378, "51DT"}},
         "Tipo/Número de Inscrição Sacador/Avalista Inválido, Nosso Número do Correspondente não deve ser informado"},
        {ImportaRetornoCobrancaRendimento, "16", {{378, "40"}},
         "Instrução recusada - Reprovado no Represamento para Análise"},
        {ImportaRetornoCobrancaCorrespondenteAutBank, "15", {{378, "0508"}},
         "Solicitação de baixa para título já baixado ou liquidado, Solicitação de baixa para título em float"},
        {ImportaRetornoCobrancaIndustrialBrasil, "16", {{87, "99"}}, "Ocorrência desconhecida na remessa"},
        {ImportaRetornoCobrancaIndustrialBrasil, "15", {{87, "05"}},
         "Solicitação de baixa para título já baixado ou liquidado"},
        {ImportaRetornoCobrancaIndustrialBrasil, "06", {{87, "05"}}, ""},
        {ImportaRetornoCobrancaIndustrialBrasil, "03", {{87, "DE"}, {378, "03"}}, "Análise gerencial - apontamento no Serasa"},
        {ImportaRetornoCobrancaBanestes, "03", {{87, "05"}},
         "CEP inválido - Não temos cobrador - Cobrador não Localizado"},
        {ImportaRetornoCobrancaBanestes, "15", {{87, "05"}}, ""},
        {ImportaRetornoCobrancaPaulista, "54", {{87, "03"}}, "Sigla do Estado inválida"},
        {ImportaRetornoCobrancaPaulista, "31", {{87, "03"}}, ""},
        {ImportaRetornoCobrancaPaulista, "03", {{87, "54"}},
         "CEP inválido - Não temos cobrador - Cobrador não Localizado"},
        {ImportaRetornoCobrancaPaulista, "90", {{87, "03"}}, "Abatimento Maior que Valor do Título"},
        {ImportaRetornoCobrancaPaulista, "15", {{87, "03"}}, ""},
        {ImportaRetornoCobrancaSofisa, "03", {{378, "42"}},
         "Título já existente em nossos registros. Nosso número não aceito "},
        {ImportaRetornoCobrancaSofisaV2, "03", {{378, "42ag"}},
         "Título já existente em nossos registros. Nosso número não aceito "},
    };
    for (const Caso& c : casos) {
        Importa1(c.importa, {Registro(c.campo, c.ocorrencia)});
        // Every case has at least one field, so its first text can label a failure.
        EXPECT_EQ(Motivo(1), c.texto) << c.ocorrencia << " " << c.campo[0].second;
        // The column is written even when no reason applies. An empty text is expected, never a
        // null one.
        EXPECT_FALSE(Nulo(1, "MOTIVO_REJEICAO"));
    }
}

// A company code or identification written as a number is kept only when
// the row holds exactly the number the file gives: Daycoval's code is then
// left null and its record goes on; the line is logged.
TEST_F(Correspondentes, CompanyCodeTooLongForANumber) {
    // A null codigo means the column must be null, and "0" is the value expected for text with no
    // digits.
    struct Caso {
        const char* campo;
        const char* codigo;  // nullptr: null
    };
    // Fifteen significant digits, as in 999999999999999, are kept. Sixteen, as in
    // 1234567890123456, or twenty are not, and the column is left null.
    const Caso casos[] = {
        {"00000000000000012345", "12345"},
        {"00000999999999999999", "999999999999999"},
        {"00001234567890123456", nullptr},
        {"12345678901234567890", nullptr},
        {"ABCDE", "0"},
        {"", "0"},
    };
    for (const Caso& c : casos) {
        // Twenty blanks go first so that a shorter field, "ABCDE" or the empty one, leaves blanks
        // after it instead of the default's digits.
        Importa1(ImportaRetornoCobrancaDaycoval, {Registro({{18, std::string(20, ' ')}, {18, c.campo}})});
        if (c.codigo)
            EXPECT_EQ(Coluna(1, "CODIGO_EMPRESA_BANCO").AsString(), c.codigo) << c.campo;
        else
            EXPECT_TRUE(Nulo(1, "CODIGO_EMPRESA_BANCO")) << c.campo;
        // The account is still found in every case, so the record is read even when the code is
        // dropped.
        EXPECT_EQ(Coluna(1, "SEQUENCIAL_CONTA_CORRENTE").AsFloat(), 1) << c.campo;
    }
    // Only the twenty-digit case is checked in the log. Each Importa1 runs on the same fixture,
    // whose log holds the lines of every case.
    EXPECT_NE(Log().find("12345678901234567890"), std::string::npos) << Log();
}


// What each importer reads from one record that holds a distinct text at
// every position any of them reads; no title or account is found by these
// numbers, so only the columns are compared.
TEST_F(Correspondentes, ColumnsOfEachImporter) {
    // Each text marks where it sits: "C6370A0B0C0D" starts at 63, "B095B107B0000" covers 95-107
    // and "N127N134" covers 127-134. The 13-character slice an importer returns therefore names
    // the columns it read.
    const Campos campos = {{63, "C6370A0B0C0D"}, {95, "B095B107B0000"},
                           {108, "4"},          {127, "N127N134"},    {296, "160324"}};
    struct Caso {
        Importador importa;
        const char* seu_numero;
        const char* nosso_numero;
        const char* correspondente;  // nullptr: null
        const char* identificacao;   // nullptr: null
        // A despesa of 1.5 is the 1,00 at 176 plus the 0,50 at 189, and 2.5 is the charges at
        // 267-279.
        double despesa, encargos;    // encargos -1: null
        fmt::TDateTime credito, operacao;  // 0: null
        double carteira;                   // -1: null
        double conta;
    };
    // k38 is the default key at 38-62, which every importer but Paulista keeps whole as
    // SEU_NUMERO.
    const char* k38 = "0000000001000000000000001";
    // The expected numbers trace each importer's columns. AutBank reads 63-70 as its number,
    // Sofisa 63-70 and Sofisa V2 63-73 as the correspondent's. Paulista's "0001C6370A0" is 59-69
    // (the default key's last characters, then "C6370A0"), and its SEU_NUMERO is 38-58. Only the
    // Sofisa importers read wallet 4 from 108.
    const Caso casos[] = {
        {ImportaRetornoCobrancaRendimento, k38, "B095B107B0000", nullptr, nullptr, 1.5, -1, k17Mar, 0, -1, 1},
        {ImportaRetornoCobrancaCorrespondenteAutBank, k38, "C6370A0B", nullptr, "00000000000000012345", 1.0, 2.5,
         k17Mar, 0, -1, 1},
        {ImportaRetornoCobrancaIndustrialBrasil, k38, "N127N134", nullptr, nullptr, 1.0, -1, k17Mar, 0, -1, 1},
        {ImportaRetornoCobrancaBanestes, k38, "N127N134", nullptr, nullptr, 1.0, -1, k15Mar, 0, -1, 1},
        // Paulista's account key is 38-45, zeros here.
        {ImportaRetornoCobrancaPaulista, "000000000100000000000", "0001C6370A0", nullptr, nullptr, 1.0, -1, k16Mar,
         k15Mar, -1, 0},
        {ImportaRetornoCobrancaSofisa, k38, "B095B107B0000", "C6370A0B", "12345", 1.0, -1, k17Mar, k15Mar, 4, 1},
        {ImportaRetornoCobrancaSofisaV2, k38, "B095B107B0000", "C6370A0B0C0", "12345", 1.0, -1, k17Mar, k15Mar, 4,
         1},
    };
    for (const Caso& c : casos) {
        Importa1(c.importa, {Registro(campos)});
        const std::string quem = c.nosso_numero;
        EXPECT_EQ(Coluna(1, "SEU_NUMERO").AsString(), c.seu_numero) << quem;
        EXPECT_EQ(Coluna(1, "NOSSO_NUMERO").AsString(), c.nosso_numero) << quem;
        if (c.correspondente)
            EXPECT_EQ(Coluna(1, "NOSSO_NUMERO_CORRESPONDENTE").AsString(), c.correspondente) << quem;
        else
            EXPECT_TRUE(Nulo(1, "NOSSO_NUMERO_CORRESPONDENTE")) << quem;
        if (c.identificacao)
            EXPECT_EQ(Coluna(1, "IDENTIFICACAO_EMPRESA").AsString(), c.identificacao) << quem;
        else
            EXPECT_TRUE(Nulo(1, "IDENTIFICACAO_EMPRESA")) << quem;
        // None of these importers writes the company code, even though 18-37 holds 12345.
        EXPECT_TRUE(Nulo(1, "CODIGO_EMPRESA_BANCO")) << quem;
        EXPECT_DOUBLE_EQ(Coluna(1, "VALOR_DESPESA").AsFloat(), c.despesa) << quem;
        if (c.encargos < 0)
            EXPECT_TRUE(Nulo(1, "VALOR_ENCARGOS")) << quem;
        else
            EXPECT_DOUBLE_EQ(Coluna(1, "VALOR_ENCARGOS").AsFloat(), c.encargos) << quem;
        EXPECT_DOUBLE_EQ(Coluna(1, "VALOR_PAGO").AsFloat(), 100) << quem;
        // Every importer reads the occurrence date at 111 as DATA_MOVIMENTO, so only the credit
        // and operation dates differ per case.
        EXPECT_EQ(Coluna(1, "DATA_MOVIMENTO").AsDateTime(), k15Mar) << quem;
        EXPECT_EQ(Coluna(1, "DATA_CREDITO").AsDateTime(), c.credito) << quem;
        if (c.operacao == 0)
            EXPECT_TRUE(Nulo(1, "DATA_OPERACAO")) << quem;
        else
            EXPECT_EQ(Coluna(1, "DATA_OPERACAO").AsDateTime(), c.operacao) << quem;
        if (c.carteira < 0)
            EXPECT_TRUE(Nulo(1, "CARTEIRA_BANCO")) << quem;
        else
            EXPECT_EQ(Coluna(1, "CARTEIRA_BANCO").AsFloat(), c.carteira) << quem;
        EXPECT_EQ(Coluna(1, "LINHA").AsFloat(), 2) << quem;
        EXPECT_EQ(Coluna(1, "SEQUENCIAL_CONTA_CORRENTE").AsFloat(), c.conta) << quem;
    }
}

// Rendimento's bank number finds the title; its account number (31-36)
// finds the account when the key does not.
TEST_F(Correspondentes, RendimentoTitleAndAccountNumber) {
    // Account 633 has the number 4321, which matches "004321" at 31-36. The key at 38-62 is zeroed
    // so the number is the only way left to find the account.
    fx.Agencia({{"SEQUENCIAL_AGENCIA", 633}, {"CODIGO_BANCO", 633}});
    fx.Conta({{"SEQUENCIAL_CONTA_CORRENTE", 633}, {"SEQUENCIAL_AGENCIA", 633}, {"NUMERO_CONTA", "4321"}});
    fx.Titulo({{"SEQUENCIAL_TITULO_RECEBER", 2}, {"CODIGO_BANCO", 633}, {"NUMERO_TITULO_BANCO", "6330000000001"}});
    // "99999999" at 63 matches no title, so title 2 can only be found by the bank's number at
    // 95-107.
    Importa1(ImportaRetornoCobrancaRendimento,
             {Registro({{31, "004321"}, {38, std::string(25, '0')}, {63, "99999999"}, {95, "6330000000001"}})});
    EXPECT_EQ(Coluna(1, "NOSSO_NUMERO").AsString(), "6330000000001");
    EXPECT_EQ(Coluna(1, "SEQUENCIAL_TITULO_RECEBER").AsFloat(), 2);
    EXPECT_EQ(Coluna(1, "SEQUENCIAL_CONTA_CORRENTE").AsFloat(), 633);
    EXPECT_EQ(Coluna(1, "EXECUTA_MOV_BANCARIO").AsInteger(), 1);
}

// AutBank gives every routine the bank of the return header, and settles on
// occurrences 6 and 8 only, whatever the database says.
TEST_F(Correspondentes, AutBankTakesTheBankOfTheReturn) {
    // Account 341 carries company code 12345, the same as the default record at 18-37, and title 2
    // belongs to it under bank 341.
    fx.Agencia({{"SEQUENCIAL_AGENCIA", 341}, {"CODIGO_BANCO", 341}});
    fx.Conta({{"SEQUENCIAL_CONTA_CORRENTE", 341}, {"SEQUENCIAL_AGENCIA", 341}, {"NUMERO_CONTA", "341"},
              {"CODIGO_EMPRESA_BANCO", "12345"}});
    fx.Titulo({{"SEQUENCIAL_TITULO_RECEBER", 2}, {"CODIGO_BANCO", 341}, {"NUMERO_TITULO_BANCO", "00034100"},
               {"SEQUENCIAL_CONTA_CORRENTE", 341}});
    // Occurrence 9 is registered here with the flag set, yet the cases below still expect "09" not
    // to settle. That shows AutBank does not take the database's instructions.
    fx.Instrucao(341, 9, 11, "BAIXA", true);
    // Bank 341's return files are named with prefix IT and extension RET, and every account now
    // checks that prefix and extension.
    tdb.Exec("UPDATE KORVA_FIN.BANCO SET PREFIXO_RETORNO = 'IT', EXTENSAO_RETORNO = 'RET' WHERE CODIGO_BANCO = 341");
    tdb.Exec("UPDATE KORVA_FIN.CONTA_CORRENTE SET VALIDA_PREFIXO_EXT_RETORNO = 1");
    form.ContaCorrenteRetorno = 1;
    const std::string linha = Registro({{38, std::string(25, '0')}, {63, "00034100"}});

    // While the form names bank 237, the name IT1.RET is refused with this text, the prepared
    // answer takes the question, and the import ends with Abort.
    form.CodigoBancoRetorno = 237;
    usuario.Answer(1, "Nome do arquivo fora do padrão para este Banco.\r"
                      "Verifique os prefixos e extensões de retorno, cadastrados no Banco.");
    EXPECT_THROW(Importa(ImportaRetornoCobrancaCorrespondenteAutBank, Arquivo("IT1.RET", {linha})), Abort);
    // Without the name check the file is read, but under bank 237 neither title 2 nor account 341
    // is found.
    form.ContaCorrenteRetorno = 0;
    Importa1(ImportaRetornoCobrancaCorrespondenteAutBank, {linha});
    EXPECT_EQ(Coluna(1, "SEQUENCIAL_TITULO_RECEBER").AsFloat(), 0);
    EXPECT_EQ(Coluna(1, "SEQUENCIAL_CONTA_CORRENTE").AsFloat(), 0);

    form.CodigoBancoRetorno = 341;
    form.ContaCorrenteRetorno = 1;
    cdsRetorno.EmptyDataSet();
    // The form names bank 341 and asks for the name check, so IT1.RET passes and the title and
    // account of bank 341 are found.
    Importa(ImportaRetornoCobrancaCorrespondenteAutBank, Arquivo("IT1.RET", {linha, Linha({{1, "9"}})}));
    ASSERT_EQ(Linhas(), 1) << Log();
    EXPECT_EQ(Coluna(1, "SEQUENCIAL_TITULO_RECEBER").AsFloat(), 2);
    EXPECT_EQ(Coluna(1, "SEQUENCIAL_CONTA_CORRENTE").AsFloat(), 341);

    form.ContaCorrenteRetorno = 0;
    struct Caso {
        const char* ocorrencia;
        bool liquida;
    };
    // Only 06 and 08 settle. Occurrence 09 does not, even with its instruction at 345, and neither
    // does 02.
    const Caso casos[] = {{"06", true}, {"08", true}, {"09", false}, {"02", false}};
    for (const Caso& c : casos) {
        Importa1(ImportaRetornoCobrancaCorrespondenteAutBank, {Registro({}, c.ocorrencia)});
        // The flag is expected non-null exactly when the occurrence settles.
        EXPECT_EQ(!Nulo(1, "EXECUTA_MOV_BANCARIO"), c.liquida) << c.ocorrencia;
    }
}

// Banco Industrial tries the number at 63-72 alone when the one at 127-134
// finds no title; the row keeps the number it last tried.
TEST_F(Correspondentes, IndustrialSecondTitleLookup) {
    // Title 2 has an 8-character number for 127-134, and title 3 a 10-character number for 63-72.
    fx.Titulo({{"SEQUENCIAL_TITULO_RECEBER", 2}, {"CODIGO_BANCO", 604}, {"NUMERO_TITULO_BANCO", "60400001"}});
    fx.Titulo({{"SEQUENCIAL_TITULO_RECEBER", 3}, {"CODIGO_BANCO", 604}, {"NUMERO_TITULO_BANCO", "6040000002"}});
    struct Caso {
        const char* n127;
        const char* n63;
        const char* nosso_numero;
        double titulo;
    };
    // The second case finds nothing by "60499999", then finds title 3 by 63-72. The third finds
    // nothing by either, keeps the last number tried, and leaves the title at 0.
    const Caso casos[] = {
        {"60400001", "6040000002", "60400001", 2},
        {"60499999", "6040000002", "6040000002", 3},
        {"60499999", "6049999999", "6049999999", 0},
    };
    for (const Caso& c : casos) {
        // The zeros at 48-62 clear the default title key, so only the numbers at 63 and 127 can
        // find a title.
        Importa1(ImportaRetornoCobrancaIndustrialBrasil, {Registro({{48, std::string(15, '0')}, {63, c.n63},
                                                                    {127, c.n127}})});
        EXPECT_EQ(Coluna(1, "NOSSO_NUMERO").AsString(), c.nosso_numero);
        EXPECT_EQ(Coluna(1, "SEQUENCIAL_TITULO_RECEBER").AsFloat(), c.titulo) << c.nosso_numero;
    }
}

// Sofisa reads records of types 1, 7 and 8 alike; the wallet at 108 is the
// one the account lookup settles by.
TEST_F(Correspondentes, SofisaRecordTypesAndWallet) {
    // Account 1 read with wallet 9 is settled on account 4, so a record carrying wallet 9 should
    // move to account 4.
    fx.ContaRetorno({{"SEQUENCIAL_CONTA_CORRENTE", 1}, {"CARTEIRA_BANCO", 9}, {"SEQUENCIAL_CONTA_LIQUIDACAO", 4}});
    fx.Conta({{"SEQUENCIAL_CONTA_CORRENTE", 4}, {"NUMERO_CONTA", "4"}});
    // Record 7 carries wallet 9 and sequence 3, record 8 carries wallet 1 and sequence 4. Their
    // first character is then changed to the record type.
    std::string sete = Registro({{108, "9"}, {395, "000003"}}), oito = Registro({{108, "1"}, {395, "000004"}});
    sete[0] = '7';
    oito[0] = '8';
    for (Importador imp : {ImportaRetornoCobrancaSofisa, ImportaRetornoCobrancaSofisaV2}) {
        Importa1(imp, {Registro(), sete, oito});
        // The plain record has no wallet at 108 and stays on account 1. The same happens to row 3,
        // whose wallet 1 is not the 9 of the settlement rule.
        EXPECT_EQ(Coluna(1, "SEQUENCIAL_CONTA_CORRENTE").AsFloat(), 1);
        EXPECT_EQ(Coluna(2, "CARTEIRA_BANCO").AsFloat(), 9);
        EXPECT_EQ(Coluna(2, "SEQUENCIAL_CONTA_CORRENTE").AsFloat(), 4);
        // The row moved to account 4 keeps account 1 as the account it was first found on.
        EXPECT_EQ(Coluna(2, "SEQUENCIAL_CONTA_ORIGINAL").AsFloat(), 1);
        EXPECT_EQ(Coluna(3, "SEQUENCIAL_CONTA_CORRENTE").AsFloat(), 1);
        // LINHA comes from the sequence at 395 ("000004"), not from the record type.
        EXPECT_EQ(Coluna(3, "LINHA").AsFloat(), 4);
    }
}

// Sofisa keeps the company identification as a number: letters give 0, and
// one with more digits than the row keeps exactly is not written (logged)
// while its record, a settlement perhaps, is read.
TEST_F(Correspondentes, SofisaIdentificationAsANumber) {
    struct Caso {
        const char* campo;
        const char* identificacao;  // nullptr: not written
    };
    const Caso casos[] = {
        {"00000000000000012345", "12345"},
        {"0000000000000000000A", "0"},
        {"12345678901234567890", nullptr},
        {"00000999999999999999", "999999999999999"},
        {"00001234567890123456", nullptr},
    };
    std::vector<std::string> linhas;
    int linha = 2;
    // The sequences run "000002" to "000006". The "00000" prefix is enough only because linha
    // stays a single digit for these five cases.
    for (const Caso& c : casos) linhas.push_back(Registro({{18, c.campo}, {395, "00000" + std::to_string(linha++)}}));
    // This test calls Importa directly instead of Importa1, so it clears the rows itself, and the
    // file gets no header line.
    cdsRetorno.EmptyDataSet();
    linhas.push_back(Linha({{1, "9"}}));
    const std::string arquivo = Arquivo("s.ret", linhas);
    Importa(ImportaRetornoCobrancaSofisa, arquivo);
    ASSERT_EQ(Linhas(), 5) << Log();
    // An empty verdict means the import put no question to the user, even when an identification
    // was dropped.
    ASSERT_EQ(usuario.Verdict(), "");
    const std::string log = Log();
    for (int n = 1; n <= 5; ++n) {
        const Caso& c = casos[n - 1];
        SCOPED_TRACE(c.campo);
        // The file has no header, so LINHA, taken from 395, is one more than the physical line n
        // that the log names.
        EXPECT_EQ(Coluna(n, "LINHA").AsFloat(), n + 1);
        if (c.identificacao) {
            EXPECT_EQ(Coluna(n, "IDENTIFICACAO_EMPRESA").AsString(), c.identificacao);
            continue;
        }
        // A dropped identification must leave the column null and write one log line, naming the
        // file, physical line n and the 20-character text.
        EXPECT_TRUE(Coluna(n, "IDENTIFICACAO_EMPRESA").IsNull());
        EXPECT_NE(log.find("IDENTIFICACAO_EMPRESA não gravado - arquivo " + arquivo + ", linha " +
                           std::to_string(n) + ": Identificação da empresa das colunas 18-37 com mais dígitos "
                           "do que um número guarda: \"" + c.campo + "\""),
                  std::string::npos)
            << log;
    }
    // Dropping a field must never drop the record itself.
    EXPECT_EQ(log.find("registro descartado"), std::string::npos) << log;
}

}  // namespace
}  // namespace korva::teste
