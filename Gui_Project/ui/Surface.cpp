#include "ui/Surface.h"

#include <windowsx.h>

#include "foundation/Handles.h"
#include "ui/Pointer.h"
#include "ui/SystemCallback.h"

namespace ui {
namespace {

constexpr char kClassName[] = "BrindollSurface";

Control* ControlOf(HWND window)
{
    return window ? reinterpret_cast<Control*>(::GetWindowLongPtrA(window, GWLP_USERDATA)) : nullptr;
}

// The control of one of our child windows (null for foreign ones, such as
// the edit box inside a combo box).
Control* ChildControl(HWND parent, HWND child)
{
    if (!child || ::GetParent(child) != parent)
        return nullptr;
    return ControlOf(child);
}

// Painting shows no box: a picture that cannot be drawn stays blank (the
// handler that set it met the missing bitmap already).
// A control draws into the surface's context and leaves it as it found it
// (its text colour, say): a themed child of the surface, such as a tab
// strip's row of tabs, has the surface draw into the child's own context.
void PaintQuietly(const Control& control, HDC dc)
{
    int saved = ::SaveDC(dc);
    try {
        control.Paint(dc);
    } catch (...) {
    }
    ::RestoreDC(dc, saved);
}

void PaintChildren(const Container& container, HDC dc)
{
    RECT clip{};
    bool clipped = ::GetClipBox(dc, &clip) != NULLREGION;
    for (Control* child : container.Children()) {
        if (child->Hwnd() || !child->Visible())
            continue;
        if (auto* inner = dynamic_cast<const Container*>(child)) {
            PaintChildren(*inner, dc);
            continue;
        }
        RECT place = child->PaintedRect(), common;
        if (child->Graphical() && (!clipped || ::IntersectRect(&common, &place, &clip)))
            PaintQuietly(*child, dc);
    }
}

MouseArgs ArgsFor(const Control& target, HWND window, WPARAM wParam, LPARAM lParam)
{
    MouseArgs args;
    args.button = (wParam & MK_LBUTTON ? 1 : 0) | (wParam & MK_RBUTTON ? 2 : 0) | (wParam & MK_MBUTTON ? 4 : 0);
    args.shift = (wParam & MK_SHIFT ? 1 : 0) | (wParam & MK_CONTROL ? 2 : 0);
    POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    RECT origin{0, 0, 0, 0};
    if (target.Hwnd() != window)
        origin = target.PixelRect();
    args.x = (p.x - origin.left) * kTwipsPerPixel;
    args.y = (p.y - origin.top) * kTwipsPerPixel;
    return args;
}

// The control that a press started on, kept on the surface window: a
// click is a press and a release on the same control.
constexpr char kPressed[] = "BrindollPressed";

Control* Pressed(HWND window)
{
    return static_cast<Control*>(::GetPropA(window, kPressed));
}

void SetPressed(HWND window, Control* control)
{
    if (control)
        ::SetPropA(window, kPressed, control);
    else
        ::RemovePropA(window, kPressed);
}

// The button a press or release is of: 1 left, 2 right, 4 middle.
int ButtonOf(UINT message)
{
    switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP: return 1;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP: return 2;
    default: return 4;
    }
}

void RouteMouse(Container& container, HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!container.WindowLoaded())
        return;
    Control* target = HitTest(container, {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
    if (!target || !target->Enabled())
        target = &container;
    MouseArgs args = ArgsFor(*target, window, wParam, lParam);
    switch (message) {
    case WM_MOUSEMOVE:
        target->UserMouseMove(args);
        break;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
        if (message == WM_LBUTTONDOWN) {
            ::SetCapture(window);
            SetPressed(window, target);
        }
        args.button = ButtonOf(message);
        target->UserMouseDown(args);
        break;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP: {
        bool click = message == WM_LBUTTONUP && Pressed(window) == target;
        if (message == WM_LBUTTONUP) {
            SetPressed(window, nullptr);
            if (::GetCapture() == window)
                ::ReleaseCapture();
        }
        args.button = ButtonOf(message);
        // The release may unload the window; the click runs in the same
        // handler scope, so the control is still there for it.
        HandlerScope keep(container.OwnerForm() ? container.OwnerForm() : container.AsForm());
        target->UserMouseUp(args);
        if (click)
            target->UserClick();
        break;
    }
    case WM_LBUTTONDBLCLK:
        target->UserDblClick();
        break;
    }
}

bool SetPointer(Container& container, HWND window, HWND under)
{
    Control* over = nullptr;
    if (under == window) {
        POINT p;
        ::GetCursorPos(&p);
        ::ScreenToClient(window, &p);
        over = HitTest(container, p);
        if (!over || !over->Enabled())
            over = &container;
    } else {
        over = ChildControl(window, under);
    }
    if (!over)
        return false;
    HCURSOR cursor = CursorFor(EffectivePointer(*over));
    if (!cursor) {
        if (under != window)
            return false;  // the child's own default
        cursor = ::LoadCursorA(nullptr, IDC_ARROW);
    }
    ::SetCursor(cursor);
    return true;
}

LRESULT Handle(Container& container, HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (window == container.Hwnd()) {
        LRESULT result = 0;
        if (container.SurfaceMessage(message, wParam, lParam, result))
            return result;
    }
    switch (message) {
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT: {
        // Only the part that needs it is drawn, off screen, then copied: a
        // hover that changes one image repaints that image alone.
        foundation::PaintScope paint(window);
        HDC dc = paint.get();
        RECT area = paint.info().rcPaint;
        // Nothing to paint: the windows of its children cover what was
        // invalid (a window that a picture box fills, as it is shown).
        if (::IsRectEmpty(&area))
            return 0;
        int width = area.right - area.left, height = area.bottom - area.top;
        foundation::MemoryDc memory(::CreateCompatibleDC(dc));
        foundation::GdiObject canvas(::CreateCompatibleBitmap(dc, width, height));
        foundation::SelectedObject selected(memory.get(), canvas.get());
        ::SetViewportOrgEx(memory.get(), -area.left, -area.top, nullptr);
        ::IntersectClipRect(memory.get(), area.left, area.top, area.right, area.bottom);
        PaintSurface(container, memory.get());
        ::BitBlt(dc, area.left, area.top, width, height, memory.get(), area.left, area.top, SRCCOPY);
        return 0;
    }
    case WM_PRINTCLIENT:
        PaintSurface(container, reinterpret_cast<HDC>(wParam));
        return 0;
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
    case WM_LBUTTONDBLCLK:
        RouteMouse(container, window, message, wParam, lParam);
        return 0;
    case WM_SETCURSOR:
        if (LOWORD(lParam) == HTCLIENT && SetPointer(container, window, reinterpret_cast<HWND>(wParam)))
            return TRUE;
        break;
    case WM_NOTIFY: {
        auto* header = reinterpret_cast<NMHDR*>(lParam);
        if (Control* child = ChildControl(window, header->hwndFrom))
            return child->Notify(*header);
        break;
    }
    case WM_COMMAND:
        if (Control* child = ChildControl(window, reinterpret_cast<HWND>(lParam)))
            child->Command(HIWORD(wParam));
        return 0;
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
        if (Control* child = ChildControl(window, reinterpret_cast<HWND>(lParam)))
            if (HBRUSH brush = child->ControlColour(reinterpret_cast<HDC>(wParam)))
                return reinterpret_cast<LRESULT>(brush);
        break;
    case WM_NCDESTROY:
        SetPressed(window, nullptr);
        break;
    }
    return ::DefWindowProcA(window, message, wParam, lParam);
}

LRESULT CALLBACK SurfaceProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        auto* create = reinterpret_cast<CREATESTRUCTA*>(lParam);
        ::SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    auto* container = static_cast<Container*>(ControlOf(window));
    if (!container)
        return ::DefWindowProcA(window, message, wParam, lParam);
    LRESULT result = 0;
    CalledBySystem([&] { result = Handle(*container, window, message, wParam, lParam); });
    return result;
}

void RegisterClassOnce()
{
    static const bool registered = [] {
        WNDCLASSEXA wc{};
        wc.cbSize = sizeof wc;
        wc.style = CS_DBLCLKS;
        wc.lpfnWndProc = SurfaceProc;
        wc.hInstance = ::GetModuleHandleA(nullptr);
        wc.hCursor = nullptr;  // set on WM_SETCURSOR
        wc.lpszClassName = kClassName;
        return ::RegisterClassExA(&wc) != 0;
    }();
    (void)registered;
}

}  // namespace

