#include "remessa/registro.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <utility>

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

// The n bytes of p, 1 to 8, in one word: each of them at least once and no
// other byte (two loads that overlap, or for under four bytes the first, the
// middle and the last). For checks that ask the same of every byte, and for
// forms made byte for byte, which Descobre puts back.
[[gnu::always_inline]] inline std::uint64_t Cobre(const char* p, std::size_t n) {
    static_assert(std::endian::native == std::endian::little, "bytes are placed in a word from its low end");
    if (n >= 4) {
        std::uint32_t a, b;
        std::memcpy(&a, p, sizeof a);
        std::memcpy(&b, p + n - 4, sizeof b);
        return a | std::uint64_t{b} << 32;
    }
    const auto byte = [p](std::size_t i) { return std::uint64_t{static_cast<unsigned char>(p[i])}; };
    return (kUns * byte(0) & ~0xFFFF00ULL) | byte(n >> 1) << 8 | byte(n - 1) << 16;
}

// Writes to d the n bytes that Cobre(p, n) took, from the word w formed of it.
void Descobre(char* d, std::size_t n, std::uint64_t w) {
    if (n >= 4) {
        const auto a = static_cast<std::uint32_t>(w), b = static_cast<std::uint32_t>(w >> 32);
        std::memcpy(d + n - 4, &b, sizeof b);
        std::memcpy(d, &a, sizeof a);
        return;
    }
    d[n - 1] = static_cast<char>(w >> 16);
    d[n >> 1] = static_cast<char>(w >> 8);
    d[0] = static_cast<char>(w);
}

// Whether every word covering s passes the check: its whole words, then its
// last eight bytes (overlapping the word before) or, for a text under eight
// bytes, the word Cobre makes of them. The checks ask the same of every
// byte, so a byte seen twice is no harm.
template <class Checagem>
bool CadaPalavra(std::string_view s, Checagem ok) {
    const std::size_t n = s.size();
    if (n < 8) return n == 0 || ok(Cobre(s.data(), n));
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8)
        if (!ok(Palavra(s.data() + i))) return false;
    return i == n || ok(Palavra(s.data() + n - 8));
}

bool Ascii(std::string_view s) {
    return CadaPalavra(s, [](std::uint64_t w) { return (w & kAltos) == 0; });
}

// The bytes of the word that are not printable ASCII (0x20 to 0x7E), their
// high bit set: below 0x20, 0x7F, the upper half. Exact up to the first of
// them: a borrow only flags bytes above one flagged rightly.
std::uint64_t NaoImprimiveis(std::uint64_t w) {
    const std::uint64_t del = w ^ (kUns * 0x7F);
    return (((w - kUns * 0x20) & ~w) | ((del - kUns) & ~del) | w) & kAltos;
}

bool PalavraImprimivel(std::uint64_t w) { return NaoImprimiveis(w) == 0; }

// A control character (below 0x20, 0x7F) or the lead byte of a C1 control.
bool Controle(unsigned char b) { return b < 0x20 || b == 0x7F || b == 0xC2; }

bool SemControles(std::string_view s) {
    if (CadaPalavra(s, [](std::uint64_t w) { return PalavraImprimivel(w); })) return true;
    for (char b : s)
        if (Controle(static_cast<unsigned char>(b))) return false;
    return true;
}

// The bytes of a word of ASCII from lo to hi (their high bit set); no carry
// crosses a byte below 0x80.
std::uint64_t Entre(std::uint64_t w, unsigned char lo, unsigned char hi) {
    const std::uint64_t desde = w + kUns * (0x80 - lo);
    const std::uint64_t alem = w + kUns * (0x80 - hi - 1);
    return desde & ~alem & kAltos;
}

bool Digitos(std::string_view s) {
    return CadaPalavra(s, [](std::uint64_t w) { return (w & kAltos) == 0 && Entre(w, '0', '9') == kAltos; });
}

