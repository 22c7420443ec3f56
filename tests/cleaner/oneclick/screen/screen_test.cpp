// The one-click window on a real display at "run finished": the problem tree
// in the frame, which lies in front of the found-files list, the total line,
// Repair and Show Files. The screenshot is kept as one-click-run-finished.bmp
// in the test's working folder.
#include <gtest/gtest.h>

#include <windows.h>

#include "../OneClickFixture.h"
#include "support/PostedInput.h"
#include "support/WindowPixels.h"
#include "ui/Pump.h"

using namespace cleaner;
using namespace registryscan;
using oneclick::OneClickFixture;
using support::WindowPixels;

namespace {

int Px(int twips)
{
    return twips / 15;
}

struct OneClickScreen : OneClickFixture {
    OneClickScreen()
    {
        driver.realWindows = true;
        SetCursorPos(0, 0);
    }
};

TEST_F(OneClickScreen, RunFinished)
{
    std::string program = DeadAppPath("brkelmar-screen.exe");
    for (const char* name : {"one.lnk", "two.lnk"})
        DeadShortcut(name);
    for (const char* name : {"a.tmp", "b.bak", "c.old"})
        Junk(name, std::string(3000, 'x'));
    ScanOnly({kApplicationPaths, DriveSectionName('D')});
    bool read = false;
    Run([&](FrmKelmar& w) {
        ASSERT_TRUE(w.Hwnd());
        std::vector<int> roots = w.views.TreeView1.Roots();
        ASSERT_GE(roots.size(), 2u);
        w.views.TreeView1.SetExpanded(roots.back(), true);  // D:, with its two shortcuts
        WindowPixels shown(w.Hwnd());
        shown.Save("one-click-run-finished.bmp");
        read = true;

        EXPECT_EQ(shown.Width(), Px(6750));
        EXPECT_EQ(shown.Height(), Px(6000));
        // Repair and Show Files side by side, their lowest rows under the
        // frame; Exit in its corner.
        EXPECT_EQ(shown.DifferencesFrom(229, Px(4920), Px(840), 0, Px(1200)), 0);
        EXPECT_EQ(shown.DifferencesFrom(227, Px(3240), Px(840), 0, Px(1200)), 0);
        EXPECT_EQ(shown.DifferencesFrom(pictures::kClose, Px(6240), Px(240)), 0);
        // The total line in the label colour.
        EXPECT_GT(shown.Count(RGB(255, 215, 132), Px(240), Px(840), Px(2325), 16), 30);
        // The tree inside picScanning inside framain: the roots and D:'s two
        // shortcuts, each a line of text on the tree's white.
        int left = Px(120 + 120), top = Px(1200 + 480);
        EXPECT_EQ(shown.At(left + 300, top + 200), RGB(255, 255, 255));
        EXPECT_EQ(shown.TextLines(left + 40, top + 2, Px(6135) - 60, Px(3615) - 4),
                  static_cast<int>(roots.size()) + 2);
        // The frame in front of the found-files list, which lies behind it:
        // its red above and below picScanning, where the list is too.
        ASSERT_TRUE(w.ListView1.Hwnd());
        EXPECT_TRUE(IsWindowVisible(w.ListView1.Hwnd()));
        EXPECT_EQ(shown.At(Px(4000), Px(1500)), RGB(189, 56, 0));
        EXPECT_EQ(shown.At(Px(4000), Px(5350)), RGB(189, 56, 0));
        // "List of Problems  " on the frame.
        EXPECT_GT(shown.Count(RGB(255, 215, 132), Px(240), Px(1320), 120, 16), 20);
    });
    EXPECT_TRUE(read);
}

// Exit clicked while Repair deletes the found files waits for its end: the
// files go, the summary is shown over the window, and Repair closes it.
TEST_F(OneClickScreen, ExitDuringTheDeletionWaitsForItsEnd)
{
    std::vector<std::string> junk;
    for (const char* name : {"a.tmp", "b.bak", "c.old"})
        junk.push_back(Junk(name));
    ScanOnly({kDeviceDrivers, DriveSectionName('D')});
    bool shownOverTheWindow = false;
    int yields = -1;
    Run([&](FrmKelmar& w) {
        ASSERT_TRUE(w.Hwnd());
        ASSERT_EQ(w.lvwErrors.Count(), 0);
        ASSERT_EQ(w.found.Count(), 3);
        driver.OnBox([](const support::RecordedBox&) {});  // nothing to repair
        driver.OnBox([&](const support::RecordedBox& box) {
            shownOverTheWindow = box.caption == "History Cleaner" && Loaded() == &w && IsWindowVisible(w.Hwnd());
        });
        yields = driver.Yields();
        support::PostClick(w, w.imgexit);
        Click(w.imgrepair);
        EXPECT_EQ(driver.Yields(), yields);
    });
    EXPECT_TRUE(shownOverTheWindow);
    for (const std::string& file : junk)
        EXPECT_FALSE(support::Exists(file)) << file;
    ASSERT_EQ(driver.Boxes().size(), 2u);
    EXPECT_EQ(driver.Boxes()[1].caption, "History Cleaner");
    EXPECT_EQ(Loaded(), nullptr);
    ui::DispatchWaiting();
    EXPECT_EQ(driver.Boxes().size(), 2u);
}

}  // namespace
