#pragma once
// The one record writer of every remittance layout. A record is declared as its
// fields, each with its first and last position, its size, its content and the
// rules applied to it from left to right, so a table reads like the bank's
// manual and one test proves every record contiguous and of its length.
//
// Two notations translate into the same rules, each in its own namespace so
// that their look-alike letters cannot be mixed up:
//   regras   the CNAB 400/240 tables: lit, B and Z (runs of blanks or zeros,
//            contents), Cn, U, R, D, FA, FN, FA*, FN*, CB, CZ and SA
//            (SomenteAlfanumericos) (rules);
//   notacao  the Bradesco-format tables: A n, N n, Z n and B n (rules:
//            FormataCampo "A"/"N", CompletaZeros, CompletaBrancos), upper,
//            folded, first n, last n.
//
// Whatever the rules give, the written field has exactly its size: a text
// longer than the field is cut, and so is any value FA or FN cuts (its first
// characters); a value longer than a zero-filled field whose rules do not cut
// it (CZ, FN*), and an amount, a count or a date longer than its field whatever
// its rules, raise CampoNaoCabe naming the title and the field, since cutting
// them would send a wrong amount, date or key to the bank. A zero-filled field
// fed by a number (an amount, count or date column told by its name, see
// ColunaDeNumero, or a value that is a number by its kind: inteiro,
// arredondado, numerico) takes digits only (or blanks alone, no value): "-1"
// or "12A45" raises CampoNaoNumerico the same way.
#include <array>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "platform/base/errors.h"

