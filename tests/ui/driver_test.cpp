/*
 * Drives windows, timers, message boxes and popup menus without a real user. A ScriptedDriver
 * comes first in each scenario; the test then takes its window through ui::Instance and scripts
 * the input: timers fired, answers queued, menu items chosen by name. The window's own handlers do
 * the work, and the driver's records of boxes, popups and running timers are checked against the
 * window's state. Answers and menu choices have to be queued before the call that uses them up.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "foundation/Error.h"
#include "support/ScriptedDriver.h"
#include "ui/ErrorBoxes.h"
#include "ui/Form.h"
#include "ui/ImageButton.h"
#include "ui/Menu.h"
#include "ui/Pointer.h"
#include "ui/ProgressBar.h"
#include "ui/Timer.h"

namespace {

// A window with a progress timer as the scan windows have it.
class FrmTimed : public ui::Form {
public:
    FrmTimed() : Form("frmtimed", 6750, 6000)
    {
        // Members are constructed before the constructor body runs, so the controls declared below
        // already exist when their handlers are set here.
        TmrIncrementProgressBar.Tick = [this] { TmrIncrementProgressBar_Timer(); };
        imgask.Click = [this] { imgask_Click(); };
    }
    ui::ProgressBar PgbScanning{this, "PgbScanning", {0, 3360, 6330, 120}};
    ui::Timer TmrIncrementProgressBar{this, "TmrIncrementProgressBar", 50};
    ui::ImageButton imgask{this, "imgask", {120, 840, 1365, 405}};
    std::string answer;

    void TmrIncrementProgressBar_Timer()
    {
        // 98 becomes 99, and 99 becomes 0 because it is no longer below 99. Ticks therefore never
        // ask for 100 or more, and the value stays inside the bar's range.
        PgbScanning.SetValue(PgbScanning.Value() < 99 ? PgbScanning.Value() + 1 : 0);
    }
    void imgask_Click()
    {
        int pressed = ui::MsgBox("Do you want to take a backup?", MB_YESNO | MB_ICONQUESTION, "Vennacor Brindoll");
        // Everything but IDYES counts as "no", including the OK that an empty answer queue gives.
        answer = pressed == IDYES ? "yes" : "no";
    }
};

FrmTimed& frmtimed()
{
    return ui::Instance<FrmTimed>();
}

TEST(Timers, FiredOnDemandWhileEnabledAndGoneWithTheirWindow)
{
    support::ScriptedDriver driver;
    FrmTimed& w = frmtimed();
    w.PgbScanning.SetValue(98);
    driver.FireTimers();
    driver.FireTimers();
    EXPECT_EQ(w.PgbScanning.Value(), 0);  // 98, 99, then round to 0
    // If the disabled timer still ticked, the bar would move from 0 to 1.
    w.TmrIncrementProgressBar.SetEnabled(false);
    driver.FireTimers();
    EXPECT_EQ(w.PgbScanning.Value(), 0);
    EXPECT_TRUE(driver.RunningTimers().empty());
    // Running again, so that the empty list after Unload comes from the unload and not from the
    // earlier SetEnabled(false).
    w.TmrIncrementProgressBar.SetEnabled(true);
    EXPECT_EQ(driver.RunningTimers().size(), 1u);
    w.Unload();
    EXPECT_TRUE(driver.RunningTimers().empty());
}

// A timer that fires inside a long loop's pump: an error its handler does
// not trap ends in the error box, one it traps is handled in its own style,
// and either way the loop goes on to its last item.
TEST(Timers, AnErrorInATickStaysInTheTick)
{
    // Error 5 leaves the tick and is boxed with its number in the caption. The picture rule boxes
    // error 53 under its own caption and drops error 7 without a box, hence the empty list.
    struct Case {
        const char* what;
        std::function<void()> tick;
        std::vector<std::string> captions;  // of the boxes shown
    } cases[] = {
        {"untrapped", [] { foundation::Raise(5, "Invalid procedure call or argument"); }, {"Error: 5"}},
        {"picture rule, file not found",
         [] { ui::ApplyingPictureRule([] { foundation::Raise(53, "File not found"); }); }, {"Brindoll"}},
        {"picture rule, another error", [] { ui::ApplyingPictureRule([] { foundation::Raise(7, "Out of memory"); }); },
         {}},
    };
    for (const auto& c : cases) {
        support::ScriptedDriver driver;
        FrmTimed& w = frmtimed();
        // Replaces the handler the constructor set, so the tick does nothing but raise its error.
        w.TmrIncrementProgressBar.Tick = c.tick;
        // Fires partway through the five yields, so the loop still has items to do after the
        // error.
        driver.AtYield(2, [&] { driver.FireTimers(); });
        // Declared outside the loop so that the count can be read after it; an error escaping
        // ui::Yield would end the test before that check.
        int items = 0;
        for (; items < 5; ++items)
            ui::Yield();
        EXPECT_EQ(items, 5) << c.what;
        std::vector<std::string> captions;
        for (const auto& box : driver.Boxes())
            captions.push_back(box.caption);
        EXPECT_EQ(captions, c.captions) << c.what;
    }
}

TEST(MessageBoxes, AnsweredFromTheQueueAndRecorded)
{
    support::ScriptedDriver driver;
    driver.Answer(IDNO);
    frmtimed().imgask.UserClick();
    EXPECT_EQ(frmtimed().answer, "no");
    frmtimed().imgask.UserClick();  // nothing queued: OK
    EXPECT_EQ(frmtimed().answer, "no");
    // Both clicks leave "no" in answer, so only the number of boxes proves that the second click
    // reached the handler.
    ASSERT_EQ(driver.Boxes().size(), 2u);
    EXPECT_EQ(driver.Boxes()[0].text, "Do you want to take a backup?");
    EXPECT_EQ(driver.Boxes()[0].caption, "Vennacor Brindoll");
    EXPECT_EQ(driver.Boxes()[0].Icon(), static_cast<UINT>(MB_ICONQUESTION));
    EXPECT_EQ(driver.Boxes()[0].Buttons(), static_cast<UINT>(MB_YESNO));
}

TEST(Pointers, ProgramWidePointerTakesThePlaceOfAllOthers)
{
    support::ScriptedDriver driver;
    FrmTimed& w = frmtimed();
    // Gives the window a pointer different from the button's, so the default case can tell the two
    // apart.
    w.SetMousePointer(ui::kPointerArrow);
    // With the default screen pointer the button shows its custom pointer and the window its
    // arrow. The other three screen values replace both.
    struct Case {
        int screen;
        int overButton;
        int overWindow;
    } cases[] = {
        {ui::kPointerDefault, ui::kPointerCustom, ui::kPointerArrow},
        {ui::kPointerCustom, ui::kPointerCustom, ui::kPointerCustom},
        {ui::kPointerHourglass, ui::kPointerHourglass, ui::kPointerHourglass},
        {ui::kPointerArrow, ui::kPointerArrow, ui::kPointerArrow},
    };
    for (const auto& c : cases) {
        ui::SetScreenMousePointer(c.screen);
        EXPECT_EQ(ui::EffectivePointer(w.imgask), c.overButton) << c.screen;
        EXPECT_EQ(ui::EffectivePointer(w), c.overWindow) << c.screen;
    }
    // The last case left the arrow set for the whole program, and that setting does not belong to
    // the window.
    ui::SetScreenMousePointer(ui::kPointerDefault);
    EXPECT_NE(ui::CursorFor(ui::kPointerCustom), nullptr);
    EXPECT_EQ(ui::CursorFor(ui::kPointerDefault), nullptr);
}

}  // namespace

namespace {

// The tray menu and window state as the main window has them.
class FrmTray : public ui::Form {
public:
    FrmTray() : Form("frmtray", 10515, 6780)
    {
        // The parent entry is hidden, yet PopupMenu still offers its items: its own visibility
        // does not count there.
        mnutray.SetVisible(false);
        mnushow.Click = [this] { SetWindowState(State::Minimized); };
        // Unloads the window from inside its own PopupMenu call.
        mnuexit.Click = [this] { Unload(); };
    }
    // Must stay above its items: members are constructed in order of declaration, and each item is
    // given a pointer to this menu.
    ui::Menu mnutray{this, "mnutray", "Tray Menu"};
    ui::Menu mnushow{&mnutray, "mnushow", "Minimize"};
    ui::Menu mnuhidden{&mnutray, "mnuhidden", "Hidden"};
    ui::Menu mnuexit{&mnutray, "mnuexit", "Exit"};
    int resizes = 0;
    void Form_Resize() override { ++resizes; }
};

TEST(Menus, PoppedUpMenuRaisesTheChosenItemsClick)
{
    support::ScriptedDriver driver;
    auto& w = ui::Instance<FrmTray>();
    w.Show();
    w.mnuhidden.SetVisible(false);
    // Items leaves out the hidden entry and keeps the order of declaration.
    EXPECT_EQ(w.mnutray.Items(), (std::vector<ui::Menu*>{&w.mnushow, &w.mnuexit}));
    driver.ChooseFromMenu("mnushow");
    w.PopupMenu(w.mnutray);
    EXPECT_EQ(w.WindowState(), ui::Form::State::Minimized);
    // The change to minimized raised the one resize; Show had raised none. Setting the same state
    // again below adds nothing.
    EXPECT_EQ(w.resizes, 1);
    w.SetWindowState(ui::Form::State::Minimized);
    EXPECT_EQ(w.resizes, 1);
    driver.ChooseFromMenu("mnuhidden");  // not shown: nothing chosen
    w.PopupMenu(w.mnutray);
    EXPECT_TRUE(w.Loaded());
    driver.ChooseFromMenu("mnuexit");
    w.PopupMenu(w.mnutray);
    // The exit item has unloaded the window, so the check asks for the loaded instance and no
    // longer touches w.
    EXPECT_EQ(ui::LoadedInstance<FrmTray>(), nullptr);
    // The popup in which nothing was chosen is recorded too.
    EXPECT_EQ(driver.Popups().size(), 3u);
}

}  // namespace
