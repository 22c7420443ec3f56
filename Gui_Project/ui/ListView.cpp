/*
 * Keeps columns and rows in memory and copies them to a list view window. The window holds the
 * first inWindow_ rows in order; a setter changes rows_ first and then sends the change if the
 * window has that row. When the window is off screen, or a rebuild is asked for during a fill,
 * rowsPending_ marks it out of date and MirrorRows rebuilds it later. What the user does comes
 * back through Notify, which updates rows_ and raises events. mirroring_ is set around messages
 * sent from here whose echoes Notify must ignore.
 */
#include "ui/ListView.h"

#include <commctrl.h>
#include <shellapi.h>

#include <algorithm>

#include "foundation/Error.h"
#include "foundation/ExactText.h"
#include "foundation/LongPath.h"
#include "ui/BulkFill.h"
#include "ui/CommonControls.h"
#include "ui/Picture.h"
#include "ui/SystemCallback.h"

namespace ui {
namespace {

[[noreturn]] void RaiseOutOfBounds()
{
    foundation::Raise(35600, "Index out of bounds");
}

// Compares as text, ignoring case, so "10" comes before "9".
int CompareBlind(const std::string& a, const std::string& b)
{
    return ::lstrcmpiA(a.c_str(), b.c_str());
}

int FormatOf(Align align)
{
    switch (align) {
    case Align::Right: return LVCFMT_RIGHT;
    case Align::Centre: return LVCFMT_CENTER;
    default: return LVCFMT_LEFT;
    }
}

}  // namespace

void ListView::AddColumn(std::string text, int width, Align align)
{
    columns_.push_back({std::move(text), width, align});
    if (!Hwnd())
        return;
    InsertColumn(ColumnCount() - 1);
    // Rows already in the window were sent without their text for this column, so all are sent
    // again.
    if (Count() > 0)
        MirrorRows();
}

const ListView::Column& ListView::GetColumn(int index) const
{
    if (index < 0 || index >= ColumnCount())
        RaiseOutOfBounds();
    return columns_[index];
}

void ListView::ClearColumns()
{
    columns_.clear();
    MirrorColumns();
}

int ListView::Add(std::string text)
{
    return AddRow({std::move(text)});
}

int ListView::AddRow(std::vector<std::string> texts)
{
    // Every row has at least one text: Text, SetText and InsertRow read texts[0] without a check.
    if (texts.empty())
        texts.emplace_back();
    rows_.push_back({std::move(texts)});
    if (!Filling())
        AppendRows();
    return Count() - 1;
}

void ListView::Remove(int row)
{
    At(row);
    rows_.erase(rows_.begin() + row);
    // Compared with the window's count from before the removal: with 5 rows there, removing row 4
    // still finds 4 < 5, and the window then holds 4.
    if (RowInWindow(row)) {
        ::SendMessageA(Hwnd(), LVM_DELETEITEM, row, 0);
        --inWindow_;
    }
}

void ListView::Clear()
{
    // The rows and the count are emptied before the window is, so a notification sent while it
    // empties finds no row to write to.
    rows_.clear();
    rowsPending_ = false;
    inWindow_ = 0;
    if (Hwnd())
        ::SendMessageA(Hwnd(), LVM_DELETEALLITEMS, 0, 0);
}

const std::string& ListView::Text(int row) const
{
    return At(row).texts[0];
}

void ListView::SetText(int row, std::string text)
{
    At(row).texts[0] = std::move(text);
    MirrorCell(row, 0);
}

std::string ListView::SubItem(int row, int k) const
{
    const Row& r = At(row);
    if (k < 1)
        RaiseOutOfBounds();
    return k < static_cast<int>(r.texts.size()) ? r.texts[k] : std::string();
}

void ListView::SetSubItem(int row, int k, std::string text)
{
    Row& r = At(row);
    if (k < 1)
        RaiseOutOfBounds();
    // A row with one text given k = 3 grows to four, the ones between empty. A text past the last
    // column is kept and reaches the window once that column is added.
    if (k >= static_cast<int>(r.texts.size()))
        r.texts.resize(k + 1);
    r.texts[k] = std::move(text);
    MirrorCell(row, k);
}

const std::string& ListView::Key(int row) const
{
    return At(row).key;
}

void ListView::SetKey(int row, std::string key)
{
    At(row).key = std::move(key);
}

int ListView::FindKey(const std::string& key) const
{
    // The first exact match wins; SetKey does not refuse a key already in use.
    for (int i = 0; i < Count(); ++i)
        if (rows_[i].key == key)
            return i;
    return -1;
}

void ListView::SetCheckboxes(bool on)
{
    checkboxes_ = on;
    MirrorStyle();
}

bool ListView::Checked(int row) const
{
    return At(row).checked;
}

void ListView::SetChecked(int row, bool checked)
{
    Row& r = At(row);
    if (r.checked == checked)
        return;
    r.checked = checked;
    MirrorState(row);
}

bool ListView::Selected(int row) const
{
    return At(row).selected;
}

void ListView::SetSelected(int row, bool selected)
{
    // Checks the index first, so a bad one raises before any other row loses its selection.
    At(row);
    if (selected && !multiSelect_)
        for (int i = 0; i < Count(); ++i)
            if (i != row && rows_[i].selected) {
                rows_[i].selected = false;
                MirrorState(i);
            }
    rows_[row].selected = selected;
    MirrorState(row);
}

int ListView::SelectedIndex() const
{
    for (int i = 0; i < Count(); ++i)
        if (rows_[i].selected)
            return i;
    return -1;
}

COLORREF ListView::ForeColor(int row) const
{
    return At(row).foreColor;
}

void ListView::SetForeColor(int row, COLORREF colour)
{
    At(row).foreColor = colour;
    // The window is not given the colour: it is made to redraw the row, and Notify supplies the
    // colour during the drawing.
    if (RowInWindow(row))
        ::SendMessageA(Hwnd(), LVM_REDRAWITEMS, row, row);
}

void ListView::SetBackColor(COLORREF colour)
{
    backColor_ = colour;
    MirrorColours();
}

void ListView::SetForeColor(COLORREF colour)
{
    textColor_ = colour;
    MirrorColours();
}

void ListView::SetSmallIcons(std::vector<int> bitmapIds)
{
    // All ids are checked before the old icons are given up, so a missing bitmap changes nothing.
    for (int id : bitmapIds)
        RequireBitmap(id);
    smallIcons_ = std::move(bitmapIds);
    MirrorIcons();
    MirrorRows();
}

int ListView::Icon(int row) const
{
    return At(row).icon;
}

void ListView::SetIcon(int row, int index)
{
    // Any index is accepted; ImageOf turns one outside the icon list into no image.
    At(row).icon = index;
    if (RowInWindow(row))
        MirrorImage(row);
}

void ListView::EnsureVisible(int row)
{
    At(row);
    if (RowInWindow(row))
        ::SendMessageA(Hwnd(), LVM_ENSUREVISIBLE, row, FALSE);
}

void ListView::Sort(int column, bool ascending)
{
    // Whole rows move, taking their key, tick, selection and colour along, and equal texts keep
    // their order. The order is not maintained: a row added later goes to the end.
    std::stable_sort(rows_.begin(), rows_.end(), [&](const Row& a, const Row& b) {
        auto text = [column](const Row& r) {
            return column < static_cast<int>(r.texts.size()) ? r.texts[column] : std::string();
        };
        int c = CompareBlind(text(a), text(b));
        // Equal texts must give false in both directions, as the sort requires a strict order;
        // negating the ascending test for descending would break that.
        return ascending ? c < 0 : c > 0;
    });
    MirrorRows();
}

void ListView::SetFullRowSelect(bool on)
{
    fullRowSelect_ = on;
    MirrorStyle();
}

void ListView::SetGridLines(bool on)
{
    gridLines_ = on;
    MirrorStyle();
}

void ListView::SetHideColumnHeaders(bool on)
{
    hideHeaders_ = on;
    MirrorStyle();
}

void ListView::UserCheck(int row, bool checked)
{
    // SetChecked alone raises no event; ItemCheck is raised here, and only for a real change.
    if (!TakesInput() || Checked(row) == checked)
        return;
    SetChecked(row, checked);
    Fire(ItemCheck, row);
}

void ListView::SetAcceptFiles(bool on)
{
    acceptFiles_ = on;
    if (Hwnd())
        ::DragAcceptFiles(Hwnd(), on);
}

void ListView::UserDropFiles(const std::vector<std::string>& paths)
{
    if (TakesInput() && acceptFiles_ && !paths.empty())
        Fire(FilesDropped, paths);
}

// The list's own window gets the shell's drops, and the rows that wait for
// it before it paints. Its procedure is replaced in the plain way, the list
// found through the window's user data: the common controls' subclassing
// looks its chain up in the window's properties at every message, and under
// Wine each look is a round trip to the server (eight times the cost of a
// row's message in a bulk fill).
LRESULT CALLBACK ListView::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // The user data holds a Control pointer, so it is read back as one before the cast down to
    // ListView.
    auto* list = static_cast<ListView*>(reinterpret_cast<Control*>(::GetWindowLongPtrW(window, GWLP_USERDATA)));
    // The last chance to send waiting rows before they would be missed on screen. During a fill
    // they go on waiting, since FillEnded sends them.
    if (message == WM_PAINT && list->rowsPending_ && !list->Filling())
        list->MirrorRows();
    if (message == WM_DROPFILES) {
        auto drop = reinterpret_cast<HDROP>(wParam);
        std::vector<std::string> paths;
        // Read wide: the ANSI form gives a name the code page lacks by its
        // best fit, another file; such a name comes by its short form, or
        // with "?" in its place when it has none.
        UINT count = ::DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
        for (UINT i = 0; i < count; ++i) {
            // The length returned leaves out the terminating null, which the second call writes: a
            // path of 12 characters needs 13, and the last is dropped afterwards.
            std::wstring path(::DragQueryFileW(drop, i, nullptr, 0) + 1, L'\0');
            ::DragQueryFileW(drop, i, path.data(), static_cast<UINT>(path.size()));
            path.pop_back();
            paths.push_back(foundation::HeldOrShownPath(path));
        }
        ::DragFinish(drop);
        // The paths are copied and the drop is finished before any handler runs.
        CalledBySystem([&] { list->UserDropFiles(paths); });
        return 0;
    }
    return ::CallWindowProcW(list->originalProc_, window, message, wParam, lParam);
}

