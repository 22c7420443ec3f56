// frmkelmar: the one-click cleanup. The main window shows it modally; its
// start image runs, in one pass, the registry scan and the dead-shortcut scan
// of the fixed drives (the scan engine on the window's own ScanTarget), the
// problem tree and the junk-file search (the cleaner's search engine on the
// window's own found-files list); Repair then removes the problems through
// the repair core, with a "BK_KEL" backup pair, deletes the found files and
// closes the window.
//
// The search choices are the history cleaner's, read from "vb.log" when the
// window is loaded and written back when it is unloaded; the window never
// shows them, so it keeps them as plain data (boxes and a list without
// windows of their own).
//
// Nothing destroys the window under a running handler: Cancel hides it (the
// run goes on, and the junk search runs to its end in the hidden window,
// which shows again as it was left); Exit unloads it, and the toolkit
// destroys it once the running handler has unwound, which starts nothing
// more.
#pragma once

#include <optional>
#include <string>

#include "cleaner/DriveBoxes.h"
#include "cleaner/FoundFiles.h"
#include "cleaner/JunkSearch.h"
#include "cleaner/SavedChoices.h"
#include "registryscan/ScanTarget.h"
#include "registryscan/windows/ScanViews.h"
#include "resources/Pictures.h"
#include "ui/CheckBox.h"
#include "ui/ControlArray.h"
#include "ui/ImageButton.h"
#include "ui/Label.h"
#include "ui/ListBox.h"
#include "ui/ListView.h"
#include "ui/Timer.h"
#include "ui/ToolWindow.h"
#include "ui/VirtualListView.h"

namespace cleaner {

class FrmKelmar : public ui::ToolWindow {
public:
    FrmKelmar();

    ui::ImageButton IMGKELMARSCAN{this, "IMGKELMARSCAN", {5280, 840, 1350, 420}, pictures::kStartScan};
    ui::ImageButton imgexit{this, "imgexit", {6240, 240, 285, 285}, pictures::kClose};
    ui::Label lbltotalmemory{this, "lbltotalmemory", {240, 840, 2325, 435}};
    // The frame lies in front of the found-files list where they overlap.
    registryscan::ScanViews views{*this,
                                  {.scanning = {120, 480, 6255, 3615},
                                   .bar = {0, 3480, 6195, 120},
                                   .progress = {0, 0, 6195, 3525},
                                   .tree = {0, 0, 6135, 3615},
                                   .headingTop = 120}};
    ui::VirtualListView ListView1{this, "ListView1", {240, 1320, 6375, 3975}};
    ui::Label lblRegistryFilesScan{this, "lblRegistryFilesScan", {120, 5400, 6495, 570}};
    ui::Label lblstatus{this, "lblstatus", {120, 960, 0, 0}};
    ui::Label lblsearching{this, "lblsearching", {120, 5400, 5025, 435}};
    ui::ImageButton imgcancel{this, "imgcancel", {5280, 840, 1365, 405}, pictures::kCancel};
    ui::ImageButton imgrepair{this, "imgrepair", {4920, 840, 1710, 405}, pictures::kOneClickRepair};
    ui::ImageButton lblshoiw{this, "lblshoiw", {3240, 840, 1695, 405}, pictures::kShowFiles};
    ui::ImageButton imgclose{this, "imgclose", {3480, 840, 1365, 405}, pictures::kListClose};
    // Never shown: the scan's two tables and Repair's status line lie below
    // the window's lower edge.
    ui::ListView lvwErrors{this, "lvwErrors", {720, 6120, 5880, 1710}};
    ui::ListView lvwRegistryvaluesScan{this, "lvwRegistryvaluesScan", {0, 6120, 5460, 2340}};
    ui::Label lblStatusOfActionTaken{this, "lblStatusOfActionTaken", {240, 6120, 0, 0}};
    ui::Timer Timer1{this, "Timer1", 50, false};
    // The search choices: the exclusion list, the junk-type, folder and
    // drive boxes, as the history cleaner has them (values 0, 1 and 2).
    ui::ListBox List1{nullptr, "List1"};
    ui::ControlArray<ui::CheckBox> Check1{nullptr, "Check1"};
    ui::ControlArray<ui::CheckBox> Check2{nullptr, "Check2"};
    ui::ControlArray<ui::CheckBox> Check3{nullptr, "Check3"};

    // The found files behind ListView1, and the search that fills them: it
    // shows no image of its own and leaves lblsearching to the run.
    FoundFileList found{ListView1};
    JunkSearch search{{
        .window = *this,
        .found = found,
        .totalLabel = lbltotalmemory,
        .searchingLabel = lblsearching,
        .timer = Timer1,
        .folderBoxes = Check2,
        .driveBoxes = Check3,
        .revealsSearchingLabel = false,
        .stopRequested = [] { return !SearchRunning; },
    }};

    // The removable and fixed drives counted when the window was loaded.
    int DriveCheckCount() const { return layout_.driveCheckCount; }
    ChoiceBoxes Choices();

    void Form_Load() override;
    void Form_QueryUnload(bool& cancel) override;
    bool WindowMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    void IMGKELMARSCAN_Click();
    void imgcancel_Click();
    void imgexit_Click();
    void imgrepair_Click();
    void lblshoiw_Click();
    void imgclose_Click();
    void ListView1_ColumnClick(int column);
    void Check1_Click(int index);
    void Timer1_Timer();

    // The one-click run (OneClickWindowRun.cpp); an error ends it in the
    // error box, where it stood.
    void StartKelmarScan();
    // The section table loaded afresh, then the problem tree with every
    // problem row ticked; `text` ("Results") changes nothing. An error ends
    // the build in the error box.
    void ShowDiskProblemTree(const std::string& text);

private:
    // The run's steps up to the search's end, each only while the window is
    // still loaded; false once it has gone.
    bool RunScan();
    // After the scan: the tree, or "Aborted Scaning" and the unload.
    bool ShowScanResults();
    bool RunSearch();
    // Repair and show-files shown.
    void EndRun();
    // `lit` shows its lit picture and the hand, `normal` their normal ones.
    void Light(ui::ImageButton& lit, std::initializer_list<ui::ImageButton*> normal);

    registryscan::ScanTarget target_;
    DriveBoxLayout layout_;
    // "vb.log" as this window read it: its close writes the file only if no
    // other window has saved choices since.
    std::optional<std::string> choicesRead_;
    // The window is being unloaded: a running handler starts nothing more.
    bool closing_ = false;
};

FrmKelmar& frmkelmar();

// Shows the one-click window modally (the main window's one-click panel).
void OpenOneClickWindow();

}  // namespace cleaner
