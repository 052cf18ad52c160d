/*
 * Builds the list form's toolbar buttons, popup menu, company query and MainTable, and wires
 * MainTable's open, post and delete events so that each one refreshes the record buttons. Opening
 * MainTable also rereads the user's rights through MainTable's own connection before the refresh,
 * while posts and deletes refresh with the rights already held. The destructor detaches the data
 * sources and drops the event handlers before the owned queries are released.
 */
#include "frame/forms/entry_grid.h"

#include "frame/forms/componentes.h"
#include "frame/forms/direitos.h"
#include "frame/global_library.h"

namespace korva {

namespace {

// Null when Global_Library is absent, so both queries are then created without a connection.
db::Connection* ConexaoDoSistema() { return Global_Library ? Global_Library->DBXConnection.get() : nullptr; }

}  // namespace

TCF_EntryGridXE::TCF_EntryGridXE(ui::Component* owner, std::string name, std::string class_name)
    : TCF_Global_FormXE(owner, std::move(name), std::move(class_name)),
      mainTable_(std::make_unique<db::Query>(ConexaoDoSistema())),
      qryEmpresa_(std::make_unique<db::Query>(ConexaoDoSistema())) {
    btnAltera = BotaoRapido(*this, ToolBar1, "btnAltera", "&Altera", "Altera o registro corrente");
    btnExclui = BotaoRapido(*this, ToolBar1, "btnExclui", "&Exclui", "Exclui o registro corrente");
    btnNovo = BotaoRapido(*this, ToolBar1, "btnNovo", "&Novo", "Cria um novo registro");
    Template_Separator2 = AddTo<ui::ToolButton>(ToolBar1, "Template_Separator2", ui::ToolButton::Style::Separator);
    btnLocaliza = BotaoRapido(*this, ToolBar1, "btnLocaliza", "&Localiza", "Localiza um registro");
    btnPesquisa = BotaoRapido(*this, ToolBar1, "btnPesquisa", "&Pesquisa", "Localiza um registro");
    btnPesquisa->SetVisible(false);
    btnFiltro = BotaoRapido(*this, ToolBar1, "btnFiltro", "&Filtro", "Filtra os dados");
    btnImprime = BotaoRapido(*this, ToolBar1, "btnImprime", "&Imprime", "Imprime relatório de conferência");
    Template_Separator3 = AddTo<ui::ToolButton>(ToolBar1, "Template_Separator3", ui::ToolButton::Style::Separator);
    btnSair = BotaoRapido(*this, ToolBar1, "btnSair", "&Sair", "Fechar a janela");
    // Only Sair gets a click handler here; the other buttons and the menu items get none in this
    // class.
    btnSair->OnClick = [this] { btnSairClick(); };
    cxButton1 = AddTo<ui::Button>(ToolBar1, "cxButton1", "TcxButton");
    cxButton1->SetVisible(false);

    MainTable = mainTable_.get();
    MainTable->SetName("MainTable");
    MainTable->AfterOpen = [this](data::DataSet&) { MainTableAfterOpen(); };
    MainTable->AfterPost = [this](data::DataSet&) { MainTableAfterPost(); };
    MainTable->AfterDelete = [this](data::DataSet&) { MainTableAfterDelete(); };
    dsMainTable = Add<ui::DataSource>("dsMainTable");
    dsMainTable->SetDataSet(MainTable);

    qryEmpresa = qryEmpresa_.get();
    qryEmpresa->SetName("qryEmpresa");
    qryEmpresa->SQL().Add("SELECT E.CODIGO_EMPRESA, E.UF,");
    qryEmpresa->SQL().Add("       '(' || TO_CHAR(E.CODIGO_EMPRESA, 'FM09') || ') ' || E.RAZAO_SOCIAL RAZAO_SOCIAL,");
    qryEmpresa->SQL().Add("       E.RAZAO_SOCIAL DESC_EMPRESA_FATURAMENTO, E.NOME_FANTASIA");
    qryEmpresa->SQL().Add("  FROM KORVA_FIS.EMPRESA E");
    // A company is kept only where the database's permission function answers 1 for it.
    qryEmpresa->SQL().Add(" WHERE KORVA.PERMISSAO_EMPRESA(E.CODIGO_EMPRESA) = 1");
    qryEmpresa->SQL().Add(" ORDER BY E.RAZAO_SOCIAL");
    dsEmpresa = Add<ui::DataSource>("dsEmpresa");
    dsEmpresa->SetDataSet(qryEmpresa);

    Main_PopupMenu = Add<ui::PopupMenu>("Main_PopupMenu");
    auto item = [this](const char* name, const char* caption, ui::ShortCut sc) {
        return ItemDeMenu(*this, Main_PopupMenu, name, caption, sc);
    };
    Novo1 = item("Novo1", "&Novo", ui::MakeShortCut(ui::vk::Insert));
    Altera1 = item("Altera1", "&Altera", ui::MakeShortCut(ui::vk::Return, ui::ssAlt));
    Exclui1 = item("Exclui1", "&Exclui", ui::MakeShortCut(ui::vk::Delete, ui::ssCtrl));
    N3 = item("N3", "-", ui::scNone);
    Localizar = item("Localizar", "Localizar", ui::MakeShortCut(ui::vk::F9));
    LimparFiltro = item("LimparFiltro", "Limpar Filtro", ui::MakeShortCut(ui::vk::F10));
    N1 = item("N1", "-", ui::scNone);
    Imprime1 = item("Imprime1", "&Imprime", ui::MakeShortCut('P', ui::ssCtrl));
    N2 = item("N2", "-", ui::scNone);
    Sair1 = item("Sair1", "&Sair", ui::MakeShortCut(ui::vk::F4, ui::ssCtrl));
    SetPopup(Main_PopupMenu);

    PrintGrid = Add<ui::NonVisual>("PrintGrid", "TdxComponentPrinter");
    ImageList = Add<ui::NonVisual>("ImageList", "TcxImageList");

    OnCreate = [this] { FormCreate(); };
}

// The queries go before the components that point at them.
TCF_EntryGridXE::~TCF_EntryGridXE() {
    // The unique_ptr members are destroyed right after this body and before the base destructor
    // runs, so the data sources are detached and the callbacks dropped while the queries still
    // exist.
    dsMainTable->SetDataSet(nullptr);
    dsEmpresa->SetDataSet(nullptr);
    MainTable->AfterOpen = nullptr;
    MainTable->AfterPost = nullptr;
    MainTable->AfterDelete = nullptr;
}

void TCF_EntryGridXE::FormCreate() {
    Localizar->SetVisible(false);
    LimparFiltro->SetVisible(false);
}

void TCF_EntryGridXE::btnSairClick() { Close(); }

void TCF_EntryGridXE::MainTableAfterOpen() {
    // Rights are reread only when the connection exists and is connected; otherwise the earlier
    // notInsert, notUpdate and notDelete values stay and the buttons refresh with them. An error
    // from the rights query passes out of the AfterOpen handler.
    if (db::Connection* c = MainTable->GetConnection(); c && c->Connected()) {
        const TDireitos d = LeDireitos(*c);
        notInsert = d.NO_Insert;
        notUpdate = d.NO_Update;
        notDelete = d.NO_Delete;
    }
    AtualizaBotoesLista();
}

void TCF_EntryGridXE::MainTableAfterPost() { AtualizaBotoesLista(); }

void TCF_EntryGridXE::MainTableAfterDelete() { AtualizaBotoesLista(); }

void TCF_EntryGridXE::AtualizaBotoesLista() {
    btnNovo->SetEnabled(!notInsert);
    // A current record needs MainTable open and holding at least one row.
    const bool registro = MainTable->Active() && !MainTable->IsEmpty();
    auto ajusta = [](ui::SpeedButton* b, bool on) {
        if (b->Visible()) b->SetEnabled(on);
    };
    ajusta(btnAltera, registro);
    ajusta(btnExclui, registro && !notDelete);
    ajusta(btnImprime, registro);
    // The menu items copy their buttons after the update, so a hidden button's kept state carries
    // to its item too. notUpdate plays no part here, and Alter stays enabled for a user barred
    // from changing records.
    Novo1->SetEnabled(btnNovo->Enabled());
    Altera1->SetEnabled(btnAltera->Enabled());
    Exclui1->SetEnabled(btnExclui->Enabled());
    Imprime1->SetEnabled(btnImprime->Enabled());
}

}  // namespace korva