void ListView::UserSelect(int row)
{
    if (!TakesInput())
        return;
    // The row is selected before the events, so handlers see it. ItemClick comes before Click, as
    // in Notify.
    SetSelected(row, true);
    Fire(ItemClick, row);
    Fire(Click);
}

void ListView::UserColumnClick(int column)
{
    if (TakesInput())
        Fire(ColumnClick, column);
}

ListView::Row& ListView::At(int row)
{
    if (row < 0 || row >= Count())
        RaiseOutOfBounds();
    return rows_[row];
}

const ListView::Row& ListView::At(int row) const
{
    if (row < 0 || row >= Count())
        RaiseOutOfBounds();
    return rows_[row];
}

void ListView::SetVisible(bool visible)
{
    Control::SetVisible(visible);
    // Asked after the base class has changed the visibility, which MirrorRows depends on. If the
    // list is still not on screen, the rows stay pending.
    if (visible && rowsPending_)
        MirrorRows();
}

void ListView::Shown()
{
    if (rowsPending_)
        MirrorRows();
}

ListView::~ListView()
{
    // Done here because a virtual call from the base destructor would no longer reach this class's
    // DestroyHandle.
    DestroyHandle();
}

void ListView::DestroyHandle()
{
    // The list view's own procedure is back before the window goes, so
    // that nothing its window gets from here on (whether it goes now or
    // outlives this list) reaches WindowProc.
    if (Hwnd() && originalProc_)
        ::SetWindowLongPtrW(Hwnd(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(originalProc_));
    // Cleared so that a second call does not put back a procedure belonging to a window already
    // gone.
    originalProc_ = nullptr;
    // The window empties itself as it goes; that is not the rows going.
    mirroring_ = true;
    Control::DestroyHandle();
    mirroring_ = false;
    // No window holds any row now; the next one gets them all from the start.
    inWindow_ = 0;
}

void ListView::FillEnded()
{
    // A pending rebuild sends every row, so it covers the new ones too; otherwise only the rows
    // added during the fill are missing.
    if (rowsPending_)
        MirrorRows();
    else
        AppendRows();
}

void ListView::CreateHandle(HWND parent)
{
    DestroyHandle();
    // The small icons are the list's own (imageList_), not the window's.
    SetHwnd(CreateChild(*this, parent, WC_LISTVIEWA, LVS_REPORT | LVS_SHOWSELALWAYS | LVS_SHAREIMAGELISTS,
                        WS_EX_CLIENTEDGE));
    ::SetWindowLongPtrA(Hwnd(), GWLP_USERDATA, reinterpret_cast<LONG_PTR>(static_cast<Control*>(this)));
    // The user data has to be set before this, because WindowProc finds the list through it from
    // its first message on.
    originalProc_ = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtrW(Hwnd(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&ListView::WindowProc)));
    SetAcceptFiles(acceptFiles_);
    // The rows come last: their ticks need the check box style, their images the icon list and
    // their cells the columns.
    MirrorStyle();
    MirrorColours();
    MirrorIcons();
    MirrorColumns();
    MirrorRows();
}