// The bytes "a" to "z" of a word in upper case: found among its low seven
// bits (so no carry crosses a byte) and not in a byte of the upper half.
std::uint64_t MaiusculasPalavra(std::uint64_t w) {
    return w ^ ((Entre(w & ~kAltos, 'a', 'z') & ~w) >> 2);  // 0x80 >> 2: the case bit
}

// "a" to "z" in upper case, a word at a time (the last word of eight bytes or
// more overlaps the one before: upper case twice is upper case once).
void Maiusculas(char* p, std::size_t n) {
    if (n < 8) {
        if (n != 0) Descobre(p, n, MaiusculasPalavra(Cobre(p, n)));
        return;
    }
    const auto palavra = [](char* q) {
        const std::uint64_t u = MaiusculasPalavra(Palavra(q));
        std::memcpy(q, &u, sizeof u);
    };
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8) palavra(p + i);
    if (i != n) palavra(p + n - 8);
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

// The value the rules work on, in UTF-8: the whole string (the form helpers,
// the messages).
struct Trecho {
    std::string& s;

    std::size_t size() const { return s.size(); }
    char* data() { return s.data(); }
    std::string_view texto() const { return s; }
    void resize(std::size_t n) { s.resize(n); }
    void TiraDoInicio(std::size_t n) { s.erase(0, n); }
    void PoeNoInicio(std::size_t n, char c) { s.insert(0, n, c); }
    void PoeNoFim(std::size_t n, char c) { s.append(n, c); }
};

// The value the rules work on, in CP1252 bytes: a window of a work buffer with
// room on both sides for every padding its rules can add, so that a trim, a
// cut or a padding moves an end instead of the bytes.
struct Janela {
    char* base;
    std::size_t ini;
    std::size_t fim;

    std::size_t size() const { return fim - ini; }
    char* data() { return base + ini; }
    std::string_view texto() const { return {base + ini, fim - ini}; }
    void resize(std::size_t n) { fim = ini + n; }  // the rules only ever shorten it
    void TiraDoInicio(std::size_t n) { ini += n; }
    void PoeNoInicio(std::size_t n, char c) {
        ini -= n;
        std::memset(base + ini, c, n);
    }
    void PoeNoFim(std::size_t n, char c) {
        std::memset(base + fim, c, n);
        fim += n;
    }
};

// The rules count characters. In UTF-8 text (the form helpers, the messages)
// a character is one or more bytes; in the CP1252 bytes a record is built
// from, one byte, so every length is the size.
struct EmUtf8 {
    static std::size_t Comprimento(std::string_view s) { return Ascii(s) ? s.size() : utf8::Length(s); }
    // The byte offset of the character n (the size when past the end).
    static std::size_t Posicao(std::string_view s, std::size_t n) { return utf8::Offset(s, n); }
    static void RemoveAcentos(Trecho& t) { RemoveAcentosNoLugar(t.s); }
    static void SomenteAlfanumericos(Trecho& t) { remessa::SomenteAlfanumericos(t.s); }
};
struct EmCp1252 {
    static std::size_t Comprimento(std::string_view s) { return s.size(); }
    static std::size_t Posicao(std::string_view s, std::size_t n) { return std::min(n, s.size()); }
    static void RemoveAcentos(Janela& t) { RemoveAcentosCp1252(t.data(), t.size()); }
    static void SomenteAlfanumericos(Janela& t) {
        for (char* c = t.data(); c != t.data() + t.size(); ++c)
            if (!((*c >= '0' && *c <= '9') || (*c >= 'A' && *c <= 'Z') || (*c >= 'a' && *c <= 'z'))) *c = ' ';
    }
};

