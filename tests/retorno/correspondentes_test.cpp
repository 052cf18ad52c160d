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
    c.insert(c.end(), outros.begin(), outros.end());
    return Linha(c);
}

class Correspondentes : public RetornoTeste {
protected:
    Correspondentes() {
        for (int banco : {707, 633, 604, 21, 611, 637, 341}) {
            fx.Banco({{"CODIGO_BANCO", banco}});
            fx.Instrucao(banco, 6, 10, "LIQUIDACAO NORMAL", true);
        }
        fx.Titulo();
    }
    void Importa1(Importador imp, const std::vector<std::string>& linhas) {
        cdsRetorno.EmptyDataSet();
        std::vector<std::string> arquivo = {Linha({{1, "0"}})};
        arquivo.insert(arquivo.end(), linhas.begin(), linhas.end());
        arquivo.push_back(Linha({{1, "9"}}));
        Importa(imp, Arquivo("c.ret", arquivo));
        ASSERT_EQ(Linhas(), static_cast<int>(linhas.size())) << Log();
    }
    bool Nulo(int n, const char* c) { return Coluna(n, c).IsNull(); }
    std::string Motivo(int n) { return Coluna(n, "MOTIVO_REJEICAO").AsString(); }
};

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
    };
    tdb.Exec("UPDATE KORVA_FIN.BANCO SET PREFIXO_RETORNO = 'CB', EXTENSAO_RETORNO = 'RET'");
    tdb.Exec("UPDATE KORVA_FIN.CONTA_CORRENTE SET VALIDA_PREFIXO_EXT_RETORNO = 1");
    const std::string recusado = Arquivo("X.RET", {Registro()});
    const std::string aceito = Arquivo("CB1.RET", {Registro(), Linha({{1, "9"}})});
    for (const Membro& m : membros) {
        cdsRetorno.EmptyDataSet();
        form.ContaCorrenteRetorno = 1;
        usuario.Answer(1, std::string(m.nome) +
                              "\rVerifique os prefixos e extensões de retorno, cadastrados no Banco.");
        EXPECT_THROW(Importa(m.importa, recusado), Abort) << m.nome;
        form.ContaCorrenteRetorno = 0;
        usuario.Answer(1, m.layout);
        Importa(m.importa, aceito, kLayoutCNAB240Febraban);
        Importa(m.importa, aceito, kLayoutCNAB444);
        Importa(m.importa, aceito, kLayoutCNAB240Autbank);
        EXPECT_EQ(Linhas(), 0) << m.nome;
        Importa(m.importa, aceito, kLayoutCNAB400);
        EXPECT_EQ(Linhas(), 1) << m.nome;
        ASSERT_EQ(usuario.Verdict(), "") << m.layout;
    }
}

// Daycoval finds the title by the correspondent's number (63-70); its 10/2018
// layout by the bank's own (95-107), keeping the correspondent's beside it.
TEST_F(Correspondentes, DaycovalNumbersOfBothLayouts) {
    fx.Titulo({{"SEQUENCIAL_TITULO_RECEBER", 2}, {"CODIGO_BANCO", 707}, {"NUMERO_TITULO_BANCO", "00012345"}});
    fx.Titulo({{"SEQUENCIAL_TITULO_RECEBER", 3}, {"CODIGO_BANCO", 707}, {"NUMERO_TITULO_BANCO", "7070707070707"}});
    const std::string linha = Registro({{48, "000000000000000"}, {63, "00012345"}, {95, "7070707070707"}});
    struct Caso {
        Importador importa;
        const char* nosso_numero;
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
        EXPECT_EQ(Coluna(1, "SEQUENCIAL_TITULO_RECEBER").AsFloat(), c.titulo) << c.nosso_numero;
        EXPECT_EQ(Coluna(1, "SEU_NUMERO").AsString(), "0000000001000000000000000");
        EXPECT_DOUBLE_EQ(Coluna(1, "VALOR_DESPESA").AsFloat(), 1.0);  // no second charge
        EXPECT_DOUBLE_EQ(Coluna(1, "VALOR_PAGO").AsFloat(), 100);
        EXPECT_EQ(Coluna(1, "SEQUENCIAL_CONTA_CORRENTE").AsFloat(), 1);
        EXPECT_EQ(Coluna(1, "CODIGO_EMPRESA_BANCO").AsString(), "12345");
        EXPECT_TRUE(Nulo(1, "IDENTIFICACAO_EMPRESA"));
        EXPECT_EQ(Coluna(1, "LINHA").AsFloat(), 2);
        EXPECT_EQ(Coluna(1, "EXECUTA_MOV_BANCARIO").AsInteger(), 1);
    }
}

