// The CNAB 400 returns of Banco do Brasil and its fund, Safra, Caixa and
// Sicredi: each bank's positions, reason texts and the rules its layout
// states, over small files.
#include "tests/retorno/retorno_teste.h"

#include "platform/base/format.h"
#include "retorno/importadores.h"
#include "retorno/motivos.h"

namespace korva::teste {
namespace {

// These expected dates match the DDMMYY fields "150324", "180324" and "200324" that the records
// below carry.
const fmt::TDateTime k15Mar = fmt::EncodeDate(2024, 3, 15);
const fmt::TDateTime k18Mar = fmt::EncodeDate(2024, 3, 18);
const fmt::TDateTime k20Mar = fmt::EncodeDate(2024, 3, 20);
// A trailer record: type 9 at position 1 and nothing else.
const std::string kTrailer = Linha({{1, "9"}});

// Left-pads the decimal digits of v with zeros to n characters; a longer number is returned whole.
// For example, Zeros(1422, 10) is "0000001422".
std::string Zeros(long long v, std::size_t n) {
    std::string s = std::to_string(v);
    return std::string(n > s.size() ? n - s.size() : 0, '0') + s;
}

class Bancos400 : public RetornoTeste {
protected:
    using Row = db::standin::RetornoFixture::Row;
    // A bank with agency and account (keys 1000 + bank code, number 54321), its
    // occurrences 02, 03, 06, 09, 15, 28 and 32, and title 1 on that account.
    void Banco(int banco, Row conta = {}) {
        // Every key derives from the bank code: bank 1 gets agency and account 1001, and bank 748
        // gets 1748.
        form.CodigoBancoRetorno = banco;
        fx.Banco({{"CODIGO_BANCO", banco}, {"NOME", "BANCO"}});
        fx.Agencia({{"SEQUENCIAL_AGENCIA", 1000 + banco}, {"CODIGO_BANCO", banco}});
        // The agency and account keys are placed first, ahead of any columns the caller passes in
        // conta.
        conta.insert(conta.begin(), {{"SEQUENCIAL_CONTA_CORRENTE", 1000 + banco}, {"SEQUENCIAL_AGENCIA", 1000 + banco}});
        fx.Conta(conta);
        // Each occurrence's instruction gets code 100 + oc, and only occurrence 06 has the last
        // flag set.
        for (int oc : {2, 3, 6, 9, 15, 28, 32}) fx.Instrucao(banco, oc, 100 + oc, "OCORRENCIA", oc == 6);
        fx.Titulo({{"CODIGO_BANCO", banco}, {"SEQUENCIAL_CONTA_CORRENTE", 1000 + banco}});
    }
    bool Nulo(int n, const char* c) { return Coluna(n, c).IsNull(); }
    // Tests check both that the text is empty and that the column is not null, since rows with no
    // reason are expected to hold an empty string rather than null.
    std::string Motivo(int n) { return Coluna(n, "MOTIVO_REJEICAO").AsString(); }
};

// --- Banco do Brasil and FIDCS EXODUS -------------------------------------

std::string DetalheBB(char tipo, const std::string& ocorrencia, const std::string& motivo,
                      const std::string& movimento = "150324", long long conta = 1001) {
    // Positions are 1-based starts. At 39, the ten-digit account key and the fifteen-digit title
    // number make SEU_NUMERO "0000001001000000000000001". "47" at 81 gives TIPO_COBRANCA1 4 and
    // TIPO_COBRANCA2 7, "180324" at 176 is the credit date, and "0000000000250" at 189 is the
    // expense of 2.50.
    return Linha({{1, std::string(1, tipo)}, {23, "00054321"}, {39, Zeros(conta, 10) + Zeros(1, 15)},
                  {64, "12345678901234567"}, {81, "47"}, {87, motivo}, {109, ocorrencia}, {111, movimento},
                  {176, "180324"}, {189, "0000000000250"}, {254, "0000000010000"}, {395, "000002"}});
}

// Each case is an occurrence and a reason code with the text expected. The same code gives
// different texts under different occurrences, and a blank or unmatched pair yields an empty text.
TEST_F(Bancos400, BancoDoBrasilReasonsByOccurrenceGroup) {
    Banco(1);
    struct Caso {
        std::string ocorrencia, motivo, texto;
    };
    const Caso casos[] = {
        {"03", "01", "Identificacao invalida"},
        {"06", "01", "Liquidação Normal"},
        {"09", "01", ""},
        {"02", "00", "Por meio Magnético/Teletransmissao"},
        {"09", "00", "Solicitada pelo Cliente"},
        {"10", "00", "Solicitada pelo Cliente"},
        {"20", "00", "Solicitada pelo Cliente"},
        {"72", "00", "Transferencia de titulo de Cobrança Simples para Descontada"},
        {"03", "00", ""},
        {"06", "00", ""},
        {"15", "09", "Liquidação em Cartório"},
        {"16", "09", ""},
        {"03", "  ", ""},
        {"03", "72", "Pedido de Protesto Recusado - Cidade do Sacado Não Protesta Títulos. do sacado"},
    };
    // A header record dated 200324 at 95. Neither it nor the trailer adds a row, so the row count
    // equals the number of cases.
    std::vector<std::string> linhas = {Linha({{1, "02RETORNO"}, {95, "200324"}})};
    for (const Caso& c : casos) linhas.push_back(DetalheBB('7', c.ocorrencia, c.motivo));
    linhas.push_back(kTrailer);
    Importa(ImportaRetornoCobrancaBrasil, Arquivo("bb.ret", linhas));
    ASSERT_EQ(Linhas(), static_cast<int>(std::size(casos))) << Log();
    for (int n = 1; n <= Linhas(); ++n) {
        const Caso& c = casos[n - 1];
        EXPECT_EQ(Motivo(n), c.texto) << c.ocorrencia << "/" << c.motivo;
        EXPECT_FALSE(Nulo(n, "MOTIVO_REJEICAO"));
    }
    EXPECT_EQ(Coluna(1, "TIPO_COBRANCA1").AsFloat(), 4);
    EXPECT_EQ(Coluna(1, "TIPO_COBRANCA2").AsFloat(), 7);
    EXPECT_EQ(Coluna(1, "SEU_NUMERO").AsString(), "0000001001000000000000001");
    EXPECT_EQ(Coluna(1, "NOSSO_NUMERO").AsString(), "12345678901234567");
    EXPECT_EQ(Coluna(1, "SEQUENCIAL_TITULO_RECEBER").AsFloat(), 1);
    EXPECT_EQ(Coluna(1, "SEQUENCIAL_CONTA_CORRENTE").AsFloat(), 1001);
    EXPECT_DOUBLE_EQ(Coluna(1, "VALOR_DESPESA").AsFloat(), 2.5);
    EXPECT_EQ(Coluna(2, "EXECUTA_MOV_BANCARIO").AsInteger(), 1);  // 06 liquidates for bank 1
    // Occurrence 03 in row 1 leaves the column null rather than 0.
    EXPECT_TRUE(Nulo(1, "EXECUTA_MOV_BANCARIO"));
}

// Account 1001 is pledged, and account 7, with number "7", is not. The credit date then depends on
// the pledge, the occurrence date and the latest header.
TEST_F(Bancos400, BancoDoBrasilAndItsFundDatesAndRecordTypes) {
    Banco(1, {{"COBRANCA_CAUCIONADA", 1}});
    fx.Conta({{"SEQUENCIAL_CONTA_CORRENTE", 7}, {"SEQUENCIAL_AGENCIA", 1001}, {"NUMERO_CONTA", "7"}});
    // The file has five details but yields four rows, because the type 1 record adds none in this
    // importer.
    const std::vector<std::string> bb = {
        DetalheBB('7', "09", "", "000000"),  // before any header: no header date
        Linha({{1, "02RETORNO"}, {95, "200324"}}),
        DetalheBB('7', "06", "", "150324", 1001),  // pledged: the occurrence date
        DetalheBB('7', "06", "", "000000", 1001),  // pledged, no occurrence date: the header's
        DetalheBB('7', "06", "", "150324", 7),  // not pledged: its own credit date
        DetalheBB('1', "06", ""),               // a record of type 1
        kTrailer,
    };
    Importa(ImportaRetornoCobrancaBrasil, Arquivo("bb.ret", bb));
    ASSERT_EQ(Linhas(), 4) << Log();
    // Row 1 comes before the header and takes its own credit date at 176, 18 March. Row 3 takes
    // the header's 20 March because its occurrence date is zeros.
    EXPECT_EQ(Coluna(1, "DATA_CREDITO").AsDateTime(), k18Mar);
    EXPECT_EQ(Coluna(2, "DATA_CREDITO").AsDateTime(), k15Mar);
    EXPECT_EQ(Coluna(3, "DATA_CREDITO").AsDateTime(), k20Mar);
    EXPECT_EQ(Coluna(4, "DATA_CREDITO").AsDateTime(), k18Mar);
    EXPECT_EQ(Coluna(4, "SEQUENCIAL_CONTA_CORRENTE").AsFloat(), 7);
    // The operation date is the movement date, null with it (never day 0).
    EXPECT_TRUE(Nulo(1, "DATA_MOVIMENTO"));
    EXPECT_TRUE(Nulo(1, "DATA_OPERACAO"));
    // Row 2's movement date, 150324, becomes its operation date.
    EXPECT_EQ(Coluna(2, "DATA_OPERACAO").AsDateTime(), k15Mar);

    // The fund reads type 1 records at the common positions, with no reasons.
    cdsRetorno.EmptyDataSet();
    // A fund record: type 1, the account number at 18, a zero account key with title 1 at 38, and
    // a 15-digit bank number at 63.
    auto fundo = [](const std::string& ocorrencia) {
        return Linha({{1, "1"}, {18, "00000054321"}, {38, Zeros(0, 10) + Zeros(1, 15)}, {63, "123456789012345"},
                      {87, "01"}, {109, ocorrencia}, {111, "150324"}, {254, "0000000010000"}});
    };
    // The fund skips the leading type 7 record, so the four rows are the fund records for
    // occurrences 06, 32, 15 and 85.
    Importa(ImportaRetornoCobrancaFIDCSEXODUS,
            Arquivo("fx.ret", {DetalheBB('7', "06", ""), fundo("06"), fundo("32"), fundo("15"), fundo("85"), kTrailer}));
    ASSERT_EQ(Linhas(), 4) << Log();
    // Occurrences 06 and 32 liquidate; 15 and 85 do not.
    const int liquida[] = {1, 1, 0, 0};
    for (int n = 1; n <= 4; ++n) {
        EXPECT_EQ(Coluna(n, "EXECUTA_MOV_BANCARIO").AsInteger(), liquida[n - 1]) << n;
        EXPECT_EQ(Coluna(n, "NOSSO_NUMERO").AsString(), "123456789012345");
        EXPECT_EQ(Coluna(n, "SEQUENCIAL_CONTA_CORRENTE").AsFloat(), 1001);  // by the account number
        EXPECT_EQ(Motivo(n), "");
        EXPECT_FALSE(Nulo(n, "MOTIVO_REJEICAO"));
        EXPECT_TRUE(Nulo(n, "DATA_OPERACAO"));
        EXPECT_TRUE(Nulo(n, "TIPO_COBRANCA1"));
    }

    // The fund refuses the CNAB240 item with this scripted message and adds no row.
    usuario.Answer(1, "Layout \"CNAB240\" não disponível para a Factoring FIDCS EXODUS.");
    Importa(ImportaRetornoCobrancaFIDCSEXODUS, Arquivo("fx.ret", {fundo("06")}), kLayoutCNAB240Febraban);
    EXPECT_EQ(Linhas(), 4);
}

// --- Safra -----------------------------------------------------------------

TEST_F(Bancos400, SafraRejectionCodesAndDates) {
    // Bank 422's account 1422 is pledged, and its key is the ten digits at 38.
    Banco(422, {{"COBRANCA_CAUCIONADA", 1}});
    // The three characters at 105 are the rejection code. VALOR_DESPESA 1.25 matches 1.00 at 176
    // plus 0.25 at 189, and "000009" at 395 becomes LINHA 9.
    auto detalhe = [](const std::string& codigo, const std::string& movimento) {
        return Linha({{1, "1"}, {38, Zeros(1422, 10) + Zeros(1, 15)}, {63, "00001234"}, {105, codigo},
                      {109, "03"}, {111, movimento}, {176, "0000000000100"}, {189, "0000000000025"},
                      {254, "0000000000000"}, {296, "180324"}, {395, "000009"}});
    };
    // Of the codes 000, blank, 100, 050 and "  1", only 050 yields a text.
    const std::vector<std::string> linhas = {detalhe("000", "150324"), detalhe("   ", "000000"),
                                             detalhe("100", "150324"), detalhe("050", "150324"),
                                             detalhe("  1", "150324"), kTrailer};
    // Both versions read the same lines, and every check inside the loop must hold for each of
    // them.
    for (auto procedimento : {ImportaRetornoCobrancaSafra, ImportaRetornoCobrancaSafrav1}) {
        cdsRetorno.EmptyDataSet();
        Importa(procedimento, Arquivo("s.ret", linhas));
        ASSERT_EQ(Linhas(), 5) << Log();
        for (int n : {1, 2, 3, 5}) {
            EXPECT_EQ(Motivo(n), "") << n;
            EXPECT_FALSE(Nulo(n, "MOTIVO_REJEICAO"));
        }
        EXPECT_EQ(Motivo(4), "COM VALOR PARA OPERAÇÃO \"01\"  (Entrada de Título)");
        EXPECT_DOUBLE_EQ(Coluna(1, "VALOR_DESPESA").AsFloat(), 1.25);
        EXPECT_EQ(Coluna(1, "NOSSO_NUMERO").AsString(), "00001234");
        EXPECT_EQ(Coluna(1, "LINHA").AsFloat(), 9);
        EXPECT_TRUE(Nulo(1, "CODIGO_EMPRESA_BANCO"));
        // A pledged account too is credited on 296-301.
        EXPECT_EQ(Coluna(1, "DATA_CREDITO").AsDateTime(), k18Mar);
    }
    // Only the later version writes the operation date, null with the movement's.
    EXPECT_EQ(Coluna(1, "DATA_OPERACAO").AsDateTime(), k15Mar);
    EXPECT_TRUE(Nulo(2, "DATA_OPERACAO"));
    // The loop left the Safrav1 rows in place; running Safra alone shows that its rows keep
    // DATA_OPERACAO null.
    cdsRetorno.EmptyDataSet();
    Importa(ImportaRetornoCobrancaSafra, Arquivo("s.ret", linhas));
    EXPECT_TRUE(Nulo(1, "DATA_OPERACAO"));
}

// --- Caixa -----------------------------------------------------------------

std::string DetalheCaixa(const std::string& identificacao, const std::string& seu_numero,
                         const std::string& motivo, const std::string& credito = "180324") {
    // The bank number is at 57, the three-character reason at 80 and seu_numero at 117. The
    // expense of 1.00 is at 176 and the credit date at 294; an empty or zero credit date leaves
    // the column null.
    return Linha({{1, "1"}, {21, identificacao}, {57, "00000000000001234"}, {80, motivo}, {109, "03"},
                  {111, "150324"}, {117, seu_numero}, {176, "0000000000100"}, {241, "0000000000300"},
                  {254, "0000000009700"}, {294, credito}, {395, "000004"}});
}

TEST_F(Bancos400, CaixaTakesTheAccountFromTheHeaderWhereverItStands) {
    Banco(104);
    // Title 2 carries bank number "1234", which the records hold at 57 with leading zeros.
    fx.Titulo({{"SEQUENCIAL_TITULO_RECEBER", 2}, {"CODIGO_BANCO", 104}, {"SEQUENCIAL_CONTA_CORRENTE", 1104},
               {"NUMERO_TITULO_BANCO", "1234"}});
    // Seven lines: five details, then the header, then the trailer. Every row still gets account
    // 1104, so the header is read before the details are matched.
    const std::vector<std::string> linhas = {
        DetalheCaixa("", "0000000001", "001"), DetalheCaixa("", "0000000001", "  1"),
        DetalheCaixa("", "0000000001", "099"), DetalheCaixa("", "NF-1/A", "", "000000"),
        DetalheCaixa("", "0000000001", "", ""),
        // The header, after the records, in the columns of both versions.
        Linha({{1, "0"}, {6, "54321"}, {31, "0054321"}}), kTrailer};
    for (auto procedimento : {ImportaRetornoCobrancaCaixa, ImportaRetornoCobrancaCaixaV2}) {
        cdsRetorno.EmptyDataSet();
        Importa(procedimento, Arquivo("cx.ret", linhas));
        ASSERT_EQ(Linhas(), 5) << Log();
        // Progress reaches 7 of 7, one step per line of the file.
        EXPECT_EQ(form.ProgressaoImportacao->Position(), 7);
        EXPECT_EQ(form.ProgressaoImportacao->Max(), 7);
        for (int n = 1; n <= 5; ++n) EXPECT_EQ(Coluna(n, "SEQUENCIAL_CONTA_CORRENTE").AsFloat(), 1104) << n;
        // Only reason 001 has a text; "  1" and 099 give none.
        EXPECT_EQ(Motivo(1), "Movimento sem Beneficiário Correspondente");
        EXPECT_EQ(Motivo(2), "");
        EXPECT_EQ(Motivo(3), "");
        EXPECT_EQ(Coluna(1, "SEU_NUMERO").AsString(), "0000000001");
        EXPECT_EQ(Coluna(1, "SEQUENCIAL_TITULO_RECEBER").AsFloat(), 1);
        // A document number with letters: no key, the bank's number finds the title.
        EXPECT_EQ(Coluna(4, "SEU_NUMERO").AsString(), "NF-1/A");
        EXPECT_EQ(Coluna(4, "SEQUENCIAL_TITULO_RECEBER").AsFloat(), 2);
        EXPECT_EQ(Coluna(1, "DATA_CREDITO").AsDateTime(), k18Mar);
        EXPECT_TRUE(Nulo(4, "DATA_CREDITO"));
        EXPECT_TRUE(Nulo(5, "DATA_CREDITO"));
        // The 100 cents at 176 give an expense of 1.
        EXPECT_DOUBLE_EQ(Coluna(1, "VALOR_DESPESA").AsFloat(), 1);
    }
    EXPECT_EQ(Coluna(1, "DATA_OPERACAO").AsDateTime(), k15Mar);  // V2 only
    // The loop left the V2 rows in place; a run of the first version alone leaves DATA_OPERACAO
    // null.
    cdsRetorno.EmptyDataSet();
    Importa(ImportaRetornoCobrancaCaixa, Arquivo("cx.ret", linhas));
    EXPECT_TRUE(Nulo(1, "DATA_OPERACAO"));

    // Without a header the account number is 0; item 2 reads nothing.
    cdsRetorno.EmptyDataSet();
    Importa(ImportaRetornoCobrancaCaixa, Arquivo("cx.ret", {DetalheCaixa("", "0000000099", ""), kTrailer}));
    ASSERT_EQ(Linhas(), 1);
    EXPECT_EQ(Coluna(1, "SEQUENCIAL_CONTA_CORRENTE").AsFloat(), 0);
    Importa(ImportaRetornoCobrancaCaixaV2, Arquivo("cx.ret", linhas), kLayoutCNAB444);
    EXPECT_EQ(Linhas(), 1);
}

// --- Sicredi ---------------------------------------------------------------

std::string DetalheSicredi(const std::string& ocorrencia, const std::string& motivos,
                           const std::string& nosso_numero = "241000012345678", long long despesa = 150) {
    // The bank number is at 48, the occurrence at 109 and seu número at 117. Then come the expense
    // in cents at 176, the value 100.00 at 254, a DDMMYY date at 296, two-character reason codes
    // from 319 and a YYYYMMDD date at 329.
    return Linha({{1, "1"}, {48, nosso_numero}, {109, ocorrencia}, {111, "150324"}, {117, "0000000001"},
                  {176, Zeros(despesa, 13)}, {241, "0000000000300"}, {254, "0000000010000"}, {296, "180324"},
                  {319, motivos}, {329, "20240320"}, {395, "000003"}});
}
// The trailer holds the file's assignor code at 6; the tests use the account number "12345" or
// another code.
std::string TrailerSicredi(const std::string& cedente) { return Linha({{1, "9"}, {6, cedente}}); }

TEST_F(Bancos400, SicrediReasonGroupsAmountsAndCreditDates) {
    // The account's number equals the trailer's code, and the form selects the same account, 1748,
    // so no question is asked.
    Banco(748, {{"NUMERO_CONTA", "12345"}});
    form.ContaCorrenteRetorno = 1748;
    // Reason strings hold one or two codes of two characters each; row 1's "0308" is two tariff
    // codes, joined in the text with a comma.
    const std::vector<std::string> linhas = {
        DetalheSicredi("28", "0308"), DetalheSicredi("03", "03"), DetalheSicredi("02", "A "),
        DetalheSicredi("28", "01"),   DetalheSicredi("06", "A9"), DetalheSicredi("06", "J5X6", "241000012345678", 0),
        TrailerSicredi("12345")};
    Importa(ImportaRetornoCobrancaSicredi, Arquivo("sc.ret", linhas));
    ASSERT_EQ(Linhas(), 6) << Log();
    EXPECT_EQ(Motivo(1), "Tarifa de protesto, Tarifa de custas de protesto");
    EXPECT_EQ(Motivo(2), "Código da ocorrência inválido");
    EXPECT_EQ(Motivo(3), "Aceito");
    EXPECT_EQ(Motivo(4), "");  // the general group does not serve occurrence 28
    EXPECT_EQ(Motivo(5), "");  // nor the tariffs other occurrences
    EXPECT_EQ(Motivo(6), "Data da emissão rasurada , Pago com cheque – bloqueado 24 horas");
    // VALOR_PAGO matches the 100.00 at 254 plus the expense: 100 + 1.50 = 101.50 for row 1, and
    // 100 for row 6, whose expense is 0.
    EXPECT_DOUBLE_EQ(Coluna(1, "VALOR_PAGO").AsFloat(), 101.5);
    EXPECT_DOUBLE_EQ(Coluna(6, "VALOR_PAGO").AsFloat(), 100);
    EXPECT_DOUBLE_EQ(Coluna(1, "VALOR_DESPESA").AsFloat(), 1.5);
    // The first version takes the credit date from 329, which is 20 March.
    EXPECT_EQ(Coluna(1, "DATA_CREDITO").AsDateTime(), k20Mar);
    EXPECT_EQ(Coluna(1, "SEQUENCIAL_TITULO_RECEBER").AsFloat(), 1);
    EXPECT_EQ(Coluna(1, "SEQUENCIAL_CONTA_CORRENTE").AsFloat(), 1748);
    EXPECT_EQ(Coluna(1, "SEU_NUMERO").AsString(), "0000000001");
    EXPECT_EQ(Coluna(1, "NOSSO_NUMERO").AsString(), "241000012345678");

    // The second version reads its credit date as DDMMYY at 296-301.
    cdsRetorno.EmptyDataSet();
    Importa(ImportaRetornoCobrancaSicrediV2, Arquivo("sc.ret", linhas));
    ASSERT_EQ(Linhas(), 6);
    EXPECT_EQ(Coluna(1, "DATA_CREDITO").AsDateTime(), k18Mar);

    // Eight zeros are no date.
    cdsRetorno.EmptyDataSet();
    Importa(ImportaRetornoCobrancaSicredi,
            Arquivo("sc.ret", {Linha({{1, "1"}, {117, "0000000001"}, {329, "00000000"}}), TrailerSicredi("12345")}));
    ASSERT_EQ(Linhas(), 1);
    EXPECT_TRUE(Nulo(1, "DATA_CREDITO"));
}

TEST_F(Bancos400, SicrediFileOfAnotherAccount) {
    Banco(748, {{"NUMERO_CONTA", "12345"}});
    // Adds a second account, 1749 with number 999, under the same agency.
    fx.Conta({{"SEQUENCIAL_CONTA_CORRENTE", 1749}, {"SEQUENCIAL_AGENCIA", 1748}, {"NUMERO_CONTA", "999"}});
    // Title 2 of the other account has the same bank's number as title 1
    // (keyed 0 in the file): the file's account decides.
    fx.Titulo({{"SEQUENCIAL_TITULO_RECEBER", 2}, {"CODIGO_BANCO", 748}, {"SEQUENCIAL_CONTA_CORRENTE", 1749},
               {"NUMERO_TITULO_BANCO", "24100001"}});
    fx.Titulo({{"SEQUENCIAL_TITULO_RECEBER", 3}, {"CODIGO_BANCO", 748}, {"SEQUENCIAL_CONTA_CORRENTE", 1748},
               {"NUMERO_TITULO_BANCO", "24100001"}});
    // Seu número is all zeros, so only the bank number can find the title.
    auto registro = [](const std::string& nosso_numero) {
        return Linha({{1, "1"}, {48, nosso_numero}, {109, "06"}, {117, "0000000000"}, {254, "0000000010000"}});
    };
    const std::vector<std::string> linhas = {registro("241000019999999"), TrailerSicredi("12345")};

    form.ContaCorrenteRetorno = 1748;  // the file's own account: no question
    // The first eight characters of 241000019999999 are 24100001, shared by titles 2 and 3; the
    // account from the trailer, 1748, picks title 3.
    Importa(ImportaRetornoCobrancaSicredi, Arquivo("sc.ret", linhas));
    ASSERT_EQ(Linhas(), 1) << Log();
    EXPECT_EQ(Coluna(1, "SEQUENCIAL_TITULO_RECEBER").AsFloat(), 3);  // second lookup, 8 characters
    EXPECT_EQ(Coluna(1, "NOSSO_NUMERO").AsString(), "241000019999999");

    // The form's account, 1749, differs from the file's, so the user is asked. No imports nothing,
    // and Yes imports the row, still matched to title 3 of the file's account.
    form.ContaCorrenteRetorno = 1749;
    const std::string pergunta = "Conta Corrente Selecionada na Tela diferente de Conta Corrente do Arquivo que esta: "
                                 "12345! Deseja Continuar?";
    usuario.Answer(kBotaoNao, pergunta);
    Importa(ImportaRetornoCobrancaSicredi, Arquivo("sc.ret", linhas));
    EXPECT_EQ(Linhas(), 1);
    usuario.Answer(kBotaoSim, pergunta);
    Importa(ImportaRetornoCobrancaSicredi, Arquivo("sc.ret", linhas));
    ASSERT_EQ(Linhas(), 2);
    EXPECT_EQ(Coluna(2, "SEQUENCIAL_TITULO_RECEBER").AsFloat(), 3);

    // No trailer: assignor code 0 takes any account of the bank; none on the
    // form and none of that number: no question either way.
    form.ContaCorrenteRetorno = 1748;
    // Without a trailer a message is shown, and the record is still imported.
    usuario.Answer(1, "O arquivo não tem o registro trailer");
    Importa(ImportaRetornoCobrancaSicredi, Arquivo("sc.ret", {registro("241000019999999")}));
    ASSERT_EQ(Linhas(), 3);
    // With no account on the form and a trailer code, 55555, that no account has, the record is
    // imported without a question.
    form.ContaCorrenteRetorno = 0;
    Importa(ImportaRetornoCobrancaSicredi, Arquivo("sc.ret", {registro("241000019999999"), TrailerSicredi("55555")}));
    ASSERT_EQ(Linhas(), 4);
}

// --- the tables as data ----------------------------------------------------

TEST(TabelasMotivos, RowsAndTextsKeptExactly) {
    using namespace retorno;
    // Checks the row count of each reason table, so an added or lost row shows up.
    EXPECT_EQ(TabelaMotivosBB().size(), 101u);
    EXPECT_EQ(TabelaMotivosSafra().size(), 99u);
    EXPECT_EQ(TabelaMotivosCaixa().size(), 25u);
    EXPECT_EQ(TabelaMotivosSicredi().size(), 157u);

    // The TabelaMotivosSafra texts are looked up under group 6. Distinct codes may share a text,
    // and code 000 has none.
    auto safra = [](const char* c) { return TextoMotivo(TabelaMotivosSafra(), 6, c); };
    EXPECT_EQ(safra("094"), safra("095"));
    EXPECT_EQ(safra("021"), safra("023"));
    // Texts are compared character for character, including accents and double spaces.
    EXPECT_EQ(safra("020"), "INSTRUÇÃO DE COBRANÇA INVALIDA");
    EXPECT_EQ(safra("021"), "INSTRUÇÃO DE COBRANÇA INVÁLIDA");
    EXPECT_EQ(safra("024"), "VERIFICADOR  C1 INVÁLIDO");
    EXPECT_EQ(safra("066"), "JÁ EXISTE       (TFC)");
    EXPECT_EQ(safra("000"), "");

    // The groups that serve occurrence 2 and occurrence 28.
    const int geral = GrupoOcorrenciaSicredi(2), tarifas = GrupoOcorrenciaSicredi(28);
    auto sicredi = [](int grupo, const char* c) { return TextoMotivo(TabelaMotivosSicredi(), grupo, c); };
    EXPECT_EQ(sicredi(geral, "C3"), "Campo alterado na instrução “31 – alteração de outros dados” inválido");
    EXPECT_EQ(sicredi(geral, "D5"), "Quantidade inválida no pedido de bloquetospré-impressos da cobrança sem registro");
    EXPECT_EQ(sicredi(geral, "J7"), "Nome do apresentante não informado/incompleto/incorreto ");
    EXPECT_EQ(sicredi(geral, "XA"), "Pago com cheque – bloqueado 120 horas");
    EXPECT_EQ(sicredi(tarifas, "F5"), "Tarifa de entrada na rede Sicredi");
    // A general code looked up in the tariffs group gives no text.
    EXPECT_EQ(sicredi(tarifas, "01"), "");
    // Every code of a table and group has one text.
    for (TabelaMotivos t : {TabelaMotivosBB(), TabelaMotivosSafra(), TabelaMotivosCaixa(), TabelaMotivosSicredi()})
        for (std::size_t i = 0; i < t.size(); ++i)
            for (std::size_t j = i + 1; j < t.size(); ++j)
                EXPECT_FALSE(t[i].ocorrencia == t[j].ocorrencia && t[i].codigo == t[j].codigo) << t[i].codigo;
}

}  // namespace
}  // namespace korva::teste
