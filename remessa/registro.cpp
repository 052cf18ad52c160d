#include "remessa/registro.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "frame/rotinas.h"
#include "platform/base/cp1252.h"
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

// Every byte of the word is printable ASCII (0x20 to 0x7E): none below 0x20,
// none 0x7F, none of the upper half.
bool PalavraImprimivel(std::uint64_t w) {
    const std::uint64_t del = w ^ (kUns * 0x7F);
    return ((((w - kUns * 0x20) & ~w) | ((del - kUns) & ~del) | w) & kAltos) == 0;
}

// A control character (below 0x20, 0x7F) or the lead byte of a C1 control.
bool Controle(unsigned char b) { return b < 0x20 || b == 0x7F || b == 0xC2; }

bool SemControles(std::string_view s) {
    std::size_t i = 0;
    for (; i + 8 <= s.size(); i += 8)
        if (!PalavraImprimivel(Palavra(s.data() + i)))
            for (std::size_t k = i; k < i + 8; ++k)
                if (Controle(static_cast<unsigned char>(s[k]))) return false;
    for (; i < s.size(); ++i)
        if (Controle(static_cast<unsigned char>(s[i]))) return false;
    return true;
}

// Plain printable ASCII: the text is its own CP1252 form, with no control. A
// text of eight bytes or more ends on a word that overlaps the one before.
bool AsciiImprimivel(std::string_view s) {
    const std::size_t n = s.size();
    if (n < 8) {
        for (char ch : s)
            if (static_cast<unsigned char>(ch) < 0x20 || static_cast<unsigned char>(ch) >= 0x7F) return false;
        return true;
    }
    for (std::size_t i = 0; i + 8 <= n; i += 8)
        if (!PalavraImprimivel(Palavra(s.data() + i))) return false;
    return PalavraImprimivel(Palavra(s.data() + n - 8));
}

// The bytes of a word of ASCII from lo to hi (their high bit set); no carry
// crosses a byte below 0x80.
std::uint64_t Entre(std::uint64_t w, unsigned char lo, unsigned char hi) {
    const std::uint64_t desde = w + kUns * (0x80 - lo);
    const std::uint64_t alem = w + kUns * (0x80 - hi - 1);
    return desde & ~alem & kAltos;
}

bool Digitos(std::string_view s) {
    std::size_t i = 0;
    for (; i + 8 <= s.size(); i += 8) {
        const std::uint64_t w = Palavra(s.data() + i);
        if ((w & kAltos) != 0 || Entre(w, '0', '9') != kAltos) return false;
    }
    for (; i < s.size(); ++i)
        if (s[i] < '0' || s[i] > '9') return false;
    return true;
}

// "a" to "z" in upper case, a word at a time where it is ASCII.
void Maiusculas(char* p, std::size_t n) {
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        const std::uint64_t w = Palavra(p + i);
        if ((w & kAltos) == 0) {
            const std::uint64_t u = w ^ (Entre(w, 'a', 'z') >> 2);  // 0x80 >> 2: the case bit
            std::memcpy(p + i, &u, sizeof u);
            continue;
        }
        for (std::size_t k = i; k < i + 8; ++k)
            if (p[k] >= 'a' && p[k] <= 'z') p[k] = static_cast<char>(p[k] - 'a' + 'A');
    }
    for (; i < n; ++i)
        if (p[i] >= 'a' && p[i] <= 'z') p[i] = static_cast<char>(p[i] - 'a' + 'A');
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

// The value the rules work on: the end of a string from `de` on. A field is
// formed in place at the end of its record; the UTF-8 form is a whole string.
struct Trecho {
    std::string& s;
    std::size_t de = 0;

    std::size_t size() const { return s.size() - de; }
    char* data() { return s.data() + de; }
    std::string_view texto() const { return std::string_view(s).substr(de); }
    void resize(std::size_t n) { s.resize(de + n); }
    void TiraDoInicio(std::size_t n) { s.erase(de, n); }
    void PoeNoInicio(std::size_t n, char c) { s.insert(de, n, c); }
    void PoeNoFim(std::size_t n, char c) { s.append(n, c); }
};

