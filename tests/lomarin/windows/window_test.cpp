/*
 * Runs the dialog inside the test process and checks its list, its painted buttons, the ways to
 * end it, its refusal of old systems, and its menu and icons, then the resources linked into the
 * test executable. The tests act on a TestDialog through window messages and read the outcome from
 * the window, from the recorded message boxes and from the dialog object's Ended and Result. A
 * sent message has been handled when the call returns, whereas a posted one needs a Pump before
 * its effect is checked. Cases that may end or minimize the window build a new dialog for each
 * round.
 */
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <functional>

#include "LomarinTesting.h"
#include "TestDialog.h"

namespace {

using namespace lomarin_tests;

// Packs a client point as mouse messages carry it, x in the low word and y in the high word: (570,
// 20) becomes 0x0014023A.
LPARAM At(int x, int y)
{
    return MAKELPARAM(x, y);
}

// Presses and releases on the window; returns how many drags they started
// (a drag is the posted non-client press on the caption, taken off the
// queue here so that no real move loop runs).
int Mouse(HWND window, const std::vector<std::pair<UINT, POINT>>& steps)
{
    int drags = 0;
    for (auto [message, p] : steps) {
        // Sent, so that the handler has finished, and has posted its drag if it starts one, before
        // the queue is searched.
        SendMessageA(window, message, message == WM_LBUTTONDOWN ? MK_LBUTTON : 0, At(p.x, p.y));
        MSG msg;
        // The filter takes this one message and leaves the others queued. The loop also counts a
        // drag that was posted twice.
        while (PeekMessageA(&msg, window, WM_NCLBUTTONDOWN, WM_NCLBUTTONDOWN, PM_REMOVE)) {
            EXPECT_EQ(msg.wParam, static_cast<WPARAM>(HTCAPTION));
            ++drags;
        }
    }
    return drags;
}

TEST(Window, ListHasItsColumnsAndColours)
{
    TestDialog dialog;
    HWND list = dialog.List();
    // The blanks at the end of a header belong to its text and are compared exactly.
    struct Column {
        const char* header;
        int width;
        int format;
    } columns[] = {
        {"Name                              ", 300, LVCFMT_LEFT},
        {"GROUP/DOMAIN        ", 100, LVCFMT_RIGHT},
        {"ID", 300, LVCFMT_RIGHT},
        {"SIZE", 100, LVCFMT_RIGHT},
    };
    HWND header = reinterpret_cast<HWND>(SendMessageA(list, LVM_GETHEADER, 0, 0));
    ASSERT_EQ(SendMessageA(header, HDM_GETITEMCOUNT, 0, 0), 4);
    for (int i = 0; i < 4; ++i) {
        char text[64] = {};
        LVCOLUMNA column{};
        // The list fills in just the fields named in the mask, and copies the text into the buffer
        // given by pszText and cchTextMax.
        column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT | LVCF_SUBITEM;
        column.pszText = text;
        column.cchTextMax = sizeof text;
        ASSERT_TRUE(SendMessageA(list, LVM_GETCOLUMNA, i, reinterpret_cast<LPARAM>(&column)));
        EXPECT_STREQ(text, columns[i].header);
        EXPECT_EQ(column.cx, columns[i].width) << i;
        // The mask drops the other format bits, such as those for images, and leaves the
        // alignment.
        EXPECT_EQ(column.fmt & LVCFMT_JUSTIFYMASK, columns[i].format) << i;
        EXPECT_EQ(column.iSubItem, i);
    }
    EXPECT_EQ(SendMessageA(list, LVM_GETBKCOLOR, 0, 0), RGB(189, 56, 0));
    EXPECT_EQ(SendMessageA(list, LVM_GETTEXTBKCOLOR, 0, 0), RGB(189, 56, 0));
    EXPECT_EQ(SendMessageA(list, LVM_GETTEXTCOLOR, 0, 0), RGB(240, 220, 0));
    EXPECT_TRUE(SendMessageA(list, LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0) & LVS_EX_FULLROWSELECT);
    LONG style = GetWindowLongA(list, GWL_STYLE);
    // The view types are numbers within the mask, not separate flags, so the masked value is
    // compared as a whole.
    EXPECT_EQ(style & LVS_TYPEMASK, LVS_REPORT);
    EXPECT_TRUE(style & LVS_SINGLESEL);
}

// A press on a button marks it, and a release on the same button acts; a press elsewhere starts a
// drag. The cases fix the edges: close covers x 566 to 583 and y 12 to 28, and minimize begins at
// x 538. In "background press clears the mark" the second press, at (300, 300), starts one drag
// and forgets the first, so the release at (570, 20) closes nothing. In "the mark stays after a
// release" the release at (10, 380) forgets nothing, so the next one, on the button, still closes.
TEST(Window, PaintedButtonsActOnPressAndReleaseInside)
{
    using Steps = std::vector<std::pair<UINT, POINT>>;
    const UINT down = WM_LBUTTONDOWN, up = WM_LBUTTONUP;
    struct Case {
        const char* name;
        Steps steps;
        bool closes;
        bool minimizes;
        int drags;
    } cases[] = {
        {"close at its top-left corner", {{down, {566, 12}}, {up, {566, 12}}}, true, false, 0},
        {"close at its last pixel", {{down, {583, 28}}, {up, {583, 28}}}, true, false, 0},
        {"right edge is outside", {{down, {584, 12}}, {up, {584, 12}}}, false, false, 1},
        {"bottom edge is outside", {{down, {566, 29}}, {up, {566, 29}}}, false, false, 1},
        {"close released outside", {{down, {570, 20}}, {up, {300, 300}}}, false, false, 0},
        {"background press clears the mark", {{down, {570, 20}}, {down, {300, 300}}, {up, {570, 20}}}, false, false, 1},
        {"close released on minimize", {{down, {570, 20}}, {up, {545, 20}}}, false, false, 0},
        {"minimize released on close", {{down, {545, 20}}, {up, {570, 20}}}, false, false, 0},
        {"left of minimize drags", {{down, {537, 20}}, {up, {537, 20}}}, false, false, 1},
        {"minimize", {{down, {538, 12}}, {up, {555, 28}}}, false, true, 0},
        {"the mark stays after a release", {{down, {570, 20}}, {up, {10, 380}}, {up, {570, 20}}}, true, false, 0},
    };
    for (const Case& c : cases) {
        TestDialog dialog;
        ASSERT_TRUE(dialog.window) << c.name;
        EXPECT_EQ(Mouse(dialog.window, c.steps), c.drags) << c.name;
        EXPECT_EQ(dialog.dialog.Ended(), c.closes) << c.name;
        // The painted close button ends the dialog with IDCANCEL, unlike the Cancel picture, which
        // gives IDOK.
        if (c.closes) {
            EXPECT_EQ(dialog.dialog.Result(), IDCANCEL) << c.name;
        }
        EXPECT_EQ(IsIconic(dialog.window) != FALSE, c.minimizes) << c.name;
        char title[64] = {};
        GetWindowTextA(dialog.window, title, sizeof title);
        // The title is empty until the window is minimized.
        EXPECT_STREQ(title, c.minimizes ? "Brindoll User Profiles" : "") << c.name;
    }
}

TEST(Window, TitleStaysAfterRestore)
{
    TestDialog dialog;
    Mouse(dialog.window, {{WM_LBUTTONDOWN, {545, 20}}, {WM_LBUTTONUP, {545, 20}}});
    ASSERT_TRUE(IsIconic(dialog.window));
    ShowWindow(dialog.window, SW_RESTORE);
    Pump(dialog.window);
    EXPECT_FALSE(IsIconic(dialog.window));
    char title[64] = {};
    GetWindowTextA(dialog.window, title, sizeof title);
    EXPECT_STREQ(title, "Brindoll User Profiles");
}

TEST(Window, HandOverThePaintedButtonsOnly)
{
    TestDialog dialog;
    // The comparison by handle below relies on LoadCursorA giving the same shared handle each time
    // a resource is loaded.
    HCURSOR hand = LoadCursorA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(132));
    ASSERT_TRUE(hand);
    struct Case {
        POINT p;
        bool hand;
    } cases[] = {{{570, 20}, true}, {{540, 14}, true}, {{300, 300}, false}, {{584, 20}, false}, {{560, 20}, false}};
    for (const Case& c : cases) {
        // Without this reset, the hand set by an earlier case would still be there when a point
        // outside the buttons is tried. Of those points, (584, 20) is one pixel right of close and
        // (560, 20) lies in the gap between the two buttons.
        SetCursor(LoadCursor(nullptr, IDC_ARROW));
        SendMessageA(dialog.window, WM_MOUSEMOVE, 0, At(c.p.x, c.p.y));
        EXPECT_EQ(GetCursor() == hand, c.hand) << c.p.x << "," << c.p.y;
    }
}

