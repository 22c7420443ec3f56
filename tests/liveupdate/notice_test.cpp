// frmsignatureupdated, the new-version notice, as the live update opens it;
// and the two windows' pictures under the mouse.
#include <gtest/gtest.h>

#include "LiveUpdateFixture.h"
#include "liveupdate/windows/UpdateNoticeWindow.h"
#include "ui/Pointer.h"

using namespace liveupdate;
using support::HttpAnswer;

namespace {

// Every test starts with the server ready to give the package first and then a version file saying
// 250, so a script can run an update to its end without serving anything itself.
struct Notice : LiveUpdateFixture {
    Notice() { Serve(HttpAnswer::Ok(ZipPackage()), HttpAnswer::Ok(VersionIni("250"))); }

    // The live update shown modally, as the main window shows it; `script`
    // runs while it is open.
    void OpenLiveUpdate(std::function<void(FrmUpdateLive&)> script)
    {
        // The handler has to be in place before the window opens, because the script runs during
        // the modal show. The cast is unchecked, so while this handler is set the live update must
        // be the form shown modally.
        driver.OnModal([script](ui::Form& form) { script(static_cast<FrmUpdateLive&>(form)); });
        OpenLiveUpdateWindow();
    }
};

TEST_F(Notice, ANewerVersionOpensItNotModallyWithItsText)
{
    // The script returns with the notice still open, so the checks below see it after the modal
    // show of the live update is over.
    OpenLiveUpdate([&](FrmUpdateLive& window) { UpdateToTheEnd(window, ending); });
    auto* notice = ui::LoadedInstance<FrmSignatureUpdated>();
    ASSERT_TRUE(notice);
    EXPECT_TRUE(notice->Visible());
    EXPECT_EQ(notice->lblliveupdatenotification.Caption(), "Live Update Notification");
    EXPECT_EQ(notice->lblUpdateInfo.Caption(),
              "Vennacor Brindoll has found new updates on the server. Please download the latest updates.");
    // The notice is visible yet missing from this list, which shows that it was opened without
    // being modal.
    EXPECT_EQ(driver.ModalShows(), std::vector<std::string>{"frmupdatelive"});
    EXPECT_TRUE(Log().empty());
}

TEST_F(Notice, UpdateWhileTheLiveUpdateIsOpenLeavesItAsItIs)
{
    OpenLiveUpdate([&](FrmUpdateLive& window) {
        UpdateToTheEnd(window, ending);
        frmsignatureupdated().imgupdate.UserClick();
        EXPECT_FALSE(ui::LoadedInstance<FrmSignatureUpdated>());
        EXPECT_TRUE(window.Loaded());
        EXPECT_EQ(window.lblFTPStatus.Caption(), "Live update complete. Please restart the Vennacor Brindoll");
    });
    // Still one entry: the click on the notice did not show the live update a second time.
    EXPECT_EQ(driver.ModalShows(), std::vector<std::string>{"frmupdatelive"});
    auto log = Log();
    // Stops the test on any other size, since log[4] is read below. Only the first and last of the
    // five entries are pinned.
    ASSERT_EQ(log.size(), 5u);
    EXPECT_EQ(log[0], " 400 ");
    EXPECT_EQ(log[4], "cmdUpdateSuccesfullOK_Click of frmSignatureUpdated");
    EXPECT_TRUE(driver.Boxes().empty());
}

TEST_F(Notice, UpdateAfterTheLiveUpdateClosedOpensItAfresh)
{
    OpenLiveUpdate([&](FrmUpdateLive& window) {
        UpdateToTheEnd(window, ending);
        window.imgexit.UserClick();
    });
    ASSERT_FALSE(ui::LoadedInstance<FrmUpdateLive>());
    std::string shownStatus;
    // Takes the place of the first script. The caption is copied while the window is open, as the
    // form may be gone once the click returns.
    driver.OnModal([&](ui::Form& form) { shownStatus = static_cast<FrmUpdateLive&>(form).lblFTPStatus.Caption(); });
    frmsignatureupdated().imgupdate.UserClick();
    EXPECT_FALSE(ui::LoadedInstance<FrmSignatureUpdated>());
    EXPECT_EQ(driver.ModalShows(), (std::vector<std::string>{"frmupdatelive", "frmupdatelive"}));
    // The opening text, not the completion text the first run ended with, shows that the window
    // was loaded anew.
    EXPECT_EQ(shownStatus, "Click Update to start the live updates.");
    EXPECT_TRUE(Log().empty());
}

TEST_F(Notice, CancelAndTheCloseImageOnlyCloseIt)
{
    // Each pass loads its own notice, since the one before has been closed by its click.
    for (auto close : {&FrmSignatureUpdated::imgcancel, &FrmSignatureUpdated::imgexit}) {
        FrmSignatureUpdated& notice = frmsignatureupdated();
        (notice.*close).UserClick();
        EXPECT_FALSE(ui::LoadedInstance<FrmSignatureUpdated>());
    }
    EXPECT_TRUE(driver.ModalShows().empty());
    EXPECT_TRUE(driver.Boxes().empty());
    EXPECT_TRUE(Log().empty());
}

TEST_F(Notice, PicturesUnderTheMouse)
{
    FrmSignatureUpdated& notice = frmsignatureupdated();
    FrmUpdateLive& live = frmupdatelive();
    // The rows run in order on the same two windows, so each starts from the pictures the last one
    // left. Moving from Cancel to Update on the notice must put Cancel back from 169 to 133 as
    // Update goes from 217 to 218. The live update's close image leaves Update at 170 from the row
    // before, and only the background row brings it back to 134.
    struct Case {
        const char* what;
        // Either a button or the window itself, which stands for its background.
        ui::Control& over;
        ui::Form& window;
        int pointer;  // the window's, after the move
        ui::ImageButton& first;
        int firstId;
        ui::ImageButton& second;
        int secondId;
    } cases[] = {
        {"notice: Cancel", notice.imgcancel, notice, ui::kPointerCustom, notice.imgcancel, 169, notice.imgupdate, 217},
        {"notice: Update", notice.imgupdate, notice, ui::kPointerCustom, notice.imgcancel, 133, notice.imgupdate, 218},
        {"notice: background", notice, notice, ui::kPointerDefault, notice.imgcancel, 133, notice.imgupdate, 217},
        {"live update: Update", live.imgdownload, live, ui::kPointerCustom, live.imgcancel, 133, live.imgdownload, 170},
        {"live update: close", live.imgexit, live, ui::kPointerCustom, live.imgcancel, 133, live.imgdownload, 170},
        {"live update: background", live, live, ui::kPointerCustom, live.imgcancel, 133, live.imgdownload, 134},
        {"live update: Cancel", live.imgcancel, live, ui::kPointerCustom, live.imgcancel, 169, live.imgdownload, 134},
    };
    // Cancel lights while a transfer runs.
    live.imgcancel.SetVisible(true);
    live.imgcancel.SetEnabled(true);
    for (const auto& c : cases) {
        c.over.UserMouseMove();
        EXPECT_EQ(c.window.MousePointer(), c.pointer) << c.what;
        EXPECT_EQ(c.first.Picture(), c.firstId) << c.what;
        EXPECT_EQ(c.second.Picture(), c.secondId) << c.what;
    }
    EXPECT_TRUE(driver.Boxes().empty());
}

}  // namespace
