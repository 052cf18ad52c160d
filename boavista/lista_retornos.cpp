/*
 * Shows the bureau's return batches whose date falls in a chosen period, in a read-only grid over
 * MainTable, a cached-update query on the batch table. New, change and delete go through a
 * TF_RetornoBoaVistaDetalhe made for the one call, and new and change hand ComDepois a reload of
 * the list. A grid button writes the stored text of either file into pasta_ and opens it with the
 * shell; the folder goes when the form closes. MainTable's handlers bind the period before each
 * open, give a new row its id and date, and clear a batch's items before its row is deleted.
 */
#include "boavista/lista_retornos.h"

#include <cmath>
#include <memory>

#include "boavista/conexao.h"
#include "boavista/depois.h"
#include "boavista/detalhe_retorno.h"
#include "boavista/importacao_retorno.h"
#include "frame/korva7.h"
#include "frame/retorno_boavista.h"
#include "platform/base/cp1252.h"
#include "platform/base/errors.h"
#include "platform/ui/dialogs.h"

namespace korva {

namespace {

// The stored path's file name without folder and extension: the text after
// its last "\" (or "/") and before its last ".", as Oracle's SUBSTR gives it
// (null when there is no "." after the folder).
std::string NomeExibido(const char* coluna, const char* alias) {
    // Backslashes and slashes are made one kind first, so a single search from the end finds the
    // last folder separator whichever kind the path used.
    const std::string p = std::string("REPLACE(R.") + coluna + ", '/', '\\')";
    const std::string barra = "INSTR(" + p + ", '\\', -1)";
    // For "C:\dados\CLI01022024.wri" the last "\" is at 9 and the last "." at 21, so SUBSTR takes
    // 21 - 9 - 1 = 11 characters from 10: "CLI01022024". With no separator INSTR gives 0 and the
    // name starts at 1.
    return "       SUBSTR(" + p + ", " + barra + " + 1, INSTR(" + p + ", '.', -1) - " + barra + " - 1) " + alias;
}

// The editor of one batch, freed however its call ends.
std::unique_ptr<TF_RetornoBoaVistaDetalhe> Editor(ui::Component* owner) {
    // The temporary is destroyed at the end of the statement that calls through it, so each button
    // click gets a new editor.
    return std::unique_ptr<TF_RetornoBoaVistaDetalhe>(ui::CreateForm<TF_RetornoBoaVistaDetalhe>(owner));
}

}  // namespace

ui::Form* CriaRetornoBoaVista(TF_RetornoBoaVista*& variable) { return ui::App().CreateForm(variable); }

TF_RetornoBoaVista::TF_RetornoBoaVista(ui::Component* owner)
    : TCF_EntryGridXE(owner, "F_RetornoBoaVista", "TF_RetornoBoaVista") {
    SetCaption("Retorno Boa Vista");
    PnlTop = Add<ui::Panel>("PnlTop");
    LblPeriodo = AddTo<ui::Label>(PnlTop, "LblPeriodo");
    LblPeriodo->SetCaption("Período");
    cxDataInicial = AddTo<ui::DateEdit>(PnlTop, "cxDataInicial");
    cxDataFinal = AddTo<ui::DateEdit>(PnlTop, "cxDataFinal");

    EdtRepository = Add<ui::NonVisual>("EdtRepository", "TcxEditRepository");
    Btn_ArquivoCliente = Add<ui::ButtonEditor>("Btn_ArquivoCliente");
    Btn_ArquivoCliente->OnButtonClick = [this](int) { Btn_ArquivoClientePropertiesButtonClick(); };
    Btn_ArquivoGerenciador = Add<ui::ButtonEditor>("Btn_ArquivoGerenciador");
    Btn_ArquivoGerenciador->OnButtonClick = [this](int) { Btn_ArquivoGerenciadorPropertiesButtonClick(); };

    Grid_ArquivoRetorno = Add<ui::Panel>("Grid_ArquivoRetorno", "TcxGrid");
    View_ArquivoRetorno = AddTo<ui::DBGrid>(Grid_ArquivoRetorno, "View_ArquivoRetorno", "TcxGridDBBandedTableView");
    View_ArquivoRetorno->SetDataSource(dsMainTable);
    View_ArquivoRetorno->SetAllow(false, false, false);
    View_ArquivoRetorno->SetReadOnly(true);
    View_ArquivoRetorno->SetInfoPanel(true, "[RecordIndex] de [RecordCount]");
    const int arquivo = View_ArquivoRetorno->AddBand("Arquivo");
    const int importacao = View_ArquivoRetorno->AddBand("Importação");
    const int processamento = View_ArquivoRetorno->AddBand("Processamento");
    View_ArquivoRetorno->AddColumn("ID_RETORNO_BOA_VISTA", "ID Retorno", arquivo);
    View_ArquivoRetorno->AddColumn("DATA", "Data", arquivo);
    View_ArquivoRetorno->AddColumn("QUANTIDADE_CLIENTES", "Clientes", arquivo);
    // Rows with no stored file name show a plain cell; the rest get the button that opens the
    // stored copy.
    View_ArquivoRetorno->AddColumn("ARQUIVO_NOME_CLIENTES", "Arquivo Clientes", arquivo).OnGetProperties =
        [this](const ui::GridCell& c) { return c.Value().IsNull() ? nullptr : Btn_ArquivoCliente; };
    View_ArquivoRetorno->AddColumn("ARQUIVO_NOME_GERENCIADOR", "Arquivo Gerenciador Carteira", arquivo).OnGetProperties =
        [this](const ui::GridCell& c) { return c.Value().IsNull() ? nullptr : Btn_ArquivoGerenciador; };
    View_ArquivoRetorno->AddColumn("DATA_IMPORTACAO", "Data", importacao);
    View_ArquivoRetorno->AddColumn("USUARIO_IMPORTACAO", "Usuário", importacao);
    View_ArquivoRetorno->AddColumn("DATA_PROCESSAMENTO", "Data", processamento);
    View_ArquivoRetorno->AddColumn("USUARIO_PROCESSAMENTO", "Usuário", processamento);
    View_ArquivoRetorno->OnCellDblClick = [this](const ui::GridCell&) { View_ArquivoRetornoCellDblClick(); };

    btnFiltro->SetVisible(false);
    btnImprime->SetVisible(false);
    btnNovo->OnClick = [this] { btnNovoClick(); };
    btnAltera->OnClick = [this] { btnAlteraClick(); };
    btnExclui->OnClick = [this] { btnExcluiClick(); };
    btnLocaliza->OnClick = [this] { btnLocalizaClick(); };
    // Menu items click the buttons, so both routes run the same handlers.
    Novo1->OnClick = [this] { btnNovo->Click(); };
    Altera1->OnClick = [this] { btnAltera->Click(); };
    Exclui1->OnClick = [this] { btnExclui->Click(); };
    Sair1->OnClick = [this] { btnSair->Click(); };
    Imprime1->SetVisible(false);

    MainTable->SQL().Add("SELECT R.ID_RETORNO_BOA_VISTA, R.DATA, R.QUANTIDADE_CLIENTES,");
    MainTable->SQL().Add("       R.NOME_ARQUIVO_CLIENTES, R.ARQUIVO_CLIENTES,");
    MainTable->SQL().Add("       R.NOME_ARQUIVO_GERENCIADOR, R.ARQUIVO_GERENCIADOR,");
    MainTable->SQL().Add("       R.USUARIO_IMPORTACAO, R.DATA_IMPORTACAO,");
    MainTable->SQL().Add("       R.USUARIO_PROCESSAMENTO, R.DATA_PROCESSAMENTO,");
    MainTable->SQL().Add(NomeExibido("NOME_ARQUIVO_CLIENTES", "ARQUIVO_NOME_CLIENTES") + ",");
    MainTable->SQL().Add(NomeExibido("NOME_ARQUIVO_GERENCIADOR", "ARQUIVO_NOME_GERENCIADOR"));
    MainTable->SQL().Add("  FROM KORVA_FIN.RETORNO_BOA_VISTA R");
    MainTable->SQL().Add(" WHERE R.DATA BETWEEN :DATA_INICIO AND :DATA_FINAL");
    MainTable->SQL().Add(" ORDER BY R.DATA DESC, R.ID_RETORNO_BOA_VISTA");
    // Typed here because their values are set only in BeforeOpen.
    MainTable->ParamByName("DATA_INICIO").SetDataType(db::ParamType::DateTime);
    MainTable->ParamByName("DATA_FINAL").SetDataType(db::ParamType::DateTime);
    MainTable->SetUpdateTableName("KORVA_FIN.RETORNO_BOA_VISTA");
    MainTable->SetCachedUpdates(true);
    MainTable->BeforeOpen = [this](data::DataSet&) { MainTableBeforeOpen(); };
    MainTable->AfterInsert = [this](data::DataSet&) { MainTableAfterInsert(); };
    MainTable->BeforeDelete = [this](data::DataSet&) { MainTableBeforeDelete(); };

    OnShow = [this] { FormShow(); };
    OnClose = [this](ui::CloseAction& action) { FormClose(action); };
}

TF_RetornoBoaVista::~TF_RetornoBoaVista() {
    // The handlers capture this, so they and the grid's data source are unhooked; nothing the
    // table does while the form is torn down can then reach a destroyed form.
    MainTable->BeforeOpen = nullptr;
    MainTable->AfterInsert = nullptr;
    MainTable->BeforeDelete = nullptr;
    View_ArquivoRetorno->SetDataSource(nullptr);
}

void TF_RetornoBoaVista::FormShow() {
    // Truncation drops the time of day, the fractional part of the date value, so the period
    // starts as today alone.
    const fmt::TDateTime hoje = std::trunc(GetSysDate());
    cxDataInicial->SetDate(hoje);
    cxDataFinal->SetDate(hoje);
    btnLocalizaClick();
}

// Removes the written copies when the form closes; the folder's destructor would also do it later.
void TF_RetornoBoaVista::FormClose(ui::CloseAction&) { pasta_.Remove(); }

void TF_RetornoBoaVista::btnLocalizaClick() {
    // An invalid period leaves the list as it was; otherwise Close and Open rerun the query, and
    // BeforeOpen binds the current dates.
    if (!ValidaPeriodo(cxDataInicial, cxDataFinal, cxDataInicial->Date(), cxDataFinal->Date())) return;
    MainTable->Close();
    MainTable->Open();
}

void TF_RetornoBoaVista::MainTableBeforeOpen() {
    MainTable->ParamByName("DATA_INICIO").SetAsDateTime(cxDataInicial->Date());
    MainTable->ParamByName("DATA_FINAL").SetAsDateTime(cxDataFinal->Date());
}

void TF_RetornoBoaVista::MainTableAfterInsert() {
    // A new batch takes its id from the sequence and today's date without time as soon as the row
    // is inserted.
    MainTable->FieldByName("ID_RETORNO_BOA_VISTA").SetAsFloat(GetSequence("KORVA_FIN.SQ_RETORNO_BOA_VISTA"));
    MainTable->FieldByName("DATA").SetAsDateTime(std::trunc(GetSysDate()));
}

void TF_RetornoBoaVista::MainTableBeforeDelete() {
    // Outside a transaction the children would be gone for good even if the
    // row itself then failed to go.
    if (!ConexaoBoaVista().InTransaction())
        throw Error("A exclusão do retorno Boa Vista precisa de uma transação aberta.");
    // Runs while the row is still current, so the id read is that of the batch about to be
    // deleted.
    ApagaDadosRetorno(MainTable->FieldByName("ID_RETORNO_BOA_VISTA").AsFloat());
}

void TF_RetornoBoaVista::btnNovoClick() {
    ComDepois([this] { Editor(this)->NovoRegistro(*MainTable); },
                   [this] {
                       // Reloads without the period check, unlike the change handler below.
                       MainTable->Close();
                       MainTable->Open();
                   });
}

void TF_RetornoBoaVista::btnAlteraClick() {
    ComDepois([this] { Editor(&ui::App())->AlteraRegistro(*MainTable); }, [this] { btnLocalizaClick(); });
}

void TF_RetornoBoaVista::btnExcluiClick() { Editor(this)->ExcluiRegistro(*MainTable, true, 0); }

void TF_RetornoBoaVista::View_ArquivoRetornoCellDblClick() { btnAltera->Click(); }

void TF_RetornoBoaVista::AbreArquivo(const char* coluna, const char* nome) {
    // The stored text is the file in the Windows ANSI code page.
    const std::string path = pasta_.Grava(nome, cp1252::FromUtf8(MainTable->FieldByName(coluna).AsString()));
    ui::ShellOpen(path, this);
}

void TF_RetornoBoaVista::Btn_ArquivoClientePropertiesButtonClick() {
    AbreArquivo("ARQUIVO_CLIENTES", kLeituraClientes);
}

void TF_RetornoBoaVista::Btn_ArquivoGerenciadorPropertiesButtonClick() {
    AbreArquivo("ARQUIVO_GERENCIADOR", kLeituraGerenciador);
}

}  // namespace korva

KORVA_RETORNO_BOAVISTA_EXPORT(korva::CriaRetornoBoaVista);