LRESULT ListView::Notify(const NMHDR& header)
{
    switch (header.code) {
    case LVN_ITEMCHANGED: {
        const auto& change = reinterpret_cast<const NMLISTVIEW&>(header);
        // Skips echoes of our own messages and rows not yet counted in the window. Item -1 stands
        // for all items and has no single row to update.
        if (mirroring_ || change.iItem < 0 || change.iItem >= inWindow_ || !(change.uChanged & LVIF_STATE))
            break;
        Row& row = rows_[change.iItem];
        row.selected = (change.uNewState & LVIS_SELECTED) != 0;
        // The tick is kept as a state image number, 1 for unticked and 2 for ticked. A change from
        // 1 to 2 gives `checked` true; a change of selection alone leaves these bits equal and is
        // passed over.
        if (checkboxes_ && ((change.uNewState ^ change.uOldState) & LVIS_STATEIMAGEMASK)) {
            bool checked = (change.uNewState & LVIS_STATEIMAGEMASK) == INDEXTOSTATEIMAGEMASK(2);
            if (checked != row.checked) {
                row.checked = checked;
                // A handler may add or remove rows, so `row` must not be used after this.
                Fire(ItemCheck, change.iItem);
            }
        }
        break;
    }
    case LVN_DELETEALLITEMS:
        // Emptied through its window from outside (the folder helper
        // library's removethis before a new search): the rows go too.
        if (!mirroring_) {
            rows_.clear();
            rowsPending_ = false;
            inWindow_ = 0;
        }
        break;
    case NM_CLICK: {
        int item = reinterpret_cast<const NMITEMACTIVATE&>(header).iItem;
        // A click on empty space gives item -1 and raises Click alone.
        if (item >= 0 && item < Count())
            Fire(ItemClick, item);
        Fire(Click);
        break;
    }
    case NM_DBLCLK:
        Fire(DblClick);
        break;
    case LVN_COLUMNCLICK:
        Fire(ColumnClick, reinterpret_cast<const NMLISTVIEW&>(header).iSubItem);
        break;
    case NM_CUSTOMDRAW: {
        // Rows with a colour of their own draw their text in it.
        auto& draw = const_cast<NMLVCUSTOMDRAW&>(reinterpret_cast<const NMLVCUSTOMDRAW&>(header));
        // Without this answer the control would not ask about the single rows, and the next stage
        // would never come.
        if (draw.nmcd.dwDrawStage == CDDS_PREPAINT)
            return CDRF_NOTIFYITEMDRAW;
        if (draw.nmcd.dwDrawStage == CDDS_ITEMPREPAINT) {
            auto item = static_cast<int>(draw.nmcd.dwItemSpec);
            if (item >= 0 && item < Count() && rows_[item].foreColor != CLR_DEFAULT)
                draw.clrText = rows_[item].foreColor;
        }
        return CDRF_DODEFAULT;
    }
    }
    return 0;
}

