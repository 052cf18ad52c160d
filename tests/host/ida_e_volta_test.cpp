// The round trip on the demo database, as a user runs it from the list of
// exports: every remittance export, at every layout item it accepts, writes
// a whole file; every return export imports its demo return, finds its
// titles and its account and completes its rows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "platform/base/textfile.h"
#include "platform/base/utf8.h"
#include "tests/host/execucao.h"

namespace {

using namespace korva::teste_host;

struct Exportacao {
    std::string nome, tipo;
    std::vector<int> itens;
};

std::vector<std::string> Separa(const std::string& texto, char sep) {
    std::vector<std::string> partes;
    std::stringstream s(texto);
    for (std::string p; std::getline(s, p, sep);) partes.push_back(p);
    return partes;
}

// `korva_host list`: name, kind, bank, items.
std::vector<Exportacao> Lista(const fs::path& pasta) {
    Execucao e({"list"}, pasta);
    const Resultado r = e.Espera();
    EXPECT_EQ(r.status, 0) << r.saida << r.erros;
    std::vector<Exportacao> lista;
    for (const std::string& linha : Separa(r.saida, '\n')) {
        const std::vector<std::string> c = Separa(linha, '\t');
        if (c.size() < 3) continue;
        Exportacao x{c[0], c[1], {}};
        if (c.size() > 3)
            for (const std::string& item : Separa(c[3], ','))
                if (!item.empty() && item.find_first_not_of("0123456789") == std::string::npos)
                    x.itens.push_back(std::stoi(item));
        lista.push_back(x);
    }
    return lista;
}

// The runs of a test, four at a time: the machine's cores are shared.
struct Corrida {
    std::string nome;
    std::vector<std::string> args;
    fs::path saida;  // the remittance written (empty for a return)
    int item = 0;
};

template <class Confere>
void Corre(const std::vector<Corrida>& corridas, const fs::path& pasta, Confere confere) {
    constexpr std::size_t kJuntas = 4;
    for (std::size_t de = 0; de < corridas.size(); de += kJuntas) {
        std::vector<std::unique_ptr<Execucao>> lote;
        const std::size_t ate = std::min(corridas.size(), de + kJuntas);
        for (std::size_t i = de; i < ate; ++i) {
            const fs::path p = pasta / std::to_string(i);
            fs::create_directory(p);
            lote.push_back(std::make_unique<Execucao>(corridas[i].args, p));
        }
        for (std::size_t i = de; i < ate; ++i) confere(corridas[i], lote[i - de]->Espera());
    }
}

// Header first, trailer last, every line of the layout's length (240, 400 or
// 444 characters: a layout item does not fix it, the legacy Itaú layouts
// write CNAB 400 under every item) and ending in CR LF, the last one
// included. `moldura` is the length of the header and the trailer when the
// layout gives them another length than its details (0: the same). Empty
// when the file is whole.
std::string ConfereRemessa(const std::string& bytes, std::size_t moldura = 0) {
    if (bytes.size() < 2 || bytes.substr(bytes.size() - 2) != "\r\n") return "não termina em CR LF";
    std::vector<std::string> linhas;
    for (std::size_t de = 0; de < bytes.size();) {
        const std::size_t fim = bytes.find("\r\n", de);
        linhas.push_back(bytes.substr(de, fim - de));
        de = fim + 2;
    }
    if (linhas.size() < 3) return "menos de 3 linhas";
    const std::size_t tamanho = linhas[1].size();
    if (tamanho != 240 && tamanho != 400 && tamanho != 444) return "linha 2: " + std::to_string(tamanho) + " caracteres";
    for (std::size_t i = 0; i < linhas.size(); ++i) {
        if (linhas[i].find_first_of("\r\n") != std::string::npos) return "linha " + std::to_string(i + 1) + ": CR ou LF solto";
        const bool ponta = i == 0 || i + 1 == linhas.size();
        const std::size_t esperado = ponta && moldura != 0 ? moldura : tamanho;
        if (linhas[i].size() != esperado)
            return "linha " + std::to_string(i + 1) + ": " + std::to_string(linhas[i].size()) + " caracteres, não " +
                   std::to_string(esperado);
    }
    // The record type: column 1 of a CNAB 400 record, column 8 of a CNAB 240 one.
    const std::size_t tipo = tamanho == 240 ? 7 : 0;
    if (linhas.front()[tipo] != '0') return "a primeira linha não é o header";
    if (linhas.back()[tipo] != '9') return "a última linha não é o trailer";
    return "";
}

// The Itaú Evolut layout's own shape: under "CNAB 400" its file ends with 43
// blanks and no line end after the trailer; under "CNAB 444" only its details
// carry the key, header and trailer stay 400 characters.
std::string ConfereEvolut(const std::string& bytes, int item) {
    if (item == 2) return ConfereRemessa(bytes, 400);
    const std::string cauda(43, ' ');
    if (bytes.size() < cauda.size() || bytes.substr(bytes.size() - cauda.size()) != cauda)
        return "não termina nos 43 brancos do leiaute";
    return ConfereRemessa(bytes.substr(0, bytes.size() - cauda.size()));
}

TEST(IdaEVolta, EveryRemittanceExportWritesAWholeFileAtEveryLayoutItem) {
    Pasta pasta;
    std::vector<Corrida> corridas;
    for (const Exportacao& x : Lista(*pasta)) {
        if (x.tipo != "remessa") continue;
        EXPECT_FALSE(x.itens.empty()) << x.nome;
        for (int item : x.itens) {
            const fs::path saida = *pasta / (x.nome + "_" + std::to_string(item) + ".rem");
            corridas.push_back({x.nome,
                                {"remessa", x.nome, "--layout", std::to_string(item), "--out", saida.string(), "--quiet"},
                                saida,
                                item});
        }
    }
    ASSERT_FALSE(corridas.empty());
    Corre(corridas, *pasta, [&](const Corrida& c, const Resultado& r) {
        const std::string quem = c.nome + " layout " + std::to_string(c.item);
        std::error_code ec;
        std::string falha;
        if (r.status != 0) falha = "status " + std::to_string(r.status);
        else if (!fs::is_regular_file(c.saida, ec)) falha = "nenhum arquivo";
        else if (c.nome == "ex_gera_remessa_cobranca_itau_jan00Evolut")
            falha = ConfereEvolut(korva::ReadFileBytes(c.saida.string()), c.item);
        else falha = ConfereRemessa(korva::ReadFileBytes(c.saida.string()));
        EXPECT_EQ(falha, "") << quem << "\n" << r.saida << r.erros;
    });
}

// The complete sample title file is the title query's rows of the Bradesco
// demo remittance: read with --titles, it writes the very file the database
// does. Every date of the file is the remittance's own (none is today's), so
// the whole file is compared.
TEST(IdaEVolta, TheCompleteTitleFileWritesTheDemoRemittanceByteForByte) {
    Pasta pasta;
    const std::string exportacao = "ex_gera_remessa_cobranca_bradesco";
    const fs::path do_banco = *pasta / "banco.rem", do_arquivo = *pasta / "arquivo.rem";
    fs::create_directory(*pasta / "banco");
    fs::create_directory(*pasta / "arquivo");
    Execucao banco({"remessa", exportacao, "--layout", "1", "--out", do_banco.string(), "--quiet"}, *pasta / "banco");
    Execucao arquivo({"remessa", exportacao, "--titles", std::string(KORVA_HOST_DATA) + "/titulos_completos.csv",
                      "--layout", "1", "--out", do_arquivo.string(), "--quiet"},
                     *pasta / "arquivo");
    const Resultado rb = banco.Espera(), ra = arquivo.Espera();
    ASSERT_EQ(rb.status, 0) << rb.saida << rb.erros;
    ASSERT_EQ(ra.status, 0) << ra.saida << ra.erros;
    const std::string esperado = korva::ReadFileBytes(do_banco.string());
    ASSERT_EQ(ConfereRemessa(esperado), "");
    EXPECT_EQ(korva::ReadFileBytes(do_arquivo.string()), esperado)
        << "host/demo/titulos_completos.csv no longer holds the title query's rows: run scripts/demo_amostras.sh";
}

// The importers that look up no account: their rows never have one.
bool SemContas(const std::string& exportacao) { return exportacao == "ex_importa_retorno_cobranca_creditpartners"; }

// The rows of the cdsRetorno table a run printed, column by column (a column
// no row holds is not printed).
std::vector<std::map<std::string, std::string>> LinhasRetorno(const std::string& saida) {
    std::vector<std::map<std::string, std::string>> linhas;
    const std::vector<std::string> l = Separa(saida, '\n');
    const auto inicio = std::find(l.begin(), l.end(), "cdsRetorno:");
    if (inicio == l.end() || l.end() - inicio < 3) return linhas;
    const auto celulas = [](const std::string& linha) {
        std::vector<std::string> c;
        for (std::size_t de = 0;;) {
            const std::size_t fim = linha.find(" | ", de);
            std::string v = linha.substr(de, fim == std::string::npos ? std::string::npos : fim - de);
            v.erase(v.find_last_not_of(' ') + 1);
            c.push_back(v);
            if (fim == std::string::npos) return c;
            de = fim + 3;
        }
    };
    const std::vector<std::string> nomes = celulas(*(inicio + 1));
    for (auto it = inicio + 3; it != l.end() && !it->starts_with("("); ++it) {
        const std::vector<std::string> v = celulas(*it);
        std::map<std::string, std::string> linha;
        for (std::size_t i = 0; i < nomes.size(); ++i) linha[nomes[i]] = i < v.size() ? v[i] : "";
        linhas.push_back(linha);
    }
    return linhas;
}

double Valor(const std::map<std::string, std::string>& linha, const std::string& coluna) {
    const auto it = linha.find(coluna);
    if (it == linha.end() || it->second.empty()) return -1;
    std::string t = it->second;
    std::replace(t.begin(), t.end(), ',', '.');
    return std::stod(t);
}

// A demo return answers its account's three titles in order: the first's
// entry confirmed, the others liquidated at their value. The titles are
// 1234,56 without a discount (a null percentage), 980 with 1 % until
// 20/04/2025 and 450,75 with 0 %; every occurrence is registered for every
// bank, so each row has its description and its split. Paid in full in time
// for its discount, the second title took none of it: no discount is booked.
struct LinhaEsperada {
    int ocorrencia;
    const char* descricao;
    double titulo, pago, desconto, acrescimo, bruto;
};
constexpr LinhaEsperada kLinhasDemo[] = {
    {2, "ENTRADA CONFIRMADA", 1234.56, 0, 0, 0, 0},
    {6, "LIQUIDACAO NORMAL", 980, 980, 0, 0, 980},
    {6, "LIQUIDACAO NORMAL", 450.75, 450.75, 0, 0, 450.75},
};
// The importers that add the expense (2,50 a title in the demo returns) to
// the amount paid: the split follows from that amount.
constexpr LinhaEsperada kLinhasComDespesa[] = {
    {2, "ENTRADA CONFIRMADA", 1234.56, 2.5, 1232.06, 0, 1234.56},
    {6, "LIQUIDACAO NORMAL", 980, 982.5, 0, 2.5, 980},
    {6, "LIQUIDACAO NORMAL", 450.75, 453.25, 0, 2.5, 450.75},
};
bool PagoComDespesa(const std::string& e) {
    for (const char* x : {"itau_jan00", "itau_novoCNAB400", "sicredi", "sicredi_v2", "voiter"})
        if (e == std::string("ex_importa_retorno_cobranca_") + x) return true;
    return false;
}
// Whether the importer flags the bank movement of an occurrence of the demo
// returns: through the registered liquidation, or by its own list of codes.
bool Liquida(const std::string& e, int ocorrencia) {
    if (e == "ex_importa_retorno_cobranca_factoring_na") return false;              // 5, 36, 37, 53
    if (e == "ex_importa_retorno_cobranca_fidcs_exodus") return ocorrencia <= 6;  // 1 to 6, 32...
    return ocorrencia == 6;
}

// The rows of an export's demo return, against what its titles and file
// give; empty when they hold it.
std::string ConfereLinhas(const std::string& exportacao, const std::vector<std::map<std::string, std::string>>& rows) {
    if (rows.size() != std::size(kLinhasDemo)) return std::to_string(rows.size()) + " linhas";
    const LinhaEsperada* esperadas = PagoComDespesa(exportacao) ? kLinhasComDespesa : kLinhasDemo;
    std::ostringstream falhas;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const auto& r = rows[i];
        const LinhaEsperada& e = esperadas[i];
        const auto texto = [&r](const char* c) { return r.contains(c) ? r.at(c) : std::string(); };
        const auto confere = [&](const char* coluna, double esperado) {
            if (std::abs(Valor(r, coluna) - esperado) > 0.001)
                falhas << "linha " << i + 1 << ": " << coluna << " " << texto(coluna) << ", não " << esperado << "\n";
        };
        confere("CODIGO_OCORRENCIA", e.ocorrencia);
        if (texto("DESCRICAO_OCORRENCIA") != e.descricao)
            falhas << "linha " << i + 1 << ": DESCRICAO_OCORRENCIA \"" << texto("DESCRICAO_OCORRENCIA") << "\"\n";
        // The importer without an account finds no row of the title query: no split.
        if (SemContas(exportacao)) continue;
        if (!texto("OBS_IMPORTACAO").empty())
            falhas << "linha " << i + 1 << ": OBS_IMPORTACAO " << texto("OBS_IMPORTACAO") << "\n";
        confere("VALOR_TITULO", e.titulo);
        confere("VALOR_ABERTO", e.titulo);
        confere("VALOR_PAGO", e.pago);
        confere("VALOR_DESCONTO", e.desconto);
        confere("VALOR_ACRESCIMO", e.acrescimo);
        confere("VALOR_BRUTO", e.bruto);
        if ((texto("EXECUTA_MOV_BANCARIO") == "1") != Liquida(exportacao, e.ocorrencia))
            falhas << "linha " << i + 1 << ": EXECUTA_MOV_BANCARIO \"" << texto("EXECUTA_MOV_BANCARIO") << "\"\n";
    }
    return falhas.str();
}

