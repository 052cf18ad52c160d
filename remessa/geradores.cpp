#include "remessa/geradores.h"

#include <array>

namespace korva::remessa {

std::span<const Gerador* const> Geradores() {
    static const std::array todos = {
        &kGeradorAthena,
        &kGeradorBancoNordeste,
        &kGeradorBradesco,
        &kGeradorBradescoSacador,
        &kGeradorCitiBank,
        &kGeradorCNAB240,
        &kGeradorFibra,
        &kGeradorFibraV3,
        &kGeradorHSBC,
        &kGeradorRural,
        &kGeradorUnibanco,
    };
    return todos;
}

}  // namespace korva::remessa