// The rules count characters. In UTF-8 text (the form helpers, the messages)
// a character is one or more bytes; in the CP1252 bytes a record is built
// from, one byte, so every length is the size.
struct EmUtf8 {
    static std::size_t Comprimento(std::string_view s) { return Ascii(s) ? s.size() : utf8::Length(s); }
    // The byte offset of the character n (the size when past the end).
    static std::size_t Posicao(std::string_view s, std::size_t n) { return utf8::Offset(s, n); }
    static void RemoveAcentos(Trecho t) { RemoveAcentosNoLugar(t.s); }  // a whole string
    static void SomenteAlfanumericos(Trecho t) { remessa::SomenteAlfanumericos(t.s); }
};
struct EmCp1252 {
    static std::size_t Comprimento(std::string_view s) { return s.size(); }
    static std::size_t Posicao(std::string_view s, std::size_t n) { return std::min(n, s.size()); }
    static void RemoveAcentos(Trecho t) { RemoveAcentosCp1252(t.data(), t.size()); }
    static void SomenteAlfanumericos(Trecho t) {
        for (char* c = t.data(); c != t.data() + t.size(); ++c)
            if (!((*c >= '0' && *c <= '9') || (*c >= 'A' && *c <= 'Z') || (*c >= 'a' && *c <= 'z'))) *c = ' ';
    }
};

template <class Texto>
void FormataEm(Trecho v, char tipo, std::size_t tamanho, bool corta) {
    const std::string_view t = v.texto();
    std::size_t fim = t.size();
    while (fim > 0 && static_cast<unsigned char>(t[fim - 1]) <= ' ') --fim;
    std::size_t inicio = 0;
    while (inicio < fim && static_cast<unsigned char>(t[inicio]) <= ' ') ++inicio;
    v.resize(fim);
    if (inicio > 0) v.TiraDoInicio(inicio);
    const std::size_t len = Texto::Comprimento(v.texto());
    if (len < tamanho) {
        if (tipo == 'A')
            v.PoeNoFim(tamanho - len, ' ');
        else if (tipo == 'N')
            v.PoeNoInicio(tamanho - len, '0');
    } else if (corta && len > tamanho) {
        v.resize(Texto::Posicao(v.texto(), tamanho));
    }
}

template <class Texto>
void PreencheBrancosEm(Trecho v, std::size_t tamanho) {
    const std::size_t len = Texto::Comprimento(v.texto());
    if (len < tamanho) v.PoeNoFim(tamanho - len, ' ');
}

template <class Texto>
void PreencheZerosEm(Trecho v, std::size_t tamanho) {
    const std::size_t len = Texto::Comprimento(v.texto());
    if (len < tamanho) v.PoeNoInicio(tamanho - len, '0');
}

template <class Texto>
void AplicaRegrasEm(Trecho v, const Regras& regras, std::uint16_t tamanho) {
    for (const Regra& r : regras) {
        const std::size_t n = r.n != 0 ? r.n : tamanho;
        switch (r.passo) {
        case Passo::Primeiros:
            if (v.size() > n) v.resize(Texto::Posicao(v.texto(), n));
            break;
        case Passo::Ultimos: {
            const std::size_t len = Texto::Comprimento(v.texto());
            if (len > n) v.TiraDoInicio(Texto::Posicao(v.texto(), len - n));
            break;
        }
        case Passo::Maiusculas:
            Maiusculas(v.data(), v.size());
            break;
        case Passo::RemoveAcentos:
            Texto::RemoveAcentos(v);
            break;
        case Passo::SomenteDigitos:
            v.resize(static_cast<std::size_t>(
                std::remove_if(v.data(), v.data() + v.size(), [](char c) { return c < '0' || c > '9'; }) - v.data()));
            break;
        case Passo::FormataA:
            FormataEm<Texto>(v, 'A', n, true);
            break;
        case Passo::FormataN:
            // Cutting a number keeps its leftmost digits and sends a wrong
            // amount or key: left whole, it fails the field's size check.
            FormataEm<Texto>(v, 'N', n, false);
            break;
        case Passo::FormataASemCorte:
            FormataEm<Texto>(v, 'A', n, false);
            break;
        case Passo::FormataNSemCorte:
            FormataEm<Texto>(v, 'N', n, false);
            break;
        case Passo::CompletaBrancos:
            PreencheBrancosEm<Texto>(v, n);
            break;
        case Passo::CompletaZeros:
            PreencheZerosEm<Texto>(v, n);
            break;
        case Passo::SomenteAlfanumericos:
            Texto::SomenteAlfanumericos(v);
            break;
        }
    }
}

