#include "tools/windows/StartupManagerWindow.h"

#include "foundation/Error.h"
#include "foundation/ErrorLog.h"
#include "foundation/Handlers.h"
#include "foundation/RegistryKey.h"
#include "ui/BulkFill.h"
#include "ui/Driver.h"

namespace tools {
namespace {

const char kApplyText[] = "cmdapply_Click of frmstartupmanager";
const char kWriteBackText[] = "RegCreateKeyValue of frmstartupmanager";
const char kChangesTitle[] = "Startup Changes";

// A parked entry that could not go back into the Run key is logged as the
// write of that key; a Run entry that could not be parked, as Apply.
void LogFailure(LONG result, bool movingBack)
{
    foundation::LogError(foundation::Error(result, foundation::SystemMessage(result)),
                         movingBack ? kWriteBackText : kApplyText);
}

bool SectionOpens(const StartupPlaces& places)
{
    foundation::RegistryKey section;
    return section.Open(places.settingsRoot, places.settingsPath + "\\" + kParkedSection, KEY_READ) == ERROR_SUCCESS;
}

}  // namespace

FrmStartupManager& frmstartupmanager_mod()
{
    return ui::Instance<FrmStartupManager>();
}

void OpenStartupManagerWindow(std::function<bool()> stopRequested)
{
    FrmStartupManager& window = frmstartupmanager_mod();
    window.stopRequested = std::move(stopRequested);
    window.ShowModal();
}

FrmStartupManager::FrmStartupManager() : ToolWindow("frmstartupmanager_mod", 6750, 6000)
{
    SetShowInTaskbar(false);
    SetPicture(pictures::kToolBackground);

    lvwWindowsStartupFiles.SetCheckboxes(true);
    lvwWindowsStartupFiles.SetHideColumnHeaders(true);
    lvwWindowsStartupFiles.AddColumn("", 6375);
    lblComments.SetCaption(
        "To stop any of these files from running when Windows start, therefore speeding up your computer, simply "
        "uncheck the box next to it name. At any time in the future, if you would like to put any of these files "
        "back in the windows startup, simply recheck the box by its name.");
    lblComments.SetFont({"Tahoma", 9});
    lblComments.SetBackStyle(ui::BackStyle::Transparent);

    On(imgapply.Click, &FrmStartupManager::imgapply_Click);
    On(lvwWindowsStartupFiles.Click, &FrmStartupManager::lvwWindowsStartupFiles_Click);
    lvwWindowsStartupFiles.ItemCheck = [this](int) { lvwWindowsStartupFiles_Click(); };
    Hovering({&imgapply});
    CloseWith(imgexit);
}

void FrmStartupManager::Form_Load()
{
    foundation::LoggingErrors("Form_Load  of frmstartupmanager", [&] {
        lvwWindowsStartupFiles.Clear();
        entries_ = ListStartupEntries(places_, stopRequested);
        ui::BulkFill filling(lvwWindowsStartupFiles);
        for (const StartupEntry& entry : entries_) {
            int row = lvwWindowsStartupFiles.Add(entry.text);
            lvwWindowsStartupFiles.SetChecked(row, !entry.parked);
            ui::Yield();
        }
        imgapply.SetEnabled(false);
        lvwWindowsStartupFiles.SetEnabled(true);
    });
}

void FrmStartupManager::lvwWindowsStartupFiles_Click()
{
    imgapply.SetEnabled(true);
}

// Each row acts on its own key only: an unticked Run entry is parked, a
// ticked parked entry goes back where it came from. A change that fails
// leaves its entry where it was and is logged; the message counts them.
// With rows listed and no section `Run` after the changes (every row ticked
// and nothing parked), the window closes without a message.
void FrmStartupManager::imgapply_Click()
{
    bool done = foundation::LoggingErrors(kApplyText, [&] {
        imgapply.SetEnabled(false);
        lvwWindowsStartupFiles.SetEnabled(false);
        int failures = 0;
        for (int row = 0; row < lvwWindowsStartupFiles.Count(); ++row) {
            StartupEntry& entry = entries_[row];
            bool ticked = lvwWindowsStartupFiles.Checked(row);
            bool movingBack = ticked && entry.parked;
            LONG result = ApplyTick(places_, entry, ticked);
            if (result != ERROR_SUCCESS) {
                ++failures;
                LogFailure(result, movingBack);
            }
            ui::Yield();
        }
        bool sectionMissing = lvwWindowsStartupFiles.Count() > 0 && !SectionOpens(places_);
        if (sectionMissing && failures == 0) {
            Unload();
            return;
        }
        imgapply.SetEnabled(true);
        lvwWindowsStartupFiles.SetEnabled(true);
        if (failures == 0)
            ui::MsgBox("Changes has been applied", MB_OK | MB_ICONINFORMATION, kChangesTitle, Hwnd());
        else
            ui::MsgBox(std::to_string(failures) + " change(s) could not be applied.", MB_OK | MB_ICONEXCLAMATION,
                       kChangesTitle, Hwnd());
        if (sectionMissing)
            Unload();
    });
    if (!done)
        Unload();
}

}  // namespace tools
