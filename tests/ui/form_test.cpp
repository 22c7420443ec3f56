#include <gtest/gtest.h>

#include "support/ScriptedDriver.h"
#include "support/TestPictures.h"
#include "foundation/Error.h"
#include "ui/ErrorBoxes.h"
#include "ui/Form.h"
#include "ui/ImageButton.h"
#include "ui/ListView.h"

namespace {

using support::kPicFirstLit;
using support::kPicFirstNormal;
using support::kPicSecondLit;
using support::kPicSecondNormal;

// Counts of what happened to the test windows, across their instances.
struct Counts {
    int loads = 0;
    int unloads = 0;
    int alive = 0;
};

// A scan-like window: two start images, a worker that pumps after every
// item, an exit image that unloads, a table.
class FrmWork : public ui::Form {
public:
    static inline Counts counts;

    FrmWork() : Form("frmwork", 6750, 6000)
    {
        ++counts.alive;
        imgstart.Click = [this] { imgstart_Click(); };
        imgexit.Click = [this] { Unload(); };
        imgstart.MouseMove = [this](const ui::MouseArgs&) { Hover(imgstart); };
        imgstop.MouseMove = [this](const ui::MouseArgs&) { Hover(imgstop); };
    }
    ~FrmWork() override { --counts.alive; }

    ui::ImageButton imgstart{this, "imgstart", {300, 600, 1350, 405}, kPicFirstNormal, kPicFirstLit};
    ui::ImageButton imgstop{this, "imgstop", {1800, 600, 900, 405}, kPicSecondNormal, kPicSecondLit};
    ui::ImageButton imgexit{this, "imgexit", {6240, 300, 285, 285}};
    ui::ListView lvwItems{this, "lvwItems", {300, 1200, 3000, 1200}};
    bool cancelUnload = false;
    int itemsDone = 0;

    void Form_Load() override
    {
        ++counts.loads;
        ui::ApplyingPictureRule([&] { ui::ShowAllNormal({&imgstart, &imgstop}); });
    }
    void Form_QueryUnload(bool& cancel) override { cancel = cancelUnload; }
    void Form_Unload(bool&) override { ++counts.unloads; }
    void Form_MouseMove(const ui::MouseArgs&) override
    {
        ui::ApplyingPictureRule([&] { ui::ShowAllNormal({&imgstart, &imgstop}); });
    }
    void Form_MouseDown(const ui::MouseArgs&) override { Drag(); }

    void Hover(ui::ImageButton& button)
    {
        ui::ApplyingPictureRule([&] { ui::LightOnly(button, {&imgstart, &imgstop}); });
    }

