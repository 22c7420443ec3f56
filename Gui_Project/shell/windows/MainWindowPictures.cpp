// The main window's pictures under the mouse: which images are lit, and the
// pointers the hover handlers set.
#include "shell/windows/MainWindow.h"

#include "ui/ErrorBoxes.h"
#include "ui/Pointer.h"

namespace shell {

LitSet FrmMainWindow::Lit() const
{
    LitSet lit;
    for (int i = 0; i < kImageCount; ++i)
        lit.set(i, images_[i]->IsLit());
    return lit;
}

void FrmMainWindow::ShowPictures(const LitSet& lit)
{
    for (int i = 0; i < kImageCount; ++i) {
        ui::ImageButton& image = *images_[i];
        // The two tests are not opposites: an image to be unlit is judged by its picture, so one
        // that shows neither its lit nor its normal picture is put back too.
        if (lit[i] && !image.IsLit())
            image.ShowLit();
        else if (!lit[i] && image.Picture() != image.NormalPicture())
            image.ShowNormal();
    }
}

// Reached through TrayMessage, for messages of the tray icon as well as moves over the form's own
// surface, so there is no hovered image to pass, only the open panel.
void FrmMainWindow::RefreshLeftMenuImages()
{
    ShowPictures(RefreshedLeftMenu(Lit(), OpenPanel()));
}

void FrmMainWindow::LeftMenu_MouseMove(int image)
{
    ui::ApplyingPictureRule([&] {
        ui::SetScreenMousePointer(ui::kPointerCustom);
        ShowPictures(AfterLeftMenuHover(Lit(), image, OpenPanel()));
    });
}

// The index counts from the first left-menu image, so it runs from 7 to 21 here, and imgnetwork is
// 9.
void FrmMainWindow::PanelImage_MouseMove(int image)
{
    ui::ApplyingPictureRule([&] {
        if (image == imgnetwork)
            SetMousePointer(ui::kPointerCustom);
        else
            ui::SetScreenMousePointer(ui::kPointerCustom);
        ShowPictures(AfterPanelImageHover(Lit(), image));
    });
}

void FrmMainWindow::Panel_MouseMove(PanelId panel)
{
    ui::ApplyingPictureRule([&] {
        SetMousePointer(ui::kPointerDefault);
        ShowPictures(AfterPanelBackgroundHover(Lit(), panel));
    });
}

}  // namespace shell
