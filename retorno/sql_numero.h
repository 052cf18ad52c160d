#pragma once
// Account columns are texts that usually hold a number but may not (a check
// digit "X", a code with letters). The lookups compare them with numbers read
// from the file; converting such a column would raise and cancel the record,
// so the comparison converts only a column made of digits alone and leaves any
// other as null, which equals nothing.
#include <string>
#include <string_view>

namespace korva::retorno {

// SQL for "expr read as a whole number, or null": expr is a column expression
// of the calling code, never outside text.
inline std::string ComoNumero(std::string_view expr) {
    const std::string e(expr);
    return "CASE WHEN KORVA.SO_NUMERO(TRIM(" + e + ")) = TRIM(" + e + ") THEN TO_NUMBER(TRIM(" + e +
           ")) END";
}

}  // namespace korva::retorno
