#pragma once
// Banco Paulista's message record: up to five lines of the title's newest
// boleto text (KORVA_FIN.TITULO_RECEBER_BOLETO), written after its detail.
#include <array>
#include <string>
#include <string_view>

namespace korva::remessa::paulista {

inline constexpr std::size_t kLinhasMensagem = 5;

// The message lines of a boleto text: line breaks (CR, LF, CR LF) and "*"
// end a line, empty lines are skipped, lines past the fifth are dropped. Any
// other control character left in a line (a tab) becomes a blank, so a line
// can neither break its record nor be lost.
std::array<std::string, kLinhasMensagem> SeparaLinhasMensagem(std::string_view texto);

}  // namespace korva::remessa::paulista
