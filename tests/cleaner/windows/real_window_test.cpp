// The history cleaner on the display: its panels cover the exclusion list,
// a search's results are in the list's own window, and Search and Delete
// touch no file but those listed; the exclusion list shows every entry of
// vb.log. The pictures are saved as history-cleaner-*.bmp for people to look
// at.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <map>
#include <set>

#include "HistoryCleanerFixture.h"
#include "cleaner/Deletion.h"
#include "cleaner/JunkTable.h"
#include "support/Links.h"
#include "support/ListViewTexts.h"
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
    EXPECT_EQ(support::ListViewText(list, 0, 0), "~wrl.tmp");
    EXPECT_EQ(support::ListViewText(list, 0, 1), "E:\\Sub\\");
    EXPECT_EQ(support::ListViewText(list, 1, 0), "old.bak");
    EXPECT_EQ(support::ListViewText(list, 2, 0), "SETUPLOG.TXT");
    EXPECT_EQ(support::ListViewText(list, 2, 1), "E:\\");
    EXPECT_EQ(support::ListViewText(list, 2, 2), window.found.At(2).sizeText);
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

// A control the user sees: its window is visible and is what lies on the
// screen at its centre (not clipped away by its frame, nor covered).
bool OnTheScreen(const ui::Control& control)
{
    HWND hwnd = control.Hwnd();
    if (!hwnd || !IsWindowVisible(hwnd))
        return false;
    RECT r;
    GetWindowRect(hwnd, &r);
    return WindowFromPoint({(r.left + r.right) / 2, (r.top + r.bottom) / 2}) == hwnd;
}

TEST_F(Shown, EveryTypeBoxLiesWithinItsFrame)
{
    FrmFilesDelete& window = Window();
    window.Show();
    ASSERT_TRUE(window.Hwnd());
    Picture(window.Hwnd(), "history-cleaner-type-boxes.bmp");
    HWND frame = window.fratypeoffiles.Hwnd();
    ASSERT_TRUE(frame);
    RECT inside;
    GetClientRect(frame, &inside);
    MapWindowPoints(frame, nullptr, reinterpret_cast<POINT*>(&inside), 2);
    ASSERT_EQ(window.Check1.Count(), kJunkTypeBoxCount);
    window.Check1.ForEach([&](int i, const ui::CheckBox& box) {
        RECT r{};
        GetWindowRect(box.Hwnd(), &r);
        EXPECT_TRUE(r.left >= inside.left && r.top >= inside.top && r.right <= inside.right &&
                    r.bottom <= inside.bottom)
            << i << ": " << r.left << "," << r.top << " - " << r.right << "," << r.bottom;
        EXPECT_TRUE(OnTheScreen(box)) << i;
    });
    EXPECT_EQ(window.Check1(12).Caption(), "*.DAO Files");
    EXPECT_EQ(window.Check1(13).Caption(), "*.DMP Files");
    window.Unload();
}

// The user unticks every type box on the screen: no junk type is left
// chosen, so a crash dump (box 13) and a DAO file (box 12) are not listed.
TEST_F(Shown, UntickingEveryTypeBoxOnTheScreenListsNoJunk)
{
    for (const char* name : {"crash.dmp", "old.dao", "x.tmp", "y.bak"})
        cleanertest::Put(e.Root(), name);
    FrmFilesDelete& window = WindowSearchingE();
    window.Show();
    ASSERT_TRUE(window.Hwnd());
    window.Check1.ForEach([&](int, ui::CheckBox& box) {
        if (OnTheScreen(box))
            SendMessageA(box.Hwnd(), BM_CLICK, 0, 0);
    });
    window.Check1.ForEach([](int i, const ui::CheckBox& box) { EXPECT_EQ(box.Value(), 0) << i; });
    window.imgsearch.UserClick();
    EXPECT_EQ(window.found.Count(), 0);
    EXPECT_EQ(window.lbltotalmemory.Caption(), "Total wasted size: 0 Bytes  - 0 File(s)");
    window.Unload();
}

std::wstring Wide(const std::string& text)
{
    return std::wstring(text.begin(), text.end());
}

// Every file below `folder` by its wide path, with its contents, read
// without the ANSI code page.
void FilesBelow(const std::wstring& folder, std::map<std::wstring, std::string>& files)
{
    WIN32_FIND_DATAW entry;
    HANDLE find = FindFirstFileW((folder + L"\\*").c_str(), &entry);
    if (find == INVALID_HANDLE_VALUE)
        return;
    do {
        std::wstring name = entry.cFileName, path = folder + L"\\" + name;
        if (name == L"." || name == L"..")
            continue;
        if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
            if (!(entry.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT))
                FilesBelow(path, files);
            continue;
        }
        std::string contents(entry.nFileSizeLow, '\0');
        HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
        DWORD read = 0;
        if (file != INVALID_HANDLE_VALUE) {
            ReadFile(file, contents.data(), static_cast<DWORD>(contents.size()), &read, nullptr);
            CloseHandle(file);
        }
        files[path] = contents.substr(0, read);
    } while (FindNextFileW(find, &entry));
    FindClose(find);
}

