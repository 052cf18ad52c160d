#pragma once
// Bradesco's CNAB 400 return record, which the lenders and factoring houses
// that collect through Bradesco's format read as well: each member starts
// from this layout and changes what its bank does otherwise.
#include "retorno/importador400.h"

namespace korva::retorno {

Retorno400 RetornoBradesco400();

// The factoring houses on Bradesco's format read the 400 form only and get no
// operation date; each names its procedure and messages.
Retorno400 RetornoFactoringBradesco400(std::string_view procedimento, std::string_view msg_nome_arquivo,
                                       std::string_view msg_layout);

}  // namespace korva::retorno
