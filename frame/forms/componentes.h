#pragma once
// The few lines every form of this folder builds its toolbar and menus with.
#include <string>

#include "platform/ui/controls.h"
#include "platform/ui/menus.h"

namespace korva {

// A speed button owned by form, on bar.
ui::SpeedButton* BotaoRapido(ui::Component& form, ui::ToolBar* bar, std::string name, std::string caption,
                             std::string hint = {});

// A menu item owned by form, at the end of menu.
ui::MenuItem* ItemDeMenu(ui::Component& form, ui::PopupMenu* menu, std::string name, std::string caption,
                         ui::ShortCut shortcut = ui::scNone);

}  // namespace korva
