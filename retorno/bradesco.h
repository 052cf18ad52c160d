#pragma once
// Bradesco's CNAB 400 return record, which the lenders and factoring houses
// that collect through Bradesco's format read as well: each member starts
// from this layout and changes what its bank does otherwise.
#include "retorno/importador400.h"

namespace korva::retorno {

Retorno400 RetornoBradesco400();

}  // namespace korva::retorno
