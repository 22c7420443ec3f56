#include "ui/Form.h"

#include <algorithm>
#include <map>
#include <string_view>
#include <vector>

#include "foundation/Error.h"
#include "foundation/Handles.h"
#include "ui/Driver.h"
#include "ui/HandlerScope.h"
#include "ui/Menu.h"
#include "ui/Picture.h"
#include "ui/Surface.h"

namespace ui {
namespace {

// Posted to a window brought forward while a modal window is up: it hands
// the input on once the activation is over.
constexpr UINT kHandInputOn = WM_APP + 0x220;

// The program-wide window instances by kind, the windows unloaded while a
// handler of theirs still runs, every loaded window in loading order, the
// windows shown modally (innermost last) and the number of shows so far.
struct Windows {
    std::map<std::type_index, std::unique_ptr<Form>> instances;
    std::vector<std::unique_ptr<Form>> unloaded;
    std::vector<Form*> loaded;
    std::vector<Form*> modal;
    unsigned long long shows = 0;
};

Windows& All()
{
    static Windows windows;
    return windows;
}

// Takes `form` out of the instances (the next use makes a fresh one).
std::unique_ptr<Form> TakeInstance(Form& form)
{
    auto& instances = All().instances;
    for (auto it = instances.begin(); it != instances.end(); ++it) {
        if (it->second.get() == &form) {
            std::unique_ptr<Form> taken = std::move(it->second);
            instances.erase(it);
            return taken;
        }
    }
    return nullptr;
}

void Forget(Form& form)
{
    auto& loaded = All().loaded;
    loaded.erase(std::remove(loaded.begin(), loaded.end(), &form), loaded.end());
}

// Destroys a window: its handles first, while the whole window still exists
// to answer the messages that destroying them sends.
void Destroy(std::unique_ptr<Form> form)
{
    if (form)
        form->DestroyHandle();
}

}  // namespace

// Destroys an unloaded window now, or marks it to go when its last running
// handler unwinds. Returns true when it was destroyed.
bool Discard(Form& form)
{
    Forget(form);
    form.loaded_ = false;
    std::unique_ptr<Form> owned = TakeInstance(form);
    if (form.busy_ > 0) {
        form.doomed_ = true;
        if (owned)
            All().unloaded.push_back(std::move(owned));
        return false;
    }
    bool destroyed = owned != nullptr;
    Destroy(std::move(owned));
    return destroyed;
}

HandlerScope::HandlerScope(Form* form) : form_(form)
{
    if (form_)
        ++form_->busy_;
}

HandlerScope::~HandlerScope()
{
    if (!form_ || --form_->busy_ > 0 || !form_->doomed_)
        return;
    auto& unloaded = All().unloaded;
    auto it = std::find_if(unloaded.begin(), unloaded.end(), [this](const auto& f) { return f.get() == form_; });
    if (it != unloaded.end()) {
        std::unique_ptr<Form> going = std::move(*it);
        unloaded.erase(it);
        Destroy(std::move(going));  // the window goes now
    }
}

Form::Form(std::string name, int width, int height) : Container(nullptr, std::move(name), {0, 0, width, height})
{
    Control::SetVisible(false);
    MouseDown = [this](const MouseArgs& a) { Form_MouseDown(a); };
    MouseMove = [this](const MouseArgs& a) { Form_MouseMove(a); };
    MouseUp = [this](const MouseArgs& a) { Form_MouseUp(a); };
    Click = [this] { Form_Click(); };
}

Form::~Form()
{
    Forget(*this);
    DestroyHandle();
}

void Form::Load()
{
    if (loaded_ || doomed_)
        return;
    HandlerScope keep(this);
    loaded_ = true;
    All().loaded.push_back(this);
    if (CurrentDriver().ShowsWindows())
        CreateHandle(nullptr);
    Form_Load();
}

void Form::Show()
{
    HandlerScope keep(this);
    Load();
    if (!loaded_)
        return;
    if (Hwnd())
        TakeMainWindowAsOwner();
    Control::SetVisible(true);
    shownAt_ = ++All().shows;
    ChildrenShown();
    if (Hwnd())
        ::SetForegroundWindow(Hwnd());
    KeepInputInFront();
}

void Form::KeepInputInFront()
{
    // Disabled, a modal window or a box is up: brought forward, this window
    // now covers it; the window that holds the input goes back on top.
    if (Hwnd() && (!Enabled() || !::IsWindowEnabled(Hwnd())))
        BringInputForward();
}

void Form::TakeMainWindowAsOwner()
{
    if (main_)
        return;
    for (Form* form : All().loaded) {
        if (form->main_ && form->Hwnd()) {
            if (::GetWindow(Hwnd(), GW_OWNER) != form->Hwnd())
                ::SetWindowLongPtrA(Hwnd(), GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(form->Hwnd()));
            return;
        }
    }
}

namespace {

// What a modal show changes, put back however the show ends (an error
// raised inside the modal loop included): the windows it disabled are
// enabled again, the window no longer counts as shown modally, and the
// window that holds the input now comes to the front (the one it was shown
// over, or one shown while it was up).
class ModalShow {
public:
    explicit ModalShow(Form& form, bool& modal) : form_(form), modal_(modal)
    {
        for (Form* other : LoadedForms()) {
            if (other == &form || !other->Enabled())
                continue;
            kept_.push_back(std::make_unique<HandlerScope>(other));  // kept alive until enabled again
            disabled_.push_back(other);
            other->SetEnabled(false);
        }
        modal_ = true;
        All().modal.push_back(&form);
    }
    ~ModalShow()
    {
        modal_ = false;
        std::erase(All().modal, &form_);
        for (Form* other : disabled_)
            if (other->Loaded())
                other->SetEnabled(true);
        BringInputForward();
    }
    ModalShow(const ModalShow&) = delete;
    ModalShow& operator=(const ModalShow&) = delete;

private:
    Form& form_;
    bool& modal_;
    std::vector<Form*> disabled_;
    std::vector<std::unique_ptr<HandlerScope>> kept_;
};

}  // namespace

void Form::ShowModal()
{
    // A second modal show of a window already shown modally would run a
    // loop inside its own loop.
    if (modal_)
        foundation::Raise(400, "Form already displayed; can't show modally");
    HandlerScope keep(this);
    Load();
    if (!loaded_)
        return;
    // Every other enabled window is disabled while this one is shown.
    ModalShow show(*this, modal_);
    Show();
    if (loaded_ && Visible())
        CurrentDriver().ShowModal(*this, [this] { return loaded_ && Visible(); });
}

void Form::Hide()
{
    Control::SetVisible(false);
}

bool Form::Unload()
{
    if (!loaded_)
        return true;
    HandlerScope keep(this);
    bool cancel = false;
    Form_QueryUnload(cancel);
    if (cancel || !loaded_)
        return !loaded_;
    Form_Unload(cancel);
    if (cancel || !loaded_)
        return !loaded_;
    Control::SetVisible(false);
    Discard(*this);  // goes when `keep` unwinds, at the latest
    return true;
}

void Form::SetCaption(std::string caption)
{
    caption_ = std::move(caption);
    if (Hwnd())
        ::SetWindowTextA(Hwnd(), caption_.c_str());
}

void Form::PlaceAt(int left, int top)
{
    centred_ = false;
    Move(left, top);
}

void Form::SetFont(const ui::Font& font)
{
    font_ = font;
    gdiFont_.reset();
}

HFONT Form::GdiFont() const
{
    if (!gdiFont_)
        gdiFont_.reset(CreateFontFor(font_));
    return static_cast<HFONT>(gdiFont_.get());
}

void Form::SetBackColor(COLORREF colour)
{
    backColor_ = colour;
    Invalidate();
}

void Form::SetPicture(int id)
{
    if (id != 0)
        RequireBitmap(id);
    picture_ = id;
    bitmap_.reset();
    Invalidate();
}

bool Form::WindowMessage(UINT, WPARAM, LPARAM, LRESULT&)
{
    return false;
}

bool Form::SurfaceMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    if (WindowMessage(message, wParam, lParam, result))
        return true;
    switch (message) {
    case WM_SIZE:
        if (loaded_)
            WindowStateChanged(wParam == SIZE_MINIMIZED   ? State::Minimized
                               : wParam == SIZE_MAXIMIZED ? State::Maximized
                                                          : State::Normal);
        return false;  // the window's own sizing goes on
    case WM_CLOSE:
        Unload();
        result = 0;
        return true;
    case WM_ACTIVATE:
        // Disabled, a modal window or a box is up: the input goes on to
        // that window once this activation is over.
        if (LOWORD(wParam) != WA_INACTIVE && (!Enabled() || !::IsWindowEnabled(Hwnd())))
            ::PostMessageA(Hwnd(), kHandInputOn, 0, 0);
        return false;
    case kHandInputOn:
        // Still the program's turn (the system may have moved the
        // activation on to that window meanwhile, leaving this one on top).
        if (HWND input = InputWindow(); input && input != Hwnd() && ::GetActiveWindow())
            BringInputForward();
        result = 0;
        return true;
    }
    return false;
}

