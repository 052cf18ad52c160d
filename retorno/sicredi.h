#pragma once
// Sicredi's CNAB 400 return (748). A first pass takes the assignor code from
// the trailer; the file's account found by it narrows every title lookup, and
// a file of another account than the one on the form is imported only when
// the user says so. The two versions differ in the credit date.
#include "retorno/importador400.h"

namespace korva::retorno {

Retorno400 RetornoSicredi();

}  // namespace korva::retorno
