/*
 * Runs the main window on top of CSkinDialog. OnInitDialog makes the start-up checks, binds the
 * profile library, sets the skin and fills the list from ReadProfiles; after that OnMessage hands
 * mouse, colour, paint and command messages to the handlers and passes those it does not list to
 * the base class. Deletion takes its arguments from the text of the selected row, so the list
 * control is the only place where the profiles are kept. The brush and the label font are made on
 * first use and released at WM_DESTROY.
 */
#include "LomarinDialog.h"

#include <commctrl.h>
#include <windowsx.h>

#include "ProfileList.h"
#include "Resource.h"

namespace lomarin {
namespace {

constexpr COLORREF kBody = RGB(189, 56, 0);
constexpr COLORREF kYellow = RGB(240, 220, 0);

constexpr RECT kCloseButton{566, 12, 584, 29};
constexpr RECT kMinimizeButton{538, 12, 556, 29};

POINT ClientPoint(LPARAM lParam)
{
    // These macros keep the sign: with the mouse captured, a point left of the window can have x =
    // -1, which LOWORD would turn into 65535.
    return {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
}

// The About dialog (template 100): the program's name and version, ended
// by its OK button, Enter or Escape.
class CAboutDlg {
public:
    static INT_PTR DoModal(HINSTANCE resources, HWND owner)
    {
        return DialogBoxParamA(resources, MAKEINTRESOURCEA(IDD_ABOUTBOX), owner, Procedure, 0);
    }

private:
    static INT_PTR CALLBACK Procedure(HWND about, UINT message, WPARAM wParam, LPARAM)
    {
        if (message == WM_INITDIALOG)
            return TRUE;
        if (message == WM_COMMAND && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)) {
            EndDialog(about, LOWORD(wParam));
            return TRUE;
        }
        return FALSE;
    }
};

}  // namespace

CLomarinDlg::CLomarinDlg(HINSTANCE resources, Surroundings surroundings)
    : CSkinDialog(resources, IDD_LOMARIN),
      surroundings_(std::move(surroundings)),
      m_hIcon(LoadIconA(resources, MAKEINTRESOURCEA(IDR_MAINFRAME)))
{
    // The list-view class has to be registered before the template becomes a window, since a
    // dialog holding a control of an unknown class is not created.
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_LISTVIEW_CLASSES};
    InitCommonControlsEx(&controls);
}

CLomarinDlg::~CLomarinDlg()
{
    // Called here and not left to the base destructor, because WM_DESTROY must still reach this
    // class's OnMessage while its members exist.
    Destroy();
}

BOOL CLomarinDlg::OnInitDialog()
{
    m_list.Attach(GetDlgItem(Window(), IDC_PROFILES));
    buttons_.SetRectangles(kCloseButton, kMinimizeButton);

    // When the claim fails the whole process ends with code 0, before the library is loaded or a
    // folder is measured.
    if (!surroundings_.claimOnlyCopy())
        ExitProcess(0);

    if (IsWindows9xFamily(surroundings_.version())) {
        surroundings_.boxes->Show(Window(), "Sorry!It Only Runs On Win32 Platforms", MB_OK);
        // End only marks the dialog as finished, so the function has to return as well. profiles_
        // stays empty and the list unfilled, and Create sees ended_ and gives its caller no
        // window.
        End(IDOK);
        return TRUE;
    }

    profiles_.emplace(surroundings_.profileLibrary);

    AddAboutItem();
    SendMessageA(Window(), WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(m_hIcon));
    SendMessageA(Window(), WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(m_hIcon));

    SetBitmap(IDB_BACKGROUND);
    // The folders are measured on this thread, so OnInitDialog does not return until every size is
    // known.
    FillProfileList();
    m_list.SetFullRowSelect();
    return TRUE;
}

