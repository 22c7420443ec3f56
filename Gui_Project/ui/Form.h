// The base of every window. Each window exists once, as a program-wide
// instance (see Instance below); it is loaded on first use, shown modally or
// not, hidden (keeping its contents) or unloaded (discarding them).
//
// A window file declares its controls as members, in container order (a
// control after the frame that holds it), binds their events to member
// handlers in its constructor (On), and overrides the window events it has:
//
//     class FrmScan : public ui::Form {
//     public:
//         FrmScan() : Form("frmscan", 6750, 6000) { On(imgexit.Click, &FrmScan::imgexit_Click); }
//         ui::ImageButton imgexit{this, "imgexit", {6240, 300, 285, 285}, pictures::kClose};
//         void Form_Load() override;
//         void imgexit_Click();
//     };
//     FrmScan& frmscan();  // ui::Instance<FrmScan>()
//
// The tool windows start from ToolWindow (ui/ToolWindow.h), which brings
// their dragging, close image and hover pictures.
#pragma once

#include <memory>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "foundation/Handles.h"
#include "ui/Colours.h"
#include "ui/Control.h"

namespace ui {

class Menu;

class Form : public Container {
public:
    // `size` is the window's width and height in twips; it is centred on
    // the screen unless placed with Move.
    Form(std::string name, int width, int height);
    ~Form() override;

    Form* AsForm() override { return this; }
    bool WindowLoaded() const override { return loaded_; }

    // Loaded: created and its load handler run; not yet unloaded.
    bool Loaded() const { return loaded_; }
    // The program's main window (MakeMainWindow).
    bool IsMainWindow() const { return main_; }
    // Loads the window if it is not loaded (runs Form_Load).
    void Load();
    // Shows the window (loading it first), in front and active. Every
    // window but the main window is owned by the main window when it shows,
    // so the system keeps it above the main window.
    void Show();
    // Shows the window modally: the other windows are disabled until it is
    // hidden or unloaded, then this returns and the window that holds the
    // input then (InputForm) comes to the front. Error 400 when it is shown
    // modally already.
    void ShowModal();
    bool ShownModally() const { return modal_; }
    // Hides the window; it stays loaded with its contents.
    void Hide();
    // Unloads the window: Form_QueryUnload and Form_Unload may cancel;
    // otherwise the window is discarded and the next use loads a fresh one.
    // Returns false when cancelled.
    bool Unload();

    const std::string& Caption() const { return caption_; }
    void SetCaption(std::string caption);
    bool Centred() const { return centred_; }
    // Places the window at `left`, `top` (twips on the screen).
    void PlaceAt(int left, int top);
    bool ShowInTaskbar() const { return showInTaskbar_; }
    void SetShowInTaskbar(bool show) { showInTaskbar_ = show; }
    COLORREF BackColor() const { return backColor_; }
    void SetBackColor(COLORREF colour);
    // The background picture, a bitmap id (0 for none); a missing bitmap
    // raises error 53.
    int Picture() const { return picture_; }
    void SetPicture(int id);
    const ui::Font& Font() const { return font_; }
    void SetFont(const ui::Font& font);
    // The window's font as a GDI font, made when first asked for: the
    // controls with windows of their own (text and combo boxes) show it.
    HFONT GdiFont() const;

    // Drags the window by its background (from a mouse-down handler).
    void Drag();
    // Pops up `menu` at the mouse; the item chosen raises its Click.
    void PopupMenu(Menu& menu);

    enum class State { Normal, Minimized, Maximized };
    State WindowState() const { return state_; }
    // Changes the state (raising Form_Resize when it changes).
    void SetWindowState(State state);

    // Binds a control's event to a member handler of this window, in one
    // line: On(imgexit.Click, &FrmAbout::imgexit_Click).
    template <typename Event, typename W, typename... A>
    void On(Event& event, void (W::*handler)(A...))
    {
        W* window = static_cast<W*>(this);
        event = [window, handler](A... args) { (window->*handler)(std::forward<A>(args)...); };
    }

