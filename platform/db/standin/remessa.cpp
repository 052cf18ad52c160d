// The business system's objects that the remittance side reads beyond the
// host's queries: the relations of a title to its invoice and sales order,
// for the boleto message text (the bank's template and the title's client and
// agent codes live on the bank and title tables of the return side); and the
// entities with their postal codes and cities, which the host's drawer query
// of the remittance form reads (the address of a drawer by its CPF or CNPJ);
// and the boleto texts of the titles, which a remittance's message record
// carries (the newest text of a title).
//
// The oldest layouts' own queries (Q_ArquivoReal, Q_ArquivoItau) read the
// remittance and its title instructions, the title's company, and three
// routines: whether an instruction went out in an earlier remittance, the
// rebate an instruction sends, and the partial reversals of a title.
#include "platform/db/query.h"
#include "platform/db/standin/registry.h"

namespace korva::db::standin {
namespace {

// One number from a statement with bound arguments; no row or a null is 0.
data::Variant Numero(Session& s, const char* sql, Args a) {
    Query q(&s.Connection());
    q.SQL().Add(sql);
    for (std::size_t i = 0; i < a.size(); ++i) q.ParamByName("p" + std::to_string(i)).SetValue(a[i]);
    q.Open();
    if (q.Eof() || q.Fields()[0].IsNull()) return data::Variant(0.0);
    return data::Variant(q.Fields()[0].AsFloat());
}

// 1 when the title's instruction of that code already went out in another
// remittance, else 0.
data::Variant PossueInstrucaoRemessa(Session& s, Args a) {
    return Numero(s,
                  "SELECT COUNT(*) FROM KORVA_FIN.INSTRUCAO_REMESSA WHERE SEQUENCIAL_REMESSA <> :p0 "
                  "AND SEQUENCIAL_TITULO_RECEBER = :p1 AND CODIGO_INSTRUCAO_COBRANCA = :p2",
                  a)
                       .AsFloat() > 0
               ? data::Variant(1.0)
               : data::Variant(0.0);
}

}  // namespace
}  // namespace korva::db::standin

