#pragma once
// Controls of the headless form model: what the system's forms and the host's
// forms hold, with the state the system's code reads and writes (captions,
// hints, enabled and visible flags, texts, item indexes, dates, progress) and
// programmatic clicks and keys. Nothing is drawn.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/format.h"
#include "platform/ui/component.h"

namespace korva::ui {

class WinControl;
class Form;
class PopupMenu;

// --- keys --------------------------------------------------------------------

using ShiftState = unsigned;
inline constexpr ShiftState ssShift = 1, ssAlt = 2, ssCtrl = 4;

// Virtual key codes, the values of the host's platform.
namespace vk {
inline constexpr std::uint16_t Back = 0x08, Tab = 0x09, Return = 0x0D, Escape = 0x1B, Space = 0x20,
                               Insert = 0x2D, Delete = 0x2E, F1 = 0x70, F2 = 0x71, F3 = 0x72, F4 = 0x73,
                               F5 = 0x74, F6 = 0x75, F7 = 0x76, F8 = 0x77, F9 = 0x78, F10 = 0x79,
                               F11 = 0x7A, F12 = 0x7B;
}  // namespace vk

// --- the control base classes --------------------------------------------------

class Control : public Component {
public:
    Control(Component* owner, std::string name, std::string class_name);
    ~Control() override;

    WinControl* Parent() const { return parent_; }
    void SetParent(WinControl* parent);
    // The form the control stands on (itself for a form), or nullptr.
    Form* ParentForm() const;

    // Caption and Text are one property, as on the host's platform.
    const std::string& Caption() const { return text_; }
    void SetCaption(std::string text) { SetText(std::move(text)); }
    const std::string& Text() const { return text_; }
    void SetText(std::string text);
    const std::string& Hint() const { return hint_; }
    void SetHint(std::string hint) { hint_ = std::move(hint); }
    bool Enabled() const { return enabled_; }
    virtual void SetEnabled(bool enabled) { enabled_ = enabled; }
    bool Visible() const { return visible_; }
    virtual void SetVisible(bool visible) { visible_ = visible; }
    PopupMenu* Popup() const { return popup_; }
    void SetPopup(PopupMenu* menu) { popup_ = menu; }

    // A programmatic click: runs OnClick, enabled or not (as the platform's
    // Click does; the user cannot click a disabled control, code can).
    virtual void Click();
    Event OnClick;

protected:
    void PlaceOnOwner() override;
    // Runs after the text changed (edits raise their change event here).
    virtual void TextChanged() {}

private:
    friend class WinControl;
    WinControl* parent_ = nullptr;
    std::string text_;
    std::string hint_;
    bool enabled_ = true;
    bool visible_ = true;
    PopupMenu* popup_ = nullptr;
};

// A control that can hold other controls and take the input focus.
class WinControl : public Control {
public:
    WinControl(Component* owner, std::string name, std::string class_name, bool tab_stop = true);
    ~WinControl() override;

    std::size_t ControlCount() const { return controls_.size(); }
    Control* Controls(std::size_t i) const { return controls_.at(i); }

    bool TabStop() const { return tab_stop_; }
    void SetTabStop(bool on) { tab_stop_ = on; }
    // Position among the parent's windowed controls (creation order until set).
    int TabOrder() const;
    void SetTabOrder(int order);

    // The control and every parent up to its form are visible and enabled.
    bool CanFocus() const;
    // Raises korva::Error when the control cannot take the focus.
    void SetFocus();
    bool Focused() const;

    // Key events. A form with key preview sees the key first; a handler that
    // clears the key (sets it to 0) stops it.
    std::function<void(char32_t& key)> OnKeyPress;
    std::function<void(std::uint16_t& key, ShiftState shift)> OnKeyDown;
    Event OnEnter;
    Event OnExit;

    // The key reaches this control: OnKeyPress, then the control's own handling
    // (an edit takes the character, a memo a line break on Enter).
    void KeyPress(char32_t& key);
    void KeyDown(std::uint16_t& key, ShiftState shift);

protected:
    virtual void DefaultKeyPress(char32_t key) { (void)key; }
    // Focus comes in or goes away; a control that edits a field writes it on exit.
    virtual void DoEnter();
    virtual void DoExit();
    virtual void ControlInserted(Control* c) { (void)c; }
    virtual void ControlRemoved(Control* c) { (void)c; }

private:
    friend class Control;
    friend class Form;
    void InsertControl(Control* c);
    void RemoveControl(Control* c);
    void CollectTabOrder(std::vector<WinControl*>& out) const;

