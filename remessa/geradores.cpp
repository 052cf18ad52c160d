#include "remessa/geradores.h"

#include <array>

namespace korva::remessa {

std::span<const Gerador* const> Geradores() {
    static const std::array todos = {
        &kGeradorAthena,
        &kGeradorBancoNordeste,
        &kGeradorBic,
        &kGeradorBocomBBM,
        &kGeradorBradesco,
        &kGeradorBradescoSacador,
        &kGeradorBradescoSacadorRegistro7,
        &kGeradorBrasil,
        &kGeradorBrasilCBR641,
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
        &kGeradorOuribank,
        &kGeradorPine,
        &kGeradorQIQuata,
        &kGeradorRural,
        &kGeradorSicoob,
        &kGeradorSifraBradesco,
        &kGeradorUnibanco,
        &kGeradorUY3,
    };
    return todos;
}

}  // namespace korva::remessa