template <class Texto, class T>
void FormataEm(T& v, char tipo, std::size_t tamanho, bool corta) {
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

template <class Texto, class T>
void PreencheBrancosEm(T& v, std::size_t tamanho) {
    const std::size_t len = Texto::Comprimento(v.texto());
    if (len < tamanho) v.PoeNoFim(tamanho - len, ' ');
}

template <class Texto, class T>
void PreencheZerosEm(T& v, std::size_t tamanho) {
    const std::size_t len = Texto::Comprimento(v.texto());
    if (len < tamanho) v.PoeNoInicio(tamanho - len, '0');
}

// numero: the value is an amount, a count or a date, which FA and FN do not cut.
template <class Texto, class T>
void AplicaRegrasEm(T& v, const Regras& regras, std::uint16_t tamanho, bool numero) {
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
        // The cut keeps the leftmost characters: of an amount, count or date
        // that is another number, so it is left whole and fails the field's
        // size check.
        case Passo::FormataA:
            FormataEm<Texto, T>(v, 'A', n, !numero);
            break;
        case Passo::FormataN:
            FormataEm<Texto, T>(v, 'N', n, !numero);
            break;
        case Passo::FormataASemCorte:
            FormataEm<Texto, T>(v, 'A', n, false);
            break;
        case Passo::FormataNSemCorte:
            FormataEm<Texto, T>(v, 'N', n, false);
            break;
        case Passo::CompletaBrancos:
            PreencheBrancosEm<Texto, T>(v, n);
            break;
        case Passo::CompletaZeros:
            PreencheZerosEm<Texto, T>(v, n);
            break;
        case Passo::SomenteAlfanumericos:
            Texto::SomenteAlfanumericos(v);
            break;
        }
    }
}

// Writes the value at out in the bytes it takes in the file, in one pass, and
// answers how many: every control character blanked as TrocaControles does,
// every other character in CP1252, '?' where the code page has none (as the
// file's encoding writes it), one byte for each; never more bytes than the
// value's. Plain printable ASCII, the usual value, is copied eight bytes at a
// time as it is checked.
std::size_t ParaCp1252(std::string_view valor, char* out) {
    const char* in = valor.data();
    const std::size_t n = valor.size();
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        const std::uint64_t w = Palavra(in + i);
        if (!PalavraImprimivel(w)) break;
        std::memcpy(out + i, &w, sizeof w);
    }
    for (; i < n; ++i) {
        const auto b = static_cast<unsigned char>(in[i]);
        if (b < 0x20 || b >= 0x7F) break;
        out[i] = static_cast<char>(b);
    }
    // From the first byte that is not printable ASCII on: every byte before
    // it is a character of its own, so i is where a character starts.
    std::size_t o = i;
    while (i < n) {
        const auto b = static_cast<unsigned char>(in[i]);
        if (b < 0x80) {
            out[o++] = b < 0x20 || b == 0x7F ? ' ' : static_cast<char>(b);
            ++i;
            continue;
        }
        // U+0080 to U+00FF, the usual accents, in two bytes: the C1 controls,
        // then Latin-1, which CP1252 keeps at the same places.
        if ((b == 0xC2 || b == 0xC3) && i + 1 < n && (static_cast<unsigned char>(in[i + 1]) & 0xC0) == 0x80) {
            const unsigned c = ((b & 0x1Fu) << 6) | (static_cast<unsigned char>(in[i + 1]) & 0x3Fu);
            out[o++] = c <= 0x9F ? ' ' : static_cast<char>(c);
            i += 2;
            continue;
        }
        const char32_t c = utf8::Next(valor, i);
        const int e = c <= 0x9F ? ' ' : cp1252::Encode(c);  // the C1 controls, then the rest
        out[o++] = e < 0 ? '?' : static_cast<char>(e);
    }
    return o;
}

