#pragma once
// The root forms of the system's forms, one for each generation of forms
// (TCF_Global_Form7 and TCF_Global_FormXE, alike but for their names), and the
// dialog with OK and Cancel. Every form has the toolbar panel at the top and
// the Enter key that moves on: to the next control, or in a data grid to the
// next column.
#include <string>
#include <vector>

#include "platform/data/dataset.h"
#include "platform/ui/forms.h"

namespace korva {

// What both root forms are; a descendant names its own class.
class TCF_Global_FormBase : public ui::Form {
public:
    TCF_Global_FormBase(ui::Component* owner, std::string name, std::string class_name);

    ui::Panel* Panel_ToolBar;
    ui::Bevel* Bevel_Panel;
    ui::Panel* Panel_TopToolBar;
    ui::ToolBar* ToolBar1;
    ui::ToolButton* Template_Separator1;
    ui::Panel* Panel_Separator_1;

    // Bound to the form's key press (the form previews every key). Enter in a
    // data grid selects the next column, from the last back to the first;
    // anywhere else it is taken away and the focus moves on in tab order.
    void FormKeyPress(char32_t& Key);

    // The fields named get exactly Flags and stop being required; a name the
    // dataset lacks raises korva::FieldNotFound.
    void SetFlagField(data::DataSet& DataSet, const std::vector<std::string>& Field, data::ProviderFlags Flags);
    // Fields named in Keys (same case) become the key (update, where and key
    // flags); every other field drops only its where flag.
    void SetFlagKey(data::DataSet& DataSet, const std::vector<std::string>& Keys);

protected:
    // The grid column step of Enter; true when the focused control is a grid.
    bool EnterNoGrid();
};

class TCF_Global_Form7 : public TCF_Global_FormBase {
public:
    explicit TCF_Global_Form7(ui::Component* owner, std::string name = "CF_Global_Form7",
                              std::string class_name = "TCF_Global_Form7")
        : TCF_Global_FormBase(owner, std::move(name), std::move(class_name)) {}
};

class TCF_Global_FormXE : public TCF_Global_FormBase {
public:
    explicit TCF_Global_FormXE(ui::Component* owner, std::string name = "CF_Global_FormXE",
                               std::string class_name = "TCF_Global_FormXE")
        : TCF_Global_FormBase(owner, std::move(name), std::move(class_name)) {}
};

class TCF_Dialog_Form7 : public TCF_Global_Form7 {
public:
    explicit TCF_Dialog_Form7(ui::Component* owner, std::string name = "CF_Dialog_Form7",
                              std::string class_name = "TCF_Dialog_Form7");

    ui::SpeedButton* B_OK;
    ui::SpeedButton* B_Cancela;

    // Close the dialog with the modal result OK (1) or Cancel (2).
    void B_OKClick();
    void B_CancelaClick();
};

}  // namespace korva
