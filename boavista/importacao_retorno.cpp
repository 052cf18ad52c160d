/*
 * Turns the two bureau files of a batch into checked lines and replaces the batch's stored items
 * and reports with them. PreparaArquivosRetorno reads, validates and converts both files without
 * touching the database. ImportaArquivosRetorno then clears the batch through ApagaDadosRetorno
 * and runs the clients importer before the portfolio-manager one. No function here commits.
 */
#include "boavista/importacao_retorno.h"

#include "boavista/arquivo_clientes.h"
#include "boavista/conexao.h"
#include "boavista/gerenciador_carteira.h"
#include "boavista/texto_arquivos.h"

namespace korva {

ArquivosRetornoBoaVista PreparaArquivosRetorno(const std::string& clientes_path,
                                               const std::string& gerenciador_path) {
    ArquivosRetornoBoaVista a{LinhasArquivoClientes(clientes_path), LinhasArquivoGerenciador(gerenciador_path)};
    // Both layouts are checked before either file is converted, so a layout error in the
    // portfolio-manager file stops the import before any conversion error of the clients file is
    // raised.
    ValidaArquivoClientes(a.clientes);
    ValidaArquivoGerenciador(a.gerenciador);
    ConverteArquivoClientes(a.clientes);
    ConverteArquivoGerenciador(a.gerenciador);
    return a;
}

bool QuantidadeItensRetorno(double id_retorno) {
    db::Query q(&ConexaoBoaVista());
    q.SQL().Add("SELECT COUNT(*) QTDE FROM KORVA_FIN.ITEM_RETORNO_BOA_VISTA");
    q.SQL().Add("WHERE ID_RETORNO_BOA_VISTA = :ID_RETORNO_BOA_VISTA");
    q.ParamByName("ID_RETORNO_BOA_VISTA").SetAsFloat(id_retorno);
    q.Open();
    // Only whether the count is above zero is returned; the dialog uses it to ask before
    // overwriting only in that case.
    return q.FieldByName("QTDE").AsInteger() > 0;
}

void ApagaDadosRetorno(double id_retorno) {
    // The children first, then the items they hang on. The block commits
    // nothing, so that the caller's transaction spans the whole import.
    std::string sql = "BEGIN\n";
    for (const char* t : {"COMPLEMENTARES_INFORMACOES", "ULTIMOS_TITULOS_PROTESTADOS", "ULTIMOS_TITULOS_VENCIDOS",
                          "HISTORICO_PAGTO_ULTIMO_ANO", "PARTICIPACAO_OUTRAS_EMPRESAS", "SOCIOS_ADMINISTRADORES",
                          "RETORNO_BOA_VISTA_GERENC_CART"}) {
        sql += "DELETE FROM KORVA_FIN.";
        sql += t;
        sql +=
            " WHERE ID_ITEM_RETORNO_BOA_VISTA IN (SELECT ID_ITEM_RETORNO_BOA_VISTA FROM "
            "KORVA_FIN.ITEM_RETORNO_BOA_VISTA WHERE ID_RETORNO_BOA_VISTA = :ID_RETORNO_BOA_VISTA);\n";
    }
    // The items go last because every child delete above finds its rows through them.
    sql += "DELETE FROM KORVA_FIN.ITEM_RETORNO_BOA_VISTA WHERE ID_RETORNO_BOA_VISTA = :ID_RETORNO_BOA_VISTA;\nEND;";
    db::Query q(&ConexaoBoaVista());
    q.SQL().SetText(sql);
    // One binding serves every statement of the block, since each names the same parameter.
    q.ParamByName("ID_RETORNO_BOA_VISTA").SetAsFloat(id_retorno);
    q.ExecSQL();
}

void ImportaArquivosRetorno(const ArquivosRetornoBoaVista& arquivos, double id_retorno) {
    ApagaDadosRetorno(id_retorno);
    ImportaArquivoClientes(arquivos.clientes, id_retorno);
    // Clients go first because a portfolio-manager line is stored only when its CNPJ is already an
    // item of the batch.
    ImportaArquivoGerenciador(arquivos.gerenciador, id_retorno);
}

}  // namespace korva
