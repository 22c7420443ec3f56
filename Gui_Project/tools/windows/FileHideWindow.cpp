#include "tools/windows/FileHideWindow.h"

#include <string>
#include <vector>

#include "tools/FileHider.h"
#include "tools/FileList.h"
#include "ui/BulkFill.h"
#include "ui/Driver.h"

namespace tools {

FrmFileHide& frmfilehide()
{
    return ui::Instance<FrmFileHide>();
}

void OpenFileHideWindow()
{
    frmfilehide().ShowModal();
}

FrmFileHide::FrmFileHide() : ToolWindow("frmfilehide", 6780, 6030)
{
    SetShowInTaskbar(false);
    SetPicture(pictures::kToolBackground);
    lblfiles.SetBackStyle(ui::BackStyle::Transparent);
    lblfiles.SetAutoSize(true);
    lblfiles.SetCaption("File(s) to Hide/Unhide");
    lvwfilename.AddColumn("", 6000);
    lvwfilename.SetHideColumnHeaders(true);
    lvwfilename.SetMultiSelect(true);
    lvwfilename.SetAcceptFiles(true);
    CloseWith(imgexit);
    Hovering({&imgadd, &imgremove, &imghide, &imgunhide, &imghiddenfiles});
    On(imgadd.Click, &FrmFileHide::imgadd_Click);
    On(imgremove.Click, &FrmFileHide::imgremove_Click);
    On(imghide.Click, &FrmFileHide::imghide_Click);
    On(imghiddenfiles.Click, &FrmFileHide::imghiddenfiles_Click);
    On(imgunhide.Click, &FrmFileHide::imgunhide_Click);
    On(lvwfilename.FilesDropped, &FrmFileHide::lvwfilename_OLEDragDrop);
}

void FrmFileHide::Form_Load()
{
    imghide.SetEnabled(false);
    imgunhide.SetEnabled(false);
}

void FrmFileHide::SetButtons(bool add, bool remove, bool hide, bool hiddenFiles)
{
    imgadd.SetEnabled(add);
    imgremove.SetEnabled(remove);
    imghide.SetEnabled(hide);
    imghiddenfiles.SetEnabled(hiddenFiles);
}

void FrmFileHide::imgadd_Click()
{
    imghide.SetEnabled(true);
    AddFromDialog(lvwfilename, cdlfileopen);
}

void FrmFileHide::imgremove_Click()
{
    lvwfilename.Clear();
}

void FrmFileHide::lvwfilename_OLEDragDrop(const std::vector<std::string>& paths)
{
    AddDropped(lvwfilename, paths);
}

// The run stops at the first row that cannot be hidden; every row stays
// listed then, and the rows before it are hidden and in the register. Only
// a missing file, a register that could not take the line, and a file whose
// name the code page cannot hold (named by its short form) are told:
// any other row that is not hidden (a folder, a link, a file no longer where
// it was when its row was added, a file already in the bin or named like
// the register, a move that failed, a path not taken exactly) stops the run
// silently. Hide and Unhide keep control until they end: a drop or a click
// waits for them.
void FrmFileHide::imghide_Click()
{
    if (lvwfilename.Count() < 1) {
        ui::MsgBox("Select File(s) for Hide", MB_ICONINFORMATION, "HIde Files");
        return;
    }
    int count = lvwfilename.Count();
    for (int row = 0; row < count; ++row) {
        if (!TakenExactly(lvwfilename.Text(row)))
            return;
        HideResult result = ToggleArchiveBit(lvwfilename.Text(row), lvwfilename.Key(row));
        const char* message = nullptr;
        switch (result) {
        case HideResult::Hidden:
            continue;
        case HideResult::NotFound:
            message = "Selected File Dose't Exists";
            break;
        case HideResult::RegisterNotWritten:
            message = "Hidden Files list could not be written; the File was not Hidden";
            break;
        case HideResult::NameNotHeld:
            message = "The File's name cannot be kept in the Hidden Files list; the File was not Hidden";
            break;
        case HideResult::IsFolder:
        case HideResult::IsLink:
        case HideResult::AlreadyHidden:
        case HideResult::RegisterName:
        case HideResult::NotMoved:
            break;
        }
        if (message)
            ui::MsgBox(message, MB_ICONINFORMATION, "Hide File(s)");
        return;
    }
    ui::MsgBox("Selected File(s) has been Hidden", MB_ICONINFORMATION, "File Hide");
    lvwfilename.Clear();
}

void FrmFileHide::imghiddenfiles_Click()
{
    SetButtons(false, false, false, true);
    imgunhide.SetEnabled(true);
    lvwfilename.Clear();
    {
        ui::BulkFill filling(lvwfilename);
        hiddenFilesStart_ = HiddenFilesStart();
        for (const std::string& path : HiddenFiles())
            lvwfilename.Add(path);
    }
    if (lvwfilename.Count() == 0) {
        ui::MsgBox("No File(s) to Unhide", MB_ICONINFORMATION, "File(s) Unhide");
        SetButtons(true, true, true, true);
    } else {
        imghiddenfiles.SetEnabled(false);
    }
}

// Each selected row that names a file in the private folder goes back; the
// rows that could not go back stay listed and are counted in the report.
void FrmFileHide::imgunhide_Click()
{
    SetButtons(true, true, true, true);
    if (lvwfilename.Count() < 1) {
        ui::MsgBox("Select File(s) for Unhide", MB_ICONINFORMATION, "Unhide Files");
        return;
    }
    std::vector<std::string> failed;
    int count = lvwfilename.Count();
    for (int row = 0; row < count; ++row) {
        if (lvwfilename.Selected(row) && !unhiden(lvwfilename.Text(row), hiddenFilesStart_))
            failed.push_back(lvwfilename.Text(row));
    }
    lvwfilename.Clear();
    if (failed.empty()) {
        ui::MsgBox("Selected File(s) has been Unhidden", MB_ICONINFORMATION, "File Hide");
        return;
    }
    {
        ui::BulkFill filling(lvwfilename);
        for (const std::string& path : failed)
            lvwfilename.Add(path);
    }
    ui::MsgBox(std::to_string(failed.size()) + " file(s) could not be unhidden.", MB_ICONINFORMATION, "File Hide");
}

}  // namespace tools
