// The factoring houses' importers: TrendBank's answer codes and its title key
// from the file, Factoring NA's credit dates, CreditPartners' title found by
// its identifier, and their reasons by occurrence.
#include "tests/retorno/retorno_teste.h"

#include "platform/base/format.h"
#include "retorno/importadores.h"

namespace korva::teste {
namespace {

using Importador = void (*)(TF_ArquivoRetornoDetalhe**);

// Occurrence date written at 111 by every record builder below ("150324").
const fmt::TDateTime k15Mar = fmt::EncodeDate(2024, 3, 15);
// Credit date written at 279 by Trend and at 296 by Credit ("160324").
const fmt::TDateTime k16Mar = fmt::EncodeDate(2024, 3, 16);

class Faturizacao : public RetornoTeste {
protected:
    // Each test starts with bank 341, one default title and an instruction for bank 237,
    // occurrence 6.
    Faturizacao() {
        fx.Banco({{"CODIGO_BANCO", 341}});
        fx.Titulo();
        fx.Instrucao(237, 6, 10, "LIQUIDACAO NORMAL", true);
    }
    void Importa1(Importador imp, const std::vector<std::string>& linhas, int detalhes) {
        cdsRetorno.EmptyDataSet();
        std::vector<std::string> arquivo = linhas;
        arquivo.push_back(Linha({{1, "9"}}));  // the trailer, as the banks send it
        Importa(imp, Arquivo("f.ret", arquivo));
        // ASSERT_EQ only ends this helper; the calling test keeps running and checks rows that may
        // not exist. Log() is printed on failure.
        ASSERT_EQ(Linhas(), detalhes) << Log();
    }
    std::string Motivo(int n = 1) { return Coluna(n, "MOTIVO_REJEICAO").AsString(); }
    bool Nulo(int n, const char* c) { return Coluna(n, c).IsNull(); }
};

// TrendBank: account key 1 at 31-40, the title key at 41-55.
std::string Trend(const char* titulo, const char* ocorrencia, const char* resposta, Campos outros = {}) {
    // Trend's record: 63 is the bank's number, 109 the occurrence, 111 its date, 176 a charge, 253
    // the value 100,00, 279 the credit date, 302 the answer code, 395 the sequence.
    Campos c = {{1, "1"},          {31, std::string("0000000001") + titulo}, {63, "TB00000001"},
                {109, ocorrencia}, {111, "150324"},   {176, "0000000000999"},
                {253, "0000000010000"}, {279, "160324"}, {302, resposta}, {395, "000002"}};
    c.insert(c.end(), outros.begin(), outros.end());
    return Linha(c);
}

TEST_F(Faturizacao, TrendBankAnswersAndItsTitleKey) {
    fx.Titulo({{"SEQUENCIAL_TITULO_RECEBER", 7}, {"CODIGO_BANCO", 341}});
    struct Caso {
        const char* ocorrencia;
        const char* resposta;
        const char* texto;
    };
    // Answer texts must match exactly. Occurrence 06 gives none, "3 " with a space is not 03, and
    // 03 with an unknown code 9014 gives an empty text.
    const Caso casos[] = {
        {"03", "0000", "Instrução Aprovada"},
        {"27", "0109", "Códido do registro de detalhe inválido"},
        {"32", "9013", "Título já existente com o código informado"},
        {"06", "0000", ""},
        {"3 ", "0000", ""},
        {"03", "9014", ""},
    };
    // Each import replaces the previous rows, so every case is read from row 1.
    for (const Caso& c : casos) {
        Importa1(ImportaRetornoCobrancaTrendBank, {Trend("000000000000007", c.ocorrencia, c.resposta)}, 1);
        EXPECT_EQ(Motivo(), c.texto) << c.ocorrencia << c.resposta;
    }

    // Pledged account 10, reached only by the third record below through its rewritten account
    // key.
    fx.Conta({{"SEQUENCIAL_CONTA_CORRENTE", 10}, {"NUMERO_CONTA", "10"}, {"COBRANCA_CAUCIONADA", 1}});
    Importa1(ImportaRetornoCobrancaTrendBank,
             {Trend("000000000000007", "06", ""), Trend("000000000000099", "06", ""),
              Trend("000000000000007", "02", "", {{31, "0000000010"}})},
             3);
    // An open title of the company, of any bank, keeps the key; an unknown key gives no title.
    EXPECT_EQ(Coluna(1, "SEQUENCIAL_TITULO_RECEBER").AsFloat(), 7);
    // The 25 characters from 31: account key 1 followed by title key 7.
    EXPECT_EQ(Coluna(1, "SEU_NUMERO").AsString(), "0000000001000000000000007");
    EXPECT_EQ(Coluna(1, "NOSSO_NUMERO").AsString(), "TB00000001");
    EXPECT_EQ(Coluna(2, "SEQUENCIAL_TITULO_RECEBER").AsFloat(), 0);
    // The note names the key as a number, so 000000000000099 appears as 99.
    EXPECT_NE(Coluna(2, "OBS_IMPORTACAO").AsString().find("Chave Tít(99) do arquivo"), std::string::npos);
    // The value at 176 is not read as an expense by TrendBank, so every row's charge is 0.
    for (int n : {1, 2, 3}) EXPECT_DOUBLE_EQ(Coluna(n, "VALOR_DESPESA").AsFloat(), 0) << n;
    // 0000000010000 at 253, with two implied decimals, is 100.
    EXPECT_DOUBLE_EQ(Coluna(2, "VALOR_PAGO").AsFloat(), 100);
    EXPECT_EQ(Coluna(1, "DATA_CREDITO").AsDateTime(), k16Mar);
    EXPECT_EQ(Coluna(3, "DATA_CREDITO").AsDateTime(), k15Mar);  // pledged: the occurrence date
    EXPECT_TRUE(Nulo(1, "CODIGO_EMPRESA_BANCO"));
    // Occurrence 06 moves the bank account. Row 3's occurrence 02 does not.
    EXPECT_EQ(Coluna(1, "EXECUTA_MOV_BANCARIO").AsInteger(), 1);
    EXPECT_TRUE(Nulo(3, "EXECUTA_MOV_BANCARIO"));
}

// Factoring NA: account number at 31-36, the common keys at 38-62.
std::string Na(const char* ocorrencia, const char* credito, const char* motivos) {
    // Na's record: 63 is the bank's number, 176 the charge ("…150" is 1,50), 254 the value, 296
    // the credit date, 319 the reasons, 395 the sequence.
    return Linha({{1, "1"},          {38, "0000000001000000000000001"}, {63, "00000000000000111"},
                  {109, ocorrencia}, {111, "150324"}, {176, "0000000000150"}, {254, "0000000010000"},
                  {296, credito},    {319, motivos}, {395, "000003"}});
}

TEST_F(Faturizacao, FactoringNaCreditDatesAndReasons) {
    const std::string cabecalho = Linha({{1, "02RETORNO"}, {296, "200324"}});
    std::string depois = Na("06", "      ", "");
    // Index 394 is column 395, the sequence, so this line differs from the first only there.
    depois.replace(394, 6, "000005");  // not the same line as the first
    // Traced: a blank credit before the header gives null. After the header "000000" gives the
    // occurrence date 15/03, a blank gives the header's 20/03 and "180324" gives 18/03. The
    // explicit trailer and header give no row.
    Importa1(ImportaRetornoFactoringNa,
             {Na("06", "      ", ""), cabecalho, Na("06", "000000", ""), depois, Na("06", "180324", ""),
              Linha({{1, "9"}})},
             4);
    EXPECT_TRUE(Nulo(1, "DATA_CREDITO"));  // no header read yet
    EXPECT_EQ(Coluna(2, "DATA_CREDITO").AsDateTime(), k15Mar);
    EXPECT_EQ(Coluna(3, "DATA_CREDITO").AsDateTime(), fmt::EncodeDate(2024, 3, 20));
    EXPECT_EQ(Coluna(4, "DATA_CREDITO").AsDateTime(), fmt::EncodeDate(2024, 3, 18));
    EXPECT_DOUBLE_EQ(Coluna(1, "VALOR_DESPESA").AsFloat(), 1.5);
    EXPECT_EQ(Coluna(1, "NOSSO_NUMERO").AsString(), "00000000000000111");
    EXPECT_EQ(Coluna(1, "SEQUENCIAL_TITULO_RECEBER").AsFloat(), 1);
    EXPECT_TRUE(Nulo(1, "EXECUTA_MOV_BANCARIO"));  // 6 does not liquidate for the house

    // A header date that is not one gives no date; the record is read.
    Importa1(ImportaRetornoFactoringNa, {Linha({{1, "02RETORNO"}, {296, "20 324"}}), Na("06", "      ", "")}, 1);
    EXPECT_TRUE(Nulo(1, "DATA_CREDITO"));
    EXPECT_DOUBLE_EQ(Coluna(1, "VALOR_PAGO").AsFloat(), 100);

    struct Caso {
        const char* ocorrencia;
        const char* motivos;
        const char* texto;
    };
    // Reasons at 319 are two-digit codes joined by ", ". "0109" gives two texts, 99 has no text
    // and is dropped, and 06 has text only under occurrence 39.
    const Caso casos[] = {
        {"03", "0109", "CEP Inválido, Título em Cartório"},
        {"03", "0199", "CEP Inválido"},
        {"03", "06", ""},
        {"39", "06", "Nosso Número Inválido"},
        {"03", "36", ""},  // CreditPartners' only
        {"05", "62", ""},
        {"42", "56", ""},
    };
    for (const Caso& c : casos) {
        Importa1(ImportaRetornoFactoringNa, {Na(c.ocorrencia, "160324", c.motivos)}, 1);
        EXPECT_EQ(Motivo(), c.texto) << c.ocorrencia << " " << c.motivos;
    }
    Importa1(ImportaRetornoFactoringNa, {Na("53", "160324", "")}, 1);
    EXPECT_EQ(Coluna(1, "EXECUTA_MOV_BANCARIO").AsInteger(), 1);
}

std::string Credit(const char* identificador, const char* nosso_numero, const char* ocorrencia, const char* motivos) {
    // Company code at 24, title number at 117, identifier at 189, discount at 241 ("…200" is
    // 2,00), credit date at 296, reasons at 378.
    return Linha({{1, "1"},           {24, "004567"},         {38, "SEUNUMERO"},  {63, nosso_numero},
                  {109, ocorrencia},  {111, "150324"},        {117, "NF-99"},     {147, "010424"},
                  {189, identificador}, {241, "0000000000200"}, {254, "0000000010000"}, {296, "160324"},
                  {378, motivos},     {395, "000004"}});
}

TEST_F(Faturizacao, CreditPartnersTitleByIdentifier) {
    fx.Titulo({{"SEQUENCIAL_TITULO_RECEBER", 8}, {"CODIGO_BANCO", 341}, {"IDENTIFICADOR_TITULO_BANCO", 123456}});
    fx.Titulo({{"SEQUENCIAL_TITULO_RECEBER", 9}, {"CODIGO_BANCO", 341}, {"NUMERO_TITULO_BANCO", "00000000000000555"}});
    // Row 1 is found by identifier 123456. Row 2 has a zero identifier and is found by the bank's
    // number 555. Row 3 matches neither.
    Importa1(ImportaRetornoCobrancaCreditPartners,
             {Credit("000123456", "", "06", ""), Credit("000000000", "00000000000000555", "05", "62"),
              Credit("000000000", "77", "03", "3661")},
             3);
    EXPECT_EQ(Coluna(1, "SEQUENCIAL_TITULO_RECEBER").AsFloat(), 8);
    EXPECT_EQ(Coluna(1, "IDENTIFICADOR_TITULO_BANCO").AsString(), "000123456");
    // The code "004567" loses its leading zeros.
    EXPECT_EQ(Coluna(1, "CODIGO_EMPRESA_BANCO").AsString(), "4567");
    EXPECT_EQ(Coluna(1, "SEU_NUMERO").AsString(), "SEUNUMERO");
    EXPECT_TRUE(Nulo(1, "SEQUENCIAL_CONTA_CORRENTE"));
    EXPECT_TRUE(Nulo(1, "SEQUENCIAL_CONTA_ORIGINAL"));
    EXPECT_TRUE(Nulo(1, "VALOR_DESPESA"));
    EXPECT_TRUE(Nulo(1, "EXECUTA_MOV_BANCARIO"));

    EXPECT_EQ(Coluna(2, "SEQUENCIAL_TITULO_RECEBER").AsFloat(), 9);
    // Code 62 under occurrence 05 has a text here, while Factoring NA gives none for it.
    EXPECT_EQ(Motivo(2), "Baixa por ter sido Recomprado");
    EXPECT_EQ(Coluna(2, "EXECUTA_MOV_BANCARIO").AsInteger(), 1);

    // No title: the house's own columns stay as the file gives them.
    EXPECT_EQ(Coluna(3, "SEQUENCIAL_TITULO_RECEBER").AsFloat(), 0);
    EXPECT_EQ(Coluna(3, "NUMERO_TITULO").AsString(), "NF-99");
    EXPECT_DOUBLE_EQ(Coluna(3, "VALOR_DESCONTO").AsFloat(), 2);
    EXPECT_EQ(Coluna(3, "DATA_CREDITO").AsDateTime(), k16Mar);
    // "3661" splits into codes 36 and 61.
    EXPECT_EQ(Motivo(3), "Dados Fiscais Inválidos, CEP sem Suporte para Protesto");
}

TEST_F(Faturizacao, Messages) {
    struct Membro {
        Importador importa;
        const char* nome;
        const char* layout;
    };
    // The file-name message and the layout message can name different houses: Factoring NA and
    // CreditPartners name Bradesco in the first.
    const Membro membros[] = {
        {ImportaRetornoCobrancaTrendBank, "a Factoring TrendBank.", "a Factoring TrendBank."},
        {ImportaRetornoFactoringNa, "o Banco Bradesco.", "o Factoring NA."},
        {ImportaRetornoCobrancaCreditPartners, "o Banco Bradesco.", "o Bradesco."},
    };
    // Every bank expects prefix CB and extension RET, and every account checks them, so "X.RET" is
    // refused.
    tdb.Exec("UPDATE KORVA_FIN.BANCO SET PREFIXO_RETORNO = 'CB', EXTENSAO_RETORNO = 'RET'");
    tdb.Exec("UPDATE KORVA_FIN.CONTA_CORRENTE SET VALIDA_PREFIXO_EXT_RETORNO = 1");
    const std::string recusado = Arquivo("X.RET", {Na("06", "", "")});
    for (const Membro& m : membros) {
        // With an account chosen the name is checked and the import aborts. With none, only the
        // CNAB240 layout raises a message.
        form.ContaCorrenteRetorno = 1;
        usuario.Answer(1, std::string("Nome do arquivo fora do padrão para ") + m.nome +
                              "\rVerifique os prefixos e extensões de retorno, cadastrados no Banco.");
        EXPECT_THROW(Importa(m.importa, recusado), Abort) << m.nome;
        form.ContaCorrenteRetorno = 0;
        usuario.Answer(1, std::string("Layout \"CNAB240\" não disponível para ") + m.layout);
        Importa(m.importa, recusado, kLayoutCNAB240Febraban);
        Importa(m.importa, recusado, kLayoutCNAB444);
        ASSERT_EQ(usuario.Verdict(), "") << m.nome;
    }
    // No import here leaves a row.
    EXPECT_EQ(Linhas(), 0);
}

}  // namespace
}  // namespace korva::teste
