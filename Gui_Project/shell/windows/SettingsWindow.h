// frmsettings: the options window. Four options as check boxes, stored in
// the settings section `Options` as "True" or "False" when the user applies
// them; "Run at Start-up" also writes or removes the program's start-up
// entry. Dragged, closed and lit as every tool window (ui::ToolWindow).
#pragma once

#include "resources/Pictures.h"
#include "ui/CheckBox.h"
#include "ui/ImageButton.h"
#include "ui/Label.h"
#include "ui/Panel.h"
#include "ui/ToolWindow.h"

namespace shell {

class FrmSettings : public ui::ToolWindow {
public:
    FrmSettings();

    ui::Label Label1{this, "Label1", {1200, 1440, 0, 0}};
    ui::Frame Frame1{this, "Frame1", {1200, 1920, 4335, 2175}};
    ui::CheckBox chkTakeBackup{&Frame1, "chkTakeBackup", {120, 240, 4095, 495}};
    ui::CheckBox chkRunAtStartup{&Frame1, "chkRunAtStartup", {120, 840, 3375, 255}};
    ui::CheckBox chkMinimizeToSysTray{&Frame1, "chkMinimizeToSysTray", {120, 1200, 4095, 495}};
    ui::CheckBox chkBlockIPAds{&Frame1, "chkBlockIPAds", {120, 1800, 1935, 255}};
    ui::ImageButton imgapply1{this, "imgapply1", {5160, 5400, 1365, 405}, pictures::kApply};
    ui::ImageButton imgexit{this, "imgexit", {6240, 300, 285, 285}, pictures::kClose};

    void Form_Load() override;
    void chkTakeBackup_Click();
    void chkRunAtStartup_Click();
    void chkMinimizeToSysTray_Click();
    void chkBlockIPAds_Click();
    void imgapply1_Click();
};

FrmSettings& frmsettings();

// Shows the options window modally (the main window's administration panel).
void OpenSettingsWindow();

}  // namespace shell
