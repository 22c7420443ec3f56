// frmoptimizer: the connection optimizer. The user chooses dial-up, cable or
// DSL; Optimize writes the TCP/IP values of that choice and asks for a
// restart, Set Default removes them again, and Clear Cache (once per
// opening) wipes the browser cache, keeping the listed cookies. Each says
// whether its change was made.
#pragma once

#include <windows.h>

#include <functional>

#include "foundation/Registry.h"
#include "resources/Pictures.h"
#include "ui/CheckBox.h"
#include "ui/ImageButton.h"
#include "ui/Label.h"
#include "ui/Panel.h"
#include "ui/ToolWindow.h"

namespace tools {

class FrmOptimizer : public ui::ToolWindow {
public:
    FrmOptimizer();

    ui::Label lbloptimizewindows{this, "lbloptimizewindows", {1200, 1200, 0, 0}};
    ui::Frame Frame1{this, "Frame1", {1200, 1560, 4335, 2295}};
    ui::OptionButton optdialupinternetaccess{&Frame1, "optdialupinternetaccess", {960, 480, 3135, 255}};
    ui::OptionButton optcableinternetaccess{&Frame1, "optcableinternetaccess", {960, 840, 3135, 255}};
    ui::OptionButton optdsl{&Frame1, "optdsl", {960, 1200, 3135, 255}};
    ui::ImageButton imgoptimize{&Frame1, "imgoptimize", {720, 1680, 1365, 405}, pictures::kOptimize};
    ui::ImageButton imgsetdefault{&Frame1, "imgsetdefault", {2280, 1680, 1365, 405}, pictures::kSetDefault};
    ui::Label lblclearingcache{this, "lblclearingcache", {840, 4320, 0, 0}};
    ui::ImageButton imgclearcache{this, "imgclearcache", {2640, 4800, 1365, 405}, pictures::kClearCache};
    ui::PictureBox picProgressBar{this, "picProgressBar", {1800, 5520, 3150, 225}};
    ui::Label lblpercentage{&picProgressBar, "lblpercentage", {1320, 0, 0, 0}};
    ui::ImageButton imgexit{this, "imgexit", {6240, 300, 285, 285}, pictures::kClose};

    void Form_Load() override;
    void optdialupinternetaccess_Click();
    void optcableinternetaccess_Click();
    void optdsl_Click();
    void imgoptimize_Click();
    void imgsetdefault_Click();
    void imgclearcache_Click();

    // Where the TCP/IP values go (the machine's key; tests give a key of
    // their own) and how the platform is asked for.
    HKEY tcpRoot = HKEY_LOCAL_MACHINE;
    std::function<DWORD()> versionQuery = foundation::GetVersion;

private:
    enum class Wipe { Done, Off, Failed };

    void SaveChoice(const char* key, const char* logText);
    void ProgressBar();
    Wipe EraseIEFiles();
    void SetButtonsEnabled(bool enabled);

    bool loading_ = false;
};

FrmOptimizer& frmoptimizer();

// Shows the connection optimizer modally (the main window's optimize panel).
void OpenOptimizerWindow();

}  // namespace tools
