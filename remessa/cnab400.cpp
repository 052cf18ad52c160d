/*
 * Implements the shared CNAB 400 decisions: each reads a column of the current row through Remessa
 * and returns the text a calc field writes, or the condition an escolha selects by; MascaraZeros
 * formats a number into a picture of zeros.
 */
#include "remessa/cnab400.h"

#include <cmath>
#include <cstdlib>

#include "platform/base/format.h"
#include "platform/base/utf8.h"
#include "remessa/gerador.h"

namespace korva::remessa::cnab400 {

std::string SacadorQuandoImpresso(const Remessa& r) {
    return SacadorImpresso(r) ? r.Texto("SACADOR_AVALISTA") : std::string();
}

bool ComNotaFiscal(const Remessa& r) { return !r.Nulo("NOTA_SAIDA"); }

std::string AceiteAouN(const Remessa& r) { return r.Texto("ACEITE_COBRANCA") == "S" ? "A" : "N"; }
std::string AceiteAouB(const Remessa& r) { return r.Texto("ACEITE_COBRANCA") == "S" ? "A" : "B"; }

std::string CodigoMulta(const Remessa& r) { return r.Numero("PORCENTAGEM_MULTA") > 0 ? "2" : "0"; }
std::string IndicadorMulta(const Remessa& r) { return r.Numero("PORCENTAGEM_MULTA") > 0 ? "01" : "00"; }

bool SacadorImpresso(const Remessa& r) { return r.Inteiro("IMPRIME_SACADOR_AVALISTA") == 1; }
bool ModoEmpresa(const Remessa& r) { return r.Texto("TIPO_CNPJ_REMESSA") == "E"; }
bool ComMulta(const Remessa& r) { return r.Numero("PORCENTAGEM_MULTA") > 0; }
// Only the first character counts, in either case: "sim" gives "A", and an empty value gives "N".
std::string AceiteInicialS(const Remessa& r) {
    const std::string a = r.Texto("ACEITE_COBRANCA");
    return !a.empty() && (a[0] == 'S' || a[0] == 's') ? "A" : "N";
}

std::string MascaraZeros(double valor, int digitos) {
    // The sign is split off after rounding, so the padding goes between them: -2.6 rounds to -3
    // and, with digitos 4, gives "-0003".
    const long long n = std::llround(fmt::DecimalScaled(valor, 0, fmt::DecimalCut::Round));
    const std::string d = utf8::PadLeft(fmt::IntToStr(std::llabs(n)), static_cast<std::size_t>(digitos), '0');
    return n < 0 ? "-" + d : d;
}

}  // namespace korva::remessa::cnab400
