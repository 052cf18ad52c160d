#pragma once
// The title instructions of a remittance that go to its bank, as the host's
// title query sends them and KORVA_FIN.APENAS_INSTRUCAO_ABATIMENTO counts
// them: approved, of a kind that goes to the bank, known to the bank banco
// (an expression of the statement) and not forbidden there, and not sent in
// an earlier remittance. I is the instruction's row of
// KORVA_FIN.INSTRUCAO_TITULO, IC its kind in KORVA_FIN.INSTRUCAO_COBRANCA.
#include <string>
#include <string_view>

namespace korva::db::standin {

inline std::string InstrucaoEnviada(std::string_view banco) {
    return "I.SITUACAO_APROVACAO = 'A' AND IC.GERA_REMESSA = 1 "
           "AND EXISTS (SELECT 1 FROM KORVA_FIN.INSTRUCAO_BANCO IB WHERE IB.CODIGO_BANCO = " +
           std::string(banco) +
           " AND IB.CODIGO_INSTRUCAO_COBRANCA = I.CODIGO_INSTRUCAO_COBRANCA AND NVL(IB.NAO_ENVIAR, 0) <> 1) "
           "AND KORVA_FIN.POSSUE_INSTRUCAO_REMESSA(I.SEQUENCIAL_REMESSA, I.SEQUENCIAL_TITULO_RECEBER, "
           "I.CODIGO_INSTRUCAO_COBRANCA) = 0";
}

}  // namespace korva::db::standin
