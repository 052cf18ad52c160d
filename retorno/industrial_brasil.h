#pragma once
// Banco Industrial do Brasil's CNAB 400 return (604), whose record Banestes
// and Banco Paulista read with their own differences.
#include "retorno/importador400.h"

namespace korva::retorno {

Retorno400 RetornoIndustrialBrasil();

}  // namespace korva::retorno