KORVA_STANDIN_AREA(remessa) {
    r.Ddl("CREATE TABLE KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER NUMBER(15) NOT NULL, "
          "SEQUENCIAL_NOTA_SAIDA NUMBER(15), SEQUENCIAL_PEDIDO NUMBER(15))");
    r.Ddl("CREATE INDEX KORVA_FIN.IX_RELACIONAMENTO_TITULO ON KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER "
          "(SEQUENCIAL_TITULO_RECEBER)");
    r.Ddl("CREATE TABLE KORVA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA NUMBER(15) PRIMARY KEY, NOTA_SAIDA VARCHAR2(20)"
          ", SERIE VARCHAR2(3), DATA_EMISSAO DATE, VALOR_TOTAL NUMBER(15,2), CHAVE_ACESSO_NFE VARCHAR2(44)"
          ")");
    r.Ddl("CREATE TABLE KORVA_VEN.PEDIDO (SEQUENCIAL_PEDIDO NUMBER(15) PRIMARY KEY, NUMERO_PEDIDO VARCHAR2(20))");

    r.Ddl("CREATE TABLE KORVA_FIN.TITULO_RECEBER_BOLETO (SEQUENCIAL_TITULO_RECEBER NUMBER(15) NOT NULL, "
          "MENSAGEM_COMPLETA VARCHAR2(4000), DATA_CRIACAO DATE)");
    r.Ddl("CREATE INDEX KORVA_FIN.IX_TITULO_RECEBER_BOLETO ON KORVA_FIN.TITULO_RECEBER_BOLETO "
          "(SEQUENCIAL_TITULO_RECEBER)");

    r.Ddl("CREATE TABLE KORVA.CIDADE (CODIGO_CIDADE NUMBER(10) PRIMARY KEY, NOME VARCHAR2(60), UF VARCHAR2(2))");
    r.Ddl("CREATE TABLE KORVA.CEP (CEP VARCHAR2(9) PRIMARY KEY, CODIGO_CIDADE NUMBER(10))");
    r.Ddl("CREATE TABLE KORVA_VEN.ENTIDADE (CODIGO_ENTIDADE NUMBER(10) PRIMARY KEY, CPF_CNPJ VARCHAR2(14), "
          "ENDERECO VARCHAR2(60), NUMERO VARCHAR2(10), BAIRRO VARCHAR2(40), CEP VARCHAR2(9), "
          "TIPO_ENTIDADE VARCHAR2(1), RG_INSCRICAO VARCHAR2(20))");
    r.Ddl("CREATE INDEX KORVA_VEN.IX_ENTIDADE_CPF_CNPJ ON KORVA_VEN.ENTIDADE (CPF_CNPJ)");

    // --- the remittance and its instructions ---
    r.Ddl("CREATE TABLE KORVA_FIS.EMPRESA (CODIGO_EMPRESA NUMBER(5) PRIMARY KEY, RAZAO_SOCIAL VARCHAR2(60), "
          "NOME_FANTASIA VARCHAR2(60), CNPJ VARCHAR2(20), UF VARCHAR2(2)"
          ", TIPO_PESSOA VARCHAR2(1), ENDERECO VARCHAR2(60), BAIRRO VARCHAR2(40), CIDADE VARCHAR2(40)"
          ", CEP VARCHAR2(10)"
          ")");
    r.Ddl("CREATE TABLE KORVA_FIN.REMESSA (SEQUENCIAL_REMESSA NUMBER(15) PRIMARY KEY, NUMERO_REMESSA NUMBER(10), "
          "DATA_REMESSA DATE, CODIGO_BANCO NUMBER(5), SEQUENCIAL_CONTA_CORRENTE NUMBER(10))");
    r.Ddl("CREATE TABLE KORVA_FIN.INSTRUCAO_TITULO (SEQUENCIAL_INSTRUCAO_TITULO NUMBER(15) PRIMARY KEY, "
          "SEQUENCIAL_REMESSA NUMBER(15), SEQUENCIAL_TITULO_RECEBER NUMBER(15) NOT NULL, "
          "CODIGO_INSTRUCAO_COBRANCA NUMBER(5) NOT NULL, SITUACAO_APROVACAO VARCHAR2(1), "
          "COMPLEMENTO VARCHAR2(100), VALOR_ABATIMENTO NUMBER(15,2)"
          ", DATA_INSTRUCAO DATE"
          ")");
    // A remittance's instructions, and those of one of its titles.
    r.Ddl("CREATE INDEX KORVA_FIN.IX_INSTRUCAO_TITULO_REMESSA ON KORVA_FIN.INSTRUCAO_TITULO "
          "(SEQUENCIAL_REMESSA, SEQUENCIAL_TITULO_RECEBER)");
    // The instructions written into each remittance file.
    r.Ddl("CREATE TABLE KORVA_FIN.INSTRUCAO_REMESSA (SEQUENCIAL_REMESSA NUMBER(15) NOT NULL, "
          "SEQUENCIAL_TITULO_RECEBER NUMBER(15) NOT NULL, CODIGO_INSTRUCAO_COBRANCA NUMBER(5) NOT NULL)");
    r.Ddl("CREATE INDEX KORVA_FIN.IX_INSTRUCAO_REMESSA_TITULO ON KORVA_FIN.INSTRUCAO_REMESSA "
          "(SEQUENCIAL_TITULO_RECEBER, CODIGO_INSTRUCAO_COBRANCA)");
    r.Ddl("CREATE TABLE KORVA_FIN.ESTORNO_PARCIAL_TITULO (SEQUENCIAL_ESTORNO NUMBER(15) PRIMARY KEY, "
          "SEQUENCIAL_TITULO_RECEBER NUMBER(15) NOT NULL, VALOR NUMBER(15,2))");
    r.Ddl("CREATE INDEX KORVA_FIN.IX_ESTORNO_PARCIAL_TITULO ON KORVA_FIN.ESTORNO_PARCIAL_TITULO "
          "(SEQUENCIAL_TITULO_RECEBER)");

    r.Function("KORVA_FIN.POSSUE_INSTRUCAO_REMESSA", 3, PossueInstrucaoRemessa);
    // The rebate of the instruction row (remittance, title, instruction row, code).
    r.Function("KORVA_FIN.VALOR_ABATIMENTO_REMESSA", 4, [](Session& s, Args a) {
        return Numero(s,
                      "SELECT VALOR_ABATIMENTO FROM KORVA_FIN.INSTRUCAO_TITULO WHERE SEQUENCIAL_INSTRUCAO_TITULO = :p0",
                      a.subspan(2, 1));
    });
    r.Function("KORVA_FIN.PKG_REMESSA.VALOR_ESTORNO_PARCIAL", 1, [](Session& s, Args a) {
        return Numero(s,
                      "SELECT SUM(VALOR) FROM KORVA_FIN.ESTORNO_PARCIAL_TITULO WHERE SEQUENCIAL_TITULO_RECEBER = :p0", a);
    });
}
