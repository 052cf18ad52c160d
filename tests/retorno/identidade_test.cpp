// The rows a return import gives, column by column, for a fixture that takes
// every lookup step: on a database file, with the title query on the host's
// own connection as the host runs it. The expected rows are those the import
// gave before its statements shared a read transaction and kept their fields
// between lines; any change to what a row holds shows here.
#include <fstream>
#include <sstream>

#include "tests/retorno/retorno_teste.h"

#include "platform/base/format.h"
#include "retorno/importadores.h"

namespace korva::teste {
namespace {

// Left-pads the decimal text of v with '0' up to n characters and never cuts it: Zeros(42, 5)
// gives "00042", while Zeros(123456, 5) keeps all six digits.
std::string Zeros(long long v, std::size_t n) {
    std::string s = std::to_string(v);
    return std::string(n > s.size() ? n - s.size() : 0, '0') + s;
}

// Puts the fixed text "2370001" and then the record type at column 1, ahead of the caller's pairs,
// so the type character lands on column 8. Linha then builds the record 240 characters wide.
std::string Registro240(char tipo, Campos campos) {
    campos.insert(campos.begin(), {1, std::string("2370001") + tipo});
    return Linha(campos, 240);
}

class Identidade : public RetornoTeste {
protected:
    // The title lookup runs over the fixture's own connection. host is configured from the test
    // database and opened before qryLocalizaTitulo is pointed at it.
    Identidade() : RetornoTeste(db::TestDatabase::Storage::File) {
        tdb.Configure(host);
        host.Open();
        qryLocalizaTitulo.SetConnection(&host);

        // Occurrences 6, 2 and 9 are registered under code 237. Occurrence 17, which the last
        // title of each file carries, has no instruction here.
        fx.Instrucao(237, 6, 10, "LIQUIDACAO NORMAL", true);
        fx.Instrucao(237, 2, 20, "ENTRADA CONFIRMADA", false);
        fx.Instrucao(237, 9, 30, "BAIXADO", true);
        // Account 2 by its number; account 3 pledged, crediting account 2.
        fx.Conta({{"SEQUENCIAL_CONTA_CORRENTE", 2}, {"NUMERO_CONTA", "0010002"}, {"CODIGO_EMPRESA_BANCO", "4455"}});
        fx.Conta({{"SEQUENCIAL_CONTA_CORRENTE", 3}, {"NUMERO_CONTA", "0010003"}, {"SEQ_CONTA_CREDITO", 2},
                  {"COBRANCA_CAUCIONADA", 1}});
        // Settlement: account 1 any wallet; account 2 by wallet 9 and any other.
        fx.ContaRetorno({{"SEQUENCIAL_CONTA_CORRENTE", 1}, {"SEQUENCIAL_CONTA_LIQUIDACAO", 2},
                         {"CODIGO_HISTORICO", 555}});
        fx.ContaRetorno({{"SEQUENCIAL_CONTA_CORRENTE", 2}, {"CARTEIRA_BANCO", 9}, {"SEQUENCIAL_CONTA_LIQUIDACAO", 3},
                         {"CODIGO_TIPO_BAIXA", 7}});
        fx.ContaRetorno({{"SEQUENCIAL_CONTA_CORRENTE", 2}, {"SEQUENCIAL_CONTA_LIQUIDACAO", 1}});
        // Wallet 2 and species 2 exist for title 4, whose ID_ESPECIE_COBRANCA points at species 2.
        fx.Carteira({{"CODIGO_CARTEIRA", 2}, {"IMPRIME_BOLETO", 1}});
        fx.Especie({{"ID_ESPECIE_COBRANCA", 2}, {"CODIGO_CARTEIRA", 2}, {"CARTEIRA", 2}});

        // Takes the day first and then the month, the reverse of EncodeDate's order; the year is
        // always 2024.
        const auto data = [](int d, int m) { return data::Variant::FromDateTime(fmt::EncodeDate(2024, m, d)); };
        fx.Titulo();
        // Title 2 has a discount of 5 up to 20/03 and an earlier receipt of 20, so its open value
        // is not its face value.
        fx.Titulo({{"SEQUENCIAL_TITULO_RECEBER", 2}, {"DESCONTO", 5.0}, {"DATA_DESCONTO", data(20, 3)}});
        fx.Recebimento({{"SEQUENCIAL_TITULO_RECEBER", 2}, {"VALOR", 20.0}});
        // Only its bank number identifies title 3. The record that reaches it has no account or
        // title key and gives the shorter "333".
        fx.Titulo({{"SEQUENCIAL_TITULO_RECEBER", 3}, {"NUMERO_TITULO_BANCO", "00000000333"}});
        fx.Titulo({{"SEQUENCIAL_TITULO_RECEBER", 4}, {"SEQUENCIAL_CONTA_CORRENTE", 2}, {"ID_ESPECIE_COBRANCA", 2},
                   {"NUMERO_TITULO_BANCO", "44"}, {"DATA_VENCIMENTO", data(30, 3)}});
        // Title 5 is on the pledged account 3 and already has a write-off date.
        fx.Titulo({{"SEQUENCIAL_TITULO_RECEBER", 5}, {"SEQUENCIAL_CONTA_CORRENTE", 3}, {"VALOR", 80.0},
                   {"DATA_BAIXA", data(1, 3)}});
    }

