// The remittance form's field helpers. They use nothing of the form's state.
#include <algorithm>
#include <string>

#include "frame/mensagem.h"
#include "include/korva/remessa_form.h"
#include "remessa/registro.h"

namespace korva {

// Formats a copy, so Valor is left unchanged; a negative Tamanho is clamped to 0 before the cast,
// which keeps it from becoming a huge size_t.
std::string TF_ArquivoRemessaDetalhe::FormataCampo(std::string_view Valor, char Tipo, int Tamanho, bool Corta) {
    std::string v(Valor);
    remessa::Formata(v, Tipo, static_cast<std::size_t>(std::max(Tamanho, 0)), Corta);
    return v;
}

// Fills a copy with blanks, with the same clamp of a negative Tamanho to 0.
std::string TF_ArquivoRemessaDetalhe::CompletaBrancos(std::string_view Texto, int Tamanho) {
    std::string v(Texto);
    remessa::PreencheBrancos(v, static_cast<std::size_t>(std::max(Tamanho, 0)));
    return v;
}

// Fills a copy with zeros on the left, with the same clamp.
std::string TF_ArquivoRemessaDetalhe::CompletaZeros(std::string_view Texto, int Tamanho) {
    std::string v(Texto);
    remessa::PreencheZeros(v, static_cast<std::size_t>(std::max(Tamanho, 0)));
    return v;
}

// Hands the text and its type to MensagemFormulario and returns that call's answer.
int TF_ArquivoRemessaDetalhe::Mensagem(std::string_view Texto, unsigned char Tipo) {
    return MensagemFormulario(Texto, Tipo);
}

}  // namespace korva
