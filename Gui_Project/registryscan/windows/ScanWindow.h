// frmscan: the scan window. The main window makes one of its two start
// images visible and shows it modally; the start image runs one registry or
// hard-disk scan over the window's ScanTarget, shows the problems found as a
// tree, and Repair removes them (with a backup pair when the options ask for
// one). The backup window shows it not modally in restore mode, where its two
// restore images read a backup back and write it back.
//
// Nothing destroys the window under one of its running handlers: Cancel
// during a run hides it, and the run unloads it once it has unwound (so each
// opening starts afresh); Exit during a run or a repair hides it at once and
// the running handler ends it when it unwinds. The two restore steps run
// without a break, so nothing reaches the window while they run.
#pragma once

#include <optional>
#include <string>

#include "registryscan/Restore.h"
#include "registryscan/ScanTarget.h"
#include "registryscan/windows/ScanViews.h"
#include "resources/Pictures.h"
#include "ui/ImageButton.h"
#include "ui/Label.h"
#include "ui/ListView.h"
#include "ui/ToolWindow.h"

namespace registryscan {

// The texts of the scan window's boxes and labels.
inline constexpr char kScanWindowCaption[] = "Vennacor Brindoll - Scaning System";
inline constexpr char kNoProblemsFound[] = "CONGRATULATIONS!!! No System Problems found in your PC.";
inline constexpr char kSystemProblems[] = "System Problems: ";

class FrmScan : public ui::ToolWindow {
public:
    FrmScan();

    ScanViews views{*this,
                    {.scanning = {120, 600, 6255, 3495},
                     .bar = {0, 3360, 6330, 120},
                     .progress = {0, 0, 6315, 3885},
                     .tree = {0, 0, 6255, 3735},
                     .headingTop = 240}};
    // The two tables lie below the window's lower edge.
    ui::ListView lvwErrors{this, "lvwErrors", {720, 6000, 5880, 1710}};
    ui::ListView lvwRegistryvaluesScan{this, "lvwRegistryvaluesScan", {0, 6120, 5460, 2340}};
    ui::Label lblTotalErrors{this, "lblTotalErrors", {240, 5640, 0, 0}};
    // One line from its place to the window's inner edge: a restore's
    // "Restoring: ..." can be far longer than the window is wide.
    ui::Label lblStatusOfActionTaken{this, "lblStatusOfActionTaken", {240, 5760, 6270, 225}};
    ui::Label lblRegistryScan{this, "lblRegistryScan", {120, 5520, 0, 0}};
    ui::Label lblRegistryFilesScan{this, "lblRegistryFilesScan", {3240, 5520, 3225, 405}};
    ui::ImageButton imgexit{this, "imgexit", {6240, 300, 285, 285}, pictures::kClose};
    ui::ImageButton imgharddisk{this, "imgharddisk", {4920, 840, 1650, 405}, pictures::kScanHardDisk};
    ui::ImageButton imgregistry{this, "imgregistry", {4920, 840, 1650, 405}, pictures::kScanRegistry};
    ui::ImageButton CMDRESTORE{this, "CMDRESTORE", {120, 840, 1365, 405}, pictures::kRestore};
    ui::ImageButton cmdrestorenow{this, "cmdrestorenow", {2295, 2040, 1650, 405}, pictures::kRestoreNow};
    ui::Label lblterrors{this, "lblterrors", {840, 1560, 0, 0}};
    ui::ImageButton imgrepair{this, "imgrepair", {5160, 840, 1365, 405}, pictures::kRepair};
    ui::ImageButton imgcancel{this, "imgcancel", {5160, 840, 1365, 405}, pictures::kCancel};

    void Form_Load() override;
    void Form_QueryUnload(bool& cancel) override;
    void imgregistry_Click();
    void imgharddisk_Click();
    void imgcancel_Click();
    void imgexit_Click();
    void imgrepair_Click();
    void CMDRESTORE_Click();
    void cmdrestorenow_Click();

    void StartRegistryScan();
    void StartHardDiskScan();
    // Both build the problem tree; `text` ("Results", "Restore") changes
    // nothing. An error ends the build in the error box.
    void ShowProblemTree(const std::string& text);
    void ShowDiskProblemTree(const std::string& text);

    // The kind of scan whose results the window holds ("Registry" or "Hard
    // Disk"), from the start of its run; empty before any run.
    const std::string& ResultKind() const { return resultKind_; }
    // The backup window's Restore: the window as a restore starts it (no
    // problem rows, tree or backup read, no count, Restore Now hidden, the
    // frame shown), the problem table and the backup-loading image made
    // visible, and the window shown not modally.
    void ShowForRestore();
    // Shown for a restore, and still on the screen.
    bool InRestoreMode() const { return restoreMode_ && Visible(); }

private:
    // What runs now, under the handler that started it; Exit acts by it.
    enum class Running { Nothing, Scan, Repair };
    // Marks what runs for as long as the handler that started it.
    class RunningScope {
    public:
        RunningScope(FrmScan& window, Running what) : window_(window)
        {
            window_.running_ = what;
            window_.exitAsked_ = false;
        }
        ~RunningScope() { window_.running_ = Running::Nothing; }
        RunningScope(const RunningScope&) = delete;
        RunningScope& operator=(const RunningScope&) = delete;

    private:
        FrmScan& window_;
    };

    void StartRun(const std::string& kind);
    // The scan loop has returned: what is left to show.
    void EndRun();
    // A run stopped by Cancel or Exit, once it has unwound.
    void EndStoppedRun();
    // The views a repair or a restore hides at its end.
    void HideActionViews();

    ScanTarget target_;
    Running running_ = Running::Nothing;
    bool exitAsked_ = false;
    std::string resultKind_;
    bool restoreMode_ = false;
    // The backup read by the first restore step, for the second.
    std::optional<LoadedBackup> backup_;
};

// The program-wide instance (loaded on first use).
FrmScan& frmscan();

// The main window's scan images: load the scan window, make its registry or
// hard-disk start image visible and show it modally. While the window is
// shown for a restore they do nothing.
void OpenRegistryScanWindow();
void OpenHardDiskScanWindow();

}  // namespace registryscan
