// frmnewsystemmanager: the system-information window. Five tabs show what
// the machine is: processor, main board and memory ("Overview"), the
// Windows and browser versions with the computer and user names
// ("Windows"), the running processes ("Memory"), the drives with their
// volume data ("Drives"), and a table of the processors with the BIOS texts
// ("System Devices"). It reads everything while it loads; only a drive
// picked again, and the process list when asked for, are read anew. It
// changes nothing on the machine.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "resources/Pictures.h"
#include "tools/BiosData.h"
#include "tools/DriveFacts.h"
#include "tools/Wmi.h"
#include "ui/CheckBox.h"
#include "ui/ComboBox.h"
#include "ui/ControlArray.h"
#include "ui/ImageButton.h"
#include "ui/Label.h"
#include "ui/ListView.h"
#include "ui/Panel.h"
#include "ui/TabStrip.h"
#include "ui/TextBox.h"
#include "ui/ToolWindow.h"

namespace tools {

class FrmNewSystemManager : public ui::ToolWindow {
public:
    FrmNewSystemManager();

    enum Tab { kOverview, kWindows, kMemory, kDrives, kSystemDevices };

    ui::TabStrip SSTab1{this, "SSTab1", {120, 840, 6495, 5055},
                        {"Overview", "Windows", "Memory", "Drives", "System Devices"}};

    // "Overview"
    ui::Frame fraoverview{&SSTab1.Page(kOverview), "fraoverview", {120, 360, 6255, 1335}};
    ui::Label lblprocessorname{&fraoverview, "lblprocessorname", {1800, 240, 0, 0}};
    ui::Label lblbaseboard{&fraoverview, "lblbaseboard", {1800, 600, 0, 0}};
    ui::Label lblmemoryd{&fraoverview, "lblmemoryd", {1800, 960, 0, 0}};
    ui::Frame framemory{&SSTab1.Page(kOverview), "framemory", {120, 1695, 6255, 3240}};
    // Label1(0) and Label1(2) to Label1(7).
    ui::ControlArray<ui::Label> Label1{&framemory, "Label1"};

    // "Windows"
    ui::Frame frawindows{&SSTab1.Page(kWindows), "frawindows", {120, 480, 6255, 1695}};
    ui::Label lblwindowsname{&frawindows, "lblwindowsname", {1800, 480, 0, 0}};
    ui::Label lblieversioninfo{&frawindows, "lblieversioninfo", {1800, 1080, 0, 0}};
    ui::Frame fraidentification{&SSTab1.Page(kWindows), "fraidentification", {120, 2220, 6255, 2655}};
    ui::Label lblcomputername{&fraidentification, "lblcomputername", {1800, 600, 0, 0}};
    ui::Label lblusernameiden{&fraidentification, "lblusernameiden", {1800, 1200, 0, 0}};

    // "Memory"
    ui::Frame Frame2{&SSTab1.Page(kMemory), "Frame2", {120, 480, 6255, 4455}};
    ui::ListView lvwProcesses{&Frame2, "lvwProcesses", {0, 0, 6255, 3495}};
    ui::ImageButton cmdGet{&Frame2, "cmdGet", {120, 3600, 1950, 405}, pictures::kGetProcesses};
    ui::ImageButton cmdMem{&Frame2, "cmdMem", {2160, 3600, 1950, 405}, pictures::kMemoryUsage};
    ui::CheckBox chkShowDLLS{&Frame2, "chkShowDLLS", {120, 4080, 1455, 255}};

    // "Drives"
    ui::Label lblselectdrive{&SSTab1.Page(kDrives), "lblselectdrive", {120, 480, 0, 0}};
    ui::ComboBox cbodrives{&SSTab1.Page(kDrives), "cbodrives", {2040, 480, 4335, 315}};
    ui::Frame Frame1{&SSTab1.Page(kDrives), "Frame1", {120, 960, 6255, 3975}};
    ui::TextBox txtdevicetype{&Frame1, "txtdevicetype", {2040, 360, 3975, 285}};
    ui::TextBox txtvolumename{&Frame1, "txtvolumename", {2040, 840, 3975, 285}};
    ui::TextBox txtserialnumber{&Frame1, "txtserialnumber", {2040, 1320, 3975, 285}};
    ui::TextBox txtfilesystem{&Frame1, "txtfilesystem", {2040, 1800, 3975, 285}};
    ui::TextBox txttotalbytes{&Frame1, "txttotalbytes", {2040, 2280, 3975, 285}};
    ui::TextBox txtbytesused{&Frame1, "txtbytesused", {2040, 2760, 3975, 285}};
    ui::TextBox txtbytesfree{&Frame1, "txtbytesfree", {2040, 3240, 3975, 285}};

    // "System Devices"
    ui::ListView ListView1{&SSTab1.Page(kSystemDevices), "ListView1", {120, 480, 6255, 1935}};
    ui::Frame frabios{&SSTab1.Page(kSystemDevices), "frabios", {120, 2400, 6255, 2535}};
    ui::Label Label7{&frabios, "Label7", {2400, 300, 0, 0}};
    ui::Label Label2{&frabios, "Label2", {2400, 660, 0, 0}};
    ui::Label Label3{&frabios, "Label3", {2400, 1020, 0, 0}};
    ui::Label Label4{&frabios, "Label4", {2400, 1380, 0, 0}};
    ui::Label Label5{&frabios, "Label5", {2400, 1740, 0, 0}};
    ui::Label Label6{&frabios, "Label6", {2400, 2100, 0, 0}};

    ui::ImageButton imgexit{this, "imgexit", {6240, 300, 285, 285}, pictures::kClose};

    // The current user's name, set by GetUser.
    std::string UserName;
    void GetUser();

    void Form_Load() override;
    void Form_MouseMove(const ui::MouseArgs&) override;
    void Frame2_MouseMove(const ui::MouseArgs&);
    void cbodrives_Click();
    void cmdGet_Click();
    void cmdMem_Click();
    void lvwProcesses_DblClick();

private:
    // The caption beside a value, in the design's colours.
    void Caption(ui::Container& on, const char* text, int left, int top);
    void ShowWindowsVersion();
    void ShowBiosInfo();
    void ShowBaseBoard();
    void SetupProcessorColumns();
    void ShowMemoryStatus();
    void ShowProcessorName();
    void RefreshProcessorList();
    void ListProcessors();
    std::string GetIEVersion();
    void ClearTextBoxes();

    std::vector<std::unique_ptr<ui::Label>> captions_;
    // The drives as they were at loading, which the picker searches.
    std::vector<std::unique_ptr<DriveFacts>> drives_;
    std::unique_ptr<clsBiosData> bios_;
    // One connection for the window's queries.
    WmiConnection wmi_;
};

FrmNewSystemManager& frmnewsystemmanager();

// Shows the system-information window modally (the main window's start-up
// panel).
void OpenSystemInformationWindow();

}  // namespace tools