void CLomarinDlg::AddAboutItem()
{
    // FALSE asks for this window's own copy of the system menu, which may be changed.
    HMENU menu = GetSystemMenu(Window(), FALSE);
    char about[256] = {};
    LoadStringA(Resources(), IDS_ABOUTBOX, about, sizeof about);
    // Checked before the separator goes in, so that a missing text does not leave a separator with
    // nothing under it.
    if (!menu || about[0] == '\0')
        return;
    AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenuA(menu, MF_STRING, IDM_ABOUTBOX, about);
}

void CLomarinDlg::FillProfileList()
{
    m_list.ClearList();
    m_list.SetColours(kBody, kYellow);
    m_list.AddColumn("Name                              ", 0);
    m_list.AddColumn("GROUP/DOMAIN        ", 1);
    m_list.AddColumn("ID", 2);
    m_list.AddColumn("SIZE", 3);
    // These widths replace the ones AddColumn measured from the header texts.
    const int widths[] = {300, 100, 300, 100};
    for (int i = 0; i < 4; ++i)
        m_list.SetColumnWidth(i, widths[i]);

    ProfileListView::Filling filling(m_list);
    for (const ProfileRow& profile : ReadProfiles()) {
        // The count before the insertion is the index of the new last row. Column 0 has to come
        // first, as it creates the row whose other cells are then set.
        int row = m_list.RowCount();
        m_list.SetListItem(row, 0, profile.path);
        m_list.SetListItem(row, 1, profile.domain);
        m_list.SetListItem(row, 2, profile.id);
        m_list.SetListItem(row, 3, profile.size);
    }
}

void CLomarinDlg::OnDeleteProfile()
{
    int row = m_list.SelectedRow();
    // Column 2 is the identifier and column 0 the folder. ReadProfiles leaves the identifier empty
    // when it is not valid, and such a row, like no selection (-1), ends the function without a
    // message.
    std::string id = row < 0 ? std::string() : m_list.Text(row, 2);
    std::string path = row < 0 ? std::string() : m_list.Text(row, 0);
    if (id.empty())
        return;

    MessageBoxes& boxes = *surroundings_.boxes;
    if (boxes.Show(Window(), "Deleting this profile could cause information loss. Do you really want to delete the Profile",
                   MB_YESNO) != IDYES)
        return;

    char computer[1024] = {};
    DWORD size = sizeof computer;
    GetComputerNameA(computer, &size);

    // profiles_ is empty if the start-up stopped early. The row goes only after a successful
    // deletion, which keeps the list in step without measuring all folders again.
    if (profiles_ && profiles_->Delete(id, path, computer)) {
        boxes.Show(Window(), "The User Profile Deleted Successfully", MB_OK);
        m_list.DeleteRow(row);
    } else {
        boxes.Show(Window(), "Couldn't delete the selected user profile due to an internal error.", MB_OK);
    }
}

void CLomarinDlg::OnLButtonDown(POINT p)
{
    // A press posted as if on the caption makes Windows move the window, although the click fell
    // in the client area.
    if (buttons_.Pressed(p) == TitleButtons::Press::Drag)
        PostMessageA(Window(), WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(p.x, p.y));
}

void CLomarinDlg::OnLButtonUp(POINT p)
{
    switch (buttons_.Released(p)) {
    case TitleButtons::Release::Minimize:
        ShowWindow(Window(), SW_MINIMIZE);
        SetWindowTextA(Window(), kMinimizedTitle);
        break;
    case TitleButtons::Release::Close:
        // RunModal returns IDCANCEL for this button, but IDOK for the cancel control handled by
        // OnCancelButton.
        End(IDCANCEL);
        break;
    case TitleButtons::Release::Nothing:
        break;
    }
}

void CLomarinDlg::OnMouseMove(POINT p)
{
    // Without capture, WM_SETCURSOR comes before each mouse move and can restore the usual cursor,
    // so the hand is set again every time and needs no reset.
    if (buttons_.IsHot(p))
        SetCursor(LoadCursorA(Resources(), MAKEINTRESOURCEA(IDC_HANDCURSOR)));
}

