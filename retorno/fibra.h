#pragma once
// Banco Fibra's version 3 return (224), which the rest of its family (Fibra's
// other versions, ABC Brasil, Indusval) reads with a few positions moved.
#include "retorno/importador400.h"

namespace korva::retorno {

Retorno400 RetornoFibraV3();

}  // namespace korva::retorno
