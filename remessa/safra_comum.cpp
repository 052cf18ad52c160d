/*
 * Computes the Safra field values that the layouts in safra.h bind through calc, each from the
 * current row alone through Texto, Numero and Inteiro, so the order of calls does not matter.
 * Interest is the daily mora plus the daily fine, written as digits with two implied decimals,
 * rounded or not depending on the member. A discount date of zeros falls back to the due date.
 * AbatimentoTipo6 decides where an entry's rebate goes: when it holds, the detail's rebate field
 * gets zero and the type-6 record carries the value.
 */
#include "frame/rotinas.h"
#include "platform/base/format.h"
#include "remessa/safra.h"

namespace korva::remessa::safra {

namespace {

// A pattern's text reduced to its digits ("0.00" of 0,4 is "040").
std::string Digitos(std::string_view mascara, double v) { return SomenteDigitos(fmt::FormatFloat(mascara, v)); }

double Mora(const Remessa& r) { return r.Numero("VALOR_MORA_DIARIA_S_FORMATO"); }
double MoraEMulta(const Remessa& r) { return Mora(r) + r.Numero("VALOR_MULTA_DIARIA"); }

}  // namespace

std::string Protesto(const Remessa& r) { return r.Inteiro("DIAS_PROTESTO") != 0 ? r.Texto("DIAS_PROTESTO") : "00"; }

std::string TipoCobranca(const Remessa& r) {
    const std::int64_t t = r.Inteiro("TIPO_COBRANCA");
    // Worked: 0 gives "1", 1 or 4 give "2", and 2, 3 or any other value give "0".
    return t == 0 ? "1" : t == 1 || t == 4 ? "2" : "0";
}

std::string PrimeiraInstrucao(const Remessa& r) { return Mora(r) <= 0 ? "08" : "01"; }
std::string SegundaInstrucao(const Remessa& r) { return r.Inteiro("DIAS_PROTESTO") != 0 ? "10" : "00"; }

// Worked: a sum of 1,234 rounds to 1,23 and is written as "123".
std::string Juros(const Remessa& r) { return Digitos("0.00", ArredondaCasas(MoraEMulta(r), 2)); }
std::string JurosSemArredondar(const Remessa& r) { return Digitos("0.00", MoraEMulta(r)); }
std::string JurosSemMulta(const Remessa& r) { return Digitos("0.00", ArredondaCasas(Mora(r), 2)); }

// A rebate without a discount date is given by the due date.
std::string DataDescontoComAbatimento(const Remessa& r) {
    // Missing means exactly the text "000000"; a blank date is written as it was read.
    const bool sem_data = r.Texto("DATA_DESCONTO") == "000000";
    return sem_data && r.Numero("VALOR_DESCONTO") + r.Numero("VALOR_ABATIMENTO") > 0 ? r.Texto("DATA_VENCIMENTO")
                                                                                     : r.Texto("DATA_DESCONTO");
}
std::string DescontoComAbatimento(const Remessa& r) {
    return fmt::FloatToStr(r.Numero("VALOR_DESCONTO") + r.Numero("VALOR_ABATIMENTO"));
}
std::string DataDesconto(const Remessa& r) {
    const bool sem_data = r.Texto("DATA_DESCONTO") == "000000";
    return sem_data && r.Numero("VALOR_DESCONTO") > 0 ? r.Texto("DATA_VENCIMENTO") : r.Texto("DATA_DESCONTO");
}
std::string Desconto(const Remessa& r) { return fmt::FloatToStr(r.Numero("VALOR_DESCONTO")); }

bool AbatimentoTipo6(const Remessa& r) {
    return r.Numero("VALOR_ABATIMENTO") > 0 && r.Numero("CODIGO_INSTRUCAO_COBRANCA") == 1;
}
std::string Abatimento(const Remessa& r) { return AbatimentoTipo6(r) ? "0" : ValorAbatimento(r); }
std::string ValorAbatimento(const Remessa& r) { return fmt::FloatToStr(r.Numero("VALOR_ABATIMENTO")); }

namespace {
bool Entrada(const Remessa& r) { return r.Numero("CODIGO_INSTRUCAO_COBRANCA") == 1; }
}  // namespace

// Worked for an entry: a nonzero TIPO_COBRANCA gives "01" or "00" for interest, then "16" or "00"
// for the fine. Otherwise, no interest gives "08" then "10" or "00" by protest, with the fine
// ignored. Interest with a fine gives "1610" with protest and "0116" without. Interest alone gives
// "0110" or "0100".
std::string InstrucoesV3(const Remessa& r) {
    if (!Entrada(r)) return "0000";
    const bool juros = Mora(r) > 0;
    const bool multa = r.Numero("PORCENTAGEM_MULTA") > 0;
    const bool protesto = r.Inteiro("DIAS_PROTESTO") != 0;
    if (r.Inteiro("TIPO_COBRANCA") != 0) return std::string(juros ? "01" : "00") + (multa ? "16" : "00");
    if (!juros) return protesto ? "0810" : "0800";
    if (multa) return protesto ? "1610" : "0116";
    return protesto ? "0110" : "0100";
}

std::string AbatimentoOuMulta(const Remessa& r) {
    const double abatimento = AbatimentoTipo6(r) ? 0 : r.Numero("VALOR_ABATIMENTO");
    const double multa = r.Numero("PORCENTAGEM_MULTA");
    // The fine is written here only on an entry with a positive fine and no rebate left in the
    // detail. It takes 6 + 4 + 3 = 13 characters, the width of 206-218.
    if (abatimento != 0 || multa <= 0 || !Entrada(r)) return fmt::FloatToStr(abatimento);
    return TF_ArquivoRemessaDetalhe::CompletaZeros(r.Texto("DATA_MULTA"), 6) +
           TF_ArquivoRemessaDetalhe::FormataCampo(Digitos("####0.00", multa), 'N', 4, true) + "000";
}

}  // namespace korva::remessa::safra
