// frmfilesdelete: the history cleaner. The user chooses junk-file types,
// special folders and drives on three tabs, searches (the junk-file search
// engine, cleaner/JunkSearch.h), looks at the found files on the fourth tab
// and deletes them. The choices are kept in "vb.log" from one opening to
// the next. It also starts the user-profile tool and opens the file hider.
#pragma once

#include <functional>

#include "cleaner/DriveBoxes.h"
#include "cleaner/FoundFiles.h"
#include "cleaner/JunkSearch.h"
#include "cleaner/SavedChoices.h"
#include "resources/Pictures.h"
#include "ui/CheckBox.h"
#include "ui/ControlArray.h"
#include "ui/ImageButton.h"
#include "ui/Label.h"
#include "ui/ListBox.h"
#include "ui/VirtualListView.h"
#include "ui/Panel.h"
#include "ui/Timer.h"
#include "ui/ToolWindow.h"

namespace cleaner {

class FrmFilesDelete : public ui::ToolWindow {
public:
    FrmFilesDelete();

    ui::ImageButton imgtypeoffiles{this, "imgtypeoffiles", {240, 840, 1350, 420}, pictures::kTypeOfFiles};
    ui::ImageButton imgdirectories{this, "imgdirectories", {1680, 840, 1365, 405}, pictures::kDirectories};
    ui::ImageButton imgdrives{this, "imgdrives", {3120, 840, 1365, 405}, pictures::kDrives};
    ui::ImageButton Image1{this, "Image1", {4560, 840, 1365, 405}, pictures::kSearchResults};
    ui::Label Label1{this, "Label1", {360, 1320, 0, 0}};
    // The results lie in front of the panels; the search shows them there.
    ui::VirtualListView ListView1{this, "ListView1", {360, 1680, 8175, 3135}};
    ui::Frame fratypeoffiles{this, "fratypeoffiles", {360, 1680, 8175, 3135}};
    ui::ControlArray<ui::CheckBox> Check1{&fratypeoffiles, "Check1"};
    ui::Frame fradirectories{this, "fradirectories", {360, 1560, 8175, 3135}};
    ui::ControlArray<ui::CheckBox> Check2{&fradirectories, "Check2"};
    ui::Frame fradrives{this, "fradrives", {360, 1560, 8175, kDriveFrameHeight}};
    ui::ControlArray<ui::CheckBox> Check3{&fradrives, "Check3"};
    // The exclusion list, beneath the panels, which always cover it.
    ui::ListBox List1{this, "List1", {360, 1680, 8175, 2400}};
    ui::Label lbltotalmemory{this, "lbltotalmemory", {360, 4920, 0, 0}};
    ui::Label lblsearching{this, "lblsearching", {360, 5040, 0, 0}};
    ui::ImageButton imgsearch{this, "imgsearch", {240, 5400, 1365, 405}, pictures::kSearch};
    ui::ImageButton imgstop{this, "imgstop", {1680, 5400, 1365, 405}, pictures::kStop};
    ui::ImageButton imgdelete{this, "imgdelete", {3120, 5400, 1365, 405}, pictures::kDelete};
    ui::ImageButton imglomarin{this, "imglomarin", {5520, 5400, 1350, 420}, pictures::kUserProfiles};
    ui::ImageButton imghidefiles{this, "imghidefiles", {6960, 5400, 1770, 420}, pictures::kHideFiles};
    ui::ImageButton imgexit{this, "imgexit", {8520, 300, 285, 285}, pictures::kClose};
    ui::Timer Timer1{this, "Timer1", 50, false};

    // The found files behind ListView1's rows, and the search that fills them.
    FoundFileList found{ListView1};
    JunkSearch search{{
        .window = *this,
        .found = found,
        .totalLabel = lbltotalmemory,
        .searchingLabel = lblsearching,
        .timer = Timer1,
        .folderBoxes = Check2,
        .driveBoxes = Check3,
        .searchImage = imgsearch,
        .stopImage = imgstop,
        .deleteImage = imgdelete,
        .heading = Label1,
        .stopRequested = [] { return !SearchRunning; },
    }};

    // The removable and fixed drives counted when the window opened.
    int DriveCheckCount() const { return layout_.driveCheckCount; }
    ChoiceBoxes Choices();

    void Form_Load() override;
    void Form_QueryUnload(bool& cancel) override;
    void Form_MouseMove(const ui::MouseArgs&) override;
    void imgtypeoffiles_Click();
    void imgdirectories_Click();
    void imgdrives_Click();
    void Image1_Click();
    void ListView1_ColumnClick(int column);
    void Check1_Click(int index);
    void imgsearch_Click();
    void imgstop_Click();
    void Timer1_Timer();
    void imgdelete_Click();
    void imglomarin_Click();
    void imghidefiles_Click();

    // Opens the file hider, a window of the tools: the shell hands it in
    // (OpenHistoryCleanerWindow).
    std::function<void()> openFileHider;

private:
    // Shows one of the four views and its prompt.
    void ShowView(ui::Control& view, const char* prompt);
    // A tab or search image lit, the other six of them back to normal.
    void LightTab(ui::ImageButton& button);
    void LightAlone(ui::ImageButton& button);

    DriveBoxLayout layout_;
};

FrmFilesDelete& frmfilesdelete();

// Shows the history cleaner modally (the main window's cleanup panel); its
// file hider image opens the file hider with `openFileHider`.
void OpenHistoryCleanerWindow(std::function<void()> openFileHider);

}  // namespace cleaner