void ListView::MirrorStyle()
{
    if (!Hwnd())
        return;
    LONG_PTR style = ::GetWindowLongPtrA(Hwnd(), GWL_STYLE);
    style = hideHeaders_ ? (style | LVS_NOCOLUMNHEADER) : (style & ~LVS_NOCOLUMNHEADER);
    // The window style says the opposite of multiSelect_: it is set when only one row may be
    // selected.
    style = multiSelect_ ? (style & ~LVS_SINGLESEL) : (style | LVS_SINGLESEL);
    ::SetWindowLongPtrA(Hwnd(), GWL_STYLE, style);
    DWORD ex = (checkboxes_ ? LVS_EX_CHECKBOXES : 0) | (fullRowSelect_ ? LVS_EX_FULLROWSELECT : 0) |
               (gridLines_ ? LVS_EX_GRIDLINES : 0);
    // Turning check boxes on or off changes the rows' state images, and Notify would take that for
    // the user's ticking.
    mirroring_ = true;
    ::SendMessageA(Hwnd(), LVM_SETEXTENDEDLISTVIEWSTYLE,
                   LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES, ex);
    mirroring_ = false;
    // Turning check boxes on clears the marks the control shows.
    for (int i = 0; i < Count(); ++i)
        MirrorState(i);
}

