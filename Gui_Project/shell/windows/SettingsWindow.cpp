#include "shell/windows/SettingsWindow.h"

#include "foundation/Error.h"
#include "foundation/ProgramVersion.h"
#include "foundation/Settings.h"
#include "shell/StartupEntry.h"
#include "ui/Driver.h"
#include "ui/ErrorBoxes.h"

namespace shell {
namespace {

std::string TrueOrFalse(const ui::CheckBox& box)
{
    return box.Checked() ? "True" : "False";
}

// A box is checked exactly when its stored text is "True".
void LoadOption(ui::CheckBox& box, const char* fallback)
{
    bool on = foundation::GetSetting("Options", box.Name(), fallback) == "True";
    box.SetValue(on ? ui::CheckBox::kChecked : ui::CheckBox::kUnchecked);
}

void SaveOption(const ui::CheckBox& box)
{
    foundation::SaveSetting("Options", box.Name(), TrueOrFalse(box));
}

}  // namespace

FrmSettings& frmsettings()
{
    return ui::Instance<FrmSettings>();
}

void OpenSettingsWindow()
{
    frmsettings().ShowModal();
}

FrmSettings::FrmSettings() : ToolWindow("frmsettings", 6735, 6015)
{
    SetShowInTaskbar(false);
    SetFont({"Tahoma", 8.25});
    SetPicture(pictures::kToolBackground);

    Label1.SetCaption("Options and Settings");
    Label1.SetFont({"Tahoma", 11.25, true});
    Label1.SetAutoSize(true);
    Frame1.SetBackColor(ui::kBackColour);
    struct Box {
        ui::CheckBox& box;
        const char* caption;
        void (FrmSettings::*click)();
    } boxes[] = {
        {chkTakeBackup, "Always take backp before cleaning PC (Recomended)", &FrmSettings::chkTakeBackup_Click},
        {chkRunAtStartup, "Run at Start-up", &FrmSettings::chkRunAtStartup_Click},
        {chkMinimizeToSysTray, "Minimize into my system tray  at Start-up", &FrmSettings::chkMinimizeToSysTray_Click},
        {chkBlockIPAds, "Block IP Ads", &FrmSettings::chkBlockIPAds_Click},
    };
    for (auto& b : boxes) {
        b.box.SetCaption(b.caption);
        b.box.SetFont({"Tahoma", 9});
        b.box.SetBackColor(ui::kBackColour);
        b.box.SetForeColor(ui::kTextColour);
        On(b.box.Click, b.click);
    }
    // The design state, which a failing load leaves in place.
    chkTakeBackup.SetValue(ui::CheckBox::kChecked);

    On(imgapply1.Click, &FrmSettings::imgapply1_Click);
    // The background puts Apply back without changing the pointer; nothing
    // is asked on closing, and changes not applied are dropped.
    Hovering({&imgapply1});
    CloseWith(imgexit);
}

void FrmSettings::Form_Load()
{
    ui::ShowingErrorBox([&] {
        imgapply1.ShowNormal();
        imgexit.ShowNormal();
        LoadOption(chkBlockIPAds, "True");
        LoadOption(chkTakeBackup, "True");
        LoadOption(chkMinimizeToSysTray, "False");
        LoadOption(chkRunAtStartup, "True");
        // Setting the boxes counted as clicks on them: Apply goes off last.
        imgapply1.SetEnabled(false);
    });
}

void FrmSettings::chkTakeBackup_Click()
{
    imgapply1.SetEnabled(true);
}

void FrmSettings::chkRunAtStartup_Click()
{
    imgapply1.SetEnabled(true);
}

void FrmSettings::chkMinimizeToSysTray_Click()
{
    imgapply1.SetEnabled(true);
}

void FrmSettings::chkBlockIPAds_Click()
{
    imgapply1.SetEnabled(true);
}

void FrmSettings::imgapply1_Click()
{
    ui::ShowingErrorBox([&] {
        SaveOption(chkTakeBackup);
        SaveOption(chkRunAtStartup);
        SaveOption(chkMinimizeToSysTray);
        SaveOption(chkBlockIPAds);
        // Every setting is stored first; an entry that could not be written
        // or removed (a user who may not change the machine's Run key) is
        // reported in place of the confirmation.
        LONG result = chkRunAtStartup.Checked() ? WriteStartupEntry() : RemoveStartupEntry();
        if (result != ERROR_SUCCESS)
            foundation::Raise(result, foundation::SystemMessage(result));
        ui::MsgBox("Changes have been applied.", MB_OK | MB_ICONINFORMATION, foundation::App().ProductName, Hwnd());
    });
}

}  // namespace shell
