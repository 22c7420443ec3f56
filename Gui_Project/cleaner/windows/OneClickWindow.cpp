#include "cleaner/windows/OneClickWindow.h"

#include <initializer_list>

#include "cleaner/ChoicesSetUp.h"
#include "cleaner/JunkTable.h"
#include "foundation/Handlers.h"
#include "registryscan/ScanState.h"
#include "registryscan/WindowTargets.h"
#include "ui/ErrorBoxes.h"

namespace cleaner {

using registryscan::StopScanning;

FrmKelmar& frmkelmar()
{
    return ui::Instance<FrmKelmar>();
}

void OpenOneClickWindow()
{
    // A window that Cancel hid comes back as it was left.
    frmkelmar().ShowModal();
}

FrmKelmar::FrmKelmar()
    : ToolWindow("frmkelmar", 6750, 6000),
      target_(registryscan::OneClickTarget({
          .problems = lvwErrors,
          .sections = lvwRegistryvaluesScan,
          .progress = views.lvwResultProgress,
          .valueLabel = lblRegistryFilesScan,
          .statusLabel = lblstatus,
          .cancelImage = imgcancel,
          .stopRequested = [] { return StopScanning; },
      }))
{
    SetShowInTaskbar(false);
    SetFont({"Tahoma", 8.25});
    SetPicture(pictures::kOneClickBackground);

    lblstatus.SetAutoSize(true);
    lblStatusOfActionTaken.SetAutoSize(true);
    lblRegistryFilesScan.SetFont({"Arial", 8.25});
    lblsearching.SetCaption("Searching Files");

    registryscan::DesignScanTables(
        {.problems = lvwErrors, .sections = lvwRegistryvaluesScan, .progress = views.lvwResultProgress});
    ListView1.AddColumn("File Name", 1440);
    ListView1.AddColumn("Directory", 2440);
    ListView1.AddColumn("Size", 1000, ui::Align::Centre);

    // The choices as designed: every junk type and special folder ticked,
    // the two drive boxes the set-up starts from.
    for (int i = 0; i < kJunkTypeBoxCount; ++i) {
        ui::CheckBox& box = Check1.Load(i, {});
        box.SetValue(ui::CheckBox::kChecked);
        box.Click = [this, i] { Check1_Click(i); };
    }
    for (int i = 0; i < kFolderBoxCount; ++i)
        Check2.Load(i, {}).SetValue(ui::CheckBox::kChecked);
    Check3.Load(0, {240, 360, 2535, 255});
    Check3.Load(1, {240, 720, 2535, 255});

    // The design state: what only a run shows waits for it.
    for (ui::Control* hidden : std::initializer_list<ui::Control*>{
             &ListView1, &lvwErrors, &lvwRegistryvaluesScan, &lblStatusOfActionTaken,
             &lblRegistryFilesScan, &lblstatus, &lblsearching, &imgcancel, &imgrepair, &lblshoiw, &imgclose,
             &views.lblListOfItemsInBackupFile})
        hidden->SetVisible(false);

    On(IMGKELMARSCAN.Click, &FrmKelmar::IMGKELMARSCAN_Click);
    On(imgcancel.Click, &FrmKelmar::imgcancel_Click);
    On(imgexit.Click, &FrmKelmar::imgexit_Click);
    On(imgrepair.Click, &FrmKelmar::imgrepair_Click);
    On(lblshoiw.Click, &FrmKelmar::lblshoiw_Click);
    On(imgclose.Click, &FrmKelmar::imgclose_Click);
    On(ListView1.ColumnClick, &FrmKelmar::ListView1_ColumnClick);
    On(Timer1.Tick, &FrmKelmar::Timer1_Timer);

    // The background puts these four back; each image puts back the ones
    // its row of the hover table names.
    Hovering({&IMGKELMARSCAN, &imgrepair, &imgcancel, &lblshoiw});
    IMGKELMARSCAN.MouseMove = [this](const ui::MouseArgs&) {
        ui::ApplyingPictureRule([&] {
            for (ui::ImageButton* normal : {&imgrepair, &imgcancel})
                normal->ShowNormal();
            IMGKELMARSCAN.ShowLit();
        });
    };
    imgcancel.MouseMove = [this](const ui::MouseArgs&) { Light(imgcancel, {&imgrepair}); };
    imgrepair.MouseMove = [this](const ui::MouseArgs&) { Light(imgrepair, {&imgcancel}); };
    lblshoiw.MouseMove = [this](const ui::MouseArgs&) { lblshoiw.ShowLit(); };
    imgclose.MouseMove = [this](const ui::MouseArgs&) { ui::ApplyingPictureRule([&] { imgrepair.ShowNormal(); }); };
    imgexit.MouseMove = [this](const ui::MouseArgs&) { SetMousePointer(ui::kPointerCustom); };
}

ChoiceBoxes FrmKelmar::Choices()
{
    return {.exclusionList = List1, .typeBoxes = Check1, .folderBoxes = Check2, .driveBoxes = Check3};
}

void FrmKelmar::Form_Load()
{
    ui::ShowingErrorBox([&] {
        views.framain.SetVisible(true);
        views.picScanning.SetVisible(true);
        views.lvwResultProgress.SetVisible(true);
        views.lblListOfProblems.SetVisible(true);
        views.PgbScanning.SetVisible(false);
    });
    // The set-up: the history cleaner's, with the pointer first.
    foundation::IgnoringErrors([&] { SetMousePointer(ui::kPointerDefault); });
    choicesRead_ = ReadChoicesFile();
    layout_ = SetUpChoices(Choices());
}

// Whatever unloads the window (Exit, Repair, a run stopped before anything
// was found): a run or repair under way starts nothing more, a search under
// way ends, and the choices go back to "vb.log" unless another window has
// saved some since this one read it.
void FrmKelmar::Form_QueryUnload(bool&)
{
    closing_ = true;
    search.Abandon();
    ui::ShowingErrorBox([&] {
        std::optional<std::string> now = ReadChoicesFile();
        if (!now || now == choicesRead_)
            SaveChoices(Choices(), layout_.savedDriveBoxes);
    });
}

// Closed by the system (Alt+F4): that is Exit.
bool FrmKelmar::WindowMessage(UINT message, WPARAM, LPARAM, LRESULT& result)
{
    if (message != WM_CLOSE)
        return false;
    imgexit_Click();
    result = 0;
    return true;
}

void FrmKelmar::imgcancel_Click()
{
    foundation::IgnoringErrors([&] {
        views.StopRun(imgcancel);
        // The modal show ends once the run has returned; the run goes on in
        // the hidden window.
        Hide();
    });
}

void FrmKelmar::imgexit_Click()
{
    foundation::IgnoringErrors([&] {
        views.StopRun(imgcancel);
        // Destroyed at once, or when the handler under way has unwound.
        Unload();
    });
}

void FrmKelmar::lblshoiw_Click()
{
    imgrepair.SetVisible(true);
    views.framain.SetVisible(false);
    found.ShowView();
    imgclose.SetVisible(true);
    lblshoiw.SetVisible(false);
}

void FrmKelmar::imgclose_Click()
{
    imgclose.SetVisible(false);
    ListView1.SetVisible(false);
    views.framain.SetVisible(true);
    imgrepair.SetVisible(true);
    lblshoiw.SetVisible(true);
}

void FrmKelmar::ListView1_ColumnClick(int column)
{
    ui::ShowingErrorBox([&] { found.ColumnClick(column); });
}

void FrmKelmar::Check1_Click(int index)
{
    ui::ShowingErrorBox([&] { SetJunkTypeFlag(index, Check1(index).Value()); });
}

void FrmKelmar::Timer1_Timer()
{
    ui::ShowingErrorBox([&] { search.ShowProgress(); });
}

void FrmKelmar::Light(ui::ImageButton& lit, std::initializer_list<ui::ImageButton*> normal)
{
    ui::ApplyingPictureRule([&] {
        SetMousePointer(ui::kPointerCustom);
        for (ui::ImageButton* button : normal)
            button->ShowNormal();
        lit.ShowLit();
    });
}

}  // namespace cleaner
