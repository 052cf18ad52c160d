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
        &kGeradorBrasil,
        &kGeradorBrasilCBR641,
        &kGeradorCaixa,
        &kGeradorCaixaV2,
        &kGeradorCitiBank,
        &kGeradorCNAB240,
        &kGeradorFIDCSEXODUS,
        &kGeradorFibra,
        &kGeradorFibraV3,
        &kGeradorHSBC,
        &kGeradorItau,
        &kGeradorItauVersaoJan00,
        &kGeradorItauVersaoJan00Evolut,
        &kGeradorProsper,
        &kGeradorReal,
        &kGeradorRural,
        &kGeradorSantander,
        &kGeradorSantanderV2_0,
        &kGeradorSicoob,
        &kGeradorSicredi,
        &kGeradorSicrediv1,
        &kGeradorUbsPactual,
        &kGeradorUnibanco,
        &kGeradorVoiter,
        &kGeradorVotorantim,
    };
    return todos;
}

}  // namespace korva::remessa
