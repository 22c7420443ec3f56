/*
 * Builds the history cleaner's window and routes its clicks to the search, the found-files list,
 * the deletion and the saved choices. The constructor designs the controls and wires the handlers;
 * Form_Load then lays the saved choices over that design, and Form_QueryUnload writes them back.
 * In between, a click on one of the first four images swaps the visible view, and the search and
 * the deletion work on the same found list. Most handlers run inside a wrapper that shows or
 * passes over errors, so a failure ends that one action.
 */
#include "cleaner/windows/HistoryCleanerWindow.h"

#include <initializer_list>
#include <string>
#include <utility>

#include "cleaner/ChoicesSetUp.h"
#include "cleaner/Deletion.h"
#include "cleaner/JunkTable.h"
#include "foundation/Drives.h"
#include "foundation/Handlers.h"
#include "foundation/ProgramFolder.h"
#include "ui/Driver.h"
#include "ui/ErrorBoxes.h"

namespace cleaner {
namespace {

constexpr const char* kTypePrompt = "Select the type of files you want to clean:";

// Only what differs between boxes; the width and height are the same for a whole array and are
// given where the boxes are loaded.
struct BoxDesign {
    const char* caption;
    int left, top;
};

// Boxes 12 and 13 close the second column, below box 19: the first column
// ends at the frame's lower edge.
constexpr BoxDesign kTypeBoxes[kJunkTypeBoxCount] = {
    {"Windows Log Files", 120, 120},     {"MSCREATE.DIR FIles", 120, 360}, {"*.BAK Files", 120, 600},
    {"*.OLD Files", 120, 840},           {"*.TMP Files", 120, 1080},       {"*.DIZ/*.SDI Files", 120, 1320},
    {"*.FND Files", 120, 1560},          {"*.CHK Files", 120, 1800},       {"*.GID Files", 120, 2040},
    {"*.--- Files", 120, 2280},          {"*.$$$ Files", 120, 2520},       {"*.$DB/*.DB$ Files", 120, 2760},
    {"*.DAO Files", 2160, 1560},         {"*.DMP Files", 2160, 1800},      {"*.NCH Files", 2160, 120},
    {"*.MTX Files", 2160, 360},          {"*.FTS/*.FTG Files", 2160, 600}, {"*.~*/~*.* Files", 2160, 840},
    {"CHKLIST.* Files", 2160, 1080},     {"ANTI-VER.DAT Files", 2160, 1320},
};

constexpr BoxDesign kFolderBoxes[kFolderBoxCount] = {
    {"Temporary Directory", 120, 360},
    {"Document Folder", 120, 600},
    {"MS Internet Explorer Cache", 120, 840},
    {"MS Internet Explorer Cookies", 120, 1080},
};

// The labels are declared with zero width and height, so they depend on the automatic sizing
// switched on here to show their captions.
void SetUpLabel(ui::Label& label, ui::BackStyle style)
{
    label.SetForeColor(ui::kTextColour);
    label.SetBackColor(ui::kBackColour);
    label.SetBackStyle(style);
    label.SetAutoSize(true);
}

}  // namespace

FrmFilesDelete& frmfilesdelete()
{
    return ui::Instance<FrmFilesDelete>();
}

// The callback is stored before the modal show because the file hider image reads it while the
// window is open. Each opening replaces the one from the opening before.
void OpenHistoryCleanerWindow(std::function<void()> openFileHider)
{
    FrmFilesDelete& window = frmfilesdelete();
    window.openFileHider = std::move(openFileHider);
    window.ShowModal();
}

FrmFilesDelete::FrmFilesDelete() : ToolWindow("frmfilesdelete", 9030, 6015)
{
    SetShowInTaskbar(false);
    SetFont({"Tahoma", 8.25});
    SetPicture(pictures::kHistoryBackground);

    SetUpLabel(Label1, ui::BackStyle::Opaque);
    Label1.SetCaption(kTypePrompt);
    SetUpLabel(lbltotalmemory, ui::BackStyle::Transparent);
    SetUpLabel(lblsearching, ui::BackStyle::Transparent);
    lblsearching.SetCaption("Searching Files");
    lblsearching.SetVisible(false);

    // A box's position in kTypeBoxes is also its index in Check1 and the index passed to
    // SetJunkTypeFlag, so reordering the table changes which junk type a caption stands for. Click
    // is assigned after the box is ticked, so this first ticking cannot reach Check1_Click.
    for (int i = 0; i < kJunkTypeBoxCount; ++i) {
        ui::CheckBox& box = Check1.Load(i, {kTypeBoxes[i].left, kTypeBoxes[i].top, 1935, 255});
        box.SetCaption(kTypeBoxes[i].caption);
        box.SetValue(ui::CheckBox::kChecked);
        box.Click = [this, i] { Check1_Click(i); };
    }
    for (int i = 0; i < kFolderBoxCount; ++i) {
        ui::CheckBox& box = Check2.Load(i, {kFolderBoxes[i].left, kFolderBoxes[i].top, 2535, 255});
        box.SetCaption(kFolderBoxes[i].caption);
        box.SetValue(ui::CheckBox::kChecked);
    }
    Check3.Load(0, {240, 360, 2535, 255});
    Check3.Load(1, {240, 720, 2535, 255});
    // The junk-type frame is not hidden, which makes it the view the window opens with, matching
    // the prompt set above.
    fradirectories.SetVisible(false);
    fradrives.SetVisible(false);
    // The views behind the first get their windows when first shown.
    for (ui::Control* view : std::initializer_list<ui::Control*>{&fradirectories, &fradrives, &ListView1})
        view->MakeWindowWhenShown();

    ListView1.AddColumn("File Name", 1440);
    ListView1.AddColumn("Directory", 2440);
    ListView1.AddColumn("Size", 1000, ui::Align::Centre);
    ListView1.SetVisible(false);
    On(ListView1.ColumnClick, &FrmFilesDelete::ListView1_ColumnClick);
    List1.SetMultiSelect(ui::MultiSelect::Extended);

    On(imgtypeoffiles.Click, &FrmFilesDelete::imgtypeoffiles_Click);
    On(imgdirectories.Click, &FrmFilesDelete::imgdirectories_Click);
    On(imgdrives.Click, &FrmFilesDelete::imgdrives_Click);
    On(Image1.Click, &FrmFilesDelete::Image1_Click);
    On(imgsearch.Click, &FrmFilesDelete::imgsearch_Click);
    On(imgstop.Click, &FrmFilesDelete::imgstop_Click);
    On(imgdelete.Click, &FrmFilesDelete::imgdelete_Click);
    On(imglomarin.Click, &FrmFilesDelete::imglomarin_Click);
    On(imghidefiles.Click, &FrmFilesDelete::imghidefiles_Click);
    On(Timer1.Tick, &FrmFilesDelete::Timer1_Timer);

    // The pointer is captured by value: the loop variable is gone by the time the mouse moves,
    // while the button it points to lives as long as the window.
    for (ui::ImageButton* tab : {&imgtypeoffiles, &imgdirectories, &imgdrives, &Image1, &imgsearch, &imgstop,
                                 &imgdelete})
        tab->MouseMove = [this, tab](const ui::MouseArgs&) { LightTab(*tab); };
    for (ui::ImageButton* alone : {&imglomarin, &imghidefiles})
        alone->MouseMove = [this, alone](const ui::MouseArgs&) { LightAlone(*alone); };
    CloseWith(imgexit, "The following error occured: ");  // a blank after the colon, in this window only
}

// Loading and saving both go through this one grouping, so they work on the same list and boxes.
ChoiceBoxes FrmFilesDelete::Choices()
{
    return {.exclusionList = List1, .typeBoxes = Check1, .folderBoxes = Check2, .driveBoxes = Check3};
}

// The layout is kept for the whole life of the window because the save on closing needs its
// savedDriveBoxes. If the set-up raises an error, layout_ keeps its previous value and the prompt
// is not set again.
void FrmFilesDelete::Form_Load()
{
    ui::ShowingErrorBox([&] {
        layout_ = SetUpChoices(Choices());
        Label1.SetCaption(kTypePrompt);
    });
}

// The cancel argument is left unnamed, so this handler never refuses the close. The search is
// abandoned before the choices are saved, and a failed save is shown in a box without keeping the
// window open.
void FrmFilesDelete::Form_QueryUnload(bool&)
{
    // A search still running ends with the window, which goes once the
    // search has unwound.
    search.Abandon();
    ui::ShowingErrorBox([&] { SaveChoices(Choices(), layout_.savedDriveBoxes); });
}

// The pointer has reached the bare background, so all nine hover images go back to normal,
// including the two that LightTab leaves alone.
void FrmFilesDelete::Form_MouseMove(const ui::MouseArgs&)
{
    ui::ApplyingPictureRule([&] {
        SetMousePointer(ui::kPointerDefault);
        ui::ShowAllNormal({&imgtypeoffiles, &imgdirectories, &imgdrives, &Image1, &imgsearch, &imgstop, &imgdelete,
                           &imglomarin, &imghidefiles});
    });
}

void FrmFilesDelete::LightTab(ui::ImageButton& button)
{
    ui::ApplyingPictureRule([&] {
        SetMousePointer(ui::kPointerDefault);
        ui::LightOnly(button, {&imgtypeoffiles, &imgdirectories, &imgdrives, &Image1, &imgsearch, &imgstop,
                               &imgdelete});
    });
}

// Lights its button without touching the others; Form_MouseMove puts it back later.
void FrmFilesDelete::LightAlone(ui::ImageButton& button)
{
    ui::ApplyingPictureRule([&] { button.ShowLit(); });
}

// Views are told apart by address. For imgdrives_Click, the type frame, the directory frame and
// ListView1 are hidden first, then fradrives is shown and the prompt changes last. An error on the
// way therefore leaves the old prompt standing.
void FrmFilesDelete::ShowView(ui::Control& view, const char* prompt)
{
    ui::ShowingErrorBox([&] {
        for (ui::Control* each : std::initializer_list<ui::Control*>{&fratypeoffiles, &fradirectories, &fradrives,
                                                                     &ListView1})
            if (each != &view)
                each->SetVisible(false);
        // The results are shown through the found list that stands behind the rows, not by making
        // the control visible directly.
        if (&view == &ListView1)
            found.ShowView();
        else
            view.SetVisible(true);
        Label1.SetCaption(prompt);
    });
}

void FrmFilesDelete::imgtypeoffiles_Click()
{
    ShowView(fratypeoffiles, kTypePrompt);
}

void FrmFilesDelete::imgdirectories_Click()
{
    ShowView(fradirectories, "Select the directories you want to clean:");
}

void FrmFilesDelete::imgdrives_Click()
{
    ShowView(fradrives, "Select the drives you want to scan:");
}

void FrmFilesDelete::Image1_Click()
{
    ShowView(ListView1, "Search Results: ");
}

void FrmFilesDelete::ListView1_ColumnClick(int column)
{
    ui::ShowingErrorBox([&] { found.ColumnClick(column); });
}

// Copies the box's new value into the flag of the same index: a click on "*.TMP Files", box 4,
// sets flag 4.
void FrmFilesDelete::Check1_Click(int index)
{
    ui::ShowingErrorBox([&] { SetJunkTypeFlag(index, Check1(index).Value()); });
}

// The window still takes clicks and timer ticks while this run is under way, which is how
// imgstop_Click, Timer1_Timer and Form_QueryUnload can act on the same search object.
void FrmFilesDelete::imgsearch_Click()
{
    search.Run();
}

void FrmFilesDelete::imgstop_Click()
{
    ui::ShowingErrorBox([&] { search.Stop(); });
}

void FrmFilesDelete::Timer1_Timer()
{
    ui::ShowingErrorBox([&] { search.ShowProgress(); });
}

void FrmFilesDelete::imgdelete_Click()
{
    ui::ShowingErrorBox([&] { DeleteFoundFiles(found, lbltotalmemory, Hwnd()); });
}

void FrmFilesDelete::imglomarin_Click()
{
    // By its full path, and only when it is there: a missing tool does nothing.
    foundation::IgnoringErrors([&] {
        std::string lomarin = foundation::ProgramFolder() + "\\lomarin.exe";
        if (foundation::FileExists(lomarin))
            ui::CurrentDriver().ShellExecute(Hwnd(), "open", lomarin, "", "", SW_SHOWNORMAL);
    });
}

void FrmFilesDelete::imghidefiles_Click()
{
    ui::ShowingErrorBox([&] {
        // Calling an empty std::function throws, so without a callback the click does nothing.
        if (openFileHider)
            openFileHider();
    });
}

}  // namespace cleaner
