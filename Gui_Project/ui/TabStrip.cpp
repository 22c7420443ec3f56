/*
 * Shows one page of controls at a time under a native row of tabs. A click on the row arrives in
 * Notify, which hands the new index to SetTab, the same path that code takes. SetTab swaps the
 * visible page, has MakePage create that page's windows if they are still lacking, and fires Click
 * last. Destroying the window forgets which pages were made, so after a rebuild each is made again
 * when it next comes to the front.
 */
#include "ui/TabStrip.h"

#include <commctrl.h>

#include "foundation/Error.h"
#include "foundation/Handles.h"
#include "ui/Colours.h"
#include "ui/CommonControls.h"
#include "ui/Surface.h"

namespace ui {

TabStrip::TabStrip(Container* parent, std::string name, Place place, std::vector<std::string> tabs)
    : Container(parent, std::move(name), place), tabs_(std::move(tabs))
{
    for (int i = 0; i < TabCount(); ++i) {
        pages_.push_back(std::make_unique<Container>(this, Name() + ".Page" + std::to_string(i),
                                                     Place{0, 0, place.width, place.height}));
        pages_.back()->SetVisible(i == current_);
    }
}

const std::string& TabStrip::TabCaption(int index) const
{
    if (index < 0 || index >= TabCount())
        foundation::Raise(380, "Invalid property value");
    return tabs_[index];
}

void TabStrip::SetTab(int index)
{
    // Called only for its range check, which raises error 380 before any state has changed.
    TabCaption(index);
    if (index == current_)
        return;
    pages_[current_]->SetVisible(false);
    current_ = index;
    pages_[current_]->SetVisible(true);
    MakePage(current_);
    pages_[current_]->ChildrenShown();
    // TCM_SETCURSEL sends no TCN_SELCHANGE, so this does not come back through Notify.
    if (header_)
        ::SendMessageA(header_, TCM_SETCURSEL, current_, 0);
    Invalidate();
    Fire(Click);
}

Container& TabStrip::Page(int index)
{
    TabCaption(index);
    return *pages_[index];
}

void TabStrip::CreateHandle(HWND parent)
{
    DestroyHandle();
    if (!parent)
        return;
    DWORD style = WS_CHILD | WS_CLIPSIBLINGS | (VisibleOnSurface() ? WS_VISIBLE : 0);
    SetHwnd(CreateSurface(*this, parent, style, 0, PixelRect()));
    EnsureCommonControls();
    // The row's user data is set to this strip, so that a WM_NOTIFY from the row, received by the
    // strip's own surface, is passed to Notify.
    header_ = ::CreateWindowExA(0, WC_TABCONTROLA, "", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, 0, 0,
                                Pixels(Width()), Pixels(kTabHeight) + 2, Hwnd(), nullptr,
                                ::GetModuleHandleA(nullptr), nullptr);
    ::SetWindowLongPtrA(header_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(static_cast<Control*>(this)));
    for (int i = 0; i < TabCount(); ++i) {
        TCITEMA item{};
        item.mask = TCIF_TEXT;
        item.pszText = const_cast<char*>(tabs_[i].c_str());
        ::SendMessageA(header_, TCM_INSERTITEMA, i, reinterpret_cast<LPARAM>(&item));
    }
    ::SendMessageA(header_, TCM_SETCURSEL, current_, 0);
    // MakePage reads these flags, and DestroyHandle left the vector empty, so it is sized first.
    made_.assign(TabCount(), false);
    MakePage(current_);
}

void TabStrip::MakePage(int index)
{
    // Without a window made_ is empty, so the Hwnd() test must come before the index.
    if (!Hwnd() || made_[index])
        return;
    made_[index] = true;
    pages_[index]->CreateHandle(Hwnd());
}

void TabStrip::DestroyHandle()
{
    header_ = nullptr;  // a child of this control's window, which goes with it
    made_.clear();
    Container::DestroyHandle();
}

LRESULT TabStrip::Notify(const NMHDR& header)
{
    if (header.code == TCN_SELCHANGE && header.hwndFrom == header_)
        SetTab(static_cast<int>(::SendMessageA(header_, TCM_GETCURSEL, 0, 0)));
    return 0;
}

void TabStrip::Paint(HDC dc) const
{
    RECT r{0, 0, Pixels(Width()), Pixels(Height())};
    foundation::GdiObject brush(::CreateSolidBrush(kBackColour));
    ::FillRect(dc, &r, static_cast<HBRUSH>(brush.get()));
    r.top = Pixels(kTabHeight);
    ::DrawEdge(dc, &r, EDGE_RAISED, BF_RECT);
}

}  // namespace ui
