#pragma once
// The list form over one query: a toolbar of record buttons, a popup menu
// with the same commands, and the query MainTable whose opens, posts and
// deletes keep the buttons in step with it and with the user's rights.
// Descendants give MainTable its statement and bind the click handlers of
// New, Alter, Delete and Locate (which go through the record editor, where the
// rights are enforced).
#include <memory>
#include <string>

#include "frame/forms/global_form.h"
#include "platform/db/query.h"
#include "platform/ui/grids.h"
#include "platform/ui/menus.h"

namespace korva {

class TCF_EntryGridXE : public TCF_Global_FormXE {
public:
    explicit TCF_EntryGridXE(ui::Component* owner, std::string name = "CF_EntryGridXE",
                             std::string class_name = "TCF_EntryGridXE");
    ~TCF_EntryGridXE() override;

    ui::SpeedButton* btnAltera;
    ui::SpeedButton* btnExclui;
    ui::SpeedButton* btnNovo;
    ui::ToolButton* Template_Separator2;
    ui::SpeedButton* btnLocaliza;
    ui::SpeedButton* btnPesquisa;
    ui::SpeedButton* btnFiltro;
    ui::SpeedButton* btnImprime;
    ui::ToolButton* Template_Separator3;
    ui::SpeedButton* btnSair;
    ui::Button* cxButton1;
    // On Global_Library->DBXConnection (when it stands at creation).
    db::Query* MainTable;
    ui::DataSource* dsMainTable;
    // The companies the user may see; the base never opens it.
    db::Query* qryEmpresa;
    ui::DataSource* dsEmpresa;
    ui::PopupMenu* Main_PopupMenu;
    ui::MenuItem* Novo1;
    ui::MenuItem* Altera1;
    ui::MenuItem* Exclui1;
    ui::MenuItem* N3;
    ui::MenuItem* Localizar;
    ui::MenuItem* LimparFiltro;
    ui::MenuItem* N1;
    ui::MenuItem* Imprime1;
    ui::MenuItem* N2;
    ui::MenuItem* Sair1;
    ui::NonVisual* PrintGrid;
    ui::NonVisual* ImageList;

    // The user's rights as read when MainTable last opened: true where new
    // records, changes or deletions are barred.
    bool notInsert = false;
    bool notUpdate = false;
    bool notDelete = false;

    // Bound to the form's creation; a descendant that binds its own calls it.
    void FormCreate();
    void btnSairClick();
    void MainTableAfterOpen();
    void MainTableAfterPost();
    void MainTableAfterDelete();

    // New is enabled unless new records are barred; with a current record
    // Alter and Print are enabled, and Delete unless deleting is barred; with
    // none they are disabled. Hidden buttons stay as they are; the menu items
    // follow their buttons.
    void AtualizaBotoesLista();

private:
    std::unique_ptr<db::Query> mainTable_, qryEmpresa_;
};

}  // namespace korva