void Form::Drag()
{
    CurrentDriver().DragWindow(Hwnd());
}

void Form::PopupMenu(Menu& menu)
{
    HandlerScope keep(this);
    if (Menu* chosen = CurrentDriver().PopupMenu(Hwnd(), menu))
        chosen->UserClick();
}

void Form::SetWindowState(State state)
{
    if (state == state_)
        return;
    if (Hwnd() && Visible())
        ::ShowWindow(Hwnd(), state == State::Minimized ? SW_MINIMIZE
                             : state == State::Maximized ? SW_MAXIMIZE : SW_RESTORE);
    if (state != State::Minimized)
        KeepInputInFront();
    WindowStateChanged(state);
}

void Form::WindowStateChanged(State state)
{
    if (state == state_)
        return;
    state_ = state;
    HandlerScope keep(this);
    Form_Resize();
}

void Form::CreateHandle(HWND)
{
    DestroyHandle();
    DWORD ex = showInTaskbar_ ? WS_EX_APPWINDOW : WS_EX_TOOLWINDOW;
    // Made in its place at once: moving a top-level window costs a round
    // trip to the display.
    SetHwnd(CreateSurface(*this, nullptr, WS_POPUP | WS_CLIPSIBLINGS | WS_SYSMENU | WS_MINIMIZEBOX, ex,
                          ScreenPlace(), caption_.c_str()));
    if (!Hwnd())
        return;
    if (Visible())
        ::ShowWindow(Hwnd(), ShowCommand());
    CreateChildHandles();
}

