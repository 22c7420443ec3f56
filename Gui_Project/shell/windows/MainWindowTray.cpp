// The main window's tray icon, its window states and the ways out of the
// program.
#include "shell/windows/MainWindow.h"

#include "foundation/Handlers.h"
#include "foundation/ProgramVersion.h"
#include "foundation/Tray.h"
#include "ui/Driver.h"
#include "ui/ErrorBoxes.h"
#include "ui/ProgramEnd.h"

namespace shell {

using foundation::IgnoringErrors;
using foundation::objTray;

namespace {

// Posted by the window to itself as it loads: show its icon, add the tray
// icon.
constexpr UINT kShowWindowIcon = WM_APP + 0x201;
constexpr UINT kAddTrayIcon = WM_APP + 0x202;

}  // namespace

void FrmMainWindow::ShowWindowIcon()
{
    // Given at most once: a window minimized at start-up has it from its load.
    if (::SendMessageA(Hwnd(), WM_GETICON, ICON_BIG, 0))
        return;
    HICON icon = ::LoadIconA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(pictures::kProgramIcon));
    ::SendMessageA(Hwnd(), WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
    ::SendMessageA(Hwnd(), WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
}

void FrmMainWindow::ShowWindowIconOncePainted()
{
    // A window kept in its state only has no icon of its own.
    if (Hwnd())
        ::PostMessageA(Hwnd(), kShowWindowIcon, 0, 0);
}

void FrmMainWindow::AddTrayIcon()
{
    objTray->ShowIcon(Hwnd());
    objTray->ChangeToolTip(Hwnd(), foundation::NameAndVersion(foundation::App()));
}

void FrmMainWindow::AddTrayIconOncePainted()
{
    // A window kept in its state only is never painted: its icon comes now.
    if (!Hwnd() || !::PostMessageA(Hwnd(), kAddTrayIcon, 0, 0))
        AddTrayIcon();
}

bool FrmMainWindow::WindowMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    if (auto mouseMessage = foundation::TrayMouseMessage(message, lParam)) {
        TrayMessage(*mouseMessage);
        return true;
    }
    if (message == kShowWindowIcon || message == kAddTrayIcon) {
        // Posted ahead of the first paint: the window is painted first
        // (nothing happens while it is hidden or minimized).
        ::UpdateWindow(Hwnd());
        if (message == kShowWindowIcon)
            ShowWindowIcon();
        else
            AddTrayIcon();
        result = 0;
        return true;
    }
    if (message == WM_QUERYENDSESSION) {
        // The session ends only when the exit question lets the window close.
        result = Unload() ? TRUE : FALSE;
        return true;
    }
    return Form::WindowMessage(message, wParam, lParam, result);
}

void FrmMainWindow::Form_MouseMove(const ui::MouseArgs&)
{
    // The window's own surface lies under picmain: a move over it is the
    // plain mouse move, which the tray would report as such too.
    TrayMessage(WM_MOUSEMOVE);
}

void FrmMainWindow::TrayMessage(UINT mouseMessage)
{
    // Each step runs even when the one before it failed.
    IgnoringErrors([&] { SetMousePointer(ui::kPointerArrow); });
    IgnoringErrors([&] { RefreshLeftMenuImages(); });
    IgnoringErrors([&] {
        if (!objTray->bRunningInTray)
            return;
        if (mouseMessage == foundation::kTrayLeftDoubleClick) {
            SetWindowState(State::Normal);
            Show();
            SetWindowState(State::Normal);
            if (mnutray.Visible())
                mnutray.SetVisible(false);
        } else if (mouseMessage == foundation::kTrayRightButtonUp) {
            PopupMenu(mnutray);
        }
    });
    IgnoringErrors([&] {
        if (WindowState() == State::Minimized)
            mnushow.SetCaption("Show");
        else if (WindowState() == State::Normal)
            mnushow.SetCaption("Minimize");
    });
}

void FrmMainWindow::mnushow_Click()
{
    if (mnushow.Caption() == "Minimize")
        SetWindowState(State::Minimized);
    else if (mnushow.Caption() == "Show")
        SetWindowState(State::Normal);
}

void FrmMainWindow::mnuexit_Click()
{
    ui::EndProgramNow();
}

void FrmMainWindow::imgminimize_Click()
{
    SetWindowState(State::Minimized);
    SetCaption(foundation::App().Title);
}

void FrmMainWindow::imgexit_Click()
{
    Unload();
}

void FrmMainWindow::Form_QueryUnload(bool& cancel)
{
    // Whatever asks for the close (the close image, the system ending the
    // session, another program): the user decides. An error lets it go ahead.
    foundation::LoggingErrors("Form_Unload  of frmmainwindow", [&] {
        int answer = ui::MsgBox("Are you sure you want to close Vennacor Brindoll?", MB_YESNO | MB_ICONQUESTION,
                                "Exit", Hwnd());
        if (answer == IDYES)
            ui::EndProgramNow();
        else
            cancel = true;
    });
}

void FrmMainWindow::Form_Unload(bool&)
{
    // Only reached when the close went ahead without the program ending:
    // take the icon away and let the program end with its window.
    objTray->RemoveIcon(Hwnd());
    PostQuitMessage(0);
}

void FrmMainWindow::Form_Resize()
{
    ui::ShowingErrorBox([&] {
        if (WindowState() == State::Minimized) {
            SetCaption(foundation::App().Title);
        } else {
            SetCaption("");
            Resize(picmain.Width(), picmain.Height());
        }
    });
}

void FrmMainWindow::Resize(int width, int height)
{
    if (width != Width() || height != Height())
        Move(Left(), Top(), width, height);
}

}  // namespace shell
