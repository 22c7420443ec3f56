// frmstartupmanager_mod: the startup manager. Lists the programs Windows
// starts for every user (ticked) and the entries the user has parked
// (unticked); Apply parks the unticked entries and moves the ticked parked
// ones back, each in its own key, and says whether every change was made.
#pragma once

#include <functional>
#include <vector>

#include "resources/Pictures.h"
#include "tools/StartupEntries.h"
#include "ui/ImageButton.h"
#include "ui/Label.h"
#include "ui/ListView.h"
#include "ui/ToolWindow.h"

namespace tools {

class FrmStartupManager : public ui::ToolWindow {
public:
    FrmStartupManager();

    ui::ListView lvwWindowsStartupFiles{this, "lvwWindowsStartupFiles", {120, 1800, 6495, 3675}};
    ui::Label lblComments{this, "lblComments", {120, 840, 6465, 900}};
    ui::ImageButton imgapply{this, "imgapply", {5160, 5520, 1365, 405}, pictures::kApply};
    ui::ImageButton imgexit{this, "imgexit", {6240, 300, 285, 285}, pictures::kClose};

    void Form_Load() override;
    void imgapply_Click();
    void lvwWindowsStartupFiles_Click();

    // The entry behind each row, in row order.
    const std::vector<StartupEntry>& Entries() const { return entries_; }

    // Asked after each subkey of the walks: true ends them (the scan's
    // StopScanning, which the shell hands in).
    std::function<bool()> stopRequested;

private:
    StartupPlaces places_ = StartupPlaces::Program();
    std::vector<StartupEntry> entries_;
};

FrmStartupManager& frmstartupmanager_mod();

// Shows the startup manager modally (the main window's start-up panel); its
// walks end at `stopRequested`.
void OpenStartupManagerWindow(std::function<bool()> stopRequested);

}  // namespace tools
