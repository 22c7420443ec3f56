/*
 * Switches a button between the pictures it holds by id and draws the one shown. A switch goes
 * through SetPicture, which drops the loaded bitmap and asks for a repaint; the next Paint loads
 * the new one.
 */
#include "ui/ImageButton.h"

#include "resources/PicturePairs.h"
#include "ui/Picture.h"

namespace ui {

ImageButton::ImageButton(Container* parent, std::string name, Place place, int normal)
    : ImageButton(parent, std::move(name), place, normal, resources::LitPictureOf(normal))
{
}

ImageButton::ImageButton(Container* parent, std::string name, Place place, int normal, int lit)
    : Control(parent, std::move(name), place), normal_(normal), lit_(lit), picture_(normal)
{
    SetMousePointer(kPointerCustom);
}

void ImageButton::SetPicture(int id)
{
    if (id == picture_)
        return;
    // Checked before anything changes, so the error for a missing bitmap leaves the old picture in
    // place. Id 0 shows nothing and needs no bitmap.
    if (id != 0)
        RequireBitmap(id);
    picture_ = id;
    bitmap_.reset();
    Invalidate();
}

void ImageButton::ShowNormal()
{
    SetPicture(normal_);
}

void ImageButton::ShowLit()
{
    if (Enabled())
        SetPicture(lit_);
}

void ImageButton::SetEnabled(bool enabled)
{
    Control::SetEnabled(enabled);
    Invalidate();
}

void ImageButton::Paint(HDC dc) const
{
    if (picture_ == 0)
        return;
    // bitmap_ is mutable so that this const method can fill it.
    if (!bitmap_)
        bitmap_ = LoadBitmapResource(picture_);
    RECT r = PixelRect();
    DrawBitmap(dc, static_cast<HBITMAP>(bitmap_.get()), {r.left, r.top}, r);
}

void LightOnly(ImageButton& button, std::initializer_list<ImageButton*> group)
{
    for (ImageButton* other : group)
        if (other != &button)
            other->ShowNormal();
    button.ShowLit();
}

void ShowAllNormal(std::initializer_list<ImageButton*> group)
{
    for (ImageButton* button : group)
        button->ShowNormal();
}

}  // namespace ui
