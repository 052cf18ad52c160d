#pragma once
// The bureau's clients file: one fixed-width line of 251 characters a
// monitored company, stored as one item of the batch in
// KORVA_FIN.ITEM_RETORNO_BOA_VISTA and linked to the customer of its CNPJ.
//
// Reading is split so that the import dialog can check a whole file before it
// deletes or writes anything: ValidaArquivoClientes checks the layout, then
// ConverteArquivoClientes converts every value of every line; only then do the
// writes start, and they commit nothing themselves, so that the caller can run
// the whole import inside one transaction.
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/data/variant.h"

namespace korva {

namespace db {
class Connection;
}

inline constexpr std::size_t kTamanhoLinhaClientes = 251;

// One field of the line, by its 1-based first and last character.
struct CampoClientes {
    enum class Tipo {
        NaoLido,
        Texto,         // trimmed text
        Numero,        // trimmed, a decimal number
        Data,          // DDMMYYYY; all blank: null
        TextoNumerico  // trimmed text for a numeric column: blank null, else its number
    };
    int inicio;
    int fim;
    const char* coluna;  // null for the stretches the system does not read
    Tipo tipo;
};

// Every stretch of the line from 1 to 251, in order.
std::span<const CampoClientes> LeiauteClientes();

// The failing check of a line (a text naming the field), or none.
std::optional<std::string> ErroLinhaClientes(std::string_view line);
bool ValidaLinhaClientes(std::string_view line);

// The first line of the file that fails, 1-based, with the failing field.
struct ErroLeiaute {
    std::size_t linha = 0;
    std::string campo;
};
std::optional<ErroLeiaute> PrimeiroErroArquivoClientes(const std::vector<std::string>& lines);

// The message the user sees for a clients file that fails the layout check.
std::string MensagemLeiauteClientes(const ErroLeiaute& erro);

// True when every line passes (an empty file does); otherwise shows the layout
// error with the line number and the field in an error box and ends the
// caller's step silently (raises korva::Abort).
bool ValidaArquivoClientes(const std::vector<std::string>& lines);

// The values of one line, in the order of ColunasItemClientes(); raises
// ConversionError naming the line (1-based) and the field when one does not
// convert. The line must have passed ValidaLinhaClientes.
std::vector<data::Variant> ConverteLinhaClientes(std::string_view line, std::size_t numero_linha);
// The target columns of the layout, in its order.
const std::vector<std::string>& ColunasItemClientes();

// Converts every line, raising at the first value that does not convert.
// Writes nothing; the import converts again line by line.
void ConverteArquivoClientes(const std::vector<std::string>& lines);

// CODIGO_CLIENTE of the first KORVA_FIN.CLIENTE row whose CGC equals the
// trimmed text, or 0 when there is none.
double CodigoClientePorCNPJ(std::string_view cnpj);

// Inserts one item a line into the batch. The lines must have passed
// ValidaArquivoClientes and ConverteArquivoClientes (a value that does not
// convert still raises ConversionError at its line); commits nothing.
void ImportaArquivoClientes(const std::vector<std::string>& lines, double id_retorno);
// As the import dialog calls it: reads the file, checks its layout and every
// value, then inserts.
void ImportaArquivoClientes(const std::string& path, double id_retorno);

}  // namespace korva
