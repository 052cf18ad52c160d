/*
 * Implements the behaviour of the headless controls: parenting and tab order, keyboard editing in
 * the text editors, item selection in combo boxes and radio controls, the pages of a page control
 * and a progress bar's range. A control's place on a parent is separate from its ownership.
 * SetParent moves it between parents' lists and tells the form it sat on (ControlGone) before it
 * leaves. A windowed control keeps its child controls and, among them, the windowed ones in tab
 * order. A key press reaches the handler first, which can clear the key to stop the default
 * editing.
 */
#include "platform/ui/controls.h"

#include <algorithm>
#include <cmath>

#include "platform/base/errors.h"
#include "platform/base/utf8.h"
#include "platform/ui/forms.h"

namespace korva::ui {

namespace {

// Removes only the first match, and p as const void* lets one helper serve both the control list
// and the tab list.
template <class T>
void Erase(std::vector<T*>& v, const void* p) {
    const auto it = std::find(v.begin(), v.end(), p);
    if (it != v.end()) v.erase(it);
}

// The text without its last character (a CR LF counts as one).
void DropLastChar(std::string& s) {
    if (s.size() >= 2 && s.compare(s.size() - 2, 2, "\r\n") == 0) {
        s.resize(s.size() - 2);
        return;
    }
    // Steps back past UTF-8 continuation bytes to the last lead byte, so a multi-byte character
    // goes whole: for "né" the cut stops at 1 and leaves "n".
    std::size_t cut = s.size();
    while (cut > 0) {
        --cut;
        if ((static_cast<unsigned char>(s[cut]) & 0xC0) != 0x80) break;
    }
    s.resize(cut);
}

// Characters below space, and DEL, are never typed into the text; backspace and Enter are tested
// before this.
bool Printable(char32_t key) { return key >= 0x20 && key != 0x7F; }

}  // namespace

// --- Control -------------------------------------------------------------------

Control::Control(Component* owner, std::string name, std::string class_name)
    : Component(owner, std::move(name), std::move(class_name)) {}

// A control never placed, or whose parent went first (WinControl's destructor clears parent_),
// skips the detach.
Control::~Control() {
    if (parent_) {
        if (Form* f = ParentForm()) f->ControlGone(this);
        parent_->RemoveControl(this);
    }
}

// Called by Component::Add: an unplaced control lands on its owner only when that owner is
// windowed.
void Control::PlaceOnOwner() {
    if (!parent_)
        if (auto* w = dynamic_cast<WinControl*>(Owner())) SetParent(w);
}

void Control::SetParent(WinControl* parent) {
    if (parent == parent_) return;
    // Walks up from the new parent. Meeting this control means a cycle, such as a panel put on a
    // group box that sits on the panel.
    for (const Control* p = parent; p; p = p->parent_)
        if (p == this) throw Error("Um controle não pode ser colocado sobre ele mesmo.");
    // The old form is told before the parent changes, while ParentForm still reaches it.
    if (parent_) {
        if (Form* f = ParentForm()) f->ControlGone(this);
        parent_->RemoveControl(this);
    }
    parent_ = parent;
    if (parent_) parent_->InsertControl(this);
}

// This control counts too, so a form answers itself.
Form* Control::ParentForm() const {
    for (const Control* c = this; c; c = c->parent_)
        if (auto* f = dynamic_cast<const Form*>(c)) return const_cast<Form*>(f);
    return nullptr;
}

// TextChanged fires only on a real change, so setting the same text again raises no OnChange.
void Control::SetText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    TextChanged();
}

void Control::Click() {
    if (OnClick) OnClick();
}

// --- WinControl ----------------------------------------------------------------

WinControl::WinControl(Component* owner, std::string name, std::string class_name, bool tab_stop)
    : Control(owner, std::move(name), std::move(class_name)), tab_stop_(tab_stop) {}

WinControl::~WinControl() {
    if (Form* f = ParentForm()) f->ControlGone(this);
    // Clearing the children's parent_ keeps their later destructors from calling RemoveControl on
    // this dead parent.
    for (Control* c : controls_) c->parent_ = nullptr;
}

void WinControl::InsertControl(Control* c) {
    controls_.push_back(c);
    // Windowed children also join the end of the tab list, so tab order starts as insertion order.
    if (auto* w = dynamic_cast<WinControl*>(c)) tab_list_.push_back(w);
    ControlInserted(c);
}

void WinControl::RemoveControl(Control* c) {
    Erase(controls_, c);
    Erase(tab_list_, c);
    ControlRemoved(c);
}

int WinControl::TabOrder() const {
    const WinControl* p = Parent();
    if (!p) return -1;
    const auto it = std::find(p->tab_list_.begin(), p->tab_list_.end(), this);
    return static_cast<int>(it - p->tab_list_.begin());
}