    // Long work: one row per item, control to the pump after each.
    void imgstart_Click()
    {
        for (int i = 0; i < 5; ++i) {
            lvwItems.Add("item " + std::to_string(i));
            ++itemsDone;
            ui::Yield();
        }
    }
};

FrmWork& frmwork()
{
    return ui::Instance<FrmWork>();
}

// A window that opens the other modally.
class FrmHub : public ui::Form {
public:
    FrmHub() : Form("frmhub", 10515, 6780) { imgopen.Click = [this] { frmwork().ShowModal(); }; }
    ui::ImageButton imgopen{this, "imgopen", {120, 1440, 3105, 540}};
};

FrmHub& frmhub()
{
    return ui::Instance<FrmHub>();
}

struct Forms : ::testing::Test {
    support::ScriptedDriver driver;
    void SetUp() override { FrmWork::counts = {}; }
    void TearDown() override { ui::DiscardAllForms(); }
};

TEST_F(Forms, FirstUseLoadsOnceAlsoWhenAnotherWindowSetsAControl)
{
    EXPECT_EQ(ui::LoadedInstance<FrmWork>(), nullptr);
    frmwork().imgstop.SetVisible(false);  // another window sets one of its controls
    EXPECT_EQ(FrmWork::counts.loads, 1);
    EXPECT_TRUE(frmwork().Loaded());
    EXPECT_FALSE(frmwork().Visible());  // loaded, not shown
    EXPECT_EQ(frmwork().imgstart.Picture(), kPicFirstNormal);
    frmwork().Show();
    EXPECT_TRUE(frmwork().Visible());
    EXPECT_EQ(FrmWork::counts.loads, 1);
    EXPECT_FALSE(frmwork().imgstop.Visible());
}

TEST_F(Forms, HideKeepsContentsUnloadDiscardsThem)
{
    frmwork().Show();
    frmwork().lvwItems.Add("kept");
    FrmWork* first = &frmwork();
    frmwork().Hide();
    EXPECT_FALSE(frmwork().Visible());
    frmwork().Show();
    EXPECT_EQ(&frmwork(), first);
    EXPECT_EQ(frmwork().lvwItems.Count(), 1);
    EXPECT_EQ(FrmWork::counts.loads, 1);

    EXPECT_TRUE(frmwork().Unload());
    EXPECT_EQ(FrmWork::counts.unloads, 1);
    EXPECT_EQ(FrmWork::counts.alive, 0);
    EXPECT_EQ(ui::LoadedInstance<FrmWork>(), nullptr);
    EXPECT_EQ(frmwork().lvwItems.Count(), 0);  // a fresh window
    EXPECT_EQ(FrmWork::counts.loads, 2);
}

TEST_F(Forms, QueryUnloadCancels)
{
    frmwork().Show();
    frmwork().cancelUnload = true;
    EXPECT_FALSE(frmwork().Unload());
    EXPECT_TRUE(frmwork().Loaded());
    EXPECT_TRUE(frmwork().Visible());
    EXPECT_EQ(FrmWork::counts.unloads, 0);
    frmwork().cancelUnload = false;
    frmwork().imgexit.UserClick();
    EXPECT_EQ(ui::LoadedInstance<FrmWork>(), nullptr);
}

TEST_F(Forms, ModalShowReturnsWhenHiddenOrUnloadedAndDisablesTheOthers)
{
    struct Case {
        const char* how;
        std::function<void(FrmWork&)> close;
        bool loadedAfter;
    } cases[] = {
        {"exit image unloads", [](FrmWork& w) { w.imgexit.UserClick(); }, false},
        {"hidden", [](FrmWork& w) { w.Hide(); }, true},
    };
    for (const auto& c : cases) {
        frmhub().Show();
        bool hubEnabledMeanwhile = true;
        bool shownMeanwhile = false;
        driver.OnModal([&](ui::Form& shown) {
            auto& w = dynamic_cast<FrmWork&>(shown);
            hubEnabledMeanwhile = frmhub().Enabled();
            shownMeanwhile = w.Visible() && w.ShownModally();
            c.close(w);
        });
        frmhub().imgopen.UserClick();
        EXPECT_TRUE(shownMeanwhile) << c.how;
        EXPECT_FALSE(hubEnabledMeanwhile) << c.how;
        EXPECT_TRUE(frmhub().Enabled()) << c.how;
        EXPECT_EQ(ui::LoadedInstance<FrmWork>() != nullptr, c.loadedAfter) << c.how;
        ui::DiscardAllForms();
    }
    EXPECT_EQ(driver.ModalShows(), (std::vector<std::string>{"frmwork", "frmwork"}));
}

// An error that leaves the modal loop (here the test's script raising in
// its place) still enables the windows the show disabled, and the window
// can be shown modally again: no error 400 from a show that is over.
TEST_F(Forms, ModalShowLeftByAnErrorPutsEverythingBack)
{
    frmhub().Show();
    driver.OnModal([](ui::Form&) { foundation::Raise(5, "Invalid procedure call or argument"); });
    EXPECT_THROW(frmwork().ShowModal(), foundation::Error);
    EXPECT_TRUE(frmhub().Enabled());
    EXPECT_FALSE(frmwork().ShownModally());

    bool hubEnabledMeanwhile = true;
    driver.OnModal([&](ui::Form& shown) {
        hubEnabledMeanwhile = frmhub().Enabled();
        shown.Hide();
    });
    frmwork().ShowModal();
    EXPECT_FALSE(hubEnabledMeanwhile);
    EXPECT_TRUE(frmhub().Enabled());
}

// Exit clicked inside the pump of the window's own running click handler:
// the window is unloaded at once (a fresh one on the next use) but lives on
// until that handler unwinds; the handler goes on with its own members.
TEST_F(Forms, UnloadInsideAPumpBelowItsOwnHandlerDestroysAfterwards)
{
    frmwork().Show();
    FrmWork* running = &frmwork();
    bool freshMeanwhile = false;
    int aliveMeanwhile = 0;
    driver.AtYield(2, [&] {
        running->imgexit.UserClick();  // nested: runs inside imgstart_Click's pump
        aliveMeanwhile = FrmWork::counts.alive;
        freshMeanwhile = ui::LoadedInstance<FrmWork>() == nullptr;
    });
    running->imgstart.UserClick();
    EXPECT_TRUE(freshMeanwhile);
    EXPECT_EQ(aliveMeanwhile, 1);             // not destroyed under its handler
    EXPECT_EQ(FrmWork::counts.alive, 0);      // destroyed when it unwound
    EXPECT_EQ(FrmWork::counts.unloads, 1);
    EXPECT_EQ(driver.Yields(), 5);            // the handler ran to its end
}

// The same when the window is shown modally and unloads inside a pump of a
// handler of its own: the modal show, which also runs below, returns.
TEST_F(Forms, UnloadDuringModalWorkReturnsTheModalShow)
{
    frmhub().Show();
    driver.OnModal([&](ui::Form& shown) {
        auto& w = dynamic_cast<FrmWork&>(shown);
        driver.AtYield(1, [&] { w.imgexit.UserClick(); });
        w.imgstart.UserClick();
        EXPECT_EQ(w.itemsDone, 5);
        EXPECT_EQ(FrmWork::counts.alive, 1);
    });
    frmhub().imgopen.UserClick();
    EXPECT_EQ(FrmWork::counts.alive, 0);
    EXPECT_TRUE(frmhub().Enabled());
}

TEST_F(Forms, HoverLightsOneButtonAndTheBackgroundPutsAllBack)
{
    FrmWork& w = frmwork();
    w.imgstart.UserMouseMove();
    EXPECT_EQ(w.imgstart.Picture(), kPicFirstLit);
    EXPECT_EQ(w.imgstop.Picture(), kPicSecondNormal);
    w.imgstop.UserMouseMove();
    EXPECT_EQ(w.imgstart.Picture(), kPicFirstNormal);
    EXPECT_EQ(w.imgstop.Picture(), kPicSecondLit);
    w.UserMouseMove();  // the background
    EXPECT_FALSE(w.imgstart.IsLit());
    EXPECT_FALSE(w.imgstop.IsLit());
}

TEST_F(Forms, DisabledButtonTakesNoClickAndDoesNotLight)
{
    FrmWork& w = frmwork();
    w.imgstart.SetEnabled(false);
    w.imgstart.UserClick();
    w.imgstart.UserMouseMove();
    EXPECT_EQ(w.itemsDone, 0);
    EXPECT_EQ(w.imgstart.Picture(), kPicFirstNormal);
    w.imgstart.ShowLit();  // code lighting it
    EXPECT_FALSE(w.imgstart.IsLit());
    w.imgstart.SetEnabled(true);
    w.imgstart.UserMouseMove();
    EXPECT_TRUE(w.imgstart.IsLit());
}

TEST_F(Forms, MissingBitmapRaisesFileNotFoundIntoTheHandler)
{
    FrmWork& w = frmwork();
    w.imgstart.UserMouseMove();
    ui::ApplyingPictureRule([&] {
        w.imgstop.SetPicture(8999);  // no such bitmap
        w.imgstart.ShowNormal();
    });
    ASSERT_EQ(driver.Boxes().size(), 1u);
    EXPECT_EQ(driver.Boxes()[0].text, "Images are not found at application path.");
    EXPECT_EQ(w.imgstop.Picture(), kPicSecondNormal);  // unchanged
    EXPECT_TRUE(w.imgstart.IsLit());                   // the handler ended at the failing step
    try {
        w.SetPicture(8999);
        ADD_FAILURE();
    } catch (const foundation::Error& e) {
        EXPECT_EQ(e.Number(), 53);
    }
}

TEST_F(Forms, MouseDownOnTheBackgroundDrags)
{
    frmwork().Show();
    frmwork().UserMouseDown({1, 0, 150, 150});
    EXPECT_EQ(driver.Drags(), 1);
}

}  // namespace

namespace {

TEST_F(Forms, ControlsOfADisabledWindowTakeNoInput)
{
    frmhub().Show();
    bool clickedMeanwhile = false;
    driver.OnModal([&](ui::Form& shown) {
        int before = driver.ModalShows().size();
        frmhub().imgopen.UserClick();  // the hub is disabled under the modal window
        clickedMeanwhile = static_cast<int>(driver.ModalShows().size()) != before;
        shown.Hide();
    });
    frmhub().imgopen.UserClick();
    EXPECT_FALSE(clickedMeanwhile);
    EXPECT_EQ(driver.ModalShows().size(), 1u);
}

}  // namespace

namespace {

TEST_F(Forms, ASecondModalShowOfTheSameWindowRaises400)
{
    int error = 0;
    driver.OnModal([&](ui::Form& shown) {
        try {
            shown.ShowModal();  // would run a loop inside its own loop
        } catch (const foundation::Error& e) {
            error = e.Number();
        }
        shown.Hide();
    });
    frmwork().ShowModal();
    EXPECT_EQ(error, 400);
    EXPECT_EQ(driver.ModalShows().size(), 1u);
    EXPECT_FALSE(frmwork().ShownModally());
}

}  // namespace
