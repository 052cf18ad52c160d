// Title and account lookups against a seeded database: each case is built so
// that only one step can find it, so the answer tells which step did.
#include "tests/retorno/retorno_teste.h"

#include "platform/base/format.h"
#include "platform/db/connection.h"
#include "retorno/consulta.h"

namespace korva::teste {
namespace {

using data::Variant;

class Localiza : public RetornoTeste {
protected:
    // The number the bank prints for a stored number on a wallet the company prints.
    std::string Impresso(const std::string& carteira, const std::string& numero) {
        db::Query q(Global_Library->DBXConnection);
        q.SQL().SetText("SELECT KORVA_FIN.PKG_REMESSA.NUMERO_TITULO_BRADESCO(:C, :N) N FROM DUAL");
        q.ParamByName("C").SetAsString(carteira);
        q.ParamByName("N").SetAsString(numero);
        q.Open();
        return q.FieldByName("N").AsString();
    }
};

// The host's Bradesco number: eleven digits and the check digit, modulo 11
// base 7 over wallet and number (the manual's example: wallet 19, number 2).
TEST_F(Localiza, BradescoPrintedNumberCarriesItsCheckDigit) {
    struct Caso {
        const char *carteira, *numero, *impresso;
    } casos[] = {
        {"19", "00000000002", "000000000028"},
        {"09", "1005", "00000001005P"},  // remainder 1
        {"09", "12345678901", "123456789010"},  // remainder 0
        {"09", "777", "000000007776"},
    };
    for (const Caso& c : casos) EXPECT_EQ(Impresso(c.carteira, c.numero), c.impresso) << c.numero;
}

TEST_F(Localiza, EachTitleStepFindsItsOwnTitle) {
    const Variant baixado = Variant::FromDateTime(fmt::EncodeDate(2024, 1, 10));
    // Wallet 2: the company prints the boletos.
    fx.Carteira({{"CODIGO_CARTEIRA", 2}, {"IMPRIME_BOLETO", 1}});
    fx.Especie({{"ID_ESPECIE_COBRANCA", 2}, {"CODIGO_CARTEIRA", 2}});
    fx.Titulo({{"SEQUENCIAL_TITULO_RECEBER", 10}, {"NUMERO_TITULO_BANCO", "999"}});
    fx.Titulo({{"SEQUENCIAL_TITULO_RECEBER", 20}, {"NUMERO_TITULO_BANCO", "12345"}});
    fx.Titulo({{"SEQUENCIAL_TITULO_RECEBER", 30}, {"NUMERO_TITULO_BANCO", "55555"}, {"CODIGO_BANCO", 1},
               {"BANCO_CORRESPONDENTE", 237}});
    fx.Titulo({{"SEQUENCIAL_TITULO_RECEBER", 40}, {"NUMERO_TITULO_BANCO", "777"}, {"ID_ESPECIE_COBRANCA", 2}});
    fx.Titulo({{"SEQUENCIAL_TITULO_RECEBER", 41}, {"NUMERO_TITULO_BANCO", "888"}, {"ID_ESPECIE_COBRANCA", 2},
               {"DATA_BAIXA", baixado}});
    fx.Titulo({{"SEQUENCIAL_TITULO_RECEBER", 50}, {"NUMERO_TITULO_BANCO", "4242"}, {"DATA_BAIXA", baixado}});
    fx.Titulo({{"SEQUENCIAL_TITULO_RECEBER", 60}, {"IDENTIFICADOR_TITULO_BANCO", 123}});
    // Past what a double holds: a number one apart is another title's.
    fx.Titulo({{"SEQUENCIAL_TITULO_RECEBER", 70}, {"NUMERO_TITULO_BANCO", "12345678901234567890"}});

    const std::string impresso777 = Impresso("09", "777");
    ASSERT_NE(fmt::StrToFloat(impresso777), 777);  // the printed digits are not the stored ones

    struct Caso {
        const char* como;
        std::string nosso_numero;
        double chave, conta, esperado;
    };
    const Caso casos[] = {
        {"by key, whatever the number", "12345", 10, 0, 10},
        {"by digits: zeros and a dash do not matter", "0001234-5", 0, 0, 20},
        {"by digits, under the correspondent bank", "55555", 0, 0, 30},
        {"by the printed number", impresso777, 0, 0, 40},
        {"a settled title is never found by its printed number", Impresso("09", "888"), 0, 0, 0},
        {"by digits without the account", "4242", 0, 99, 50},
        {"a key that no title has falls back to the number", "12345", 777777, 0, 20},
        {"nothing matches", "31313", 0, 0, 0},
        {"a number without digits matches nothing", "ABC", 0, 0, 0},
        {"20 digits, compared whole", "12345678901234567890", 0, 0, 70},
        {"20 digits and leading zeros", "0012345678901234567890", 0, 0, 70},
        {"20 digits one apart match nothing", "12345678901234567891", 0, 0, 0},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(form.LocalizaTitulo(c.nosso_numero, 237, c.chave, c.conta), c.esperado) << c.como;

    EXPECT_EQ(form.LocalizaTituloPorIdentificador(237, 123), 60);
    EXPECT_EQ(form.LocalizaTituloPorIdentificador(237, 0), 0);
    EXPECT_EQ(form.LocalizaTituloPorIdentificador(237, 124), 0);
    EXPECT_GT(usuario.Pumps(), 0);  // the host's progress is painted during the lookups
}

TEST_F(Localiza, AccountStepsAndThePledgedFlag) {
    fx.Banco({{"CODIGO_BANCO", 341}, {"NOME", "ITAU"}});
    fx.Banco({{"CODIGO_BANCO", 748}, {"NOME", "SICREDI"}});
    fx.Agencia({{"SEQUENCIAL_AGENCIA", 2}, {"CODIGO_BANCO", 341}});
    fx.Agencia({{"SEQUENCIAL_AGENCIA", 3}, {"CODIGO_BANCO", 748}});
    // Inactive, of another bank, crediting account 3.
    fx.Conta({{"SEQUENCIAL_CONTA_CORRENTE", 2}, {"SEQUENCIAL_AGENCIA", 2}, {"ATIVA", "N"},
              {"SEQ_CONTA_CREDITO", 3}, {"NUMERO_CONTA", "1"}});
    fx.Conta({{"SEQUENCIAL_CONTA_CORRENTE", 3}, {"SEQUENCIAL_AGENCIA", 2}, {"NUMERO_CONTA", "3"}});
    fx.Conta({{"SEQUENCIAL_CONTA_CORRENTE", 4}, {"NUMERO_CONTA", "0077777"}});
    fx.Conta({{"SEQUENCIAL_CONTA_CORRENTE", 5}, {"NUMERO_CONTA", "5"}, {"CODIGO_EMPRESA_BANCO", "1234"}});
    fx.Conta({{"SEQUENCIAL_CONTA_CORRENTE", 6}, {"NUMERO_CONTA", "6"}, {"CODIGO_EMPRESA_BANCO", "AB12X"}});
    // A check digit that is a letter: comparing it with a number must not fail.
    fx.Conta({{"SEQUENCIAL_CONTA_CORRENTE", 7}, {"NUMERO_CONTA", "8888"}, {"DIGITO", "X"}});
    fx.Conta({{"SEQUENCIAL_CONTA_CORRENTE", 8}, {"NUMERO_CONTA", "9999"}, {"DIGITO", "5"}});
    fx.ContaRetorno({{"SEQUENCIAL_CONTA_CORRENTE", 8}, {"SEQUENCIAL_CONTA_LIQUIDACAO", 1}});
    fx.Conta({{"SEQUENCIAL_CONTA_CORRENTE", 9}, {"SEQUENCIAL_AGENCIA", 3}, {"NUMERO_CONTA", "9"},
              {"CODIGO_CEDENTE", "31415"}});
    fx.Conta({{"SEQUENCIAL_CONTA_CORRENTE", 10}, {"NUMERO_CONTA", "10"}, {"COBRANCA_CAUCIONADA", 1}});
    fx.Conta({{"SEQUENCIAL_CONTA_CORRENTE", 11}, {"NUMERO_CONTA", "11"}});
    fx.ContaRetorno({{"SEQUENCIAL_CONTA_CORRENTE", 11}, {"SEQUENCIAL_CONTA_LIQUIDACAO", 3}});
    fx.ContaRetorno({{"SEQUENCIAL_CONTA_CORRENTE", 11}, {"CARTEIRA_BANCO", 9}, {"SEQUENCIAL_CONTA_LIQUIDACAO", 4}});
    // Codes and numbers of 20 digits, one double apart from none.
    fx.Conta({{"SEQUENCIAL_CONTA_CORRENTE", 12}, {"NUMERO_CONTA", "12345678901234567890"},
              {"CODIGO_EMPRESA_BANCO", "12345678901234567890"}});
    fx.Conta({{"SEQUENCIAL_CONTA_CORRENTE", 13}, {"NUMERO_CONTA", "13"}, {"CODIGO_EMPRESA_BANCO", "12345678901234567891"}});
    fx.Conta({{"SEQUENCIAL_CONTA_CORRENTE", 14}, {"NUMERO_CONTA", "14"}, {"CODIGO_EMPRESA_BANCO", "1234567890123456"}});

    struct Caso {
        const char* como;
        std::string identificacao;
        double chave, banco, numero_conta, carteira;
        double conta, original, caucionada;
    };
    const Caso casos[] = {
        {"by key, inactive and of another bank; its credit account settles", "", 2, 237, 0, 0, 3, 2, 0},
        {"by key, the settlement function names the account", "", 11, 237, 0, 0, 3, 11, 0},
        {"the settlement function by wallet", "", 11, 237, 0, 9, 4, 11, 0},
        {"by account number, leading zeros aside", "", 0, 237, 77777, 0, 4, 4, 0},
        {"by company code as a number", "00000000000000001234", 0, 237, 0, 0, 5, 5, 0},
        {"by a company code of 16 digits as a number", "00001234567890123456", 0, 237, 0, 0, 14, 14, 0},
        {"by company code as text", "AB12X", 0, 237, 0, 0, 6, 6, 0},
        {"by number and digit, past the settlement step", "", 0, 237, 99995, 0, 8, 8, 0},
        {"a letter check digit matches no number", "", 0, 237, 88881, 0, 0, 0, 0},
        {"by assignor code, bank 748 only", "", 0, 748, 31415, 0, 9, 9, 0},
        {"the assignor code is not read for other banks", "", 0, 237, 31415, 0, 0, 0, 0},
        {"the pledged-collection flag", "", 10, 237, 0, 0, 10, 10, 1},
        {"a code longer than a number holds: by text, not by its rounded number", "12345678901234567891", 0, 237, 0,
         0, 13, 13, 0},
        {"an account number longer than a number holds names no account", "", 0, 237, 12345678901234567891.0, 0, 0, 0,
         0},
        {"nothing at all", "", 0, 237, 0, 0, 0, 0, 0},
    };
    for (const Caso& c : casos) {
        double conta = c.chave, original = -1, caucionada = -1;
        form.LocalizaContaCorrente(c.identificacao, conta, c.banco, c.numero_conta, 0, original, caucionada,
                                   c.carteira);
        EXPECT_EQ(conta, c.conta) << c.como;
        EXPECT_EQ(original, c.original) << c.como;
        EXPECT_EQ(caucionada, c.caucionada) << c.como;
    }
}

// An import keeps the answers of its account lookups and of the settlement
// routine, as it writes nothing: they must be the database's all the same.
// A write on the library's connection in the middle ends what the routine
// kept; the next import reads everything again.
TEST_F(Localiza, AnImportKeepsItsAccountAnswersAsLongAsTheyHold) {
    fx.Conta({{"SEQUENCIAL_CONTA_CORRENTE", 11}, {"NUMERO_CONTA", "11"}});
    fx.ContaRetorno({{"SEQUENCIAL_CONTA_CORRENTE", 11}, {"SEQUENCIAL_CONTA_LIQUIDACAO", 3}});
    db::Connection& conexao = Global_Library->DBXConnection;
    auto localiza = [&](double titulo) {
        double conta = 11, original = -1, caucionada = -1;
        form.LocalizaContaCorrente("", conta, 237, 0, titulo, original, caucionada, 0);
        return conta;
    };
    auto liquidacao = [&](const char* muda) {
        conexao.Execute(std::string("UPDATE KORVA_FIN.CONTA_CORRENTE_RETORNO SET SEQUENCIAL_CONTA_LIQUIDACAO = ") +
                        muda + " WHERE SEQUENCIAL_CONTA_CORRENTE = 11");
    };
    {
        const retorno::CacheConsultas consultas;
        const db::ReadTransaction leitura(&conexao);
        EXPECT_EQ(localiza(1), 3);
        EXPECT_EQ(localiza(2), 3);  // another title, the same account and wallet
        liquidacao("4");
        EXPECT_EQ(localiza(3), 4);
    }
    liquidacao("5");
    {
        const retorno::CacheConsultas consultas;
        const db::ReadTransaction leitura(&conexao);
        EXPECT_EQ(localiza(1), 5);
    }
    // Outside an import every call reads.
    liquidacao("6");
    EXPECT_EQ(localiza(1), 6);
    liquidacao("7");
    EXPECT_EQ(localiza(1), 7);
}

TEST_F(Localiza, InstructionsAndBankSettings) {
    fx.Instrucao(237, 6, 10, "LIQUIDACAO NORMAL", true);
    fx.Instrucao(237, 2, 20, "ENTRADA CONFIRMADA", false);
    EXPECT_EQ(form.TrocaInstrucaoRetorno(6, 237), 10);
    EXPECT_EQ(form.TrocaInstrucaoRetorno(99, 237), 0);  // not registered for the bank
    EXPECT_GT(form.InstrucaoLiquidaTitulo(6, 237), 0);
    EXPECT_EQ(form.InstrucaoLiquidaTitulo(2, 237), 0);
    EXPECT_EQ(form.InstrucaoLiquidaTitulo(0, 237), 0);

    tdb.Exec("UPDATE KORVA_FIN.BANCO SET RETORNO_COBRANCA_ELETRONICA = 'S' WHERE CODIGO_BANCO = 237");
    fx.Conta({{"SEQUENCIAL_CONTA_CORRENTE", 2}, {"NUMERO_CONTA", "77A"}});  // not a number: skipped, no failure
    fx.Conta({{"SEQUENCIAL_CONTA_CORRENTE", 3}, {"NUMERO_CONTA", "0777"}, {"RETORNO_COBRANCA_ELETRONICA", " N "}});
    double conta = -1;
    std::string eletronica = "?";
    form.ParametrosRetornoBanco(conta, eletronica, 237, 777);
    EXPECT_EQ(conta, 3);
    EXPECT_EQ(eletronica, "N");
    form.ParametrosRetornoBanco(conta, eletronica, 237, 54321);
    EXPECT_EQ(conta, 1);
    EXPECT_EQ(eletronica, "S");  // the bank's when the account has none
    form.ParametrosRetornoBanco(conta, eletronica, 237, 4);
    EXPECT_EQ(conta, 0);
    EXPECT_EQ(eletronica, "");
}

TEST_F(Localiza, FileNameCheck) {
    tdb.Exec("UPDATE KORVA_FIN.BANCO SET PREFIXO_RETORNO = 'CB', EXTENSAO_RETORNO = 'RET' WHERE CODIGO_BANCO = 237");
    fx.Conta({{"SEQUENCIAL_CONTA_CORRENTE", 2}, {"VALIDA_PREFIXO_EXT_RETORNO", 1}, {"PREFIXO_RETORNO", "BR_"},
              {"EXTENSAO_RETORNO", "TXT"}});
    fx.Conta({{"SEQUENCIAL_CONTA_CORRENTE", 3}, {"VALIDA_PREFIXO_EXT_RETORNO", 0}});
    struct Caso {
        double conta;
        const char* nome;
        bool passa;
    };
    const Caso casos[] = {
        {0, "/x/qualquer", true},          // no account: no check
        {3, "/x/qualquer.doc", true},      // the account does not ask for it
        {2, "/x/cb150324.ret", true},      // both sides compared in upper case
        {2, "/x/XCB150324.RET", false},
        {2, "/x/cb150324", false},         // no extension
        {2, "/x/BR1.txt", true},           // the account's own prefix, "_" any one character
        {2, "/x/B1.txt", false},
        {2, "/x/cb150324.ret  ", true},    // the extension from the trimmed path
        {99, "/x/cb.ret", true},           // an unknown account is checked all the same
        {99, "/x/zz.ret", false},
    };
    for (const Caso& c : casos) {
        form.ContaCorrenteRetorno = c.conta;
        EXPECT_EQ(form.ValidaNomeArquivoRetorno(c.nome, 237), c.passa) << c.conta << " " << c.nome;
    }
    // A null prefix matches every name; a null extension none.
    tdb.Exec("UPDATE KORVA_FIN.BANCO SET PREFIXO_RETORNO = NULL WHERE CODIGO_BANCO = 237");
    form.ContaCorrenteRetorno = 2;
    EXPECT_TRUE(form.ValidaNomeArquivoRetorno("/x/anything.RET", 237));
    tdb.Exec("UPDATE KORVA_FIN.BANCO SET EXTENSAO_RETORNO = NULL WHERE CODIGO_BANCO = 237");
    EXPECT_FALSE(form.ValidaNomeArquivoRetorno("/x/anything.RET", 237));
}

}  // namespace
}  // namespace korva::teste
