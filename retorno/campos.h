#pragma once
// Reading a fixed-width return record. Columns are 1-based character
// positions in the line as read; a line shorter than a field gives the part
// that exists, possibly empty. A plain number that does not convert is 0 and
// a date that is not one of the calendar is null, and the row goes on; but an
// amount or a date holding anything but digits (a shifted field, a garbled
// line) raises ConversionError, so that its record is dropped rather than a
// title settled with a value the bank did not send.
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
// The number of a field written to the row as a number: raises
// ConversionError naming `campo` and its columns when the row could not keep
// the number the field gives (more digits than a double holds, or than the
// text of a number keeps), rather than store another number.
double NumeroExato(std::string_view linha, Coluna c, std::string_view campo);
// The rule of every amount and date field of a return record: the text,
// trimmed, is empty or digits only. Raises ConversionError naming the field
// ("Valor", "Data") and its columns, when given, otherwise.
void ConfereDigitos(std::string_view texto, std::string_view campo, Coluna c = {});
// A whole-centavo field in reais; a blank field is 0. Holds ConfereDigitos.
double Valor(std::string_view linha, Coluna c);
// The forms a layout writes its dates in.
enum class FormatoData {
    DDMMAA,    // CNAB 400; two-digit years follow the library's century window
    DDMMAAAA,  // CNAB 240
    AAAAMMDD,
};

// A date text (trimmed first): none for blanks, all zeros and digits that
// are not a date of the calendar (31/02). Holds ConfereDigitos.
std::optional<fmt::TDateTime> Data(std::string_view texto, FormatoData formato);
inline std::optional<fmt::TDateTime> DataDDMMAA(std::string_view texto) {
    return Data(texto, FormatoData::DDMMAA);
}
// A date that a header gives the records after it (the file's or the
// batch's credit date): none when the text is not a date, digits or not. The
// records themselves are sound, so a garbled header does not drop them; the
// date is left as the record's own fields set it.
std::optional<fmt::TDateTime> DataDoCabecalho(std::string_view texto, FormatoData formato);
// The column set to null, then to the date of the text when it is one. A
// text that is not digits raises, naming the columns `c` when given.
void GravaData(data::Field& f, std::string_view texto, FormatoData formato = FormatoData::DDMMAA, Coluna c = {});

}  // namespace korva::retorno