TEST_F(Shown, SearchAndDeleteLeaveEveryFileTheyDidNotListIntact)
{
    // Names the ANSI listing would give as paths (U+FF3C as "\\", U+FF0F as
    // "/") and links to files, in the temporary folder and on E:, all
    // pointing at files outside what the search lists. The crafted names
    // are listed by their short names, which name the crafted files
    // themselves.
    support::MakeFolder(fixtures / "Outside");
    cleanertest::Put(fixtures / "Outside", "precious.txt", "precious");
    cleanertest::Put(fixtures / "Outside", "secret.tmp", "secret");
    cleanertest::Put(e.Root(), "System Volume Information\\keep.tmp", "kept");
    SetFileAttributesA((e.Root() + "System Volume Information").c_str(), FILE_ATTRIBUTE_SYSTEM);
    const std::wstring craftedInTemp[] = {L"a\xFF3C..\xFF3C..\xFF3COutside\xFF3Cprecious.txt",
                                          L"b\xFF0F..\xFF0F..\xFF0FOutside\xFF0Fprecious.txt"};
    const std::wstring craftedOnE = L"x\xFF3C..\xFF3CSystem Volume Information\xFF3Ckeep.tmp";
    for (const std::wstring& name : craftedInTemp)
        support::MakeWideNamedFile(temp, name, "crafted");
    support::MakeWideNamedFile(e.Folder(), craftedOnE, "crafted");
    support::MakeFileLink(temp + "\\link.txt", fixtures / "Outside\\precious.txt");
    support::MakeFileLink(e.Folder() + "\\link.tmp", fixtures / "Outside\\secret.tmp");
    cleanertest::Put(temp, "junk.txt", "junk");
    cleanertest::Put(e.Root(), "old.bak", "junk");
    std::map<std::wstring, std::string> before;
    FilesBelow(Wide(fixtures.Path()), before);
    FilesBelow(Wide(e.Folder()), before);

    FrmFilesDelete& window = WindowSearchingE();
    window.Check2(0).SetValue(ui::CheckBox::kChecked);
    window.Show();
    ASSERT_TRUE(window.Hwnd());
    window.imgsearch.UserClick();
    std::set<std::wstring> listed;
    for (const FoundFile& file : window.found.Files()) {
        // E:'s files by the folder behind the drive, as the snapshot has them.
        std::string path = file.Path();
        if (path.rfind("E:\\", 0) == 0)
            path = e.Folder() + "\\" + path.substr(3);
        // A short name by the long one, as the snapshot has it.
        std::wstring wide = Wide(path);
        wchar_t longPath[MAX_PATH] = {};
        DWORD length = GetLongPathNameW(wide.c_str(), longPath, MAX_PATH);
        listed.insert(length > 0 && length < MAX_PATH ? std::wstring(longPath) : wide);
    }
    EXPECT_EQ(listed, (std::set<std::wstring>{Wide(temp + "\\junk.txt"), Wide(temp + "\\link.txt"),
                                              Wide(temp) + L"\\" + craftedInTemp[0], Wide(temp) + L"\\" + craftedInTemp[1],
                                              Wide(e.Folder() + "\\old.bak"), Wide(e.Folder() + "\\link.tmp"),
                                              Wide(e.Folder()) + L"\\" + craftedOnE}));
    window.imgdelete.UserClick();

    std::map<std::wstring, std::string> after;
    FilesBelow(Wide(fixtures.Path()), after);
    FilesBelow(Wide(e.Folder()), after);
    std::map<std::wstring, std::string> unlisted;
    for (const auto& [path, contents] : before)
        if (!listed.count(path))
            unlisted[path] = contents;
    for (const auto& [path, contents] : unlisted) {
        auto kept = after.find(path);
        EXPECT_TRUE(kept != after.end() && kept->second == contents) << std::string(path.begin(), path.end());
    }
    // The links were listed but passed over: their targets are what they read.
    EXPECT_EQ(after.count(Wide(temp + "\\link.txt")), 1u);
    EXPECT_EQ(after.count(Wide(e.Folder() + "\\link.tmp")), 1u);
    EXPECT_EQ(after.count(Wide(temp + "\\junk.txt")), 0u);
    EXPECT_EQ(after.count(Wide(e.Folder()) + L"\\" + craftedOnE), 0u);
    ASSERT_FALSE(driver.Boxes().empty());
    EXPECT_EQ(driver.Boxes().back().text, SummaryText({7, 5, 2}));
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

TEST_F(Shown, TheExclusionListShowsEveryEntryOfTheFileInOrder)
{
    constexpr int kEntries = 500;
    std::string text = std::to_string(kEntries) + "\r\n";
    for (int i = 0; i < kEntries; ++i)
        text += "C:\\Kept\\" + std::to_string(i) + "\r\n";
    support::WriteFile(programFolder / "vb.log", text);
    FrmFilesDelete& window = Window();
    window.Show();
    HWND box = window.List1.Hwnd();
    ASSERT_TRUE(box);
    ASSERT_EQ(SendMessageA(box, LB_GETCOUNT, 0, 0), kEntries);
    for (int i = 0; i < kEntries; i += 7) {
        char entry[32] = {};
        SendMessageA(box, LB_GETTEXT, i, reinterpret_cast<LPARAM>(entry));
        EXPECT_EQ(std::string(entry), "C:\\Kept\\" + std::to_string(i));
    }
    window.Unload();
}

}  // namespace