// The bytes of a word that a common value cannot have (their high bit set):
// any but printable ASCII, with a fold what the fold changes, for a number
// any but a digit. Exact up to the first of them.
template <bool kDobra, bool kDigitos>
std::uint64_t Recusados(std::uint64_t w) {
    // Digits are printable ASCII that the fold leaves alone: the one check.
    if constexpr (kDigitos) return ((w & kAltos) | ~Entre(w, '0', '9')) & kAltos;
    if constexpr (kDobra) return NaoImprimiveis(w) | RemoveAcentosMuda(w);
    return NaoImprimiveis(w);
}

// What a byte of a common value is, for the shortest ones checked a byte at a
// time: bit 0 printable ASCII, bit 1 left alone by the fold, bit 2 a digit;
// 0x20, the case bit, set for "a" to "z".
constexpr std::array<unsigned char, 256> kClasses = [] {
    std::array<unsigned char, 256> t{};
    for (unsigned b = 0; b < 256; ++b) {
        unsigned char k = 0;
        if (b >= 0x20 && b < 0x7F) k |= 1;
        if (RemoveAcentosMantem(kUns * b)) k |= 2;
        if (b >= '0' && b <= '9') k |= 4;
        if (b >= 'a' && b <= 'z') k |= 0x20;
        t[b] = k;
    }
    return t;
}();

// Copies n bytes of a common value to d, checked (Recusados) and in upper case
// where the field asks: a word at a time (the whole words, then the last
// eight bytes, overlapping the word before and formed again from the same
// bytes), for four to seven the one word Cobre makes of them, for fewer a
// byte at a time. False at the first word or byte that fails, with d partly
// written. Inline in each straight way: a call for every field of every title
// costs more than its bytes.
template <bool kDobra, bool kDigitos, bool kMaiusculas>
[[gnu::always_inline]] inline bool CopiaComum(char* d, const char* p, std::size_t n) {
    const auto forma = [](std::uint64_t w) { return kMaiusculas ? MaiusculasPalavra(w) : w; };
    if (n < 4) {
        constexpr unsigned char kPede = 1 | (kDobra ? 2 : 0) | (kDigitos ? 4 : 0);
        for (std::size_t i = 0; i < n; ++i) {
            const auto b = static_cast<unsigned char>(p[i]);
            const unsigned char k = kClasses[b];
            if ((k & kPede) != kPede) return false;
            d[i] = static_cast<char>(kMaiusculas ? b ^ (k & 0x20) : b);
        }
        return true;
    }
    if (n < 8) {
        const std::uint64_t w = Cobre(p, n);
        if (Recusados<kDobra, kDigitos>(w) != 0) return false;
        Descobre(d, n, forma(w));
        return true;
    }
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        const std::uint64_t w = Palavra(p + i);
        if (Recusados<kDobra, kDigitos>(w) != 0) return false;
        const std::uint64_t f = forma(w);
        std::memcpy(d + i, &f, sizeof f);
    }
    if (i != n) {
        const std::uint64_t w = Palavra(p + n - 8);
        if (Recusados<kDobra, kDigitos>(w) != 0) return false;
        const std::uint64_t f = forma(w);
        std::memcpy(d + n - 8, &f, sizeof f);
    }
    return true;
}

// The value without the blanks at its ends: the straight ways' trim (a value
// with a control, which the rules' trim takes as well, goes to the rules).
std::string_view SemBrancosNasPontas(std::string_view v) {
    const char* p = v.data();
    std::size_t n = v.size();
    while (n > 0 && p[n - 1] == ' ') --n;
    while (n > 0 && *p == ' ') ++p, --n;
    return {p, n};
}

