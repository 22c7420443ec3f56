/*
 * Holds the tables that describe the main window's panels and pictures, and the two searches over
 * them. An image row ties a picture to its panel, its place and, for a panel tile, the function
 * that opens its window. Openers that need an argument are wrapped here, so that they all fit the
 * table's plain function pointer. The position of a row in the image table is the index by which
 * the hover rules address it, so rows cannot be moved on their own.
 */
#include "shell/PanelTable.h"

#include <cstring>

#include "cleaner/windows/HistoryCleanerWindow.h"
#include "cleaner/windows/OneClickWindow.h"
#include "liveupdate/windows/LiveUpdateWindow.h"
#include "registryscan/ScanState.h"
#include "registryscan/windows/BackupWindow.h"
#include "registryscan/windows/ScanWindow.h"
#include "resources/Pictures.h"
#include "shell/HelpPage.h"
#include "shell/windows/AboutWindow.h"
#include "shell/windows/SettingsWindow.h"
#include "tools/windows/FileHideWindow.h"
#include "tools/windows/NetworkWindow.h"
#include "tools/windows/OptimizerWindow.h"
#include "tools/windows/StartupManagerWindow.h"
#include "tools/windows/SystemInformationWindow.h"
#include "tools/windows/WelcomeWindow.h"

namespace shell {
namespace {

// The image table stores the address of this text, so it has to live as long as the table does.
const Advice kHistoryAdvice = {
    "History Cleaner",
    "For best results, please close all running applications before trying the history cleaner. Several "
    "applications recreate temporary files even after deletion. You also can customize the search using 'Type "
    "of Files', 'Directories' and 'Drives'."};

const Advice kKelmarAdvice = {
    "Kelmar Click Clean UP",
    "For best results, please close all running applications before trying the Kelmar Click Clean UP. Several "
    "applications recreate temporary files even after deletion."};

// The history cleaner opens the file hider, a window of the tools.
void OpenHistoryCleaner()
{
    // The file hider's opener is handed over as a function, so the cleaner's call needs no name
    // from the tools here.
    cleaner::OpenHistoryCleanerWindow(tools::OpenFileHideWindow);
}

// The startup manager's walks end at the scan's StopScanning.
void OpenStartupManager()
{
    // The lambda reads the flag anew at each call. Passing the flag's present value instead would
    // fix it at the moment of opening, and a later stop would go unnoticed.
    tools::OpenStartupManagerWindow([] { return registryscan::StopScanning; });
}

}  // namespace

// The rows stand in the same order as the left-menu rows at the head of kImages, from frastartup
// to frahelp.
const std::array<PanelRow, kPanelCount> kPanels = {{
    {"frastartup", 1320, 6735, 4815},
    {"fracleanup", 1440, 6735, 4695},
    {"frakelmarclick", 1560, 6975, 4815},
    {"fraoptimize", 1320, 6735, 4815},
    {"frafileshredder", 1440, 6735, 4815},
    {"fraadministrator", 1320, 6975, 4815},
    {"frahelp", 1440, 6735, 4815},
}};

// Rows 0 to 6 are the left menu, one for each panel, and have no opener; rows 7 to 21 are the
// panel tiles, and each has one. A new tile belongs after the menu rows, since loops up to
// kLeftMenuCount take what stands before it for menu images. The array size must match the rows: a
// larger count would add rows with a null name, which the strcmp in ImageIndex cannot take.
const std::array<ImageRow, kImageCount> kImages = {{
    // name                     panel                     left  top   width height normal hourglass advice open
    {"imhcustomizeanalyse", PanelId::frastartup, 120, 1440, 3105, 540, pictures::kCustomizeAnalyseMenu, false, nullptr, nullptr},
    {"imgcleanrepair", PanelId::fracleanup, 120, 2160, 3105, 540, pictures::kCleanRepairMenu, false, nullptr, nullptr},
    {"imgkelmarclickclean", PanelId::frakelmarclick, 120, 2880, 3105, 540, pictures::kOneClickCleanMenu, false, nullptr, nullptr},
    {"imgoptimizeimprove", PanelId::fraoptimize, 120, 3600, 3105, 540, pictures::kOptimizeImproveMenu, false, nullptr, nullptr},
    {"imgfilerecovery", PanelId::frafileshredder, 120, 4320, 3105, 540, pictures::kFileShredderMenu, false, nullptr, nullptr},
    {"imgadmincontrol", PanelId::fraadministrator, 120, 5040, 3105, 540, pictures::kAdministrationMenu, false, nullptr, nullptr},
    {"imghelp", PanelId::frahelp, 120, 5760, 3105, 540, pictures::kHelpSupportMenu, false, nullptr, nullptr},

    {"imgstartupmanager", PanelId::frastartup, 120, 720, 4725, 990, pictures::kStartupManagerTile, true, nullptr, OpenStartupManager},
    {"imgsysteminformation", PanelId::frastartup, 120, 2040, 5730, 990, pictures::kSystemInformationTile, true, nullptr, tools::OpenSystemInformationWindow},
    {"imgnetwork", PanelId::frastartup, 120, 3480, 5730, 990, pictures::kNetworkInformationTile, true, nullptr, tools::OpenNetworkWindow},
    {"imgharddisk", PanelId::fracleanup, 120, 600, 5730, 990, pictures::kHardDiskScanTile, false, nullptr, registryscan::OpenHardDiskScanWindow},
    {"imgregistryclean", PanelId::fracleanup, 120, 1920, 5730, 1080, pictures::kRegistryScanTile, true, nullptr, registryscan::OpenRegistryScanWindow},
    {"imghistory", PanelId::fracleanup, 360, 3360, 5070, 1080, pictures::kHistoryCleanerTile, false, &kHistoryAdvice, OpenHistoryCleaner},
    {"imgkelmarclick", PanelId::frakelmarclick, 480, 1920, 5535, 825, pictures::kOneClickCleanupTile, false, &kKelmarAdvice, cleaner::OpenOneClickWindow},
    {"imgoptimizeinternetspeed", PanelId::fraoptimize, 120, 1440, 5190, 1080, pictures::kOptimizeInternetSpeedTile, true, nullptr, tools::OpenOptimizerWindow},
    {"imgrestorebackups", PanelId::fraoptimize, 120, 2760, 5190, 1080, pictures::kRestoreBackupsTile, true, nullptr, registryscan::OpenBackupWindow},
    {"imgfileshredder", PanelId::frafileshredder, 120, 1320, 5865, 1080, pictures::kFileShredderTile, true, nullptr, tools::OpenShredderWindow},
    {"imghidefiles", PanelId::frafileshredder, 120, 2760, 3690, 945, pictures::kHideFilesTile, true, nullptr, tools::OpenFileHideWindow},
    {"imgliveupdate", PanelId::fraadministrator, 120, 600, 4920, 1065, pictures::kLiveUpdateTile, true, nullptr, liveupdate::OpenLiveUpdateWindow},
    {"imgchangesettings", PanelId::fraadministrator, -120, 2040, 5190, 930, pictures::kChangeSettingsTile, true, nullptr, OpenSettingsWindow},
    {"imghelpfile", PanelId::frahelp, 120, 1320, 5910, 915, pictures::kHelpTile, true, nullptr, OpenHelpPage},
    {"imginfo", PanelId::frahelp, 120, 2640, 5910, 750, pictures::kAboutTile, false, nullptr, OpenAboutWindow},
}};

// The search stops at kLeftMenuCount because tiles carry panel ids too. For fraoptimize it gives
// 3, the menu row, though rows 14 and 15 name the same panel. The hover rules pass the result
// straight to bitset::set, which throws on -1, so each panel needs its menu row.
int LeftMenuImageOf(PanelId panel)
{
    for (int i = 0; i < kLeftMenuCount; ++i) {
        if (kImages[i].panel == panel)
            return i;
    }
    return -1;
}

// Compares the whole name with case, in the table's own spelling: "imgharddisk" gives 10,
// "ImgHardDisk" gives -1. The name must not be null, and a caller has to test for -1 before using
// the result as an index.
int ImageIndex(const char* name)
{
    for (int i = 0; i < kImageCount; ++i) {
        if (std::strcmp(kImages[i].name, name) == 0)
            return i;
    }
    return -1;
}

}  // namespace shell
