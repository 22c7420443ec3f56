// frmwelcome: the shredder's welcome page, which explains permanent deletion;
// Continue is the only way on, to the shredder window.
#pragma once

#include "resources/Pictures.h"
#include "ui/ImageButton.h"
#include "ui/Label.h"
#include "ui/ToolWindow.h"

namespace tools {

class FrmWelcome : public ui::ToolWindow {
public:
    FrmWelcome();

    ui::Label Label2{this, "Label2", {360, 960, 0, 0}};
    ui::Label lbldescription{this, "lbldescription", {480, 1680, 5895, 855}};
    ui::Label lbldescription1{this, "lbldescription1", {480, 2640, 5895, 1095}};
    ui::Label lbldescription2{this, "lbldescription2", {480, 3840, 6015, 1095}};
    ui::ImageButton imgcontinue{this, "imgcontinue", {5280, 5505, 1350, 420}, pictures::kContinue};

    void imgcontinue_Click();
};

FrmWelcome& frmwelcome();

// Shows the welcome page modally (the main window's shredder image); its
// Continue then shows the shredder window.
void OpenShredderWindow();

}  // namespace tools
