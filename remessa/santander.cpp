// Banco Santander (033), CNAB 400: the company code in 12 positions and the
// account in 8 at 18-37, the nosso número read as a whole number.
#include <cmath>
#include <cstdint>

#include "platform/base/errors.h"
#include "platform/base/format.h"
#include "platform/base/utf8.h"
#include "remessa/lista_geradores.h"
#include "remessa/santander.h"

namespace korva::remessa {

namespace santander {

using Form = TF_ArquivoRemessaDetalhe;

std::string CodigoMulta(const Remessa& r) { return r.Numero("VALOR_MULTA") > 0 ? "4" : "0"; }

std::string TaxaMulta(const Remessa& r) {
    return r.Numero("VALOR_MULTA") > 0 ? Centesimos(r.Numero("PORCENTAGEM_MULTA")) : "0";
}

std::string AgenciaCobradora(const Remessa& r) {
    // Any value other than 1 gives five zeros.
    if (r.Numero("IMPRIME_BOLETO") != 1) return "00000";
    // Prefix and digit are joined before the zero-fill, so the digit stays last within the five.
    return Form::CompletaZeros(r.Texto("PREFIXO_AGENCIA") + r.Texto("DIGITO_AGENCIA"), 5);
}

std::string NossoNumero(const Remessa& r) {
    const std::int64_t v = r.Inteiro("NOSSO_NUMERO");
    // Worked: 3000000000 is above INT32_MAX, 2147483647, and raises instead of being written.
    if (v < INT32_MIN || v > INT32_MAX)
        throw ConversionError("'" + r.Texto("NOSSO_NUMERO") + "' não é um valor inteiro válido");
    return fmt::IntToStr(v);
}

namespace {

std::string Complemento(const Remessa& r, const char* letra) {
    const std::string conta(utf8::Trim(r.Texto("CONTA_CORRENTE")));
    const std::string digito(utf8::Trim(r.Texto("DIGITO_CONTA_CORRENTE")));
    // The lengths are those of the trimmed texts: an account of 7 and a digit of 1 make 8, which
    // gives three blanks.
    if (utf8::Length(conta) + utf8::Length(digito) < 9) return "   ";
    // The account as ten digits at least; its tenth is the one the bank asks for.
    const std::string dez = Form::CompletaZeros(fmt::IntToStr(std::llround(r.Numero("CONTA_CORRENTE"))), 10);
    // The digit is taken untrimmed, so a leading space becomes the digit written. Only a to z are
    // raised, and an empty digit is blank-filled to one.
    std::string d(utf8::Left(r.Texto("DIGITO_CONTA_CORRENTE"), 1));
    for (char& c : d)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    // Letter, tenth digit and check digit make the three characters of 383-385.
    return letra + dez.substr(9, 1) + Form::CompletaBrancos(d, 1);
}

}  // namespace

std::string ComplementoConta(const Remessa& r) { return Complemento(r, "I"); }
std::string ComplementoContaBanespa(const Remessa& r) { return Complemento(r, "i"); }

}  // namespace santander

namespace {

using namespace regras;

// Field 30-37 takes the account through a 9-position cut and zero-fill before the final cut to 8.
constexpr Campo kDetalhe[] = {
    {1, 1, 1, lit("1")},
    {2, 17, 16, bloco(cnab400::kEmpresaDetalheZeros)},
    {18, 29, 12, col("IDENTIFICACAO_EMPRESA_COBRANCA"), {C(12), CZ}},
    {30, 37, 8, col("CONTA_CORRENTE"), {C(9), Regra{Passo::CompletaZeros, 9}, C(8)}},
    {38, 400, 363, bloco(santander::kDetalheSeuNumero)},
};
constexpr Registro kRegistroDetalhe{"RegistroDetalhe", 400, kDetalhe};

}  // namespace

const Gerador kGeradorSantander = santander::Descritor("GeraRemessaCobrancaSantander", santander::kHeader,
                                                       kRegistroDetalhe, santander::kTrailer);

}  // namespace korva::remessa

KORVA_REMESSA_GERADOR(ex_gera_remessa_cobranca_santander, GeraRemessaCobrancaSantander, kGeradorSantander);
