#pragma once
// Forms and the application object that owns them.
//
// Show is modeless: the form stays open after the call. ShowModal runs the
// form's modal loop inside the call and returns its modal result; the user's
// actions in the loop come from the UI driver (driver.h). A Close inside the
// loop is deferred: it only ends the loop (with Cancel unless a result was
// set), and the loop then asks OnCloseQuery and OnClose; a close action of
// "none" keeps the form open. An exception raised by an action inside the loop
// is reported by the application (an error box; the silent abort shows
// nothing) and the loop goes on, as on the host's platform; any other
// exception (a fault of the code, a failed test script) leaves the loop and
// reaches the caller of ShowModal.
#include <exception>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/component.h"
#include "platform/ui/controls.h"

namespace korva::ui {

// Modal results (the values the system's code compares with).
inline constexpr int mrNone = 0, mrOk = 1, mrCancel = 2, mrAbort = 3, mrRetry = 4, mrIgnore = 5,
                     mrYes = 6, mrNo = 7;

enum class CloseAction { None, Hide, Free, Minimize };
enum class WindowState { Normal, Minimized, Maximized };

class Form : public WinControl {
public:
    Form(Component* owner, std::string name, std::string class_name = "TForm");
    ~Form() override;

    bool KeyPreview() const { return key_preview_; }
    void SetKeyPreview(bool on) { key_preview_ = on; }
    int ModalResult() const { return modal_result_; }
    void SetModalResult(int r) { modal_result_ = r; }
    bool Modal() const { return modal_; }
    WindowState GetWindowState() const { return window_state_; }
    void SetWindowState(WindowState s) { window_state_ = s; }

    // Runs OnCreate; CreateForm calls it once the form is built.
    void DoCreate();
    // Visible true shows the form (modeless), false hides it.
    void SetVisible(bool visible) override;

    // --- showing and closing ---
    void Show();
    void Hide();
    int ShowModal();
    void Close();
    // Frees the form once control is back in the message loop (safe inside
    // the form's own handlers).
    void Release();
    bool Released() const { return released_; }

    // --- focus ---
    WinControl* ActiveControl() const { return active_; }
    // nullptr leaves the form without an active control (the old one's exit
    // handling runs). A control of another form raises korva::Error.
    void SetActiveControl(WinControl* c);
    // The next (or previous) control in tab order after current that can take
    // the focus and, when check_tab_stop, has its tab stop; wraps around.
    WinControl* FindNextControl(WinControl* current, bool forward = true, bool check_tab_stop = true) const;
    void SelectNext(WinControl* current, bool forward = true, bool check_tab_stop = true);

    // --- keys ---
    // A key comes down: a shortcut of a popup menu of the focused control, of
    // its parents or of the form clicks its item; otherwise OnKeyDown of the
    // form (with key preview) and of the focused control; then Tab moves the
    // focus, and Enter, Esc and Backspace go on as key presses.
    void SendKey(std::uint16_t key, ShiftState shift = 0);
    // A character: the form's OnKeyPress first when it has key preview, then
    // the focused control, unless a handler cleared the key.
    void PressKey(char32_t key);

    Event OnCreate;
    Event OnShow;
    Event OnActivate;
    Event OnHide;
    std::function<void(bool& can_close)> OnCloseQuery;
    std::function<void(CloseAction& action)> OnClose;

protected:
    void PlaceOnOwner() override;

private:
    friend class Application;
    friend class WinControl;
    friend class Control;
    bool CloseQuery();
    void DoClose(CloseAction& action);
    void Activate();
    void ControlGone(Control* c);

    bool key_preview_ = false;
    int modal_result_ = mrNone;
    bool modal_ = false;
    bool released_ = false;
    WindowState window_state_ = WindowState::Normal;
    WinControl* active_ = nullptr;
};

enum class Cursor { Default, HourGlass };

// The application object: one in the library and one in the host, each with
// its own forms, as two programs sharing a process would have.
class Application : public Component {
public:
    Application();
    ~Application() override;

    const std::string& Title() const { return title_; }
    void SetTitle(std::string t) { title_ = std::move(t); }
    // The application's window, the owner of its message boxes.
    bool HandleAllocated() const { return handle_; }
    void HandleNeeded() { handle_ = true; }

    // Every form alive in this module, in creation order.
    const std::vector<Form*>& Forms() const { return forms_; }
    Form* ActiveForm() const { return active_form_; }

    // Creates a form owned by the application and stores it in ref before its
    // OnCreate runs.
    template <class T, class... Args>
    T* CreateForm(T*& ref, Args&&... args);

    // Lets the host's message loop run once: frees released forms and calls
    // the driver's pump hook. A call made while one runs returns at once.
    void ProcessMessages();
    // Reports an exception that reached the message loop: OnException when it
    // is set, else ShowException; the silent abort reaches neither.
    void HandleException(std::exception_ptr e);
    // An error box with the exception's text, and its cause for the driver.
    void ShowException(const std::exception& e);
    // Takes the place of the error box, as the platform's application event
    // does: a handler that logs what the box leaves out shows the box itself.
    std::function<void(const std::exception&)> OnException;

    Cursor GetCursor() const { return cursor_; }
    void SetCursor(Cursor c) { cursor_ = c; }

private:
    friend class Form;
    void FreeReleased();
    void FormActivated(Form* f);
    void FormGone(Form* f);

    std::string title_;
    bool handle_ = false;
    bool pumping_ = false;
    std::vector<Form*> forms_;
    std::vector<Form*> released_;
    Form* active_form_ = nullptr;
    Cursor cursor_ = Cursor::Default;
};

// This module's application object.
Application& App();

// Builds a form and runs its OnCreate; a failing OnCreate frees it again.
template <class T, class... Args>
T* CreateForm(Component* owner, Args&&... args) {
    T* f = new T(owner, std::forward<Args>(args)...);
    try {
        f->DoCreate();
    } catch (...) {
        delete f;
        throw;
    }
    return f;
}

template <class T, class... Args>
T* Application::CreateForm(T*& ref, Args&&... args) {
    T* f = new T(this, std::forward<Args>(args)...);
    ref = f;
    try {
        f->DoCreate();
    } catch (...) {
        ref = nullptr;
        delete f;
        throw;
    }
    return f;
}

// Shows the hourglass for a scope and gives the earlier cursor back, also
// when the scope ends by an exception.
class BusyCursor {
public:
    BusyCursor() : saved_(App().GetCursor()) { App().SetCursor(Cursor::HourGlass); }
    ~BusyCursor() { App().SetCursor(saved_); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;

private:
    Cursor saved_;
};

}  // namespace korva::ui
