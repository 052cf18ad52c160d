// The title of a return record. The remittance wrote the title key into the
// company's number, which the bank echoes; when that fails, the bank's number
// of the title is tried: by its digits (the bank may add zeros, dots or a
// dash), as the bank prints it on the boleto, and by digits once more
// without the account.
#include <string>
#include <string_view>

#include "include/korva/retorno_form.h"
#include "platform/base/utf8.h"
#include "platform/ui/forms.h"
#include "retorno/consulta.h"

namespace korva {
namespace {

constexpr std::string_view kSqlPorChave = R"(SELECT /*PRG #7885*/ SEQUENCIAL_TITULO_RECEBER
  FROM KORVA_FIN.TITULO_RECEBER
 WHERE SEQUENCIAL_TITULO_RECEBER = :CHAVE)";

// The digits of the stored number, read as a whole number, against those of
// the file's; the conversion cannot fail, as only digits are converted.
constexpr std::string_view kSqlPorDigitosConta = R"(SELECT /*PRG #7885*/ T.SEQUENCIAL_TITULO_RECEBER
  FROM KORVA_FIN.TITULO_RECEBER T
 WHERE TO_NUMBER(KORVA.SO_NUMERO(T.NUMERO_TITULO_BANCO)) = TO_NUMBER(KORVA.SO_NUMERO(:NOSSO_NUMERO))
   AND (T.CODIGO_BANCO = :BANCO OR T.BANCO_CORRESPONDENTE = :BANCO)
   AND ((NVL(:CONTA, 0) = 0 AND (T.SEQUENCIAL_CONTA_CORRENTE IS NOT NULL OR T.SEQ_CONTA_CORRESPONDENTE IS NOT NULL))
        OR T.SEQUENCIAL_CONTA_CORRENTE = :CONTA OR T.SEQ_CONTA_CORRESPONDENTE = :CONTA)
   AND ROWNUM = 1)";

constexpr std::string_view kSqlPorDigitos = R"(SELECT /*PRG #7885*/ T.SEQUENCIAL_TITULO_RECEBER
  FROM KORVA_FIN.TITULO_RECEBER T
 WHERE TO_NUMBER(KORVA.SO_NUMERO(T.NUMERO_TITULO_BANCO)) = TO_NUMBER(KORVA.SO_NUMERO(:NOSSO_NUMERO))
   AND (T.CODIGO_BANCO = :BANCO OR T.BANCO_CORRESPONDENTE = :BANCO)
   AND ROWNUM = 1)";

constexpr std::string_view kSqlPorIdentificador = R"(SELECT /*PRG #7885*/ SEQUENCIAL_TITULO_RECEBER
  FROM KORVA_FIN.TITULO_RECEBER
 WHERE IDENTIFICADOR_TITULO_BANCO = :IDENTIFICADOR)";

