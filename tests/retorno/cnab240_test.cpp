// CNAB 240 returns: the segment T that appends a title's row, the segment U
// that completes it, the batch credit date, the bank's own positions, and the
// segments the reading leaves aside.
#include "tests/retorno/retorno_teste.h"

#include <algorithm>
#include <cctype>

#include "platform/base/format.h"
#include "platform/base/textfile.h"
#include "retorno/importadores.h"

namespace korva::teste {
namespace {

const fmt::TDateTime k15Mar = fmt::EncodeDate(2024, 3, 15);
const fmt::TDateTime k16Mar = fmt::EncodeDate(2024, 3, 16);

std::string Zeros(long long v, std::size_t n) {
    std::string s = std::to_string(v);
    return std::string(n > s.size() ? n - s.size() : 0, '0') + s;
}

std::string Registro240(char tipo, Campos campos) {
    campos.insert(campos.begin(), {1, std::string("2370001") + tipo});
    return Linha(campos, 240);
}
std::string Arquivo240(char tipo) { return Registro240(tipo, {}); }
std::string Lote(const std::string& credito = "20032024") { return Registro240('1', {{200, credito}}); }

struct T {
    long long conta = 1;
    long long titulo = 1;
    std::string ocorrencia = "06";
    std::string nosso_numero = "";
    Campos outros = {};
    std::string Texto() const {
        Campos c = {{14, "T"}, {16, ocorrencia}, {38, nosso_numero}, {106, Zeros(conta, 10) + Zeros(titulo, 15)}};
        c.insert(c.end(), outros.begin(), outros.end());
        return Registro240('3', c);
    }
};

struct U {
    long long pago_centavos = 10500;
    long long despesa_centavos = 150;
    std::string movimento = "15032024";
    std::string credito = "16032024";
    std::string Texto() const {
        return Registro240('3', {{14, "U"},
                                 {78, Zeros(pago_centavos, 15)},
                                 {108, Zeros(despesa_centavos, 15)},
                                 {138, movimento},
                                 {146, credito}});
    }
};

// Every record numbered in its file (columns 9-13), as a bank numbers them:
// no two detail lines are alike.
std::vector<std::string> Numerados(std::vector<std::string> linhas) {
    for (std::size_t i = 0; i < linhas.size(); ++i) linhas[i].replace(8, 5, Zeros(static_cast<long long>(i + 1), 5));
    return linhas;
}

std::string SemBrancosFinais(std::string l) { return l.erase(l.find_last_not_of(' ') + 1); }

class Cnab240 : public RetornoTeste {
protected:
    Cnab240() {
        fx.Instrucao(237, 6, 10, "LIQUIDACAO NORMAL", true);
        fx.Instrucao(237, 2, 20, "ENTRADA CONFIRMADA", false);
        fx.Titulo();  // title 1 of account 1: 100,00 due 01/03/2024
    }
    // The details in one batch, between the headers and the trailers.
    static std::vector<std::string> NoLote(const std::vector<std::string>& detalhes) {
        std::vector<std::string> l = {Arquivo240('0'), Lote()};
        l.insert(l.end(), detalhes.begin(), detalhes.end());
        l.push_back(Registro240('5', {}));
        l.push_back(Arquivo240('9'));
        return l;
    }
    static std::vector<std::string> Titulos(const std::vector<std::string>& detalhes) {
        return Numerados(NoLote(detalhes));
    }
    // The closing warning's count of the detail records read and dropped.
    static std::string Contagem(std::size_t lidos, std::size_t descartados) {
        return "Registros de detalhe lidos: " + std::to_string(lidos) + "; descartados: " + std::to_string(descartados) +
               ".";
    }
    // Each entry stands in the import's log.
    void NoLog(const std::vector<std::string>& entradas) {
        const std::string log = Log();
        for (const std::string& entrada : entradas)
            EXPECT_NE(log.find(entrada), std::string::npos) << entrada << "\n" << log;
    }
};

TEST_F(Cnab240, OneTitleAsBanksSendIt) {
    const std::vector<std::string> linhas = Titulos({T{.nosso_numero = "00000000111"}.Texto(), U{}.Texto()});
    std::vector<std::string> sem_brancos;
    for (const std::string& l : linhas) sem_brancos.push_back(SemBrancosFinais(l));
    ASSERT_LT(utf8::Length(sem_brancos[3]), 240u);

    // The same file, and a copy whose lines lost their trailing blanks.
    for (const auto& arquivo : {linhas, sem_brancos}) {
        cdsRetorno.EmptyDataSet();
        Importa(ImportaRetornoCobrancaCNAB240, Arquivo("c240.ret", arquivo), kLayoutCNAB240Febraban);
        ASSERT_EQ(Linhas(), 1) << Log();
        EXPECT_EQ(form.ProgressaoImportacao->Position(), 6);
        EXPECT_EQ(form.ProgressaoImportacao->Max(), 6);
        EXPECT_EQ(Coluna(1, "SEU_NUMERO").AsString(), "0000000001000000000000001");
        EXPECT_EQ(Coluna(1, "NOSSO_NUMERO").AsString(), "00000000111");
        EXPECT_EQ(Coluna(1, "SEQUENCIAL_TITULO_RECEBER").AsFloat(), 1);
        EXPECT_EQ(Coluna(1, "SEQUENCIAL_CONTA_CORRENTE").AsFloat(), 1);
        EXPECT_EQ(Coluna(1, "CODIGO_OCORRENCIA").AsFloat(), 6);
        EXPECT_EQ(Coluna(1, "DESCRICAO_OCORRENCIA").AsString(), "LIQUIDACAO NORMAL");
        EXPECT_EQ(Coluna(1, "LINHA").AsFloat(), 1);
        EXPECT_EQ(Coluna(1, "DATA_MOVIMENTO").AsDateTime(), k15Mar);
        EXPECT_EQ(Coluna(1, "DATA_CREDITO").AsDateTime(), k16Mar);
        EXPECT_DOUBLE_EQ(Coluna(1, "VALOR_DESPESA").AsFloat(), 1.5);
        // The completion of the segment U split the amount.
        EXPECT_DOUBLE_EQ(Coluna(1, "VALOR_PAGO").AsFloat(), 105);
        EXPECT_DOUBLE_EQ(Coluna(1, "VALOR_ACRESCIMO").AsFloat(), 5);
        EXPECT_DOUBLE_EQ(Coluna(1, "VALOR_BRUTO").AsFloat(), 100);
        EXPECT_EQ(Coluna(1, "MOTIVO_REJEICAO").AsString(), "");
        EXPECT_FALSE(Coluna(1, "MOTIVO_REJEICAO").IsNull());
        EXPECT_EQ(Coluna(1, "EXECUTA_RET_INSTRUCAO").AsInteger(), 1);
        EXPECT_EQ(Coluna(1, "EXECUTA_MOV_BANCARIO").AsInteger(), 1);
        EXPECT_TRUE(Coluna(1, "DATA_OPERACAO").IsNull());
    }
}

TEST_F(Cnab240, EachSegmentUCompletesOnlyItsOwnSegmentT) {
    // Title 2's completion cannot split its missing value: its segment T is dropped.
    fx.Titulo({{"SEQUENCIAL_TITULO_RECEBER", 2}, {"VALOR", data::Variant()}});
    fx.Titulo({{"SEQUENCIAL_TITULO_RECEBER", 3}});
    const std::string y = Registro240('3', {{14, "Y"}, {78, "999999999999999"}});
    usuario.Answer(1, "Registros de detalhe lidos: 8; descartados: 4.");
    Importa(ImportaRetornoCobrancaCNAB240,
            Arquivo("c240.ret", Titulos({U{.pago_centavos = 1}.Texto(),  // no segment T before it
                                         T{.titulo = 1}.Texto(), y, U{}.Texto(),
                                         T{.titulo = 2}.Texto(), U{.pago_centavos = 2}.Texto(),
                                         T{.titulo = 3, .ocorrencia = "02"}.Texto(), U{.pago_centavos = 0}.Texto(),
                                         U{.pago_centavos = 3}.Texto()})),  // a second U for title 3
            kLayoutCNAB240Febraban);
    ASSERT_EQ(Linhas(), 2) << Log();
    EXPECT_EQ(Coluna(1, "SEQUENCIAL_TITULO_RECEBER").AsFloat(), 1);
    EXPECT_DOUBLE_EQ(Coluna(1, "VALOR_PAGO").AsFloat(), 105);  // the segment Y between was read past
    EXPECT_EQ(Coluna(1, "LINHA").AsFloat(), 1);
    EXPECT_EQ(Coluna(2, "SEQUENCIAL_TITULO_RECEBER").AsFloat(), 3);
    EXPECT_DOUBLE_EQ(Coluna(2, "VALOR_PAGO").AsFloat(), 0);
    EXPECT_EQ(Coluna(2, "LINHA").AsFloat(), 3);  // titles are counted, not lines
    EXPECT_TRUE(Coluna(2, "EXECUTA_MOV_BANCARIO").IsNull());

    const std::string log = Log();
    for (int linha : {3, 7, 8, 11})
        EXPECT_NE(log.find("ImportaRetornoCobrancaCNAB240: registro descartado - arquivo " + form.NomeArquivoRetorno +
                           ", linha " + std::to_string(linha) + ":"),
                  std::string::npos)
            << linha << "\n" << log;
    EXPECT_NE(log.find("segmento U sem o seu segmento T"), std::string::npos);
}

// The row a segment T posts holds no amount and no dates: when its segment U
// is dropped, the T goes with it, or the title would be settled at zero.
TEST_F(Cnab240, AFailingSegmentUTakesItsSegmentTWithIt) {
    fx.Titulo({{"SEQUENCIAL_TITULO_RECEBER", 2}});
    fx.Instrucao(341, 6, 10, "LIQUIDACAO NORMAL", true);
    const std::string garbled = Linha({{1, U{}.Texto()}, {78, "00000000001O500"}}, 240);
    struct Caso {
        double banco;
        std::string u;
        std::string erro;  // the U's log entry
    };
    const Caso casos[] = {
        {237, garbled, "Valor das colunas 78-92 com caracteres que não são dígitos"},
        {341, garbled, "Valor das colunas 78-92"},  // bank 341 flags the liquidation at the T
        {237, U{.pago_centavos = 6660}.Texto(), "recusado"},  // its Post fails
    };
    cdsRetorno.BeforePost = [](data::DataSet& ds) {
        if (ds.FieldByName("VALOR_PAGO").AsFloat() == 66.6) throw Error("recusado");
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << c.banco << " " << c.erro);
        cdsRetorno.EmptyDataSet();
        std::filesystem::remove_all(pasta / "log");
        form.CodigoBancoRetorno = c.banco;
        usuario.Answer(1, "Registros de detalhe lidos: 4; descartados: 2.");
        Importa(ImportaRetornoCobrancaCNAB240,
                Arquivo("c240.ret", Titulos({T{}.Texto(), c.u, T{.titulo = 2}.Texto(), U{}.Texto()})),
                kLayoutCNAB240Febraban);
        ASSERT_EQ(Linhas(), 1) << Log();
        EXPECT_EQ(Coluna(1, "SEQUENCIAL_TITULO_RECEBER").AsFloat(), 2);
        EXPECT_DOUBLE_EQ(Coluna(1, "VALOR_PAGO").AsFloat(), 105);
        EXPECT_EQ(Coluna(1, "LINHA").AsFloat(), 2);
        NoLog({"linha 4: " + c.erro, "linha 3: o seu segmento U, da linha 4, foi descartado"});
        ASSERT_EQ(usuario.Verdict(), "");
    }
    cdsRetorno.BeforePost = nullptr;
}

// A title without a discount: the host stores its percentage as a null. The
// segment T's completion, with no movement date yet, reads it; a null is no
// discount, and the row stays. A percentage that is no number still cancels.
TEST_F(Cnab240, ATitleWithoutADiscountPercentageKeepsItsRow) {
    fx.Titulo({{"SEQUENCIAL_TITULO_RECEBER", 2}, {"DESCONTO", data::Variant()}});
    fx.Titulo({{"SEQUENCIAL_TITULO_RECEBER", 3}, {"DESCONTO", "x"}});
    usuario.Answer(1, "Registros de detalhe lidos: 4; descartados: 2.");
    Importa(ImportaRetornoCobrancaCNAB240,
            Arquivo("c240.ret", Titulos({T{.titulo = 2}.Texto(), U{}.Texto(), T{.titulo = 3}.Texto(), U{}.Texto()})),
            kLayoutCNAB240Febraban);
    ASSERT_EQ(Linhas(), 1) << Log();
    EXPECT_EQ(Coluna(1, "SEQUENCIAL_TITULO_RECEBER").AsFloat(), 2);
    EXPECT_EQ(Coluna(1, "DESCRICAO_OCORRENCIA").AsString(), "LIQUIDACAO NORMAL");
    EXPECT_DOUBLE_EQ(Coluna(1, "VALOR_PAGO").AsFloat(), 105);
    EXPECT_DOUBLE_EQ(Coluna(1, "VALOR_DESCONTO").AsFloat(), 0);
    EXPECT_DOUBLE_EQ(Coluna(1, "VALOR_ACRESCIMO").AsFloat(), 5);
    EXPECT_DOUBLE_EQ(Coluna(1, "VALOR_BRUTO").AsFloat(), 100);
    EXPECT_NE(Log().find("linha 5: 'x' não é um valor numérico válido"), std::string::npos) << Log();
}

// A segment U completes only the segment T pending in its batch, numbered
// one past the record right before it (the T, or a segment between them).
// Out of that order it would carry its amount to another title, or leave a
// title settled at zero: the U goes, and the T it does not complete with it.
TEST_F(Cnab240, SegmentsOutOfOrderPutNoAmountOnAnotherTitle) {
    fx.Titulo({{"SEQUENCIAL_TITULO_RECEBER", 2}});
    fx.Titulo({{"SEQUENCIAL_TITULO_RECEBER", 3}});
    fx.Instrucao(341, 6, 10, "LIQUIDACAO NORMAL", true);
    // A segment with its batch and its number in the batch.
    const auto no = [](std::string linha, const char* lote, long long registro) {
        return linha.replace(3, 4, lote).replace(8, 5, Zeros(registro, 5));
    };
    const auto t = [&](long long titulo, long long registro, const char* lote = "0001") {
        return no(T{.titulo = titulo}.Texto(), lote, registro);
    };
    const auto u = [&](long long pago, long long registro, const char* lote = "0001") {
        return no(U{.pago_centavos = pago}.Texto(), lote, registro);
    };
    const auto y = [&](long long registro, const char* lote = "0001") {
        return no(Registro240('3', {{14, "Y"}}), lote, registro);
    };
    struct Caso {
        const char* como;
        std::vector<std::string> detalhes;  // the last title always in order: 30,00 for title 3
        int descartados;
        std::vector<std::string> log;
    };
    const Caso casos[] = {
        {"T1 T2 U1 U2", {t(1, 1), t(2, 3), u(1000, 2), u(2000, 4), t(3, 5), u(3000, 6)}, 4,
         {"linha 3: segmento T sem o seu segmento U",
          "linha 4: o segmento U da linha 5 (lote 0001, registro 00002) não é o seu (lote 0001, registro 00003)",
          "linha 5: segmento U fora de ordem (lote 0001, registro 00002): o segmento T antes dele, da linha 4, é o "
          "lote 0001, registro 00003",
          "linha 6: segmento U sem o seu segmento T"}},
        {"U U T", {u(1000, 2), u(2000, 4), t(1, 1), t(3, 5), u(3000, 6)}, 3,
         {"linha 3: segmento U sem o seu segmento T", "linha 4: segmento U sem o seu segmento T",
          "linha 5: segmento T sem o seu segmento U"}},
        {"a U of another batch", {t(1, 1), u(1000, 2, "0002"), t(3, 5), u(3000, 6)}, 2,
         {"linha 3: o segmento U da linha 4 (lote 0002, registro 00002) não é o seu (lote 0001, registro 00001)",
          "linha 4: segmento U fora de ordem"}},
        {"a U numbered past its T", {t(1, 1), u(1000, 3), t(3, 5), u(3000, 6)}, 2,
         {"linha 3: o segmento U da linha 4", "linha 4: segmento U fora de ordem"}},
        // A segment between them: the U follows that record.
        {"T Y U, the U numbered past the Y", {t(1, 1), y(2), u(1000, 4), t(3, 5), u(3000, 6)}, 2,
         {"linha 3: o segmento U da linha 5 (lote 0001, registro 00004) não é o seu (lote 0001, registro 00001)",
          "linha 5: segmento U fora de ordem (lote 0001, registro 00004): o segmento T antes dele, da linha 3, é o "
          "lote 0001, registro 00001, e o registro antes dele, da linha 4, é o lote 0001, registro 00002"}},
        {"T Y U, the U numbered one past its T", {t(1, 1), y(2), u(1000, 2), t(3, 5), u(3000, 6)}, 2,
         {"linha 3: o segmento U da linha 5", "linha 5: segmento U fora de ordem"}},
        {"T Y U, the Y of another batch", {t(1, 1), y(2, "0002"), u(1000, 3), t(3, 5), u(3000, 6)}, 2,
         {"linha 3: o segmento U da linha 5",
          "linha 5: segmento U fora de ordem (lote 0001, registro 00003): o segmento T antes dele, da linha 3, é o "
          "lote 0001, registro 00001, e o registro antes dele, da linha 4, é o lote 0002, registro 00002"}},
    };
    for (double banco : {237, 341}) {  // bank 341 flags the liquidation at the T
        form.CodigoBancoRetorno = banco;
        for (const Caso& c : casos) {
            SCOPED_TRACE(testing::Message() << c.como << ", bank " << banco);
            cdsRetorno.EmptyDataSet();
            std::filesystem::remove_all(pasta / "log");
            // The closing count leaves the segments the layout does not read aside.
            const auto lidos = std::count_if(c.detalhes.begin(), c.detalhes.end(),
                                             [](const std::string& l) { return l[13] == 'T' || l[13] == 'U'; });
            usuario.Answer(1, Contagem(static_cast<std::size_t>(lidos), c.descartados));
            Importa(ImportaRetornoCobrancaCNAB240, Arquivo("c240.ret", NoLote(c.detalhes)), kLayoutCNAB240Febraban);
            ASSERT_EQ(Linhas(), 1) << Log();
            EXPECT_EQ(Coluna(1, "SEQUENCIAL_TITULO_RECEBER").AsFloat(), 3);
            EXPECT_DOUBLE_EQ(Coluna(1, "VALOR_PAGO").AsFloat(), 30);
            NoLog(c.log);
            ASSERT_EQ(usuario.Verdict(), "");
        }
    }
}

// A file whose records the layout does not know (the demo file with its
// segment letters in lower case) reads nothing, and says so.
TEST_F(Cnab240, AFileOfNoRecordOfTheLayoutWarns) {
    const TextFileReader demo(std::string(KORVA_DEMO_RETORNO) + "/ITACNAB240.RET");
    std::vector<std::string> l;
    for (std::size_t i = 0; i < demo.LineCount(); ++i) {
        std::string linha = demo.Line(i);
        if (linha[7] == '3') linha[13] = static_cast<char>(std::tolower(static_cast<unsigned char>(linha[13])));
        l.push_back(linha);
    }
    form.CodigoBancoRetorno = 341;
    usuario.Answer(1, "O arquivo não tem registro de detalhe do leiaute: nenhum foi lido nas " +
                          std::to_string(l.size()) + " linhas do arquivo.");
    Importa(ImportaRetornoCobrancaCNAB240, Arquivo("ITACNAB240.RET", l), kLayoutCNAB240Febraban);
    EXPECT_EQ(Linhas(), 0);
    ASSERT_EQ(usuario.Verdict(), "");
}

TEST_F(Cnab240, PledgedAccountCreditDates) {
    fx.Conta({{"SEQUENCIAL_CONTA_CORRENTE", 10}, {"NUMERO_CONTA", "10"}, {"COBRANCA_CAUCIONADA", 1}});
    const T t{.conta = 10};
    std::vector<std::string> l = {Arquivo240('0'), Lote("20032024"),
                                  t.Texto(), U{.movimento = "00000000", .credito = "18032024"}.Texto(),
                                  t.Texto(), U{.credito = "18032024"}.Texto(),
                                  T{}.Texto(), U{.movimento = "00000000", .credito = "18032024"}.Texto(),
                                  Lote("00000000"),
                                  t.Texto(), U{.movimento = "00000000", .credito = "18032024"}.Texto(),
                                  Lote("31022024"),
                                  t.Texto(), U{.movimento = "00000000", .credito = "00000000"}.Texto(),
                                  Lote("2003 024"),  // garbled: the segment's own date stands
                                  t.Texto(), U{.movimento = "00000000", .credito = "18032024"}.Texto(),
                                  Arquivo240('9')};
    Importa(ImportaRetornoCobrancaCNAB240, Arquivo("c240.ret", Numerados(l)), kLayoutCNAB240Febraban);
    ASSERT_EQ(Linhas(), 6) << Log();
    EXPECT_EQ(Coluna(1, "DATA_CREDITO").AsDateTime(), fmt::EncodeDate(2024, 3, 20));  // the batch's
    EXPECT_EQ(Coluna(2, "DATA_CREDITO").AsDateTime(), k15Mar);                        // the occurrence's
    EXPECT_EQ(Coluna(3, "DATA_CREDITO").AsDateTime(), fmt::EncodeDate(2024, 3, 18));  // not pledged
    EXPECT_EQ(Coluna(4, "DATA_CREDITO").AsDateTime(), fmt::EncodeDate(2024, 3, 18));  // batch without a date
    EXPECT_TRUE(Coluna(5, "DATA_CREDITO").IsNull());                                  // no date anywhere
    EXPECT_TRUE(Coluna(5, "DATA_MOVIMENTO").IsNull());
    EXPECT_EQ(Coluna(6, "DATA_CREDITO").AsDateTime(), fmt::EncodeDate(2024, 3, 18));
    EXPECT_DOUBLE_EQ(Coluna(6, "VALOR_PAGO").AsFloat(), 105);
}

TEST_F(Cnab240, PositionsAndLiquidationByBankAndItem) {
    for (int banco : {341, 756}) {
        fx.Banco({{"CODIGO_BANCO", banco}, {"NOME", "BANCO"}});
        fx.Agencia({{"SEQUENCIAL_AGENCIA", banco}, {"CODIGO_BANCO", banco}});
        fx.Conta({{"SEQUENCIAL_CONTA_CORRENTE", banco}, {"SEQUENCIAL_AGENCIA", banco}, {"NUMERO_CONTA", "54321"}});
    }
    // Account key 0: the account is found by its number, at 24-35 or at 31-35.
    const Campos numeros = {{24, "000000054321"}, {38, "AAABBBCCCDDDEEEFFFGG"}};
    auto titulo = [&](const std::string& ocorrencia) {
        return T{.conta = 0, .titulo = 1, .ocorrencia = ocorrencia, .outros = numeros}.Texto();
    };
    const std::string arquivo =
        Arquivo("c240.ret", Titulos({titulo("06"), U{}.Texto(), titulo("08"), U{}.Texto(), titulo("25"), U{}.Texto(),
                                     titulo("02"), U{}.Texto()}));
    struct Caso {
        void (*procedimento)(TF_ArquivoRetornoDetalhe**);
        double banco;
        int item;
        std::string nosso_numero;
        double conta;
        std::vector<int> liquida;  // of the occurrences 06, 08, 25, 02
    };
    const Caso casos[] = {
        {ImportaRetornoCobrancaCNAB240, 237, kLayoutCNAB240Febraban, "AAABBBCCCDDDEEEFFFGG", 1, {1, 0, 1, 0}},
        {ImportaRetornoCobrancaCNAB240, 341, kLayoutCNAB240Febraban, "BBBCCCDDD", 341, {1, 1, 1, 0}},
        {ImportaRetornoCobrancaCNAB240, 341, kLayoutCNAB400, "DDDEEEFFFGG", 341, {1, 1, 1, 0}},
        {ImportaRetornoCobrancaCNAB240, 237, kLayoutCNAB400, "DDDEEEFFFGG", 1, {1, 0, 1, 0}},
        {ImportaRetornoCobrancaSicoob, 237, kLayoutCNAB240Febraban, "AAABBBCCCDDDEEEFFFGG", 756, {1, 0, 0, 0}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << c.banco << " item " << c.item);
        cdsRetorno.EmptyDataSet();
        form.CodigoBancoRetorno = c.banco;
        Importa(c.procedimento, arquivo, c.item);
        ASSERT_EQ(Linhas(), 4) << Log();
        for (int n = 1; n <= 4; ++n) {
            EXPECT_EQ(Coluna(n, "NOSSO_NUMERO").AsString(), c.nosso_numero);
            EXPECT_EQ(Coluna(n, "SEQUENCIAL_CONTA_CORRENTE").AsFloat(), c.conta);
            EXPECT_EQ(Coluna(n, "EXECUTA_MOV_BANCARIO").AsInteger(), c.liquida[static_cast<std::size_t>(n - 1)]) << n;
        }
    }
}

// The rules of every return file, on CNAB 240: a line longer than 240, a
// repeated line and an amount or date that is not digits drop their record.
TEST_F(Cnab240, RecordsThatCannotBeReadAsSentAreDropped) {
    fx.Titulo({{"SEQUENCIAL_TITULO_RECEBER", 2}});
    std::vector<std::string> l = Titulos({T{}.Texto(), U{}.Texto(), T{.titulo = 2}.Texto(),
                                          U{.movimento = "15O32024"}.Texto(), T{.titulo = 2}.Texto()});
    l[3] += "X";  // 241 characters
    l[6] = l[4];  // the same segment T twice
    usuario.Answer(1, "Registros de detalhe lidos: 5; descartados: 5.");
    Importa(ImportaRetornoCobrancaCNAB240, Arquivo("c240.ret", l), kLayoutCNAB240Febraban);
    // Title 1's U was never read, title 2's failed: each T goes with its U.
    ASSERT_EQ(Linhas(), 0) << Log();
    NoLog({"linha 4: o registro tem 241 caracteres, o leiaute tem 240", "linha 3: segmento T sem o seu segmento U",
           "linha 6: Data das colunas 138-145 com caracteres que não são dígitos",
           "linha 5: o seu segmento U, da linha 6, foi descartado", "linha 7: registro repetido"});
}

// A segment is read only when its line reaches the last column its reading
// uses: a line cut inside a field would give that field its part that exists.
// Right-trimmed lines that reach it are read with their blanks.
TEST_F(Cnab240, CutSegmentsAreDropped) {
    const std::string u = Linha({{1, U{.pago_centavos = 11001}.Texto()}, {154, std::string(80, '7')}}, 240);
    const std::string t = T{}.Texto();
    auto corta = [](const std::string& l, std::size_t n) { return l.substr(0, n); };
    struct Caso {
        void (*procedimento)(TF_ArquivoRetornoDetalhe**);
        std::vector<std::string> detalhes;
        int lidos, descartados;
        double pago;  // of the one row, or -1 for none
        std::vector<std::string> log;
    };
    const Caso casos[] = {
        // Cut at column 88: the rest of the segment arrives as a line of its own.
        {ImportaRetornoCobrancaCNAB240, {t, corta(u, 87), u.substr(87)}, 2, 2, -1,
         {"linha 4: o registro tem 87 caracteres e a sua leitura vai até a coluna 153",
          "linha 3: segmento T sem o seu segmento U"}},
        {ImportaRetornoCobrancaSicoob, {t, corta(u, 87), u.substr(87)}, 2, 2, -1,
         {"linha 4: o registro tem 87 caracteres e a sua leitura vai até a coluna 153"}},
        {ImportaRetornoCobrancaCNAB240, {t, corta(u, 152)}, 2, 2, -1, {"linha 4: o registro tem 152 caracteres"}},
        {ImportaRetornoCobrancaCNAB240, {corta(t, 129), u}, 2, 2, -1,
         {"linha 3: o registro tem 129 caracteres e a sua leitura vai até a coluna 130",
          "linha 4: pertence ao registro da linha 3, descartado"}},
        {ImportaRetornoCobrancaCNAB240, {corta(t, 130), corta(u, 153)}, 2, 0, 110.01, {}},
        {ImportaRetornoCobrancaCNAB240, {t, corta(u, 213)}, 2, 0, 110.01, {}},
        {ImportaRetornoCobrancaSicoob, {t, corta(u, 233)}, 2, 0, 110.01, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << c.detalhes[0].size() << " " << c.detalhes[1].size());
        cdsRetorno.EmptyDataSet();
        std::filesystem::remove_all(pasta / "log");
        if (c.descartados > 0)
            usuario.Answer(1, Contagem(c.lidos, c.descartados));
        Importa(c.procedimento, Arquivo("c240.ret", Titulos(c.detalhes)), kLayoutCNAB240Febraban);
        ASSERT_EQ(Linhas(), c.pago < 0 ? 0 : 1) << Log();
        if (c.pago >= 0) {
            EXPECT_DOUBLE_EQ(Coluna(1, "VALOR_PAGO").AsFloat(), c.pago);
            EXPECT_EQ(Coluna(1, "DATA_CREDITO").AsDateTime(), k16Mar);
        }
        NoLog(c.log);
        ASSERT_EQ(usuario.Verdict(), "");
    }

    // A download cut in its last segment U: no trailer, and that title dropped.
    std::vector<std::string> l = Titulos({t, u, T{.titulo = 1, .ocorrencia = "02"}.Texto(), u});
    l.resize(6);
    l[5] = corta(l[5], 150);
    usuario.Answer(1, "O arquivo não tem o registro trailer: pode estar incompleto.\r"
                      "Registros de detalhe lidos: 4; descartados: 2.");
    cdsRetorno.EmptyDataSet();
    Importa(ImportaRetornoCobrancaCNAB240, Arquivo("c240.ret", l), kLayoutCNAB240Febraban);
    ASSERT_EQ(Linhas(), 1) << Log();
    EXPECT_DOUBLE_EQ(Coluna(1, "VALOR_PAGO").AsFloat(), 110.01);
    EXPECT_NE(Log().find("linha 5: segmento T sem o seu segmento U"), std::string::npos) << Log();
}

// A segment T posts its row before its segment U comes; when another T, a
// trailer or the end of the file comes first, the row holds no amount and
// would settle nothing right: it is cancelled and the record dropped.
TEST_F(Cnab240, ASegmentTWithoutItsSegmentUIsDropped) {
    fx.Titulo({{"SEQUENCIAL_TITULO_RECEBER", 2}});
    fx.Instrucao(341, 6, 10, "LIQUIDACAO NORMAL", true);
    const std::string t1 = T{}.Texto(), t2 = T{.titulo = 2}.Texto(), u = U{}.Texto();
    struct Caso {
        double banco;
        std::vector<std::string> detalhes;
        bool trailer;
        int linha_t;  // the line of the dropped segment T
        bool marca;   // line 4 behind a byte-order mark
    };
    const Caso casos[] = {
        {237, {t1, t2, u}, true, 3, false},      // another T
        {341, {t1, t2, u}, true, 3, false},      // bank 341 flags the liquidation at the T
        {237, {t2, u, t1}, true, 5, false},      // the batch trailer
        {237, {t2, u, t1}, false, 5, false},     // the end of the file
        {237, {t1, u, t2, u}, true, 3, true},    // a U the reading cannot see
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << c.banco << " line " << c.linha_t << (c.trailer ? "" : " no trailer"));
        cdsRetorno.EmptyDataSet();
        std::filesystem::remove_all(pasta / "log");
        form.CodigoBancoRetorno = c.banco;
        std::vector<std::string> l = Titulos(c.detalhes);
        if (!c.trailer) l.resize(l.size() - 2);
        if (c.marca) l[3] = "\u00EF\u00BB\u00BF" + l[3];  // a UTF-8 mark read as CP1252
        const int lidos = static_cast<int>(c.detalhes.size()) - (c.marca ? 1 : 0);
        const std::string sem_trailer = "O arquivo não tem o registro trailer: pode estar incompleto.\r";
        usuario.Answer(1, (c.trailer ? "" : sem_trailer) + Contagem(static_cast<std::size_t>(lidos), 1));
        Importa(ImportaRetornoCobrancaCNAB240, Arquivo("c240.ret", l), kLayoutCNAB240Febraban);
        ASSERT_EQ(Linhas(), 1) << Log();
        EXPECT_EQ(Coluna(1, "SEU_NUMERO").AsString(), "0000000001000000000000002");
        EXPECT_DOUBLE_EQ(Coluna(1, "VALOR_PAGO").AsFloat(), 105);
        EXPECT_NE(Log().find("linha " + std::to_string(c.linha_t) + ": segmento T sem o seu segmento U"),
                  std::string::npos)
            << Log();
        ASSERT_EQ(usuario.Verdict(), "");
    }
}

