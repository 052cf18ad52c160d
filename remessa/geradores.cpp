#include "remessa/geradores.h"

#include <array>

namespace korva::remessa {

std::span<const Gerador* const> Geradores() {
    static const std::array todos = {
        &kGeradorAthena,
        &kGeradorBancoNordeste,
        &kGeradorBanespa,
        &kGeradorBanestes,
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
        &kGeradorRural,
        &kGeradorSantander,
        &kGeradorSantanderV2_0,
        &kGeradorSicoob,
        &kGeradorUnibanco,
    };
    return todos;
}

}  // namespace korva::remessa
