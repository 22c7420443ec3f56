// The history cleaner on the display: its panels cover the exclusion list,
// and a search's results are in the list's own window. The pictures are
// saved as history-cleaner-*.bmp for people to look at.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include "HistoryCleanerFixture.h"
#include "support/PostedInput.h"
#include "support/Screenshots.h"
#include "ui/Pump.h"
#include "ui/Colours.h"

using namespace cleaner;

namespace {

struct Shown : HistoryCleanerFixture {
    Shown()
    {
        driver.realWindows = true;
        SetCursorPos(0, 0);
    }

    // The window's client area as it is drawn now, saved as `file`.
    std::vector<COLORREF> Picture(HWND window, const std::string& file)
    {
        RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        for (int i = 0; i < 20; ++i) {
            MSG msg;
            while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
                TranslateMessage(&msg);
                DispatchMessageA(&msg);
            }
            Sleep(10);
        }
        GetClientRect(window, &client);
        HDC dc = GetDC(window);
        std::vector<COLORREF> pixels = support::ReadPixels(dc, client);
        ReleaseDC(window, dc);
        support::SaveBitmap(file, client.right, client.bottom, pixels);
        return pixels;
    }
    COLORREF At(const std::vector<COLORREF>& pixels, int xTwips, int yTwips) const
    {
        return pixels[static_cast<size_t>(yTwips / 15) * client.right + xTwips / 15];
    }

    RECT client{};
};

std::string ItemText(HWND list, int row, int column)
{
    char text[MAX_PATH] = {};
    LVITEMA item{};
    item.iSubItem = column;
    item.pszText = text;
    item.cchTextMax = sizeof text;
    SendMessageA(list, LVM_GETITEMTEXTA, row, reinterpret_cast<LPARAM>(&item));
    return text;
}

TEST_F(Shown, ResultsInARealWindow)
{
    cleanertest::Put(e.Root(), "SETUPLOG.TXT", std::string(1536, 'x'));
    cleanertest::Put(e.Root(), "old.bak", "x");
    cleanertest::Put(e.Root(), "Sub\\~wrl.tmp", std::string(2048, 'x'));
    FrmFilesDelete& window = WindowSearchingE();
    window.Show();
    ASSERT_TRUE(window.Hwnd());
    ASSERT_EQ(client.right, 0);

    // The type panel lies over the exclusion list, in the frames' colour.
    std::vector<COLORREF> types = Picture(window.Hwnd(), "history-cleaner-types.bmp");
    EXPECT_EQ(client.right, 9030 / 15);
    EXPECT_EQ(client.bottom, 6015 / 15);
    EXPECT_EQ(At(types, 360 + 7000, 1680 + 2000), ui::kBackColour);

    window.imgsearch.UserClick();
    std::vector<COLORREF> results = Picture(window.Hwnd(), "history-cleaner-results.bmp");
    HWND list = window.ListView1.Hwnd();
    ASSERT_TRUE(list);
    EXPECT_TRUE(IsWindowVisible(list));
    ASSERT_EQ(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0), 3);
    // The rows are the found files themselves; none can be edited.
    EXPECT_EQ(GetWindowLongPtrA(list, GWL_STYLE) & LVS_EDITLABELS, 0);
    EXPECT_EQ(SendMessageA(list, LVM_EDITLABELA, 0, 0), 0);
    // Sorted by name as list views compare: "~" before the letters.
    EXPECT_EQ(ItemText(list, 0, 0), "~wrl.tmp");
    EXPECT_EQ(ItemText(list, 0, 1), "E:\\Sub\\");
    EXPECT_EQ(ItemText(list, 1, 0), "old.bak");
    EXPECT_EQ(ItemText(list, 2, 0), "SETUPLOG.TXT");
    EXPECT_EQ(ItemText(list, 2, 1), "E:\\");
    EXPECT_EQ(ItemText(list, 2, 2), window.found.At(2).sizeText);
    // The list's white body where the panels were.
    EXPECT_EQ(At(results, 360 + 7000, 1680 + 2000), RGB(255, 255, 255));

    window.imgdrives.UserClick();
    std::vector<COLORREF> drives = Picture(window.Hwnd(), "history-cleaner-drives.bmp");
    EXPECT_EQ(At(drives, 360 + 7000, 1560 + 2000), ui::kBackColour);
    EXPECT_TRUE(IsWindowVisible(window.Check3(2).Hwnd()));
    EXPECT_FALSE(IsWindowVisible(window.Check3(3).Hwnd()));
    EXPECT_FALSE(IsWindowVisible(list));
    window.Unload();
}

// Exit clicked while the deletion runs waits for its end: every file goes,
// the summary is shown over the window, still there with its rows, and the
// window closes afterwards.
TEST_F(Shown, ExitDuringTheDeletionWaitsForItsEnd)
{
    for (const char* name : {"a.tmp", "b.bak", "c.old"})
        cleanertest::Put(e.Root(), name);
    FrmFilesDelete& window = WindowSearchingE();
    window.Show();
    ASSERT_TRUE(window.Hwnd());
    window.imgsearch.UserClick();
    ASSERT_EQ(window.found.Count(), 3);
    bool shownOverTheWindow = false;
    driver.OnBox([&](const support::RecordedBox&) {
        shownOverTheWindow = ui::LoadedInstance<FrmFilesDelete>() == &window && IsWindowVisible(window.Hwnd()) &&
                             window.found.Count() == 3;
    });
    int yields = driver.Yields();
    support::PostClick(window, window.imgexit);

    window.imgdelete.UserClick();

    EXPECT_EQ(driver.Yields(), yields);
    EXPECT_TRUE(shownOverTheWindow);
    EXPECT_TRUE(cleanertest::FilesBelow(e.Root()).empty());
    ASSERT_EQ(driver.Boxes().size(), 1u);
    EXPECT_EQ(driver.Boxes()[0].caption, "History Cleaner");
    EXPECT_EQ(ui::LoadedInstance<FrmFilesDelete>(), &window);
    ui::DispatchWaiting();
    EXPECT_EQ(ui::LoadedInstance<FrmFilesDelete>(), nullptr);
    EXPECT_EQ(driver.Boxes().size(), 1u);
}

}  // namespace
