// frmupdatelive against the tests' server: what each pair of answers leaves
// in the system folder and the settings, what the window says, whether the
// notice opens and the updater starts; cancelling and closing mid-transfer.
#include <gtest/gtest.h>

#include <windows.h>
#include <wininet.h>

#include <optional>
#include <string>
#include <vector>

#include "LiveUpdateFixture.h"
#include "liveupdate/InternetErrors.h"
#include "liveupdate/LastUpdateTime.h"
#include "liveupdate/VersionNumber.h"
#include "liveupdate/windows/UpdateNoticeWindow.h"
#include "support/Links.h"
#include "ui/Pump.h"

using namespace liveupdate;
using support::HttpAnswer;

namespace {

using LiveUpdate = LiveUpdateFixture;

// Also serves as a marker: a row with this status is one whose update ran to its end.
const char kComplete[] = "Live update complete. Please restart the Vennacor Brindoll";

// NoUpdater leaves the updater's file out of the program folder. The other two put it there, and
// UpdaterFails also makes the shell call report a failure.
enum Updater { NoUpdater, UpdaterStarts, UpdaterFails };

// Builds the status line for a WinINet error, whose text comes from InternetErrorText. For an HTTP
// status the rows spell the line out, since there the server's own phrase stands in the brackets.
std::string ErrorStatus(unsigned long code)
{
    return "Error " + std::to_string(code) + " (" + InternetErrorText(code) + ")";
}

// Each row gives two server answers, the version stored before and the state of the updater, then
// what one whole update must leave. The package is fetched first, and the version file only once
// the package is saved, so a failed package leaves the stored version alone.
TEST_F(LiveUpdate, WhatEachAnswerLeavesBehind)
{
    HttpAnswer zip = HttpAnswer::Ok(ZipPackage());
    HttpAnswer cut = zip;
    cut.cutAfter = ZipPackage().size() / 2;
    // The section is there but the version key isn't. The update still completes, and an empty
    // version is stored.
    HttpAnswer noKey = HttpAnswer::Ok("[Vennacor Brindoll]\r\nOther=1\r\n");
    struct Row {
        const char* what;
        HttpAnswer packageAnswer;
        HttpAnswer versionAnswer;
        // With null the key is left out, and a version of 250 then still counts as newer.
        const char* storedBefore;  // Version/Application, or none
        Updater updater;
        // Out:
        bool packageSaved;
        bool versionSaved;
        // "(absent)" is the default that Stored returns for a missing key; an empty string means
        // that the key is there with an empty value.
        const char* storedAfter;
        bool notice;
        std::string status;  // ending in "(": the start of the status
        // True only where the update completes and the updater really starts. A start that fails
        // leaves the program running.
        bool ends;
    } rows[] = {
        {"higher", zip, HttpAnswer::Ok(VersionIni("250")), nullptr, NoUpdater, true, true, "250", true, kComplete,
         false},
        {"equal", zip, HttpAnswer::Ok(VersionIni("250")), "250", NoUpdater, true, true, "250", false, kComplete,
         false},
        {"lower, stored as read", zip, HttpAnswer::Ok(VersionIni("180")), "250", NoUpdater, true, true, "180", false,
         kComplete, false},
        {"higher by a decimal", zip, HttpAnswer::Ok(VersionIni("250.5")), "250.25", NoUpdater, true, true, "250.5",
         true, kComplete, false},
        {"no version key", zip, noKey, "250", NoUpdater, true, true, "", false, kComplete, false},
        {"package 404", HttpAnswer::Status(404, "Not Found", "<html>Not here</html>"),
         HttpAnswer::Ok(VersionIni("250")), nullptr, UpdaterStarts, false, false, "(absent)", false,
         "Error 404 (Not Found)", false},
        {"package 200 holding an HTML page", HttpAnswer::Ok("<html><body>Sorry</body></html>"),
         HttpAnswer::Ok(VersionIni("250")), nullptr, UpdaterStarts, false, false, "(absent)", false, "Error 321 (",
         false},
        {"package cut", cut, HttpAnswer::Ok(VersionIni("250")), nullptr, UpdaterStarts, false, false, "(absent)",
         false, ErrorStatus(ERROR_INTERNET_CONNECTION_ABORTED), false},
        {"version 500", zip, HttpAnswer::Status(500, "Internal Server Error", "oops"), "150", UpdaterStarts, true,
         false, "150", false, "Error 500 (Internal Server Error)", false},
        {"package redirected", HttpAnswer::Redirect("/mirror/TQUpdates.zip"), HttpAnswer::Ok(VersionIni("300")),
         "250", NoUpdater, true, true, "300", true, kComplete, false},
        {"updater present", zip, HttpAnswer::Ok(VersionIni("250")), nullptr, UpdaterStarts, true, true, "250", true,
         kComplete, true},
        {"updater present, no newer version", zip, HttpAnswer::Ok(VersionIni("250")), "250", UpdaterStarts, true,
         true, "250", false, kComplete, true},
        {"updater that cannot start", zip, HttpAnswer::Ok(VersionIni("250")), "250", UpdaterFails, true, true,
         "250", false, kComplete, false},
    };
    // Only the row with the redirect is led here. The request after it is again the one for the
    // version file.
    server.Answer("/mirror/TQUpdates.zip", zip);
    for (auto& row : rows) {
        // New for each row, so boxes, shell calls and endings count from zero. The checks below
        // read local and end, not the fixture's driver and ending.
        support::ScriptedDriver local;
        ui::ScopedProgramEnd end;
        Clear();
        // Clear covers the settings, the tray and the system folder's files. The updater and the
        // error log are in the program folder, so they have to be deleted here.
        DeleteFileA((programFolder / kUpdater).c_str());
        DeleteFileA((programFolder / "ErrorLogFile.txt").c_str());
        // An old package is there before every update.
        support::WriteFile(package, "the old package");
        if (row.storedBefore)
            foundation::SaveSetting("Version", "Application", row.storedBefore);
        if (row.updater != NoUpdater)
            support::WriteFile(programFolder / "tqsupport.EXE", "");
        // ShellExecute reports failure with a value of 32 or less, and SE_ERR_FNF is 2.
        if (row.updater == UpdaterFails)
            local.shellResult = SE_ERR_FNF;
        Serve(row.packageAnswer, row.versionAnswer);

        FrmUpdateLive& window = frmupdatelive();
        UpdateToTheEnd(window, end);

        // Where the update fails, the old package written above must be gone too: it is taken away
        // before the transfer and not put back.
        if (row.packageSaved)
            EXPECT_EQ(support::ReadFile(package), ZipPackage()) << row.what;
        else
            EXPECT_FALSE(support::Exists(package)) << row.what;
        if (row.versionSaved)
            EXPECT_EQ(support::ReadFile(versionFile), row.versionAnswer.body) << row.what;
        else
            EXPECT_FALSE(support::Exists(versionFile)) << row.what;
        EXPECT_FALSE(PartsLeft()) << row.what;
        // The package's time is stored once the package is in place.
        std::string time = Stored("LiveUpdate", kUpdatePackage);
        // The stored time differs from run to run, so the check is only that it can be read as a
        // date.
        if (row.packageSaved)
            EXPECT_NO_THROW(LastUpdateDisplay(time)) << row.what << " " << time;
        else
            EXPECT_EQ(time, "(absent)") << row.what;
        EXPECT_EQ(Stored("Version", "Application"), row.storedAfter) << row.what;
        // A notice that was never loaded gives null, which counts as not shown.
        auto* notice = ui::LoadedInstance<FrmSignatureUpdated>();
        EXPECT_EQ(notice && notice->Visible(), row.notice) << row.what;

        const std::string& status = window.lblFTPStatus.Caption();
        // A status ending in "(" gives only the beginning, since rfind from position 0 tests for a
        // prefix. "Error 321 (" thus accepts any wording as long as the line closes with ")".
        if (!row.status.empty() && row.status.back() == '(') {
            EXPECT_EQ(status.rfind(row.status, 0), 0u) << row.what << ": " << status;
            EXPECT_EQ(status.back(), ')') << row.what;
        } else {
            EXPECT_EQ(status, row.status) << row.what;
        }
        EXPECT_TRUE(Idle(window)) << row.what;
        EXPECT_FALSE(window.pgbFTP.Visible()) << row.what;
        EXPECT_TRUE(local.Boxes().empty()) << row.what;

        // A saved package means that the version file was asked for, even when that answer was an
        // error as in the "version 500" row. Without the package the last request stays the one
        // for the package.
        bool reachedVersion = row.packageSaved;
        EXPECT_EQ(server.Requests().back(), reachedVersion ? kVersionPath : kPackagePath) << row.what;
        bool completed = row.status == kComplete;
        // The updater is tried only after a complete update, and a start that fails still counts
        // as one call.
        size_t starts = completed && row.updater != NoUpdater ? 1 : 0;
        ASSERT_EQ(local.ShellCalls().size(), starts) << row.what;
        if (starts) {
            EXPECT_EQ(local.ShellCalls()[0].file, programFolder / kUpdater);
            EXPECT_EQ(local.ShellCalls()[0].verb, "open");
            EXPECT_EQ(local.ShellCalls()[0].parameters, "");
            EXPECT_EQ(local.ShellCalls()[0].show, SW_SHOWNORMAL);
        }
        EXPECT_EQ(end.Endings(), row.ends ? 1 : 0) << row.what;
        auto log = Log();
        // A failed start goes to the error log as an entry of five lines, the last naming the
        // procedure. The user sees no box, and the status still says that the update is complete.
        if (row.updater == UpdaterFails) {
            ASSERT_EQ(log.size(), 5u) << row.what;
            EXPECT_EQ(log[4], "httpObj_OnProgress in frmMain");
        } else {
            EXPECT_TRUE(log.empty()) << row.what;
        }
    }
}

TEST_F(LiveUpdate, StagesShowInTheStatusAndTheBar)
{
    // This is no zip archive, which doesn't matter because the transfer is cancelled before the
    // body is whole. The server stops after 2,621,440 of the 4,194,304 bytes.
    HttpAnswer slow = HttpAnswer::Ok(std::string(4 * 1024 * 1024, 'x'));
    slow.pauseAfter = 2560 * 1024;
    Serve(slow, HttpAnswer::Ok(VersionIni("250")));
    FrmUpdateLive& window = frmupdatelive();
    EXPECT_EQ(window.lblFTPStatus.Caption(), "Click Update to start the live updates.");
    UpdateUntilDownloading(window);
    EXPECT_TRUE(window.lblTransferInfo.Visible());
    EXPECT_EQ(window.lblTransferInfo.Caption(), "");
    EXPECT_TRUE(window.pgbFTP.Visible());
    EXPECT_EQ(window.pgbFTP.Max(), 4 * 1024 * 1024);
    EXPECT_TRUE(window.imgcancel.Visible() && window.imgcancel.Enabled());
    EXPECT_FALSE(window.imgdownload.Visible() || window.imgdownload.Enabled());
    // Part of the body has come and shows while the rest waits.
    ASSERT_TRUE(support::PumpUntil([&] { return window.pgbFTP.Value() >= 1024 * 1024; }));
    // The bar counts bytes. At least 1 MB has been waited for, and more than 2.5 MB can't have
    // come while the server holds the rest.
    EXPECT_LE(window.pgbFTP.Value(), 2560 * 1024);
    EXPECT_TRUE(support::Exists(package + ".part"));
    window.imgcancel.UserClick();
}

// The body stops halfway; meanwhile its last events are queued and wait
// when the user cancels: none of them saves, stores or starts anything.
TEST_F(LiveUpdate, CancelMidTransferWithTheCompletionAlreadyQueued)
{
    // A real archive, so a completion that was handled after all would pass the package check and
    // be saved.
    HttpAnswer slow = HttpAnswer::Ok(LargeZipPackage());
    slow.pauseAfter = 300 * 1024;
    Serve(slow, HttpAnswer::Ok(VersionIni("250")));
    support::WriteFile(programFolder / kUpdater, "");
    FrmUpdateLive& window = frmupdatelive();
    UpdateUntilDownloading(window);
    server.Release();
    // Waits without dispatching, so the worker has finished while its completion is still in the
    // queue at the moment of the Cancel click.
    ASSERT_TRUE(support::WaitUntil([&] { return !window.httpObj->Running(); }));

    window.imgcancel.UserClick();
    EXPECT_EQ(window.lblFTPStatus.Caption(), "Updates aborted.");
    EXPECT_FALSE(window.lblTransferInfo.Visible());
    EXPECT_TRUE(Idle(window));
    // Raises whatever is still queued. Without it the checks below would pass merely because a
    // late completion had not been seen yet.
    ui::DispatchWaiting();
    EXPECT_EQ(window.lblFTPStatus.Caption(), "Updates aborted.");
    EXPECT_FALSE(support::Exists(package));
    EXPECT_FALSE(PartsLeft());
    EXPECT_EQ(Stored("LiveUpdate", kUpdatePackage), "(absent)");
    // A completion that got through would have asked for the version file next.
    EXPECT_EQ(server.Requests(), std::vector<std::string>{kPackagePath});
    EXPECT_TRUE(driver.ShellCalls().empty());
    EXPECT_EQ(ending.Endings(), 0);
}

TEST_F(LiveUpdate, ClosingMidTransferAsksOnceAndOnlyYesStopsIt)
{
    HttpAnswer slow = HttpAnswer::Ok(std::string(1024 * 1024, 'x'));
    slow.pauseAfter = 300 * 1024;
    Serve(slow, HttpAnswer::Ok(VersionIni("250")));
    struct Case {
        const char* how;
        // A lambda without captures converts to this pointer, so the close image and a plain
        // unload go through the same checks.
        void (*close)(FrmUpdateLive&);
        int answer;
    } cases[] = {
        {"close image, No", [](FrmUpdateLive& w) { w.imgexit.UserClick(); }, IDNO},
        {"any other close, No", [](FrmUpdateLive& w) { w.Unload(); }, IDNO},
        {"close image, Yes", [](FrmUpdateLive& w) { w.imgexit.UserClick(); }, IDYES},
        {"any other close, Yes", [](FrmUpdateLive& w) { w.Unload(); }, IDYES},
    };
    for (const auto& c : cases) {
        support::ScriptedDriver local;
        FrmUpdateLive& window = frmupdatelive();
        UpdateUntilDownloading(window);
        // The answer has to be set before the close, because the question is asked and answered
        // inside that call.
        local.Answer(c.answer);
        c.close(window);
        ASSERT_EQ(local.Boxes().size(), 1u) << c.how;
        EXPECT_EQ(local.Boxes()[0].text, "This action will stop the live update. Are you sure?");
        EXPECT_EQ(local.Boxes()[0].caption, "Vennacor Brindoll");
        EXPECT_EQ(local.Boxes()[0].Icon(), static_cast<UINT>(MB_ICONQUESTION));
        EXPECT_EQ(local.Boxes()[0].Buttons(), static_cast<UINT>(MB_YESNO));
        // After No everything stays as it was: the window is loaded, Cancel is up, and the request
        // runs on with its ".part" file.
        if (c.answer == IDNO) {
            EXPECT_TRUE(window.Loaded()) << c.how;
            EXPECT_TRUE(window.imgcancel.Visible()) << c.how;
            EXPECT_TRUE(window.httpObj->Running()) << c.how;
            EXPECT_TRUE(support::Exists(package + ".part")) << c.how;
        } else {
            // The window is looked up here and not reached through the reference, since Yes has
            // just unloaded it.
            EXPECT_FALSE(ui::LoadedInstance<FrmUpdateLive>()) << c.how;
            EXPECT_FALSE(PartsLeft()) << c.how;
        }
    }
    server.Release();
    EXPECT_FALSE(support::Exists(package));
}

// The whole transfer ends while the stop question is up, and the box's own
// loop dispatches everything meanwhile: the update holds still until the
// answer (nothing saved, stored, started or shown). Yes drops the request
// and its ".part"; No lets the held reports through and the update runs to
// its end, the updater included.
TEST_F(LiveUpdate, TheStopQuestionHoldsTheUpdateUntilItIsAnswered)
{
    struct Case {
        const char* how;
        void (*close)(FrmUpdateLive&);
        int answer;
    } cases[] = {
        {"close image, Yes", [](FrmUpdateLive& w) { w.imgexit.UserClick(); }, IDYES},
        {"any other close, Yes", [](FrmUpdateLive& w) { w.Unload(); }, IDYES},
        {"close image, No", [](FrmUpdateLive& w) { w.imgexit.UserClick(); }, IDNO},
        {"any other close, No", [](FrmUpdateLive& w) { w.Unload(); }, IDNO},
    };
    for (const auto& c : cases) {
        // A case answered with No saves both files and stores the version, which would spoil the
        // "(absent)" checks of a case after it.
        Clear();
        Serve(HttpAnswer::Ok(ZipPackage()), HttpAnswer::Ok(VersionIni("250")));
        support::WriteFile(programFolder / kUpdater, "");
        support::ScriptedDriver local;
        // The server and the ending counter go on counting across the cases, so the checks below
        // compare with these values and not with fixed numbers.
        size_t requests = server.Requests().size();
        int finished = server.Finished();
        int endings = ending.Endings();
        FrmUpdateLive& window = frmupdatelive();
        window.imgdownload.UserClick();
        ASSERT_TRUE(window.imgcancel.Visible()) << c.how;

        // The lambda runs while the question is open, before the answer is given, so its checks
        // see the update in its held state.
        local.Answer(c.answer, [&] {
            // The package arrives whole and its worker ends; what it reported
            // is dispatched, and so is a version request, should one start.
            ASSERT_TRUE(support::PumpUntil([&] { return server.Finished() > finished && !window.httpObj->Running(); }));
            ui::DispatchWaiting();
            // Not asserted, because it should find nothing to wait for: while the update is held,
            // the current file is still the package and the condition is true at once. Had a
            // version request started, this would give it time to finish and be caught by the
            // checks below.
            support::PumpUntil([&] { return window.CurrentUpdateFile != kVersionFile || !window.httpObj->Running(); });
            ui::DispatchWaiting();
            EXPECT_FALSE(support::Exists(package)) << c.how;
            EXPECT_EQ(Stored("LiveUpdate", kUpdatePackage), "(absent)") << c.how;
            EXPECT_EQ(Stored("Version", "Application"), "(absent)") << c.how;
            EXPECT_EQ(server.Requests().size(), requests + 1) << c.how << ": the package alone asked for";
            EXPECT_FALSE(ui::LoadedInstance<FrmSignatureUpdated>()) << c.how;
            EXPECT_TRUE(local.ShellCalls().empty()) << c.how;
            EXPECT_EQ(ending.Endings(), endings) << c.how;
        });
        c.close(window);
        ASSERT_EQ(local.Boxes().size(), 1u) << c.how;

        if (c.answer == IDYES) {
            EXPECT_FALSE(ui::LoadedInstance<FrmUpdateLive>()) << c.how;
            // The held reports get their chance to be raised after the close, so the checks that
            // follow also cover a late one.
            ui::DispatchWaiting();
            EXPECT_FALSE(PartsLeft()) << c.how;
            EXPECT_FALSE(support::Exists(package)) << c.how;
            EXPECT_EQ(Stored("LiveUpdate", kUpdatePackage), "(absent)") << c.how;
            EXPECT_EQ(server.Requests().size(), requests + 1) << c.how;
            EXPECT_EQ(ending.Endings(), endings) << c.how;
        } else {
            // The held completion now saves the package, asks for the version file and goes on to
            // the updater. The program's ending follows the updater's start, so once it is counted
            // the files, the stored version, the notice and the shell call must all be there.
            ASSERT_TRUE(support::PumpUntil([&] { return ending.Endings() > endings; })) << c.how;
            EXPECT_EQ(support::ReadFile(package), ZipPackage()) << c.how;
            EXPECT_EQ(support::ReadFile(versionFile), VersionIni("250")) << c.how;
            EXPECT_EQ(Stored("Version", "Application"), "250") << c.how;
            EXPECT_TRUE(ui::LoadedInstance<FrmSignatureUpdated>()) << c.how;
            EXPECT_EQ(local.ShellCalls().size(), 1u) << c.how;
            EXPECT_EQ(window.lblFTPStatus.Caption(), kComplete) << c.how;
        }
    }
}

// The error stage puts the transfer's error on the status line, which is
// sized to its text from its place on the window. The texts of our own (the
// package check; those of the redirects, for which Wine's WinINet has none)
// end inside the window, with room for the pixel or two more that Wine may
// draw. (A redirect from https to http needs an https site: its text is put
// on the line as the error stage would put it.)
TEST_F(LiveUpdate, TheErrorTextsOfOurOwnFitTheStatusLine)
{
    struct Case {
        const char* what;
        // Empty for the case that the test's server can't produce; the status is then put on the
        // line directly and only its width is tested.
        std::optional<HttpAnswer> packageAnswer;
        std::string status;
    } cases[] = {
        {"a package that is no zip archive", HttpAnswer::Ok("<html><body>Sorry</body></html>"),
         "Error 321 (Invalid file format: not a zip archive)"},
        {"a package redirected off the web", HttpAnswer::Redirect("ftp://127.0.0.1/TQUpdates.zip"),
         ErrorStatus(ERROR_HTTP_REDIRECT_FAILED)},
        {"a redirect from https to http", std::nullopt, ErrorStatus(ERROR_INTERNET_HTTPS_TO_HTTP_ON_REDIR)},
    };
    for (const Case& c : cases) {
        FrmUpdateLive& window = frmupdatelive();
        if (c.packageAnswer) {
            Serve(*c.packageAnswer, HttpAnswer::Ok(VersionIni("250")));
            UpdateToTheEnd(window, ending);
        } else {
            window.lblFTPStatus.SetCaption(c.status);
        }
        const ui::Label& line = window.lblFTPStatus;
        EXPECT_EQ(line.Caption(), c.status) << c.what;
        // The right end of the label plus 30 units must stay within the window: room for two
        // pixels at 15 units each.
        EXPECT_LE(line.Left() + line.Width() + 2 * 15, window.Width()) << c.what << ": " << line.Caption();
        // The next case then starts with a newly loaded window and not with this one's status.
        window.Unload();
    }
}

// The tray's Exit under the stop question ends the program at once, and what
// the transfer had received stays in the system folder. The next Update
// takes both downloads' leftovers away before its own transfer starts.
TEST_F(LiveUpdate, UpdateFirstTakesAwayWhatAnEndedTransferLeft)
{
    HttpAnswer slow = HttpAnswer::Ok(std::string(1024 * 1024, 'x'));
    slow.pauseAfter = 300 * 1024;
    Serve(slow, HttpAnswer::Ok(VersionIni("250")));
    // Both leftovers are written by hand, in place of a transfer that was broken off when the
    // program ended.
    for (const std::string& part : {package + ".part", versionFile + ".part"})
        support::WriteFile(part, "received when the program ended");
    FrmUpdateLive& window = frmupdatelive();
    UpdateUntilDownloading(window);
    // Only the version file's leftover can show the cleaning up at this point: the package's
    // ".part" is there again, because the running transfer is writing to it.
    EXPECT_FALSE(support::Exists(versionFile + ".part"));
    window.imgcancel.UserClick();
    EXPECT_FALSE(PartsLeft());
    server.Release();
}

// A link planted at the package's name or at a ".part" name in the system
// folder is never taken for the file: neither it nor what it leads to is
// deleted or written. At the package's name it stops Update with the error
// box before any request; at the ".part" names the transfer cannot receive
// and says so.
TEST_F(LiveUpdate, ALinkAtAnUpdateFilesNameIsLeftAndWhatItLeadsToToo)
{
    Serve(HttpAnswer::Ok(ZipPackage()), HttpAnswer::Ok(VersionIni("250")));
    struct Case {
        const char* what;
        std::vector<std::string> links;
        // True where Update stops with the error box before any request; false where the transfer
        // starts and then ends in the error stage.
        bool stopsAtOnce;
    } cases[] = {
        {"the package", {package}, true},
        {"the .part files", {package + ".part", versionFile + ".part"}, false},
    };
    for (const Case& c : cases) {
        // Declared before planted and so destroyed after it: the links are removed while the
        // folder they lead into still exists.
        support::TempFolder outside;
        // Taken away however the case ends: the next tests use these names.
        struct Planted {
            std::vector<std::string> links;
            ~Planted()
            {
                // An exception that left a destructor would end the test program, so a removal
                // that fails is passed over and the remaining links are still tried.
                for (const std::string& link : links)
                    try {
                        support::RemoveLink(link);
                    } catch (...) {
                    }
            }
        } planted;
        std::vector<std::string> targets;
        for (const std::string& link : c.links) {
            targets.push_back(outside / ("someone's file " + std::to_string(targets.size())));
            // The content includes the file's own path, so two targets can't be mistaken for each
            // other in the check at the end.
            support::WriteFile(targets.back(), "kept " + targets.back());
            support::MakeFileLink(link, targets.back());
            // Noted only once the link has been made, so the destructor never touches a name that
            // this test didn't link.
            planted.links.push_back(link);
        }
        FrmUpdateLive& window = frmupdatelive();
        // The fixture's driver keeps its boxes from one case to the next, so only the difference
        // counts.
        const std::size_t boxes = driver.Boxes().size();
        window.imgdownload.UserClick();
        if (c.stopsAtOnce) {
            ASSERT_EQ(driver.Boxes().size(), boxes + 1) << c.what;
            EXPECT_NE(driver.Boxes().back().text.find(package + " is a link, not a file"), std::string::npos)
                << driver.Boxes().back().text;
            // This holds because the case that stops at once comes first; the second case does
            // send a request.
            EXPECT_TRUE(server.Requests().empty()) << c.what;
        } else {
            ASSERT_TRUE(support::PumpUntil([&] { return Idle(window); })) << c.what;
            // Only the beginning is compared, so the test doesn't depend on which error the
            // receiving reports.
            EXPECT_EQ(window.lblFTPStatus.Caption().rfind("Error ", 0), 0u) << window.lblFTPStatus.Caption();
            EXPECT_EQ(driver.Boxes().size(), boxes) << c.what;
        }
        for (const std::string& target : targets)
            EXPECT_EQ(support::ReadFile(target), "kept " + target) << c.what;
        // In the first case the package's name is taken by the planted link, so the version file
        // is looked at instead. In the second, the package itself must not have been saved.
        EXPECT_FALSE(support::Exists(c.stopsAtOnce ? versionFile : package)) << c.what;
        window.Unload();
    }
}

// A package that cannot take its place (a folder stands there) is logged;
// the transfer stays on until Cancel, which takes its ".part" away.
TEST_F(LiveUpdate, APackageThatCannotBeSavedLeavesCancelUp)
{
    Serve(HttpAnswer::Ok(ZipPackage()), HttpAnswer::Ok(VersionIni("250")));
    // The folder doesn't keep the transfer from starting; it gets in the way only when the
    // received package is moved into place.
    ASSERT_TRUE(CreateDirectoryA(package.c_str(), nullptr));
    FrmUpdateLive& window = frmupdatelive();
    window.imgdownload.UserClick();
    // The log is the sign to wait for, because the window doesn't become idle after this failure.
    ASSERT_TRUE(support::PumpUntil([&] { return !Log().empty(); }));
    auto log = Log();
    ASSERT_EQ(log.size(), 5u);
    EXPECT_EQ(log[4], "httpObj_OnProgress in frmMain");
    EXPECT_TRUE(window.imgcancel.Visible());
    EXPECT_TRUE(support::Exists(package + ".part"));
    // The time is stored only after the package is in place, so a failed save must not leave one.
    EXPECT_EQ(Stored("LiveUpdate", kUpdatePackage), "(absent)");
    window.imgcancel.UserClick();
    EXPECT_TRUE(Idle(window));
    EXPECT_FALSE(PartsLeft());
    // The version file is not asked for while the package is unsaved.
    EXPECT_EQ(server.Requests(), std::vector<std::string>{kPackagePath});
}

TEST_F(LiveUpdate, NotConnectedAsksNothingOfTheServerAndKeepsTheOldPackage)
{
    support::WriteFile(package, "the old package");
    FrmUpdateLive& window = frmupdatelive();
    // Answers by the buffer length it is given: 0, meaning not connected, for 254 and 1 for any
    // other length. The test therefore also fixes the length that the window passes.
    window.connectionTest = [](LPDWORD, LPSTR, DWORD length, DWORD) -> BOOL { return length == 254 ? 0 : 1; };
    window.imgdownload.UserClick();
    ASSERT_EQ(driver.Boxes().size(), 1u);
    EXPECT_EQ(driver.Boxes()[0].text, "You are not connected to internet");
    EXPECT_EQ(driver.Boxes()[0].caption, "Live Update");
    EXPECT_EQ(driver.Boxes()[0].Icon(), static_cast<UINT>(MB_ICONINFORMATION));
    EXPECT_TRUE(Idle(window));
    EXPECT_TRUE(window.lblFTPStatus.Visible());
    EXPECT_EQ(window.lblFTPStatus.Caption(), "");
    // The connection is tested before the old package is deleted, so a user who is offline keeps
    // it.
    EXPECT_EQ(support::ReadFile(package), "the old package");
    EXPECT_TRUE(server.Requests().empty());
}

TEST_F(LiveUpdate, ARequestThatCannotStartSaysSoAndStaysIdle)
{
    // An address with a port but no host is refused when the request is started. The failure
    // therefore comes back from the call and leads to a box, not to the error stage on the status
    // line.
    foundation::SaveSetting("LiveUpdate", "SiteAddress", "http://:8080");
    FrmUpdateLive& window = frmupdatelive();
    window.imgdownload.UserClick();
    ASSERT_EQ(driver.Boxes().size(), 1u);
    EXPECT_EQ(driver.Boxes()[0].text, "Live update failed to start the download...");
    EXPECT_EQ(driver.Boxes()[0].caption, "Vennacor Brindoll");
    // The whole style is compared, so the box has an OK button and no icon.
    EXPECT_EQ(driver.Boxes()[0].style, static_cast<UINT>(MB_OK));
    EXPECT_TRUE(Idle(window));
    EXPECT_FALSE(PartsLeft());
}

TEST_F(LiveUpdate, TheLastDownloadTimeAsStored)
{
    // The third field of SYSTEMTIME is the day of the week and the fourth is the day, so this is
    // the 17th at 13:05:09, shown as 01:05:09 PM.
    SYSTEMTIME afternoon{2024, 12, 2, 17, 13, 5, 9, 0};
    SYSTEMTIME morning{2023, 1, 1, 3, 9, 41, 0, 0};
    struct Case {
        std::string stored;  // "(none)": nothing stored
        std::string shown;
        bool errorBox;
    } cases[] = {
        {"(none)", "[NOT UPDATED YET]", false},
        {"[Not Updated]", "[NOT UPDATED YET]", false},
        {GeneralDateText(afternoon), "Dec 17, 2024 at 01:05:09 PM", false},
        {GeneralDateText(morning), "Jan 03, 2023 at 09:41:00 AM", false},
        {"yesterday", "########", true},
        {"", "########", true},
    };
    for (const auto& c : cases) {
        support::ScriptedDriver local;
        // This removes the site's address as well, which does no harm here because no update is
        // started.
        support::DeleteTree(HKEY_CURRENT_USER, product);
        // An empty text is stored like any other and differs from having no value: it is taken for
        // a date and ends in a type mismatch, whereas a missing value shows as not updated yet.
        if (c.stored != "(none)")
            foundation::SaveSetting("LiveUpdate", kUpdatePackage, c.stored);
        FrmUpdateLive& window = frmupdatelive();
        EXPECT_EQ(window.txtFTPExecutableZIPFile.Text(), c.shown) << c.stored;
        ASSERT_EQ(local.Boxes().size(), c.errorBox ? 1u : 0u) << c.stored;
        if (c.errorBox) {
            EXPECT_EQ(local.Boxes()[0].caption, "Error: 13");
            EXPECT_EQ(local.Boxes()[0].text, "The following error occured:\r\rType mismatch");
        }
        EXPECT_TRUE(Idle(window)) << c.stored;
    }
}

TEST_F(LiveUpdate, TheNotificationChoiceIsStoredAndShown)
{
    foundation::SaveSetting("LiveUpdate", "Notification", "No");
    FrmUpdateLive& window = frmupdatelive();
    EXPECT_FALSE(window.chkEnableAutoUpdaterNotifications.Checked());
    // The setting is written by the click itself, so it can be read back while the window is still
    // open.
    window.chkEnableAutoUpdaterNotifications.UserClick();
    EXPECT_EQ(Stored("LiveUpdate", "Notification"), "Yes");
    window.chkEnableAutoUpdaterNotifications.UserClick();
    EXPECT_EQ(Stored("LiveUpdate", "Notification"), "No");
    // Unloaded so that the next call loads the window afresh and has to take the choice from the
    // changed setting.
    window.Unload();

    foundation::SaveSetting("LiveUpdate", "Notification", "Yes");
    EXPECT_TRUE(frmupdatelive().chkEnableAutoUpdaterNotifications.Checked());
}

TEST(VersionNumbers, TheNumberATextBeginsWith)
{
    // Leading blanks are skipped but a tab is not, and reading stops at the first character that
    // can't continue the number: "2.5.1" gives "2.5" and "1e3" gives "1". Anything else in front,
    // a minus sign included, gives "0". Needless zeros go and a missing one is added, so "007.50x"
    // gives "7.5" and ".5" gives "0.5".
    struct Case {
        const char* text;
        // The value is kept as text, so a number of 30 digits comes back exactly, without overflow
        // or rounding.
        const char* value;
    } cases[] = {
        {"250", "250"},       {"  250", "250"},   {"2.5.1", "2.5"}, {"007.50x", "7.5"}, {".5", "0.5"},
        {"250 beta", "250"},  {"v250", "0"},      {"", "0"},        {"-3", "0"},        {"\t3", "0"},
        {"1e3", "1"},         {"12.", "12"},      {"0", "0"},
        {"123456789012345678901234567890", "123456789012345678901234567890"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NumericValue(c.text), c.value) << '"' << c.text << '"';

    // The order is that of the numbers and not of the texts: "9" comes before "10", "250" equals
    // "250.0", and the zero in "250.05" puts it below "250.5". The last pair differs only in its
    // 30th digit, which a double could not tell apart. Texts without a number count as 0, so ""
    // and "v1" are equal.
    struct Order {
        const char* a;
        const char* b;
        int sign;
    } orders[] = {
        {"200", "250", -1}, {"250", "250.0", 0}, {"250.25", "250.5", -1}, {"250.05", "250.5", -1},
        {"9", "10", -1},    {"", "v1", 0},       {"0.1", "", 1},
        {"123456789012345678901234567890", "123456789012345678901234567891", -1},
    };
    for (const auto& o : orders) {
        EXPECT_EQ(CompareNumericValues(o.a, o.b), o.sign) << o.a << " " << o.b;
        // Swapping the two must turn the sign round exactly, and equal values must give 0 both
        // ways.
        EXPECT_EQ(CompareNumericValues(o.b, o.a), -o.sign) << o.b << " " << o.a;
    }
}

}  // namespace
