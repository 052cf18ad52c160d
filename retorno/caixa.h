#pragma once
// Caixa's CNAB 400 return (104). The account number of every record is the
// header's, read in a first pass over the whole file; the two versions differ
// in where the header and the detail carry the account.
#include "retorno/importador400.h"

namespace korva::retorno {

Retorno400 RetornoCaixa();

}  // namespace korva::retorno