void ListView::MirrorColours()
{
    if (!Hwnd())
        return;
    // CLR_DEFAULT is turned into the system's colour here, and the cells get the same background
    // as the list so that texts do not stand out in boxes.
    COLORREF back = backColor_ == CLR_DEFAULT ? ::GetSysColor(COLOR_WINDOW) : backColor_;
    ::SendMessageA(Hwnd(), LVM_SETBKCOLOR, 0, back);
    ::SendMessageA(Hwnd(), LVM_SETTEXTBKCOLOR, 0, back);
    ::SendMessageA(Hwnd(), LVM_SETTEXTCOLOR, 0,
                   textColor_ == CLR_DEFAULT ? ::GetSysColor(COLOR_WINDOWTEXT) : textColor_);
    ::InvalidateRect(Hwnd(), nullptr, TRUE);
}

void ListView::MirrorIcons()
{
    if (!Hwnd())
        return;
    // The new list is handed to the window before it replaces imageList_, which frees the old one;
    // the other way round the window would hold a destroyed list for a moment. With no icons the
    // window gets null.
    ImageListHandle made;
    if (!smallIcons_.empty()) {
        made.reset(::ImageList_Create(16, 16, ILC_COLOR24, static_cast<int>(smallIcons_.size()), 0));
        for (int id : smallIcons_) {
            // The image list takes a copy, so each bitmap can be freed at the end of its turn. An
            // icon's index is its place in smallIcons_.
            foundation::GdiObject bitmap = LoadBitmapResource(id);
            ::ImageList_Add(made.get(), static_cast<HBITMAP>(bitmap.get()), nullptr);
        }
    }
    ::SendMessageA(Hwnd(), LVM_SETIMAGELIST, LVSIL_SMALL, reinterpret_cast<LPARAM>(made.get()));
    imageList_ = std::move(made);
}

