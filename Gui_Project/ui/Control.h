// The base of every control: its state lives here (place, visible, enabled,
// tag, pointer) and is mirrored to a window handle when there is one, so that
// reading a control never needs the screen.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "ui/HandlerScope.h"

namespace ui {

class Container;
class Form;

// Places and sizes are in twips, 15 to a pixel.
inline constexpr int kTwipsPerPixel = 15;
inline int Pixels(int twips)
{
    return twips / kTwipsPerPixel;
}

// left, top; width x height, in twips, relative to the container.
struct Place {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

// The values a mouse pointer takes at each level (control, window, program).
inline constexpr int kPointerDefault = 0;
inline constexpr int kPointerArrow = 1;
inline constexpr int kPointerHourglass = 11;
inline constexpr int kPointerCustom = 99;  // the hand picture

// What a mouse event carries: button and shift state, position in twips.
struct MouseArgs {
    int button = 0;
    int shift = 0;
    int x = 0;
    int y = 0;
};

using Handler = std::function<void()>;
using MouseHandler = std::function<void(const MouseArgs&)>;

class Control {
public:
    // A control without a container stands alone (an engine's table in a test).
    explicit Control(Container* parent = nullptr, std::string name = {}, Place place = {});
    virtual ~Control();
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    const std::string& Name() const { return name_; }
    Container* Parent() const { return parent_; }
    // The window the control lies on, if any.
    Form* OwnerForm() const;
    // The window the control lies on is loaded (a control on no window
    // counts as loaded).
    virtual bool WindowLoaded() const;

    bool Visible() const { return visible_; }
    virtual void SetVisible(bool visible);
    // Visible, and so is every container without a window of its own
    // between it and the window that draws it.
    bool VisibleOnSurface() const;
    // Visible and every container up to the window visible too.
    bool ShownOnScreen() const;
    bool Enabled() const { return enabled_; }
    virtual void SetEnabled(bool enabled);
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    int MousePointer() const { return pointer_; }
    void SetMousePointer(int pointer) { pointer_ = pointer; }

    const Place& GetPlace() const { return place_; }
    int Left() const { return place_.left; }
    int Top() const { return place_.top; }
    int Width() const { return place_.width; }
    int Height() const { return place_.height; }
    void Move(int left, int top);
    void Move(int left, int top, int width, int height);
    // The place in pixels within the container's ChildParent() (within the
    // window's client area when no container has a handle).
    RECT PixelRect() const;

    // The window handle mirroring this control, or null.
    HWND Hwnd() const { return hwnd_; }

    // Events. Each runs through the window's handler scope (see Form).
    Handler Click;
    Handler DblClick;
    MouseHandler MouseDown;
    MouseHandler MouseMove;
    MouseHandler MouseUp;

    // Enabled, and so is every container up to the window: a control of a
    // disabled window (another one is shown modally) takes no input.
    bool TakesInput() const;

    // What the user does; the window procedure calls these, and tests too.
    // A control that takes no input ignores them.
    virtual void UserClick();
    void UserDblClick();
    void UserMouseDown(const MouseArgs& args = {});
    void UserMouseMove(const MouseArgs& args = {});
    void UserMouseUp(const MouseArgs& args = {});

    // Creates the mirroring window under `parent` (with the state as it is)
    // or destroys it; controls without a window of their own do nothing.
    virtual void CreateHandle(HWND parent);
    virtual void DestroyHandle();
    // Repaints what the control shows (its own window or its container's area).
    void Invalidate() const;
    // Controls without a window of their own (labels, images) are drawn by
    // their container into its device context, and take the mouse there.
    virtual bool Graphical() const { return false; }
    virtual void Paint(HDC) const {}
    // The area its painting covers: its place, and as many pixels past its
    // right edge as it may draw there.
    RECT PaintedRect() const;
    // Notifications from the control's own window (WM_NOTIFY, WM_COMMAND and
    // the colour messages), forwarded by the container's window.
    virtual LRESULT Notify(const NMHDR&) { return 0; }
    virtual void Command(WORD /*code*/) {}
    virtual HBRUSH ControlColour(HDC) { return nullptr; }
    // The control has come on the screen with its window or its page (see
    // Container::ChildrenShown): what waited for that is done now.
    virtual void Shown() {}

    // A BulkFill of this list lives (see ui/BulkFill.h).
    bool Filling() const { return fills_ > 0; }

    // The control's window (and the windows of the controls it holds) is
    // made when the control is first shown rather than with its window's:
    // for a view that starts hidden and may stay so (a page behind another).
    // Until then it keeps its state only, as it does with no window, and a
    // window made late takes its place among its siblings' windows, below
    // the one before it. Set before the window is made.
    void MakeWindowWhenShown() { whenShown_ = true; }

protected:
    // The last BulkFill of this list has ended: its window gets what was
    // added meanwhile.
    virtual void FillEnded() {}
    // Runs `handler` (if set) inside the owning window's handler scope. It
    // runs from a copy: a handler may replace itself while it runs.
    template <typename F, typename... A>
    void Fire(const F& handler, A&&... args)
    {
        if (!handler)
            return;
        HandlerScope scope(OwnerForm());
        F run = handler;
        run(std::forward<A>(args)...);
    }
    friend class Container;
    friend class BulkFill;
    void BeginFill() { ++fills_; }
    void EndFill()
    {
        if (--fills_ == 0)
            FillEnded();
    }
    // Pushes place and visibility to the handle.
    virtual void MirrorPlace();
    void SetHwnd(HWND hwnd) { hwnd_ = hwnd; }
    void SetPaintedPastRight(int pixels) { paintedPastRight_ = pixels; }

private:
    // Makes the window that waited for the control to be shown.
    void MakeWaitingWindow();

    Container* parent_ = nullptr;
    int paintedPastRight_ = 0;
    std::string name_;
    Place place_;
    bool visible_ = true;
    bool enabled_ = true;
    std::string tag_;
    int pointer_ = kPointerDefault;
    HWND hwnd_ = nullptr;
    int fills_ = 0;
    bool whenShown_ = false;
    bool windowWaiting_ = false;  // its container's window is made, its own waits
};

// A control that holds others: the window itself, frames, picture boxes.
class Container : public Control {
public:
    using Control::Control;
    ~Container() override;

    // A container without a window of its own creates its children's
    // windows under `parent`; one with a window creates it, then them.
    void CreateHandle(HWND parent) override;
    void DestroyHandle() override;
    void SetVisible(bool visible) override;

    const std::vector<Control*>& Children() const { return children_; }
    // The handle that children's windows are created under and that draws
    // the children without a window of their own: this container's, or the
    // nearest one's above it.
    HWND ChildParent() const;
    // Offset of this container's client area within ChildParent(), in pixels.
    virtual POINT ClientOrigin() const;
    // The window itself is the outermost container.
    virtual Form* AsForm() { return nullptr; }
    // A message of this container's own window, before the toolkit handles
    // it (the window takes its own there); true when it is handled, with
    // the result.
    virtual bool SurfaceMessage(UINT /*message*/, WPARAM, LPARAM, LRESULT& /*result*/) { return false; }
    // Tells every control below that it has come on the screen (the window
    // shown, a tab brought to the front).
    void ChildrenShown();

protected:
    void CreateChildHandles();
    // The windowed controls below follow this container's visibility.
    void MirrorChildren();

private:
    friend class Control;
    std::vector<Control*> children_;
};

}  // namespace ui
