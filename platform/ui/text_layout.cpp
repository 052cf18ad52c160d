#include "platform/ui/text_layout.h"

#include "platform/base/cp1252.h"
#include "platform/base/utf8.h"

namespace korva::ui {
namespace {

// Bytes 0x20-0xFF; the bytes without a glyph (the undefined ones and most of
// 0x80-0x9F) take the face's 3-pixel placeholder.
constexpr int kLargura[224] = {
#include "platform/ui/ms_sans_serif_8pt.inc"
};

struct Caractere {
    std::size_t inicio, fim;  // bytes
    int largura;
    bool branco;
};

void Quebra(std::string_view paragrafo, int largura, std::vector<std::string>& linhas) {
    std::vector<Caractere> cs;
    for (std::size_t i = 0; i < paragrafo.size();) {
        const std::size_t inicio = i;
        const char32_t c = utf8::Next(paragrafo, i);
        cs.push_back({inicio, i, CharWidth(c), c == U' '});
    }
    std::size_t p = 0;
    while (true) {
        if (p == cs.size() && p > 0) return;  // nothing left after a break
        int usada = 0;
        std::size_t fim = p;  // characters p to fim-1 fit
        while (fim < cs.size() && usada + cs[fim].largura <= largura) usada += cs[fim++].largura;
        if (fim == cs.size()) {
            linhas.emplace_back(paragrafo.substr(cs.empty() ? 0 : cs[p].inicio));
            return;
        }
        // the last blank up to the character that did not fit, which may be a blank itself
        std::size_t branco = fim;
        while (branco > p && !cs[branco].branco) --branco;
        if (branco > p) {
            linhas.emplace_back(paragrafo.substr(cs[p].inicio, cs[branco].inicio - cs[p].inicio));
            p = branco + 1;
        } else {
            if (fim == p) fim = p + 1;
            linhas.emplace_back(paragrafo.substr(cs[p].inicio, cs[fim - 1].fim - cs[p].inicio));
            p = fim;
        }
    }
}

}  // namespace

int CharWidth(char32_t c) {
    int b = cp1252::Encode(c);
    if (b < 0) b = '?';
    return b < 0x20 ? kLargura['?' - 0x20] : kLargura[b - 0x20];
}

int TextWidth(std::string_view text) {
    int w = 0;
    for (std::size_t i = 0; i < text.size();) w += CharWidth(utf8::Next(text, i));
    return w;
}

std::vector<std::string> WrapLines(std::string_view text, int width) {
    std::vector<std::string> linhas;
    if (text.empty()) return linhas;
    std::size_t inicio = 0;
    while (true) {
        const std::size_t quebra = text.find_first_of("\r\n", inicio);
        Quebra(text.substr(inicio, quebra == std::string_view::npos ? std::string_view::npos : quebra - inicio), width,
               linhas);
        if (quebra == std::string_view::npos) break;
        inicio = quebra + (text.compare(quebra, 2, "\r\n") == 0 ? 2 : 1);
    }
    return linhas;
}

}  // namespace korva::ui
