#include "remessa/sofisa.h"

#include "platform/base/utf8.h"

namespace korva::remessa::sofisa {

std::string TipoInscricao(const Remessa& r) {
    return cnab400::SacadorImpresso(r) ? r.Texto("TIPO_INSCRICAO_SACADOR") : r.Texto("TIPO_INSCRICAO_EMPRESA");
}


std::string Correspondente(const Remessa& r) {
    return r.Nulo("NOSSO_NUMERO_BCOCORRESPONDENTE") ? std::string() : r.Texto("NOSSO_NUMERO_BCOCORRESPONDENTE");
}

// A nosso número "341" stands for a title of Itaú, whose number at the bank
// is the stored one.
std::string NossoNumero(const Remessa& r) {
    const std::string n = r.Texto("NOSSO_NUMERO");
    return utf8::Trim(n) == "341" ? r.Texto("NUMERO_TITULO_BANCO") : n;
}

std::string TaxaMulta(const Remessa& r) {
    return cnab400::ComMulta(r) ? r.Texto("PORCENTAGEM_MULTA_4C") : std::string();
}

std::string BancoDoTitulo(const Remessa& r) {
    std::string b = r.Texto("DESC_BANCO_CORRESPONDENTE");
    if (b.empty()) b = r.Texto("DESC_BANCO");
    return b.empty() ? "637BANCO SOFISA SA" : b;
}

bool Usa444(const Remessa& r) { return r.Inteiro("LAYOUT_REMESSA") == 2; }

}  // namespace korva::remessa::sofisa
