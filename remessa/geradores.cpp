/*
 * Gathers every generator descriptor into one static array and hands it out as a read-only span,
 * so a unit is reached by the checks that walk all generators only once its descriptor is listed
 * here.
 */
#include "remessa/geradores.h"

#include <array>

namespace korva::remessa {

// Each call returns a view of the same array, so the span stays valid for the life of the program.
std::span<const Gerador* const> Geradores() {
    // The array holds only the descriptors' addresses, and std::array deduces its type and its
    // size (49) from them. Taking an address does not depend on whether that descriptor is built
    // yet, so the order in which the files start up does not matter here.
    static const std::array todos = {
        &kGeradorAbcBrasil,
        &kGeradorAbcBrasilV2,
        &kGeradorAthena,
        &kGeradorBancoNordeste,
        &kGeradorBanespa,
        &kGeradorBanestes,
        &kGeradorBic,
        &kGeradorBocomBBM,
        &kGeradorBradesco,
        &kGeradorBradescoSacador,
        &kGeradorBradescoSacadorRegistro7,
        &kGeradorBrasil,
        &kGeradorBrasilCBR641,
        &kGeradorCaixa,
        &kGeradorCaixaV2,
        &kGeradorCitiBank,
        &kGeradorCNAB240,
        &kGeradorCorrespondenteAutBank,
        &kGeradorFibra,
        &kGeradorFibraV3,
        &kGeradorFibraV4,
        &kGeradorFibraV5,
        &kGeradorFIDCSEXODUS,
        &kGeradorFinaxis,
        &kGeradorHSBC,
        &kGeradorIndustrialBrasil,
        &kGeradorIndustrialBrasilV2,
        &kGeradorIndustrialBrasilV3,
        &kGeradorOuribank,
        &kGeradorPine,
        &kGeradorQIQuata,
        &kGeradorItau,
        &kGeradorItauVersaoJan00,
        &kGeradorItauVersaoJan00Evolut,
        &kGeradorItauNovoCNAB400,
        &kGeradorProsper,
        &kGeradorReal,
        &kGeradorRural,
        &kGeradorSantander,
        &kGeradorSantanderV2_0,
        &kGeradorSicoob,
        &kGeradorSicredi,
        &kGeradorSicrediv1,
        &kGeradorSifraBradesco,
        &kGeradorUnibanco,
        &kGeradorUY3,
        &kGeradorUbsPactual,
        &kGeradorVoiter,
        &kGeradorVotorantim,
    };
    // The span covers the whole array, in the order listed.
    return todos;
}

}  // namespace korva::remessa
