#pragma once
// The FEBRABAN CNAB 240 return reader. One title takes two detail records of
// a batch: segment T (the title's identification, its numbers, the
// occurrence) appends the title's row, runs the lookups and posts it; the
// segment U that follows (amounts and dates) edits that same row, completes it
// again and posts it; a segment T whose U does not come before the next T,
// the batch's end or the file's, or whose U is dropped, is cancelled and
// dropped. A segment U is a T's own only when no other T or U came between
// them in its batch and it is numbered one past the record right before it
// (the T, or an optional segment between them: T Y U); any other is dropped
// with that T. A line that ends before the last column its segment's
// reading uses was cut and is dropped. A bank unit describes what its layout
// reads elsewhere in a Retorno240; the outer steps (file-name check,
// progress, guard, log) are those of every return importer.
#include <span>
#include <string>
#include <string_view>

#include "include/korva/retorno_form.h"
#include "retorno/campos.h"

namespace korva::retorno {

struct Retorno240 {
    std::string_view procedimento;  // the import procedure's name (log entries)
    std::string msg_nome_arquivo;   // first line of the refused-name warning
    // Segment T.
    Coluna nosso_numero{38, 20};  // NOSSO_NUMERO and the bank's number of the title lookup
    Coluna numero_conta{24, 12};  // account number of the account lookup
    // Occurrences that set EXECUTA_MOV_BANCARIO at segment T and at segment U.
    std::span<const int> liquidam_t{};
    std::span<const int> liquidam_u{};
};

// The layout of a file of the bank (the code every routine is given) read
// under the rgLayout item.
using LeiauteRetorno240 = Retorno240 (*)(double banco, int item);

// Imports NomeArquivoRetorno into cdsRetorno under rgLayout items 0 and 1
// (any other item reads nothing). `banco` is the code given to every
// routine. Ends with korva::Abort when the file name is refused.
void ImportaRetorno240(TF_ArquivoRetornoDetalhe** form, double banco, LeiauteRetorno240 leiaute);

}  // namespace korva::retorno
