#pragma once
// The statements of the lookups every return line makes, named here so that
// the routines that run them and the return benchmark's limit (the least an
// import of a file must ask the database) run the very same texts.
#include <string>
#include <string_view>

namespace korva::retorno::sql {

// LocalizaTitulo, in its order: the title by the key the remittance wrote.
inline constexpr std::string_view kTituloPorChave = R"(SELECT /*PRG #7885*/ SEQUENCIAL_TITULO_RECEBER
  FROM KORVA_FIN.TITULO_RECEBER
 WHERE SEQUENCIAL_TITULO_RECEBER = :CHAVE)";

// The digits of the stored number, read as a whole number, against those of
// the file's; the conversion cannot fail, as only digits are converted.
inline constexpr std::string_view kTituloPorDigitosConta = R"(SELECT /*PRG #7885*/ T.SEQUENCIAL_TITULO_RECEBER
  FROM KORVA_FIN.TITULO_RECEBER T
 WHERE TO_NUMBER(KORVA.SO_NUMERO(T.NUMERO_TITULO_BANCO)) = TO_NUMBER(KORVA.SO_NUMERO(:NOSSO_NUMERO))
   AND (T.CODIGO_BANCO = :BANCO OR T.BANCO_CORRESPONDENTE = :BANCO)
   AND ((NVL(:CONTA, 0) = 0 AND (T.SEQUENCIAL_CONTA_CORRENTE IS NOT NULL OR T.SEQ_CONTA_CORRESPONDENTE IS NOT NULL))
        OR T.SEQUENCIAL_CONTA_CORRENTE = :CONTA OR T.SEQ_CONTA_CORRESPONDENTE = :CONTA)
   AND ROWNUM = 1)";

// The number as the bank prints it on the boleto (parameters BANCO, NOSSO_NUMERO).
std::string TituloPorImpresso(int banco);

inline constexpr std::string_view kTituloPorDigitos = R"(SELECT /*PRG #7885*/ T.SEQUENCIAL_TITULO_RECEBER
  FROM KORVA_FIN.TITULO_RECEBER T
 WHERE TO_NUMBER(KORVA.SO_NUMERO(T.NUMERO_TITULO_BANCO)) = TO_NUMBER(KORVA.SO_NUMERO(:NOSSO_NUMERO))
   AND (T.CODIGO_BANCO = :BANCO OR T.BANCO_CORRESPONDENTE = :BANCO)
   AND ROWNUM = 1)";

// LocalizaContaCorrente's first steps: the account by its key, by its number.
const std::string& ContaPorChave();
const std::string& ContaPorNumero();

// The business system's settlement account for the account found.
inline constexpr std::string_view kLiquidacao = R"(SELECT /*PRG #7885*/ SEQUENCIAL_CONTA_LIQUIDACAO
  FROM TABLE(KORVA_FIN.PKG_CONTA_CORRENTE.PPL_CONTA_CORRENTE_RETORNO(:P_SEQUENCIAL_CONTA_CORRENTE,
             :P_SEQUENCIAL_TITULO_RECEBER, :P_CARTEIRA_BANCO)))";

// The occurrence: the system's instruction for it, that instruction's
// description, and whether it liquidates (only return instructions,
// GERA_REMESSA 0, say so).
inline constexpr std::string_view kTrocaInstrucao = R"(SELECT /*PRG #7885*/ KORVA_FIN.PKG_INSTRUCAO_COBRANCA.TROCA_INSTRUCAO_COBRANCA(:BANCO, :INSTRUCAO, 'RET') INSTRUCAO_RETORNO
  FROM DUAL)";
inline constexpr std::string_view kDescricao =
    "SELECT DESCRICAO FROM KORVA_FIN.INSTRUCAO_COBRANCA WHERE CODIGO_INSTRUCAO_COBRANCA = :1";
inline constexpr std::string_view kLiquidaTitulo = R"(SELECT /*PRG #7885*/ NVL(IB.LIQUIDA_TITULO, 0) LIQUIDA_TITULO
  FROM KORVA_FIN.INSTRUCAO_BANCO IB, KORVA_FIN.INSTRUCAO_COBRANCA IC
 WHERE IC.CODIGO_INSTRUCAO_COBRANCA = IB.CODIGO_INSTRUCAO_COBRANCA
   AND IB.CODIGO_BANCO = :BANCO
   AND IB.CODIGO_INSTRUCAO = :OCORRENCIA
   AND NVL(IC.GERA_REMESSA, 0) = 0)";

}  // namespace korva::retorno::sql
