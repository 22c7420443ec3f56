// frmabout: the about window, with the product name, version and copyright
// from the program's version resource, the web site and the support address.
#pragma once

#include "resources/Pictures.h"
#include "ui/ImageButton.h"
#include "ui/Label.h"
#include "ui/Panel.h"
#include "ui/ToolWindow.h"

namespace shell {

// The support address shown under the web site.
inline constexpr char kSupportMail[] = "support@example.com";

class FrmAbout : public ui::ToolWindow {
public:
    FrmAbout();

    ui::Label lblpname{this, "lblpname", {3330, 960, 0, 0}};
    ui::Label lblVersion{this, "lblVersion", {3330, 1200, 0, 0}};
    ui::Label lblCopyRight{this, "lblCopyRight", {5640, 5520, 0, 0}};
    ui::Label Label1{this, "Label1", {3810, 5040, 0, 0}};
    ui::Label lblmail{this, "lblmail", {3615, 5280, 0, 0}};
    ui::PictureBox imglogo{this, "imglogo", {240, 960, 2565, 3315}};
    ui::ImageButton imgexit{this, "imgexit", {6240, 240, 375, 345}, pictures::kAboutClose};

    void Form_Load() override;
    void Form_MouseMove(const ui::MouseArgs&) override;
};

FrmAbout& frmabout();

// Shows the about window modally (the main window's help panel).
void OpenAboutWindow();

}  // namespace shell
