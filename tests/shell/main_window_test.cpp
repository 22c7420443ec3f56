/*
 * Drives the main window as a user would, from start-up through menu, panels, hovering and tray to
 * the ways of closing it, and checks what reaches the scripted driver, the error log and the
 * program folder. The first call of frmmainwindow() loads the window and runs its start-up, so
 * folders and stored options have to be prepared before it. Boxes, pop-up menus and modal windows
 * go to the driver, whose answers must be set before the action that asks for them. The tray
 * object belongs to the program and not to the window, so its state outlives a single window.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>

#include "ShellFixture.h"
#include "cleaner/windows/HistoryCleanerWindow.h"
#include "foundation/Error.h"
#include "registryscan/ScanState.h"
#include "registryscan/windows/ScanWindow.h"
#include "shell/HelpPage.h"
#include "shell/Main.h"
#include "shell/windows/MainWindow.h"
#include "tools/windows/StartupManagerWindow.h"

using namespace shell;

namespace {

// Reaches the window's images by name and acts through their own click handlers, so the tests
// depend on the names in kImages and not on positions.
struct MainWindow : ShellFixture {
    FrmMainWindow& Window() { return frmmainwindow(); }
    ui::ImageButton& Image(const char* name) { return Window().ImageOf(ImageIndex(name)); }
    void OpenPanelOf(const char* leftMenuImage) { Image(leftMenuImage).UserClick(); }

    std::set<std::string> LitNames()
    {
        std::set<std::string> names;
        for (int i = 0; i < kImageCount; ++i)
            if (Window().ImageOf(i).IsLit())
                names.insert(kImages[i].name);
        return names;
    }
};

// Start-up.

TEST_F(MainWindow, StartUpInAFolderWithoutAUsableNameSaysSoAndEnds)
{
    foundation::ScopedProgramFolder unnamed("");
    EXPECT_EQ(shell::Main(), 1);
    ASSERT_EQ(driver.Boxes().size(), 1u);
    EXPECT_EQ(driver.Boxes()[0].Icon(), static_cast<UINT>(MB_ICONSTOP));
    EXPECT_NE(driver.Boxes()[0].text.find("cannot run from this folder"), std::string::npos) << driver.Boxes()[0].text;
    EXPECT_EQ(ui::LoadedInstance<FrmMainWindow>(), nullptr) << "the main window was made";
    // A path that begins with a backslash lies at the root of the current drive. A start-up that
    // went on without a usable folder could leave its log or its folder there.
    for (const char* atRoot : {"\\ErrorLogFile.txt", "\\Private Bin"})
        EXPECT_FALSE(support::Exists(atRoot)) << atRoot;
}

TEST_F(MainWindow, StartUpInAFreshFolderMakesTheHiderRegisterAndTheTrayIcon)
{
    FrmMainWindow& window = Window();
    EXPECT_TRUE(support::Exists(programFolder / "Private Bin"));
    ASSERT_TRUE(support::Exists(programFolder / "Private Bin\\Hidenfiles.dat"));
    EXPECT_EQ(support::ReadFile(programFolder / "Private Bin\\Hidenfiles.dat"), "");
    EXPECT_EQ(window.MousePointer(), ui::kPointerArrow);
    EXPECT_TRUE(foundation::objTray->bRunningInTray);
    EXPECT_EQ(window.mnushow.Caption(), "Minimize");
    EXPECT_FALSE(window.OpenPanel());
    for (int i = 0; i < kImageCount; ++i)
        EXPECT_EQ(window.ImageOf(i).Picture(), kImages[i].normalId) << kImages[i].name;
    EXPECT_TRUE(Log().empty());
}

// The register may already list hidden files, so start-up must not create it anew: that would
// empty it.
TEST_F(MainWindow, StartUpInAPreparedFolderKeepsWhatIsThere)
{
    support::MakeFolder(programFolder / "Private Bin");
    support::WriteFile(programFolder / "Private Bin\\Hidenfiles.dat", "C:\\hidden.txt\r\n");
    Window();
    EXPECT_EQ(support::ReadFile(programFolder / "Private Bin\\Hidenfiles.dat"), "C:\\hidden.txt\r\n");
    EXPECT_TRUE(foundation::objTray->bRunningInTray);
}

TEST_F(MainWindow, StartUpWithTheFolderButNoRegisterMakesOnlyTheRegister)
{
    support::MakeFolder(programFolder / "Private Bin");
    support::WriteFile(programFolder / "Private Bin\\other.txt", "kept");
    Window();
    EXPECT_TRUE(support::Exists(programFolder / "Private Bin\\Hidenfiles.dat"));
    EXPECT_EQ(support::ReadFile(programFolder / "Private Bin\\other.txt"), "kept");
}

TEST_F(MainWindow, StartUpWherePrivateBinCannotBeMadeLogsAndStopsThere)
{
    // A file of that name stands where the folder should be made.
    support::WriteFile(programFolder / "Private Bin", "");
    FrmMainWindow& window = Window();
    auto log = Log();
    // One logged error takes five lines, the last naming the procedure, so a size of five means a
    // single error.
    ASSERT_EQ(log.size(), 5u);
    EXPECT_EQ(log[4], "Form_Load  of frmmainwindow");
    // These values show where Form_Load stopped: the pointer was not set back to the arrow, the
    // tray icon was not added and the menu entry kept its first caption, Show. The failure is only
    // logged, with no box.
    EXPECT_EQ(window.MousePointer(), ui::kPointerCustom);
    EXPECT_FALSE(foundation::objTray->bRunningInTray);
    EXPECT_EQ(window.mnushow.Caption(), "Show");
    EXPECT_TRUE(driver.Boxes().empty());
}

// Only the exact text True minimizes; true in small letters counts as off. The tray icon is added
// in both outcomes, since its menu offers the way back to a minimized window.
TEST_F(MainWindow, MinimizeAtStartUpEndsStartUpAsTheMinimizeImageDoes)
{
    struct Case {
        const char* stored;
        bool minimized;
    } cases[] = {{"True", true}, {"False", false}, {"true", false}};
    for (const auto& c : cases) {
        support::ScriptedDriver local;
        Store("Options", "chkMinimizeToSysTray", c.stored);
        FrmMainWindow& window = frmmainwindow();
        EXPECT_EQ(window.WindowState() == ui::Form::State::Minimized, c.minimized) << c.stored;
        // The window carries its caption only while minimized; showing it again clears the
        // caption.
        EXPECT_EQ(window.Caption(), c.minimized ? "Vennacor Brindoll" : "") << c.stored;
        EXPECT_TRUE(foundation::objTray->bRunningInTray) << c.stored;
        // The tray menu then offers to show the window, and does.
        window.TrayMessage(WM_MOUSEMOVE);
        EXPECT_EQ(window.mnushow.Caption(), c.minimized ? "Show" : "Minimize") << c.stored;
        if (c.minimized) {
            // The choice has to be scripted first, because the menu opens and is answered inside
            // TrayMessage.
            local.ChooseFromMenu("mnushow");
            window.TrayMessage(foundation::kTrayRightButtonUp);
            EXPECT_EQ(window.WindowState(), ui::Form::State::Normal) << c.stored;
            EXPECT_EQ(window.Caption(), "") << c.stored;
        }
        EXPECT_TRUE(Log().empty()) << c.stored;
        FreshTray();
    }
}

// The left menu and the panels.

TEST_F(MainWindow, EachMenuImageShowsItsPanelAlone)
{
    FrmMainWindow& window = Window();
    for (int i = 0; i < kLeftMenuCount; ++i) {
        // The second click on the same image must leave its panel open: a menu image selects a
        // panel and does not toggle it.
        for (int twice = 0; twice < 2; ++twice) {
            window.ImageOf(i).UserClick();
            for (int p = 0; p < kPanelCount; ++p)
                EXPECT_EQ(window.PanelFrame(static_cast<PanelId>(p)).Visible(), static_cast<PanelId>(p) == kImages[i].panel)
                    << kImages[i].name << " " << kPanels[p].name;
        }
    }
    EXPECT_TRUE(driver.Boxes().empty());
}

// Each row opens its panel, hovers and clicks the image, then checks what was opened. The
// hourglass column tells whether the window still has the hourglass or is back at the arrow after
// the click; for the scan window it differs between the two images that open it.
TEST_F(MainWindow, PanelImagesOpenTheirWindows)
{
    enum Opens { Modal, Page };
    struct Case {
        const char* image;
        Opens opens;
        const char* window = nullptr;
        bool hourglass = false;
    } cases[] = {
        {"imgstartupmanager", Modal, "frmstartupmanager_mod", true},
        {"imgsysteminformation", Modal, "frmnewsystemmanager", true},
        {"imgnetwork", Modal, "frmnewnetwotk", true},
        {"imgharddisk", Modal, "frmscan", false},
        {"imgregistryclean", Modal, "frmscan", true},
        {"imghistory", Modal, "frmfilesdelete", false},
        {"imgkelmarclick", Modal, "frmkelmar", false},
        {"imgoptimizeinternetspeed", Modal, "frmoptimizer", true},
        {"imgrestorebackups", Modal, "frmrestorebackup", true},
        {"imgfileshredder", Modal, "frmwelcome", true},
        {"imghidefiles", Modal, "frmfilehide", true},
        {"imgliveupdate", Modal, "frmupdatelive", true},
        {"imgchangesettings", Modal, "frmsettings", true},
        {"imghelpfile", Page, nullptr, true},
        {"imginfo", Modal, "frmabout", false},
    };
    // The scan window's start image that the opening makes visible decides
    // the kind of scan it runs.
    const std::map<std::string, std::string> scanStart = {{"imgharddisk", "imgharddisk"},
                                                          {"imgregistryclean", "imgregistry"}};
    // The advice some images show before their window opens: caption, text.
    const std::map<std::string, std::pair<std::string, std::string>> advice = {
        {"imghistory",
         {"History Cleaner",
          "For best results, please close all running applications before trying the history cleaner. Several "
          "applications recreate temporary files even after deletion. You also can customize the search using "
          "'Type of Files', 'Directories' and 'Drives'."}},
        {"imgkelmarclick",
         {"Kelmar Click Clean UP",
          "For best results, please close all running applications before trying the Kelmar Click Clean UP. "
          "Several applications recreate temporary files even after deletion."}},
    };
    for (const auto& c : cases) {
        support::ScriptedDriver local;
        FrmMainWindow& window = frmmainwindow();
        int image = ImageIndex(c.image);
        // The panel's own menu image has to be clicked first to show the panel. For imgnetwork
        // that panel is frastartup, and LeftMenuImageOf gives imhcustomizeanalyse.
        window.ImageOf(LeftMenuImageOf(kImages[image].panel)).UserClick();
        ui::ImageButton& button = window.ImageOf(image);
        // A click does not light an image, so the hover comes first for the IsLit check below.
        button.UserMouseMove();
        // The start images are read while the scan window is shown, from inside the modal hook.
        // Both images open frmscan, so the window's name alone could not tell a hard disk scan
        // from a registry scan.
        std::string shownStart = "(not shown)";
        if (scanStart.count(c.image))
            local.OnModal([&](ui::Form& form) {
                auto& scan = static_cast<registryscan::FrmScan&>(form);
                shownStart = scan.imgregistry.Visible() == scan.imgharddisk.Visible() ? "both or neither"
                             : scan.imgregistry.Visible()                             ? "imgregistry"
                                                                                      : "imgharddisk";
            });
        button.UserClick();
        if (scanStart.count(c.image)) {
            EXPECT_EQ(shownStart, scanStart.at(c.image)) << c.image;
        }
        // An image with advice shows its box before its window opens.
        if (auto given = advice.find(c.image); given != advice.end()) {
            ASSERT_EQ(local.Boxes().size(), 1u) << c.image;
            EXPECT_EQ(local.Boxes()[0].caption, given->second.first);
            EXPECT_EQ(local.Boxes()[0].text, given->second.second);
            EXPECT_EQ(local.Boxes()[0].style, static_cast<UINT>(MB_OK | MB_ICONINFORMATION));
        } else {
            EXPECT_TRUE(local.Boxes().empty()) << c.image;
        }
        switch (c.opens) {
        case Modal:
            EXPECT_TRUE(button.IsLit()) << c.image;
            EXPECT_EQ(local.ModalShows(), std::vector<std::string>{c.window}) << c.image;
            EXPECT_EQ(window.MousePointer(), c.hourglass ? ui::kPointerHourglass : ui::kPointerArrow) << c.image;
            break;
        case Page:
            ASSERT_EQ(local.ShellCalls().size(), 1u) << c.image;
            EXPECT_EQ(local.ShellCalls()[0].verb, "open");
            EXPECT_EQ(local.ShellCalls()[0].file, "https://example.com/html/qv_home.htm");
            EXPECT_EQ(local.ShellCalls()[0].parameters, "");
            EXPECT_EQ(local.ShellCalls()[0].folder, "");
            EXPECT_EQ(local.ShellCalls()[0].show, SW_SHOWNORMAL);
            EXPECT_EQ(window.MousePointer(), ui::kPointerHourglass) << c.image;
            break;
        }
    }
}

// The history cleaner is a window of the cleaner, the file hider one of the
// tools: the shell hands the history cleaner the file hider's opener.
TEST_F(MainWindow, TheHistoryCleanerOpensTheFileHider)
{
    // The hook clicks while the history cleaner is still shown, so the file hider opens inside
    // that call and is recorded second.
    OpenPanelOf("imgcleanrepair");
    driver.OnModal([](ui::Form& form) { static_cast<cleaner::FrmFilesDelete&>(form).imghidefiles.UserClick(); });
    Image("imghistory").UserClick();
    EXPECT_EQ(driver.ModalShows(), (std::vector<std::string>{"frmfilesdelete", "frmfilehide"}));
}

// The startup manager, a window of the tools, ends its walks at the scan's
// StopScanning: the shell hands it a stop request that reads the flag.
TEST_F(MainWindow, TheStartupManagersWalksStopAtTheScansStopScanning)
{
    OpenPanelOf("imhcustomizeanalyse");
    for (bool stopped : {false, true}) {
        // Empty means that no stop request was handed over, which a plain bool could not tell from
        // an answer of false.
        std::optional<bool> asked;
        driver.OnModal([&](ui::Form& form) {
            // The flag is set only after the window was opened. A request that had copied the
            // value at opening would answer false in the second round, so this proves that it
            // reads the flag when called.
            registryscan::StopScanning = stopped;
            const auto& stopRequested = static_cast<tools::FrmStartupManager&>(form).stopRequested;
            if (stopRequested)
                asked = stopRequested();
            registryscan::StopScanning = false;
            form.Unload();
        });
        Image("imgstartupmanager").UserClick();
        EXPECT_EQ(asked, std::optional<bool>(stopped));
    }
}

TEST_F(MainWindow, AWindowThatCannotBeShownReportsInTheErrorBox)
{
    FrmMainWindow& window = Window();
    OpenPanelOf("imgadmincontrol");
    // The options window already shown modally cannot be shown again.
    driver.OnModal([&](ui::Form&) { window.PanelImage_Click(imgchangesettings); });
    Image("imgchangesettings").UserClick();
    // The click was repeated from inside the hook, while the same window was still shown. The
    // refused second showing gives one box with the error number in its caption and adds nothing
    // to ModalShows.
    ASSERT_EQ(driver.Boxes().size(), 1u);
    EXPECT_EQ(driver.Boxes()[0].caption, "Error: 400");
    EXPECT_EQ(driver.Boxes()[0].Icon(), static_cast<UINT>(MB_ICONSTOP));
    EXPECT_EQ(driver.ModalShows(), std::vector<std::string>{"frmsettings"});
}

// The page address goes to the shell with the verb open, which starts programs as readily as it
// opens pages. A stored text is therefore used only if it is an http or https address; calc.exe, a
// file address and a text with a quotation mark give way to the default. A slash is put before
// html/qv_home.htm only where the stored address has none at its end.
TEST_F(MainWindow, HelpPageFollowsTheStoredSiteButNeverAProgram)
{
    struct Case {
        const char* stored;
        const char* page;
    } cases[] = {
        {"https://brindoll.example.org/", "https://brindoll.example.org/html/qv_home.htm"},
        {"http://intranet.example.net/tools", "http://intranet.example.net/tools/html/qv_home.htm"},
        {"calc.exe", "https://example.com/html/qv_home.htm"},
        {"file:///C:/windows/notepad.exe", "https://example.com/html/qv_home.htm"},
        {"https://a.example.com\" evil", "https://example.com/html/qv_home.htm"},
        {"", "https://example.com/html/qv_home.htm"},
    };
    for (const auto& c : cases) {
        Store("LiveUpdate", "SiteAddress", c.stored);
        EXPECT_EQ(HelpPageAddress(), c.page) << c.stored;
    }
}

// Pictures under the mouse, through the window's own handlers.

TEST_F(MainWindow, HoverLightsImagesAndSetsThePointers)
{
    FrmMainWindow& window = Window();
    Image("imhcustomizeanalyse").UserMouseMove();
    EXPECT_EQ(LitNames(), (std::set<std::string>{"imhcustomizeanalyse"}));
    EXPECT_EQ(ui::ScreenMousePointer(), ui::kPointerCustom);

    // Moving over picmain sets the window's pointer back to the arrow but puts no picture out.
    window.picmain.UserMouseMove();
    EXPECT_EQ(LitNames(), (std::set<std::string>{"imhcustomizeanalyse"}));
    EXPECT_EQ(window.MousePointer(), ui::kPointerArrow);

    Image("imgadmincontrol").UserMouseMove();
    OpenPanelOf("imgadmincontrol");
    // A menu image lights with the open panel's entry beside it; a panel image then puts out the
    // hovered menu image, imghelp, and spares the open panel's.
    Image("imghelp").UserMouseMove();
    EXPECT_EQ(LitNames(), (std::set<std::string>{"imgadmincontrol", "imghelp"}));

    Image("imgchangesettings").UserMouseMove();
    EXPECT_EQ(LitNames(), (std::set<std::string>{"imgadmincontrol", "imgchangesettings"}));

    window.PanelFrame(PanelId::fraadministrator).UserMouseMove();
    EXPECT_EQ(LitNames(), (std::set<std::string>{"imgadmincontrol"}));
    EXPECT_EQ(window.MousePointer(), ui::kPointerDefault);
    // Nothing in the window sets the program-wide pointer back.
    EXPECT_EQ(ui::ScreenMousePointer(), ui::kPointerCustom);
}

TEST_F(MainWindow, ADisabledImageNeitherLightsNorSetsThePointer)
{
    FrmMainWindow& window = Window();
    OpenPanelOf("imhcustomizeanalyse");
    Image("imgnetwork").SetEnabled(false);
    Image("imgnetwork").UserMouseMove();
    EXPECT_FALSE(Image("imgnetwork").IsLit());
    EXPECT_EQ(ui::ScreenMousePointer(), ui::kPointerDefault);
    EXPECT_EQ(window.MousePointer(), ui::kPointerArrow);
}

// The tray, the window states and the ways out.

TEST_F(MainWindow, TrayMessagesActOnlyWhileTheIconIsShown)
{
    using State = ui::Form::State;
    // The first four rows have the icon shown: a double click restores the window, a right click
    // opens the menu and a mere move does neither. In the last two the icon is absent, and the
    // same messages neither restore nor open anything, yet the caption is still brought up to
    // date.
    struct Case {
        State before;
        UINT message;
        bool inTray;
        State after;
        int popUps;
        const char* caption;
    } cases[] = {
        {State::Minimized, WM_LBUTTONDBLCLK, true, State::Normal, 0, "Minimize"},
        {State::Normal, WM_RBUTTONUP, true, State::Normal, 1, "Minimize"},
        {State::Minimized, WM_RBUTTONUP, true, State::Minimized, 1, "Show"},
        {State::Minimized, WM_MOUSEMOVE, true, State::Minimized, 0, "Show"},
        {State::Minimized, WM_LBUTTONDBLCLK, false, State::Minimized, 0, "Show"},
        {State::Normal, WM_RBUTTONUP, false, State::Normal, 0, "Minimize"},
    };
    for (const auto& c : cases) {
        support::ScriptedDriver local;
        FreshTray();
        FrmMainWindow& window = frmmainwindow();
        window.SetWindowState(c.before);
        // Start-up has just set this to true, so the row's value must be written after the window
        // is loaded.
        foundation::objTray->bRunningInTray = c.inTray;
        // Starting from Show makes a row that expects Minimize prove that TrayMessage changed the
        // caption. The caption follows the state after the message: the double click restores the
        // window first and so gives Minimize.
        window.mnushow.SetCaption("Show");
        window.TrayMessage(c.message);
        EXPECT_EQ(window.WindowState(), c.after) << c.message;
        EXPECT_EQ(local.Popups().size(), size_t(c.popUps)) << c.message;
        EXPECT_EQ(window.mnushow.Caption(), c.caption) << c.message;
        EXPECT_EQ(window.MousePointer(), ui::kPointerArrow);
    }
}

TEST_F(MainWindow, TheTrayMessageAlsoBringsTheMenuEntryUpToDate)
{
    FrmMainWindow& window = Window();
    OpenPanelOf("imgcleanrepair");
    Image("imghelp").UserMouseMove();
    // Even a mere mouse move refreshes the left menu: imghelp goes out and the open panel's entry
    // stays.
    window.TrayMessage(WM_MOUSEMOVE);
    EXPECT_EQ(LitNames(), (std::set<std::string>{"imgcleanrepair"}));
}

TEST_F(MainWindow, MinimizeAndShowFromTheMenuAndTheImage)
{
    FrmMainWindow& window = Window();
    using State = ui::Form::State;
    window.mnushow.UserClick();
    EXPECT_EQ(window.WindowState(), State::Minimized);
    EXPECT_EQ(window.Caption(), "Vennacor Brindoll");
    window.TrayMessage(WM_MOUSEMOVE);
    EXPECT_EQ(window.mnushow.Caption(), "Show");
    window.mnushow.UserClick();
    EXPECT_EQ(window.WindowState(), State::Normal);
    EXPECT_EQ(window.Caption(), "");
    EXPECT_EQ(window.Width(), window.picmain.Width());

    window.imgminimize.UserClick();
    EXPECT_EQ(window.WindowState(), State::Minimized);
    EXPECT_EQ(window.Caption(), "Vennacor Brindoll");
    EXPECT_TRUE(foundation::objTray->bRunningInTray);
    EXPECT_EQ(ending.Endings(), 0);
}

TEST_F(MainWindow, TrayExitEndsAtOnceWithTheIconRemovedFirst)
{
    FrmMainWindow& window = Window();
    driver.ChooseFromMenu("mnuexit");
    window.TrayMessage(WM_RBUTTONUP);
    EXPECT_EQ(driver.Popups(), std::vector<std::string>{"mnutray"});
    EXPECT_EQ(ending.Endings(), 1);
    // Windows can keep the icon of an ended program in the tray until the mouse passes over it, so
    // the icon is removed before the ending.
    EXPECT_FALSE(foundation::objTray->bRunningInTray);
    EXPECT_TRUE(driver.Boxes().empty());
}

TEST_F(MainWindow, CloseImageAsksAndNoKeepsEverything)
{
    FrmMainWindow& window = Window();
    OpenPanelOf("imgcleanrepair");
    // No refuses the unloading, so the window, its open panel and the icon stay as they were.
    driver.Answer(IDNO);
    window.imgexit.UserClick();
    ASSERT_EQ(driver.Boxes().size(), 1u);
    EXPECT_EQ(driver.Boxes()[0].text, "Are you sure you want to close Vennacor Brindoll?");
    EXPECT_EQ(driver.Boxes()[0].caption, "Exit");
    EXPECT_EQ(driver.Boxes()[0].Icon(), static_cast<UINT>(MB_ICONQUESTION));
    EXPECT_EQ(driver.Boxes()[0].Buttons(), static_cast<UINT>(MB_YESNO));
    EXPECT_EQ(ending.Endings(), 0);
    EXPECT_TRUE(window.Loaded());
    EXPECT_EQ(window.OpenPanel(), PanelId::fracleanup);
    EXPECT_TRUE(foundation::objTray->bRunningInTray);
}

TEST_F(MainWindow, EveryCloseAsksAndYesEndsWithTheIconRemoved)
{
    Window();
    driver.Answer(IDYES);
    // Unload is called directly, without the close image, to show that the question belongs to the
    // unloading itself and not to the image.
    EXPECT_TRUE(Window().Unload());
    EXPECT_EQ(driver.Boxes().size(), 1u);
    EXPECT_EQ(ending.Endings(), 1);
    EXPECT_FALSE(foundation::objTray->bRunningInTray);
}

// A question box that cannot be shown.
struct FailingBoxes : support::ScriptedDriver {
    int MessageBox(HWND, const std::string&, const std::string&, UINT) override
    {
        foundation::Raise(7, "Out of memory");
    }
};

TEST_F(MainWindow, AnErrorInTheExitQuestionIsLoggedAndTheCloseGoesAheadWithoutTheIcon)
{
    FrmMainWindow& window = Window();
    {
        FailingBoxes failing;
        EXPECT_TRUE(window.Unload());
    }
    auto log = Log();
    ASSERT_EQ(log.size(), 5u);
    EXPECT_EQ(log[4], "Form_Unload  of frmmainwindow");
    EXPECT_FALSE(ui::LoadedInstance<FrmMainWindow>());
    EXPECT_FALSE(foundation::objTray->bRunningInTray);
    // Here the program is not ended by the counted call but by the quit message that follows the
    // closing of the window.
    EXPECT_EQ(ending.Endings(), 0);
    // The program ends with its window.
    MSG quit;
    // PM_REMOVE takes the quit message off the thread's queue; left there, it would end the next
    // message loop run by the test program.
    EXPECT_TRUE(PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
}

}  // namespace
