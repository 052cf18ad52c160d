#pragma once
// Reading a fixed-width return record. Columns are 1-based character
// positions in the line as read; a line shorter than a field gives the part
// that exists, possibly empty. None of these conversions fails: a bank file
// with a bad number or date must still give its row.
#include <optional>
#include <string>
#include <string_view>

#include "platform/base/format.h"

namespace korva::data {
class Field;
}

namespace korva::retorno {

// A field as the bank's layout gives it: first column and length. A length
// of 0 means the layout has no such field.
struct Coluna {
    int inicio = 0;
    int tamanho = 0;
    constexpr bool Existe() const { return tamanho > 0; }
    constexpr int Fim() const { return inicio + tamanho - 1; }
};

// The characters of the field, as they stand.
std::string_view Bruto(std::string_view linha, Coluna c);
// The field without the characters at or below the blank at both ends.
std::string Texto(std::string_view linha, Coluna c);
// The trimmed field as a decimal number; 0 when it is not one.
double Numero(std::string_view linha, Coluna c);
// A key of a record (title, account, identifier): the number of the field,
// 0 when it has more than 15 digits, which a double does not hold exactly: a
// rounded key would name another title.
double Chave(std::string_view linha, Coluna c);
// A whole-centavo field in reais.
double Valor(std::string_view linha, Coluna c);
// The forms a layout writes its dates in.
enum class FormatoData {
    DDMMAA,    // CNAB 400; two-digit years follow the library's century window
    DDMMAAAA,  // CNAB 240
    AAAAMMDD,
};

// A date text (trimmed first): none for all zeros and for anything that is
// not a date of the calendar (31/02, blanks, letters).
std::optional<fmt::TDateTime> Data(std::string_view texto, FormatoData formato);
inline std::optional<fmt::TDateTime> DataDDMMAA(std::string_view texto) {
    return Data(texto, FormatoData::DDMMAA);
}
// The column set to null, then to the date of the text when it is one.
void GravaData(data::Field& f, std::string_view texto, FormatoData formato = FormatoData::DDMMAA);

}  // namespace korva::retorno