// The straight way of a field of zeros (a value longer than the field takes
// the rules' way, which cut it where FN does and refuse it elsewhere; a number
// digits alone) or of blanks (a text: cut, but for an amount, count or date,
// which is refused as in a field of zeros).
template <bool kZeros, bool kNumero, bool kApara, bool kMaiusculas, bool kDobra>
bool EscreveComum(char* destino, std::size_t t, std::string_view valor) {
    if constexpr (kApara) valor = SemBrancosNasPontas(valor);
    const char* p = valor.data();
    const std::size_t n = valor.size();
    if constexpr (kZeros) {
        // A blank amount left untrimmed takes the long way.
        if (n > t || !CopiaComum<kDobra, kNumero, kMaiusculas>(destino + (t - n), p, n)) return false;
        PreencheCampo(destino, '0', t - n);
    } else {
        if constexpr (kNumero)
            if (n > t) return false;
        // Past the cut a text's bytes change nothing: the fold and upper case
        // go byte for byte, and what a trim takes the padding gives back.
        const std::size_t m = std::min(n, t);
        if (!CopiaComum<kDobra, false, kMaiusculas>(destino, p, m)) return false;
        PreencheCampo(destino + m, ' ', t - m);
    }
    return true;
}

// The straight ways, by what the rules ask: bit 0 zeros, 1 an amount, count
// or date, 2 the trim, 3 upper case, 4 the fold.
template <unsigned kBits>
constexpr Direto kDireto = EscreveComum<(kBits & 1) != 0, (kBits & 2) != 0, (kBits & 4) != 0, (kBits & 8) != 0,
                                        (kBits & 16) != 0>;
template <unsigned... kBits>
constexpr std::array<Direto, sizeof...(kBits)> Diretos(std::integer_sequence<unsigned, kBits...>) {
    return {kDireto<kBits>...};
}
constexpr auto kDiretos = Diretos(std::make_integer_sequence<unsigned, 32>{});

// The maps of the accented way: bytes as the rules' upper case and fold,
// in their order, leave them; 0 for a byte the way does not take (a control,
// U+0080 to U+00BF, which it does not read, and any the map makes a blank or
// a control of but the blank itself).
enum Mapa : std::uint8_t { kNenhum, kSoMaiusculas, kSoDobra, kMaiusculasDepoisDobra, kDobraDepoisMaiusculas };
using TabelaAcentos = std::array<unsigned char, 256>;

const std::array<TabelaAcentos, 5>& Acentos() {
    static const std::array<TabelaAcentos, 5> tabelas = [] {
        const auto maiusculas = [](unsigned char b) { return static_cast<unsigned char>(MaiusculasPalavra(b)); };
        const auto dobra = [](unsigned char b) {
            char c = static_cast<char>(b);
            RemoveAcentosCp1252(&c, 1);
            return static_cast<unsigned char>(c);
        };
        std::array<TabelaAcentos, 5> t{};
        for (unsigned i = 0; i < 256; ++i) {
            const auto b = static_cast<unsigned char>(i);
            if (b < 0x20 || b == 0x7F || (b >= 0x80 && b < 0xC0)) continue;
            const unsigned char vira[5] = {b, maiusculas(b), dobra(b), maiusculas(dobra(b)), dobra(maiusculas(b))};
            for (int m = 0; m < 5; ++m)
                t[m][b] = vira[m] < 0x20 || vira[m] == 0x7F || (vira[m] == ' ' && b != ' ') ? 0 : vira[m];
        }
        return t;
    }();
    return tabelas;
}

