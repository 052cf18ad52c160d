#include "remessa/geradores.h"

#include <array>

namespace korva::remessa {

std::span<const Gerador* const> Geradores() {
    static const std::array todos = {
        &kGeradorAbcBrasil,
        &kGeradorAbcBrasilV2,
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
        &kGeradorIndustrialBrasil,
        &kGeradorIndustrialBrasilV2,
        &kGeradorIndustrialBrasilV3,
        &kGeradorRural,
        &kGeradorSantander,
        &kGeradorSantanderV2_0,
        &kGeradorSicoob,
        &kGeradorSicredi,
        &kGeradorSicrediv1,
        &kGeradorUnibanco,
    };
    return todos;
}

}  // namespace korva::remessa
