#include "remessa/geradores.h"

#include <array>

namespace korva::remessa {

std::span<const Gerador* const> Geradores() {
    static const std::array<const Gerador*, 22> todos = {
        &kGeradorAthena,
        &kGeradorBancoNordeste,
        &kGeradorBic,
        &kGeradorBocomBBM,
        &kGeradorBradesco,
        &kGeradorBradescoSacador,
        &kGeradorBradescoSacadorRegistro7,
        &kGeradorCitiBank,
        &kGeradorCorrespondenteAutBank,
        &kGeradorFibra,
        &kGeradorFibraV3,
        &kGeradorFibraV4,
        &kGeradorFibraV5,
        &kGeradorFinaxis,
        &kGeradorHSBC,
        &kGeradorOuribank,
        &kGeradorPine,
        &kGeradorQIQuata,
        &kGeradorRural,
        &kGeradorSifraBradesco,
        &kGeradorUY3,
        &kGeradorUnibanco,
    };
    return todos;
}

}  // namespace korva::remessa