HWND CreateSurface(Container& container, HWND parent, DWORD style, DWORD exStyle, const RECT& place,
                   const char* text)
{
    RegisterClassOnce();
    // Tab and Shift+Tab move the focus into the controls of a frame too.
    if (parent)
        exStyle |= WS_EX_CONTROLPARENT;
    // The pointer passed at creation is the Control base of the container:
    // ControlOf reads it back as one.
    return ::CreateWindowExA(exStyle, kClassName, text, style | WS_CLIPCHILDREN, place.left, place.top,
                             place.right - place.left, place.bottom - place.top, parent, nullptr,
                             ::GetModuleHandleA(nullptr), static_cast<Control*>(&container));
}

void PaintSurface(const Container& container, HDC dc)
{
    PaintQuietly(container, dc);
    PaintChildren(container, dc);
}

Control* HitTest(const Container& container, POINT point)
{
    const auto& children = container.Children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        Control* child = *it;
        if (child->Hwnd() || !child->Visible())
            continue;
        if (auto* inner = dynamic_cast<Container*>(child)) {
            if (Control* hit = HitTest(*inner, point))
                return hit;
            continue;
        }
        RECT r = child->PixelRect();
        if (child->Graphical() && ::PtInRect(&r, point))
            return child;
    }
    return nullptr;
}

}  // namespace ui