void ListView::MirrorColumns()
{
    if (!Hwnd())
        return;
    // Deletes the first column until the window reports there is none left.
    while (::SendMessageA(Hwnd(), LVM_DELETECOLUMN, 0, 0)) {
    }
    for (int i = 0; i < ColumnCount(); ++i)
        InsertColumn(i);
    MirrorRows();
}

void ListView::InsertColumn(int i)
{
    InsertColumnInto(Hwnd(), i, columns_[i]);
}

void ListView::InsertColumnInto(HWND list, int index, const Column& column)
{
    // The header draws "&" as the underline of the next letter: doubled,
    // "Date & Time" reads as written.
    std::string text;
    for (char c : column.text)
        text += c == '&' ? std::string("&&") : std::string(1, c);
    LVCOLUMNA col{};
    col.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT | LVCF_SUBITEM;
    // The control keeps its first column left-aligned, whatever is asked for it.
    col.fmt = index == 0 ? LVCFMT_LEFT : FormatOf(column.align);
    col.cx = Pixels(column.width);
    col.pszText = text.data();
    col.iSubItem = index;
    ::SendMessageA(list, LVM_INSERTCOLUMNA, index, reinterpret_cast<LPARAM>(&col));
}

// Tells whether changes may be sent to the window now. It is more than a question: with a window
// off screen it sets rowsPending_, so a change not sent is caught up by the next MirrorRows.
// Without a window nothing is marked, as CreateHandle sends everything.
bool ListView::RowsMirrored()
{
    if (!Hwnd())
        return false;
    if (ShownOnScreen() && !rowsPending_)
        return true;
    rowsPending_ = true;
    return false;
}

bool ListView::RowInWindow(int row)
{
    return RowsMirrored() && row < inWindow_;
}

void ListView::MirrorRows()
{
    if (!Hwnd())
        return;
    if (!ShownOnScreen() || Filling()) {
        rowsPending_ = true;
        return;
    }
    // Cleared before AppendRows, which would otherwise find the rows still pending and send none.
    rowsPending_ = false;
    RedrawHeld held(Hwnd());
    // Without this, Notify would take the emptying for one from outside and clear rows_ itself.
    mirroring_ = true;
    ::SendMessageA(Hwnd(), LVM_DELETEALLITEMS, 0, 0);
    inWindow_ = 0;
    mirroring_ = false;
    AppendRows();
}

void ListView::AppendRows()
{
    // Only the tail is sent: with 5 rows in the window and 8 in memory, rows 5, 6 and 7 are
    // inserted.
    if (!RowsMirrored() || inWindow_ == Count())
        return;
    RedrawHeld held(Hwnd(), Count() - inWindow_ > 1);
    mirroring_ = true;
    for (; inWindow_ < Count(); ++inWindow_)
        InsertRow(inWindow_);
    mirroring_ = false;
}