namespace korva::remessa {

class Remessa;

enum class Passo : std::uint8_t {
    Primeiros,        // the first n characters
    Ultimos,          // the last n characters
    Maiusculas,       // "a" to "z" become "A" to "Z"; accented letters keep their case
    RemoveAcentos,    // RemoveAcentos: one plain character for each
    SomenteDigitos,   // SomenteDigitos
    FormataA,         // FormataCampo "A" with the cut; an amount, count or date is refused, not cut
    FormataN,         // FormataCampo "N" with the cut; an amount, count or date is refused, not cut
    FormataASemCorte, // FormataCampo "A" without the cut
    FormataNSemCorte, // FormataCampo "N" without the cut
    CompletaBrancos,  // blanks on the right, no trim, no cut
    CompletaZeros,    // zeros on the left, no trim, no cut
    SomenteAlfanumericos,  // every character but 0-9, A-Z and a-z becomes one blank
};

struct Regra {
    Passo passo;
    std::uint16_t n = 0;  // 0: the field's size
};

// The rules of one field, in the order they apply.
class Regras {
public:
    static constexpr std::size_t kMaximo = 6;
    constexpr Regras() = default;
    constexpr Regras(std::initializer_list<Regra> regras) {
        for (const Regra& r : regras) {
            if (n_ == kMaximo) throw "too many rules for one field";
            itens_[n_++] = r;
        }
    }
    constexpr const Regra* begin() const { return itens_.data(); }
    constexpr const Regra* end() const { return itens_.data() + n_; }
    constexpr std::size_t size() const { return n_; }

private:
    std::array<Regra, kMaximo> itens_{};
    std::size_t n_ = 0;
};

// A value computed by the unit (the decisions its layout states in words).
using Calculo = std::string (*)(const Remessa&);
// Which of a choice's blocks the current row takes (its index): the fields a
// layout writes differently by bank, layout item or a column of the row.
using Selecao = std::size_t (*)(const Remessa&);

struct Campo;
// A block of fields with their own absolute positions: shared blocks (a header
// opening, the payer, a trailer) are declared once and stand in a record as
// one field that spans them.
using Bloco = std::span<const Campo>;

struct Conteudo {
    enum class Tipo : std::uint8_t { Literal, Coluna, Brancos, Zeros, Calculo, Fixo, Bloco, Escolha, Inteiro, Arredondado };
    Tipo tipo = Tipo::Brancos;
    std::string_view texto{};  // the literal, the column, or the computed value's name
    Calculo calculo = nullptr;
    const Campo* campos = nullptr;  // a shared block: its fields, in order
    std::uint16_t ncampos = 0;
    Selecao selecao = nullptr;  // a choice: the selector and its blocks, each spanning the field
    const Bloco* blocos = nullptr;
    std::uint16_t nblocos = 0;
    bool numero = false;  // an amount, a count or a date (ColunaDeNumero of texto)
    std::uint32_t escala = 1;  // a rounded number: the factor applied before rounding
};

// The columns of the host's title query that hold an amount, a count or a
// date, by the names the query gives them: VALOR and VALOR_* (amounts),
// PORCENTAGEM_* (rates), DATA_* (dates), QTD_*, QTDE_*, DIAS_*, TOTAL_LINHAS,
// SEQUENCIAL_LINHA and NUMERO_REMESSA (counts). Read from the column's name,
// so every table that names a column gets the check without a mark of its own.
constexpr bool ColunaDeNumero(std::string_view nome) {
    for (std::string_view prefixo : {"VALOR_", "PORCENTAGEM_", "DATA_", "QTD_", "QTDE_", "DIAS_"})
        if (nome.starts_with(prefixo)) return true;
    for (std::string_view inteiro : {"VALOR", "TOTAL_LINHAS", "SEQUENCIAL_LINHA", "NUMERO_REMESSA"})
        if (nome == inteiro) return true;
    return false;
}

constexpr Conteudo lit(std::string_view s) { return {Conteudo::Tipo::Literal, s}; }
// A column of the title query, read as text.
constexpr Conteudo col(std::string_view coluna) {
    return {Conteudo::Tipo::Coluna, coluna, nullptr, nullptr, 0, nullptr, nullptr, 0, ColunaDeNumero(coluna)};
}
// A column read as a whole number, written as plain digits (no leading zeros:
// the rules fill it). A number by its kind: a sign is refused like a letter.
constexpr Conteudo inteiro(std::string_view coluna) {
    return {Conteudo::Tipo::Inteiro, coluna, nullptr, nullptr, 0, nullptr, nullptr, 0, true};
}
// nome names the value in error messages (usually the column it comes from);
// a value named after an amount, count or date column is checked as one.
constexpr Conteudo calc(std::string_view nome, Calculo f) {
    return {Conteudo::Tipo::Calculo, nome, f, nullptr, 0, nullptr, nullptr, 0, ColunaDeNumero(nome)};
}
// A value that is a number by its kind (a rate, a count or a code a hook
// computes), whatever the name it is shown by: checked as an amount is.
constexpr Conteudo numerico(Conteudo c) {
    c.numero = true;
    return c;
}
// A value the writer prepared for the whole file (before the header): computed
// once, when the record's mould is made, and kept in it.
constexpr Conteudo fixo(std::string_view nome, Calculo f) {
    Conteudo c = calc(nome, f);
    c.tipo = Conteudo::Tipo::Fixo;
    return c;
}
// A column read as a number, times escala, rounded to a whole number (halves
// away from zero), as plain digits: a layout's picture "000...0" is this with
// the field's zero fill (CZ).
constexpr Conteudo arredondado(std::string_view coluna, std::uint32_t escala = 1) {
    Conteudo c{Conteudo::Tipo::Arredondado, coluna};
    c.numero = true;
    c.escala = escala;
    return c;
}
// An amount or a percentage with two implied decimals: times 100, rounded.
constexpr Conteudo centesimos(std::string_view coluna) { return arredondado(coluna, 100); }
inline constexpr Conteudo brancos{Conteudo::Tipo::Brancos};
inline constexpr Conteudo zeros{Conteudo::Tipo::Zeros};

// A field whose rules fill it with zeros (or whose content is a run of zeros):
// a value longer than it is refused unless its rules cut it (FN).
constexpr bool PreenchidoComZeros(const Conteudo& conteudo, const Regras& regras) {
    if (conteudo.tipo == Conteudo::Tipo::Zeros) return true;
    for (const Regra& r : regras)
        if (r.passo == Passo::FormataN || r.passo == Passo::FormataNSemCorte || r.passo == Passo::CompletaZeros)
            return true;
    return false;
}

struct Campo {
    std::uint16_t inicio;
    std::uint16_t fim;
    std::uint16_t tamanho;
    Conteudo conteudo;
    Regras regras{};
    bool zeros = PreenchidoComZeros(conteudo, regras);  // from the above, never given
};

// The straight way of a field: writes a common value (see Forma) at destino,
// exactly the field's size, and answers true; false for any other value (the
// field's bytes then unspecified), which the rules form.
using Direto = bool (*)(char* destino, std::size_t tamanho, std::string_view valor);

// What a field's rules come to, worked out once a field (the writer keeps it
// with the field). For a value of plain printable ASCII, the usual value,
// upper case commutes with the other rules and the fold changes only quotes
// and apostrophes (a value with one takes the long way), so rules of at most
// one formatting, to the field's own size, are a trim of blanks or none, then
// the field's own fill and cut: such a field has a straight way, made for
// what its rules ask (the trim, upper case, the fold, digits alone).
//
// A text (a field of blanks) has a second one for the accented letters
// (U+00C0 to U+00FF, one CP1252 byte each): upper case and the fold are then
// maps of bytes that do not commute, so the field keeps the one map they
// come to in their order, and a value takes this way when the map changes no
// byte of it to a blank or a control (which a trim would see).
struct Forma {
    Direto direto = nullptr;  // none: the rules come to more than the above
    std::uint32_t folga = 0;  // the room the rules may need on either side of a value
    const unsigned char* acentos = nullptr;  // the second way's map (0: a byte it refuses)
    bool apara = false;                      // its trim
    // What the map does to plain ASCII, which the second way takes a word at
    // a time: upper case, and the fold's refusal of quotes and apostrophes.
    bool maiusculas = false;
    bool dobra = false;
};
Forma FormaDe(const Campo& campo);

constexpr Conteudo bloco(Bloco b) {
    return {Conteudo::Tipo::Bloco, {}, nullptr, b.data(), static_cast<std::uint16_t>(b.size())};
}
constexpr Bloco CamposDe(const Conteudo& c) { return {c.campos, c.ncampos}; }

// One of several blocks of the field's span, chosen row by row; nome names
// what decides (the column the selector reads).
constexpr Conteudo escolha(std::string_view nome, Selecao s, std::span<const Bloco> blocos) {
    return {Conteudo::Tipo::Escolha, nome, nullptr, nullptr, 0, s, blocos.data(),
            static_cast<std::uint16_t>(blocos.size())};
}
constexpr std::span<const Bloco> BlocosDe(const Conteudo& c) { return {c.blocos, c.nblocos}; }

struct Registro {
    std::string_view nome;  // "RegistroDetalhe"
    std::uint16_t tamanho;  // 400, 444, 240
    Bloco campos;
    // False for a closing piece that a layout leaves without its CR LF.
    bool fim_de_linha = true;
};

// The text of arredondado and centesimos for a number a hook has in hand.
std::string Arredonda(double valor, std::uint32_t escala = 1);

// A field whose value does not fit and cannot be cut without changing it.
class CampoNaoCabe : public korva::Error {
public:
    using korva::Error::Error;
};

// A zero-filled field of a number (an amount, count, date or rate) given a
// text that is not digits: padded with zeros it would reach the bank as
// another number.
class CampoNaoNumerico : public korva::Error {
public:
    using korva::Error::Error;
};

// The text of centesimos for a number a hook has in hand (half away from zero).
std::string Centesimos(double valor);

// Applies the rules to a value (the control characters already blanked);
// numero: an amount, count or date, which FA and FN leave uncut.
void AplicaRegras(std::string& valor, const Regras& regras, std::uint16_t tamanho, bool numero = false);

// The field helpers of the remittance form, working on the value in place
// (TF_ArquivoRemessaDetalhe::FormataCampo, CompletaBrancos and CompletaZeros
// are these on a copy).
void Formata(std::string& valor, char tipo, std::size_t tamanho, bool corta);
void PreencheBrancos(std::string& valor, std::size_t tamanho);
void PreencheZeros(std::string& valor, std::size_t tamanho);

// Writes the field at destino (its place in the record being built), exactly
// its size, in the file's CP1252 bytes: the value is taken to CP1252 once
// (control characters blanked as TrocaControles does) and the rules run on its
// bytes, one a character, in trabalho (a buffer the caller keeps from field to
// field, grown as a value needs). forma is FormaDe(campo); valor is the
// column's or hook's value as UTF-8 (unused for the other contents). Anything
// but Montado leaves mensagem holding the value as the message shows it, in
// UTF-8, and the field's bytes unspecified: the record is not written.
enum class Montagem : std::uint8_t {
    Montado,
    NaoCabe,      // a number, or a value its rules do not cut, longer than its field
    NaoNumerico,  // an amount, count or date that is not digits
};
Montagem MontaCampo(char* destino, const Campo& campo, const Forma& forma, std::string_view valor,
                    std::string& trabalho, std::string& mensagem);
// MontaValor past forma.direto.
Montagem MontaSemDireto(char* destino, const Campo& campo, const Forma& forma, std::string_view valor,
                        std::string& trabalho, std::string& mensagem);
// MontaCampo of a field whose value is valor (a literal's, a column's or a
// hook's), for a writer that has told the contents apart already. Inline: the
// straight way is tried without a call of its own for every field of every
// title.
inline Montagem MontaValor(char* destino, const Campo& campo, const Forma& forma, std::string_view valor,
                           std::string& trabalho, std::string& mensagem) {
    if (forma.direto != nullptr && forma.direto(destino, campo.tamanho, valor)) return Montagem::Montado;
    return MontaSemDireto(destino, campo, forma, valor, trabalho, mensagem);
}
// A fill of a field's few bytes, inline: a call to the library's memset for
// each field of each title costs more than the bytes. Whole words, the last
// one overlapping the word before.
inline void PreencheCampo(char* destino, char c, std::size_t n) {
    const std::uint64_t w = 0x0101010101010101ULL * static_cast<unsigned char>(c);
    if (n >= 8) {
        for (std::size_t i = 0; i + 8 <= n; i += 8) std::memcpy(destino + i, &w, 8);
        std::memcpy(destino + n - 8, &w, 8);
        return;
    }
    std::size_t i = 0;
    if ((n & 4) != 0) std::memcpy(destino, &w, 4), i = 4;
    if ((n & 2) != 0) std::memcpy(destino + i, &w, 2), i += 2;
    if ((n & 1) != 0) destino[i] = c;
}

// The messages of CampoNaoCabe and CampoNaoNumerico: the value, the field, its
// positions and the title.
std::string MensagemNaoCabe(const Campo& campo, std::string_view valor, std::string_view seu_numero);
std::string MensagemNaoNumerico(const Campo& campo, std::string_view valor, std::string_view seu_numero);

// The value as it may enter a record: every control character (CR, LF, tab,
// the C1 controls...) becomes a blank, so a value can neither split a record
// nor forge one.
void TrocaControles(std::string& valor);
// False for a value TrocaControles leaves as it is; true may still be one it
// leaves (a character from U+00A0 to U+00BF takes the long look).
bool TemControles(std::string_view valor);

// The CNAB tables' rule codes.
namespace regras {
inline constexpr Conteudo B = brancos;  // blanks: Espacos of the size
inline constexpr Conteudo Z = zeros;    // a run of "0" of the size
constexpr Regra C(std::uint16_t n) { return {Passo::Primeiros, n}; }
inline constexpr Regra U{Passo::Maiusculas};
inline constexpr Regra R{Passo::RemoveAcentos};
inline constexpr Regra D{Passo::SomenteDigitos};
inline constexpr Regra FA{Passo::FormataA};
inline constexpr Regra FN{Passo::FormataN};
inline constexpr Regra FA_{Passo::FormataASemCorte};  // FA*
inline constexpr Regra FN_{Passo::FormataNSemCorte};  // FN*
inline constexpr Regra CB{Passo::CompletaBrancos};
inline constexpr Regra CZ{Passo::CompletaZeros};
inline constexpr Regra SA{Passo::SomenteAlfanumericos};  // SomenteAlfanumericos
}  // namespace regras

// The Bradesco-format tables' field notation.
namespace notacao {
constexpr Regra A(std::uint16_t n) { return {Passo::FormataA, n}; }
constexpr Regra N(std::uint16_t n) { return {Passo::FormataN, n}; }
constexpr Regra Z(std::uint16_t n) { return {Passo::CompletaZeros, n}; }
constexpr Regra B(std::uint16_t n) { return {Passo::CompletaBrancos, n}; }
constexpr Regra first(std::uint16_t n) { return {Passo::Primeiros, n}; }
constexpr Regra last(std::uint16_t n) { return {Passo::Ultimos, n}; }
inline constexpr Regra upper{Passo::Maiusculas};
inline constexpr Regra folded{Passo::RemoveAcentos};
}  // namespace notacao

}  // namespace korva::remessa
