#include "tools/windows/ShredderWindow.h"

#include <string>
#include <vector>

#include "tools/FileList.h"
#include "tools/Shredder.h"
#include "tools/windows/RecycleBinWindow.h"
#include "ui/BulkFill.h"
#include "ui/Driver.h"

namespace tools {

FrmShredder& frmshredder()
{
    return ui::Instance<FrmShredder>();
}

void OpenShredWindow()
{
    frmshredder().ShowModal();
}

FrmShredder::FrmShredder() : ToolWindow("frmshredder", 6735, 5985)
{
    SetShowInTaskbar(false);
    SetPicture(pictures::kToolBackground);
    ui::DesignLabels({
        {lbladdfiles, {"Verdana", 9}, "Add the file you want to Shred ( use the add button)"},
        {lblwarning, {"Verdana", 9},
         "WARNING : please make sure you have only added the files you really want to destroy beyond recovery."},
        {Label1, {}, "Select Destructive Method"},
    });
    lbladdfiles.SetAutoSize(true);
    Label1.SetAutoSize(true);
    for (const char* entry : {"Overwrite with Zeroes (fastest, less secure)", "Overwrite with random characters and check",
                              "Overwrite with Zeroes and random characters."})
        cbodestructionmethod.AddItem(entry);
    lvwfilename.AddColumn("", 6200);
    lvwfilename.SetHideColumnHeaders(true);
    lvwfilename.SetAcceptFiles(true);
    pgbshredder.SetVisible(false);
    CloseWith(imgexit);
    Hovering({&imgadd, &imgremove, &imgnext, &imgrecyclebin});
    On(imgadd.Click, &FrmShredder::imgadd_Click);
    On(imgremove.Click, &FrmShredder::imgremove_Click);
    On(imgnext.Click, &FrmShredder::imgnext_Click);
    On(imgrecyclebin.Click, &FrmShredder::imgrecyclebin_Click);
    On(lvwfilename.FilesDropped, &FrmShredder::lvwfilename_OLEDragDrop);
}

int FrmShredder::Method() const
{
    int index = cbodestructionmethod.ListIndex();
    return index < 0 ? kShredRandom : index + 1;
}

void FrmShredder::imgadd_Click()
{
    AddFromDialog(lvwfilename, cdlfileopen);
}

void FrmShredder::imgremove_Click()
{
    lvwfilename.Clear();
}

void FrmShredder::lvwfilename_OLEDragDrop(const std::vector<std::string>& paths)
{
    AddDropped(lvwfilename, paths);
}

// Every row is shredded in list order, each only where it was when it was
// added (its key: tools/FileList.h), the run going on past a failure; the
// rows that failed stay listed and the report says how many. A row whose
// path was not taken exactly is one of them, never handed to the shredder.
// The run keeps control from the first file to its box: a drop or a click
// waits for it.
void FrmShredder::imgnext_Click()
{
    if (lvwfilename.Count() < 1) {
        ui::MsgBox("Before File Shredding select a file using Add button", MB_ICONINFORMATION, "File Shredding");
        return;
    }
    int count = lvwfilename.Count();
    pgbshredder.SetVisible(true);
    pgbshredder.SetRange(0, count);
    pgbshredder.SetValue(0);
    int method = Method();
    struct Row {
        std::string path, place;
    };
    std::vector<Row> failed;
    for (int row = 0; row < count; ++row) {
        Row listed{lvwfilename.Text(row), lvwfilename.Key(row)};
        if (!TakenExactly(listed.path) || ShredFile(listed.path, listed.place, method) != 0)
            failed.push_back(std::move(listed));
        pgbshredder.SetValue(row + 1);
    }
    if (failed.empty()) {
        ui::MsgBox("Selected File(s) has been Shredded", MB_ICONINFORMATION, "File Shredding");
        lvwfilename.Clear();
    } else {
        lvwfilename.Clear();
        {
            ui::BulkFill filling(lvwfilename);
            for (const Row& row : failed)
                lvwfilename.SetKey(lvwfilename.Add(row.path), row.place);
        }
        ui::MsgBox(std::to_string(failed.size()) + " of " + std::to_string(count) +
                       " file(s) could not be shredded.",
                   MB_ICONINFORMATION, "File Shredding");
    }
    pgbshredder.SetVisible(false);
}

void FrmShredder::imgrecyclebin_Click()
{
    frmrecyclebin().ShowModal();
}

}  // namespace tools
