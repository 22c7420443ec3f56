/*
 * Shows the shredder's welcome page and leads on to the shredder window. OpenShredderWindow shows
 * the shared FrmWelcome modally; a click on imgcontinue unloads it and calls OpenShredWindow,
 * which despite the similar name is a different function.
 */
#include "tools/windows/WelcomeWindow.h"

#include <string>

#include "tools/windows/ShredderWindow.h"

namespace tools {

FrmWelcome& frmwelcome()
{
    return ui::Instance<FrmWelcome>();
}

void OpenShredderWindow()
{
    frmwelcome().ShowModal();
}

FrmWelcome::FrmWelcome() : ToolWindow("frmwelcome", 6765, 6015)
{
    SetShowInTaskbar(false);
    SetPicture(pictures::kToolBackground);
    ui::DesignLabels({
        {Label2, {"Tahoma", 11.25, true}, "Welcome to Vennacor Brindoll Shredder"},
        {lbldescription, {"Tahoma", 9.75},
         "Vennacor Brindoll Shredder can be used to delete files permanently, making sure the data cannot be "
         "recovered by hackers or unauthorized persons."},
        {lbldescription1, {"Tahoma", 9.75},
         "When the normal windows file delete process is used, a deleted file is only marked as \"deleted\" in "
         "the windows file allocation table, and windows no longer displays the file. But its contents are still "
         "present on the disk and can be restored"},
        {lbldescription2, {"Tahoma", 9.75},
         "Vennacor Brindoll uses a method developed by US Department of Defense(DoD 5220,2-M) to ensure that files "
         "are permanently removed from your hard disk, so that your sensitive data can no longer be recovered, even "
         "with the use of special software."},
    });
    // The label is declared with width and height 0, so it relies on sizing itself to its caption.
    Label2.SetAutoSize(true);
    Hovering({&imgcontinue});
    On(imgcontinue.Click, &FrmWelcome::imgcontinue_Click);
}

void FrmWelcome::imgcontinue_Click()
{
    // Unload comes first, so that the modal welcome page is not left up behind the window opened
    // next.
    Unload();
    OpenShredWindow();
}

}  // namespace tools
