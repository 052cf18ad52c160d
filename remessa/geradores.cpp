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
        &kGeradorItau,
        &kGeradorItauVersaoJan00,
        &kGeradorItauVersaoJan00Evolut,
        &kGeradorProsper,
        &kGeradorReal,
        &kGeradorRural,
        &kGeradorUbsPactual,
        &kGeradorUnibanco,
        &kGeradorVoiter,
        &kGeradorVotorantim,
    };
    return todos;
}

}  // namespace korva::remessa
