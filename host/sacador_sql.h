#pragma once
// The host's drawer query of the remittance form (Q_BradescoRegistro7): the
// address of the business entities with the CPF or CNPJ :CNPJ whose postal
// code is known, the street, number and district in 45 characters and the
// city in 20.
#include <string_view>

namespace korva::host {

inline constexpr std::string_view kSqlSacadorRegistro7 = R"(SELECT /*PRG #7885*/
       SUBSTR(E.ENDERECO || ', ' || E.NUMERO || ', ' || E.BAIRRO || '                                             ', 1, 45) endereco,
       REPLACE(C.CEP, '-', '') cep,
       SUBSTR(CI.NOME || '                    ', 1, 20) cidade,
       CI.UF uf,
       E.TIPO_ENTIDADE tipo_entidade,
       E.RG_INSCRICAO rg_inscricao
  FROM KORVA_VEN.ENTIDADE E, KORVA.CEP C, KORVA.CIDADE CI
 WHERE E.CPF_CNPJ = :CNPJ
   AND C.CEP = E.CEP
   AND CI.CODIGO_CIDADE = C.CODIGO_CIDADE)";

}  // namespace korva::host
