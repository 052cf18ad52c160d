/*
 * Cuts SEQUENCIAL_LINHA down to characters 2-6 for the five-digit sequence at 396-400.
 */
#include "remessa/factoring_cobranca.h"

#include "platform/base/utf8.h"

namespace korva::remessa::cobranca {

std::string SequenciaCinco(const Remessa& r) { return std::string(utf8::Copy(r.Texto("SEQUENCIAL_LINHA"), 2, 5)); }

}  // namespace korva::remessa::cobranca
