#include "tools/windows/RecycleBinWindow.h"

#include <string>

#include "tools/RecycleBin.h"
#include "ui/Driver.h"
#include "ui/ErrorBoxes.h"

namespace tools {

FrmRecycleBin& frmrecyclebin()
{
    return ui::Instance<FrmRecycleBin>();
}

FrmRecycleBin::FrmRecycleBin() : ToolWindow("frmrecyclebin", 6765, 6000)
{
    SetShowInTaskbar(false);
    SetPicture(pictures::kToolBackground);
    for (ui::Label* label : {&lblnoofitems, &lblsize}) {
        label->SetBackStyle(ui::BackStyle::Transparent);
        label->SetFont({"Tahoma", 9});
        label->SetAutoSize(true);
    }
    cbodrives.SetVisible(false);
    CloseWith(imgclose);
    Hovering({&imgdelete, &imgback});
    On(imgdelete.Click, &FrmRecycleBin::imgdelete_Click);
    On(imgback.Click, &FrmRecycleBin::imgback_Click);
}

std::int64_t FrmRecycleBin::RecycleBinItems(std::string RootPath, std::int64_t& bytes)
{
    std::int64_t items = 0;
    bytes = 0;
    CurrentRecycleBinCalls().Query(RecycleBinRoot(RootPath), items, bytes);
    RecycleItemCount += items;
    RecycleBinSize += bytes;
    return items;
}

// One query for all bins together: it gives what the sum over the drives
// gives on Windows, and Wine's shell answers every root with the whole bin,
// so a sum there would count each item once per drive.
void FrmRecycleBin::Form_Load()
{
    ui::ShowingErrorBox([&] {
        std::int64_t bytes = 0;
        RecycleBinItems("", bytes);
        lblnoofitems.SetCaption(ItemsText(RecycleItemCount));
        lblsize.SetCaption(SizeText(RecycleBinSize));
    });
}

void FrmRecycleBin::Form_Unload(bool&)
{
    RecycleItemCount = 0;
    RecycleBinSize = 0;
}

void FrmRecycleBin::imgdelete_Click()
{
    if (!CurrentRecycleBinCalls().EmptyAll(Hwnd()))
        return;
    ui::MsgBox("Files Deleted from Recycle Bin", MB_ICONINFORMATION, "Vennacor Brindoll");
    RecycleItemCount = 0;
    RecycleBinSize = 0;
    lblnoofitems.SetCaption("Items Found in Recycle Bin: 0");
    lblsize.SetCaption("Size of the Recycle Bin is: 0 Bytes");
}

void FrmRecycleBin::imgback_Click()
{
    Unload();
}

}  // namespace tools
