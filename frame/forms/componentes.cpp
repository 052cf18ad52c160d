/*
 * Small helpers that create a speed button on a toolbar or an item appended to a popup menu, each
 * added to the given form's components, with its caption and hint or shortcut.
 */
#include "frame/forms/componentes.h"

namespace korva {

ui::SpeedButton* BotaoRapido(ui::Component& form, ui::ToolBar* bar, std::string name, std::string caption,
                             std::string hint) {
    auto* b = form.AddTo<ui::SpeedButton>(bar, std::move(name));
    b->SetCaption(std::move(caption));
    b->SetHint(std::move(hint));
    return b;
}

ui::MenuItem* ItemDeMenu(ui::Component& form, ui::PopupMenu* menu, std::string name, std::string caption,
                         ui::ShortCut shortcut) {
    auto* m = form.Add<ui::MenuItem>(std::move(name), std::move(caption), shortcut);
    menu->Add(m);
    return m;
}

}  // namespace korva
