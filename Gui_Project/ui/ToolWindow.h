// What the tool windows share: any mouse button on the background drags the
// window (an error shows the error box); the close image unloads it and
// shows the hand; each picture button of the hover group lights under the
// mouse, with the hand, putting the others back, and the background puts
// them all back (a missing picture shows the picture-error box). A window
// that behaves otherwise overrides the event that differs.
//
//     class FrmStartup : public ui::ToolWindow {
//     public:
//         FrmStartup() : ToolWindow("frmstartup", 6750, 6000)
//         {
//             CloseWith(imgexit);
//             Hovering({&imgapply});
//             On(imgapply.Click, &FrmStartup::imgapply_Click);
//         }
//         ...
//     };
#pragma once

#include <initializer_list>
#include <vector>

#include "ui/ErrorBoxes.h"
#include "ui/Form.h"
#include "ui/ImageButton.h"

namespace ui {

class ToolWindow : public Form {
public:
    using Form::Form;

    void Form_MouseDown(const MouseArgs&) override;
    void Form_MouseMove(const MouseArgs&) override;

protected:
    // `close` unloads the window when clicked and shows the hand under the
    // mouse; it lights no picture. An error of the unload shows the error
    // box, with `errorLead` before the description.
    void CloseWith(ImageButton& close, const char* errorLead = kErrorBoxLead);
    // The buttons that light under the mouse, each putting the others back.
    void Hovering(std::initializer_list<ImageButton*> buttons);
    // Every button of the hover group back to its normal picture.
    void ShowNormalPictures();
    // `button` lit (with the hand as the window's pointer), the others normal.
    void Light(ImageButton& button);

private:
    std::vector<ImageButton*> hovering_;
};

}  // namespace ui
