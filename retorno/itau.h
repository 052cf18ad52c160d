#pragma once
// Itaú's CNAB 400 return record, which the lenders collecting through Itaú
// read as well: each starts from this layout and changes what its bank does
// otherwise.
#include "retorno/importador400.h"

namespace korva::retorno {

Retorno400 RetornoItau400();

}  // namespace korva::retorno
