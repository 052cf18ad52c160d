#include "remessa/geradores.h"

#include <array>

namespace korva::remessa {

std::span<const Gerador* const> Geradores() {
    static const std::array todos = {
        &kGeradorAthena,
        &kGeradorBancoNordeste,
        &kGeradorBanespa,
        &kGeradorBradesco,
        &kGeradorBradescoSacador,
        &kGeradorCitiBank,
        &kGeradorCNAB240,
        &kGeradorFibra,
        &kGeradorFibraV3,
        &kGeradorHSBC,
        &kGeradorRural,
        &kGeradorSantander,
        &kGeradorSantanderV2_0,
        &kGeradorUnibanco,
    };
    return todos;
}

}  // namespace korva::remessa
