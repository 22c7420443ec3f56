#include "shell/windows/AboutWindow.h"

#include <string>

#include "foundation/ProgramVersion.h"
#include "liveupdate/SiteAddress.h"
#include "ui/ErrorBoxes.h"

namespace shell {
namespace {

// Where the copyright text ends, in twips from the window's left edge.
constexpr int kCopyrightRight = 6390;

}  // namespace

FrmAbout& frmabout()
{
    return ui::Instance<FrmAbout>();
}

void OpenAboutWindow()
{
    frmabout().ShowModal();
}

FrmAbout::FrmAbout() : ToolWindow("frmabout", 6750, 6015)
{
    SetShowInTaskbar(false);
    SetFont({"Tahoma", 8.25});
    SetPicture(pictures::kToolBackground);
    struct Text {
        ui::Label& label;
        std::string caption;
    } texts[] = {
        {lblpname, "#App_Name"},
        {lblVersion, "#Version"},
        {lblCopyRight, "#Copyright"},
        {Label1, "Website: " + liveupdate::SiteAddress()},
        {lblmail, std::string("Support E-Mail: ") + kSupportMail},
    };
    for (auto& t : texts) {
        t.label.SetForeColor(ui::kTextColour);
        t.label.SetBackStyle(ui::BackStyle::Transparent);
        t.label.SetAutoSize(true);
        t.label.SetCaption(t.caption);
    }
    imglogo.SetPicture(pictures::kLogo);
    CloseWith(imgexit);
}

void FrmAbout::Form_Load()
{
    ui::ShowingErrorBox([&] {
        imgexit.ShowNormal();
        const foundation::ProgramVersion& app = foundation::App();
        lblpname.SetCaption(app.ProductName);
        lblVersion.SetCaption("Version: " + std::to_string(app.Major) + "." + std::to_string(app.Minor) + "." +
                              std::to_string(app.Revision));
        lblCopyRight.SetCaption(app.LegalCopyright);
        // Right-aligned: the text grows to the left of its right edge.
        lblCopyRight.Move(kCopyrightRight - lblCopyRight.Width(), lblCopyRight.Top());
    });
}

// Unlike the other tool windows, the background puts the pointer back.
void FrmAbout::Form_MouseMove(const ui::MouseArgs&)
{
    SetMousePointer(ui::kPointerDefault);
}

}  // namespace shell