TEST(Window, EndsWithEnterEscapeAndTheCancelPicture)
{
    struct Case {
        const char* name;
        std::function<void(TestDialog&)> act;
        INT_PTR result;
    } cases[] = {
        {"Escape", [](TestDialog& d) { PostMessageA(d.List(), WM_KEYDOWN, VK_ESCAPE, 0); }, IDCANCEL},
        {"Enter", [](TestDialog& d) { PostMessageA(d.List(), WM_KEYDOWN, VK_RETURN, 0); }, IDOK},
        {"Cancel picture", [](TestDialog& d) { d.Click(1004); }, IDOK},
    };
    for (const Case& c : cases) {
        TestDialog dialog;
        // The keys are posted to the list, so it gets the focus first, as when a user presses them
        // there.
        SetFocus(dialog.List());
        c.act(dialog);
        Pump(dialog.window);
        EXPECT_TRUE(dialog.dialog.Ended()) << c.name;
        EXPECT_EQ(dialog.dialog.Result(), c.result) << c.name;
        // None of the three ways out may ask or report anything in a message box.
        EXPECT_TRUE(dialog.boxes.Shown().empty()) << c.name;
    }
}

// The low byte of the version is the major number, the next byte the minor one, and the top bit
// marks the systems not based on NT. 0xC0000A04 is thus 4.10 with the top bit set and is refused.
// 0xC0000003 has that bit too, but major 3, and is let through, so the bit alone does not decide.
TEST(Window, RefusesTheWindows9xFamily)
{
    struct Case {
        DWORD version;
        bool refused;
    } cases[] = {
        {0xC0000A04, true},   // Windows 98
        {0xC0005A04, true},   // Windows Me
        {0xC0000003, false},  // Win32s on 3.x
        {0x1DB10106, false},  // Windows 7
    };
    for (const Case& c : cases) {
        TestDialog dialog(StandInLibrary(), c.version);
        // A refusal happens while the dialog is being created: there is no window afterwards, and
        // the dialog has already ended.
        EXPECT_EQ(dialog.window == nullptr, c.refused) << std::hex << c.version;
        EXPECT_EQ(dialog.dialog.Ended(), c.refused);
        if (c.refused) {
            // An ASSERT, because the lines below read the first box.
            ASSERT_EQ(dialog.boxes.Shown().size(), 1u);
            EXPECT_EQ(dialog.boxes.Shown()[0].text, "Sorry!It Only Runs On Win32 Platforms");
            EXPECT_EQ(dialog.boxes.Shown()[0].type, static_cast<UINT>(MB_OK));
            EXPECT_EQ(dialog.dialog.Result(), IDOK);
        } else {
            EXPECT_TRUE(dialog.boxes.Shown().empty());
        }
    }
}

