/*
 * Packs a key and its modifiers into one 16-bit shortcut and turns it back into text. It also
 * keeps each menu item and its popup menu pointing at each other: Add and the two destructors
 * update both sides together.
 */
#include "platform/ui/menus.h"

#include <algorithm>

namespace korva::ui {

ShortCut MakeShortCut(std::uint16_t key, ShiftState shift) {
    // The key keeps its low 12 bits and the modifiers take the top three bits. For example, 'P'
    // (0x50) with Ctrl becomes 0x4050, which ShortCutToText prints as "Ctrl+P".
    ShortCut sc = key & 0x0FFF;
    if (shift & ssShift) sc |= scShift;
    if (shift & ssCtrl) sc |= scCtrl;
    if (shift & ssAlt) sc |= scAlt;
    return sc;
}

std::string ShortCutToText(ShortCut sc) {
    const unsigned key = sc & 0x0FFF;
    if (key == 0) return {};
    std::string name;
    switch (key) {
        case vk::Back: name = "BkSp"; break;
        case vk::Tab: name = "Tab"; break;
        case vk::Return: name = "Enter"; break;
        case vk::Escape: name = "Esc"; break;
        case vk::Space: name = "Space"; break;
        case vk::Insert: name = "Ins"; break;
        case vk::Delete: name = "Del"; break;
        default:
            if (key >= vk::F1 && key <= vk::F12) name = "F" + std::to_string(key - vk::F1 + 1);
            else if ((key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z')) name = std::string(1, static_cast<char>(key));
            else name = "#" + std::to_string(key);
    }
    std::string text;
    if (sc & scShift) text += "Shift+";
    if (sc & scCtrl) text += "Ctrl+";
    if (sc & scAlt) text += "Alt+";
    return text + name;
}

MenuItem::MenuItem(Component* owner, std::string name, std::string caption, ShortCut shortcut,
                   std::string class_name)
    : Component(owner, std::move(name), std::move(class_name)), caption_(std::move(caption)), shortcut_(shortcut) {}

MenuItem::~MenuItem() {
    if (menu_) {
        auto& items = menu_->items_;
        // While menu_ is set, the item is in that menu's list, because only Add sets menu_ and
        // PopupMenu's destructor clears it.
        items.erase(std::find(items.begin(), items.end(), this));
    }
}

void MenuItem::Click() {
    if (enabled_ && OnClick) OnClick();
}

PopupMenu::~PopupMenu() {
    for (MenuItem* item : items_) item->menu_ = nullptr;
}

void PopupMenu::Add(MenuItem* item) {
    if (item->menu_) {
        auto& old = item->menu_->items_;
        old.erase(std::find(old.begin(), old.end(), item));
    }
    items_.push_back(item);
    item->menu_ = this;
}

bool PopupMenu::IsShortCut(ShortCut sc) {
    if (sc == scNone) return false;
    for (MenuItem* item : items_) {
        // The first matching item wins. Disabled or hidden items are skipped, so a later item with
        // the same shortcut can still take the key.
        if (item->GetShortCut() == sc && item->Enabled() && item->Visible()) {
            item->Click();
            return true;
        }
    }
    return false;
}

}  // namespace korva::ui
