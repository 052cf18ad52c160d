#include "remessa/registro.h"

#include <cstring>

#include <cmath>

#include "frame/rotinas.h"
#include "platform/base/format.h"
#include "platform/base/utf8.h"

namespace korva::remessa {
namespace {

// Values are checked eight bytes at a time: every field of every title
// passes these checks.
constexpr std::uint64_t kUns = 0x0101010101010101ULL;
constexpr std::uint64_t kAltos = 0x8080808080808080ULL;

std::uint64_t Palavra(const char* p) {
    std::uint64_t w;
    std::memcpy(&w, p, sizeof w);
    return w;
}

bool Ascii(std::string_view s) {
    std::uint64_t todos = 0;
    std::size_t i = 0;
    for (; i + 8 <= s.size(); i += 8) todos |= Palavra(s.data() + i);
    for (; i < s.size(); ++i) todos |= static_cast<unsigned char>(s[i]);
    return (todos & kAltos) == 0;
}

// A control character (below 0x20, 0x7F) or the lead byte of a C1 control.
bool Controle(unsigned char b) { return b < 0x20 || b == 0x7F || b == 0xC2; }

bool SemControles(std::string_view s) {
    std::size_t i = 0;
    for (; i + 8 <= s.size(); i += 8) {
        const std::uint64_t w = Palavra(s.data() + i);
        const std::uint64_t del = w ^ (kUns * 0x7F);
        // A byte below 0x20, a 0x7F, or any byte of the upper half: that word
        // is looked at byte by byte.
        if ((((w - kUns * 0x20) & ~w) | ((del - kUns) & ~del) | w) & kAltos)
            for (std::size_t k = i; k < i + 8; ++k)
                if (Controle(static_cast<unsigned char>(s[k]))) return false;
    }
    for (; i < s.size(); ++i)
        if (Controle(static_cast<unsigned char>(s[i]))) return false;
    return true;
}

std::size_t Comprimento(std::string_view s) { return Ascii(s) ? s.size() : utf8::Length(s); }

bool Digitos(std::string_view s) {
    for (char ch : s)
        if (ch < '0' || ch > '9') return false;
    return true;
}

// No value at all: a layout may write an amount's absence as blanks.
bool Brancos(std::string_view s) { return s.find_first_not_of(' ') == std::string_view::npos; }

// One blank for every character that is not an ASCII digit or letter, so the
// text keeps its length in characters.
void SomenteAlfanumericos(std::string& v) {
    std::string out;
    out.reserve(v.size());
    for (std::size_t i = 0; i < v.size();) {
        const char32_t c = utf8::Next(v, i);
        const bool alfanumerico = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        out.push_back(alfanumerico ? static_cast<char>(c) : ' ');
    }
    v = std::move(out);
}

}  // namespace

void TrocaControles(std::string& valor) {
    if (SemControles(valor)) return;
    std::string out;
    out.reserve(valor.size());
    for (std::size_t i = 0; i < valor.size();) {
        const std::size_t inicio = i;
        const char32_t c = utf8::Next(valor, i);
        if (c < 0x20 || (c >= 0x7F && c <= 0x9F))
            out.push_back(' ');
        else
            out.append(valor, inicio, i - inicio);
    }
    valor = std::move(out);
}

void Formata(std::string& v, char tipo, std::size_t tamanho, bool corta) {
    std::size_t fim = v.size();
    while (fim > 0 && static_cast<unsigned char>(v[fim - 1]) <= ' ') --fim;
    std::size_t inicio = 0;
    while (inicio < fim && static_cast<unsigned char>(v[inicio]) <= ' ') ++inicio;
    v.resize(fim);
    v.erase(0, inicio);
    const std::size_t len = Comprimento(v);
    if (len < tamanho) {
        if (tipo == 'A')
            v.append(tamanho - len, ' ');
        else if (tipo == 'N')
            v.insert(0, tamanho - len, '0');
    } else if (corta && len > tamanho) {
        v.resize(utf8::Offset(v, tamanho));
    }
}

void PreencheBrancos(std::string& v, std::size_t tamanho) {
    const std::size_t len = Comprimento(v);
    if (len < tamanho) v.append(tamanho - len, ' ');
}

void PreencheZeros(std::string& v, std::size_t tamanho) {
    const std::size_t len = Comprimento(v);
    if (len < tamanho) v.insert(0, tamanho - len, '0');
}

std::string Arredonda(double valor, std::uint32_t escala) { return fmt::IntToStr(std::llround(valor * escala)); }

std::string Centesimos(double valor) { return Arredonda(valor, 100); }

void AplicaRegras(std::string& v, const Regras& regras, std::uint16_t tamanho) {
    for (const Regra& r : regras) {
        const std::size_t n = r.n != 0 ? r.n : tamanho;
        switch (r.passo) {
        case Passo::Primeiros:
            if (v.size() > n) v.resize(utf8::Offset(v, n));
            break;
        case Passo::Ultimos: {
            const std::size_t len = Comprimento(v);
            if (len > n) v.erase(0, utf8::Offset(v, len - n));
            break;
        }
        case Passo::Maiusculas:
            for (char& c : v)
                if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
            break;
        case Passo::RemoveAcentos:
            RemoveAcentosNoLugar(v);
            break;
        case Passo::SomenteDigitos:
            v = SomenteDigitos(v);
            break;
        case Passo::FormataA:
            Formata(v, 'A', n, true);
            break;
        case Passo::FormataN:
            // Cutting a number keeps its leftmost digits and sends a wrong
            // amount or key: left whole, it fails the field's size check.
            Formata(v, 'N', n, false);
            break;
        case Passo::FormataASemCorte:
            Formata(v, 'A', n, false);
            break;
        case Passo::FormataNSemCorte:
            Formata(v, 'N', n, false);
            break;
        case Passo::CompletaBrancos:
            PreencheBrancos(v, n);
            break;
        case Passo::CompletaZeros:
            PreencheZeros(v, n);
            break;
        case Passo::SomenteAlfanumericos:
            SomenteAlfanumericos(v);
            break;
        }
    }
}

Montagem MontaCampo(std::string& registro, const Campo& c, std::string& valor) {
    switch (c.conteudo.tipo) {
    case Conteudo::Tipo::Brancos:
        registro.append(c.tamanho, ' ');
        return Montagem::Montado;
    case Conteudo::Tipo::Zeros:
        registro.append(c.tamanho, '0');
        return Montagem::Montado;
    case Conteudo::Tipo::Literal:
        if (c.regras.size() == 0) {
            registro += c.conteudo.texto;
            return Montagem::Montado;
        }
        valor = std::string(c.conteudo.texto);
        break;
    case Conteudo::Tipo::Coluna:
    case Conteudo::Tipo::Calculo:
    case Conteudo::Tipo::Inteiro:
    case Conteudo::Tipo::Arredondado:
        break;
    case Conteudo::Tipo::Bloco:
    case Conteudo::Tipo::Escolha:
        return Montagem::Montado;  // the caller walks the block's own fields
    }
    const bool numerico = c.zeros;
    if (numerico && c.conteudo.numero && !Brancos(valor)) {
        // Checked as written, the zeros of the padding included; refused, the
        // value is reported as it came.
        std::string veio = valor;
        AplicaRegras(valor, c.regras, c.tamanho);
        if (!Digitos(valor)) {
            valor = std::move(veio);
            return Montagem::NaoNumerico;
        }
    } else {
        AplicaRegras(valor, c.regras, c.tamanho);
    }
    const std::size_t len = Comprimento(valor);
    if (len == c.tamanho) {
        registro += valor;
    } else if (len > c.tamanho) {
        if (numerico) return Montagem::NaoCabe;
        registro += utf8::Left(valor, c.tamanho);
    } else if (numerico) {
        registro.append(c.tamanho - len, '0');
        registro += valor;
    } else {
        registro += valor;
        registro.append(c.tamanho - len, ' ');
    }
    return Montagem::Montado;
}

namespace {

std::string Posicoes(const Campo& c) {
    return std::string(c.conteudo.texto) + " (posições " + std::to_string(c.inicio) + " a " + std::to_string(c.fim) +
           ", " + std::to_string(c.tamanho) + " caracteres)";
}

}  // namespace

std::string MensagemNaoCabe(const Campo& c, std::string_view valor, std::string_view seu_numero) {
    return "O valor \"" + std::string(valor) + "\" não cabe no campo " + Posicoes(c) + " do título " +
           std::string(seu_numero) + ".";
}

std::string MensagemNaoNumerico(const Campo& c, std::string_view valor, std::string_view seu_numero) {
    return "O valor \"" + std::string(valor) + "\" do campo " + Posicoes(c) + " do título " + std::string(seu_numero) +
           " não é um número: o campo só aceita dígitos.";
}

}  // namespace korva::remessa