// A segment U belongs to the segment T before it: a U repeated after its T
// repeats, and a copy of a T read before opens no record of its own.
TEST_F(Cnab240, ASegmentURepeatsOnlyWithinItsTitle) {
    fx.Titulo({{"SEQUENCIAL_TITULO_RECEBER", 2}});
    const auto numerado = [](std::string linha, long long registro) {
        return linha.replace(8, 5, Zeros(registro, 5));
    };
    const std::string t1 = numerado(T{}.Texto(), 1), u1 = numerado(U{}.Texto(), 2);
    const std::string t2 = numerado(T{.titulo = 2}.Texto(), 3), u2 = numerado(U{}.Texto(), 4);
    usuario.Answer(1, "Registros de detalhe lidos: 7; descartados: 3.");
    Importa(ImportaRetornoCobrancaCNAB240, Arquivo("c240.ret", NoLote({t1, u1, t2, u2, u2, t1, u1})),
            kLayoutCNAB240Febraban);
    ASSERT_EQ(Linhas(), 2) << Log();
    for (int n : {1, 2}) {
        EXPECT_EQ(Coluna(n, "SEQUENCIAL_TITULO_RECEBER").AsFloat(), n);
        EXPECT_DOUBLE_EQ(Coluna(n, "VALOR_PAGO").AsFloat(), 105);
        EXPECT_EQ(Coluna(n, "DATA_MOVIMENTO").AsDateTime(), k15Mar);
    }
    NoLog({"linha 7: registro repetido", "linha 8: registro repetido", "linha 9:"});
}

