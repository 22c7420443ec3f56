// The information windows on a real display: each tab in front in turn,
// read back from the screen and saved as <window>-<tab>.bmp in the test's
// working folder; and both windows opened from the main window's start-up
// panel, as a user opens them.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <string>
#include <vector>

#include "foundation/Handles.h"
#include "foundation/Tray.h"
#include "resources/Pictures.h"
#include "shell/PanelTable.h"
#include "shell/windows/MainWindow.h"
#include "support/ProgramFixture.h"
#include "support/Screenshots.h"
#include "support/WindowPixels.h"
#include "tools/windows/NetworkWindow.h"
#include "tools/windows/SystemInformationWindow.h"
#include "ui/Colours.h"

using namespace tools;

namespace {

int Px(int twips)
{
    return twips / 15;
}

// A window's client area as the screen shows it, saved as `saveAs`.
class Shot : public support::WindowPixels {
public:
    Shot(HWND window, const std::string& saveAs) : WindowPixels(window) { Save(saveAs); }

    // How many pixels of the rectangle (twips on the window) are `colour`.
    int CountInTwips(COLORREF colour, int left, int top, int width, int height) const
    {
        return Count(colour, Px(left), Px(top), Px(left + width) - Px(left), Px(top + height) - Px(top));
    }
};

// How many pixels of `text` in the text colour a label in Tahoma 8.25 on
// the background colour shows when nothing cuts it.
int WholeTextPixels(const std::string& text)
{
    const int width = 300, height = 30;
    BITMAPINFO info = support::DibInfo(width, height);
    void* bits = nullptr;
    foundation::MemoryDc dc(CreateCompatibleDC(nullptr));
    foundation::GdiObject bitmap(CreateDIBSection(dc.get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    foundation::GdiObject font(ui::CreateFontFor({"Tahoma", 8.25}));
    foundation::GdiObject back(CreateSolidBrush(ui::kBackColour));
    foundation::SelectedObject selectBitmap(dc.get(), bitmap.get());
    foundation::SelectedObject selectFont(dc.get(), font.get());
    RECT all{0, 0, width, height};
    FillRect(dc.get(), &all, static_cast<HBRUSH>(back.get()));
    SetBkMode(dc.get(), TRANSPARENT);
    SetTextColor(dc.get(), ui::kTextColour);
    DrawTextA(dc.get(), text.c_str(), -1, &all, DT_LEFT | DT_NOPREFIX | DT_NOCLIP);
    GdiFlush();
    std::vector<COLORREF> pixels =
        support::DibColours(static_cast<const DWORD*>(bits), static_cast<size_t>(width) * height);
    return static_cast<int>(std::count(pixels.begin(), pixels.end(), ui::kTextColour));
}

struct RealWindows : ::testing::Test, support::ProgramFixture {

    RealWindows()
    {
        foundation::objTray.reset();
        driver.realWindows = true;
        SetCursorPos(0, 0);
    }
    ~RealWindows() override
    {
        if (auto* main = ui::LoadedInstance<shell::FrmMainWindow>())
            foundation::objTray->RemoveIcon(main->Hwnd());
    }
};

// The window's own place of a control on a tab: the tab strip's, plus the
// places of the containers between.
constexpr int kTabLeft = 120;
constexpr int kTabTop = 840;

std::vector<Shot> EachTab(ui::TabStrip& tabs, HWND window, const std::string& name)
{
    std::vector<Shot> shots;
    for (int i = 0; i < tabs.TabCount(); ++i) {
        tabs.SetTab(i);
        shots.emplace_back(window, name + "-" + std::to_string(i) + ".bmp");
    }
    return shots;
}

TEST_F(RealWindows, SystemInformationWindowTabByTab)
{
    FrmNewSystemManager& window = frmnewsystemmanager();
    window.Show();
    ASSERT_TRUE(window.Hwnd());
    EXPECT_TRUE(driver.Boxes().empty());
    std::vector<Shot> tabs = EachTab(window.SSTab1, window.Hwnd(), "system-information");

    for (const Shot& shot : tabs)
        EXPECT_EQ(shot.DifferencesFrom(pictures::kClose, Px(6240), Px(300)), 0);

    // Overview: the memory frame's values in the text colour.
    int frameLeft = kTabLeft + 120, frameTop = kTabTop + 1695;
    EXPECT_GT(tabs[0].CountInTwips(ui::kTextColour, frameLeft + 3000, frameTop + 240 + 420, 1500, 200), 10);
    EXPECT_GT(tabs[0].CountInTwips(ui::kBackColour, frameLeft + 200, frameTop + 200, 6000, 3000), 6000 * 3000 / 225 / 2);

    // Windows and System Devices: the longest captions are drawn whole
    // (Wine draws them wider than it measures them), up to the value
    // beside them.
    int windowsLeft = kTabLeft + 120 + 120, windowsTop = kTabTop + 480 + 480;
    EXPECT_EQ(tabs[1].CountInTwips(ui::kTextColour, windowsLeft, windowsTop, 1800 - 120 - 60, 255),
              WholeTextPixels("Windows Version"));
    int videoLeft = kTabLeft + 120 + 120, videoTop = kTabTop + 2400 + 2100;
    EXPECT_EQ(tabs[4].CountInTwips(ui::kTextColour, videoLeft, videoTop, 2400 - 120 - 60, 255),
              WholeTextPixels("Video Bios Version"));

    // Memory: the buttons and the process list in its colours, each
    // process with its icon.
    int memoryLeft = kTabLeft + 120, memoryTop = kTabTop + 480;
    EXPECT_EQ(tabs[2].DifferencesFrom(183, Px(memoryLeft + 120), Px(memoryTop + 3600)), 0);
    EXPECT_EQ(tabs[2].DifferencesFrom(185, Px(memoryLeft + 2160), Px(memoryTop + 3600)), 0);
    HWND list = window.lvwProcesses.Hwnd();
    ASSERT_TRUE(list);
    EXPECT_EQ(static_cast<COLORREF>(SendMessageA(list, LVM_GETBKCOLOR, 0, 0)), ui::kBackColour);
    EXPECT_EQ(static_cast<COLORREF>(SendMessageA(list, LVM_GETTEXTCOLOR, 0, 0)), ui::kTextColour);
    EXPECT_EQ(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0), window.lvwProcesses.Count());
    LVITEMA item{};
    item.mask = LVIF_IMAGE;
    item.iItem = window.lvwProcesses.FindKey("P" + std::to_string(GetCurrentProcessId()));
    ASSERT_TRUE(SendMessageA(list, LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item)));
    EXPECT_EQ(item.iImage, 0);
    EXPECT_TRUE(SendMessageA(list, LVM_GETIMAGELIST, LVSIL_SMALL, 0));

    // Drives: the first entry picked in the list's window.
    EXPECT_EQ(SendMessageA(window.cbodrives.Hwnd(), CB_GETCOUNT, 0, 0), window.cbodrives.ListCount());
    EXPECT_EQ(SendMessageA(window.cbodrives.Hwnd(), CB_GETCURSEL, 0, 0), 0);
    char type[32] = {};
    GetWindowTextA(window.txtdevicetype.Hwnd(), type, sizeof type);
    EXPECT_EQ(std::string(type), window.txtdevicetype.Text());

    // System Devices: the processor table and the BIOS texts.
    HWND processors = window.ListView1.Hwnd();
    EXPECT_EQ(SendMessageA(processors, LVM_GETITEMCOUNT, 0, 0), window.ListView1.Count());
    HWND header = reinterpret_cast<HWND>(SendMessageA(processors, LVM_GETHEADER, 0, 0));
    EXPECT_EQ(SendMessageA(header, HDM_GETITEMCOUNT, 0, 0), 10);
    int biosLeft = kTabLeft + 120, biosTop = kTabTop + 2400;
    EXPECT_GT(tabs[4].CountInTwips(ui::kTextColour, biosLeft + 2400, biosTop + 1020, 1500, 200), 10);  // "Unvailable on NT"
    window.Unload();
}

TEST_F(RealWindows, NetworkWindowTabByTab)
{
    FrmNewNetwotk& window = frmnewnetwotk();
    window.Show();
    ASSERT_TRUE(window.Hwnd());
    EXPECT_TRUE(driver.Boxes().empty());
    std::vector<Shot> tabs = EachTab(window.SSTab1, window.Hwnd(), "network");
    // The labels on a tab's page leave their colour out of the row of tabs.
    for (const Shot& shot : tabs)
        EXPECT_EQ(shot.CountInTwips(ui::kTextColour, kTabLeft, kTabTop, 6495, ui::TabStrip::kTabHeight), 0);

    // The lists in their colours, with their tab stops.
    HWND ports = window.List1.Hwnd();
    ASSERT_TRUE(ports);
    EXPECT_EQ(SendMessageA(ports, LB_GETCOUNT, 0, 0), window.List1.ListCount());
    EXPECT_TRUE(GetWindowLongA(ports, GWL_STYLE) & LBS_USETABSTOPS);
    EXPECT_GT(tabs[1].CountInTwips(ui::kBackColour, kTabLeft + 200, kTabTop + 1200 + 2000, 6000, 1000), 1000);
    EXPECT_GT(tabs[1].CountInTwips(ui::kTextColour, kTabLeft + 120, kTabTop + 1200, 6255, 400), 20);
    EXPECT_GT(tabs[0].CountInTwips(ui::kBackColour, kTabLeft + 200, kTabTop + 840 + 200, 6000, 3000), 1000);
    char line[256] = {};
    SendMessageA(ports, LB_GETTEXT, 0, reinterpret_cast<LPARAM>(line));
    EXPECT_EQ(std::string(line), window.List1.List(0));

    // Network Information: the Activate picture on its picture box.
    EXPECT_EQ(tabs[2].DifferencesFrom(181, Px(kTabLeft + 120 + 600), Px(kTabTop + 480 + 1440)), 0);
    window.imgshow.UserMouseMove();
    Shot lit(window.Hwnd(), "network-2-lit.bmp");
    EXPECT_EQ(lit.DifferencesFrom(182, Px(kTabLeft + 120 + 600), Px(kTabTop + 480 + 1440)), 0);
    window.Unload();
}

// A user opens both windows from the main window's start-up panel.
TEST_F(RealWindows, OpenedFromTheMainWindow)
{
    shell::FrmMainWindow& main = shell::frmmainwindow();
    main.Show();
    main.ImageOf(shell::imhcustomizeanalyse).UserClick();

    int filledTabs = 0;
    driver.OnModal([&](ui::Form& shown) {
        auto* window = dynamic_cast<FrmNewSystemManager*>(&shown);
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(window->Hwnd());
        EXPECT_TRUE(IsWindowVisible(window->Hwnd()));
        for (int i = 0; i < window->SSTab1.TabCount(); ++i) {
            window->SSTab1.SetTab(i);
            Shot(window->Hwnd(), "from-main-system-information-" + std::to_string(i) + ".bmp");
            ++filledTabs;
        }
        EXPECT_NE(window->lblprocessorname.Caption(), ".");
        EXPECT_GT(window->lvwProcesses.Count(), 0);
        window->imgexit.UserClick();
    });
    main.ImageOf(shell::imgsysteminformation).UserClick();
    EXPECT_EQ(filledTabs, 5);
    EXPECT_EQ(ui::LoadedInstance<FrmNewSystemManager>(), nullptr);

    driver.OnModal([&](ui::Form& shown) {
        auto* window = dynamic_cast<FrmNewNetwotk*>(&shown);
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(window->Hwnd());
        window->SSTab1.SetTab(FrmNewNetwotk::kPorts);
        Shot(window->Hwnd(), "from-main-network-ports.bmp");
        EXPECT_GT(SendMessageA(window->List1.Hwnd(), LB_GETCOUNT, 0, 0), 0);
        window->imgexit.UserClick();
    });
    main.ImageOf(shell::imgnetwork).UserClick();
    EXPECT_EQ(driver.ModalShows(), (std::vector<std::string>{"frmnewsystemmanager", "frmnewnetwotk"}));
    EXPECT_TRUE(driver.Boxes().empty());
}

}  // namespace
