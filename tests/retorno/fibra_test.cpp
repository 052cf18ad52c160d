// The Fibra family's returns (Fibra V3, V4 and its first layout, ABC Brasil,
// Indusval): each member's positions, reasons and dates over small files.
#include "tests/retorno/retorno_teste.h"

#include "platform/base/format.h"
#include "retorno/importadores.h"

namespace korva::teste {
namespace {

using Importador = void (*)(TF_ArquivoRetornoDetalhe**);

const fmt::TDateTime k15Mar = fmt::EncodeDate(2024, 3, 15);
const fmt::TDateTime k18Mar = fmt::EncodeDate(2024, 3, 18);
const fmt::TDateTime k20Mar = fmt::EncodeDate(2024, 3, 20);
const fmt::TDateTime kNovoRegistro = fmt::EncodeDate(2001, 1, 1);
const std::string kTrailer = Linha({{1, "9"}});

// One record with a distinct text at every position a member reads: the
// account key 1000 + bank, title key 1; the dates 15/03 (movement), 18/03
// (credit at 386), 20/03 (credit at 296 and at 315).
std::string Registro(int banco, const std::string& ocorrencia, const std::string& movimento,
                     const Campos& outros = {}) {
    Campos c = {{1, "1"},
                {18, "12345678901234567890"},
                {38, "000000" + std::to_string(1000 + banco) + "000000000000001"},
                {63, "NN063071ABC"},
                {95, "BANCO95AAAAA"},
                {108, "7"},
                {109, ocorrencia},
                {111, movimento},
                {176, "0000000000150"},
                {189, "0000000000025"},
                {254, "0000000010000"},
                {267, "0000000000333"},
                {296, "200324"},
                {386, "180324"},
                {395, "000002"}};
    c.insert(c.end(), outros.begin(), outros.end());
    return Linha(c);
}

class Fibra : public RetornoTeste {
protected:
    // The bank, an agency, account 1000 + bank with number 54321, occurrence 06
    // that liquidates, and title 1 of the bank on that account.
    void Banco(int banco) {
        form.CodigoBancoRetorno = banco;
        fx.Banco({{"CODIGO_BANCO", banco}, {"NOME", "BANCO"}});
        fx.Agencia({{"SEQUENCIAL_AGENCIA", 1000 + banco}, {"CODIGO_BANCO", banco}});
        fx.Conta({{"SEQUENCIAL_CONTA_CORRENTE", 1000 + banco}, {"SEQUENCIAL_AGENCIA", 1000 + banco},
                  {"NUMERO_CONTA", "54321"}});
        for (int oc : {3, 6, 15, 16, 17}) fx.Instrucao(banco, oc, 100 + oc, "OCORRENCIA", oc == 6);
        fx.Titulo({{"CODIGO_BANCO", banco}, {"SEQUENCIAL_CONTA_CORRENTE", 1000 + banco}});
    }
    void Importa1(Importador imp, const std::vector<std::string>& linhas) {
        cdsRetorno.EmptyDataSet();
        std::vector<std::string> arquivo = linhas;
        arquivo.push_back(kTrailer);
        Importa(imp, Arquivo("f.ret", arquivo));
        ASSERT_EQ(Linhas(), static_cast<int>(linhas.size())) << Log();
    }
    bool Nulo(int n, const char* c) { return Coluna(n, c).IsNull(); }
    std::string Texto(int n, const char* c) { return Coluna(n, c).AsString(); }
};

TEST_F(Fibra, MessagesOfEachMember) {
    struct Membro {
        Importador importa;
        const char* nome;
        const char* layout;
    };
    const Membro membros[] = {
        {ImportaRetornoCobrancaFibraV3, "o Banco Fibra.", "o Fibra."},
        {ImportaRetornoCobrancaFibraV4, "o Banco Fibra.", "o Fibra."},
        {ImportaRetornoCobrancaFibra, "o Banco Fibra.", "o Fibra."},
        {ImportaRetornoCobrancaAbcBrasil, "o Banco Abc Brasil.", "o Abc Brasil."},
        {ImportaRetornoCobrancaIndusval, "o Indusval.", "o Indusval."},
    };
    const std::string recusado = Arquivo("X.RET", {Registro(224, "06", "150324")});
    const std::string aceito = Arquivo("CB1.RET", {Registro(224, "06", "150324"), kTrailer});
    for (const Membro& m : membros)
        ConfereMensagens(m.importa, std::string("Nome do arquivo fora do padrão para ") + m.nome,
                         std::string("Layout \"CNAB240\" não disponível para ") + m.layout, recusado, aceito);
}

// Version 3's record, and version 4's longer bank number.
TEST_F(Fibra, VersionThreeAndFourRecord) {
    Banco(224);
    // The host's new row carries an operation date of its own, which a record
    // without a movement date must leave alone.
    cdsRetorno.OnNewRecord = [](data::DataSet& ds) { ds.FieldByName("DATA_OPERACAO").SetAsDateTime(kNovoRegistro); };
    const std::vector<std::string> linhas = {Registro(224, "06", "150324"), Registro(224, "06", "000000")};
    for (Importador imp : {ImportaRetornoCobrancaFibraV3, ImportaRetornoCobrancaFibraV4}) {
        Importa1(imp, linhas);
        EXPECT_EQ(Texto(1, "IDENTIFICACAO_EMPRESA"), "12345678901234567890");
        EXPECT_EQ(Texto(1, "SEU_NUMERO"), "0000001224000000000000001");
        EXPECT_EQ(Coluna(1, "SEQUENCIAL_TITULO_RECEBER").AsFloat(), 1);
        EXPECT_EQ(Coluna(1, "SEQUENCIAL_CONTA_CORRENTE").AsFloat(), 1224);
        EXPECT_EQ(Coluna(1, "CARTEIRA_BANCO").AsFloat(), 7);
        EXPECT_EQ(Coluna(1, "CODIGO_OCORRENCIA").AsFloat(), 6);
        EXPECT_TRUE(Nulo(1, "CODIGO_EMPRESA_BANCO"));
        EXPECT_TRUE(Nulo(1, "NOSSO_NUMERO_CORRESPONDENTE"));
        EXPECT_TRUE(Nulo(1, "VALOR_ENCARGOS"));
        // Only 176-188: no second charge is added.
        EXPECT_DOUBLE_EQ(Coluna(1, "VALOR_DESPESA").AsFloat(), 1.5);
        EXPECT_EQ(Coluna(1, "DATA_MOVIMENTO").AsDateTime(), k15Mar);
        EXPECT_EQ(Coluna(1, "DATA_OPERACAO").AsDateTime(), k15Mar);
        EXPECT_EQ(Coluna(1, "DATA_CREDITO").AsDateTime(), k18Mar);
        EXPECT_EQ(Coluna(1, "LINHA").AsFloat(), 2);
        EXPECT_EQ(Coluna(1, "EXECUTA_MOV_BANCARIO").AsInteger(), 1);
        EXPECT_TRUE(Nulo(2, "DATA_MOVIMENTO"));
        EXPECT_EQ(Coluna(2, "DATA_OPERACAO").AsDateTime(), kNovoRegistro);
    }
    EXPECT_EQ(Texto(1, "NOSSO_NUMERO"), "NN063071ABC");
    Importa1(ImportaRetornoCobrancaFibraV3, linhas);
    EXPECT_EQ(Texto(1, "NOSSO_NUMERO"), "NN063071");
}

// Each member's reason field and table, under the occurrence of its record.
TEST_F(Fibra, ReasonsOfEachMember) {
    Banco(224);
    const std::string baixado = "SOLICITAÇÃO DE BAIXA PARA TÍTULO JÁ BAIXADO OU LIQUIDADO";
    const std::string nao_registrado = "SOLICITAÇÃO DE BAIXA PARA TÍTULO NÃO REGISTRADO NO SISTEMA";
    struct Caso {
        Importador importa;
        int campo;
        std::string ocorrencia, codigos, esperado;
    };
    const Caso casos[] = {
        {ImportaRetornoCobrancaFibraV3, 378, "15", "0506", baixado + ", " + nao_registrado},
        {ImportaRetornoCobrancaFibraV3, 378, "06", "0506", ""},
        {ImportaRetornoCobrancaFibraV3, 378, "03", "9904", "Sigla do Estado inválida "},
        {ImportaRetornoCobrancaFibraV4, 378, "16", "AG", "Movimento não permitido – Título à vista ou contra apresentação "},
        {ImportaRetornoCobrancaAbcBrasil, 378, "16", "AG", ""},
        {ImportaRetornoCobrancaAbcBrasil, 378, "03", "AG", "Movimento não permitido - Título à vista ou contra apresentação"},
        {ImportaRetornoCobrancaAbcBrasil, 378, "15", "08", "Solicitação de baixa para título em float"},
        {ImportaRetornoCobrancaFibra, 302, "17", "57", "PRAZO DE VENCIMENTO INFERIOR A 15 DIAS"},
        {ImportaRetornoCobrancaFibra, 302, "03", "57", "ENTRADA REJEITADA - MOTIVO 57"},
        {ImportaRetornoCobrancaFibra, 302, "15", std::string(20, '0') + "01", ""},  // ten codes, no more
        {ImportaRetornoCobrancaFibra, 302, "15", "00000000000000000105", "CARTEIRA/Nº NÚMERO NÃO NUMÉRICO, " + baixado},
        {ImportaRetornoCobrancaIndusval, 334, "06", "51", "Ocorrencia Aceita"},
        {ImportaRetornoCobrancaIndusval, 334, "17", "63", "Data de Emiss?o Invalida"},
        {ImportaRetornoCobrancaIndusval, 334, "03", "  ", ""},
    };
    for (const Caso& c : casos) {
        Importa1(c.importa, {Registro(224, c.ocorrencia, "150324", {{c.campo, c.codigos}})});
        EXPECT_EQ(Texto(1, "MOTIVO_REJEICAO"), c.esperado) << c.ocorrencia << " " << c.codigos;
        EXPECT_FALSE(Nulo(1, "MOTIVO_REJEICAO"));
    }
}

// Fibra's first layout: a shorter identification, no wallet, no operation date,
// the credit date at 296.
TEST_F(Fibra, FirstLayoutRecord) {
    Banco(224);
    Importa1(ImportaRetornoCobrancaFibra, {Registro(224, "06", "150324")});
    EXPECT_EQ(Texto(1, "IDENTIFICACAO_EMPRESA"), "123456789012");
    EXPECT_EQ(Texto(1, "NOSSO_NUMERO"), "NN063071");
    EXPECT_TRUE(Nulo(1, "CARTEIRA_BANCO"));
    EXPECT_TRUE(Nulo(1, "DATA_OPERACAO"));
    EXPECT_EQ(Coluna(1, "DATA_CREDITO").AsDateTime(), k20Mar);
    EXPECT_EQ(Coluna(1, "SEQUENCIAL_CONTA_CORRENTE").AsFloat(), 1224);
}

// ABC Brasil finds the title by its own number at 95-107 and keeps the
// correspondent's at 63-70; the operation date follows the movement's, null
// with it whatever the new row held.
TEST_F(Fibra, AbcBrasilRecord) {
    Banco(246);
    fx.Titulo({{"SEQUENCIAL_TITULO_RECEBER", 2}, {"CODIGO_BANCO", 246}, {"SEQUENCIAL_CONTA_CORRENTE", 1246},
               {"NUMERO_TITULO_BANCO", "0000000000955"}});
    cdsRetorno.OnNewRecord = [](data::DataSet& ds) { ds.FieldByName("DATA_OPERACAO").SetAsDateTime(kNovoRegistro); };
    const Campos sem_chave = {{38, "0000001246000000000000000"}, {95, "0000000000955"}};
    Importa1(ImportaRetornoCobrancaAbcBrasil,
             {Registro(246, "06", "150324", sem_chave), Registro(246, "06", "000000", sem_chave)});
    for (int n : {1, 2}) {
        EXPECT_EQ(Coluna(n, "SEQUENCIAL_TITULO_RECEBER").AsFloat(), 2) << n;
        EXPECT_EQ(Texto(n, "NOSSO_NUMERO"), "0000000000955");
        EXPECT_EQ(Texto(n, "NOSSO_NUMERO_CORRESPONDENTE"), "NN063071");
        EXPECT_EQ(Coluna(n, "CARTEIRA_BANCO").AsFloat(), 7);
        EXPECT_DOUBLE_EQ(Coluna(n, "VALOR_ENCARGOS").AsFloat(), 3.33);
        EXPECT_EQ(Coluna(n, "DATA_CREDITO").AsDateTime(), k18Mar);
        EXPECT_EQ(Texto(n, "IDENTIFICACAO_EMPRESA"), "12345678901234567890");
    }
    EXPECT_EQ(Coluna(1, "DATA_OPERACAO").AsDateTime(), k15Mar);
    EXPECT_TRUE(Nulo(2, "DATA_MOVIMENTO"));
    EXPECT_TRUE(Nulo(2, "DATA_OPERACAO"));
}

// Indusval's 24-digit title key: one a number holds exactly finds its title;
// a longer one is no key, never a rounded one. The account is found by the
// bank number read as the account number; there is no account key.
TEST_F(Fibra, IndusvalKeyAndAccount) {
    Banco(653);
    struct Caso {
        std::string chave;
        double titulo;
    };
    const Caso casos[] = {
        {"000000000000000000000001", 1},
        {"000000000999999999999999", 0},  // 15 digits: a key, of no title
        {"100000000000000000000001", 0},  // 24 digits: no key
        {"000000001000000000000001", 0},  // 16 digits: no key either
    };
    std::vector<std::string> linhas;
    for (const Caso& c : casos)
        linhas.push_back(Registro(653, "06", "150324", {{38, "0" + c.chave}, {63, "00000000000000054321"}, {315, "200324"}}));
    Importa1(ImportaRetornoCobrancaIndusval, linhas);
    for (int n = 1; n <= Linhas(); ++n) {
        const Caso& c = casos[n - 1];
        EXPECT_EQ(Coluna(n, "SEQUENCIAL_TITULO_RECEBER").AsFloat(), c.titulo) << c.chave;
        EXPECT_EQ(Texto(n, "NOSSO_NUMERO"), "00000000000000054321");
        EXPECT_EQ(Coluna(n, "SEQUENCIAL_CONTA_CORRENTE").AsFloat(), 1653) << c.chave;
        EXPECT_EQ(Texto(n, "IDENTIFICACAO_EMPRESA"), "12345678901234567890");
        EXPECT_TRUE(Nulo(n, "CARTEIRA_BANCO"));
        EXPECT_TRUE(Nulo(n, "DATA_OPERACAO"));
        EXPECT_EQ(Coluna(n, "DATA_CREDITO").AsDateTime(), k20Mar);
    }
}

}  // namespace
}  // namespace korva::teste
