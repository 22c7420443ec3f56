// Where the system calls into the program's handlers, an error that a
// handler leaves untrapped ends in the error box there and goes no further:
// the shell's drop on a list view, a click on a real window and a timer's
// tick all return to the system normally.
#include <gtest/gtest.h>

#include <windows.h>
#include <shlobj.h>

#include <cstring>
#include <string>
#include <vector>

#include "foundation/Error.h"
#include "support/ScriptedDriver.h"
#include "ui/Form.h"
#include "ui/ImageButton.h"
#include "ui/ListView.h"
#include "ui/Timer.h"

namespace {

class FrmDrop : public ui::Form {
public:
    FrmDrop() : Form("frmdrop", 4500, 3000)
    {
        SetShowInTaskbar(false);
        lvwFiles.SetAcceptFiles(true);
        lvwFiles.FilesDropped = [this](const std::vector<std::string>& paths) {
            dropped = paths;
            foundation::Raise(75, "Path/File access error");
        };
        imgadd.Click = [] { foundation::Raise(76, "Path not found"); };
        tmrTick.Tick = [this] {
            ++ticks;
            foundation::Raise(6, "Overflow");
        };
    }
    ui::ListView lvwFiles{this, "lvwFiles", {300, 300, 3000, 1500}};
    ui::ImageButton imgadd{this, "imgadd", {300, 2000, 1350, 405}};
    ui::Timer tmrTick{this, "tmrTick", 50};
    int ticks = 0;
    std::vector<std::string> dropped;
};

// What the shell hands a window that files are dropped on.
HGLOBAL DropOf(const std::vector<std::string>& paths)
{
    std::string names;
    for (const auto& p : paths)
        names += p + '\0';
    names += '\0';
    HGLOBAL drop = ::GlobalAlloc(GHND, sizeof(DROPFILES) + names.size());
    auto* header = static_cast<DROPFILES*>(::GlobalLock(drop));
    header->pFiles = sizeof(DROPFILES);
    std::memcpy(reinterpret_cast<char*>(header) + sizeof(DROPFILES), names.data(), names.size());
    ::GlobalUnlock(drop);
    return drop;
}

TEST(SystemCallbacks, AnUntrappedErrorEndsInTheErrorBoxWhereTheSystemCalled)
{
    support::ScriptedDriver driver;
    driver.realWindows = true;
    FrmDrop form;
    form.Show();
    ASSERT_NE(form.lvwFiles.Hwnd(), nullptr);

    ::SendMessageA(form.lvwFiles.Hwnd(), WM_DROPFILES, reinterpret_cast<WPARAM>(DropOf({"C:\\a.txt", "C:\\b c.txt"})), 0);
    EXPECT_EQ(form.dropped, (std::vector<std::string>{"C:\\a.txt", "C:\\b c.txt"}));

    RECT r = form.imgadd.PixelRect();
    LPARAM at = MAKELPARAM(r.left + 2, r.top + 2);
    ::SendMessageA(form.Hwnd(), WM_LBUTTONDOWN, MK_LBUTTON, at);
    ::SendMessageA(form.Hwnd(), WM_LBUTTONUP, 0, at);

    // A tick that raises, twice: the timer goes on after each box.
    driver.FireTimers();
    driver.FireTimers();

    ASSERT_EQ(driver.Boxes().size(), 4u);
    EXPECT_EQ(driver.Boxes()[0].caption, "Error: 75");
    EXPECT_EQ(driver.Boxes()[1].caption, "Error: 76");
    EXPECT_EQ(driver.Boxes()[1].text, "The following error occured:\r\rPath not found");
    EXPECT_EQ(form.ticks, 2);
    for (int box : {2, 3}) {
        EXPECT_EQ(driver.Boxes()[box].caption, "Error: 6");
        EXPECT_EQ(driver.Boxes()[box].text, "The following error occured:\r\rOverflow");
        EXPECT_EQ(driver.Boxes()[box].Icon(), static_cast<UINT>(MB_ICONSTOP));
    }
    EXPECT_TRUE(form.tmrTick.Running());
}

}  // namespace
