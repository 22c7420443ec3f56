// frmrecyclebin: how many items the recycle bins of all drives hold and how
// large they are together, counted once while the window loads; Delete
// empties them all through the shell, which asks first.
#pragma once

#include <cstdint>
#include <string>

#include "resources/Pictures.h"
#include "ui/ComboBox.h"
#include "ui/ImageButton.h"
#include "ui/Label.h"
#include "ui/ToolWindow.h"

namespace tools {

class FrmRecycleBin : public ui::ToolWindow {
public:
    FrmRecycleBin();

    ui::Label lblnoofitems{this, "lblnoofitems", {480, 2280, 0, 0}};
    ui::Label lblsize{this, "lblsize", {480, 2640, 0, 0}};
    ui::ComboBox cbodrives{this, "cbodrives", {480, 1680, 1215, 315}};  // never shown, nor filled
    ui::ImageButton imgdelete{this, "imgdelete", {5280, 5400, 1365, 405}, pictures::kDelete};
    ui::ImageButton imgback{this, "imgback", {240, 5400, 1350, 420}, pictures::kBack};
    ui::ImageButton imgclose{this, "imgclose", {6240, 300, 285, 285}, pictures::kClose};

    // The totals counted while loading; back to 0 on every closing.
    std::int64_t RecycleItemCount = 0;
    std::int64_t RecycleBinSize = 0;  // bytes

    // Counts the bin of `RootPath` (a letter, a root, or "" for all) into
    // the totals; `bytes` gets its size. Returns its number of items.
    std::int64_t RecycleBinItems(std::string RootPath, std::int64_t& bytes);

    void Form_Load() override;
    void Form_Unload(bool& cancel) override;
    // The window is not dragged.
    void Form_MouseDown(const ui::MouseArgs&) override {}
    void imgdelete_Click();
    void imgback_Click();
};

FrmRecycleBin& frmrecyclebin();

}  // namespace tools