void WinControl::SetTabOrder(int order) {
    WinControl* p = Parent();
    if (!p) return;
    auto& list = p->tab_list_;
    Erase(list, this);
    // Out-of-range orders are clamped: with three other siblings, order 10 puts it last at 3, and
    // -1 puts it first.
    const int n = std::clamp(order, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + n, this);
}

// Depth first: each windowed child is followed by its own children before its next sibling.
void WinControl::CollectTabOrder(std::vector<WinControl*>& out) const {
    for (WinControl* w : tab_list_) {
        out.push_back(w);
        w->CollectTabOrder(out);
    }
}

bool WinControl::CanFocus() const {
    const Form* form = ParentForm();
    if (!form) return false;
    // Every control from this one up to the form, but not the form itself, must be visible and
    // enabled.
    for (const Control* c = this; c != form; c = c->Parent())
        if (!c->Visible() || !c->Enabled()) return false;
    return true;
}

void WinControl::SetFocus() {
    if (!CanFocus()) throw Error("Não é possível focar uma janela desabilitada ou invisível.");
    ParentForm()->SetActiveControl(this);
}

bool WinControl::Focused() const {
    const Form* f = ParentForm();
    return f && f->ActiveControl() == this;
}

void WinControl::KeyPress(char32_t& key) {
    if (OnKeyPress) OnKeyPress(key);
    // The handler may change the key or set it to 0 to skip the control's own editing.
    if (key) DefaultKeyPress(key);
}

void WinControl::KeyDown(std::uint16_t& key, ShiftState shift) {
    if (OnKeyDown) OnKeyDown(key, shift);
}

void WinControl::DoEnter() {
    if (OnEnter) OnEnter();
}

void WinControl::DoExit() {
    if (OnExit) OnExit();
}

// --- buttons -------------------------------------------------------------------

void Button::Click() {
    // A button with a modal result sets it on its form before OnClick runs.
    if (modal_result_ != mrNone)
        if (Form* f = ParentForm()) f->SetModalResult(modal_result_);
    Control::Click();
}

// --- editors -------------------------------------------------------------------

void Edit::DefaultKeyPress(char32_t key) {
    if (read_only_) return;
    std::string t = Text();
    // With all the text selected, backspace or a typed character replaces everything, and other
    // keys change neither text nor selection.
    if (key == U'\b') {
        if (all_selected_) t.clear();
        else DropLastChar(t);
    } else if (Printable(key)) {
        if (all_selected_) t.clear();
        utf8::Append(t, key);
    } else {
        return;
    }
    all_selected_ = false;
    SetText(std::move(t));
}

void Edit::TextChanged() {
    all_selected_ = false;
    if (OnChange) OnChange();
}

std::vector<std::string> Memo::Lines() const {
    std::vector<std::string> lines;
    const std::string& t = Text();
    std::size_t start = 0;
    // Splits on CR LF, lone CR or lone LF; a final break adds no empty line, so "a\r\nb\r\n" gives
    // {"a", "b"} while "a\r\n\r\nb" keeps the empty middle line.
    for (std::size_t i = 0; i < t.size(); ++i) {
        if (t[i] != '\r' && t[i] != '\n') continue;
        lines.push_back(t.substr(start, i - start));
        if (t[i] == '\r' && i + 1 < t.size() && t[i + 1] == '\n') ++i;
        start = i + 1;
    }
    if (start < t.size()) lines.push_back(t.substr(start));
    return lines;
}

void Memo::SetLines(const std::vector<std::string>& lines) {
    // Joined with CR LF and no final break, so Lines gives the same list back unless a line holds
    // a break or the last one is empty.
    std::string t;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i) t += "\r\n";
        t += lines[i];
    }
    SetText(std::move(t));
}

void Memo::DefaultKeyPress(char32_t key) {
    if (read_only_) return;
    std::string t = Text();
    // Enter adds CR LF, which backspace then takes off as one character.
    if (key == U'\r') t += "\r\n";
    else if (key == U'\b') DropLastChar(t);
    else if (Printable(key)) utf8::Append(t, key);
    else return;
    SetText(std::move(t));
}

void Memo::TextChanged() {
    if (OnChange) OnChange();
}

void ComboBox::SetItems(std::vector<std::string> items) {
    items_ = std::move(items);
    // New items drop the selection, which also empties the text.
    SetItemIndex(-1);
}

void ComboBox::DeleteItem(std::size_t i) {
    if (i >= items_.size()) throw Error("Índice da lista fora dos limites (" + std::to_string(i) + ").");
    items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(i));
    // Later indexes shift down without touching the text: with item 2 selected, deleting item 0
    // leaves index 1 on the same item.
    const int at = static_cast<int>(i);
    if (item_index_ == at) SetItemIndex(-1);
    else if (item_index_ > at) --item_index_;
}