void Form::DestroyHandle()
{
    Container::DestroyHandle();
}

void Form::Paint(HDC dc) const
{
    RECT client{0, 0, Pixels(Width()), Pixels(Height())};
    if (Hwnd())
        ::GetClientRect(Hwnd(), &client);
    foundation::GdiObject brush(::CreateSolidBrush(backColor_));
    ::FillRect(dc, &client, static_cast<HBRUSH>(brush.get()));
    if (picture_) {
        if (!bitmap_)
            bitmap_ = LoadBitmapResource(picture_);
        DrawBitmap(dc, static_cast<HBITMAP>(bitmap_.get()), {0, 0}, client);
    }
}

RECT Form::ScreenPlace() const
{
    int width = Pixels(Width());
    int height = Pixels(Height());
    int left = Pixels(Left());
    int top = Pixels(Top());
    if (centred_) {
        RECT work;
        ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
        left = work.left + (work.right - work.left - width) / 2;
        top = work.top + (work.bottom - work.top - height) / 2;
    }
    return {left, top, left + width, top + height};
}

int Form::ShowCommand() const
{
    // A window minimized before it is first shown comes up minimized.
    return !Visible() ? SW_HIDE : state_ == State::Minimized ? SW_MINIMIZE : SW_SHOW;
}

void Form::MirrorPlace()
{
    if (!Hwnd())
        return;
    RECT r = ScreenPlace();
    ::SetWindowPos(Hwnd(), nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top, SWP_NOZORDER | SWP_NOACTIVATE);
    ::ShowWindow(Hwnd(), ShowCommand());
}