TEST(IdaEVolta, EveryReturnExportImportsItsDemoReturnAndFindsTitlesAndAccount) {
    Pasta pasta;
    std::vector<Corrida> corridas;
    for (const Exportacao& x : Lista(*pasta))
        if (x.tipo == "retorno") corridas.push_back({x.nome, {"retorno", x.nome}, {}, 0});
    ASSERT_FALSE(corridas.empty());
    const std::regex resumo(
        "resumo: linhas=(\\d+) titulos=(\\d+) contas=(\\d+) descartadas=(\\d+) erros=(\\d+) avisos=(\\d+)");
    Corre(corridas, *pasta, [&](const Corrida& c, const Resultado& r) {
        EXPECT_EQ(r.status, 0) << c.nome << "\n" << r.saida << r.erros;
        std::smatch m;
        ASSERT_TRUE(std::regex_search(r.saida, m, resumo)) << c.nome << "\n" << r.saida << r.erros;
        EXPECT_GE(std::stoi(m[2]), 1) << c.nome << ": no title found\n" << r.saida;
        if (!SemContas(c.nome)) {
            EXPECT_GE(std::stoi(m[3]), 1) << c.nome << ": no account found\n" << r.saida;
        }
        EXPECT_EQ(m[4], "0") << c.nome << ": records dropped\n" << r.saida << r.erros;
        EXPECT_EQ(m[5], "0") << c.nome << ": error rows\n" << r.saida;
        EXPECT_EQ(m[6], "0") << c.nome << ": warnings\n" << r.saida;
        EXPECT_EQ(ConfereLinhas(c.nome, LinhasRetorno(r.saida)), "") << c.nome << "\n" << r.saida;
    });
}