    std::vector<Control*> controls_;
    std::vector<WinControl*> tab_list_;
    bool tab_stop_;
};

// --- containers and buttons -----------------------------------------------------

class Panel : public WinControl {
public:
    Panel(Component* owner, std::string name, std::string class_name = "TPanel")
        : WinControl(owner, std::move(name), std::move(class_name), false) {}
};

class GroupBox : public WinControl {
public:
    GroupBox(Component* owner, std::string name, std::string class_name = "TGroupBox")
        : WinControl(owner, std::move(name), std::move(class_name), false) {}
};

class ToolBar : public WinControl {
public:
    ToolBar(Component* owner, std::string name, std::string class_name = "TToolBar")
        : WinControl(owner, std::move(name), std::move(class_name), false) {}
};

// A tool bar's button, separator or divider.
class ToolButton : public Control {
public:
    enum class Style { Button, Separator, Divider };
    ToolButton(Component* owner, std::string name, Style style = Style::Button,
               std::string class_name = "TToolButton")
        : Control(owner, std::move(name), std::move(class_name)), style_(style) {}
    Style ButtonStyle() const { return style_; }
    void SetButtonStyle(Style s) { style_ = s; }

private:
    Style style_;
};

// Not windowed: never takes the focus, as on the host's platform.
class SpeedButton : public Control {
public:
    SpeedButton(Component* owner, std::string name, std::string class_name = "TSpeedButton")
        : Control(owner, std::move(name), std::move(class_name)) {}
};

// A push button; a modal result set on it ends its form's modal loop on click.
class Button : public WinControl {
public:
    Button(Component* owner, std::string name, std::string class_name = "TButton")
        : WinControl(owner, std::move(name), std::move(class_name)) {}
    int ModalResult() const { return modal_result_; }
    void SetModalResult(int r) { modal_result_ = r; }
    void Click() override;

private:
    int modal_result_ = 0;
};

class Bevel : public Control {
public:
    Bevel(Component* owner, std::string name, std::string class_name = "TBevel")
        : Control(owner, std::move(name), std::move(class_name)) {}
};

class Label : public Control {
public:
    Label(Component* owner, std::string name, std::string class_name = "TLabel")
        : Control(owner, std::move(name), std::move(class_name)) {}
};

// --- editors ----------------------------------------------------------------------

// One-line text. Typed characters go to the end of the text (or replace it
// when it is all selected); Backspace takes the last one away.
class Edit : public WinControl {
public:
    Edit(Component* owner, std::string name, std::string class_name = "TEdit")
        : WinControl(owner, std::move(name), std::move(class_name)) {}
    bool ReadOnly() const { return read_only_; }
    void SetReadOnly(bool on) { read_only_ = on; }
    void SelectAll() { all_selected_ = true; }
    bool AllSelected() const { return all_selected_; }
    // Raised after every change of the text, by code or by typing.
    Event OnChange;

protected:
    void DefaultKeyPress(char32_t key) override;
    void TextChanged() override;

private:
    bool read_only_ = false;
    bool all_selected_ = false;
};

// Several lines; Enter adds a line break.
class Memo : public WinControl {
public:
    Memo(Component* owner, std::string name, std::string class_name = "TMemo")
        : WinControl(owner, std::move(name), std::move(class_name)) {}
    // The text split at CR LF (or a lone LF or CR).
    std::vector<std::string> Lines() const;
    void SetLines(const std::vector<std::string>& lines);
    bool ReadOnly() const { return read_only_; }
    void SetReadOnly(bool on) { read_only_ = on; }
    Event OnChange;

protected:
    void DefaultKeyPress(char32_t key) override;
    void TextChanged() override;

private:
    bool read_only_ = false;
};

// A list of items with one chosen (-1: none); the text follows the choice.
class ComboBox : public WinControl {
public:
    ComboBox(Component* owner, std::string name, std::string class_name = "TComboBox")
        : WinControl(owner, std::move(name), std::move(class_name)) {}
    const std::vector<std::string>& Items() const { return items_; }
    void SetItems(std::vector<std::string> items);
    void AddItem(std::string item) { items_.push_back(std::move(item)); }
    // Removes the item at i; the choice moves with the items after it.
    void DeleteItem(std::size_t i);
    // Compared without regard to ASCII case, as the platform's lists do; -1
    // when absent.
    int IndexOf(std::string_view item) const;
    int ItemIndex() const { return item_index_; }
    // An index outside the items chooses none, as on the host's platform.
    void SetItemIndex(int i);

private:
    std::vector<std::string> items_;
    int item_index_ = -1;
};

// Checking one radio button unchecks the others of the same parent.
class RadioButton : public WinControl {
public:
    RadioButton(Component* owner, std::string name, std::string class_name = "TRadioButton")
        : WinControl(owner, std::move(name), std::move(class_name)) {}
    bool Checked() const { return checked_; }
    void SetChecked(bool on);
    // A click checks the button, then runs OnClick.
    void Click() override;

private:
    bool checked_ = false;
};

// A captioned group of exclusive choices; ItemIndex -1 means none chosen.
class RadioGroup : public WinControl {
public:
    RadioGroup(Component* owner, std::string name, std::string class_name = "TRadioGroup")
        : WinControl(owner, std::move(name), std::move(class_name)) {}
    const std::vector<std::string>& Items() const { return items_; }
    void SetItems(std::vector<std::string> items);
    int ItemIndex() const { return item_index_; }
    // As on the host's platform: below -1 gives -1, past the last item gives the
    // last item. Runs OnClick when the choice changes.
    void SetItemIndex(int i);

private:
    std::vector<std::string> items_;
    int item_index_ = -1;
};

// A date without time of day; 0 means no date given.
class DateEdit : public WinControl {
public:
    DateEdit(Component* owner, std::string name, std::string class_name = "TcxDateEdit")
        : WinControl(owner, std::move(name), std::move(class_name)) {}
    fmt::TDateTime Date() const { return date_; }
    // The time of day is dropped; 0 (or less) clears the date.
    void SetDate(fmt::TDateTime d);
    void Clear() { SetDate(0); }
    Event OnChange;

private:
    fmt::TDateTime date_ = 0;
};

// --- pages and progress ------------------------------------------------------------

class TabSheet : public WinControl {
public:
    TabSheet(Component* owner, std::string name, std::string class_name = "TTabSheet")
        : WinControl(owner, std::move(name), std::move(class_name), false) {}
    bool TabVisible() const { return tab_visible_; }
    void SetTabVisible(bool on) { tab_visible_ = on; }

private:
    bool tab_visible_ = true;
};

// Its pages are the tab sheets placed on it, in order.
class PageControl : public WinControl {
public:
    PageControl(Component* owner, std::string name, std::string class_name = "TPageControl")
        : WinControl(owner, std::move(name), std::move(class_name)) {}
    std::size_t PageCount() const;
    TabSheet* Pages(std::size_t i) const;
    TabSheet* ActivePage() const { return active_; }
    void SetActivePage(TabSheet* page);  // a sheet of another control raises korva::Error
    int ActivePageIndex() const;
    // An index outside the pages leaves no page active.
    void SetActivePageIndex(int i);

protected:
    void ControlInserted(Control* c) override;
    void ControlRemoved(Control* c) override;

private:
    TabSheet* active_ = nullptr;
};

// Position stays within Min and Max, as on the host's platform; a Max below
// Min raises korva::Error.
class ProgressBar : public WinControl {
public:
    ProgressBar(Component* owner, std::string name, std::string class_name = "TProgressBar")
        : WinControl(owner, std::move(name), std::move(class_name), false) {}
    int Min() const { return min_; }
    int Max() const { return max_; }
    int Position() const { return position_; }
    void SetMin(int v);
    void SetMax(int v);
    void SetPosition(int v);
    void StepBy(int delta) { SetPosition(position_ + delta); }

private:
    int min_ = 0;
    int max_ = 100;
    int position_ = 0;
};

}  // namespace korva::ui
