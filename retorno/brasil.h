#pragma once
// Banco do Brasil's CNAB 400 return for 7-position agreements, which the fund
// that collects through it reads with the common record positions.
#include "retorno/importador400.h"

namespace korva::retorno {

Retorno400 RetornoBrasil7Posicoes();

}  // namespace korva::retorno
