// frmmainwindow: the hub of the program. A picture covers it, with a left
// menu of seven images that each open a panel, the panels' images that open
// the tools, a minimize and a close image, and the tray icon with its menu.
// The program runs for as long as this window lives.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "resources/Pictures.h"
#include "shell/HoverRules.h"
#include "shell/PanelTable.h"
#include "ui/Form.h"
#include "ui/Panel.h"
#include "ui/ImageButton.h"
#include "ui/Label.h"
#include "ui/Menu.h"

namespace shell {

class FrmMainWindow : public ui::Form {
public:
    FrmMainWindow();

    ui::PictureBox picmain{this, "picmain", {0, 0, 10530, 6780}};
    // Static pictures, drawn by picmain under the panels that cover them.
    ui::ImageButton imglogo{&picmain, "imglogo", {5400, 1440, 2565, 3315}, pictures::kLogo};
    ui::ImageButton imgslowgun{&picmain, "imgslowgun", {4680, 4680, 5235, 1260}, pictures::kSlowgun};
    ui::Label lblcright{&picmain, "lblcright", {6840, 6360, 0, 0}};
    ui::ImageButton imgminimize{&picmain, "imgminimize", {9600, 240, 285, 285}, pictures::kMinimize};
    ui::ImageButton imgexit{&picmain, "imgexit", {9960, 240, 285, 285}, pictures::kClose};
    // The tray menu, only ever popped up: mnushow's caption carries the
    // window state.
    ui::Menu mnutray{this, "mnutray", "Tray Menu"};
    ui::Menu mnushow{&mnutray, "mnushow", "Show"};
    ui::Menu mnuexit{&mnutray, "mnuexit", "Exit"};

    // The seven panels (in the order of PanelId) and the twenty-two images (in
    // the order of kImages), made from the panel table.
    ui::Frame& PanelFrame(PanelId panel) { return *panels_[static_cast<int>(panel)]; }
    ui::ImageButton& ImageOf(int image) { return *images_[image]; }

    // The visible panel, if any.
    std::optional<PanelId> OpenPanel() const;
    // The lit images, as the hover rules see them.
    LitSet Lit() const;

    // Creates "Private Bin" in the program folder and gives its path.
    std::string CreateFolder();

    void Form_Load() override;
    void Form_Resize() override;
    void Form_MouseDown(const ui::MouseArgs&) override;
    void Form_MouseMove(const ui::MouseArgs&) override;
    bool WindowMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    void Form_QueryUnload(bool& cancel) override;
    void Form_Unload(bool& cancel) override;
    // A message from the tray icon: the mouse message that happened over it.
    void TrayMessage(UINT mouseMessage);

    void picmain_MouseDown(const ui::MouseArgs&);
    void picmain_MouseMove(const ui::MouseArgs&);
    void LeftMenu_Click(PanelId panel);
    void PanelImage_Click(int image);
    void LeftMenu_MouseMove(int image);
    void PanelImage_MouseMove(int image);
    void Panel_MouseMove(PanelId panel);
    void mnushow_Click();
    void mnuexit_Click();
    void imgminimize_Click();
    void imgexit_Click();

private:
    void ShowDesignPictures();
    void RefreshLeftMenuImages();
    // Shows `lit`, changing (and so repainting) only the images that differ.
    void ShowPictures(const LitSet& lit);
    // The window's own icon, which the tray icon shows too.
    void ShowWindowIcon();
    // Adds the tray icon with its tip (ShowIcon, then ChangeToolTip).
    void AddTrayIcon();
    // At start-up the window posts itself a message for each of these, so
    // that they come once it has been painted: the first look at the window
    // need not wait for them (the tray icon is a round trip to the shell).
    void ShowWindowIconOncePainted();
    void AddTrayIconOncePainted();
    // Reads the start options; true when the window is to start minimized.
    bool ReadStartOptions();
    // Sets the window's size, keeping its place.
    void Resize(int width, int height);

    std::array<std::unique_ptr<ui::Frame>, kPanelCount> panels_;
    std::array<std::unique_ptr<ui::ImageButton>, kImageCount> images_;
};

// The program-wide instance.
FrmMainWindow& frmmainwindow();

}  // namespace shell
