#include "remessa/geradores.h"

#include <array>

namespace korva::remessa {

std::span<const Gerador* const> Geradores() {
    static const std::array<const Gerador*, 10> todos = {
        &kGeradorAthena,   &kGeradorBancoNordeste, &kGeradorBradesco, &kGeradorBradescoSacador,
        &kGeradorCitiBank, &kGeradorFibra,         &kGeradorFibraV3,  &kGeradorHSBC,
        &kGeradorRural,    &kGeradorUnibanco,
    };
    return todos;
}

}  // namespace korva::remessa
