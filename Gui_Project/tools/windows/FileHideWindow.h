// frmfilehide: the file hider. Files listed for hiding go into
// "Private Bin"; Hidden files lists what is there, and Unhide puts the
// selected ones back where they came from.
#pragma once

#include "foundation/ListedFile.h"
#include "resources/Pictures.h"
#include "ui/CommonDialog.h"
#include "ui/ImageButton.h"
#include "ui/Label.h"
#include "ui/ListView.h"
#include "ui/ToolWindow.h"

namespace tools {

class FrmFileHide : public ui::ToolWindow {
public:
    FrmFileHide();

    ui::ListView lvwfilename{this, "lvwfilename", {240, 1320, 6255, 3855}};
    ui::CommonDialog cdlfileopen{this, "cdlfileopen"};
    ui::Label lblfiles{this, "lblfiles", {240, 960, 0, 0}};
    ui::ImageButton imgadd{this, "imgadd", {240, 5400, 750, 405}, pictures::kAdd};
    ui::ImageButton imgremove{this, "imgremove", {1080, 5400, 1365, 405}, pictures::kRemove};
    ui::ImageButton imghide{this, "imghide", {3720, 5400, 1350, 420}, pictures::kHide};
    ui::ImageButton imgunhide{this, "imgunhide", {5160, 5400, 1350, 420}, pictures::kUnhide};
    ui::ImageButton imghiddenfiles{this, "imghiddenfiles", {4800, 840, 1770, 420}, pictures::kHiddenFiles};
    ui::ImageButton imgexit{this, "imgexit", {6240, 300, 285, 285}, pictures::kClose};

    void Form_Load() override;
    void imgadd_Click();
    void imgremove_Click();
    void imghide_Click();
    void imghiddenfiles_Click();
    void imgunhide_Click();
    void lvwfilename_OLEDragDrop(const std::vector<std::string>& paths);

private:
    void SetButtons(bool add, bool remove, bool hide, bool hiddenFiles);

    // Where the private folder led as Hidden Files listed it: Unhide moves
    // only what is there.
    foundation::WalkStart hiddenFilesStart_;
};

FrmFileHide& frmfilehide();

// Shows the file hider modally (the main window's and the history cleaner's
// hide-files images).
void OpenFileHideWindow();

}  // namespace tools