TEST(Window, SystemMenuHasTheAboutItemAndIconsAreSet)
{
    TestDialog dialog;
    // A popup without WS_SYSMENU may have no system menu (Wine gives none);
    // when it has one, the About item ends it.
    if (HMENU menu = GetSystemMenu(dialog.window, FALSE)) {
        int last = GetMenuItemCount(menu) - 1;
        char text[64] = {};
        GetMenuStringA(menu, last, text, sizeof text, MF_BYPOSITION);
        EXPECT_STREQ(text, "&About lomarin...");
        // WM_SYSCOMMAND uses the low four bits of an id internally, so an item's own id must leave
        // them clear, as 0x10 does.
        EXPECT_EQ(GetMenuItemID(menu, last), 0x10u);
        EXPECT_EQ(GetMenuState(menu, last - 1, MF_BYPOSITION) & MF_SEPARATOR, static_cast<UINT>(MF_SEPARATOR));
    }

    HICON icon = reinterpret_cast<HICON>(SendMessageA(dialog.window, WM_GETICON, ICON_BIG, 0));
    EXPECT_TRUE(icon);
    // One icon handle serves as the big, the small and the drag icon.
    EXPECT_EQ(reinterpret_cast<HICON>(SendMessageA(dialog.window, WM_GETICON, ICON_SMALL, 0)), icon);
    EXPECT_EQ(reinterpret_cast<HICON>(SendMessageA(dialog.window, WM_QUERYDRAGICON, 0, 0)), icon);
}

}  // namespace

namespace {

TEST(Resources, PicturesIconAndPointerHaveTheirSizes)
{
    HINSTANCE self = GetModuleHandleA(nullptr);
    struct Case {
        int id;
        int width, height;
    } bitmaps[] = {{129, 600, 400}, {130, 91, 27}, {131, 91, 27}};
    for (const Case& c : bitmaps) {
        // LR_CREATEDIBSECTION keeps the bitmap's own colour depth. Without it the bitmap would be
        // converted to the display's format, and the check for 24 bits would test the display.
        HBITMAP bitmap = static_cast<HBITMAP>(LoadImageA(self, MAKEINTRESOURCEA(c.id), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
        ASSERT_TRUE(bitmap) << c.id;
        BITMAP info;
        GetObjectA(bitmap, sizeof info, &info);
        EXPECT_EQ(info.bmWidth, c.width) << c.id;
        EXPECT_EQ(info.bmHeight, c.height) << c.id;
        EXPECT_EQ(info.bmBitsPixel, 24) << c.id;
        DeleteObject(bitmap);
    }
    for (int size : {32, 16}) {
        HICON icon = static_cast<HICON>(LoadImageA(self, MAKEINTRESOURCEA(128), IMAGE_ICON, size, size, 0));
        EXPECT_TRUE(icon) << size;
        // Icons loaded without LR_SHARED belong to the caller. The pointer below comes from
        // LoadCursorA, is shared and must not be destroyed.
        DestroyIcon(icon);
    }
    HCURSOR hand = LoadCursorA(self, MAKEINTRESOURCEA(132));
    ICONINFO info{};
    ASSERT_TRUE(GetIconInfo(hand, &info));
    EXPECT_EQ(info.xHotspot, 5u);
    EXPECT_EQ(info.yHotspot, 0u);
    // GetIconInfo makes new bitmaps that the caller has to delete; a black and white pointer has
    // no colour bitmap.
    DeleteObject(info.hbmMask);
    if (info.hbmColor)
        DeleteObject(info.hbmColor);

    char about[64] = {};
    LoadStringA(self, 101, about, sizeof about);
    EXPECT_STREQ(about, "&About lomarin...");
}

}  // namespace
