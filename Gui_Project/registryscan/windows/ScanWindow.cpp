#include "registryscan/windows/ScanWindow.h"

#include "foundation/Handlers.h"
#include "registryscan/ScanState.h"
#include "registryscan/WindowTargets.h"
#include "registryscan/Sections.h"
#include "ui/ErrorBoxes.h"

namespace registryscan {
namespace {

// lblTotalErrors' text colour.
constexpr COLORREF kTotalColour = RGB(255, 255, 192);

}  // namespace

FrmScan& frmscan()
{
    return ui::Instance<FrmScan>();
}

namespace {

void OpenScanWindow(ui::ImageButton FrmScan::*startImage)
{
    // Shown for a restore, the window is not modal: a modal show of it would
    // have nothing to return to, so the scan images wait until it is closed.
    if (FrmScan* shown = ui::LoadedInstance<FrmScan>(); shown && shown->InRestoreMode())
        return;
    FrmScan& window = frmscan();
    (window.*startImage).SetVisible(true);
    window.ShowModal();
}

}  // namespace

void OpenRegistryScanWindow()
{
    OpenScanWindow(&FrmScan::imgregistry);
}

void OpenHardDiskScanWindow()
{
    OpenScanWindow(&FrmScan::imgharddisk);
}

FrmScan::FrmScan()
    : ToolWindow("frmscan", 6750, 6000),
      target_(ScanWindowTarget({
          .problems = lvwErrors,
          .sections = lvwRegistryvaluesScan,
          .progress = views.lvwResultProgress,
          .valueLabel = lblRegistryFilesScan,
          .keyLabel = lblRegistryScan,
          .totalLabel = lblTotalErrors,
          .stopRequested = [] { return StopScanning; },
      }))
{
    SetCaption(kScanWindowCaption);
    SetShowInTaskbar(false);
    SetFont({"Tahoma", 8.25});
    SetPicture(pictures::kScanBackground);

    for (ui::Label* label : {&lblTotalErrors, &lblterrors})
        label->SetAutoSize(true);
    lblStatusOfActionTaken.SetOneLine(true);
    lblTotalErrors.SetCaption("0");
    lblTotalErrors.SetForeColor(kTotalColour);
    lblStatusOfActionTaken.SetCaption("Deleteing the corrupt files");
    lblStatusOfActionTaken.SetForeColor(::GetSysColor(COLOR_HIGHLIGHTTEXT));
    lblterrors.SetFont({"Tahoma", 9.75, true});
    // The walked key and the file or value looked at, side by side.
    lblRegistryScan.Move(120, 5520, 3045, 255);
    for (ui::Label* label : {&lblRegistryScan, &lblRegistryFilesScan}) {
        label->SetCaption("None");
        label->SetFont({"Arial", 8.25});
    }

    DesignScanTables({.problems = lvwErrors, .sections = lvwRegistryvaluesScan, .progress = views.lvwResultProgress});

    // The design state: the start and action images wait for their moment.
    for (ui::Control* hidden : std::initializer_list<ui::Control*>{
             &lvwErrors, &lvwRegistryvaluesScan, &lblTotalErrors, &lblStatusOfActionTaken,
             &lblRegistryScan, &lblRegistryFilesScan, &imgharddisk, &imgregistry, &CMDRESTORE, &cmdrestorenow,
             &imgrepair, &imgcancel})
        hidden->SetVisible(false);

    On(imgregistry.Click, &FrmScan::imgregistry_Click);
    On(imgharddisk.Click, &FrmScan::imgharddisk_Click);
    On(imgcancel.Click, &FrmScan::imgcancel_Click);
    On(imgexit.Click, &FrmScan::imgexit_Click);
    On(imgrepair.Click, &FrmScan::imgrepair_Click);
    On(CMDRESTORE.Click, &FrmScan::CMDRESTORE_Click);
    On(cmdrestorenow.Click, &FrmScan::cmdrestorenow_Click);
    // The background puts all six back; Exit keeps its picture.
    Hovering({&imgharddisk, &imgregistry, &imgrepair, &imgcancel, &CMDRESTORE, &cmdrestorenow});
}

void FrmScan::Form_Load()
{
    ui::ShowingErrorBox([&] {
        views.framain.SetVisible(true);
        views.PgbScanning.SetVisible(false);
        views.lblListOfItemsInBackupFile.SetVisible(false);
    });
}

// Closed by the system (Alt+F4) while a handler of the window runs: that is
// Exit, which the running handler finishes.
void FrmScan::Form_QueryUnload(bool& cancel)
{
    if (running_ == Running::Nothing)
        return;
    cancel = true;
    imgexit_Click();
}

void FrmScan::HideActionViews()
{
    for (ui::Control* view : std::initializer_list<ui::Control*>{
             &views.lvwResultProgress, &lblStatusOfActionTaken, &views.pgbDeletingErrors, &views.PgbScanning,
             &views.picScanning})
        view->SetVisible(false);
}

void FrmScan::imgcancel_Click()
{
    foundation::IgnoringErrors([&] {
        views.StopRun(imgcancel);
        // Hiding ends the modal show once the run has wound up; the run then
        // unloads the window.
        Hide();
    });
}

void FrmScan::imgexit_Click()
{
    foundation::IgnoringErrors([&] {
        views.StopRun(imgcancel);
        if (running_ == Running::Nothing) {
            Unload();
            return;
        }
        // The handler that runs ends the window when it unwinds.
        exitAsked_ = true;
        Hide();
    });
}

}  // namespace registryscan
