// Which of the main window's pictures are lit after a mouse move: the image
// under the mouse lights up, the others go back to normal, and the open
// panel's left-menu image stays lit. Indices are those of kImages.
#pragma once

#include <bitset>
#include <optional>

#include "shell/PanelTable.h"

namespace shell {

using LitSet = std::bitset<kImageCount>;

// All left-menu images normal, then the open panel's lit.
LitSet RefreshedLeftMenu(LitSet lit, std::optional<PanelId> open);

// The mouse over left-menu image `image`.
LitSet AfterLeftMenuHover(LitSet lit, int image, std::optional<PanelId> open);

// The mouse over panel image `image` (on its panel, which is open).
LitSet AfterPanelImageHover(LitSet lit, int image);

// The mouse over the background of the open panel `panel`.
LitSet AfterPanelBackgroundHover(LitSet lit, PanelId panel);

}  // namespace shell
