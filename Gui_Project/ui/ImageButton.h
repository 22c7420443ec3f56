// An image control used as a button: a bitmap drawn by its container, with
// a normal and a lit (highlighted) picture and the hand pointer. A disabled
// button takes no mouse events (no clicks, no hover) and does not light.
//
// Setting a picture raises error 53 when the bitmap is missing; hover
// handlers run their picture changes under ApplyingPictureRule.
#pragma once

#include <initializer_list>

#include "foundation/Handles.h"
#include "ui/Control.h"

namespace ui {

class ImageButton : public Control {
public:
    // `normal` is a bitmap id (0: none); the lit one is the picture table's
    // for it (resources/PicturePairs.h), if any. The button starts with its
    // normal picture, as designed (a missing one shows nothing then).
    ImageButton(Container* parent, std::string name, Place place, int normal = 0);
    // A button whose pictures are not in the program's table (a test's own).
    ImageButton(Container* parent, std::string name, Place place, int normal, int lit);

    int NormalPicture() const { return normal_; }
    int LitPicture() const { return lit_; }
    // The bitmap id shown now (0: none).
    int Picture() const { return picture_; }
    void SetPicture(int id);
    void ShowNormal();
    // Shows the lit picture; a disabled button stays as it is.
    void ShowLit();
    bool IsLit() const { return lit_ != 0 && picture_ == lit_; }

    void SetEnabled(bool enabled) override;
    bool Graphical() const override { return true; }
    void Paint(HDC dc) const override;

private:
    int normal_;
    int lit_;
    int picture_;
    mutable foundation::GdiObject bitmap_;  // loaded when first drawn
};

// The hover rule of a group of buttons: `button` lit, every other one of
// `group` back to its normal picture.
void LightOnly(ImageButton& button, std::initializer_list<ImageButton*> group);
// Every button of `group` back to its normal picture.
void ShowAllNormal(std::initializer_list<ImageButton*> group);

}  // namespace ui
