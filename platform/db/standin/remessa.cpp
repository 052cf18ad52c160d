// The business system's objects that the remittance side reads beyond the
// host's queries: the relations of a title to its invoice and sales order,
// for the boleto message text (the bank's template and the title's client and
// agent codes live on the bank and title tables of the return side).
#include "platform/db/standin/registry.h"

KORVA_STANDIN_AREA(remessa) {
    r.Ddl("CREATE TABLE KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER NUMBER(15) NOT NULL, "
          "SEQUENCIAL_NOTA_SAIDA NUMBER(15), SEQUENCIAL_PEDIDO NUMBER(15))");
    r.Ddl("CREATE INDEX KORVA_FIN.IX_RELACIONAMENTO_TITULO ON KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER "
          "(SEQUENCIAL_TITULO_RECEBER)");
    r.Ddl("CREATE TABLE KORVA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA NUMBER(15) PRIMARY KEY, NOTA_SAIDA VARCHAR2(20))");
    r.Ddl("CREATE TABLE KORVA_VEN.PEDIDO (SEQUENCIAL_PEDIDO NUMBER(15) PRIMARY KEY, NUMERO_PEDIDO VARCHAR2(20))");
}
