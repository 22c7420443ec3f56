/*
 * Fills a tabbed window with facts about the machine. The constructor only lays out frames,
 * captions and empty value labels and ties clicks to handlers; Form_Load then runs a list of steps
 * that gather the data through WMI, Win32 calls and the helpers in tools. Later steps use what
 * earlier ones left behind: the drive list, the user name, the table columns and the memory
 * labels. After loading, the drive picker searches the stored drives, while the process buttons
 * call their helpers anew. Most of the reading runs inside ui::ShowingErrorBox, one call per
 * topic.
 */
#include "tools/windows/SystemInformationWindow.h"

#include <windows.h>

#include <functional>

#include "foundation/Error.h"
#include "foundation/Handlers.h"
#include "tools/DriveInfo.h"
#include "tools/MachineIdentity.h"
#include "tools/ProcessList.h"
#include "tools/SystemTexts.h"
#include "tools/windows/LoadingSteps.h"
#include "ui/Colours.h"
#include "ui/ErrorBoxes.h"

namespace tools {
namespace {

constexpr COLORREF kDriveCaptionColour = RGB(64, 64, 64);

// Where the caption labels of a frame lie.
constexpr int kCaptionLeft = 120;

// The memory frame's value labels, top to bottom, with their captions.
const struct {
    // Index into the control array Label1; 1 is not used, so position and index differ after the
    // first row. ShowMemoryStatus pairs these rows by position with the texts of MemoryLabels:
    // texts[1] goes to Label1(2), texts[6] to Label1(7). Reordering the rows means reordering
    // those texts too.
    int index;
    const char* caption;
} kMemoryRows[] = {
    {0, "Percent of Memory in Use"}, {2, "Bytes of Physical Memory"}, {3, "Free Physical Memory"},
    {4, "Paging File(Bytes)"},       {5, "Free Paging File(Bytes)"},  {6, "User Bytes of Address Space"},
    {7, "Free User Bytes"},
};

// A value label: "." until it is filled, sized to its text.
void DesignValue(ui::Label& label)
{
    label.SetForeColor(ui::kTextColour);
    label.SetBackStyle(ui::BackStyle::Transparent);
    label.SetAutoSize(true);
    label.SetCaption(".");
}

void DesignFrame(ui::Frame& frame, const char* caption = "")
{
    frame.SetBackColor(ui::kBackColour);
    frame.SetForeColor(ui::kTextColour);
    frame.SetCaption(caption);
}

}  // namespace

FrmNewSystemManager& frmnewsystemmanager()
{
    return ui::Instance<FrmNewSystemManager>();
}

void OpenSystemInformationWindow()
{
    frmnewsystemmanager().ShowModal();
}

FrmNewSystemManager::FrmNewSystemManager() : ToolWindow("frmnewsystemmanager", 6765, 6000)
{
    SetShowInTaskbar(false);
    SetFont({"Tahoma", 8.25});
    SetPicture(pictures::kToolBackground);

    DesignFrame(fraoverview);
    Caption(fraoverview, "Processor", kCaptionLeft, 240);
    Caption(fraoverview, "Main Board", kCaptionLeft, 600);
    Caption(fraoverview, "Memory", kCaptionLeft, 960);
    DesignFrame(framemory);
    // Rows are 420 apart, so the seven captions and values run from 240 down to 2760, inside the
    // frame's height of 3240. Label1.Load creates each value label here, before anything may ask
    // for it by index.
    int top = 240;
    for (const auto& row : kMemoryRows) {
        Caption(framemory, row.caption, kCaptionLeft, top);
        DesignValue(Label1.Load(row.index, {3000, top, 0, 0}));
        top += 420;
    }

    DesignFrame(frawindows);
    Caption(frawindows, "Windows Version", kCaptionLeft, 480);
    Caption(frawindows, "IE Version", kCaptionLeft, 1080);
    DesignFrame(fraidentification);
    Caption(fraidentification, "Computer Name", kCaptionLeft, 600);
    Caption(fraidentification, "User Name", kCaptionLeft, 1200);

    DesignFrame(Frame2);
    lvwProcesses.SetBackColor(ui::kBackColour);
    lvwProcesses.SetForeColor(ui::kTextColour);
    lvwProcesses.SetSmallIcons({pictures::kProcessIcon});
    SetupProcessColumns(lvwProcesses);
    chkShowDLLS.SetCaption("Show DLLs");
    chkShowDLLS.SetBackColor(ui::kBackColour);
    chkShowDLLS.SetForeColor(ui::kTextColour);

    lblselectdrive.SetCaption("Select Drive from the List");
    lblselectdrive.SetForeColor(kDriveCaptionColour);
    lblselectdrive.SetAutoSize(true);
    cbodrives.SetListOnly(true);
    DesignFrame(Frame1, "Volume Information");
    // Runs parallel to boxes below: entry i names box i, and the caption takes its height from
    // that box, so moving a box in the header moves its caption along. A new box needs an entry at
    // the same position in both arrays.
    const char* boxCaptions[] = {"Device Type", "Volume Name", "Serial Number", "File System",
                                 "Total Bytes", "Bytes Used",  "Bytes Free"};
    ui::TextBox* boxes[] = {&txtdevicetype, &txtvolumename, &txtserialnumber, &txtfilesystem,
                            &txttotalbytes, &txtbytesused,  &txtbytesfree};
    for (size_t i = 0; i < std::size(boxes); ++i) {
        Caption(Frame1, boxCaptions[i], 240, boxes[i]->Top());
        boxes[i]->SetBorder(false);
        boxes[i]->SetBackColor(ui::kBackColour);
        boxes[i]->SetForeColor(ui::kTextColour);
    }

    DesignFrame(frabios, "BIOS");
    // Ties each BIOS label to its caption, since the label numbers don't follow the screen order:
    // Label7 is the top row, then Label2 to Label6. ShowBiosInfo must fill the labels by the same
    // pairing.
    const struct {
        ui::Label& value;
        const char* caption;
    } bios[] = {
        {Label7, "System Bios Date"},      {Label2, "System Bios Version"}, {Label3, "System Bios CopyRight"},
        {Label4, "System Bios ExtraInfo"}, {Label5, "Video Bios Date"},     {Label6, "Video Bios Version"},
    };
    for (const auto& b : bios)
        Caption(frabios, b.caption, kCaptionLeft, b.value.Top());

    // These labels show "." until a loading step replaces it. The memory values are missing here
    // because they were designed as they were created above.
    for (ui::Label* value : {&lblprocessorname, &lblbaseboard, &lblmemoryd, &lblwindowsname, &lblieversioninfo,
                             &lblcomputername, &lblusernameiden, &Label7, &Label2, &Label3, &Label4, &Label5, &Label6})
        DesignValue(*value);

    On(cbodrives.Click, &FrmNewSystemManager::cbodrives_Click);
    On(cmdGet.Click, &FrmNewSystemManager::cmdGet_Click);
    On(cmdMem.Click, &FrmNewSystemManager::cmdMem_Click);
    On(lvwProcesses.DblClick, &FrmNewSystemManager::lvwProcesses_DblClick);
    On(Frame2.MouseMove, &FrmNewSystemManager::Frame2_MouseMove);
    Hovering({&cmdGet, &cmdMem});
    CloseWith(imgexit);
}

void FrmNewSystemManager::Caption(ui::Container& on, const char* text, int left, int top)
{
    auto label = std::make_unique<ui::Label>(&on, "lblcaption", ui::Place{left, top, 0, 0});
    label->SetForeColor(ui::kTextColour);
    label->SetBackStyle(ui::BackStyle::Transparent);
    label->SetAutoSize(true);
    label->SetCaption(text);
    // The window keeps ownership, as no member names these labels. captions_ is declared after the
    // frames in the class, so the labels are destroyed before the frames they sit on.
    captions_.push_back(std::move(label));
}

void FrmNewSystemManager::Form_Load()
{
    // The order matters: drives_ is filled before the picker lists it and before entry 0 is
    // selected, the columns are set up before RefreshProcessorList adds rows, and ShowMemoryStatus
    // runs before its result is copied to the first tab.
    RunLoadingSteps({
        [&] { drives_ = MachineDrives(); },
        [&] {
            for (const auto& drive : drives_)
                cbodrives.AddItem(DriveEntry(*drive));
        },
        [&] { cbodrives.SetListIndex(0); },
        [&] { ShowWindowsVersion(); },
        [&] { ShowBiosInfo(); },
        [&] { cmdGet_Click(); },
        [&] { ShowBaseBoard(); },
        [&] { lblcomputername.SetCaption(LocalHostName()); },
        [&] { lblieversioninfo.SetCaption(GetIEVersion()); },
        [&] {
            GetUser();
            lblusernameiden.SetCaption(UserName);
        },
        [&] { SetupProcessorColumns(); },
        [&] { ShowMemoryStatus(); },
        [&] { ShowProcessorName(); },
        [&] { lblmemoryd.SetCaption(Label1(2).Caption()); },
        [&] { RefreshProcessorList(); },
    });
}

void FrmNewSystemManager::cbodrives_Click()
{
    ui::ShowingErrorBox([&] {
        ClearTextBoxes();
        std::string entry = cbodrives.Text();
        const DriveFacts* chosen = nullptr;
        // Matches on the first character alone, so DriveEntry's text has to begin with the drive
        // letter: an entry starting with C finds the drive whose DriveLetter() is 'C'. An empty
        // entry matches nothing and ends in the error below, with the boxes already cleared.
        for (const auto& drive : drives_)
            if (!entry.empty() && drive->DriveLetter() == entry[0]) {
                chosen = drive.get();
                break;
            }
        if (!chosen)
            foundation::Raise(91, "Object variable or With block variable not set");
        // The boxes go in the order ShowDriveInfo expects, with the volume name last, which is not
        // their order on screen.
        ShowDriveInfo(*chosen, {txtdevicetype, txtserialnumber, txtfilesystem, txttotalbytes, txtbytesused,
                                txtbytesfree, txtvolumename});
    });
}

void FrmNewSystemManager::ClearTextBoxes()
{
    for (ui::TextBox* box : {&txtdevicetype, &txtvolumename, &txtserialnumber, &txtfilesystem, &txttotalbytes,
                             &txtbytesused, &txtbytesfree})
        box->SetText("");
}

void FrmNewSystemManager::ShowWindowsVersion()
{
    ui::ShowingErrorBox([&] {
        OSVERSIONINFOA version{};
        // GetVersionExA fails unless the structure's size is set first.
        version.dwOSVersionInfoSize = sizeof version;
        if (!::GetVersionExA(&version))
            foundation::RaiseLastError(::GetLastError());
        // On Windows 95 and 98 the high word of the build number repeats the major and minor
        // version, so only the low word is passed on: 0x040A08AE gives 0x08AE, build 2222.
        lblwindowsname.SetCaption(WindowsLine(version.dwPlatformId, version.dwMajorVersion, version.dwMinorVersion,
                                              LOWORD(version.dwBuildNumber)));
    });
}

void FrmNewSystemManager::ShowBiosInfo()
{
    ui::ShowingErrorBox([&] {
        // Kept in a member, so each load replaces the previous reader.
        bios_ = std::make_unique<clsBiosData>();
        Label7.SetCaption(bios_->SystemBiosDate());
        Label2.SetCaption(bios_->SystemBiosVersion());
        Label3.SetCaption(bios_->SystemBiosCopyRight());
        Label4.SetCaption(bios_->SystemBiosExtraInfo());
        Label5.SetCaption(bios_->VideoBiosDate());
        Label6.SetCaption(bios_->VideoBiosVersion());
    });
}

void FrmNewSystemManager::ShowBaseBoard()
{
    ui::ShowingErrorBox([&] {
        // Errors are ignored board by board, so a board whose texts can't be read leaves the label
        // as it was. Both texts are joined before the caption is set, so a half-read name is never
        // shown. With several boards the last one read stays.
        wmi_.InstancesOf("Win32_BaseBoard", [&](const WmiObject& board) {
            foundation::IgnoringErrors(
                [&] { lblbaseboard.SetCaption(board.Text("Manufacturer") + " " + board.Text("Product")); });
        });
    });
}

std::string FrmNewSystemManager::GetIEVersion()
{
    // Declared outside the lambda so that it can be returned; it stays empty when BrowserVersion
    // throws.
    std::string version;
    ui::ShowingErrorBox([&] { version = BrowserVersion(); });
    return version;
}

void FrmNewSystemManager::GetUser()
{
    // When the lookup throws, UserName keeps its former value, and the loading step shows that.
    ui::ShowingErrorBox([&] { UserName = CurrentUserName(); });
}

void FrmNewSystemManager::SetupProcessorColumns()
{
    ui::ShowingErrorBox([&] {
        ListView1.Clear();
        // Without this, setting up again would append a second set of columns.
        ListView1.ClearColumns();
        for (const char* column : {"DevID", "Availability", "AddressWidth", "CpuStatus", "CurrentClockSpeed",
                                   "MaxClockSpeed", "L2CacheSize", "L2CacheSpeed", "VoltageCaps", "Name"})
            ListView1.AddColumn(column);
    });
}

void FrmNewSystemManager::ShowMemoryStatus()
{
    ui::ShowingErrorBox([&] {
        MEMORYSTATUS status{};
        // The structure's size is filled in before the call, as the Win32 convention asks.
        status.dwLength = sizeof status;
        ::GlobalMemoryStatus(&status);
        // Must hold no more texts than kMemoryRows has rows, seven, because the loop indexes that
        // table by text position.
        auto texts = MemoryLabels(status);
        for (size_t i = 0; i < texts.size(); ++i)
            Label1(kMemoryRows[i].index).SetCaption(texts[i]);
    });
}

void FrmNewSystemManager::ShowProcessorName()
{
    ui::ShowingErrorBox([&] {
        // Runs once per processor instance, so on a machine with several sockets the last name
        // read stays.
        wmi_.InstancesOf("Win32_Processor", [&](const WmiObject& processor) {
            lblprocessorname.SetCaption(processor.Text("Name"));
        });
    });
}

void FrmNewSystemManager::RefreshProcessorList()
{
    // Removes the old rows first, so a refresh doesn't list a processor twice.
    ListView1.Clear();
    ListProcessors();
}

void FrmNewSystemManager::ListProcessors()
{
    ui::ShowingErrorBox([&] {
        wmi_.InstancesOf("Win32_Processor", [&](const WmiObject& processor) {
            int row = ListView1.Add(processor.Text("DeviceID"));
            // Column 0 holds the DeviceID that Add put there, so the properties start at 1:
            // Availability lands in column 1 and Name in column 9. Their order must match the
            // column titles in SetupProcessorColumns.
            int k = 1;
            for (const char* property : {"Availability", "AddressWidth", "CpuStatus", "CurrentClockSpeed",
                                         "MaxClockSpeed", "L2CacheSize", "L2CacheSpeed", "VoltageCaps", "Name"})
                ListView1.SetSubItem(row, k++, processor.Text(property));
        });
    });
}

void FrmNewSystemManager::cmdGet_Click()
{
    // The check box is read at this moment, so ticking it changes nothing until the list is
    // fetched again. Form_Load calls this method too, for the first filling.
    ui::ShowingErrorBox([&] { FillProcessList(lvwProcesses, chkShowDLLS.Value() == ui::CheckBox::kChecked); });
}

void FrmNewSystemManager::cmdMem_Click()
{
    ui::ShowingErrorBox([&] { ShowSelectedProcessMemory(lvwProcesses); });
}

void FrmNewSystemManager::lvwProcesses_DblClick()
{
    cmdMem_Click();
}

// The background and the frame of the process list put both buttons back,
// with the hand.
void FrmNewSystemManager::Form_MouseMove(const ui::MouseArgs&)
{
    SetMousePointer(ui::kPointerCustom);
    ShowNormalPictures();
}

void FrmNewSystemManager::Frame2_MouseMove(const ui::MouseArgs& args)
{
    Form_MouseMove(args);
}

}  // namespace tools
