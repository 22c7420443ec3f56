#include "liveupdate/windows/LiveUpdateWindow.h"

#include "foundation/Drives.h"
#include "foundation/Error.h"
#include "foundation/Handlers.h"
#include "foundation/IniFile.h"
#include "foundation/ListedFile.h"
#include "foundation/PathHelpers.h"
#include "foundation/ProgramFolder.h"
#include "foundation/ProgramVersion.h"
#include "foundation/Settings.h"
#include "liveupdate/LastUpdateTime.h"
#include "liveupdate/SiteAddress.h"
#include "liveupdate/VersionNumber.h"
#include "liveupdate/windows/UpdateNoticeWindow.h"
#include "ui/Driver.h"
#include "ui/ErrorBoxes.h"
#include "ui/HandlerScope.h"
#include "ui/ProgramEnd.h"
#include "zip/ZipReader.h"

namespace liveupdate {
namespace {

constexpr char kNotUpdated[] = "[Not Updated]";
constexpr char kDefaultVersion[] = "200";
constexpr char kStopQuestion[] = "This action will stop the live update. Are you sure?";
constexpr std::int32_t kErrInvalidFileFormat = 321;

// The package is the outside updater's: it only has to open as a zip
// archive (its central directory reads); its entries are not judged. One
// that does not is refused in a few words, which the status line holds.
void RequireZipArchive(const std::string& file)
{
    zip::ZipReader reader;
    reader.SetArchivePath(file);
    try {
        reader.ListEntries();
    } catch (const foundation::Error& error) {
        if (error.Number() == kErrInvalidFileFormat)
            foundation::Raise(kErrInvalidFileFormat, "Invalid file format: not a zip archive");
        throw;
    }
}

// Where a download is received until it is whole: beside its file, which
// only a whole and checked body replaces.
std::string ReceivingFile(const std::string& name)
{
    return SystemFolderFile(name) + ".part";
}

}  // namespace

std::string UpdateFolderAddress()
{
    return SiteAddress() + "/tolvupdates/";
}

std::string SystemFolderFile(const std::string& name)
{
    return foundation::GetPathWithSlash(foundation::GetSystemDirectory()) + name;
}

FrmUpdateLive& frmupdatelive()
{
    return ui::Instance<FrmUpdateLive>();
}

void OpenLiveUpdateWindow()
{
    frmupdatelive().ShowModal();
}

FrmUpdateLive::FrmUpdateLive() : ToolWindow("frmupdatelive", 6750, 6000)
{
    SetShowInTaskbar(false);
    SetFont({"Tahoma", 8.25});
    SetPicture(pictures::kToolBackground);
    const ui::Font bold{"Tahoma", 8.25, true};
    struct Text {
        ui::Label& label;
        const char* caption;
        bool bold;
        bool autoSize;
    } texts[] = {
        {Label9, "You must be connected to the internet to retrieve updates.", true, true},
        {lblFTPStatus, " Live Update uses the Internet to deliver your updates", false, true},
        {lblTransferInfo, "", false, false},
        {Label11, "Last Updated:", true, true},
        {lblUpdatesNotifications,
         "Notify me when  updates, patches or new versions of Vennacor Brindoll are available.", false, false},
    };
    for (auto& t : texts) {
        t.label.SetForeColor(ui::kTextColour);
        t.label.SetBackStyle(ui::BackStyle::Transparent);
        t.label.SetFont(t.bold ? bold : ui::Font{});
        t.label.SetAutoSize(t.autoSize);
        t.label.SetCaption(t.caption);
    }
    lblFTPStatus.SetVisible(false);
    lblTransferInfo.SetVisible(false);
    pgbFTP.SetVisible(false);
    txtFTPExecutableZIPFile.SetBorder(false);
    txtFTPExecutableZIPFile.SetLocked(true);
    txtFTPExecutableZIPFile.SetBackColor(ui::kBackColour);
    txtFTPExecutableZIPFile.SetForeColor(ui::kTextColour);
    txtFTPExecutableZIPFile.SetText("########");
    chkEnableAutoUpdaterNotifications.SetBackColor(ui::kBackColour);
    // Idle as designed: a load that fails on the stored date leaves it so.
    imgcancel.SetVisible(false);
    imgcancel.SetEnabled(false);

    Hovering({&imgcancel, &imgdownload});
    CloseWith(imgexit);
    On(imgdownload.Click, &FrmUpdateLive::imgdownload_Click);
    On(imgcancel.Click, &FrmUpdateLive::imgcancel_Click);
    On(chkEnableAutoUpdaterNotifications.Click, &FrmUpdateLive::chkEnableAutoUpdaterNotifications_Click);
}

void FrmUpdateLive::Form_Load()
{
    ui::ShowingErrorBox([&] {
        std::string stored = foundation::GetSetting("LiveUpdate", kUpdatePackage, kNotUpdated);
        txtFTPExecutableZIPFile.SetText(stored == kNotUpdated ? "[NOT UPDATED YET]" : LastUpdateDisplay(stored));
        imgcancel.SetVisible(false);
        imgdownload.SetVisible(true);
        lblFTPStatus.SetVisible(true);
        lblFTPStatus.SetCaption("Click Update to start the live updates.");
        bool notify = foundation::GetSetting("LiveUpdate", "Notification", "Yes") == "Yes";
        chkEnableAutoUpdaterNotifications.SetValue(notify ? ui::CheckBox::kChecked : ui::CheckBox::kUnchecked);
    });
}

// Stored and shown only: no other behaviour depends on it.
void FrmUpdateLive::chkEnableAutoUpdaterNotifications_Click()
{
    ui::ShowingErrorBox([&] {
        foundation::SaveSetting("LiveUpdate", "Notification",
                                chkEnableAutoUpdaterNotifications.Checked() ? "Yes" : "No");
    });
}

void FrmUpdateLive::imgdownload_Click()
{
    ui::ShowingErrorBox([&] {
        CurrentUpdateFile.clear();
        lblTransferInfo.SetCaption("");
        lblTransferInfo.SetVisible(true);
        lblFTPStatus.SetCaption("");
        lblFTPStatus.SetVisible(true);
        DWORD flags = 0;
        if (connectionTest(&flags, ConnectionName, sizeof ConnectionName, 0) != 1) {
            ui::MsgBox("You are not connected to internet", MB_OK | MB_ICONINFORMATION, "Live Update", Hwnd());
            return;
        }
        // Only the file itself goes: a link at its name is left, and what
        // it leads to.
        std::string package = SystemFolderFile(kUpdatePackage);
        if (foundation::FileExists(package))
            foundation::RemoveOwnFile(package);
        // A transfer that the program's end cut off (the tray's Exit under
        // the stop question) left what it had received: gone before a new
        // transfer starts.
        for (const char* file : {kUpdatePackage, kVersionFile})
            foundation::DeleteOwnFile(ReceivingFile(file));
        DownloadUpdatePackage();
    });
}

HttpConn& FrmUpdateLive::NewRequest(const std::string& file)
{
    auto request = std::make_unique<HttpConn>();
    request->UseNotification = true;
    request->AllowRedirect = true;
    request->ReceiveFile = ReceivingFile(file);
    if (file == kUpdatePackage)
        request->CheckBody = RequireZipArchive;
    request->OnProgress = [this](int stage, int total, int done) {
        ui::HandlerScope keep(this);
        httpObj_OnProgress(stage, total, done);
    };
    // Inside the package's completion this replaces the object whose event
    // is running; that object lives on until its event returns.
    httpObj = std::move(request);
    return *httpObj;
}

void FrmUpdateLive::DownloadUpdatePackage()
{
    foundation::Trapping(
        [&] {
            HttpConn& request = NewRequest(kUpdatePackage);
            CurrentUpdateFile = kUpdatePackage;
            if (request.SendAsyncRequestURL(0, UpdateFolderAddress() + kUpdatePackage) != 0) {
                ui::MsgBox("Live update failed to start the download...", MB_OK, foundation::App().Title, Hwnd());
                return;
            }
            ShowTransfer();
        },
        [&] {
            if (foundation::CurrentError().Number() == 424)
                ui::MsgBox("Use Proper Control Name", MB_OK | MB_ICONINFORMATION, "Download File", Hwnd());
        });
}

void FrmUpdateLive::DownloadVersionFile()
{
    ui::ShowingErrorBox([&] {
        HttpConn& request = NewRequest(kVersionFile);
        CurrentUpdateFile = kVersionFile;
        request.SendAsyncRequestURL(0, UpdateFolderAddress() + kVersionFile);
    });
}

void FrmUpdateLive::httpObj_OnProgress(int stage, int total, int done)
{
    foundation::LoggingErrors("httpObj_OnProgress in frmMain", [&] {
        if (stage == HttpConn::STAGE_RESOLVE) {
            lblFTPStatus.SetCaption("Connecting to server...");
        } else if (stage == HttpConn::STAGE_CONNECT) {
            lblFTPStatus.SetCaption("Connecting to server...");
        } else if (stage == HttpConn::STAGE_POST_DATA) {
            lblFTPStatus.SetCaption("Checking updates...");
            pgbFTP.SetVisible(true);
            ShowProgress(total, done);
        } else if (stage == HttpConn::STAGE_RECEIVE_BODY) {
            pgbFTP.SetVisible(true);
            lblFTPStatus.SetCaption("Dowloading updates...");
            ShowProgress(total, done);
        } else if (stage == HttpConn::STAGE_COMPLETE) {
            if (CurrentUpdateFile == kUpdatePackage)
                PackageComplete();
            else if (CurrentUpdateFile == kVersionFile)
                VersionFileComplete();
        } else if (stage == HttpConn::STAGE_ERROR) {
            ErrorStage();
        }
    });
}

void FrmUpdateLive::ShowProgress(int total, int done)
{
    if (total == 0)
        return;
    pgbFTP.SetRange(0, total);
    pgbFTP.SetValue(done);
}

void FrmUpdateLive::PackageComplete()
{
    httpObj->SaveToFile(SystemFolderFile(kUpdatePackage));
    foundation::SaveSetting("LiveUpdate", kUpdatePackage, NowAsGeneralDate());
    DownloadVersionFile();
}

void FrmUpdateLive::VersionFileComplete()
{
    std::string path = SystemFolderFile(kVersionFile);
    httpObj->SaveToFile(path);
    foundation::cINIfile versionFile;
    versionFile.Path(path);
    versionFile.Section(foundation::App().ProductName);
    versionFile.Key("Application Version");
    std::string server = versionFile.Value();
    std::string local = foundation::GetSetting("Version", "Application", kDefaultVersion);
    if (CompareNumericValues(local, server) < 0)
        frmsignatureupdated().Show();
    // As read, whatever the comparison gave: a server may go back a version.
    foundation::SaveSetting("Version", "Application", server);
    ShowIdle();
    pgbFTP.SetVisible(false);
    lblFTPStatus.SetCaption("Live update complete. Please restart the " + foundation::App().ProductName);
    std::string updater = foundation::GetPathWithSlash(foundation::ProgramFolder()) + kUpdater;
    if (foundation::FileExists(updater)) {
        INT_PTR started = ui::CurrentDriver().ShellExecute(Hwnd(), "open", updater, "", "", SW_SHOWNORMAL);
        if (started <= 32)
            foundation::Raise(static_cast<std::int32_t>(started), foundation::SystemMessage(static_cast<DWORD>(started)));
        ui::EndProgramNow();
    }
}

void FrmUpdateLive::ErrorStage()
{
    pgbFTP.SetVisible(false);
    lblFTPStatus.SetCaption("Error " + std::to_string(httpObj->LastErrorCode()) + " (" + httpObj->LastErrorText() +
                            ")");
    ShowIdle();
}

void FrmUpdateLive::ShowIdle()
{
    imgcancel.SetVisible(false);
    imgcancel.SetEnabled(false);
    imgdownload.SetVisible(true);
    imgdownload.SetEnabled(true);
}

void FrmUpdateLive::ShowTransfer()
{
    imgcancel.SetVisible(true);
    imgcancel.SetEnabled(true);
    imgdownload.SetVisible(false);
    imgdownload.SetEnabled(false);
}

void FrmUpdateLive::imgcancel_Click()
{
    // Each step runs even when the one before it failed; nothing is reported.
    foundation::IgnoringErrors([&] {
        if (httpObj)
            httpObj->AbortRequest();
    });
    foundation::IgnoringErrors([&] {
        imgcancel.SetVisible(false);
        imgdownload.SetVisible(true);
        imgcancel.SetEnabled(false);
        imgdownload.SetEnabled(true);
    });
    foundation::IgnoringErrors([&] {
        lblTransferInfo.SetVisible(false);
        lblFTPStatus.SetVisible(true);
        lblFTPStatus.SetCaption("Updates aborted.");
    });
}

bool FrmUpdateLive::StopTransferAsked()
{
    // The box's own loop would deliver the transfer's reports: they wait for
    // the answer, so nothing is saved, stored or started under the question.
    HeldReports held = httpObj ? httpObj->HoldReports() : HeldReports();
    return ui::MsgBox(kStopQuestion, MB_YESNO | MB_ICONQUESTION, foundation::App().Title, Hwnd()) == IDYES;
}

// Every close, the close image's included, asks while a transfer runs; the
// window's end drops the request and its ".part".
void FrmUpdateLive::Form_Unload(bool& cancel)
{
    ui::ShowingErrorBox([&] {
        if (!imgcancel.Visible())
            return;
        if (!StopTransferAsked()) {
            cancel = true;
            return;
        }
        imgcancel_Click();
    });
}

}  // namespace liveupdate
