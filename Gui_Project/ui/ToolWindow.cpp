/*
 * Gives a window its dragging, its closing image and a group of buttons that light under the
 * mouse, mostly by filling in the buttons' own Click and MouseMove handlers.
 */
#include "ui/ToolWindow.h"

#include "ui/ErrorBoxes.h"

namespace ui {

void ToolWindow::Form_MouseDown(const MouseArgs&)
{
    ShowingErrorBox([&] { Drag(); });
}

void ToolWindow::Form_MouseMove(const MouseArgs&)
{
    ShowNormalPictures();
}

void ToolWindow::CloseWith(ImageButton& close, const char* errorLead)
{
    // The handler keeps the pointer errorLead, not a copy of its text, so the text must outlive
    // the handler.
    close.Click = [this, errorLead] {
        foundation::Trapping([&] { Unload(); }, [&] { ShowErrorBox(foundation::CurrentError(), errorLead); });
    };
    close.MouseMove = [this](const MouseArgs&) { SetMousePointer(kPointerCustom); };
}

void ToolWindow::Hovering(std::initializer_list<ImageButton*> buttons)
{
    // The buttons are held by pointer and used on later mouse moves, so they must live as long as
    // the group does.
    hovering_.assign(buttons);
    for (ImageButton* button : hovering_)
        button->MouseMove = [this, button](const MouseArgs&) { Light(*button); };
}

void ToolWindow::ShowNormalPictures()
{
    ApplyingPictureRule([&] {
        for (ImageButton* button : hovering_)
            button->ShowNormal();
    });
}

void ToolWindow::Light(ImageButton& button)
{
    ApplyingPictureRule([&] {
        SetMousePointer(kPointerCustom);
        for (ImageButton* other : hovering_)
            if (other != &button)
                other->ShowNormal();
        button.ShowLit();
    });
}

}  // namespace ui
