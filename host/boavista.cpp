/*
 * Supplies the scripted answers for one Boa Vista batch, runs the bureau's list form against the
 * host database, then prints the batch table. Run connects, notes how many error boxes the driver
 * has shown so far, and calls the library's form. The run counts as failed on Abort, on any other
 * exception, or when that count rose during the call. The table is printed whatever happened, so a
 * failed run still shows the rows already stored.
 */
#include "host/boavista.h"

#include <filesystem>
#include <ostream>

#include "host/table_print.h"
#include "platform/base/errors.h"
#include "platform/db/query.h"
#include "host/console_driver.h"
#include "platform/ui/driver.h"

namespace korva::host {

namespace {

std::string In(const std::string& dir, const char* name) { return (std::filesystem::path(dir) / name).string(); }

constexpr const char* kClientes = "CLIENTES_01022024.wri";
constexpr const char* kGerenciador = "GERENCIADOR_01022024.txt";

}  // namespace

std::vector<std::string> BoaVistaWalkthrough(const std::string& data_dir) {
    // The driver consumes these in order, and each path answers the file dialog that the click
    // before it opens. {Edt_IdRetorno} picks the row whose ID equals the text that control showed
    // on the last printed form.
    return {
        "click btnNovo",
        "click SpB_ImportarArquivos",
        "click Btn_SelecionarArquivoCliente",
        In(data_dir, kClientes),
        "click Btn_SelecionarArquivoGerenciador",
        In(data_dir, kGerenciador),
        "click B_OK",
        "dblclick View_ImportacaoArquivoRetorno 1",
        "set PgC_DetalhesArquivos 2",
        "click B_OK",
        "click SpB_ProcessarRetorno",
        "yes",
        "click B_Sair",
        // The batch saved above, wherever another user's batches put it.
        "button View_ArquivoRetorno ID_RETORNO_BOA_VISTA={Edt_IdRetorno} ARQUIVO_NOME_CLIENTES",
        "click btnSair",
    };
}

bool Run(Context& ctx, const BoaVistaJob& job) {
    Connect(ctx);
    ctx.out << "arquivos Boa Vista de demonstração: " << In(job.data_dir, kClientes) << ", "
            << In(job.data_dir, kGerenciador) << '\n';
    bool ok = true;
    // With no box-counting driver, both counts stay 0, so only exceptions mark a failure.
    const int erros_antes = ctx.boxes != nullptr ? ctx.boxes->ErrorsShown() : 0;
    try {
        ctx.library.RetornoBoaVista(true);
        // The forms show what they refuse in an error box and go on.
        if (ctx.boxes != nullptr && ctx.boxes->ErrorsShown() != erros_antes) {
            ctx.out << "Ex_F_RetornoBoaVista: encerrada com mensagem de erro\n";
            ok = false;
        }
    } catch (const Abort&) {
        ctx.out << "Ex_F_RetornoBoaVista: encerrada sem mensagem (abort)\n";
        ok = false;
    } catch (const std::exception& e) {
        ctx.out << "Ex_F_RetornoBoaVista: erro: " << TextoDoErro(e) << '\n';
        ok = false;
    }
    db::Query q(&ctx.connection);
    q.SQL().Add("SELECT ID_RETORNO_BOA_VISTA, DATA, QUANTIDADE_CLIENTES, USUARIO_IMPORTACAO, DATA_IMPORTACAO,");
    q.SQL().Add("       USUARIO_PROCESSAMENTO, DATA_PROCESSAMENTO");
    q.SQL().Add("  FROM KORVA_FIN.RETORNO_BOA_VISTA ORDER BY ID_RETORNO_BOA_VISTA");
    q.Open();
    ctx.out << "KORVA_FIN.RETORNO_BOA_VISTA:\n";
    PrintTable(q, ctx.out);
    return ok;
}

}  // namespace korva::host
