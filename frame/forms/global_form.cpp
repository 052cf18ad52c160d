/*
 * Builds the toolbar panel shared by the root forms and handles Enter through the previewed key
 * press. It also sets the provider flags of dataset fields, and gives the OK/Cancel dialog its two
 * buttons, each setting the modal result before it closes.
 */
#include "frame/forms/global_form.h"

#include "frame/forms/componentes.h"
#include "platform/ui/grids.h"

namespace korva {

TCF_Global_FormBase::TCF_Global_FormBase(ui::Component* owner, std::string name, std::string class_name)
    : ui::Form(owner, std::move(name), std::move(class_name)) {
    SetCaption("<Inserir um Título>");
    SetKeyPreview(true);
    OnKeyPress = [this](char32_t& key) { FormKeyPress(key); };

    Panel_ToolBar = Add<ui::Panel>("Panel_ToolBar");
    Bevel_Panel = AddTo<ui::Bevel>(Panel_ToolBar, "Bevel_Panel");
    Panel_TopToolBar = AddTo<ui::Panel>(Panel_ToolBar, "Panel_TopToolBar");
    ToolBar1 = AddTo<ui::ToolBar>(Panel_ToolBar, "ToolBar1");
    Template_Separator1 = AddTo<ui::ToolButton>(ToolBar1, "Template_Separator1", ui::ToolButton::Style::Separator);
    Panel_Separator_1 = AddTo<ui::Panel>(ToolBar1, "Panel_Separator_1");
}

bool TCF_Global_FormBase::EnterNoGrid() {
    auto* grid = dynamic_cast<ui::DBGrid*>(ActiveControl());
    if (!grid) return false;
    const int count = static_cast<int>(grid->ColumnCount());
    // With 4 columns, index 1 moves to 2 and index 3 wraps to 0. A grid with no columns is left
    // alone but still counts as handled.
    if (count > 0) grid->SetSelectedIndex(grid->SelectedIndex() < count - 1 ? grid->SelectedIndex() + 1 : 0);
    return true;
}

void TCF_Global_FormBase::FormKeyPress(char32_t& Key) {
    if (Key != U'\r') return;
    // In a grid, Key stays Enter, so the grid still receives the key after its column has moved.
    if (EnterNoGrid()) return;
    // Zeroing Key keeps the Enter from reaching the control that is losing focus.
    Key = 0;
    SelectNext(ActiveControl());
}

void TCF_Global_FormBase::SetFlagField(data::DataSet& DataSet, const std::vector<std::string>& Field,
                                       data::ProviderFlags Flags) {
    for (const std::string& name : Field) {
        data::Field& f = DataSet.FieldByName(name);
        f.SetProviderFlags(Flags);
        f.SetRequired(false);
    }
}

void TCF_Global_FormBase::SetFlagKey(data::DataSet& DataSet, const std::vector<std::string>& Keys) {
    for (const auto& f : DataSet.Fields()) {
        bool key = false;
        for (const std::string& k : Keys)
            if (f->FieldName() == k) key = true;
        data::ProviderFlags flags = f->ProviderFlags();
        // Key fields get all three flags, and every other field keeps its other flags and loses
        // only InWhere, so only key fields take part in the where clause.
        if (key) flags = {true, true, true};
        else flags.InWhere = false;
        f->SetProviderFlags(flags);
    }
}

TCF_Dialog_Form7::TCF_Dialog_Form7(ui::Component* owner, std::string name, std::string class_name)
    : TCF_Global_Form7(owner, std::move(name), std::move(class_name)) {
    B_OK = BotaoRapido(*this, ToolBar1, "B_OK", "&OK", "Confirma a operação");
    B_OK->OnClick = [this] { B_OKClick(); };
    B_Cancela = BotaoRapido(*this, ToolBar1, "B_Cancela", "&Cancela", "Cancelar a operação");
    B_Cancela->OnClick = [this] { B_CancelaClick(); };
}

void TCF_Dialog_Form7::B_OKClick() {
    // The modal result is set before Close so that a ShowModal caller reads OK; B_CancelaClick
    // does the same with Cancel.
    SetModalResult(ui::mrOk);
    Close();
}

void TCF_Dialog_Form7::B_CancelaClick() {
    SetModalResult(ui::mrCancel);
    Close();
}

}  // namespace korva
