#pragma once
// Daycoval's CNAB 400 return (707), collected through a correspondent bank;
// its 10/2018 version finds the title by the bank's own number and keeps the
// correspondent's apart.
#include "retorno/importador400.h"

namespace korva::retorno {

Retorno400 RetornoDaycoval();

}  // namespace korva::retorno