HBRUSH CLomarinDlg::OnCtlColor(HDC dc, HWND control)
{
    // WM_CTLCOLORDLG passes the dialog itself as the control; it must not be taken for a label.
    if (control != Window() && GetDlgCtrlID(control) == static_cast<int>(IDC_STATIC)) {
        if (!m_fontLabel) {
            m_fontLabel.reset(CreateFontA(15, 0, 0, 0, 900, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                                          CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, "Tahoma"));
            // Some static controls select their own font after asking for
            // their colours: the label gets the font as its own as well.
            SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(m_fontLabel.get()), FALSE);
            // WM_SETFONT was sent with FALSE, which asks for no redraw.
            InvalidateRect(control, nullptr, TRUE);
        }
        SelectObject(dc, m_fontLabel.get());
    }
    SetTextColor(dc, kYellow);
    SetBkColor(dc, kBody);
    // Windows does not delete the brush it is given, so one serves all requests and stays owned by
    // the member.
    if (!m_brushBack)
        m_brushBack.reset(CreateSolidBrush(kBody));
    return static_cast<HBRUSH>(m_brushBack.get());
}

bool CLomarinDlg::OnSysCommand(WPARAM command)
{
    // Windows uses the low four bits itself: 0x0012 & 0xFFF0 is 0x0010, still the About item.
    if ((command & 0xFFF0) != IDM_ABOUTBOX)
        return false;
    CAboutDlg::DoModal(Resources(), Window());
    return true;
}

bool CLomarinDlg::OnPaint()
{
    // Leaving before PaintScope keeps the update area for the default painting.
    if (!IsIconic(Window()))
        return false;
    foundation::PaintScope paint(Window());
    SendMessageA(Window(), WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(paint.get()), 0);
    RECT client;
    GetClientRect(Window(), &client);
    // Centres the icon, rounding up: a client 37 wide and an icon of 32 give (37 - 32 + 1) / 2 =
    // 3.
    int x = (client.right - GetSystemMetrics(SM_CXICON) + 1) / 2;
    int y = (client.bottom - GetSystemMetrics(SM_CYICON) + 1) / 2;
    DrawIcon(paint.get(), x, y, m_hIcon);
    return true;
}

std::optional<INT_PTR> CLomarinDlg::OnMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_LBUTTONDOWN:
        OnLButtonDown(ClientPoint(lParam));
        break;
    case WM_LBUTTONUP:
        OnLButtonUp(ClientPoint(lParam));
        return std::nullopt;
    case WM_MOUSEMOVE:
        OnMouseMove(ClientPoint(lParam));
        return std::nullopt;
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLORSCROLLBAR:
        // For the colour messages and WM_QUERYDRAGICON a dialog procedure returns the handle
        // itself, not through DWLP_MSGRESULT.
        return reinterpret_cast<INT_PTR>(OnCtlColor(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam)));
    case WM_SYSCOMMAND:
        if (OnSysCommand(wParam))
            return TRUE;
        return std::nullopt;
    case WM_PAINT:
        if (OnPaint())
            return TRUE;
        return std::nullopt;
    case WM_QUERYDRAGICON:
        return reinterpret_cast<INT_PTR>(m_hIcon);
    case WM_COMMAND:
        // STN_CLICKED is 0, so the control id is what tells these commands apart.
        if (HIWORD(wParam) == STN_CLICKED && LOWORD(wParam) == IDC_DELETEPROFILE) {
            OnDeleteProfile();
            return TRUE;
        }
        if (HIWORD(wParam) == STN_CLICKED && LOWORD(wParam) == IDC_CANCELBUTTON) {
            OnCancelButton();
            return TRUE;
        }
        break;
    case WM_DESTROY:
        // OnCtlColor tests both members for null, so a later colour request would make them again.
        m_brushBack.reset();
        m_fontLabel.reset();
        break;
    }
    return CSkinDialog::OnMessage(message, wParam, lParam);
}

}  // namespace lomarin
