/*
 * The record editor that a list form opens modally to insert, change, view or delete one row of
 * its query, kept in MainTable. Each entry point stores MainTable and reads the user's rights from
 * the connection. Without the update right, the next activation builds a read-only view: each
 * button's, menu item's and grid's state is saved in SavedObjects and the control disabled, and
 * DevolveEstados puts them back. Saves and deletes run inside a connection transaction; cached
 * updates are committed only after the database commit, and a failure rolls back and rethrows the
 * original exception.
 */
#include "frame/forms/detail_grid.h"

#include <algorithm>

#include "frame/forms/clausulas.h"
#include "frame/forms/componentes.h"
#include "frame/forms/direitos.h"
#include "frame/global_library.h"
#include "frame/korva7.h"
#include "platform/base/errors.h"
#include "platform/ui/dialogs.h"

namespace korva {

namespace {

// Rights and transactions are those of the system's connection; a query
// handed in without it (a test's own) brings its own.
db::Connection& Conexao(const db::Query* q) {
    if (Global_Library) return *Global_Library->DBXConnection;
    if (q && q->GetConnection()) return *q->GetConnection();
    throw Error("Sem conexão com o banco de dados.");
}

bool Editando(const data::DataSet& ds) {
    return ds.State() == data::DataSetState::Edit || ds.State() == data::DataSetState::Insert;
}

// Every record action goes through this, so a form shown without a query raises a clear error
// instead of dereferencing null.
db::Query& Tabela(db::Query* q) {
    if (!q) throw Error("Nenhum registro foi entregue ao formulário.");
    return *q;
}

}  // namespace

TCF_DetailGridXE::TCF_DetailGridXE(ui::Component* owner, std::string name, std::string class_name)
    : TCF_Global_FormXE(owner, std::move(name), std::move(class_name)) {
    // Each item is owned by the form and appended to its menu, so creation order is menu order.
    auto item = [this](ui::PopupMenu* menu, const char* name, const char* caption, ui::ShortCut sc) {
        return ItemDeMenu(*this, menu, name, caption, sc);
    };
    Detail_PopupMenu = Add<ui::PopupMenu>("Detail_PopupMenu");
    Novo1 = item(Detail_PopupMenu, "Novo1", "&Novo", ui::MakeShortCut(ui::vk::Insert));
    Grava1 = item(Detail_PopupMenu, "Grava1", "&Grava", ui::MakeShortCut('S', ui::ssCtrl));
    N1 = item(Detail_PopupMenu, "N1", "-", ui::scNone);
    Sair1 = item(Detail_PopupMenu, "Sair1", "&Sair", ui::MakeShortCut(ui::vk::F4, ui::ssCtrl));
    Child_PopupMenu = Add<ui::PopupMenu>("Child_PopupMenu");
    Adiciona1 = item(Child_PopupMenu, "Adiciona1", "&Adiciona", ui::MakeShortCut(ui::vk::Insert, ui::ssCtrl));
    Modifica1 = item(Child_PopupMenu, "Modifica1", "&Modifica", ui::MakeShortCut(ui::vk::Return, ui::ssCtrl));
    Exclui1 = item(Child_PopupMenu, "Exclui1", "&Exclui", ui::MakeShortCut(ui::vk::Delete, ui::ssCtrl));

    auto botao = [this](const char* name, const char* caption, const char* hint) {
        return BotaoRapido(*this, ToolBar1, name, caption, hint);
    };
    B_Novo = botao("B_Novo", "&Novo", "Gravar e inserir um registro");
    B_Novo->OnClick = [this] { B_NovoClick(); };
    B_Grava = botao("B_Grava", "&Grava", "Gravar e fechar a tela");
    B_Grava->OnClick = [this] { B_GravaClick(); };
    Template_Separator2 = AddTo<ui::ToolButton>(ToolBar1, "Template_Separator2", ui::ToolButton::Style::Divider);
    B_Sair = botao("B_Sair", "&Sair", "Fechar a janela");
    B_Sair->OnClick = [this] { B_SairClick(); };

    // The event wiring is fixed here; FormActivate later clears OnShow while the read-only view
    // stands, and DevolveEstados or AlteraRegistro restores it from SavedObjects.
    SetPopup(Detail_PopupMenu);
    OnKeyPress = [this](char32_t& key) { FormKeyPress(key); };
    OnCreate = [this] { FormCreate(); };
    OnShow = [this] { FormShow(); };
    OnActivate = [this] { FormActivate(); };
    OnClose = [this](ui::CloseAction& action) { FormClose(action); };
}

// --- rights --------------------------------------------------------------------

void TCF_DetailGridXE::LeDireitos() {
    // Rights are read again on every entry point, so a change in rights takes effect the next time
    // the form is used.
    const TDireitos d = korva::LeDireitos(Conexao(MainTable));
    NO_Insert = d.NO_Insert;
    NO_Update = d.NO_Update;
    NO_Delete = d.NO_Delete;
}

// New records follow the insert right; the read-only view takes the rest.
void TCF_DetailGridXE::AplicaDireitos() {
    // Only the insert controls change here; Grava and ExcluiRegistro check NO_Update and NO_Delete
    // when they run.
    B_Novo->SetEnabled(!NO_Insert);
    Novo1->SetEnabled(!NO_Insert);
}

// --- the read-only view ----------------------------------------------------------

bool TCF_DetailGridXE::JaGuardado(const ui::Component* c) const {
    // Starts at 1 because entry 0 holds the form itself and its OnShow, not a control.
    for (std::size_t i = 1; i < SavedObjects.size(); ++i)
        if (SavedObjects[i].SavedObject == c) return true;
    return false;
}

void TCF_DetailGridXE::FormActivate() {
    // Set only by AlteraRegistro from NO_Update; it is cleared at the end, so later activations
    // leave the view as it is.
    if (!SaveObjectsNow) return;
    // A view that stands already keeps the states saved first: saving again
    // would remember the disabled ones.
    if (SavedObjects.empty()) {
        // Entry 0 keeps the form's OnShow so that DevolveEstados and AlteraRegistro can put it
        // back.
        TSavedObject form;
        form.SavedObject = this;
        form.SavedClass = ClassName();
        form.OnShow = OnShow;
        SavedObjects.push_back(std::move(form));
    }
    // With OnShow cleared, later shows and B_NovoClick's call run nothing until it is restored.
    OnShow = nullptr;
    for (ui::Component* c : ComponentList()) {
        const std::string cls = c->ClassName();
        // B_Sair and Sair1 are left alone so the user can still leave; class names are compared as
        // text.
        const bool botao = cls == "TSpeedButton" && c != B_Sair;
        const bool item = cls == "TMenuItem" && c != Sair1;
        const bool grade = cls == "TDBGrid";
        if (!botao && !item && !grade) continue;
        if (!JaGuardado(c)) {
            // Past the cap the continue skips the disabling as well, so every control this view
            // disables has a saved state to return to.
            if (SavedObjects.size() > kMaxSavedObjects) continue;
            TSavedObject s;
            s.SavedObject = c;
            s.SavedClass = cls;
            // A button's enabled state is read through Control, a menu item's through its own
            // type, and a grid keeps only ReadOnly.
            if (auto* b = dynamic_cast<ui::Control*>(c); b && botao) s.Enabled = b->Enabled();
            if (auto* m = dynamic_cast<ui::MenuItem*>(c)) s.Enabled = m->Enabled();
            if (auto* g = dynamic_cast<ui::DBGrid*>(c); g && grade) s.ReadOnly = g->ReadOnly();
            SavedObjects.push_back(std::move(s));
        }
        // Controls recorded earlier are disabled again, so a view built twice stays read-only
        // while keeping its first saved states.
        if (auto* g = dynamic_cast<ui::DBGrid*>(c); g && grade) g->SetReadOnly(true);
        else if (auto* m = dynamic_cast<ui::MenuItem*>(c)) m->SetEnabled(false);
        else if (auto* b = dynamic_cast<ui::Control*>(c)) b->SetEnabled(false);
    }
    SaveObjectsNow = false;
}

void TCF_DetailGridXE::DevolveEstados() {
    const auto& owned = ComponentList();
    // Entry 0 gives the form back its OnShow; the others get back enabled or read-only by their
    // saved class. Clearing the list afterwards lets the next view save fresh states.
    for (std::size_t i = 0; i < SavedObjects.size(); ++i) {
        const TSavedObject& s = SavedObjects[i];
        if (i == 0) {
            OnShow = s.OnShow;
            continue;
        }
        // A control freed since the view was built has nothing to get back.
        if (std::find(owned.begin(), owned.end(), s.SavedObject) == owned.end()) continue;
        if (s.SavedClass == "TSpeedButton" || s.SavedClass == "TMenuItem") {
            if (auto* m = dynamic_cast<ui::MenuItem*>(s.SavedObject)) m->SetEnabled(s.Enabled);
            else if (auto* b = dynamic_cast<ui::Control*>(s.SavedObject)) b->SetEnabled(s.Enabled);
        } else if (s.SavedClass == "TDBGrid") {
            if (auto* g = dynamic_cast<ui::DBGrid*>(s.SavedObject)) g->SetReadOnly(s.ReadOnly);
        }
    }
    SavedObjects.clear();
}

// --- what the list form asks -------------------------------------------------------

void TCF_DetailGridXE::FimDoModal() {
    // Runs after ShowModal returns: an insert or edit the user left unsaved is cancelled, so
    // MainTable does not stay in edit mode for the list form.
    if (MainTable && Editando(*MainTable)) MainTable->Cancel();
}

void TCF_DetailGridXE::NovoRegistro(db::Query& MTable) {
    MainTable = &MTable;
    LeDireitos();
    if (NO_Insert) RecusaInclusao();
    // An insert never shows the read-only view: states left by an earlier update view are restored
    // and no new view is built.
    DevolveEstados();
    SaveObjectsNow = false;
    AplicaDireitos();
    Novo();
    ShowModal();
    FimDoModal();
}

void TCF_DetailGridXE::AlteraRegistro(db::Query& MTable) {
    MainTable = &MTable;
    LeDireitos();
    // If an earlier view cleared OnShow and nothing restored it, the handler saved in entry 0 is
    // put back before the form shows.
    if (!OnShow && !SavedObjects.empty()) OnShow = SavedObjects[0].OnShow;
    SaveObjectsNow = NO_Update;
    AplicaDireitos();
    Altera();
    ShowModal();
    FimDoModal();
}

void TCF_DetailGridXE::ExcluiRegistro(db::Query& MTable, bool Pergunta, int Retorno) {
    // Without a question the caller's own answer decides, and anything but mrYes leaves before
    // rights are read.
    if (!Pergunta && Retorno != ui::mrYes) return;
    MainTable = &MTable;
    LeDireitos();
    // Refused before the question: asking first would be in vain.
    if (NO_Delete) RecusaExclusao();
    if (Pergunta) Retorno = ui::MessageDlg("Deseja excluir registro?", ui::DialogKind::Confirmation, ui::DialogButtons::YesNo);
    if (Retorno != ui::mrYes) return;

    db::Connection& conn = Conexao(MainTable);
    // An open transaction is joined and is committed below together with the delete.
    if (!conn.InTransaction()) conn.StartTransaction();
    try {
        MainTable->Delete();
        MainTable->ApplyUpdates();
        if (conn.InTransaction()) conn.Commit();
    } catch (...) {
        // The delete's own failure is what the caller must see.
        try {
            if (conn.InTransaction()) conn.Rollback();
        } catch (...) {
        }
        // CancelUpdates drops every pending cached change of MainTable, the failed delete
        // included.
        Cancela();
        throw;
    }
    // The cache is cleared only after the database commit has succeeded.
    MainTable->CommitUpdates();
}

void TCF_DetailGridXE::ConsultaRegistro(db::Query& MTable) {
    MainTable = &MTable;
    // The menu items' states are taken for both menu and button, so a button whose state differed
    // from its item comes back as the item's.
    const bool grava = Grava1->Enabled();
    const bool novo = Novo1->Enabled();
    B_Grava->SetEnabled(false);
    B_Novo->SetEnabled(false);
    Grava1->SetEnabled(false);
    Novo1->SetEnabled(false);
    // The guard's destructor restores all four controls even when ShowModal raises.
    struct Devolve {
        TCF_DetailGridXE* f;
        bool grava, novo;
        ~Devolve() {
            f->B_Grava->SetEnabled(grava);
            f->Grava1->SetEnabled(grava);
            f->B_Novo->SetEnabled(novo);
            f->Novo1->SetEnabled(novo);
        }
    } devolve{this, grava, novo};
    ShowModal();
}

// --- the record ------------------------------------------------------------------

void TCF_DetailGridXE::Novo() {
    if (NO_Insert) RecusaInclusao();
    Tabela(MainTable).Insert();
}

void TCF_DetailGridXE::Altera() { Tabela(MainTable).Edit(); }

void TCF_DetailGridXE::Grava() {
    db::Query& t = Tabela(MainTable);
    // A new record whose save failed is back in edit (Altera) but is still the
    // user's new record, not yet in the database: saving it again is an
    // insertion, not a change.
    const bool novo = t.State() == data::DataSetState::Insert ||
                      (t.CachedUpdates() && t.UpdateStatus() == data::UpdateKind::Insert);
    if (novo && NO_Insert) RecusaInclusao();
    if (!novo && t.State() == data::DataSetState::Edit && NO_Update) {
        // A read-only view saved on the way out (descendants save the record
        // before their actions) has nothing to write: no change, no refusal.
        if (RecordChanged(&t) || (t.CachedUpdates() && t.UpdatesPending())) RecusaAlteracao();
        t.Cancel();
        return;
    }
    db::Connection& conn = Conexao(MainTable);
    if (!conn.InTransaction()) conn.StartTransaction();
    try {
        // Post only while editing or inserting; otherwise only the pending cached updates are
        // applied.
        if (Editando(t)) t.Post();
        t.ApplyUpdates();
        if (conn.InTransaction()) conn.Commit();
    } catch (...) {
        // The save's own failure is what the caller must see; the record goes
        // back to edit with the user's values so it can be corrected.
        try {
            if (conn.InTransaction()) conn.Rollback();
        } catch (...) {
        }
        try {
            // Altera puts the record back into edit; its own failure is swallowed so that the
            // save's exception is the one rethrown.
            Altera();
        } catch (...) {
        }
        throw;
    }
    t.CommitUpdates();
}

void TCF_DetailGridXE::Cancela() {
    // Without MainTable nothing happens; CancelUpdates drops every pending cached change, not only
    // the current record's.
    if (MainTable) MainTable->CancelUpdates();
}

void TCF_DetailGridXE::ExecutaOnExit() {
    // Moving focus off the active control and back runs its exit handling before a save; a control
    // that cannot take focus again is left unfocused.
    ui::WinControl* c = ActiveControl();
    SetActiveControl(nullptr);
    if (c && c->CanFocus()) c->SetFocus();
}

// --- handlers ----------------------------------------------------------------------

void TCF_DetailGridXE::B_NovoClick() {
    // Saves, starts a new record, then runs OnShow again (FormShow, unless a read-only view
    // cleared it) to focus the first field; if Grava raises, no new record starts.
    ExecutaOnExit();
    Grava();
    Novo();
    if (OnShow) OnShow();
}

void TCF_DetailGridXE::B_GravaClick() {
    ExecutaOnExit();
    Grava();
    Close();
}

void TCF_DetailGridXE::B_SairClick() { Close(); }

void TCF_DetailGridXE::FormShow() {
    // FirstTabField is the control that was active when FormCreate ran.
    if (FirstTabField && FirstTabField->CanFocus()) FirstTabField->SetFocus();
}

// The menu items click the buttons, so each action has a single handler.
void TCF_DetailGridXE::Sair1Click() { B_Sair->Click(); }
void TCF_DetailGridXE::Grava1Click() { B_Grava->Click(); }
void TCF_DetailGridXE::Novo1Click() { B_Novo->Click(); }

void TCF_DetailGridXE::FormKeyPress(char32_t& Key) {
    // Enter moves on like Tab, except when EnterNoGrid takes it or a memo is active, where Enter
    // is left to the control; setting Key to 0 swallows it.
    if (Key != U'\r') return;
    if (EnterNoGrid()) return;
    if (dynamic_cast<ui::Memo*>(ActiveControl())) return;
    Key = 0;
    SelectNext(ActiveControl());
}

void TCF_DetailGridXE::FormCreate() {
    // OnCommit and OnCancel get empty handlers rather than staying null.
    OnCommit = [] {};
    OnCancel = [] {};
    FirstTabField = ActiveControl();
}

void TCF_DetailGridXE::CliqueTitulo(const ui::GridColumn& Column) {
    // The clicked column is matched by address among the form's grids; the inner condition stops
    // at the first match.
    ui::DBGrid* grid = nullptr;
    for (ui::Component* c : ComponentList())
        if (auto* g = dynamic_cast<ui::DBGrid*>(c))
            for (std::size_t i = 0; i < g->ColumnCount() && !grid; ++i)
                if (&g->Columns(i) == &Column) grid = g;
    auto* q = grid ? dynamic_cast<db::Query*>(grid->DataSet()) : nullptr;
    if (!q) throw Error("A coluna " + Column.field_name + " não pertence a uma grade sobre uma consulta.");
    // The busy cursor lasts until return; the query is closed, its order replaced (a WHERE tag
    // added if there was no ORDER BY tag) and reopened.
    ui::BusyCursor busy;
    q->Close();
    TrocaOrdem(q->SQL(), Column.field_name, true);
    q->Open();
}

void TCF_DetailGridXE::FormClose(ui::CloseAction& Action) {
    // Nothing to ask when there is no record or when the view is read-only.
    if (!MainTable || NO_Update) return;
    if (Editando(*MainTable)) ExecutaOnExit();
    // The question comes only when cached updates are pending or the current record changed.
    if (!(MainTable->CachedUpdates() && MainTable->UpdatesPending()) && !RecordChanged(MainTable)) return;
    switch (ui::MessageDlg("Dados alterados. Deseja gravar o registro?", ui::DialogKind::Confirmation,
                           ui::DialogButtons::YesNoCancel)) {
        case ui::mrYes: Grava(); break;
        case ui::mrNo: Cancela(); break;
        // Any other answer, Cancel included, keeps the form open by setting Action to None.
        default: Action = ui::CloseAction::None; break;
    }
}

}  // namespace korva
