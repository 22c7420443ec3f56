/*
 * Styles the network window once in its constructor and fills it in Form_Load. Ports and printers
 * are listed first, then the tab stops of both lists are set, each step inside its own
 * ShowingErrorBox. The one action, imgshow_Click, hands a path in the program folder to the shell.
 */
#include "tools/windows/NetworkWindow.h"

#include "foundation/ProgramFolder.h"
#include "tools/PortList.h"
#include "tools/PrinterList.h"
#include "ui/Colours.h"
#include "ui/Driver.h"
#include "ui/ErrorBoxes.h"

namespace tools {

FrmNewNetwotk& frmnewnetwotk()
{
    return ui::Instance<FrmNewNetwotk>();
}

void OpenNetworkWindow()
{
    frmnewnetwotk().ShowModal();
}

FrmNewNetwotk::FrmNewNetwotk() : ToolWindow("frmnewnetwotk", 6750, 6015)
{
    SetShowInTaskbar(false);
    SetPicture(pictures::kToolBackground);

    // The table holds references, so the loop styles the labels themselves. The last two start
    // empty because ShowPrinters and ShowPorts write their counts later.
    const struct {
        ui::Label& label;
        const char* caption;
    } labels[] = {
        {lbltp, "List of Printers"}, {lbllp, "List of Ports"}, {Label11, "Port Name"}, {Label10, "Description"},
        {Label9, "Port Type"},       {Label8, "Monitor name"}, {lblavailableprinters, ""}, {lblnoofports, ""},
    };
    for (const auto& l : labels) {
        l.label.SetForeColor(ui::kTextColour);
        l.label.SetBackStyle(ui::BackStyle::Transparent);
        l.label.SetAutoSize(true);
        l.label.SetCaption(l.caption);
    }
    for (ui::ListBox* list : {&List2, &List1}) {
        list->SetBackColor(ui::kBackColour);
        list->SetForeColor(ui::kTextColour);
    }
    picmain.SetBackColor(ui::kBackColour);
    picmain.SetBorder(false);

    On(imgshow.Click, &FrmNewNetwotk::imgshow_Click);
    On(picmain.MouseMove, &FrmNewNetwotk::picmain_MouseMove);
    Hovering({&imgshow});
    CloseWith(imgexit);
}

void FrmNewNetwotk::Form_Load()
{
    ui::ShowingErrorBox([&] {
        ShowPorts();
        ShowPrinters();
        SetPortListTabs();
        SetPrinterListTabs();
    });
}

void FrmNewNetwotk::ShowPorts()
{
    // The count is computed inside the caption's argument, so the caption keeps its old text when
    // listing the ports fails.
    ui::ShowingErrorBox([&] { lblnoofports.SetCaption(std::to_string(ListPrinterPorts(List1)) + " port(s) found."); });
}

void FrmNewNetwotk::ShowPrinters()
{
    ui::ShowingErrorBox([&] {
        int count = 0;
        // The inner box covers the listing alone: when it fails, count is still 0 and the caption
        // is written with that.
        ui::ShowingErrorBox([&] { count = ListPrinters(List2); });
        lblavailableprinters.SetCaption(std::to_string(count) + " printer(s) are connected");
    });
}

void FrmNewNetwotk::SetPortListTabs()
{
    ui::ShowingErrorBox([&] {
        List1.SetTabStops({});
        // Three stops serve four columns, since the first starts at the left edge.
        List1.SetTabStops({65, 129, 188});
    });
}

void FrmNewNetwotk::SetPrinterListTabs()
{
    ui::ShowingErrorBox([&] {
        List2.SetTabStops({});
        List2.SetTabStops({120, 191});
    });
}

void FrmNewNetwotk::imgshow_Click()
{
    ui::CurrentDriver().ShellExecute(Hwnd(), "open", foundation::ProgramFolder() + "\\Pulsgate.exe", "", "",
                                     SW_SHOWNORMAL);
}

void FrmNewNetwotk::picmain_MouseMove(const ui::MouseArgs&)
{
    // Form_MouseMove is overridden to do nothing, so this handler is what returns the button's
    // picture to normal when the mouse moves over the panel around it.
    ui::ApplyingPictureRule([&] { imgshow.ShowNormal(); });
}

}  // namespace tools