    // Every posted row, each column that holds a value as NAME=text.
    std::string Linhas() {
        std::ostringstream out;
        // Writes one output line per record, reached by its position; the current record is left
        // on the last one.
        for (int n = 1; n <= cdsRetorno.RecordCount(); ++n) {
            cdsRetorno.SetRecNo(n);
            out << n << ':';
            // Null fields are left out, while an empty string still prints as NAME=, so a field
            // that changes between empty and null changes the text.
            for (const auto& f : cdsRetorno.Fields())
                if (!f->IsNull()) out << ' ' << f->FieldName() << '=' << f->AsString();
            out << '\n';
        }
        return out.str();
    }

    // The rows against the expected file; on a difference the rows are
    // written beside it, to be compared.
    void Confere(const std::string& esperado) {
        const std::string caminho = std::string(KORVA_TEST_DATA) + "/" + esperado;
        // A missing expected file reads as empty text, so the comparison fails and the rows are
        // still written out.
        std::ifstream f(caminho, std::ios::binary);
        std::stringstream s;
        s << f.rdbuf();
        const std::string linhas = Linhas();
        if (s.str() == linhas) return;
        // The rows are written under the parent of the test's folder, with the expected file's
        // name. The failure does not stop the test, and it names both paths.
        const std::string obtido = (pasta.parent_path() / esperado).string();
        std::ofstream(obtido, std::ios::binary) << linhas;
        ADD_FAILURE() << "the rows differ from " << caminho << "; they are in " << obtido;
    }

    db::Connection host;
};

TEST_F(Identidade, Cnab400RowsAreTheOnesExpected) {
    const Detalhe linhas[] = {
        {.titulo = 1, .nosso_numero = "00000000111", .pago_centavos = 10500, .linha = 2},
        {.titulo = 2, .pago_centavos = 7500, .linha = 3},
        {.conta = 0, .titulo = 0, .nosso_numero = "333", .linha = 4},
        {.conta = 2, .titulo = 4, .ocorrencia = "09", .pago_centavos = 0, .credito = "", .linha = 5},
        {.conta = 0, .titulo = 4, .linha = 6, .outros = {{31, "010002"}}},
        {.conta = 3, .titulo = 5, .pago_centavos = 8000, .linha = 7},
        {.conta = 2, .titulo = 99, .linha = 8},
        {.conta = 0, .titulo = 0, .nosso_numero = "98765", .linha = 9},
        {.titulo = 1, .ocorrencia = "02", .credito = "000000", .motivos = "0000000000", .linha = 10},
        {.conta = 0, .titulo = 1, .linha = 11, .outros = {{21, "00000000000004455"}}},
        {.conta = 7, .titulo = 3, .ocorrencia = "17", .linha = 12},
    };
    // The header's columns from 380 hold 20/03/24, the credit date taken by records that have none
    // of their own.
    std::vector<std::string> arquivo = {Linha({{1, "02RETORNO"}, {380, "200324"}})};
    for (const Detalhe& d : linhas) arquivo.push_back(d.Texto());
    arquivo.push_back(Linha({{1, "9"}}));
    Importa(ImportaRetornoCobrancaBradesco, Arquivo("CB150301.RET", arquivo));
    Confere("identidade400.txt");
}

TEST_F(Identidade, Cnab240RowsAreTheOnesExpected) {
    // One entry per title. pago is in cents, and both dates are written ddmmyyyy, with "00000000"
    // for none.
    struct Titulo {
        long long conta, titulo;
        std::string ocorrencia, nosso_numero;
        long long pago;
        std::string movimento, credito;
    };
    const Titulo titulos[] = {
        {1, 1, "06", "", 10500, "15032024", "16032024"},
        {1, 2, "06", "", 7500, "15032024", "16032024"},
        {0, 0, "06", "333", 10000, "15032024", "00000000"},
        {2, 4, "09", "", 0, "00000000", "00000000"},
        {3, 5, "06", "", 8000, "00000000", "16032024"},
        {2, 99, "02", "", 0, "15032024", "16032024"},
        {0, 0, "17", "98765", 100, "15032024", "16032024"},
        {1, 1, "02", "", 0, "15032024", "16032024"},
    };
    std::vector<std::string> arquivo = {Registro240('0', {}), Registro240('1', {{200, "20032024"}})};
    int numero = 0;
    for (const Titulo& t : titulos) {
        // Segment T: column 106 holds the account padded to 10 digits and the title padded to 15,
        // so account 1 and title 1 give "0000000001000000000000001". The number at column 9 counts
        // from 1 across both segments, with T and U alternating.
        arquivo.push_back(Registro240('3', {{9, Zeros(++numero, 5)},
                                            {14, "T"},
                                            {16, t.ocorrencia},
                                            {38, t.nosso_numero},
                                            {106, Zeros(t.conta, 10) + Zeros(t.titulo, 15)}}));
        // Segment U: the paid cents in 15 digits (10500 becomes "000000000010500"), and the same
        // 150 at column 108 for every title.
        arquivo.push_back(Registro240('3', {{9, Zeros(++numero, 5)},
                                            {14, "U"},
                                            {78, Zeros(t.pago, 15)},
                                            {108, Zeros(150, 15)},
                                            {138, t.movimento},
                                            {146, t.credito}}));
    }
    // The records of type 5 and 9 follow the details, just as the records of type 0 and 1 come
    // before them.
    arquivo.push_back(Registro240('5', {}));
    arquivo.push_back(Registro240('9', {}));
    Importa(ImportaRetornoCobrancaCNAB240, Arquivo("CB150301.240", arquivo), kLayoutCNAB240Febraban);
    Confere("identidade240.txt");
}

}  // namespace
}  // namespace korva::teste
