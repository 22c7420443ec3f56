#include "ui/Control.h"

#include <algorithm>

namespace ui {

Control::Control(Container* parent, std::string name, Place place)
    : parent_(parent), name_(std::move(name)), place_(place)
{
    if (parent_)
        parent_->children_.push_back(this);
}

Control::~Control()
{
    DestroyHandle();
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
}

Form* Control::OwnerForm() const
{
    for (Container* c = parent_; c; c = c->Parent())
        if (Form* form = c->AsForm())
            return form;
    return nullptr;
}

bool Control::WindowLoaded() const
{
    return parent_ ? parent_->WindowLoaded() : true;
}

void Control::SetVisible(bool visible)
{
    if (visible_ == visible)
        return;
    visible_ = visible;
    if (visible_ && windowWaiting_)
        MakeWaitingWindow();
    MirrorPlace();
}

void Control::MakeWaitingWindow()
{
    windowWaiting_ = false;
    HWND surface = parent_ ? parent_->ChildParent() : nullptr;
    if (!surface)
        return;
    CreateHandle(surface);
    if (!hwnd_)
        return;
    // A new child window goes beneath its siblings; made with the others it
    // would lie beneath the windows of the controls before it only.
    HWND above = HWND_TOP;
    for (Control* sibling : parent_->children_) {
        if (sibling == this)
            break;
        if (sibling->hwnd_)
            above = sibling->hwnd_;
    }
    ::SetWindowPos(hwnd_, above, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

bool Control::VisibleOnSurface() const
{
    if (!visible_)
        return false;
    if (parent_ && !parent_->Hwnd())
        return parent_->VisibleOnSurface();
    return true;
}

bool Control::ShownOnScreen() const
{
    if (!visible_)
        return false;
    return parent_ ? parent_->ShownOnScreen() : true;
}

void Control::SetEnabled(bool enabled)
{
    enabled_ = enabled;
    if (hwnd_)
        ::EnableWindow(hwnd_, enabled);
}

void Control::Move(int left, int top)
{
    Move(left, top, place_.width, place_.height);
}

void Control::Move(int left, int top, int width, int height)
{
    place_ = {left, top, width, height};
    MirrorPlace();
}

RECT Control::PixelRect() const
{
    POINT origin = parent_ ? parent_->ClientOrigin() : POINT{0, 0};
    LONG left = origin.x + Pixels(place_.left);
    LONG top = origin.y + Pixels(place_.top);
    return {left, top, left + Pixels(place_.width), top + Pixels(place_.height)};
}

RECT Control::PaintedRect() const
{
    RECT r = PixelRect();
    r.right += paintedPastRight_;
    return r;
}

bool Control::TakesInput() const
{
    return enabled_ && (parent_ ? parent_->TakesInput() : true);
}

void Control::UserClick()
{
    if (TakesInput())
        Fire(Click);
}

void Control::UserDblClick()
{
    if (TakesInput())
        Fire(DblClick);
}

void Control::UserMouseDown(const MouseArgs& args)
{
    if (TakesInput())
        Fire(MouseDown, args);
}

void Control::UserMouseMove(const MouseArgs& args)
{
    if (TakesInput())
        Fire(MouseMove, args);
}

void Control::UserMouseUp(const MouseArgs& args)
{
    if (TakesInput())
        Fire(MouseUp, args);
}

void Control::CreateHandle(HWND)
{
}

void Control::DestroyHandle()
{
    windowWaiting_ = false;
    if (hwnd_) {
        ::DestroyWindow(hwnd_);
        hwnd_ = nullptr;
    }
}

void Control::Invalidate() const
{
    if (hwnd_) {
        ::InvalidateRect(hwnd_, nullptr, TRUE);
        return;
    }
    // A control drawn by its container: repaint its area there, unless the
    // container is off the screen (it is painted whole when it is shown).
    if (!parent_ || !parent_->ShownOnScreen())
        return;
    if (HWND surface = parent_->ChildParent()) {
        RECT r = PaintedRect();
        ::InvalidateRect(surface, &r, TRUE);
    }
}

void Control::MirrorPlace()
{
    if (hwnd_) {
        RECT r = PixelRect();
        ::SetWindowPos(hwnd_, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                       SWP_NOZORDER | SWP_NOACTIVATE);
        ::ShowWindow(hwnd_, VisibleOnSurface() ? SW_SHOWNA : SW_HIDE);
    } else {
        Invalidate();
    }
}

Container::~Container()
{
    // The window goes while this is still a container: its window procedure
    // (ui/Surface.cpp) takes what stands behind it for one, and destroying
    // it sends it messages. Left to ~Control, they would reach an object
    // already down to its Control part, and call into what that lacks.
    DestroyHandle();
    // Children are members declared after their container and are gone by
    // now; any left stand alone from here.
    for (Control* child : children_)
        child->parent_ = nullptr;
}

void Container::CreateHandle(HWND)
{
    CreateChildHandles();
}

void Container::CreateChildHandles()
{
    HWND surface = ChildParent();
    if (!surface)
        return;
    for (Control* child : children_) {
        if (child->whenShown_ && !child->visible_)
            child->windowWaiting_ = true;
        else
            child->CreateHandle(surface);
    }
}

void Container::DestroyHandle()
{
    for (Control* child : children_)
        child->DestroyHandle();
    Control::DestroyHandle();
}

void Container::SetVisible(bool visible)
{
    if (visible == Visible())
        return;
    Control::SetVisible(visible);
    if (!Hwnd())
        MirrorChildren();
}

void Container::ChildrenShown()
{
    for (Control* child : children_) {
        child->Shown();
        if (auto* inner = dynamic_cast<Container*>(child))
            inner->ChildrenShown();
    }
}

void Container::MirrorChildren()
{
    for (Control* child : children_) {
        if (child->Hwnd())
            child->MirrorPlace();
        else if (auto* inner = dynamic_cast<Container*>(child))
            inner->MirrorChildren();
    }
}

HWND Container::ChildParent() const
{
    if (Hwnd())
        return Hwnd();
    // Its controls' windows wait with its own.
    if (windowWaiting_)
        return nullptr;
    return Parent() ? Parent()->ChildParent() : nullptr;
}

POINT Container::ClientOrigin() const
{
    // A container with a window of its own is the origin of its children;
    // one drawn on its parent adds its place to the parent's origin.
    if (Hwnd())
        return {0, 0};
    RECT r = PixelRect();
    return {r.left, r.top};
}

}  // namespace ui