void ListView::InsertRow(int row)
{
    const Row& r = rows_[row];
    LVITEMA item{};
    item.mask = LVIF_TEXT | LVIF_IMAGE | LVIF_STATE;
    item.iItem = row;
    // The structure wants a writable pointer, but inserting only reads the text.
    item.pszText = const_cast<char*>(r.texts[0].c_str());
    item.iImage = ImageOf(r);
    item.stateMask = StateMask();
    item.state = StateOf(r);
    ::SendMessageA(Hwnd(), LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
    if (checkboxes_ && r.checked) {
        // A list with check boxes inserts every row unticked, whatever state
        // it is given: the tick is set on its own.
        LVITEMA tick{};
        tick.stateMask = LVIS_STATEIMAGEMASK;
        tick.state = INDEXTOSTATEIMAGEMASK(2);
        ::SendMessageA(Hwnd(), LVM_SETITEMSTATE, row, reinterpret_cast<LPARAM>(&tick));
    }
    // Stops at the shorter of columns and texts: 3 columns and 5 texts send cells 1 and 2. Empty
    // texts are skipped because a new row's cells are empty already.
    int columns = std::min(ColumnCount(), static_cast<int>(r.texts.size()));
    for (int k = 1; k < columns; ++k) {
        if (r.texts[k].empty())
            continue;
        LVITEMA cell{};
        cell.iSubItem = k;
        cell.pszText = const_cast<char*>(r.texts[k].c_str());
        ::SendMessageA(Hwnd(), LVM_SETITEMTEXTA, row, reinterpret_cast<LPARAM>(&cell));
    }
}

// An index outside the icon list becomes I_IMAGENONE, so a row whose icon is gone after
// SetSmallIcons shows none.
int ListView::ImageOf(const Row& r) const
{
    return r.icon >= 0 && r.icon < static_cast<int>(smallIcons_.size()) ? r.icon : I_IMAGENONE;
}

// Names the bits that StateOf fills. Without check boxes the state image bits are left out, so the
// window's own are not touched.
UINT ListView::StateMask() const
{
    return checkboxes_ ? LVIS_STATEIMAGEMASK | LVIS_SELECTED : LVIS_SELECTED;
}

UINT ListView::StateOf(const Row& r) const
{
    return (checkboxes_ ? INDEXTOSTATEIMAGEMASK(r.checked ? 2 : 1) : 0) | (r.selected ? LVIS_SELECTED : 0);
}

void ListView::MirrorRow(int row)
{
    if (!RowInWindow(row))
        return;
    mirroring_ = true;
    const Row& r = rows_[row];
    int columns = std::max(1, ColumnCount());
    for (int k = 0; k < columns; ++k) {
        LVITEMA item{};
        item.iSubItem = k;
        // Empty texts are sent too, unlike in InsertRow, because the cell may still show an older
        // one.
        std::string text = k < static_cast<int>(r.texts.size()) ? r.texts[k] : std::string();
        item.pszText = const_cast<char*>(text.c_str());
        ::SendMessageA(Hwnd(), LVM_SETITEMTEXTA, row, reinterpret_cast<LPARAM>(&item));
    }
    // mirroring_ is a plain flag, not a count: MirrorState below sets and clears it itself, so it
    // must not be relied on across that call.
    mirroring_ = false;
    MirrorImage(row);
    MirrorState(row);
}

void ListView::MirrorState(int row)
{
    if (!RowInWindow(row))
        return;
    LVITEMA state{};
    state.stateMask = StateMask();
    state.state = StateOf(rows_[row]);
    mirroring_ = true;
    ::SendMessageA(Hwnd(), LVM_SETITEMSTATE, row, reinterpret_cast<LPARAM>(&state));
    mirroring_ = false;
}

void ListView::MirrorCell(int row, int k)
{
    // Text 0 is the row's own and is sent even without columns. texts[k] must exist, which
    // SetSubItem ensures by growing the row first.
    if (!RowInWindow(row) || k >= std::max(1, ColumnCount()))
        return;
    mirroring_ = true;
    LVITEMA item{};
    item.iSubItem = k;
    item.pszText = const_cast<char*>(rows_[row].texts[k].c_str());
    ::SendMessageA(Hwnd(), LVM_SETITEMTEXTA, row, reinterpret_cast<LPARAM>(&item));
    mirroring_ = false;
}

// Does not check that the window holds the row; the callers ask RowInWindow first.
void ListView::MirrorImage(int row)
{
    LVITEMA image{};
    image.mask = LVIF_IMAGE;
    image.iItem = row;
    image.iImage = ImageOf(rows_[row]);
    ::SendMessageA(Hwnd(), LVM_SETITEMA, 0, reinterpret_cast<LPARAM>(&image));
}

}  // namespace ui
