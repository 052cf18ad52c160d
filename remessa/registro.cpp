#include "remessa/registro.h"

#include <cmath>

#include "frame/rotinas.h"
#include "platform/base/format.h"
#include "platform/base/utf8.h"

namespace korva::remessa {
namespace {

bool Numerico(const Campo& c) {
    if (c.conteudo.tipo == Conteudo::Tipo::Zeros) return true;
    for (const Regra& r : c.regras)
        if (r.passo == Passo::FormataN || r.passo == Passo::FormataNSemCorte || r.passo == Passo::CompletaZeros)
            return true;
    return false;
}

bool Ascii(std::string_view s) {
    for (char ch : s)
        if (static_cast<unsigned char>(ch) >= 0x80) return false;
    return true;
}

std::size_t Comprimento(std::string_view s) { return Ascii(s) ? s.size() : utf8::Length(s); }

}  // namespace

void TrocaControles(std::string& valor) {
    bool limpo = true;
    for (char ch : valor) {
        const auto b = static_cast<unsigned char>(ch);
        if (b < 0x20 || b == 0x7F || b == 0xC2) {
            limpo = false;
            break;
        }
    }
    if (limpo) return;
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
            if (!Ascii(v)) v = RemoveAcentos(v);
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
        }
    }
}

bool MontaCampo(std::string& registro, const Campo& c, std::string& valor) {
    switch (c.conteudo.tipo) {
    case Conteudo::Tipo::Brancos:
        registro.append(c.tamanho, ' ');
        return true;
    case Conteudo::Tipo::Zeros:
        registro.append(c.tamanho, '0');
        return true;
    case Conteudo::Tipo::Literal:
        if (c.regras.size() == 0) {
            registro += c.conteudo.texto;
            return true;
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
        return true;  // the caller walks the block's own fields
    }
    AplicaRegras(valor, c.regras, c.tamanho);
    const std::size_t len = Comprimento(valor);
    if (len == c.tamanho) {
        registro += valor;
    } else if (len > c.tamanho) {
        if (Numerico(c)) return false;
        registro += utf8::Left(valor, c.tamanho);
    } else if (Numerico(c)) {
        registro.append(c.tamanho - len, '0');
        registro += valor;
    } else {
        registro += valor;
        registro.append(c.tamanho - len, ' ');
    }
    return true;
}

std::string MensagemNaoCabe(const Campo& c, std::string_view valor, std::string_view seu_numero) {
    return "O valor \"" + std::string(valor) + "\" não cabe no campo " + std::string(c.conteudo.texto) +
           " (posições " + std::to_string(c.inicio) + " a " + std::to_string(c.fim) + ", " +
           std::to_string(c.tamanho) + " caracteres) do título " + std::string(seu_numero) + ".";
}

}  // namespace korva::remessa
