#pragma once
// Banco Sofisa's CNAB 400 return (637); its second version only widens the
// correspondent's number.
#include "retorno/importador400.h"

namespace korva::retorno {

Retorno400 RetornoSofisa();

}  // namespace korva::retorno