namespace detail {

Form* FindInstance(std::type_index type)
{
    auto& instances = All().instances;
    auto it = instances.find(type);
    return it == instances.end() ? nullptr : it->second.get();
}

Form& AddInstance(std::type_index type, std::unique_ptr<Form> form)
{
    return *(All().instances[type] = std::move(form));
}

}  // namespace detail

std::vector<Form*> LoadedForms()
{
    return All().loaded;
}

Form* InputForm()
{
    const Windows& all = All();
    for (auto it = all.modal.rbegin(); it != all.modal.rend(); ++it)
        if ((*it)->loaded_ && (*it)->Visible())
            return *it;
    Form* last = nullptr;
    for (Form* form : all.loaded)
        if (form->Visible() && form->Enabled() && (!last || form->shownAt_ > last->shownAt_))
            last = form;
    return last;
}

namespace {

// The system's dialog windows of this thread on the screen and enabled (a
// message box, the file dialog): the one owned by `owner`, else one owned
// by no window (a box that holds every window of the program).
HWND SystemDialogOver(HWND owner)
{
    struct Search {
        HWND owner;
        HWND owned = nullptr;
        HWND unowned = nullptr;
    } search{owner};
    ::EnumThreadWindows(
        ::GetCurrentThreadId(),
        [](HWND window, LPARAM found) -> BOOL {
            auto& search = *reinterpret_cast<Search*>(found);
            char name[16] = "";
            ::GetClassNameA(window, name, sizeof name);
            if (std::string_view(name) != "#32770" || !::IsWindowVisible(window) || !::IsWindowEnabled(window))
                return TRUE;
            HWND windowOwner = ::GetWindow(window, GW_OWNER);
            if (windowOwner == search.owner)
                search.owned = window;
            else if (!windowOwner && !search.unowned)
                search.unowned = window;
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.owned ? search.owned : search.unowned;
}

}  // namespace

HWND InputWindow()
{
    Form* input = InputForm();
    HWND window = input ? input->Hwnd() : nullptr;
    // Disabled by a box or a dialog of the system shown over it: that one
    // holds the input (and so on, for a box over the file dialog).
    for (int depth = 0; window && !::IsWindowEnabled(window) && depth < 4; ++depth) {
        HWND over = SystemDialogOver(window);
        if (!over)
            break;
        window = over;
    }
    return window;
}

void BringInputForward()
{
    HWND input = InputWindow();
    if (!input)
        return;
    // Without Wine's virtual desktop activation alone restacks nothing; and
    // a box that no window owns leaves, once answered, what lies under it:
    // the window it was shown over goes on top first, then the box.
    constexpr UINT kOnTop = SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE;
    if (Form* form = InputForm(); form && form->Hwnd() && form->Hwnd() != input)
        ::SetWindowPos(form->Hwnd(), HWND_TOP, 0, 0, 0, 0, kOnTop);
    ::SetWindowPos(input, HWND_TOP, 0, 0, 0, 0, kOnTop);
    ::SetForegroundWindow(input);
}

void DiscardAllForms()
{
    auto instances = std::move(All().instances);
    All().instances.clear();
    for (auto& [type, form] : instances) {
        form->loaded_ = false;
        Forget(*form);
        if (form->busy_ > 0) {
            form->doomed_ = true;
            All().unloaded.push_back(std::move(form));
        } else {
            Destroy(std::move(form));
        }
    }
}

}  // namespace ui