int ComboBox::IndexOf(std::string_view item) const {
    for (std::size_t i = 0; i < items_.size(); ++i)
        if (utf8::SameText(items_[i], item)) return static_cast<int>(i);
    return -1;
}

void ComboBox::SetItemIndex(int i) {
    // Any index out of range, negative or past the end, means no selection and empty text.
    if (i < 0 || i >= static_cast<int>(items_.size())) i = -1;
    item_index_ = i;
    SetText(i < 0 ? std::string() : items_[static_cast<std::size_t>(i)]);
}

void RadioButton::SetChecked(bool on) {
    if (checked_ == on) return;
    checked_ = on;
    if (!on) return;
    // The other radio buttons on the parent are cleared directly, without their click events;
    // unchecking fires nothing.
    if (WinControl* p = Parent())
        for (std::size_t i = 0; i < p->ControlCount(); ++i)
            if (auto* r = dynamic_cast<RadioButton*>(p->Controls(i)); r && r != this) r->checked_ = false;
    Control::Click();
}

void RadioButton::Click() {
    // An unchecked button fires its click inside SetChecked, while a checked one just fires it
    // again.
    if (!checked_) SetChecked(true);
    else Control::Click();
}

void RadioGroup::SetItems(std::vector<std::string> items) {
    items_ = std::move(items);
    // A shrinking list moves a selection past the end to the last item, or to -1 when empty,
    // without a click.
    if (item_index_ >= static_cast<int>(items_.size())) item_index_ = static_cast<int>(items_.size()) - 1;
}

void RadioGroup::SetItemIndex(int i) {
    // Clamped to -1 up to count-1, so -5 means none; the click fires only on a change.
    i = std::clamp(i, -1, static_cast<int>(items_.size()) - 1);
    if (i == item_index_) return;
    item_index_ = i;
    Control::Click();
}

void DateEdit::SetDate(fmt::TDateTime d) {
    // Only the whole day is kept: 45000.75 becomes 45000, and zero or negative means no date and
    // empty text.
    d = d > 0 ? std::floor(d) : 0;
    if (d == date_) return;
    date_ = d;
    SetText(d > 0 ? fmt::DateToStr(d) : std::string());
    if (OnChange) OnChange();
}

// --- pages and progress --------------------------------------------------------

std::size_t PageControl::PageCount() const {
    // Only TabSheet children are pages; other controls on it are skipped here and in Pages.
    std::size_t n = 0;
    for (std::size_t i = 0; i < ControlCount(); ++i)
        if (dynamic_cast<TabSheet*>(Controls(i))) ++n;
    return n;
}

TabSheet* PageControl::Pages(std::size_t i) const {
    for (std::size_t k = 0; k < ControlCount(); ++k)
        if (auto* t = dynamic_cast<TabSheet*>(Controls(k)))
            if (i-- == 0) return t;
    // Reached when there are fewer than i+1 pages.
    throw Error("Índice de página fora dos limites.");
}

void PageControl::SetActivePage(TabSheet* page) {
    if (page && page->Parent() != this) throw Error("A página não pertence a este controle.");
    active_ = page;
}

int PageControl::ActivePageIndex() const {
    for (std::size_t i = 0, n = PageCount(); i < n; ++i)
        if (Pages(i) == active_) return static_cast<int>(i);
    return -1;
}

void PageControl::SetActivePageIndex(int i) {
    active_ = i >= 0 && static_cast<std::size_t>(i) < PageCount() ? Pages(static_cast<std::size_t>(i)) : nullptr;
}

void PageControl::ControlInserted(Control* c) {
    // The first tab sheet inserted becomes active when none is; removing the active one leaves
    // none rather than picking another.
    if (!active_)
        if (auto* t = dynamic_cast<TabSheet*>(c)) active_ = t;
}

void PageControl::ControlRemoved(Control* c) {
    if (c == active_) active_ = nullptr;
}

void ProgressBar::SetMin(int v) {
    // Position is re-clamped into the new range: with min 0, max 100 and position 80, SetMax(50)
    // leaves 50.
    if (v > max_) throw Error("Valor mínimo fora dos limites em " + ClassName() + ".");
    min_ = v;
    SetPosition(position_);
}

void ProgressBar::SetMax(int v) {
    if (v < min_) throw Error("Valor máximo fora dos limites em " + ClassName() + ".");
    max_ = v;
    SetPosition(position_);
}

void ProgressBar::SetPosition(int v) { position_ = std::clamp(v, min_, max_); }

}  // namespace korva::ui
