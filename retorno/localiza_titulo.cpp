// The title of a return record. The remittance wrote the title key into the
// company's number, which the bank echoes; when that fails, the bank's number
// of the title is tried: by its digits (the bank may add zeros, dots or a
// dash), as the bank prints it on the boleto, and by digits once more
// without the account.
#include <string>
#include <string_view>

#include "include/korva/nosso_numero_impresso.h"
#include "include/korva/retorno_form.h"
#include "platform/base/utf8.h"
#include "platform/ui/forms.h"
#include "retorno/consulta.h"
#include "retorno/sql_buscas.h"

namespace korva {
namespace {

constexpr std::string_view kSqlPorIdentificador = R"(SELECT /*PRG #7885*/ SEQUENCIAL_TITULO_RECEBER
  FROM KORVA_FIN.TITULO_RECEBER
 WHERE IDENTIFICADOR_TITULO_BANCO = :IDENTIFICADOR)";

}  // namespace

// The step 3 statement of a bank: built from fixed texts only, so the bank
// code chooses among them and never enters the SQL itself.
std::string retorno::sql::TituloPorImpresso(int banco) {
    // The Bradesco form is printed only for titles of bank 237; this step
    // looks at titles of bank 246 only, so they have no printed number. Any
    // other bank without a form of its own prints the stored number ("0" for
    // none; this step only looks at titles that have one).
    std::string_view impresso = banco == 246 ? "NULL" : nosso_numero::De(banco);
    if (impresso.empty()) impresso = "T.NUMERO_TITULO_BANCO";
    return std::string(R"(SELECT T.SEQUENCIAL_TITULO_RECEBER
  FROM KORVA_FIN.TITULO_RECEBER T, KORVA_FIN.CONTA_CORRENTE CC, KORVA_FIN.AGENCIA AG,
       KORVA_FIN.ESPECIE_COBRANCA E, KORVA_FIN.CARTEIRA CA
 WHERE T.CODIGO_BANCO = :BANCO
   AND T.DATA_BAIXA IS NULL
   AND T.NUMERO_TITULO_BANCO IS NOT NULL
   AND T.NUMERO_TITULO_BANCO <> '.'
   AND CC.SEQUENCIAL_CONTA_CORRENTE = T.SEQUENCIAL_CONTA_CORRENTE
   AND AG.SEQUENCIAL_AGENCIA = CC.SEQUENCIAL_AGENCIA
   AND E.ID_ESPECIE_COBRANCA = T.ID_ESPECIE_COBRANCA
   AND CA.CODIGO_CARTEIRA = E.CODIGO_CARTEIRA
   AND TRIM(CASE CA.IMPRIME_BOLETO WHEN 0 THEN T.NUMERO_TITULO_BANCO WHEN 1 THEN )") +
           std::string(impresso) + R"( END) = :NOSSO_NUMERO
   AND ROWNUM = 1)";
}

namespace {

using retorno::sql::kTituloPorChave;
using retorno::sql::kTituloPorDigitos;
using retorno::sql::kTituloPorDigitosConta;

double PrimeiroTitulo(retorno::Consulta& q) {
    return q.Abre() ? q.Campo("SEQUENCIAL_TITULO_RECEBER").AsFloat() : 0;
}

double PorDigitos(std::string_view sql, const std::string& NossoNumero, double Banco, const double* conta) {
    retorno::Consulta q(sql);
    q.Param("NOSSO_NUMERO").SetAsString(NossoNumero);
    q.Param("BANCO").SetAsFloat(Banco);
    if (conta) q.Param("CONTA").SetAsFloat(*conta);
    return PrimeiroTitulo(q);
}

}  // namespace

double TF_ArquivoRetornoDetalhe::LocalizaTitulo(const std::string& NossoNumero, double Banco,
                                                double ChaveTitulo, double ContaCorrente) {
    double titulo = 0;
    if (ChaveTitulo > 0) {
        retorno::Consulta q(kTituloPorChave);
        q.Param("CHAVE").SetAsFloat(ChaveTitulo);
        titulo = PrimeiroTitulo(q);
    }
    if (titulo == 0) titulo = PorDigitos(kTituloPorDigitosConta, NossoNumero, Banco, &ContaCorrente);
    if (titulo == 0) {
        retorno::Consulta q(retorno::sql::TituloPorImpresso(static_cast<int>(Banco)));
        q.Param("BANCO").SetAsFloat(Banco);
        q.Param("NOSSO_NUMERO").SetAsString(NossoNumero);
        titulo = PrimeiroTitulo(q);
    }
    if (titulo == 0) titulo = PorDigitos(kTituloPorDigitos, NossoNumero, Banco, nullptr);
    // The one place of an import that lets the host paint its progress.
    ui::App().ProcessMessages();
    return titulo;
}

double TF_ArquivoRetornoDetalhe::LocalizaTituloPorIdentificador(double /*Banco*/, double Identificador) {
    if (Identificador <= 0) return 0;
    retorno::Consulta q(kSqlPorIdentificador);
    q.Param("IDENTIFICADOR").SetAsFloat(Identificador);
    return PrimeiroTitulo(q);
}

}  // namespace korva
