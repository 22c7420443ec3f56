// frmupdatelive: the live update. Update fetches the update package
// "TQUpdates.zip" and then the version file "TQVersion.ini" from the maker's
// site ("/tolvupdates/") into the system folder, announces a newer version
// with the notice (frmsignatureupdated) and hands over to the outside
// updater "TQSupport.exe" when the program folder has it. Each file is
// received into "<name>.part" beside its place and moved there only once it
// came whole with status 200 (the package also opening as a zip archive), so
// an error page or a cut file never takes the place of an update.
#pragma once

#include <memory>
#include <string>

#include "liveupdate/HttpConn.h"
#include "resources/Pictures.h"
#include "ui/CheckBox.h"
#include "ui/ImageButton.h"
#include "ui/Label.h"
#include "ui/ProgressBar.h"
#include "ui/TextBox.h"
#include "ui/ToolWindow.h"

namespace liveupdate {

inline constexpr char kUpdatePackage[] = "TQUpdates.zip";
inline constexpr char kVersionFile[] = "TQVersion.ini";
inline constexpr char kUpdater[] = "TQSupport.exe";

// The site's update folder: SiteAddress() and "/tolvupdates/".
std::string UpdateFolderAddress();
// Where a downloaded file is kept: the system folder with a backslash, then
// `name`.
std::string SystemFolderFile(const std::string& name);

class FrmUpdateLive : public ui::ToolWindow {
public:
    FrmUpdateLive();

    ui::Label Label9{this, "Label9", {840, 1320, 0, 0}};
    ui::ProgressBar pgbFTP{this, "pgbFTP", {840, 1680, 5025, 150}};
    ui::Label lblFTPStatus{this, "lblFTPStatus", {1350, 2040, 0, 0}};
    ui::Label lblTransferInfo{this, "lblTransferInfo", {600, 2040, 5190, 240}};
    ui::ImageButton imgdownload{this, "imgdownload", {2640, 2520, 1365, 405}, pictures::kUpdate};
    ui::ImageButton imgcancel{this, "imgcancel", {2640, 2520, 1365, 405}, pictures::kUpdateCancel};
    ui::Label Label11{this, "Label11", {960, 3480, 0, 0}};
    ui::TextBox txtFTPExecutableZIPFile{this, "txtFTPExecutableZIPFile", {2235, 3480, 3285, 240}};
    ui::CheckBox chkEnableAutoUpdaterNotifications{this, "chkEnableAutoUpdaterNotifications", {360, 4080, 195, 195}};
    ui::Label lblUpdatesNotifications{this, "lblUpdatesNotifications", {600, 4080, 5925, 435}};
    ui::ImageButton imgexit{this, "imgexit", {6240, 300, 285, 285}, pictures::kClose};

    // The request running now, whose events this window handles.
    std::unique_ptr<HttpConn> httpObj;
    // "", kUpdatePackage or kVersionFile: what the completion does.
    std::string CurrentUpdateFile;
    // Receives the connection's name in the connection test (not used).
    char ConnectionName[254] = {};
    // The connection test (tests stand in for it).
    ConnectedStateTest connectionTest = kInternetGetConnectedStateEx;

    void Form_Load() override;
    void Form_Unload(bool& cancel) override;
    void chkEnableAutoUpdaterNotifications_Click();
    void imgdownload_Click();
    void imgcancel_Click();
    void httpObj_OnProgress(int stage, int total, int done);

private:
    void DownloadUpdatePackage();
    void DownloadVersionFile();
    // A new object for `file` in httpObj (the old one goes), its events
    // bound to this window.
    HttpConn& NewRequest(const std::string& file);
    void PackageComplete();
    void VersionFileComplete();
    void ErrorStage();
    void ShowProgress(int total, int done);
    void ShowIdle();
    void ShowTransfer();
    // The question before a running transfer is stopped, the transfer's
    // reports held while it is up; true for Yes.
    bool StopTransferAsked();
};

FrmUpdateLive& frmupdatelive();

// Shows the live update modally (the main window's administration panel).
void OpenLiveUpdateWindow();

}  // namespace liveupdate