// The accented way of a text (see Forma): its characters one CP1252 byte
// each through the map, up to the cut, then blanks; false at the first
// character the way does not take. The plain ASCII between the accents goes
// a word at a time while a whole word fits in the field: the word is written
// as the map would write its ASCII, and what follows its first other byte is
// written again from there.
bool EscreveAcentos(char* destino, std::size_t t, std::string_view valor, const Forma& forma) {
    if (forma.apara) valor = SemBrancosNasPontas(valor);
    const auto* p = reinterpret_cast<const unsigned char*>(valor.data());
    const std::size_t n = valor.size();
    // Held apart: a write through destino could change any byte as far as
    // the compiler knows, the map's address among them.
    const unsigned char* const mapa = forma.acentos;
    const bool maiusculas = forma.maiusculas, dobra = forma.dobra;
    std::size_t i = 0, o = 0;
    // One character through the map.
    const auto um = [&]() {
        unsigned b = p[i++];
        if (b >= 0x80) {
            if (b != 0xC3 || i == n || (p[i] & 0xC0) != 0x80) return false;
            b = 0xC0 | (p[i++] & 0x3Fu);
        }
        const unsigned char m = mapa[b];
        if (m == 0) return false;
        destino[o++] = static_cast<char>(m);
        return true;
    };
    while (i + 8 <= n && o + 8 <= t) {
        const std::uint64_t w = Palavra(valor.data() + i);
        const std::uint64_t f = maiusculas ? MaiusculasPalavra(w) : w;
        std::memcpy(destino + o, &f, sizeof f);
        // What the map would not copy as plain ASCII: the bytes a common
        // value cannot have.
        const std::uint64_t outros = dobra ? Recusados<true, false>(w) : Recusados<false, false>(w);
        if (outros == 0) {
            i += 8;
            o += 8;
            continue;
        }
        const auto k = static_cast<std::size_t>(std::countr_zero(outros)) / 8;
        i += k;
        o += k;
        if (!um()) return false;
    }
    while (i < n && o < t)
        if (!um()) return false;
    PreencheCampo(destino + o, ' ', t - o);
    return true;
}

}  // namespace

bool TemControles(std::string_view valor) { return !SemControles(valor); }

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
    Trecho t{v};
    FormataEm<EmUtf8>(t, tipo, tamanho, corta);
}
void PreencheBrancos(std::string& v, std::size_t tamanho) {
    Trecho t{v};
    PreencheBrancosEm<EmUtf8>(t, tamanho);
}
void PreencheZeros(std::string& v, std::size_t tamanho) {
    Trecho t{v};
    PreencheZerosEm<EmUtf8>(t, tamanho);
}

// Decimal rounding: a plain number of three decimals (an amount on CobreBem,
// a title file's value) held just below its half still rounds up.
std::string Arredonda(double valor, std::uint32_t escala) {
    return fmt::IntToStr(std::llround(fmt::DecimalScaled(valor * escala, 0, fmt::DecimalCut::Round)));
}

std::string Centesimos(double valor) { return Arredonda(valor, 100); }

void AplicaRegras(std::string& v, const Regras& regras, std::uint16_t tamanho, bool numero) {
    Trecho t{v};
    AplicaRegrasEm<EmUtf8>(t, regras, tamanho, numero);
}

Forma FormaDe(const Campo& c) {
    Forma f;
    f.folga = c.tamanho;
    int formatacoes = 0;
    bool direto = true, maiusculas = false, dobra = false, apara = false;
    // Upper case ("U") and the fold ("F") in their order, a step that repeats
    // the one before it taken as one (each is the same twice as once).
    std::string mapas;
    const auto passo = [&mapas](char m) {
        if (mapas.empty() || mapas.back() != m) mapas += m;
    };
    for (const Regra& r : c.regras) {
        const std::size_t n = r.n != 0 ? r.n : c.tamanho;
        f.folga += static_cast<std::uint32_t>(n);
        switch (r.passo) {
        case Passo::Maiusculas:
            maiusculas = true;
            passo('U');
            break;
        case Passo::RemoveAcentos:
            dobra = true;
            passo('F');
            break;
        case Passo::FormataA:
        case Passo::FormataN:
        case Passo::FormataASemCorte:
        case Passo::FormataNSemCorte:
            apara = true;
            [[fallthrough]];
        case Passo::CompletaBrancos:
        case Passo::CompletaZeros:
            direto = direto && n == c.tamanho && ++formatacoes == 1;
            break;
        case Passo::Primeiros:
        case Passo::Ultimos:
        case Passo::SomenteDigitos:
        case Passo::SomenteAlfanumericos:
            direto = false;
            break;
        }
    }
    if (!direto) return f;
    f.direto = kDiretos[(c.zeros ? 1u : 0u) | (c.conteudo.numero ? 2u : 0u) | (apara ? 4u : 0u) |
                        (maiusculas ? 8u : 0u) | (dobra ? 16u : 0u)];
    const Mapa m = mapas.empty() ? kNenhum
                   : mapas == "U" ? kSoMaiusculas
                   : mapas == "F" ? kSoDobra
                   : mapas == "FU" ? kMaiusculasDepoisDobra
                   : kDobraDepoisMaiusculas;
    if (!c.zeros && !c.conteudo.numero && mapas.size() <= 2) {
        f.acentos = Acentos()[m].data();
        f.apara = apara;
        f.maiusculas = maiusculas;
        f.dobra = dobra;
    }
    return f;
}

