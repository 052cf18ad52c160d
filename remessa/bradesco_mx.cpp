/*
 * Computes the row-level values that the field tables of bradesco_mx.h call. The prepare step
 * builds the company and wallet identifications once into the Remessa, and each detail reads them
 * back. The nosso número, fine, boleto and species codes and the discount rule come from the
 * current row. The drawer pieces read the Q_BradescoRegistro7 dataset, so PreparaSacador (or
 * BuscaSacador) must have opened it before any drawer record is written.
 */
#include "remessa/bradesco_mx.h"

#include "platform/base/format.h"
#include "platform/base/utf8.h"
#include "platform/data/dataset.h"
#include "remessa/gerador.h"

namespace korva::remessa::mx {
namespace {

using Form = TF_ArquivoRemessaDetalhe;

// Trimming comes before the test, so a padded "  0 " also becomes twelve zeros; any other value
// keeps its own length for the field's format to size.
std::string NossoNumeroDe(const Remessa& r, NomeColuna coluna) {
    std::string v = utf8::UpperAscii(utf8::Trim(r.Texto(coluna)));
    if (v.empty() || v == "." || v == "0") v.assign(12, '0');
    return v;
}

}  // namespace

bool DescontoComAbatimento(const Remessa& r) {
    return r.Numero("POSSUE_APENAS_INST_ABATIMENTO") == 0 && r.Numero("TIPO_COBRANCA") == 2;
}

// The widths 4 + 5 + 7 + 1 add up to the 17 characters of positions 21-37.
void IdentificacaoEmpresa(Remessa& r) {
    r.identificacao = Form::FormataCampo(r.Texto("CARTEIRA_IMPRESSAO"), 'N', 4, true) +
                      Form::FormataCampo(r.Texto("PREFIXO_AGENCIA"), 'N', 5, true) +
                      Form::FormataCampo(r.Texto("CONTA_CORRENTE"), 'N', 7, true) +
                      Form::FormataCampo(r.Texto("DIGITO_CONTA_CORRENTE"), 'N', 1, true);
}

// Returns only what the prepare step stored, so a writer using kIdentificacao needs
// IdentificacaoEmpresa or PreparaSacador as its prepare step.
std::string Identificacao(const Remessa& r) { return r.identificacao; }
std::string NossoNumero(const Remessa& r) { return NossoNumeroDe(r, "NOSSO_NUMERO"); }
std::string NossoNumeroBradesco(const Remessa& r) { return NossoNumeroDe(r, "NOSSO_NUMERO_BRADESCO"); }

// The flag and the amount test the same column as a number, while the amount writes the column's
// text unchanged; zero or a negative gives "0" and "0000".
std::string FlagMulta(const Remessa& r) { return r.Numero("PORCENTAGEM_MULTA_CHAR") > 0 ? "2" : "0"; }
std::string Multa(const Remessa& r) {
    return r.Numero("PORCENTAGEM_MULTA_CHAR") > 0 ? r.Texto("PORCENTAGEM_MULTA_CHAR") : "0000";
}

// IMPRIME_BOLETO 1 gives "2"; any other value gives "1".
std::string Boleto(const Remessa& r) { return r.Inteiro("IMPRIME_BOLETO") == 1 ? "2" : "1"; }

std::string Especie(const Remessa& r) {
    const std::string e = r.Texto("ESPECIE_BOLETO");
    return e == "DM" ? "01" : e == "NP" ? "02" : "99";
}

std::string DescontoMaisAbatimento(const Remessa& r) {
    // Under the header's shortest-decimal rule, 10.5 plus 2 gives "12.5".
    return fmt::FloatToStr(r.Numero("VALOR_DESCONTO") + r.Numero("VALOR_ABATIMENTO"));
}

std::string Desconto(const Remessa& r) {
    return DescontoComAbatimento(r) ? DescontoMaisAbatimento(r) : r.Texto("VALOR_DESCONTO");
}

// Under the rule the rebate already travels inside the discount, so its own field is 13 zeros and
// it is not counted twice.
std::string Abatimento(const Remessa& r) {
    return DescontoComAbatimento(r) ? std::string(13, '0') : r.Texto("VALOR_ABATIMENTO");
}

std::string DescontoLido(const Remessa& r) {
    return DescontoComAbatimento(r) ? DescontoMaisAbatimento(r) : fmt::FloatToStr(r.Numero("VALOR_DESCONTO"));
}

std::string AbatimentoLido(const Remessa& r) {
    return DescontoComAbatimento(r) ? std::string(13, '0') : fmt::FloatToStr(r.Numero("VALOR_ABATIMENTO"));
}

// The pieces take at most 26 + 1 + 10 + 1 + 2 = 40 characters, the width of the 275-314 field.
std::string RuaCidadeUfJuntos(const Remessa& r) {
    return std::string(utf8::Left(r.Texto("ENDERECO_CLIENTE"), 26)) + " " +
           std::string(utf8::Left(r.Texto("CIDADE_CLIENTE"), 10)) + " " +
           std::string(utf8::Left(r.Texto("UF_CLIENTE"), 2));
}

// The 14 digits and the blank leave 45 of the 60 characters for the name.
std::string InscricaoSacadorQuandoImpresso(const Remessa& r) {
    if (r.Inteiro("IMPRIME_SACADOR_AVALISTA") != 1) return {};
    return Form::FormataCampo(r.Texto("INSCRICAO_EMPRESA_SACADOR"), 'N', 14, true) + " " +
           r.Texto("SACADOR_AVALISTA");
}

// The 3 + 5 + 7 + 1 = 16 digits fill the N 16 at 367-382 of the drawer record; the wallet here
// takes 3 digits against 4 in the identification.
void PreparaSacador(Remessa& r) {
    IdentificacaoEmpresa(r);
    r.carteira_conta = Form::FormataCampo(r.Texto("CARTEIRA_IMPRESSAO"), 'N', 3, true) +
                       Form::FormataCampo(r.Texto("PREFIXO_AGENCIA"), 'N', 5, true) +
                       Form::FormataCampo(r.Texto("CONTA_CORRENTE"), 'N', 7, true) +
                       Form::FormataCampo(r.Texto("DIGITO_CONTA_CORRENTE"), 'N', 1, true);
    BuscaSacador(r);
}

void BuscaSacador(Remessa& r) {
    data::DataSet* q = r.Form().Q_BradescoRegistro7;
    if (q == nullptr) throw Error("Consulta do endereço do sacador (Q_BradescoRegistro7) não informada.");
    // The query is closed before its parameter changes, so that Open runs it again for the new
    // CNPJ.
    q->Close();
    q->SetParamValue("CNPJ", data::Variant(r.Texto("CPF_CNPJ_AVALISTA")));
    q->Open();
}

namespace {
std::string DoSacador(const Remessa& r, std::string_view coluna) {
    return Remessa::TextoDe(r.Form().Q_BradescoRegistro7, coluna);
}
}  // namespace

// The pieces are joined before trimming, so one non-blank piece is enough to send the drawer
// record.
bool ComSacador(const Remessa& r) {
    return !utf8::Trim(EnderecoSacador(r) + CepSacador(r) + CidadeSacador(r) + UfSacador(r)).empty();
}
std::string CarteiraConta(const Remessa& r) { return r.carteira_conta; }
std::string EnderecoSacador(const Remessa& r) { return DoSacador(r, "endereco"); }
std::string CepSacador(const Remessa& r) { return DoSacador(r, "cep"); }
std::string CidadeSacador(const Remessa& r) { return DoSacador(r, "cidade"); }
std::string UfSacador(const Remessa& r) { return DoSacador(r, "uf"); }

// Any other value, 1 included, keeps the 400-character detail.
bool Usa444(const Remessa& r) { return r.Inteiro("LAYOUT_REMESSA") == 2; }

// A row on the 444 layout never gets the separate key record, even with an invoice, because its
// detail already ends in the key.
bool ComNotaFiscal400(const Remessa& r) { return !r.Nulo("NOTA_SAIDA") && !Usa444(r); }

}  // namespace korva::remessa::mx
