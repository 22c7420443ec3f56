// A walk of the scan over a real window, on the real driver: a click posted
// to the window mid-run is handled within one slice of the pump, and a click
// that asks the scan to stop ends the walk at its next test. The pump's
// clock is the test's: it reads the number of values walked, one
// millisecond a value, so "within the slice" is counted in values.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "registryscan/ScanTarget.h"
#include "registryscan/Sections.h"
#include "registryscan/Walkers.h"
#include "registryscan/WindowTargets.h"
#include "support/Files.h"
#include "support/RegistrySandbox.h"
#include "support/TestPictures.h"
#include "ui/Form.h"
#include "ui/ImageButton.h"
#include "ui/Label.h"
#include "ui/ListView.h"
#include "ui/PumpSlice.h"

namespace {

using namespace registryscan;

class FrmScanning : public ui::Form {
public:
    FrmScanning() : Form("frmscanning", 6000, 3000)
    {
        SetShowInTaskbar(false);
        imgask.Click = [this] { Clicked(false); };
        imgcancel.Click = [this] { Clicked(true); };
    }
    ui::ListView lvwErrors{this, "lvwErrors", {0, 0, 100, 100}};
    ui::ListView lvwRegistryvaluesScan{this, "lvwRegistryvaluesScan", {0, 0, 100, 100}};
    ui::ListView lvwResultProgress{this, "lvwResultProgress", {120, 1200, 3000, 1500}};
    ui::Label lblRegistryScan{this, "lblRegistryScan", {120, 120, 5500, 300}};
    ui::Label lblRegistryFilesScan{this, "lblRegistryFilesScan", {120, 480, 5500, 300}};
    ui::Label lblTotalErrors{this, "lblTotalErrors", {120, 840, 5500, 300}};
    ui::ImageButton imgask{this, "imgask", {3300, 1200, 1350, 405}, support::kPicFirstNormal,
                           support::kPicFirstLit};
    ui::ImageButton imgcancel{this, "imgcancel", {3300, 1800, 1350, 405}, support::kPicFirstNormal,
                              support::kPicFirstLit};
    int clickedAt = -1;  // values walked when the click was handled
    bool stopped = false;  // set by Cancel, as the scan window sets StopScanning

    void Form_Load() override
    {
        for (const char* column : kProblemColumns)
            lvwErrors.AddColumn(column);
        lvwErrors.SetVisible(false);
        lvwRegistryvaluesScan.SetVisible(false);
    }

    ScanTarget Target()
    {
        return ScanWindowTarget({
            .problems = lvwErrors,
            .sections = lvwRegistryvaluesScan,
            .progress = lvwResultProgress,
            .valueLabel = lblRegistryFilesScan,
            .keyLabel = lblRegistryScan,
            .totalLabel = lblTotalErrors,
            .stopRequested = [this] { return stopped; },
        });
    }

private:
    void Clicked(bool stop)
    {
        clickedAt = lvwErrors.Count();
        if (stop)
            stopped = true;
    }
};

// Posts a click on the button to its window.
void PostClick(ui::Form& window, ui::ImageButton& button)
{
    RECT place = button.PixelRect();
    LPARAM at = MAKELPARAM(place.left + 5, place.top + 5);
    ::PostMessageA(window.Hwnd(), WM_LBUTTONDOWN, MK_LBUTTON, at);
    ::PostMessageA(window.Hwnd(), WM_LBUTTONUP, 0, at);
}

TEST(ResponsiveScan, AClickMidRunIsHandledWithinASliceAndAStopEndsTheWalk)
{
    // Every value names a missing file: each one walked is a problem row.
    constexpr int kValues = 200;
    constexpr int kPostedAt = 50;
    support::TempFolder folder;
    support::RegistrySandbox sandbox;
    for (int i = 0; i < kValues; ++i)
        sandbox.SetString("", "v" + std::to_string(1000 + i), folder / ("gone" + std::to_string(i) + ".dll"));

    FrmScanning& w = ui::Instance<FrmScanning>();
    w.Show();
    ASSERT_NE(w.Hwnd(), nullptr);
    ScanTarget target = w.Target();
    struct Case {
        bool cancel;
        int walked;  // values walked in the end
    } cases[] = {{false, kValues}, {true, -1}};
    for (const Case& c : cases) {
        w.lvwErrors.Clear();
        w.clickedAt = -1;
        w.stopped = false;
        int postedAt = -1;
        ui::ScopedPumpClock clock([&] {
            int walked = w.lvwErrors.Count();
            if (walked == kPostedAt && postedAt < 0) {
                postedAt = walked;
                PostClick(w, c.cancel ? w.imgcancel : w.imgask);
            }
            return static_cast<ULONGLONG>(walked);
        });

        EnumerateRegKeyValues(target, kCurrentUser, sandbox.Path(), kActiveXCom, "HKEY_CURRENT_USER");

        ASSERT_EQ(postedAt, kPostedAt) << c.cancel;
        EXPECT_GE(w.clickedAt, kPostedAt) << c.cancel;
        EXPECT_LE(w.clickedAt, kPostedAt + static_cast<int>(ui::PumpSlice::kSliceMs)) << c.cancel;
        // A stop ends the walk before the next value is tested.
        EXPECT_EQ(w.lvwErrors.Count(), c.cancel ? w.clickedAt : c.walked) << c.cancel;
    }
    ui::DiscardAllForms();
}

}  // namespace
