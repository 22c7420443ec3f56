/*
 * Joins the site address with a fixed page path and hands it to the shell, without loading the
 * main window for it.
 */
#include "shell/HelpPage.h"

#include "liveupdate/SiteAddress.h"
#include "shell/windows/MainWindow.h"
#include "ui/Driver.h"

namespace shell {

std::string HelpPageAddress()
{
    return liveupdate::SiteAddress() + "/html/qv_home.htm";
}

void OpenHelpPage()
{
    HWND owner = ui::LoadedInstance<FrmMainWindow>() ? frmmainwindow().Hwnd() : nullptr;
    ui::CurrentDriver().ShellExecute(owner, "open", HelpPageAddress(), "", "", SW_SHOWNORMAL);
}

}  // namespace shell
