#include "liveupdate/windows/UpdateNoticeWindow.h"

#include "foundation/Handlers.h"
#include "foundation/PathHelpers.h"
#include "foundation/ProgramVersion.h"
#include "liveupdate/windows/LiveUpdateWindow.h"

namespace liveupdate {

FrmSignatureUpdated& frmsignatureupdated()
{
    return ui::Instance<FrmSignatureUpdated>();
}

FrmSignatureUpdated::FrmSignatureUpdated() : ToolWindow("frmsignatureupdated", 6765, 6030)
{
    SetShowInTaskbar(false);
    SetFont({"Tahoma", 8.25});
    SetPicture(pictures::kToolBackground);
    lblliveupdatenotification.SetFont({"Tahoma", 12, true});
    lblliveupdatenotification.SetAutoSize(true);
    lblliveupdatenotification.SetCaption("Live Update Notification");
    lblUpdateInfo.SetFont({"MS Sans Serif", 9.75});
    for (ui::Label* label : {&lblliveupdatenotification, &lblUpdateInfo}) {
        label->SetForeColor(ui::kTextColour);
        label->SetBackStyle(ui::BackStyle::Transparent);
    }
    Hovering({&imgcancel, &imgupdate});
    On(imgupdate.Click, &FrmSignatureUpdated::imgupdate_Click);
    On(imgcancel.Click, &FrmSignatureUpdated::imgcancel_Click);
    On(imgexit.Click, &FrmSignatureUpdated::imgexit_Click);
}

void FrmSignatureUpdated::Form_Load()
{
    foundation::LoggingErrors("Form_Load of frmSignatureUpdated", [&] {
        lblUpdateInfo.SetCaption(foundation::App().ProductName +
                                 " has found new updates on the server. Please download the latest updates.");
        Show();
        foundation::SetTopMostWindow(Hwnd(), true);
    });
}

// Over the background the pointer goes back to the default, too.
void FrmSignatureUpdated::Form_MouseMove(const ui::MouseArgs& args)
{
    SetMousePointer(ui::kPointerDefault);
    ToolWindow::Form_MouseMove(args);
}

// The live update is not opened twice: while it is open (it opened this
// notice) showing it modally fails, which is logged, and it stays as it is.
void FrmSignatureUpdated::imgupdate_Click()
{
    foundation::LoggingErrors("cmdUpdateSuccesfullOK_Click of frmSignatureUpdated", [&] {
        Unload();
        frmupdatelive().ShowModal();
    });
}

void FrmSignatureUpdated::imgcancel_Click()
{
    Unload();
}

void FrmSignatureUpdated::imgexit_Click()
{
    Unload();
}

}  // namespace liveupdate
