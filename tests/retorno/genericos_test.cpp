// The generic CNAB 400 importers: what each reads from its record, its
// reasons, its messages, and the title key that CitiBank takes from the file.
#include "tests/retorno/retorno_teste.h"

#include "platform/base/format.h"
#include "retorno/importadores.h"

namespace korva::teste {
namespace {

using data::Variant;
using Importador = void (*)(TF_ArquivoRetornoDetalhe**);

const fmt::TDateTime k15Mar = fmt::EncodeDate(2024, 3, 15);
const fmt::TDateTime k17Mar = fmt::EncodeDate(2024, 3, 17);

// Account key 1, title key 1, occurrence 06 of 15/03/2024, charges 1,00 and
// 0,20, 100,00 paid, credit date 16/03/2024 at 296-301, line 2.
std::string Registro(const Campos& outros = {}, std::string ocorrencia = "06") {
    Campos c = {{1, "1"},
                {38, "0000000001000000000000001"},
                {109, ocorrencia},
                {111, "150324"},
                {176, "0000000000100"},
                {189, "0000000000020"},
                {254, "0000000010000"},
                {296, "160324"},
                {395, "000002"}};
    c.insert(c.end(), outros.begin(), outros.end());
    return Linha(c);
}

class Genericos : public RetornoTeste {
protected:
    Genericos() {
        for (int banco : {745, 638, 643, 453, 33, 229, 399, 320, 4}) fx.Banco({{"CODIGO_BANCO", banco}});
        fx.Titulo();
        fx.Instrucao(237, 6, 10, "LIQUIDACAO NORMAL", true);
    }
    void Importa1(Importador imp, const std::vector<std::string>& linhas) {
        cdsRetorno.EmptyDataSet();
        std::vector<std::string> arquivo = linhas;
        arquivo.push_back(Linha({{1, "9"}}));  // the trailer, as the banks send it
        Importa(imp, Arquivo("g.ret", arquivo));
        ASSERT_EQ(Linhas(), static_cast<int>(linhas.size())) << Log();
    }
    bool Nulo(int n, const char* c) { return Coluna(n, c).IsNull(); }
};

TEST_F(Genericos, MessagesOfEachMember) {
    struct Membro {
        Importador importa;
        const char* nome;
        const char* layout;
    };
    const Membro membros[] = {
        {ImportaRetornoCobrancaCitiBank, "CitiBank.", "o CitiBank."},
        {ImportaRetornoCobrancaProsper, "Prosper.", "o Prosper."},
        {ImportaRetornoCobrancaPine, "Pine S/A.", "o Pine S/A."},
        {ImportaRetornoCobrancaRural, "Rural.", "o Rural."},
        {ImportaRetornoCobrancaBanespa, "Santander Banespa.", "o Santander Banespa."},
        {ImportaRetornoCobrancaCruzeiroDoSul, "Cruzeiro do Sul.", "o Banco Cruzeiro do Sul."},
        {ImportaRetornoCobrancaHSBC, "HSBC.", "o HSBC."},
        {ImportaRetornoCobrancaSantander, "Santander.", "o Santander."},
        {ImportaRetornoCobrancaBic, "BIC.", "o Bic."},
        {ImportaRetornoCobrancaBancoNordeste, "Nordeste.", "o Banco Nordeste"},
    };
    const std::string recusado = Arquivo("X.RET", {Registro()});
    const std::string aceito = Arquivo("CB1.RET", {Registro(), Linha({{1, "9"}})});
    for (const Membro& m : membros)
        ConfereMensagens(m.importa, std::string("Nome do arquivo fora do padrão para o Banco ") + m.nome,
                         std::string("Layout \"CNAB240\" não disponível para ") + m.layout, recusado, aceito);
}

// Each member's columns, read from one record that holds a distinct text at
// every position any of them reads.
TEST_F(Genericos, ColumnsOfEachMember) {
    fx.Titulo({{"SEQUENCIAL_TITULO_RECEBER", 2}, {"CODIGO_BANCO", 745}});
    // Bic's credit date (293-298) overlaps the others' (296-301): 12/03/10 and 31/03/24.
    const Campos campos = {{18, "00000000000000012345"}, {63, "ABCDEFGHIJKLMN"}, {117, "SEU0000002"},
                           {127, "NN127134"}, {293, "120310324"}, {386, "170324"}};
    const fmt::TDateTime k31Mar = fmt::EncodeDate(2024, 3, 31);
    const std::string linha = Registro(campos);
    struct Caso {
        Importador importa;
        const char* seu_numero;
        const char* nosso_numero;
        double despesa;
        fmt::TDateTime credito;
        const char* codigo_empresa;  // nullptr: null
        const char* identificacao;   // nullptr: null
    };
    const char* k38 = "0000000001000000000000001";
    const Caso casos[] = {
        {ImportaRetornoCobrancaCitiBank, k38, "CDEFGHIJKLMN", 1.2, k31Mar, "12345", nullptr},
        {ImportaRetornoCobrancaProsper, k38, "ABCDEFGHIJKL", 1.0, k15Mar, "0", nullptr},
        {ImportaRetornoCobrancaPine, "SEU0000002", "ABCDEFGHIJKLMN", 0.2, k17Mar, nullptr, nullptr},
        {ImportaRetornoCobrancaRural, k38, "ABCDEFG", 1.0, k31Mar, nullptr, nullptr},
        {ImportaRetornoCobrancaBanespa, k38, "ABCDEFGH", 1.2, k31Mar, nullptr, "00000000000000012345"},
        {ImportaRetornoCobrancaCruzeiroDoSul, "SEU0000002", "ABCDEFGHIJKL", 1.0, k15Mar, nullptr, nullptr},
        {ImportaRetornoCobrancaHSBC, k38, "ABCDEFGHIJK", 1.0, k15Mar, nullptr, nullptr},
        {ImportaRetornoCobrancaSantander, k38, "ABCDEFGH", 1.2, k31Mar, nullptr, "00000000000000012345"},
        {ImportaRetornoCobrancaBic, k38, "NN127134", 1.2, fmt::EncodeDate(2010, 3, 12), "0", nullptr},
        {ImportaRetornoCobrancaBancoNordeste, k38, "ABCDEFGH", 1.2, k31Mar, nullptr, nullptr},
    };
    for (const Caso& c : casos) {
        Importa1(c.importa, {linha});
        const std::string quem = c.nosso_numero;
        EXPECT_EQ(Coluna(1, "SEU_NUMERO").AsString(), c.seu_numero) << quem;
        EXPECT_EQ(Coluna(1, "NOSSO_NUMERO").AsString(), c.nosso_numero) << quem;
        EXPECT_DOUBLE_EQ(Coluna(1, "VALOR_DESPESA").AsFloat(), c.despesa) << quem;
        EXPECT_DOUBLE_EQ(Coluna(1, "VALOR_PAGO").AsFloat(), 100) << quem;
        EXPECT_EQ(Coluna(1, "DATA_MOVIMENTO").AsDateTime(), k15Mar) << quem;
        EXPECT_EQ(Coluna(1, "DATA_CREDITO").AsDateTime(), c.credito) << quem;
        EXPECT_EQ(Coluna(1, "LINHA").AsFloat(), 2) << quem;
        if (c.codigo_empresa)
            EXPECT_EQ(Coluna(1, "CODIGO_EMPRESA_BANCO").AsString(), c.codigo_empresa) << quem;
        else
            EXPECT_TRUE(Nulo(1, "CODIGO_EMPRESA_BANCO")) << quem;
        if (c.identificacao)
            EXPECT_EQ(Coluna(1, "IDENTIFICACAO_EMPRESA").AsString(), c.identificacao) << quem;
        else
            EXPECT_TRUE(Nulo(1, "IDENTIFICACAO_EMPRESA")) << quem;
    }
}

TEST_F(Genericos, DetailTypesDatesAndLiquidation) {
    // CitiBank and Bic read lines of type 7 and 8 at the detail columns; the others do not.
    std::string sete = Registro(), oito = Registro();
    sete[0] = '7';
    oito[0] = '8';
    for (Importador imp : {ImportaRetornoCobrancaCitiBank, ImportaRetornoCobrancaBic}) Importa1(imp, {sete, oito});
    cdsRetorno.EmptyDataSet();
    usuario.Answer(1, "O arquivo não tem registro de detalhe do leiaute: nenhum foi lido nas 3 linhas do arquivo.");
    Importa(ImportaRetornoCobrancaPine, Arquivo("g.ret", {sete, oito, Linha({{1, "9"}})}));
    EXPECT_EQ(Linhas(), 0);

    // Cruzeiro do Sul credits liquidations only.
    Importa1(ImportaRetornoCobrancaCruzeiroDoSul, {Registro({}, "02"), Registro({}, "06")});
    EXPECT_EQ(Coluna(1, "DATA_MOVIMENTO").AsDateTime(), k15Mar);
    EXPECT_TRUE(Nulo(1, "DATA_CREDITO"));
    EXPECT_EQ(Coluna(2, "DATA_CREDITO").AsDateTime(), k15Mar);

    // Santander's operation date is the occurrence date, null when that is.
    Importa1(ImportaRetornoCobrancaSantander, {Registro(), Registro({{111, "000000"}})});
    EXPECT_EQ(Coluna(1, "DATA_OPERACAO").AsDateTime(), k15Mar);
    EXPECT_TRUE(Nulo(2, "DATA_MOVIMENTO"));
    EXPECT_TRUE(Nulo(2, "DATA_OPERACAO"));

    // A pledged account is credited on the occurrence date by CitiBank, Pine and Bic.
    fx.Conta({{"SEQUENCIAL_CONTA_CORRENTE", 10}, {"NUMERO_CONTA", "10"}, {"COBRANCA_CAUCIONADA", 1}});
    const std::string caucionada = Registro({{38, "0000000010"}, {293, "170324"}, {386, "170324"}});
    for (Importador imp : {ImportaRetornoCobrancaCitiBank, ImportaRetornoCobrancaPine, ImportaRetornoCobrancaBic}) {
        Importa1(imp, {caucionada});
        EXPECT_EQ(Coluna(1, "SEQUENCIAL_CONTA_ORIGINAL").AsFloat(), 10);
        EXPECT_EQ(Coluna(1, "DATA_CREDITO").AsDateTime(), k15Mar);
    }

    // HSBC gives the account lookup the identification "0": an account of the
    // bank whose company code is 0 is found when neither key nor number is.
    fx.Agencia({{"SEQUENCIAL_AGENCIA", 3}, {"CODIGO_BANCO", 399}});
    fx.Conta({{"SEQUENCIAL_CONTA_CORRENTE", 30}, {"SEQUENCIAL_AGENCIA", 3}, {"NUMERO_CONTA", "999"},
              {"CODIGO_EMPRESA_BANCO", "0"}});
    Importa1(ImportaRetornoCobrancaHSBC, {Registro({{38, "0000000000"}})});
    EXPECT_EQ(Coluna(1, "SEQUENCIAL_CONTA_ORIGINAL").AsFloat(), 30);

    // Banespa and Bic liquidate on occurrences 6, 7, 8 and 15 without asking the
    // database; the others ask it, and bank 399 has no occurrence registered.
    struct Caso {
        Importador importa;
        const char* ocorrencia;
        bool liquida;
    };
    const Caso casos[] = {
        {ImportaRetornoCobrancaBanespa, "06", true}, {ImportaRetornoCobrancaBanespa, "09", false},
        {ImportaRetornoCobrancaBic, "15", true},     {ImportaRetornoCobrancaBic, "02", false},
        {ImportaRetornoCobrancaHSBC, "06", false},
    };
    for (const Caso& c : casos) {
        Importa1(c.importa, {Registro({}, c.ocorrencia)});
        EXPECT_EQ(!Nulo(1, "EXECUTA_MOV_BANCARIO"), c.liquida) << c.ocorrencia;
    }
}

TEST_F(Genericos, Reasons) {
    struct Caso {
        Importador importa;
        const char* ocorrencia;
        Campos campo;
        const char* texto;
    };
    const std::string zeros61(61, '0');
    std::string rural = zeros61;
    rural[0] = rural[20] = rural[23] = '1';  // 24 has no text
    std::string nordeste(77, '0');
    nordeste[31] = '1';
    const Caso casos[] = {
        {ImportaRetornoCobrancaCitiBank, "17", {{302, "0122"}}, "Por saldo, Número bancário inválido (pos.63)"},
        {ImportaRetornoCobrancaCitiBank, "02", {{302, "0122"}}, ""},
        {ImportaRetornoCobrancaCitiBank, "06", {{302, "0201"}}, "Por conta, Por saldo"},
        {ImportaRetornoCobrancaCitiBank, "10", {{302, "14  08"}}, "Protestado"},
        {ImportaRetornoCobrancaCitiBank, "15", {{302, "0814"}}, "Em cartório"},
        {ImportaRetornoCobrancaCitiBank, "17", {{302, "1548"}},
         "Caracter stica da cobrança incompleta, Falta Sigla da UF do sacado ( os.350)"},
        {ImportaRetornoCobrancaProsper, "03", {{378, "0102"}}, "-, -"},
        {ImportaRetornoCobrancaProsper, "06", {{378, "0102"}}, ""},
        {ImportaRetornoCobrancaPine, "09", {{302, "0206"}}, "ENTRADA CONFIRMADA, LIQUIDAÇÃO NORMAL"},
        {ImportaRetornoCobrancaPine, "02", {{302, "3204"}, {350, "99"}}, "MOTIVO 04, OUTROS"},
        {ImportaRetornoCobrancaHSBC, "06", {{302, "93"}}, "Liquidação Boca de Caixa."},
        {ImportaRetornoCobrancaHSBC, "03", {{302, "93"}}, ""},
        {ImportaRetornoCobrancaHSBC, "06", {{302, "45"}}, " Título não aceito para compor a carteira de garantias"},
        {ImportaRetornoCobrancaRural, "03", {{334, rural}}, "CÓDIGO MOEDA INVÁLIDO, DATA VENCIMENTO DESCONTO INVÁLIDA"},
        {ImportaRetornoCobrancaRural, "03", {{334, zeros61}}, ""},
        {ImportaRetornoCobrancaBancoNordeste, "03", {{280, nordeste}}, "Falta estado"},
        {ImportaRetornoCobrancaBic, "03", {{135, "08"}}, "Vencimento não validado"},
        {ImportaRetornoCobrancaBic, "03", {{135, "8 "}}, ""},
        {ImportaRetornoCobrancaBanespa, "03", {{302, "01"}}, ""},
    };
    for (const Caso& c : casos) {
        Importa1(c.importa, {Registro(c.campo, c.ocorrencia)});
        EXPECT_EQ(Coluna(1, "MOTIVO_REJEICAO").AsString(), c.texto) << c.ocorrencia << " " << c.campo[0].second;
    }
    // Banespa, Cruzeiro do Sul and Santander keep no reasons at all.
    for (Importador imp : {ImportaRetornoCobrancaBanespa, ImportaRetornoCobrancaCruzeiroDoSul,
                           ImportaRetornoCobrancaSantander}) {
        Importa1(imp, {Registro({{302, "01"}, {378, "01"}})});
        EXPECT_TRUE(Nulo(1, "MOTIVO_REJEICAO"));
    }
}

// CitiBank takes the title key from the file, but only for an open title of
// the company and of its bank; any other key leaves the row without a title
// and is named in the row's note.
TEST_F(Genericos, CitiBankTitleKeyFromTheFile) {
    fx.Titulo({{"SEQUENCIAL_TITULO_RECEBER", 2}, {"CODIGO_BANCO", 745}});
    fx.Titulo({{"SEQUENCIAL_TITULO_RECEBER", 3}, {"CODIGO_BANCO", 745}, {"CODIGO_EMPRESA", 2}});
    fx.Titulo({{"SEQUENCIAL_TITULO_RECEBER", 4}, {"CODIGO_BANCO", 745},
               {"DATA_BAIXA", Variant::FromDateTime(fmt::EncodeDate(2024, 3, 2))}});
    struct Caso {
        const char* chave;
        double titulo;
    };
    const Caso casos[] = {
        {"000000000000002", 2},  // open, of the company, of CitiBank
        {"000000000000001", 0},  // another bank's title
        {"000000000000003", 0},  // another company's
        {"000000000000004", 0},  // written off
        {"000000000000099", 0},  // no such title
    };
    for (const Caso& c : casos) {
        Importa1(ImportaRetornoCobrancaCitiBank, {Registro({{48, c.chave}})});
        EXPECT_EQ(Coluna(1, "SEQUENCIAL_TITULO_RECEBER").AsFloat(), c.titulo) << c.chave;
        const std::string obs = Coluna(1, "OBS_IMPORTACAO").AsString();
        if (c.titulo > 0) {
            EXPECT_EQ(obs.find("do arquivo"), std::string::npos) << obs;
        } else {
            const std::string chave = fmt::FloatToStr(fmt::StrToFloat(c.chave));
            EXPECT_EQ(obs, "Chave Tít(0) não encontrado! Chave Tít(" + chave +
                               ") do arquivo não é de um título em aberto da empresa neste banco.");
            EXPECT_TRUE(Nulo(1, "VALOR_BRUTO"));  // no one's title was settled
        }
    }
}

}  // namespace
}  // namespace korva::teste
