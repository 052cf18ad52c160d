#pragma once
// The statements that two routines of the return import run inside the
// statement that calls them (Oracle's dialect): a title's open value
// (PKG_TITULO_RECEBER.VALOR_ABERTO, :1 the title) and a bank occurrence's
// return instruction (PKG_INSTRUCAO_COBRANCA.TROCA_INSTRUCAO_COBRANCA, :1 the
// bank, :2 the occurrence, :3 0). The return benchmark's limit runs them too.

namespace korva::db::standin {

extern const char* const kSqlValorAberto;
extern const char* const kSqlInstrucaoRetorno;

}  // namespace korva::db::standin
