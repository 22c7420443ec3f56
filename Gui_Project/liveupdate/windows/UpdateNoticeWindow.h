// frmsignatureupdated: the notice that the update server holds a newer
// version. The live update shows it, not modally; it stays above every
// other window until Update, Cancel or its close image closes it. It cannot
// be dragged.
#pragma once

#include "resources/Pictures.h"
#include "ui/ImageButton.h"
#include "ui/Label.h"
#include "ui/ToolWindow.h"

namespace liveupdate {

class FrmSignatureUpdated : public ui::ToolWindow {
public:
    FrmSignatureUpdated();

    ui::Label lblliveupdatenotification{this, "lblliveupdatenotification", {240, 1200, 0, 0}};
    ui::Label lblUpdateInfo{this, "lblUpdateInfo", {360, 1920, 5655, 600}};
    ui::ImageButton imgupdate{this, "imgupdate", {3720, 5280, 1350, 420}, pictures::kNoticeUpdate};
    ui::ImageButton imgcancel{this, "imgcancel", {5160, 5280, 1365, 405}, pictures::kUpdateCancel};
    ui::ImageButton imgexit{this, "imgexit", {6240, 300, 285, 285}, pictures::kClose};

    void Form_Load() override;
    void Form_MouseDown(const ui::MouseArgs&) override {}
    void Form_MouseMove(const ui::MouseArgs&) override;
    void imgupdate_Click();
    void imgcancel_Click();
    void imgexit_Click();
};

FrmSignatureUpdated& frmsignatureupdated();

}  // namespace liveupdate
