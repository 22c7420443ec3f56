// frmshredder: the file shredder. The listed files are destroyed one after
// the other by the chosen method; the recycle-bin image opens the recycle
// bin.
#pragma once

#include "resources/Pictures.h"
#include "ui/ComboBox.h"
#include "ui/CommonDialog.h"
#include "ui/ImageButton.h"
#include "ui/Label.h"
#include "ui/ListView.h"
#include "ui/ProgressBar.h"
#include "ui/ToolWindow.h"

namespace tools {

class FrmShredder : public ui::ToolWindow {
public:
    FrmShredder();

    ui::Label lbladdfiles{this, "lbladdfiles", {120, 960, 0, 0}};
    ui::Label lblwarning{this, "lblwarning", {120, 1440, 6255, 495}};
    ui::Label Label1{this, "Label1", {120, 2280, 0, 0}};
    ui::ComboBox cbodestructionmethod{this, "cbodestructionmethod", {2040, 2160, 4575, 315}};
    ui::ListView lvwfilename{this, "lvwfilename", {120, 2640, 6495, 2295}};
    ui::CommonDialog cdlfileopen{this, "cdlfileopen"};
    ui::ProgressBar pgbshredder{this, "pgbshredder", {120, 5040, 6495, 255}};
    ui::ImageButton imgadd{this, "imgadd", {120, 5400, 750, 405}, pictures::kAdd};
    ui::ImageButton imgremove{this, "imgremove", {840, 5400, 1365, 405}, pictures::kRemove};
    ui::ImageButton imgrecyclebin{this, "imgrecyclebin", {3600, 5400, 1350, 420}, pictures::kRecycleBin};
    ui::ImageButton imgnext{this, "imgnext", {5040, 5400, 1650, 405}, pictures::kShredFiles};
    ui::ImageButton imgexit{this, "imgexit", {6240, 300, 285, 285}, pictures::kClose};

    void imgadd_Click();
    void imgremove_Click();
    void imgnext_Click();
    void imgrecyclebin_Click();
    void lvwfilename_OLEDragDrop(const std::vector<std::string>& paths);

    // The method the chosen entry stands for (1 to 3); 2 with none chosen.
    int Method() const;
};

FrmShredder& frmshredder();

// Shows the shredder window modally (the welcome page's Continue).
void OpenShredWindow();

}  // namespace tools