// The bank 341 CNAB 240 demo return with an optional segment Y between each
// title's T and U, every record numbered in sequence and the trailers
// counting them, as a bank sends it: the Y is read past and each U completes
// its T, so the file gives the demo's three titles.
TEST(IdaEVolta, TheCnab240DemoWithASegmentYBetweenEachTAndItsUImportsItsThreeTitles) {
    Pasta pasta;
    const korva::TextFileReader demo(std::string(KORVA_HOST_DATA) + "/retorno/ITACNAB240.RET");
    std::vector<std::string> linhas;
    for (std::size_t i = 0; i < demo.LineCount(); ++i) {
        const std::string linha = demo.Line(i);
        if (linha[7] == '3' && linha[13] == 'U') linhas.push_back(linha.substr(0, 13) + "Y" + std::string(226, ' '));
        linhas.push_back(linha);
    }
    const auto zeros = [](std::size_t v, std::size_t n) { return korva::utf8::PadLeft(std::to_string(v), n, '0'); };
    std::size_t detalhes = 0;
    std::string arquivo;
    for (std::string& l : linhas) {
        if (l[7] == '3') l.replace(8, 5, zeros(++detalhes, 5));
        if (l[7] == '5') l.replace(17, 6, zeros(detalhes + 2, 6));  // the batch's records, header and trailer too
        if (l[7] == '9') l.replace(23, 6, zeros(linhas.size(), 6));  // the file's
        arquivo += l + "\r\n";
    }
    ASSERT_EQ(detalhes, 9u);
    const fs::path ret = *pasta / "ITACNAB240.RET";
    std::ofstream(ret, std::ios::binary) << arquivo;

    Execucao e({"retorno", "ex_importa_retorno_cobranca_cnab240", "--file", ret.string(), "--bank", "341", "--account",
                "118", "--layout", "0"},
               *pasta);
    const Resultado r = e.Espera();
    EXPECT_EQ(r.status, 0) << r.saida << r.erros;
    EXPECT_TRUE(Contem(r.saida, "resumo: linhas=3 titulos=3 contas=3 descartadas=0 erros=0 avisos=0"))
        << r.saida << r.erros;
    EXPECT_EQ(ConfereLinhas("ex_importa_retorno_cobranca_cnab240", LinhasRetorno(r.saida)), "") << r.saida;
}

