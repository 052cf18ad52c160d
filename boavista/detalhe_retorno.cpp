/*
 * Edits one return batch held in the list form's MainTable: the header fields bind to it through
 * DS_RetornoBoaVista, and an owned query lists the batch's items in a banded, read-only grid.
 * FormShow binds the row and opens the items, and the items' BeforeOpen reads the batch id through
 * Lote, so MainTable must be set before the form is shown. Each action first saves a pending edit
 * with CheckMainTableState, then runs its dialog or the database routine. Afterwards Recarrega
 * rereads the row, and AtualizaBotoesRetorno works out which buttons are usable from the row's
 * import and processing fields.
 */
#include "boavista/detalhe_retorno.h"

#include "boavista/conexao.h"
#include "boavista/depois.h"
#include "boavista/detalhes_arquivo.h"
#include "boavista/importar_arquivos.h"
#include "boavista/mensagens.h"
#include "frame/forms/componentes.h"
#include "frame/forms/direitos.h"
#include "frame/korva7.h"
#include "platform/base/errors.h"
#include "platform/base/utf8.h"
#include "platform/ui/dialogs.h"

namespace korva {

namespace {

// True while the row holds unsaved changes, either a new row (Insert) or an existing one (Edit);
// any other state counts as saved.
bool Editando(const data::DataSet& ds) {
    return ds.State() == data::DataSetState::Edit || ds.State() == data::DataSetState::Insert;
}

// Builds a correlated subquery that counts the rows of one KORVA_FIN table belonging to the outer
// item aliased I; tabela is pasted into the SQL as it is, and only the fixed names below are
// passed.
std::string QtdeFilhos(const char* tabela) {
    return std::string("(SELECT COUNT(*) FROM KORVA_FIN.") + tabela +
           " X WHERE X.ID_ITEM_RETORNO_BOA_VISTA = I.ID_ITEM_RETORNO_BOA_VISTA)";
}

}  // namespace

// Builds the buttons, the header bound to the batch row, the item query and its grid; nothing is
// read here, because the query's BeforeOpen needs MainTable, which FormShow is the first to use.
TF_RetornoBoaVistaDetalhe::TF_RetornoBoaVistaDetalhe(ui::Component* owner)
    : TCF_DetailGridXE(owner, "F_RetornoBoaVistaDetalhe", "TF_RetornoBoaVistaDetalhe"),
      itens_(std::make_unique<db::Query>(&ConexaoBoaVista())) {
    SetCaption("Importação do Arquivo Retorno Boa Vista");
    SetWindowState(ui::WindowState::Maximized);

    SpB_ImportarArquivos = BotaoRapido(*this, ToolBar1, "SpB_ImportarArquivos", "&Importar Arquivos", "Importar Arquivos");
    SpB_ImportarArquivos->OnClick = [this] { SpB_ImportarArquivosClick(); };
    SpB_ProcessarRetorno = BotaoRapido(*this, ToolBar1, "SpB_ProcessarRetorno", kProcessar, "Processar Arquivo de Retorno");
    // Starts disabled; AtualizaBotoesRetorno enables it once the batch row's fields allow
    // processing or undoing.
    SpB_ProcessarRetorno->SetEnabled(false);
    SpB_ProcessarRetorno->OnClick = [this] { SpB_ProcessarRetornoClick(); };
    B_Sair->OnClick = [this] { B_SairClick(); };

    DS_RetornoBoaVista = Add<ui::DataSource>("DS_RetornoBoaVista");
    Pnl_Cabecalho = Add<ui::Panel>("Pnl_Cabecalho");
    AddTo<ui::Label>(Pnl_Cabecalho, "Lbl_IdRetorno")->SetCaption("ID Retorno");
    Edt_IdRetorno = AddTo<ui::DBEdit>(Pnl_Cabecalho, "Edt_IdRetorno");
    Edt_IdRetorno->Bind(DS_RetornoBoaVista, "ID_RETORNO_BOA_VISTA");
    AddTo<ui::Label>(Pnl_Cabecalho, "Lbl_Data")->SetCaption("Data");
    Edt_Data = AddTo<ui::DBDateEdit>(Pnl_Cabecalho, "Edt_Data");
    Edt_Data->Bind(DS_RetornoBoaVista, "DATA");
    Edt_Data->SetEnabled(false);
    Grp_Arquivos = AddTo<ui::GroupBox>(Pnl_Cabecalho, "Grp_Arquivos");
    Grp_Arquivos->SetCaption("Arquivos");
    AddTo<ui::Label>(Grp_Arquivos, "Lbl_ArquivoClientes")->SetCaption("Arquivo Clientes");
    Edt_NomeArquivoClientes = AddTo<ui::DBEdit>(Grp_Arquivos, "Edt_NomeArquivoClientes");
    Edt_NomeArquivoClientes->Bind(DS_RetornoBoaVista, "NOME_ARQUIVO_CLIENTES");
    AddTo<ui::Label>(Grp_Arquivos, "Lbl_ArquivoGerenciador")->SetCaption("Arquivo Gerenciador Carteira");
    Edt_NomeArquivoGerenciador = AddTo<ui::DBEdit>(Grp_Arquivos, "Edt_NomeArquivoGerenciador");
    Edt_NomeArquivoGerenciador->Bind(DS_RetornoBoaVista, "NOME_ARQUIVO_GERENCIADOR");

    // Enabled only for an item whose QTDE_ITEM count is above zero, see
    // Qr_ItemRetornoBoaVistaAfterScroll.
    BtnDetalheGeranciamentoCarteira = Add<ui::SpeedButton>("BtnDetalheGeranciamentoCarteira");
    BtnDetalheGeranciamentoCarteira->SetHint("Detalhe Gerenciador de Carteira");
    BtnDetalheGeranciamentoCarteira->SetEnabled(false);
    BtnDetalheGeranciamentoCarteira->OnClick = [this] { BtnDetalheGeranciamentoCarteiraClick(); };

    // itens_ owns the query; Qr_ItemRetornoBoaVista is a plain alias to it, valid for as long as
    // the form lives.
    Qr_ItemRetornoBoaVista = itens_.get();
    Qr_ItemRetornoBoaVista->SetName("Qr_ItemRetornoBoaVista");
    db::SqlLines& sql = Qr_ItemRetornoBoaVista->SQL();
    sql.Add("SELECT I.ID_ITEM_RETORNO_BOA_VISTA, I.ID_RETORNO_BOA_VISTA, I.CODIGO_CLIENTE,");
    sql.Add("       KORVA.FORMATA_CNPJ(I.CNPJ) CNPJ, I.RAZAO_SOCIAL, I.CARTEIRA, I.CODIGO_INTERNO,");
    sql.Add("       I.RATING_ATUAL, I.RATING_ANTERIOR,");
    sql.Add("       I.ALTERACAO_RATING, I.ALTERACAO_RESTRICAO, I.ALTERACAO_CADASTRAL,");
    sql.Add("       I.ACOMPANHAMENTO_RATING, I.ACOMPANHAMENTO_RESTRICAO, I.ACOMPANHAMENTO_CADASTRAL,");
    // QTDE_ITEM adds up the three child counts: an item with one participation row, one report row
    // and two partner rows gets 1 + 1 + 2 = 4, which enables the detail button.
    sql.Add("       " + QtdeFilhos("PARTICIPACAO_OUTRAS_EMPRESAS") + " +");
    sql.Add("       " + QtdeFilhos("RETORNO_BOA_VISTA_GERENC_CART") + " +");
    sql.Add("       " + QtdeFilhos("SOCIOS_ADMINISTRADORES") + " QTDE_ITEM");
    sql.Add("  FROM KORVA_FIN.ITEM_RETORNO_BOA_VISTA I");
    sql.Add(" WHERE I.ID_RETORNO_BOA_VISTA = :ID_RETORNO_BOA_VISTA");
    sql.Add(" ORDER BY I.ID_ITEM_RETORNO_BOA_VISTA");
    // The batch id is bound as a float, matching the AsFloat value set in
    // Qr_ItemRetornoBoaVistaBeforeOpen.
    Qr_ItemRetornoBoaVista->ParamByName("ID_RETORNO_BOA_VISTA").SetDataType(db::ParamType::Float);
    Qr_ItemRetornoBoaVista->BeforeOpen = [this](data::DataSet&) { Qr_ItemRetornoBoaVistaBeforeOpen(); };
    Qr_ItemRetornoBoaVista->AfterScroll = [this](data::DataSet&) { Qr_ItemRetornoBoaVistaAfterScroll(); };
    DS_ItemRetornoBoaVista = Add<ui::DataSource>("DS_ItemRetornoBoaVista");
    DS_ItemRetornoBoaVista->SetDataSet(Qr_ItemRetornoBoaVista);

    Grid_ImportacaoArquivoRetorno = Add<ui::Panel>("Grid_ImportacaoArquivoRetorno", "TcxGrid");
    View_ImportacaoArquivoRetorno =
        AddTo<ui::DBGrid>(Grid_ImportacaoArquivoRetorno, "View_ImportacaoArquivoRetorno", "TcxGridDBBandedTableView");
    ui::DBGrid* v = View_ImportacaoArquivoRetorno;
    v->SetDataSource(DS_ItemRetornoBoaVista);
    v->SetReadOnly(true);
    v->SetAllow(false, false, false);
    // Four bands group the columns: client identity, current and previous rating, the three
    // Alteração columns and the three Acompanhamento columns.
    const int cliente = v->AddBand("Cliente"), rating = v->AddBand("Rating"), alteracao = v->AddBand("Alteração"),
              acompanhamento = v->AddBand("Acompanhamento");
    v->AddColumn("CODIGO_CLIENTE", "Código Cliente", cliente);
    v->AddColumn("CNPJ", "CNPJ", cliente);
    v->AddColumn("RAZAO_SOCIAL", "Razão Social", cliente);
    v->AddColumn("CARTEIRA", "Carteira", cliente);
    v->AddColumn("CODIGO_INTERNO", "Código Interno", cliente);
    v->AddColumn("RATING_ATUAL", "Atual", rating);
    v->AddColumn("RATING_ANTERIOR", "Anterior", rating);
    v->AddColumn("ALTERACAO_RATING", "Rating", alteracao);
    v->AddColumn("ALTERACAO_RESTRICAO", "Restrição", alteracao);
    v->AddColumn("ALTERACAO_CADASTRAL", "Cadastral", alteracao);
    v->AddColumn("ACOMPANHAMENTO_RATING", "Rating", acompanhamento);
    v->AddColumn("ACOMPANHAMENTO_RESTRICAO", "Restrição", acompanhamento);
    v->AddColumn("ACOMPANHAMENTO_CADASTRAL", "Cadastral", acompanhamento);
    // Colours every cell of a row by that row's client code, see
    // View_ImportacaoArquivoRetornoCustomDrawCell.
    v->OnCustomDrawCell = [this](const ui::GridCell& c, ui::CellStyle& s) { View_ImportacaoArquivoRetornoCustomDrawCell(c, s); };
    v->OnDblClick = [this] { View_ImportacaoArquivoRetornoDblClick(); };
    Lbl_Legenda = Add<ui::Label>("Lbl_Legenda");
    Lbl_Legenda->SetCaption("Linhas com inconsistência e não serão processadas");

    OnShow = [this] { FormShow(); };
}

// Detaches both data sources and clears the item query's handlers, which capture this, before the
// members and controls are torn down.
TF_RetornoBoaVistaDetalhe::~TF_RetornoBoaVistaDetalhe() {
    DS_ItemRetornoBoaVista->SetDataSet(nullptr);
    DS_RetornoBoaVista->SetDataSet(nullptr);
    Qr_ItemRetornoBoaVista->BeforeOpen = nullptr;
    Qr_ItemRetornoBoaVista->AfterScroll = nullptr;
}

// Every path that needs the batch row goes through here, so a form shown without one fails with a
// message instead of dereferencing a null MainTable.
db::Query& TF_RetornoBoaVistaDetalhe::Lote() {
    if (!MainTable) throw Error("Nenhum retorno Boa Vista foi entregue ao formulário.");
    return *MainTable;
}

// The base class runs first; the items are closed and reopened so BeforeOpen binds the current
// batch id even when the query was already open.
void TF_RetornoBoaVistaDetalhe::FormShow() {
    TCF_DetailGridXE::FormShow();
    DS_RetornoBoaVista->SetDataSet(MainTable);
    Qr_ItemRetornoBoaVista->Close();
    Qr_ItemRetornoBoaVista->Open();
    AtualizaBotoesRetorno();
}

void TF_RetornoBoaVistaDetalhe::Qr_ItemRetornoBoaVistaBeforeOpen() {
    Qr_ItemRetornoBoaVista->ParamByName("ID_RETORNO_BOA_VISTA")
        .SetAsFloat(Lote().FieldByName("ID_RETORNO_BOA_VISTA").AsFloat());
}

void TF_RetornoBoaVistaDetalhe::Qr_ItemRetornoBoaVistaAfterScroll() {
    // A scroll made while the query's controls are disabled leaves the button as it was.
    if (Qr_ItemRetornoBoaVista->ControlsDisabled()) return;
    BtnDetalheGeranciamentoCarteira->SetEnabled(Qr_ItemRetornoBoaVista->FieldByName("QTDE_ITEM").AsInteger() > 0);
}

void TF_RetornoBoaVistaDetalhe::View_ImportacaoArquivoRetornoCustomDrawCell(const ui::GridCell& cell,
                                                                            ui::CellStyle& style) {
    // A row whose client code is blank after trimming, for example '   ', is drawn red, matching
    // the legend; every other row is black.
    style.font_color = utf8::Trim(cell.DisplayText("CODIGO_CLIENTE")).empty() ? ui::clRed : ui::clBlack;
}

void TF_RetornoBoaVistaDetalhe::View_ImportacaoArquivoRetornoDblClick() {
    // Works through the button, so a double click does nothing for an item without child rows.
    if (BtnDetalheGeranciamentoCarteira->Enabled()) BtnDetalheGeranciamentoCarteira->Click();
}

void TF_RetornoBoaVistaDetalhe::CheckMainTableState() {
    // Only a row in Insert or Edit is saved; a row being browsed is left alone.
    if (!Editando(Lote())) return;
    Grava();
    Altera();
}

void TF_RetornoBoaVistaDetalhe::AtualizaBotoesRetorno() {
    // With no row, or a closed one, the buttons keep their current state, which for Processar is
    // the disabled state set in the constructor.
    if (!MainTable || !MainTable->Active()) return;
    auto cheio = [this](const char* c) { return !MainTable->FieldByName(c).AsString().empty(); };
    const bool importado = cheio("USUARIO_IMPORTACAO") && cheio("DATA_IMPORTACAO");
    const bool usuario = cheio("USUARIO_PROCESSAMENTO"), data = cheio("DATA_PROCESSAMENTO");
    // Only both processing fields filled counts as processed, and only both empty as not
    // processed; with just one filled neither holds, so both buttons are disabled and the caption
    // reads Processar.
    const bool processado = usuario && data, nao_processado = !usuario && !data;
    // Without the right to change the batch both actions stay locked.
    SpB_ImportarArquivos->SetEnabled(nao_processado && !NO_Update);
    // Example: import user and date filled, processing fields empty: import and Processar are
    // enabled. Both processing fields filled: import is disabled and the button is enabled as
    // Desfazer.
    SpB_ProcessarRetorno->SetEnabled(((importado && nao_processado) || processado) && !NO_Update);
    SpB_ProcessarRetorno->SetCaption(processado ? kDesfazer : kProcessar);
    SpB_ProcessarRetorno->SetHint(processado ? "Desfazer o Processamento do Arquivo de Retorno"
                                             : "Processar Arquivo de Retorno");
}

void TF_RetornoBoaVistaDetalhe::Recarrega(bool itens) {
    // Lote throws before anything changes when no batch row is set.
    db::Query& lote = Lote();
    // The row was saved before the action; the dialog wrote the database.
    if (Editando(lote)) lote.Cancel();
    // Rereads the row from the database, so the fields written by the dialog or the routine are
    // shown and drive AtualizaBotoesRetorno.
    lote.RefreshRecord();
    if (itens) {
        Qr_ItemRetornoBoaVista->Close();
        Qr_ItemRetornoBoaVista->Open();
    }
    // Puts the row back into edit whatever state it was in, as CheckMainTableState does after
    // saving.
    lote.Edit();
}

void TF_RetornoBoaVistaDetalhe::SpB_ImportarArquivosClick() {
    // Without the update right, RecusaAlteracao is called before anything is saved or opened.
    if (NO_Update) RecusaAlteracao();
    // Saves a pending edit so that the dialog, which receives the batch row, works on stored data.
    CheckMainTableState();
    std::unique_ptr<TF_RetornoBoaVistaDetalheImportarArquivosRetorno> dialogo(
        ui::CreateForm<TF_RetornoBoaVistaDetalheImportarArquivosRetorno>(this, Lote()));
    // Refreshed whatever the dialog's result, also when it failed.
    ComDepois([&] { dialogo->ShowModal(); },
              [&] {
                  // Runs once the dialog closes or throws: reload first, then destroy the dialog,
                  // then refresh the buttons from the reread row.
                  Recarrega();
                  dialogo.reset();
                  AtualizaBotoesRetorno();
              });
}

void TF_RetornoBoaVistaDetalhe::BtnDetalheGeranciamentoCarteiraClick() {
    CheckMainTableState();
    // The report window is not given the batch row; it gets only the current item's id below.
    std::unique_ptr<TF_ArquivoRetornoBoaVistaDetalhes> view(ui::CreateForm<TF_ArquivoRetornoBoaVistaDetalhes>(this));
    ComDepois(
        [&] {
            // The data source is bound and the parameter set before Open, because the window's
            // AfterOpen opens its child queries with the id read from this query.
            view->DS_ArquivoRetornoBoaVista->SetDataSet(view->Qr_ArquivoRetornoBoaVista);
            view->Qr_ArquivoRetornoBoaVista->ParamByName("ID_ITEM_RETORNO_BOA_VISTA")
                .SetAsFloat(Qr_ItemRetornoBoaVista->FieldByName("ID_ITEM_RETORNO_BOA_VISTA").AsFloat());
            view->Qr_ArquivoRetornoBoaVista->Open();
            view->ShowModal();
        },
        [&] {
            // false keeps the item query open on its current row instead of reopening it.
            Recarrega(false);
            view.reset();
            AtualizaBotoesRetorno();
        });
}

void TF_RetornoBoaVistaDetalhe::SpB_ProcessarRetornoClick() {
    if (NO_Update) RecusaAlteracao();
    CheckMainTableState();
    // The caption set by AtualizaBotoesRetorno picks the question: Processar asks to process,
    // Desfazer asks to undo.
    const std::string pergunta = SpB_ProcessarRetorno->Caption() == kProcessar
                                     ? "Deseja Processar os arquivos de Cliente e Gerenciador de Carteira"
                                     : "Deseja Desfazer o Processamento dos arquivos de Cliente e Gerenciador de Carteira";
    // Any answer but Yes leaves without changing anything.
    if (ui::MessageDlg(pergunta + "?", ui::DialogKind::Confirmation, ui::DialogButtons::YesNo) != ui::mrYes) return;
    // A failed processing is reported inside and returns normally, so the row and the buttons are
    // still reread afterwards.
    ProcessarArquivosRetorno();
    Recarrega();
    AtualizaBotoesRetorno();
}

void TF_RetornoBoaVistaDetalhe::ProcessarArquivosRetorno() {
    // Refreshing first makes the caption, and so the ACAO value below, follow the batch row as it
    // stands now.
    AtualizaBotoesRetorno();
    try {
        db::Query q(&ConexaoBoaVista());
        q.SQL().Add("BEGIN");
        q.SQL().Add("  KORVA_FIN.PKG_RETORNO_BOA_VISTA.PROCESSAR_ITEM_RETORNO(:ID_RETORNO_BOA_VISTA, :CODIGO_EMPRESA,");
        q.SQL().Add("                                                     :USUARIO, :ACAO);");
        q.SQL().Add("END;");
        q.ParamByName("ID_RETORNO_BOA_VISTA").SetAsFloat(Lote().FieldByName("ID_RETORNO_BOA_VISTA").AsFloat());
        q.ParamByName("CODIGO_EMPRESA").SetAsFloat(GetEmpresa().AsFloat());
        q.ParamByName("USUARIO").SetAsString(GetUser());
        // ACAO is P when the button offers processing and D when it offers undoing.
        q.ParamByName("ACAO").SetAsString(SpB_ProcessarRetorno->Caption() == kProcessar ? "P" : "D");
        // All or nothing: the routine's writes are committed together, or
        // none of them is.
        EmTransacaoBoaVista([&] { q.ExecSQL(); });
    } catch (const Error& e) {
        // Only Error is caught here; the message is shown and the success dialog is skipped.
        MostraMensagem("ProcessarArquivosRetorno", std::string("Erro ao processar o retorno: ") + e.what(), e);
        return;
    }
    ui::MessageDlg("Processamento Concluído!", ui::DialogKind::Information, ui::DialogButtons::Ok);
}

void TF_RetornoBoaVistaDetalhe::B_SairClick() {
    // The base handler runs first, then a pending edit is saved and the buttons are refreshed.
    TCF_DetailGridXE::B_SairClick();
    CheckMainTableState();
    AtualizaBotoesRetorno();
}

}  // namespace korva
