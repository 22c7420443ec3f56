// frmnewnetwotk: the network-information window. Three tabs: the printers
// the machine knows (local printers and connections), the printer ports
// with their types and monitors, and a button that starts the network
// program Pulsgate.exe from the program folder. It reads everything while
// it loads and changes nothing on the machine.
#pragma once

#include "resources/Pictures.h"
#include "ui/ImageButton.h"
#include "ui/Label.h"
#include "ui/ListBox.h"
#include "ui/Panel.h"
#include "ui/TabStrip.h"
#include "ui/ToolWindow.h"

namespace tools {

class FrmNewNetwotk : public ui::ToolWindow {
public:
    FrmNewNetwotk();

    enum Tab { kPrinters, kPorts, kNetwork };

    ui::TabStrip SSTab1{this, "SSTab1", {120, 840, 6495, 5055},
                        {"Printers Information", "Ports Information", "Network Information"}};

    // "Printers Information"
    ui::Label lbltp{&SSTab1.Page(kPrinters), "lbltp", {120, 480, 0, 0}};
    ui::ListBox List2{&SSTab1.Page(kPrinters), "List2", {120, 840, 6255, 3765}};
    ui::Label lblavailableprinters{&SSTab1.Page(kPrinters), "lblavailableprinters", {240, 4680, 0, 0}};

    // "Ports Information"
    ui::Label lbllp{&SSTab1.Page(kPorts), "lbllp", {120, 600, 0, 0}};
    ui::Label Label11{&SSTab1.Page(kPorts), "Label11", {120, 960, 0, 0}};
    ui::Label Label10{&SSTab1.Page(kPorts), "Label10", {2760, 960, 0, 0}};
    ui::Label Label9{&SSTab1.Page(kPorts), "Label9", {4440, 960, 0, 0}};
    ui::Label Label8{&SSTab1.Page(kPorts), "Label8", {5280, 960, 0, 0}};
    ui::ListBox List1{&SSTab1.Page(kPorts), "List1", {120, 1200, 6255, 3375}};
    ui::Label lblnoofports{&SSTab1.Page(kPorts), "lblnoofports", {120, 4560, 0, 0}};

    // "Network Information"
    ui::PictureBox picmain{&SSTab1.Page(kNetwork), "picmain", {120, 480, 6255, 4455}};
    ui::ImageButton imgshow{&picmain, "imgshow", {600, 1440, 5115, 1320}, pictures::kActivatePulsgateTile};

    ui::ImageButton imgexit{this, "imgexit", {6240, 300, 285, 285}, pictures::kClose};

    void Form_Load() override;
    // Only the pictures' own handlers change the pictures.
    void Form_MouseMove(const ui::MouseArgs&) override {}
    void imgshow_Click();
    void picmain_MouseMove(const ui::MouseArgs&);

private:
    void ShowPorts();
    void ShowPrinters();
    void SetPortListTabs();
    void SetPrinterListTabs();
};

FrmNewNetwotk& frmnewnetwotk();

// Shows the network-information window modally (the main window's start-up
// panel).
void OpenNetworkWindow();

}  // namespace tools