Montagem MontaCampo(char* destino, const Campo& c, const Forma& forma, std::string_view valor,
                    std::string& trabalho, std::string& mensagem) {
    switch (c.conteudo.tipo) {
    case Conteudo::Tipo::Brancos:
        PreencheCampo(destino, ' ', c.tamanho);
        return Montagem::Montado;
    case Conteudo::Tipo::Zeros:
        PreencheCampo(destino, '0', c.tamanho);
        return Montagem::Montado;
    case Conteudo::Tipo::Literal:
        return MontaValor(destino, c, forma, c.conteudo.texto, trabalho, mensagem);
    case Conteudo::Tipo::Coluna:
    case Conteudo::Tipo::Calculo:
    case Conteudo::Tipo::Fixo:
    case Conteudo::Tipo::Inteiro:
    case Conteudo::Tipo::Arredondado:
        return MontaValor(destino, c, forma, valor, trabalho, mensagem);
    case Conteudo::Tipo::Bloco:
    case Conteudo::Tipo::Escolha:
        break;  // the caller walks the block's own fields
    }
    return Montagem::Montado;
}

Montagem MontaSemDireto(char* destino, const Campo& c, const Forma& forma, std::string_view valor,
                        std::string& trabalho, std::string& mensagem) {
    if (forma.acentos != nullptr && EscreveAcentos(destino, c.tamanho, valor, forma)) return Montagem::Montado;
    // Room for every padding the rules may add, on either side of the value.
    const std::size_t folga = forma.folga;
    if (trabalho.size() < 2 * folga + valor.size()) trabalho.resize(2 * folga + valor.size());
    Janela campo{trabalho.data(), folga, folga};
    campo.fim += ParaCp1252(valor, campo.data());
    const bool numerico = c.zeros;
    // Checked as written, the zeros of the padding included.
    const bool so_digitos = numerico && c.conteudo.numero && !Brancos(campo.texto());
    AplicaRegrasEm<EmCp1252>(campo, c.regras, c.tamanho, c.conteudo.numero);
    if (so_digitos && !Digitos(campo.texto())) {
        // Reported as it came.
        mensagem.assign(valor);
        TrocaControles(mensagem);
        return Montagem::NaoNumerico;
    }
    const std::size_t len = campo.size();
    if (len > c.tamanho) {
        // An amount, count or date cut would reach the bank as another
        // number, whatever the field's fill; a zero-filled field cuts only
        // where its rules do (FN), which leaves nothing over.
        if (numerico || c.conteudo.numero) {
            // Reported as the rules made it, in the text's own characters.
            mensagem.assign(valor);
            TrocaControles(mensagem);
            AplicaRegras(mensagem, c.regras, c.tamanho, c.conteudo.numero);
            return Montagem::NaoCabe;
        }
        std::memcpy(destino, campo.data(), c.tamanho);
    } else if (numerico) {
        std::memset(destino, '0', c.tamanho - len);
        std::memcpy(destino + (c.tamanho - len), campo.data(), len);
    } else {
        std::memcpy(destino, campo.data(), len);
        std::memset(destino + len, ' ', c.tamanho - len);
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