// A download appended to itself, line by line (every T and U twice) or as a
// whole: each title imports once from its first T and U, every copy is
// dropped as a repeat. The lines of a record that really was dropped still
// go with it.
TEST_F(Cnab240, ADownloadWithEveryLineTwiceImportsEachTitleOnce) {
    fx.Titulo({{"SEQUENCIAL_TITULO_RECEBER", 2}});
    fx.Titulo({{"SEQUENCIAL_TITULO_RECEBER", 3}});
    const std::vector<std::string> uma_vez = Titulos({T{}.Texto(), U{}.Texto(), T{.titulo = 2}.Texto(),
                                                      U{.pago_centavos = 2000}.Texto(), T{.titulo = 3}.Texto(),
                                                      U{.pago_centavos = 3000}.Texto()});
    std::vector<std::string> linha_a_linha, anexado = uma_vez;
    for (const std::string& l : uma_vez) linha_a_linha.insert(linha_a_linha.end(), {l, l});
    anexado.insert(anexado.end(), uma_vez.begin(), uma_vez.end());
    const std::string t_cortado = T{.titulo = 2}.Texto().substr(0, 129);
    struct Caso {
        const char* nome;
        std::vector<std::string> linhas;
        std::vector<double> pagos;  // of the rows, titles 1, 2, 3 in turn
        int lidos, descartados;
        std::vector<std::string> log;  // of the entries, those that tell the case
    };
    const Caso casos[] = {
        {"line by line", linha_a_linha, {105, 20, 30}, 12, 6,
         {"linha 6: registro repetido", "linha 8: registro repetido", "linha 10: registro repetido",
          "linha 12: registro repetido", "linha 14: registro repetido", "linha 16: registro repetido"}},
        {"appended", anexado, {105, 20, 30}, 12, 6,
         {"linha 13: registro repetido", "linha 14: pertence ao registro da linha 13, descartado",
          "linha 17: registro repetido"}},
        // A cut T twice: its U and the U's copy belong to the copy, dropped.
        {"a dropped T", Titulos({T{}.Texto(), U{}.Texto(), t_cortado, t_cortado, U{}.Texto(), U{}.Texto()}),
         {105}, 6, 4, {"linha 7: pertence ao registro da linha 6, descartado",
                       "linha 8: pertence ao registro da linha 6, descartado"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        cdsRetorno.EmptyDataSet();
        std::filesystem::remove_all(pasta / "log");
        usuario.Answer(1, Contagem(c.lidos, c.descartados));
        Importa(ImportaRetornoCobrancaCNAB240, Arquivo("c240.ret", c.linhas), kLayoutCNAB240Febraban);
        ASSERT_EQ(Linhas(), static_cast<int>(c.pagos.size())) << Log();
        for (int n = 1; n <= Linhas(); ++n) {
            EXPECT_EQ(Coluna(n, "SEQUENCIAL_TITULO_RECEBER").AsFloat(), n);
            EXPECT_DOUBLE_EQ(Coluna(n, "VALOR_PAGO").AsFloat(), c.pagos[static_cast<std::size_t>(n - 1)]);
            EXPECT_EQ(Coluna(n, "DATA_MOVIMENTO").AsDateTime(), k15Mar);
        }
        NoLog(c.log);
        ASSERT_EQ(usuario.Verdict(), "");
    }
}

// The demo file of bank 341 (three titles) downloaded twice over: the rows
// are those of the file read once.
TEST_F(Cnab240, TheDemoFileWithEveryLineTwiceGivesItsThreeTitles) {
    const TextFileReader demo(std::string(KORVA_DEMO_RETORNO) + "/ITACNAB240.RET");
    std::vector<std::string> uma_vez, linha_a_linha, anexado;
    for (std::size_t i = 0; i < demo.LineCount(); ++i) uma_vez.push_back(demo.Line(i));
    for (const std::string& l : uma_vez) linha_a_linha.insert(linha_a_linha.end(), {l, l});
    anexado = uma_vez;
    anexado.insert(anexado.end(), uma_vez.begin(), uma_vez.end());
    const auto linhas = [this] {
        std::string out;
        for (int n = 1; n <= Linhas(); ++n) {
            cdsRetorno.SetRecNo(n);
            for (const auto& f : cdsRetorno.Fields()) out += ' ' + f->FieldName() + '=' + f->AsString();
            out += '\n';
        }
        return out;
    };
    form.CodigoBancoRetorno = 341;
    Importa(ImportaRetornoCobrancaCNAB240, Arquivo("ITACNAB240.RET", uma_vez), kLayoutCNAB240Febraban);
    ASSERT_EQ(Linhas(), 3) << Log();
    const std::string esperado = linhas();
    for (const auto& arquivo : {linha_a_linha, anexado}) {
        cdsRetorno.EmptyDataSet();
        usuario.Answer(1, "Registros de detalhe lidos: 12; descartados: 6.");
        Importa(ImportaRetornoCobrancaCNAB240, Arquivo("ITACNAB240.RET", arquivo), kLayoutCNAB240Febraban);
        EXPECT_EQ(linhas(), esperado) << Log();
        ASSERT_EQ(usuario.Verdict(), "");
    }
}

TEST_F(Cnab240, RefusedNamesAndOtherItems) {
    fx.Banco({{"CODIGO_BANCO", 756}, {"NOME", "SICOOB"}});
    tdb.Exec("UPDATE KORVA_FIN.BANCO SET PREFIXO_RETORNO = 'CB', EXTENSAO_RETORNO = 'RET'");
    tdb.Exec("UPDATE KORVA_FIN.CONTA_CORRENTE SET VALIDA_PREFIXO_EXT_RETORNO = 1");
    form.ContaCorrenteRetorno = 1;
    const std::string ruim = Arquivo("XX.RET", Titulos({T{}.Texto(), U{}.Texto()}));
    form.CodigoBancoRetorno = 0;
    usuario.Answer(1, "Nome do arquivo fora do padrão para o Banco 0.\r"
                      "Verifique os prefixos e extensões de retorno, cadastrados no Banco.");
    EXPECT_THROW(Importa(ImportaRetornoCobrancaCNAB240, ruim, kLayoutCNAB240Febraban), Abort);
    usuario.Answer(1, "Nome do arquivo fora do padrão para o Banco do Sicoob.\r"
                      "Verifique os prefixos e extensões de retorno, cadastrados no Banco.");
    EXPECT_THROW(Importa(ImportaRetornoCobrancaSicoob, ruim, kLayoutCNAB400), Abort);

    form.CodigoBancoRetorno = 237;
    const std::string bom = Arquivo("CB0101.RET", Titulos({T{}.Texto(), U{}.Texto()}));
    for (int item : {kLayoutCNAB444, kLayoutCNAB240Autbank, -1}) {
        Importa(ImportaRetornoCobrancaCNAB240, bom, item);
        Importa(ImportaRetornoCobrancaSicoob, bom, item);
    }
    EXPECT_EQ(Linhas(), 0);
    EXPECT_EQ(form.ProgressaoImportacao->Max(), 6);
}

// Sicoob's own CNAB 400 record under item "CNAB 400".
TEST_F(Cnab240, SicoobCnab400) {
    fx.Banco({{"CODIGO_BANCO", 756}, {"NOME", "SICOOB"}});
    fx.Agencia({{"SEQUENCIAL_AGENCIA", 2}, {"CODIGO_BANCO", 756}});
    fx.Conta({{"SEQUENCIAL_CONTA_CORRENTE", 2}, {"SEQUENCIAL_AGENCIA", 2}, {"NUMERO_CONTA", "777"},
              {"COBRANCA_CAUCIONADA", 1}});
    fx.Instrucao(756, 6, 10, "LIQUIDACAO NORMAL", true);
    fx.Titulo({{"SEQUENCIAL_TITULO_RECEBER", 5}, {"CODIGO_BANCO", 756}, {"SEQUENCIAL_CONTA_CORRENTE", 2},
               {"NUMERO_TITULO_BANCO", "12345678901"}});
    auto detalhe = [](const std::string& conta, const std::string& movimento, const std::string& linha) {
        return Linha({{1, "1"}, {32, "000777"}, {38, conta + "000000000000000"}, {63, "12345678901"},
                      {109, "06"}, {111, movimento}, {176, "180324"}, {189, "0000000000250"},
                      {254, "0000000010000"}, {395, linha}});
    };
    const std::string arquivo = Arquivo("s.ret", {Linha({{1, "02RETORNO"}, {95, "200324"}}),
                                                  detalhe("0000000000", "150324", "000007"),
                                                  detalhe("0000000000", "000000", "000009"),
                                                  detalhe("0000000001", "000000", "000011"), Linha({{1, "9"}})});
    form.CodigoBancoRetorno = 756;
    Importa(ImportaRetornoCobrancaSicoob, arquivo, kLayoutCNAB400);
    ASSERT_EQ(Linhas(), 3) << Log();
    EXPECT_EQ(Coluna(1, "SEQUENCIAL_TITULO_RECEBER").AsFloat(), 5);  // by the bank's number
    EXPECT_EQ(Coluna(1, "SEQUENCIAL_CONTA_CORRENTE").AsFloat(), 2);  // by the account number
    EXPECT_EQ(Coluna(1, "NOSSO_NUMERO").AsString(), "12345678901");
    EXPECT_EQ(Coluna(1, "LINHA").AsFloat(), 7);
    EXPECT_DOUBLE_EQ(Coluna(1, "VALOR_DESPESA").AsFloat(), 2.5);
    EXPECT_EQ(Coluna(1, "MOTIVO_REJEICAO").AsString(), "");
    EXPECT_FALSE(Coluna(1, "MOTIVO_REJEICAO").IsNull());
    EXPECT_EQ(Coluna(1, "EXECUTA_MOV_BANCARIO").AsInteger(), 1);
    EXPECT_TRUE(Coluna(1, "CODIGO_EMPRESA_BANCO").IsNull());
    EXPECT_TRUE(Coluna(1, "DATA_OPERACAO").IsNull());
    // Pledged account: the occurrence date, else the header's.
    EXPECT_EQ(Coluna(1, "DATA_CREDITO").AsDateTime(), k15Mar);
    EXPECT_EQ(Coluna(2, "DATA_CREDITO").AsDateTime(), fmt::EncodeDate(2024, 3, 20));
    // Account 1 is not pledged: its own credit date.
    EXPECT_EQ(Coluna(3, "SEQUENCIAL_CONTA_CORRENTE").AsFloat(), 1);
    EXPECT_EQ(Coluna(3, "DATA_CREDITO").AsDateTime(), fmt::EncodeDate(2024, 3, 18));

    // A header date that is not one leaves the record's own: the record is read.
    cdsRetorno.EmptyDataSet();
    Importa(ImportaRetornoCobrancaSicoob,
            Arquivo("s2.ret", {Linha({{1, "02RETORNO"}, {95, "AB CDE"}}), detalhe("0000000000", "000000", "000009"),
                               Linha({{1, "9"}})}),
            kLayoutCNAB400);
    ASSERT_EQ(Linhas(), 1) << Log();
    EXPECT_EQ(Coluna(1, "DATA_CREDITO").AsDateTime(), fmt::EncodeDate(2024, 3, 18));
}

}  // namespace
}  // namespace korva::teste
