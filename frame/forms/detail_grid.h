#pragma once
// The modal editor of one record of a list form's query. The list form hands
// its query over (NovoRegistro, AlteraRegistro, ConsultaRegistro,
// ExcluiRegistro); the editor reads the user's rights, writes inside a
// transaction over the query's cached updates, asks before it closes on
// unsaved changes, and for a user who may not change records turns into a
// read-only view, remembering the state of its buttons, menu items and grids
// so that a later new record gets them back.
//
// The rights hold in the operations themselves: Novo, Grava and
// ExcluiRegistro refuse (korva::Error) an insert, change or delete the user
// may not make, whatever the buttons show.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "frame/forms/global_form.h"
#include "platform/db/query.h"
#include "platform/ui/grids.h"
#include "platform/ui/menus.h"

namespace korva {

// One control of the read-only view as it was before (entry 0 keeps the
// form's own show handler).
struct TSavedObject {
    ui::Component* SavedObject = nullptr;
    std::string SavedClass;
    bool Enabled = false;
    bool ReadOnly = false;
    ui::Event OnShow, OnEnter, OnExit;
    std::function<void(std::uint16_t& key, ui::ShiftState shift)> OnKeyDown;
};

class TCF_DetailGridXE : public TCF_Global_FormXE {
public:
    // The form's handler and at most this many controls are remembered; the
    // controls beyond are left as they are (the operations refuse anyway).
    static constexpr std::size_t kMaxSavedObjects = 512;

    explicit TCF_DetailGridXE(ui::Component* owner, std::string name = "CF_DetailGridXE",
                              std::string class_name = "TCF_DetailGridXE");

    ui::PopupMenu* Detail_PopupMenu;
    ui::MenuItem* Novo1;
    ui::MenuItem* Grava1;
    ui::MenuItem* N1;
    ui::MenuItem* Sair1;
    ui::PopupMenu* Child_PopupMenu;
    ui::MenuItem* Adiciona1;
    ui::MenuItem* Modifica1;
    ui::MenuItem* Exclui1;
    ui::SpeedButton* B_Novo;
    ui::SpeedButton* B_Grava;
    ui::ToolButton* Template_Separator2;
    ui::SpeedButton* B_Sair;

    // The caller's query (never freed here); it works with cached updates.
    db::Query* MainTable = nullptr;
    int ButtonResult = ui::mrNone;  // for descendants; never set here
    ui::WinControl* FirstTabField = nullptr;
    std::function<void()> OnCommit, OnCancel;  // for descendants; never called here
    // True where the user may not insert, change or delete.
    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;

    // A new record, edited modally; refused when inserting is barred.
    void NovoRegistro(db::Query& MTable);
    // The current record, edited modally (a read-only view when changing is
    // barred).
    void AlteraRegistro(db::Query& MTable);
    // Deletes the current record when the answer (asked when Pergunta, else
    // Retorno) is Yes (6); refused when deleting is barred.
    void ExcluiRegistro(db::Query& MTable, bool Pergunta, int Retorno);
    // Shows the record modally with saving and new records disabled.
    void ConsultaRegistro(db::Query& MTable);

    void Novo();
    void Altera();
    // Posts and applies inside a transaction (started when none is open);
    // on failure rolls back, puts the record back into edit and raises. A
    // change the user may not make is refused; an unchanged record in a
    // read-only view is only taken out of edit.
    void Grava();
    // Drops every cached change of MainTable.
    void Cancela();
    // Lets the focused control finish its edit.
    void ExecutaOnExit();

    void B_NovoClick();
    void B_GravaClick();
    void B_SairClick();
    void FormShow();
    void Sair1Click();
    void Grava1Click();
    void Novo1Click();
    // Enter moves on, but reaches a memo as a line break.
    void FormKeyPress(char32_t& Key);
    void FormCreate();
    // Re-sorts the query of the column's grid by that column.
    void CliqueTitulo(const ui::GridColumn& Column);
    void FormClose(ui::CloseAction& Action);
    // Builds the read-only view when AlteraRegistro asked for it.
    void FormActivate();

    // Entries of the read-only view held now (the form's handler included).
    std::size_t SavedObjectsCount() const { return SavedObjects.size(); }

private:
    void LeDireitos();
    void AplicaDireitos();
    void DevolveEstados();
    bool JaGuardado(const ui::Component* c) const;
    void FimDoModal();

    std::vector<TSavedObject> SavedObjects;
    bool SaveObjectsNow = false;
};

}  // namespace korva
