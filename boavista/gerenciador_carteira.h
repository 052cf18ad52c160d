#pragma once
// The bureau's portfolio-manager file: one line a company holding the bureau's
// whole report on it as tagged fields ("@", a two-character tag, the value).
// Each line whose CNPJ is an item of the batch becomes one row of
// KORVA_FIN.RETORNO_BOA_VISTA_GERENC_CART, and its repeating groups rows of
// the child tables (boavista/grupos_gerenciador.h).
//
// As with the clients file, the import dialog checks the layout
// (ValidaArquivoGerenciador) and converts every value of the file
// (ConverteArquivoGerenciador) before it deletes or writes anything; the
// writes commit nothing themselves.
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "boavista/arquivo_clientes.h"
#include "platform/base/utf8.h"
#include "platform/data/variant.h"

namespace korva {

// One single-value tag of the report and the column it fills.
struct TagGerenciador {
    enum class Tipo {
        Texto,          // trimmed, cut to Limite characters when Limite > 0
        Cnpj,           // text, punctuated by KORVA.FORMATA_CNPJ in the insert
        Numero,         // decimal number
        Valor,          // number / 100 (two implied decimals)
        Data,           // DDMMYYYY; "00000000" null
        MesAno,         // MMYYYY as MM/YYYY
        Hora,           // HHMMSS as HH:MM:SS
        NumeroTexto,    // a number stored in a text column (leading zeros go)
        TextoNumerico,  // text for a numeric column: blank null, else its number
    };
    const char* tag;  // two characters
    const char* coluna;
    Tipo tipo;
    int limite = 0;
    const char* coluna2 = nullptr;  // "@40" fills two columns
};

// The 169 single-value tags, in the order of the report's columns.
std::span<const TagGerenciador> TagsGerenciador();
// The 170 columns they fill, in order (the report row's key and item id not
// included).
const std::vector<std::string>& ColunasGerenciador();

// Calls f(tag, value) for each field of the line, in order: the text before
// the first "@" is skipped, a value runs from the third character behind its
// "@" to the next "@" and is trimmed, and the stretch after the line's last
// "@" is not a field.
template <class F>
void PercorreCamposGerenciador(std::string_view line, F&& f);

bool ValidaLinhaGerenciador(std::string_view line);
// The first line that fails (1-based), or 0 when every line passes.
std::size_t PrimeiraLinhaInvalidaGerenciador(const std::vector<std::string>& lines);
std::string MensagemLeiauteGerenciador(std::size_t linha);
// True when every line passes (an empty file does); otherwise shows the layout
// error with the line number in an error box and raises korva::Abort.
bool ValidaArquivoGerenciador(const std::vector<std::string>& lines);

// Converts every value of every line (report fields and groups), raising
// ConversionError naming the line and the tag at the first one that does not
// convert. Writes nothing.
void ConverteArquivoGerenciador(const std::vector<std::string>& lines);

// ID_ITEM_RETORNO_BOA_VISTA of the first item of the batch whose CNPJ equals
// the trimmed text, or 0 when there is none.
double IdItemPorCNPJ(std::string_view cnpj, double id_retorno);

// Stores one report a line whose "@01" is an item of the batch, with its
// groups. The lines must have passed ValidaArquivoGerenciador; a value that
// does not convert raises ConversionError at its line (run
// ConverteArquivoGerenciador first to refuse the file before any write).
// Commits nothing.
void ImportaArquivoGerenciador(const std::vector<std::string>& lines, double id_retorno);
// As the import dialog calls it: reads the file by its encoding, checks its
// layout and every value, then stores.
void ImportaArquivoGerenciador(const std::string& path, double id_retorno);

// --- template ---------------------------------------------------------------

template <class F>
void PercorreCamposGerenciador(std::string_view line, F&& f) {
    std::size_t at = line.find('@');
    while (at != std::string_view::npos) {
        // The tag is the two characters behind the "@", whatever they are.
        std::size_t value = at + 1;
        for (int k = 0; k < 2 && value < line.size(); ++k) utf8::Next(line, value);
        const std::size_t next = line.find('@', value);
        if (next == std::string_view::npos) return;
        f(line.substr(at + 1, value - at - 1), utf8::Trim(line.substr(value, next - value)));
        at = next;
    }
}

}  // namespace korva