// Importers that take the credit date from the occurrence date, and those
// that also make it the operation date: a null occurrence date leaves both
// null, never day 0.
TEST_F(Correspondentes, CreditAndOperationDates) {
    struct Caso {
        Importador importa;
        const char* movimento;
        fmt::TDateTime credito;   // 0: null
        fmt::TDateTime operacao;  // 0: null
    };
    const Caso casos[] = {
        {ImportaRetornoCobrancaDaycoval, "150324", k15Mar, 0},
        {ImportaRetornoCobrancaDaycoval, "000000", 0, 0},
        {ImportaRetornoCobrancaDaycovalv102018, "150324", k15Mar, k15Mar},
        {ImportaRetornoCobrancaDaycovalv102018, "000000", 0, 0},
        {ImportaRetornoCobrancaDaycovalv102018, "310224", 0, 0},
    };
    for (const Caso& c : casos) {
        Importa1(c.importa, {Registro({{111, c.movimento}})});
        const std::string quem = c.movimento;
        if (c.credito == 0) {
            EXPECT_TRUE(Nulo(1, "DATA_MOVIMENTO")) << quem;
            EXPECT_TRUE(Nulo(1, "DATA_CREDITO")) << quem;
        } else {
            EXPECT_EQ(Coluna(1, "DATA_MOVIMENTO").AsDateTime(), c.credito) << quem;
            EXPECT_EQ(Coluna(1, "DATA_CREDITO").AsDateTime(), c.credito) << quem;
        }
        if (c.operacao == 0)
            EXPECT_TRUE(Nulo(1, "DATA_OPERACAO")) << quem;
        else
            EXPECT_EQ(Coluna(1, "DATA_OPERACAO").AsDateTime(), c.operacao) << quem;
    }
}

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
    };
    for (const Caso& c : casos) {
        Importa1(c.importa, {Registro(c.campo, c.ocorrencia)});
        EXPECT_EQ(Motivo(1), c.texto) << c.ocorrencia << " " << c.campo[0].second;
        EXPECT_FALSE(Nulo(1, "MOTIVO_REJEICAO"));
    }
}

// A company code or identification written as a number is kept only when
// the row holds exactly the number the file gives: Daycoval's code is then
// left null and its record goes on; the line is logged.
TEST_F(Correspondentes, CompanyCodeTooLongForANumber) {
    struct Caso {
        const char* campo;
        const char* codigo;  // nullptr: null
    };
    const Caso casos[] = {
        {"00000000000000012345", "12345"},
        {"00000999999999999999", "999999999999999"},
        {"00001234567890123456", nullptr},
        {"12345678901234567890", nullptr},
        {"ABCDE", "0"},
        {"", "0"},
    };
    for (const Caso& c : casos) {
        Importa1(ImportaRetornoCobrancaDaycoval, {Registro({{18, std::string(20, ' ')}, {18, c.campo}})});
        if (c.codigo)
            EXPECT_EQ(Coluna(1, "CODIGO_EMPRESA_BANCO").AsString(), c.codigo) << c.campo;
        else
            EXPECT_TRUE(Nulo(1, "CODIGO_EMPRESA_BANCO")) << c.campo;
        EXPECT_EQ(Coluna(1, "SEQUENCIAL_CONTA_CORRENTE").AsFloat(), 1) << c.campo;
    }
    EXPECT_NE(Log().find("12345678901234567890"), std::string::npos) << Log();
}

}  // namespace
}  // namespace korva::teste
