#pragma once
// Safra's CNAB 400 return (422); its later version also writes the operation date.
#include "retorno/importador400.h"

namespace korva::retorno {

Retorno400 RetornoSafra();

}  // namespace korva::retorno
