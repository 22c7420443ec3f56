/*
 * Computes the new set of lit pictures from the old one and the place of the mouse. Each function
 * takes the set by value and returns the changed copy, so the caller has to store the result.
 * Left-menu images come first in the index order, and the panel images follow from kLeftMenuCount
 * on.
 */
#include "shell/HoverRules.h"

namespace shell {
namespace {

// The panel images that every hover puts back to normal: all but the file
// hider's and the one-click image, which keep their light longer.
bool InResetSet(int image)
{
    return !IsLeftMenu(image) && image != imghidefiles && image != imgkelmarclick;
}

// The default -1 matches no index, so an unused keep argument spares nothing.
void ResetAllBut(LitSet& lit, int keepA = -1, int keepB = -1)
{
    for (int i = kLeftMenuCount; i < kImageCount; ++i) {
        if (InResetSet(i) && i != keepA && i != keepB)
            lit.reset(i);
    }
}

}  // namespace

LitSet RefreshedLeftMenu(LitSet lit, std::optional<PanelId> open)
{
    for (int i = 0; i < kLeftMenuCount; ++i)
        lit.reset(i);
    if (open)
        lit.set(LeftMenuImageOf(*open));
    return lit;
}

LitSet AfterLeftMenuHover(LitSet lit, int image, std::optional<PanelId> open)
{
    for (int i = 0; i < kLeftMenuCount; ++i)
        lit.set(i, i == image);
    ResetAllBut(lit);
    // Comes after the loop, which has just cleared the open panel's image unless the mouse is on
    // it.
    if (open)
        lit.set(LeftMenuImageOf(*open));
    return lit;
}

LitSet AfterPanelImageHover(LitSet lit, int image)
{
    lit.set(image);
    int own = LeftMenuImageOf(kImages[image].panel);
    for (int i = 0; i < kLeftMenuCount; ++i) {
        // Keeping leaves a bit as it was; it does not light it.
        bool keep = i == own || i == imgkelmarclickclean || (image == imgkelmarclick && i == imgadmincontrol);
        if (!keep)
            lit.reset(i);
    }
    if (image == imgkelmarclick)
        ResetAllBut(lit, image, imgliveupdate);
    else if (image == imghelpfile || image == imginfo)
        ResetAllBut(lit, image, imgchangesettings);
    else
        ResetAllBut(lit, image);
    return lit;
}

LitSet AfterPanelBackgroundHover(LitSet lit, PanelId panel)
{
    lit = RefreshedLeftMenu(lit, panel);
    if (panel == PanelId::frakelmarclick || panel == PanelId::fracleanup || panel == PanelId::frafileshredder)
        lit.reset(imgkelmarclick);
    ResetAllBut(lit);
    if (panel == PanelId::frafileshredder)
        lit.reset(imghidefiles);
    return lit;
}

}  // namespace shell