    // The window's events; a window overrides those it handles.
    virtual void Form_Load() {}
    virtual void Form_QueryUnload(bool& /*cancel*/) {}
    virtual void Form_Unload(bool& /*cancel*/) {}
    virtual void Form_MouseDown(const MouseArgs&) {}
    virtual void Form_MouseMove(const MouseArgs&) {}
    virtual void Form_MouseUp(const MouseArgs&) {}
    virtual void Form_Click() {}
    virtual void Form_Resize() {}

    // A window message, before the toolkit handles it: a window that needs
    // a message of its own (the tray's, the end of a session) takes it here
    // and returns true with the result.
    virtual bool WindowMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

    bool SurfaceMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    void CreateHandle(HWND parent) override;
    void DestroyHandle() override;
    void Paint(HDC dc) const override;
    // The state as the window itself changed it (minimized from the taskbar).
    void WindowStateChanged(State state);

protected:
    void MirrorPlace() override;
    // This is the program's main window: it owns every other window shown.
    void MakeMainWindow() { main_ = true; }

private:
    // Where the window goes on the screen, in pixels.
    RECT ScreenPlace() const;
    // How the window's state shows it (hidden, minimized or shown).
    int ShowCommand() const;

    // Owned by the main window, unless it is the main window.
    void TakeMainWindowAsOwner();
    // Brought forward while disabled: the window that holds the input goes
    // back on top of it.
    void KeepInputInFront();

    friend class HandlerScope;
    friend bool Discard(Form& form);
    friend void DiscardAllForms();
    friend Form* InputForm();

    std::string caption_;
    bool centred_ = true;
    bool showInTaskbar_ = true;
    COLORREF backColor_ = kBackColour;
    int picture_ = 0;
    mutable foundation::GdiObject bitmap_;  // the background, loaded when first drawn
    ui::Font font_;
    mutable foundation::GdiObject gdiFont_;  // font_ for the controls' windows
    State state_ = State::Normal;
    bool loaded_ = false;
    bool modal_ = false;
    bool main_ = false;
    unsigned long long shownAt_ = 0;  // when it was last shown (counting every show)
    int busy_ = 0;         // handlers of this window now running
    bool doomed_ = false;  // unloaded while busy: destroyed when not busy
};

namespace detail {
Form* FindInstance(std::type_index type);
Form& AddInstance(std::type_index type, std::unique_ptr<Form> form);
}  // namespace detail

// The program-wide instance of window F, loaded on first use.
template <typename F>
F& Instance()
{
    if (Form* form = detail::FindInstance(typeid(F)))
        return static_cast<F&>(*form);
    auto& form = static_cast<F&>(detail::AddInstance(typeid(F), std::make_unique<F>()));
    form.Load();
    return form;
}

// The instance of F if it is loaded, else null; loads nothing.
template <typename F>
F* LoadedInstance()
{
    return static_cast<F*>(detail::FindInstance(typeid(F)));
}

// Every loaded window, in the order they were loaded.
std::vector<Form*> LoadedForms();

// The window that holds the input: the innermost window shown modally that
// is still on the screen; with none, of the windows on the screen and
// enabled, the one shown last. Null when no window is on the screen. A
// window of the program brought forward while a modal window is up (the
// main window restored from the tray) hands the input on to this one.
Form* InputForm();

// The window that takes the input now: InputForm's window, or a box or a
// dialog of the system (the file dialog) shown over it, which a window
// brought forward must not cover. Null when no window is on the screen.
HWND InputWindow();
// Puts InputForm's window on top, the box or dialog over it (InputWindow)
// above it, and activates that one.
void BringInputForward();

// Discards every window at once, without running any of their handlers
// (the program ending at once; tests between cases).
void DiscardAllForms();

}  // namespace ui
