/*
 * Works out the Banco do Brasil 7-digit layout's per-row decisions: agreement length, portfolio
 * prefix, product, first instruction and protest days. Each function reads columns of one Remessa
 * row and returns the text for its field. Two-digit codes are compared after Zeros2, so "6" and
 * "06" match. DiasProtesto and PrimeiraInstrucao both key on a registration row with INSTRUCAO_1
 * "06". DiasProtesto stops the file through Interrompe when the days are not accepted.
 */
#include "remessa/brasil7.h"

#include "platform/base/format.h"
#include "platform/base/utf8.h"

namespace korva::remessa::brasil7 {
namespace {

// Zero-fills a copy to 2 characters, so text "6" becomes "06" and compares equal to the code "06".
std::string Zeros2(std::string v) {
    PreencheZeros(v, 2);
    return v;
}

// The days the bank takes for a protest period.
bool DiasDoBanco(std::int64_t d) { return d == 0 || (d >= 3 && d <= 30) || d == 35 || d == 40 || d == 45; }

// The row registers the title and asks for a protest period.
bool PedeProtesto(const Remessa& r) {
    // The instruction is read as a number here, while InstrucaoDeRegistro compares zero-filled
    // text.
    return r.Numero("CODIGO_INSTRUCAO_COBRANCA") == 1 && Zeros2(r.Texto("INSTRUCAO_1")) == "06";
}

}  // namespace

std::string DiasProtesto(const Remessa& r, DiasAceitos aceitos, const char* sem_protesto) {
    // Rows that ask for no protest get sem_protesto and their days are never checked.
    if (!PedeProtesto(r)) return sem_protesto;
    if (!aceitos(r.Inteiro("DIAS_PROTESTO"))) {
        // The text lists the bank's days whichever days the writer takes.
        std::string titulo = r.Texto("NUMERO_TITULO");
        // Shapes the title number by the rules of a 10-character field before it goes into the
        // message.
        AplicaRegras(titulo, {C(10), U, CB}, 10);
        Interrompe("Dias de Protesto Inválido para a Instrução 01 - Registro de titulos\rTítulo: " + titulo +
                   "\rDias Protesto informado: " + r.Texto("DIAS_PROTESTO") +
                   "\rDias Protesto Permitido: 0,3,4,5,6 a 30,35,40 e 45");
    }
    // An accepted count is written zero-filled, e.g. DIAS_PROTESTO 5 gives "05".
    return Zeros2(r.Texto("DIAS_PROTESTO"));
}

std::string RecusaConvenio(const Remessa& r) {
    const std::string convenio = r.Texto("CODIGO_EMPRESA_BANCO");
    // Counts UTF-8 characters, not bytes.
    const std::size_t digitos = utf8::Length(convenio);
    // An empty text means the agreement is accepted.
    if (digitos == 7) return {};
    if (digitos == 6) return "Layout \"CNAB400\" não disponível para convênios de 6 dígitos do Banco do Brasil.";
    // e.g. an 8-character agreement gives "... convênios de 8 dígitos ..." followed by the
    // agreement itself.
    return "Layout \"CNAB400\" para convênios de " + fmt::IntToStr(static_cast<std::int64_t>(digitos)) +
           " dígitos não disponível para o Banco do Brasil.\rConvênio informado: " + convenio;
}

bool InstrucaoDeRegistro(const Remessa& r) { return Zeros2(r.Texto("CODIGO_INSTRUCAO_COBRANCA")) == "01"; }

std::string PrefixoTitulo(const Remessa& r) {
    const std::string carteira = r.Texto("CARTEIRA_IMPRESSAO");
    // An exact text match: "031" gets "AI ".
    return carteira == "31" || carteira == "51" ? "SD " : "AI ";
}

std::string Produto(const Remessa& r) {
    const double tipo = r.Numero("TIPO_COBRANCA");
    const std::int64_t carteira = r.Inteiro("CARTEIRA_IMPRESSAO");
    const bool onze_ou_dezessete = carteira == 11 || carteira == 17;
    // e.g. TIPO_COBRANCA 3 with portfolio 17 gives "08VDR"; type 4 with portfolio 11 falls through
    // to five blanks, which fill 102-106.
    if (tipo == 2 && onze_ou_dezessete) return "04DSC";
    if (tipo == 3 && onze_ou_dezessete) return "08VDR";
    if (tipo == 4 && carteira == 17) return "02VIN";
    return "     ";
}

std::string PrimeiraInstrucao(const Remessa& r) {
    // Order matters. A non-registration row gives "00". Zero days give "07". A listed day count
    // gives itself zero-filled, e.g. 5 gives "05". Any other count, e.g. 7, gives "06" only when
    // INSTRUCAO_1 is "06". This list is narrower than DiasDoBanco.
    if (!InstrucaoDeRegistro(r)) return "00";
    const std::int64_t dias = r.Inteiro("DIAS_PROTESTO");
    if (dias == 0) return "07";
    for (const std::int64_t d : {3, 4, 5, 10, 15, 20, 25, 30, 45})
        if (dias == d) return Zeros2(r.Texto("DIAS_PROTESTO"));
    return Zeros2(r.Texto("INSTRUCAO_1")) == "06" ? "06" : "00";
}

// Uses the bank's accepted days, and two blanks for rows without a protest request.
std::string DiasProtestoOuBrancos(const Remessa& r) { return DiasProtesto(r, DiasDoBanco, "  "); }

}  // namespace korva::remessa::brasil7
