#include "shell/windows/MainWindow.h"

#include "foundation/Drives.h"
#include "foundation/Handlers.h"
#include "foundation/PathHelpers.h"
#include "foundation/ProgramFolder.h"
#include "foundation/ProgramVersion.h"
#include "foundation/Settings.h"
#include "foundation/Tray.h"
#include "ui/Driver.h"
#include "ui/ErrorBoxes.h"

namespace shell {
namespace {

// The notice label's colour, &H0084D7FF&.
constexpr COLORREF kNoticeColour = RGB(255, 215, 132);

std::string PrivateBinPath()
{
    return foundation::GetPathWithSlash(foundation::ProgramFolder()) + "Private Bin";
}

}  // namespace

FrmMainWindow& frmmainwindow()
{
    return ui::Instance<FrmMainWindow>();
}

FrmMainWindow::FrmMainWindow() : Form("frmmainwindow", 10515, 6780)
{
    MakeMainWindow();
    SetFont({"Tahoma", 8.25});
    // The design pointer is the hand; start-up puts the arrow in its place.
    SetMousePointer(ui::kPointerCustom);

    for (int p = 0; p < kPanelCount; ++p) {
        const PanelRow& row = kPanels[p];
        auto& frame = panels_[p] =
            std::make_unique<ui::Frame>(&picmain, row.name, ui::Place{kPanelLeft, row.top, row.width, row.height});
        frame->SetBackColor(ui::kBackColour);
        frame->SetVisible(false);
        frame->MakeWindowWhenShown();
        frame->MouseMove = [this, p](const ui::MouseArgs&) { Panel_MouseMove(static_cast<PanelId>(p)); };
    }
    for (int i = 0; i < kImageCount; ++i) {
        const ImageRow& row = kImages[i];
        ui::Container* parent = IsLeftMenu(i) ? static_cast<ui::Container*>(&picmain) : &PanelFrame(row.panel);
        auto& image = images_[i] = std::make_unique<ui::ImageButton>(
            parent, row.name, ui::Place{row.left, row.top, row.width, row.height}, row.normalId);
        if (IsLeftMenu(i)) {
            image->Click = [this, i] { LeftMenu_Click(kImages[i].panel); };
            image->MouseMove = [this, i](const ui::MouseArgs&) { LeftMenu_MouseMove(i); };
        } else {
            image->Click = [this, i] { PanelImage_Click(i); };
            image->MouseMove = [this, i](const ui::MouseArgs&) { PanelImage_MouseMove(i); };
        }
    }

    imglogo.SetMousePointer(ui::kPointerDefault);
    imgslowgun.SetMousePointer(ui::kPointerDefault);

    lblcright.SetBackStyle(ui::BackStyle::Opaque);
    lblcright.SetBackColor(ui::kBackColour);
    lblcright.SetForeColor(kNoticeColour);
    lblcright.SetAutoSize(true);
    lblcright.SetCaption(foundation::App().LegalCopyright);

    On(picmain.MouseDown, &FrmMainWindow::picmain_MouseDown);
    On(picmain.MouseMove, &FrmMainWindow::picmain_MouseMove);
    On(imgminimize.Click, &FrmMainWindow::imgminimize_Click);
    On(imgexit.Click, &FrmMainWindow::imgexit_Click);
    mnutray.SetVisible(false);
    On(mnushow.Click, &FrmMainWindow::mnushow_Click);
    On(mnuexit.Click, &FrmMainWindow::mnuexit_Click);
}

std::optional<PanelId> FrmMainWindow::OpenPanel() const
{
    for (int p = 0; p < kPanelCount; ++p) {
        if (panels_[p]->Visible())
            return static_cast<PanelId>(p);
    }
    return std::nullopt;
}

std::string FrmMainWindow::CreateFolder()
{
    return foundation::CreateFolder(PrivateBinPath());
}

void FrmMainWindow::Form_Load()
{
    ShowWindowIconOncePainted();
    ui::ApplyingPictureRule([&] { ShowDesignPictures(); });
    // As a window is first shown: its title and size follow its state.
    Form_Resize();
    foundation::LoggingErrors("Form_Load  of frmmainwindow", [&] {
        std::string bin = PrivateBinPath();
        if (!foundation::FolderExists(bin))
            CreateFolder();
        // The file hider's register; one that exists keeps its content. The
        // bin is the program's own folder: a link at its name is not written into.
        if (!foundation::FileExists(bin + "\\Hidenfiles.dat"))
            foundation::CreateTextFile(bin + "\\Hidenfiles.dat", foundation::ProgramFolder());
        SetMousePointer(ui::kPointerArrow);
        bool minimizeAtStart = ReadStartOptions();
        // A window minimized at start-up is not painted first, and goes into
        // the tray only once its icon is there (the tray shows the window's
        // own): both icons come now.
        if (minimizeAtStart) {
            ShowWindowIcon();
            AddTrayIcon();
        } else {
            AddTrayIconOncePainted();
        }
        mnushow.SetCaption("Minimize");
        // "Minimize into my system tray  at Start-up": start-up ends as the
        // minimize image does, so the tray menu then reads "Show".
        if (minimizeAtStart)
            imgminimize_Click();
    });
}

void FrmMainWindow::ShowDesignPictures()
{
    picmain.SetPicture(pictures::kMainBackground);
    imglogo.ShowNormal();
    imgslowgun.ShowNormal();
    imgminimize.ShowNormal();
    imgexit.ShowNormal();
    for (auto& image : images_)
        image->ShowNormal();
}

bool FrmMainWindow::ReadStartOptions()
{
    // Read at every start; neither the IP-ads option nor the update notice
    // changes anything in the window.
    bool minimize = foundation::GetSetting("Options", "chkMinimizeToSysTray", "False") == "True";
    foundation::GetSetting("Options", "chkBlockIPAds", "True");
    foundation::GetSetting("LiveUpdate", "Notification", "Yes");
    return minimize;
}

void FrmMainWindow::LeftMenu_Click(PanelId panel)
{
    ui::ShowingErrorBox([&] {
        for (int p = 0; p < kPanelCount; ++p)
            panels_[p]->SetVisible(p == static_cast<int>(panel));
    });
}

void FrmMainWindow::PanelImage_Click(int image)
{
    const ImageRow& row = kImages[image];
    // A window that cannot be created reports why in the error box.
    ui::ShowingErrorBox([&] {
        if (row.hourglass)
            SetMousePointer(ui::kPointerHourglass);
        if (row.advice)
            ui::MsgBox(row.advice->text, MB_OK | MB_ICONINFORMATION, row.advice->caption, Hwnd());
        row.open();
    });
}

void FrmMainWindow::Form_MouseDown(const ui::MouseArgs&)
{
    ui::ShowingErrorBox([&] { Drag(); });
}

void FrmMainWindow::picmain_MouseDown(const ui::MouseArgs&)
{
    ui::ShowingErrorBox([&] { Drag(); });
}

void FrmMainWindow::picmain_MouseMove(const ui::MouseArgs&)
{
    SetMousePointer(ui::kPointerArrow);
}

}  // namespace shell
