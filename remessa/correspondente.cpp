/*
 * Computes the choices and derived texts that the Daycoval field tables call through calc and
 * escolha. Each one reads the Remessa's columns by name and returns a bool or a text, and none of
 * them keeps any state.
 */
#include "remessa/correspondente.h"

#include "platform/base/format.h"
#include "remessa/gerador.h"

namespace korva::remessa::correspondente {

bool Carteira4(const Remessa& r) { return r.Texto("CARTEIRA_REMESSA") == "4"; }

bool CorrespondentePorInstrucao(const Remessa& r) {
    // Only a title whose bank is not Daycoval's own can go through the correspondent by its
    // instruction.
    return r.Texto("CODIGO_BANCO") != "707" && r.Texto("CODIGO_INSTRUCAO_COBRANCA") == "1";
}

std::string NossoNumeroCorrespondente(const Remessa& r) {
    return r.Texto("CODIGO_BANCO") == "237" ? r.Texto("NOSSO_NUMERO_BRADESCO") : r.Texto("NOSSO_NUMERO");
}

std::string NossoNumeroDaycoval(const Remessa& r) {
    return r.Texto("CODIGO_BANCO") == "707" ? r.Texto("NOSSO_NUMERO") : r.Texto("NOSSO_NUMERO_BCOCORRESPONDENTE");
}

namespace {
// Both the discount sum and the discount-date choice use this, so they test the same total.
double Soma(const Remessa& r) { return r.Numero("VALOR_DESCONTO") + r.Numero("VALOR_ABATIMENTO"); }
}  // namespace

std::string DescontoMaisAbatimento(const Remessa& r) { return fmt::FloatToStr(Soma(r)); }

std::string AbatimentoDaInstrucao(const Remessa& r) {
    // Zero-filling first lets both "4" and "04" match.
    return TF_ArquivoRemessaDetalhe::CompletaZeros(r.Texto("CODIGO_INSTRUCAO_COBRANCA"), 2) == "04"
               ? r.Texto("VALOR_ABATIMENTO")
               : "0";
}

std::string DataDescontoOuVencimento(const Remessa& r) {
    const std::string data = r.Texto("DATA_DESCONTO");
    // Example: desconto 0 plus abatimento 5 with DATA_DESCONTO "000000" gives DATA_VENCIMENTO.
    // With both amounts 0, the "000000" is kept.
    return Soma(r) > 0 && data == "000000" ? r.Texto("DATA_VENCIMENTO") : data;
}

}  // namespace korva::remessa::correspondente
