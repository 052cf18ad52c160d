// The host stand-in's console tables: a column as wide as its widest value
// (cut at the limit), columns with no value in any row left out, and a table
// printed without keeping its rows' texts (a return of 100,000 rows would
// double the run's memory).
#include <gtest/gtest.h>
#include <malloc.h>

#include <sstream>
#include <streambuf>
#include <string>

#include "host/table_file.h"
#include "host/table_print.h"

namespace korva::host {
namespace {

TEST(TablePrint, WidestValueCutAtTheLimitAndEmptyColumnsLeftOut) {
    data::MemTable t;
    LoadTableText("A;VAZIA;NOME\n1;;curto\n22;;um nome bem mais longo\n", t);
    std::ostringstream out;
    PrintTable(t, out, 10);
    EXPECT_EQ(out.str(),
              "A  | NOME\n"
              "---+-----------\n"
              "1  | curto\n"
              "22 | um nome b…\n"
              "(2 linhas)\n");
    EXPECT_FALSE(t.Bof() && t.Eof());
    EXPECT_EQ(t.RecNo(), 1);
}

// The sanitizer's heap is not the one mallinfo2 reports.
#if !defined(__SANITIZE_ADDRESS__)
// A stream that notes the heap in use when the first row after the header
// and the rule is written: by then every width is known.
// It has no buffer, so every character comes through it; it keeps none.
class Marca : public std::streambuf {
public:
    std::size_t linhas = 0, heap_na_primeira = 0;

protected:
    int_type overflow(int_type c) override {
        if (c != traits_type::eof()) Conta(static_cast<char>(c));
        return traits_type::not_eof(c);
    }
    std::streamsize xsputn(const char* s, std::streamsize n) override {
        for (std::streamsize i = 0; i < n; ++i) Conta(s[i]);
        return n;
    }

private:
    void Conta(char c) {
        if (c != '\n') return;
        if (++linhas == 2) heap_na_primeira = mallinfo2().uordblks;
    }
};

TEST(TablePrint, KeepsNoTextOfTheRowsItPrints) {
    std::string texto = "NOME;VALOR;DESCRICAO\n";
    for (int i = 0; i < 20000; ++i)
        texto += "cliente numero " + std::to_string(i) + ";" + std::to_string(i * 7) + ";descricao da linha " +
                 std::to_string(i) + "\n";
    data::MemTable t;
    LoadTableText(texto, t);
    texto.clear();
    texto.shrink_to_fit();
    Marca marca;
    std::ostream out(&marca);
    const std::size_t antes = mallinfo2().uordblks;
    PrintTable(t, out);
    EXPECT_EQ(marca.linhas, 20003u);
    // The rows' texts held at once take several MB; the widths, a line.
    EXPECT_LT(marca.heap_na_primeira, antes + 64 * 1024);
}
#endif

}  // namespace
}  // namespace korva::host