// The bank 341 CNAB 240 demo with its second title (980,00, 1 % until
// 20/04/2025, moved on 15/12/2024) written off or paid in its discount
// window: the write-off pays nothing and books no discount; a payment keeps
// the split. Every run a fresh host on its own demo database.
TEST(IdaEVolta, ATitleWrittenOffInItsDiscountWindowBooksNoDiscount) {
    struct Caso {
        const char* ocorrencia;
        const char* pago;  // 15 digits, 2 decimals
        double valor_pago, desconto, bruto;
        const char* mov_bancario;
    };
    const Caso casos[] = {
        {"09", "000000000000000", 0, 0, 0, "1"},
        {"06", "000000000097020", 970.20, 9.80, 980, "1"},
        {"06", "000000000097500", 975.00, 5.00, 980, "1"},
    };
    Pasta pasta;
    const korva::TextFileReader demo(std::string(KORVA_HOST_DATA) + "/retorno/ITACNAB240.RET");
    std::vector<Corrida> corridas;
    for (const Caso& c : casos) {
        std::string arquivo;
        for (std::size_t i = 0; i < demo.LineCount(); ++i) {
            std::string linha = demo.Line(i);
            if (linha[7] == '3' && linha.substr(8, 5) == "00003") linha.replace(15, 2, c.ocorrencia);
            if (linha[7] == '3' && linha.substr(8, 5) == "00004") linha.replace(15, 2, c.ocorrencia).replace(77, 15, c.pago);
            arquivo += linha + "\r\n";
        }
        const fs::path ret = *pasta / (std::string("ITA") + c.pago + ".RET");
        std::ofstream(ret, std::ios::binary) << arquivo;
        corridas.push_back({c.pago,
                            {"retorno", "ex_importa_retorno_cobranca_cnab240", "--file", ret.string(), "--bank", "341",
                             "--account", "118", "--layout", "0"},
                            {},
                            0});
    }
    std::size_t n = 0;
    Corre(corridas, *pasta, [&](const Corrida& corrida, const Resultado& r) {
        const Caso& c = casos[n++];
        EXPECT_EQ(r.status, 0) << corrida.nome << "\n" << r.saida << r.erros;
        const auto linhas = LinhasRetorno(r.saida);
        ASSERT_EQ(linhas.size(), 3u) << corrida.nome << "\n" << r.saida << r.erros;
        const auto& l = linhas[1];
        EXPECT_EQ(l.at("CODIGO_OCORRENCIA"), std::to_string(std::stoi(c.ocorrencia))) << corrida.nome;
        EXPECT_DOUBLE_EQ(Valor(l, "VALOR_TITULO"), 980) << corrida.nome;
        EXPECT_DOUBLE_EQ(Valor(l, "VALOR_PAGO"), c.valor_pago) << corrida.nome;
        EXPECT_DOUBLE_EQ(Valor(l, "VALOR_DESCONTO"), c.desconto) << corrida.nome;
        EXPECT_DOUBLE_EQ(Valor(l, "VALOR_BRUTO"), c.bruto) << corrida.nome;
        EXPECT_EQ(l.at("EXECUTA_MOV_BANCARIO"), c.mov_bancario) << corrida.nome;
    });
}

}  // namespace