// Appends the value in the bytes it takes in the file, in one pass: every
// control character blanked as TrocaControles does, every other character in
// CP1252, '?' where the code page has none (as the file's encoding writes it),
// one byte for each.
void ParaCp1252(std::string_view valor, std::string& bytes) {
    if (AsciiImprimivel(valor)) {
        bytes += valor;
        return;
    }
    const std::size_t de = bytes.size();
    bytes.resize(de + valor.size());  // never more characters than bytes
    char* out = bytes.data() + de;
    std::size_t o = 0;
    for (std::size_t i = 0; i < valor.size();) {
        const auto b = static_cast<unsigned char>(valor[i]);
        if (b < 0x80) {
            out[o++] = b < 0x20 || b == 0x7F ? ' ' : static_cast<char>(b);
            ++i;
            continue;
        }
        const char32_t c = utf8::Next(valor, i);
        const int e = c <= 0x9F ? ' ' : cp1252::Encode(c);  // the C1 controls, then the rest
        out[o++] = e < 0 ? '?' : static_cast<char>(e);
    }
    bytes.resize(de + o);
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
    FormataEm<EmUtf8>({v}, tipo, tamanho, corta);
}
void PreencheBrancos(std::string& v, std::size_t tamanho) { PreencheBrancosEm<EmUtf8>({v}, tamanho); }
void PreencheZeros(std::string& v, std::size_t tamanho) { PreencheZerosEm<EmUtf8>({v}, tamanho); }

std::string Arredonda(double valor, std::uint32_t escala) { return fmt::IntToStr(std::llround(valor * escala)); }

std::string Centesimos(double valor) { return Arredonda(valor, 100); }

void AplicaRegras(std::string& v, const Regras& regras, std::uint16_t tamanho) {
    AplicaRegrasEm<EmUtf8>({v}, regras, tamanho);
}

Montagem MontaCampo(std::string& registro, const Campo& c, std::string_view valor, std::string& mensagem) {
    switch (c.conteudo.tipo) {
    case Conteudo::Tipo::Brancos:
        registro.append(c.tamanho, ' ');
        return Montagem::Montado;
    case Conteudo::Tipo::Zeros:
        registro.append(c.tamanho, '0');
        return Montagem::Montado;
    case Conteudo::Tipo::Literal:
        valor = c.conteudo.texto;
        if (c.regras.size() == 0) {
            ParaCp1252(valor, registro);
            return Montagem::Montado;
        }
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
    // Formed in place at the end of the record.
    const std::size_t de = registro.size();
    const Trecho campo{registro, de};
    ParaCp1252(valor, registro);
    const bool numerico = c.zeros;
    // Checked as written, the zeros of the padding included.
    const bool so_digitos = numerico && c.conteudo.numero && !Brancos(campo.texto());
    AplicaRegrasEm<EmCp1252>(campo, c.regras, c.tamanho);
    if (so_digitos && !Digitos(campo.texto())) {
        registro.resize(de);
        // Reported as it came.
        mensagem.assign(valor);
        TrocaControles(mensagem);
        return Montagem::NaoNumerico;
    }
    const std::size_t len = campo.size();
    if (len > c.tamanho) {
        if (numerico) {
            registro.resize(de);
            // Reported as the rules made it, in the text's own characters.
            mensagem.assign(valor);
            TrocaControles(mensagem);
            AplicaRegras(mensagem, c.regras, c.tamanho);
            return Montagem::NaoCabe;
        }
        registro.resize(de + c.tamanho);
    } else if (len < c.tamanho) {
        if (numerico)
            registro.insert(de, c.tamanho - len, '0');
        else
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
