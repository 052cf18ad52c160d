#pragma once
// Popup menus and their items. Items belong to the form (they are among its
// components, class "TMenuItem") and stand in a menu; a key that matches an
// item's shortcut clicks it (Form::SendKey).
#include <cstdint>
#include <string>
#include <vector>

#include "platform/ui/component.h"
#include "platform/ui/controls.h"

namespace korva::ui {

// A key with its modifiers, coded as on the host's platform.
using ShortCut = std::uint16_t;
inline constexpr ShortCut scShift = 0x2000, scCtrl = 0x4000, scAlt = 0x8000, scNone = 0;
ShortCut MakeShortCut(std::uint16_t key, ShiftState shift = 0);
// "Ctrl+P", "Alt+Enter", "Ins", "Ctrl+Del", "F9", "Esc"; empty for none.
std::string ShortCutToText(ShortCut sc);

class PopupMenu;

class MenuItem : public Component {
public:
    MenuItem(Component* owner, std::string name, std::string caption = {}, ShortCut shortcut = scNone,
             std::string class_name = "TMenuItem");
    ~MenuItem() override;

    const std::string& Caption() const { return caption_; }
    void SetCaption(std::string c) { caption_ = std::move(c); }
    // A separator is an item with the caption "-".
    bool IsLine() const { return caption_ == "-"; }
    ShortCut GetShortCut() const { return shortcut_; }
    void SetShortCut(ShortCut sc) { shortcut_ = sc; }
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool on) { enabled_ = on; }
    bool Visible() const { return visible_; }
    void SetVisible(bool on) { visible_ = on; }
    const std::string& Hint() const { return hint_; }
    void SetHint(std::string h) { hint_ = std::move(h); }
    PopupMenu* Menu() const { return menu_; }

    // Runs OnClick when the item is enabled (a disabled item does nothing, as
    // on the host's platform).
    void Click();
    Event OnClick;

private:
    friend class PopupMenu;
    std::string caption_;
    std::string hint_;
    ShortCut shortcut_;
    bool enabled_ = true;
    bool visible_ = true;
    PopupMenu* menu_ = nullptr;
};

class PopupMenu : public Component {
public:
    PopupMenu(Component* owner, std::string name, std::string class_name = "TPopupMenu")
        : Component(owner, std::move(name), std::move(class_name)) {}
    ~PopupMenu() override;

    // Puts an item at the end of the menu (it leaves any menu it stood in).
    void Add(MenuItem* item);
    std::size_t Count() const { return items_.size(); }
    MenuItem* Items(std::size_t i) const { return items_.at(i); }
    // Clicks the first enabled, visible item with that shortcut; false when
    // there is none.
    bool IsShortCut(ShortCut sc);
    Event OnPopup;

private:
    friend class MenuItem;
    std::vector<MenuItem*> items_;
};

}  // namespace korva::ui
