/*
 * Runs forms' showing, hiding, closing and modal loops, their focus and key routing, and the
 * application that tracks forms, the active one and those released for deletion. A form joins
 * App() when built and leaves through FormGone when destroyed. Release queues a form, and
 * FreeReleased deletes the queued forms that are not in a modal loop. ShowModal steps the driver
 * until a modal result is set and the close query and OnClose accept it, showing errors and going
 * on.
 */
#include "platform/ui/forms.h"

#include <algorithm>

#include "platform/base/errors.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/driver.h"
#include "platform/ui/menus.h"

namespace korva::ui {

namespace {

// True when c is ancestor or lies below it through its parents.
bool IsWithin(const Control* c, const Control* ancestor) {
    for (; c; c = c->Parent())
        if (c == ancestor) return true;
    return false;
}

// Runs one piece of the modal loop as the platform's message loop does: an
// error the user should read is shown and the loop goes on.
template <class F>
bool Guarded(F&& f) {
    // Abort is dropped silently and Error is shown; other exceptions propagate. Answers whether f
    // finished.
    try {
        f();
        return true;
    } catch (const Abort&) {
    } catch (const Error&) {
        App().HandleException(std::current_exception());
    }
    return false;
}

}  // namespace

// --- Form ----------------------------------------------------------------------

Form::Form(Component* owner, std::string name, std::string class_name)
    : WinControl(owner, std::move(name), std::move(class_name), false) {
    // The base setter is called, so that Form's own SetVisible, which would Show, is not.
    Control::SetVisible(false);
    App().forms_.push_back(this);
}

Form::~Form() {
    App().FormGone(this);
    // While this is still a form: its controls look for it as they go.
    DestroyComponents();
    active_ = nullptr;
}

void Form::PlaceOnOwner() {}

void Form::DoCreate() {
    if (OnCreate) OnCreate();
}

void Form::SetVisible(bool visible) {
    if (visible) Show();
    else Hide();
}

void Form::Activate() {
    // Only a form without an active control focuses its first focusable one.
    if (!active_)
        if (WinControl* first = FindNextControl(nullptr)) SetActiveControl(first);
    App().FormActivated(this);
}

void Form::Show() {
    if (Visible()) {
        Activate();
        return;
    }
    Control::SetVisible(true);
    if (OnShow) OnShow();
    if (Driver* d = FindDriver()) d->FormShown(*this, false);
    Activate();
}

void Form::Hide() {
    if (modal_) {
        // Hiding a modal form ends its loop.
        if (modal_result_ == mrNone) modal_result_ = mrCancel;
        return;
    }
    if (!Visible()) return;
    Control::SetVisible(false);
    if (OnHide) OnHide();
    if (App().active_form_ == this) App().active_form_ = nullptr;
}

int Form::ShowModal() {
    if (Visible() || modal_) throw Error("Não é possível tornar modal uma janela visível.");
    Driver& driver = RequireDriver();
    Application& app = App();
    Form* previous = app.ActiveForm();

    // Undoes the modal state if anything below throws; on the normal path the same reset has
    // already happened.
    struct Restore {
        Form* self;
        ~Restore() {
            self->modal_ = false;
            self->Control::SetVisible(false);
            if (App().active_form_ == self) App().active_form_ = nullptr;
        }
    };

    modal_ = true;
    modal_result_ = mrNone;
    Restore restore{this};
    Control::SetVisible(true);
    if (OnShow) OnShow();
    driver.FormShown(*this, true);
    Activate();
    app.FreeReleased();

    for (;;) {
        // A result set by OnShow or by a handler skips the driver's step.
        if (modal_result_ == mrNone) {
            Guarded([&] { driver.ModalStep(*this); });
            app.FreeReleased();
        }
        if (modal_result_ == mrNone) continue;
        CloseAction action = CloseAction::None;
        // Closing starts as Hide only when the close query agrees; OnClose may set None to refuse
        // or Free. A throw makes ok false.
        const bool ok = Guarded([&] {
            if (CloseQuery()) {
                action = CloseAction::Hide;
                DoClose(action);
            }
        });
        // A refused or failed close clears the result, so the driver is stepped again.
        if (!ok || action == CloseAction::None) {
            modal_result_ = mrNone;
            continue;
        }
        // Release only queues; FreeReleased deletes the form once it is no longer modal.
        if (action == CloseAction::Free) Release();
        break;
    }
    const int result = modal_result_;
    modal_ = false;
    Control::SetVisible(false);
    if (OnHide) OnHide();
    // The form that was active before gets the activation back.
    const auto& forms = app.Forms();
    // previous may have been deleted or hidden during the loop, so it is checked first.
    if (previous && previous != this && std::find(forms.begin(), forms.end(), previous) != forms.end() &&
        previous->Visible())
        Guarded([&] { app.FormActivated(previous); });
    return result;
}

void Form::Close() {
    // A modal form only gets mrCancel here; the loop runs the close query and OnClose.
    if (modal_) {
        if (modal_result_ == mrNone) modal_result_ = mrCancel;
        return;
    }
    if (!CloseQuery()) return;
    CloseAction action = CloseAction::Hide;
    DoClose(action);
    switch (action) {
        case CloseAction::None: break;
        case CloseAction::Hide: Hide(); break;
        case CloseAction::Minimize: window_state_ = WindowState::Minimized; break;
        case CloseAction::Free:
            Hide();
            Release();
            break;
    }
}

void Form::Release() {
    if (released_) return;
    released_ = true;
    App().released_.push_back(this);
}

bool Form::CloseQuery() {
    bool can_close = true;
    if (OnCloseQuery) OnCloseQuery(can_close);
    return can_close;
}

void Form::DoClose(CloseAction& action) {
    if (OnClose) OnClose(action);
}

void Form::SetActiveControl(WinControl* c) {
    if (c && c->ParentForm() != this) throw Error("O controle " + c->Name() + " não pertence a " + Name() + ".");
    if (c == active_) return;
    // active_ is cleared before DoExit, so the exit handler sees no active control.
    if (WinControl* old = active_) {
        active_ = nullptr;
        old->DoExit();
    }
    active_ = c;
    if (c) c->DoEnter();
}

WinControl* Form::FindNextControl(WinControl* current, bool forward, bool check_tab_stop) const {
    std::vector<WinControl*> list;
    CollectTabOrder(list);
    if (list.empty()) return nullptr;
    const int count = static_cast<int>(list.size());
    // A current not in the list, nullptr included, makes the search begin at the first control
    // going forward or the last going back.
    int start = static_cast<int>(std::find(list.begin(), list.end(), current) - list.begin());
    if (start == count) start = forward ? count - 1 : 0;
    int i = start;
    // Every other control is tried once, wrapping around, and current itself last: with three
    // controls and current at 1, forward tries 2, 0, then 1.
    do {
        if (forward) i = (i + 1) % count;
        else i = (i == 0 ? count : i) - 1;
        WinControl* c = list[static_cast<std::size_t>(i)];
        if (c->CanFocus() && (!check_tab_stop || c->TabStop())) return c;
    } while (i != start);
    return nullptr;
}

void Form::SelectNext(WinControl* current, bool forward, bool check_tab_stop) {
    if (WinControl* c = FindNextControl(current, forward, check_tab_stop)) c->SetFocus();
}

void Form::SendKey(std::uint16_t key, ShiftState shift) {
    const ShortCut sc = MakeShortCut(key, shift);
    // A popup shortcut on the active control or any parent up to the form takes the key and stops
    // it.
    for (Control* c = active_ ? static_cast<Control*>(active_) : this; c; c = c->Parent())
        if (c->Popup() && c->Popup()->IsShortCut(sc)) return;
    if (key_preview_ && OnKeyDown) {
        OnKeyDown(key, shift);
        if (!key) return;
    }
    if (active_) {
        active_->KeyDown(key, shift);
        if (!key) return;
    }
    char32_t ch = 0;
    switch (key) {
        case vk::Tab: SelectNext(active_, (shift & ssShift) == 0); return;
        case vk::Return: ch = U'\r'; break;
        case vk::Escape: ch = 0x1B; break;
        case vk::Back: ch = U'\b'; break;
        // Only Return, Escape and Backspace become characters; other unhandled keys stop here.
        default: return;
    }
    PressKey(ch);
}

void Form::PressKey(char32_t key) {
    if (key_preview_ && OnKeyPress) {
        OnKeyPress(key);
        if (!key) return;
    }
    if (active_) active_->KeyPress(key);
}

void Form::ControlGone(Control* c) {
    // Drops the focus without DoExit when the active control is c or lies inside it.
    if (active_ && IsWithin(active_, c)) active_ = nullptr;
}

// --- Application ---------------------------------------------------------------

Application::Application() : Component(nullptr, "Application", "TApplication"), title_("KORVA") {}

Application::~Application() {
    // Each form deleted here or below leaves forms_ through FormGone in its destructor, which lets
    // the loop end.
    DestroyComponents();
    // Forms nobody owns go with the application.
    while (!forms_.empty()) delete forms_.back();
}

Application& App() {
    static Application app;
    return app;
}

void Application::FormActivated(Form* f) {
    if (active_form_ == f) return;
    active_form_ = f;
    if (f->OnActivate) f->OnActivate();
}

void Application::FormGone(Form* f) {
    forms_.erase(std::remove(forms_.begin(), forms_.end(), f), forms_.end());
    // A form deleted before FreeReleased reaches it leaves the queue too, so it is never deleted
    // twice.
    released_.erase(std::remove(released_.begin(), released_.end(), f), released_.end());
    if (active_form_ == f) active_form_ = nullptr;
}

void Application::FreeReleased() {
    // A form in its modal loop waits until the loop is over.
    for (;;) {
        // Searched afresh after each delete, since one deletion can take other queued forms along.
        const auto it = std::find_if(released_.begin(), released_.end(), [](Form* f) { return !f->Modal(); });
        if (it == released_.end()) return;
        Form* f = *it;
        released_.erase(it);
        delete f;  // may take released forms it owns along (FormGone)
    }
}

void Application::ProcessMessages() {
    // Nested calls, such as one from inside Pump, return at once; Reset clears the flag even on a
    // throw.
    if (pumping_) return;
    pumping_ = true;
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{pumping_};
    FreeReleased();
    if (Driver* d = FindDriver()) d->Pump();
}

void Application::HandleException(std::exception_ptr e) {
    try {
        // Rethrown to learn the type: Abort is dropped, other std::exceptions go to OnException or
        // a box, and anything else propagates.
        std::rethrow_exception(e);
    } catch (const Abort&) {
    } catch (const std::exception& x) {
        if (OnException)
            OnException(x);
        else
            ShowException(x);
    }
}

void Application::ShowException(const std::exception& e) {
    MessageBox(title_, e.what(), DialogKind::Error, DialogButtons::Ok, CauseOf(e));
}

}  // namespace korva::ui