// The number each bank prints on the boletos the company prints itself, by
// the same package functions the host's remittance query prints it with.
// The wallet sent in the remittance is CARTEIRA_REMESSA, else CARTEIRA_IMPRESSAO.
#define KORVA_CARTEIRA_REMESSA "NVL(TRIM(C.CARTEIRA_REMESSA), C.CARTEIRA_IMPRESSAO)"
#define KORVA_ARMAZENADO_OU_0 "NVL(T.NUMERO_TITULO_BANCO, '0')"
struct Impresso {
    int banco;
    const char* expressao;
};
constexpr Impresso kImpressos[] = {
    {1, "KORVA_FIN.PKG_REMESSA.NUMERO_TITULO_BRASIL(" KORVA_ARMAZENADO_OU_0 ", LENGTH(TRIM(CC.CODIGO_EMPRESA_BANCO)))"},
    {104, "KORVA_FIN.PKG_REMESSA.NUMERO_TITULO_BANCO_CEF(" KORVA_CARTEIRA_REMESSA ", " KORVA_ARMAZENADO_OU_0
          ", CC.UTILIZA_COBREBEMX)"},
    {237, "KORVA_FIN.PKG_REMESSA.NUMERO_TITULO_BRADESCO(" KORVA_CARTEIRA_REMESSA ", T.NUMERO_TITULO_BANCO)"},
    {633, "KORVA_FIN.PKG_REMESSA.NUMERO_TITULO_BRADESCO(" KORVA_CARTEIRA_REMESSA ", T.NUMERO_TITULO_BANCO)"},
    {229, "KORVA_FIN.PKG_REMESSA.NUMERO_TITULO_BRADESCO(" KORVA_CARTEIRA_REMESSA ", T.NUMERO_TITULO_BANCO)"},
    {653, "SUBSTR(KORVA_FIN.PKG_REMESSA.NUMERO_TITULO_BRADESCO(" KORVA_CARTEIRA_REMESSA
          ", T.NUMERO_TITULO_BANCO), 1, 12)"},
    // The Bradesco form is printed only for titles of bank 237; this step
    // looks at titles of bank 246 only, so they have no printed number.
    {246, "NULL"},
    {348, "KORVA_FIN.PKG_REMESSA.NUMERO_TITULO_BRADESCO(C.CARTEIRA_IMPRESSAO, T.NUMERO_TITULO_BANCO)"},
    {399, "KORVA_FIN.PKG_REMESSA.NUMERO_TITULO_HSBC(T.NUMERO_TITULO_BANCO)"},
    {320, "'0' || KORVA_FIN.PKG_REMESSA.NUMERO_TITULO_BICBANCO(A.CODIGO_AGENCIA, T.NUMERO_TITULO_BANCO)"},
    {707, "KORVA_FIN.PKG_REMESSA.NUMERO_TITULO_BRADESCO(C.VARIACAO, T.NUMERO_TITULO_BANCO)"},
    {409, "KORVA_FIN.PKG_REMESSA.NUMERO_TITULO_UNIBANCO(" KORVA_ARMAZENADO_OU_0 ")"},
    {422, "KORVA_FIN.PKG_REMESSA.NUMERO_TITULO_SAFRA(" KORVA_ARMAZENADO_OU_0 ")"},
    {453, "KORVA_FIN.PKG_REMESSA.NUMERO_TITULO_RURAL(CC.IDENTIFICACAO_EMPRESA_COBRANCA, "
          "NVL(SUBSTR(T.NUMERO_TITULO_BANCO, LENGTH(T.NUMERO_TITULO_BANCO) - 6, 7), '0'))"},
    {745, "KORVA_FIN.PKG_REMESSA.NUMERO_TITULO_CITIBANK(" KORVA_ARMAZENADO_OU_0 ")"},
    {33, "KORVA_FIN.PKG_REMESSA.NUMERO_TITULO_SANTANDER(" KORVA_ARMAZENADO_OU_0 ")"},
    {353, "KORVA_FIN.PKG_REMESSA.NUMERO_TITULO_SANTANDER(" KORVA_ARMAZENADO_OU_0 ")"},
    {4, "KORVA_FIN.PKG_REMESSA.NUMERO_TITULO_SANTANDER(" KORVA_ARMAZENADO_OU_0 ")"},
    {637, "KORVA_FIN.PKG_REMESSA.NUMERO_TITULO_HSBC(" KORVA_ARMAZENADO_OU_0 ")"},
    {748, "KORVA_FIN.PKG_REMESSA.NUMERO_TITULO_SICREDI(A.CODIGO_AGENCIA, CC.POSTO_AGENCIA, "
          "NVL(CC.CODIGO_CEDENTE, CC.NUMERO_CONTA), T.NUMERO_TITULO_BANCO)"},
};
#undef KORVA_CARTEIRA_REMESSA
#undef KORVA_ARMAZENADO_OU_0

// The step 3 statement of a bank: built from the constants above only, so the
// bank code chooses among fixed texts and never enters the SQL itself.
std::string SqlPorImpresso(int banco) {
    // Any other bank prints the stored number ("0" for none; this step only
    // looks at titles that have one).
    const char* impresso = "T.NUMERO_TITULO_BANCO";
    for (const Impresso& i : kImpressos)
        if (i.banco == banco) impresso = i.expressao;
    return std::string(R"(SELECT T.SEQUENCIAL_TITULO_RECEBER
  FROM KORVA_FIN.TITULO_RECEBER T, KORVA_FIN.CONTA_CORRENTE CC, KORVA_FIN.AGENCIA A,
       KORVA_FIN.ESPECIE_COBRANCA E, KORVA_FIN.CARTEIRA C
 WHERE T.CODIGO_BANCO = :BANCO
   AND T.DATA_BAIXA IS NULL
   AND T.NUMERO_TITULO_BANCO IS NOT NULL
   AND T.NUMERO_TITULO_BANCO <> '.'
   AND CC.SEQUENCIAL_CONTA_CORRENTE = T.SEQUENCIAL_CONTA_CORRENTE
   AND A.SEQUENCIAL_AGENCIA = CC.SEQUENCIAL_AGENCIA
   AND E.ID_ESPECIE_COBRANCA = T.ID_ESPECIE_COBRANCA
   AND C.CODIGO_CARTEIRA = E.CODIGO_CARTEIRA
   AND TRIM(CASE C.IMPRIME_BOLETO WHEN 0 THEN T.NUMERO_TITULO_BANCO WHEN 1 THEN )") +
           impresso + R"( END) = :NOSSO_NUMERO
   AND ROWNUM = 1)";
}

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
        retorno::Consulta q(kSqlPorChave);
        q.Param("CHAVE").SetAsFloat(ChaveTitulo);
        titulo = PrimeiroTitulo(q);
    }
    if (titulo == 0) titulo = PorDigitos(kSqlPorDigitosConta, NossoNumero, Banco, &ContaCorrente);
    if (titulo == 0) {
        retorno::Consulta q(SqlPorImpresso(static_cast<int>(Banco)));
        q.Param("BANCO").SetAsFloat(Banco);
        q.Param("NOSSO_NUMERO").SetAsString(NossoNumero);
        titulo = PrimeiroTitulo(q);
    }
    if (titulo == 0) titulo = PorDigitos(kSqlPorDigitos, NossoNumero, Banco, nullptr);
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
