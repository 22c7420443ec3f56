// The main window's left menu, its seven panels and the fifteen images on
// them: where each lies, its two pictures, and what a click on it does.
#pragma once

#include <array>
#include <optional>

namespace shell {

enum class PanelId { frastartup, fracleanup, frakelmarclick, fraoptimize, frafileshredder, fraadministrator, frahelp };
inline constexpr int kPanelCount = 7;

// Every panel lies at this x on picmain, in twips.
inline constexpr int kPanelLeft = 3360;

struct PanelRow {
    const char* name;
    int top, width, height;  // twips on picmain
};

// In the order of the PanelId enumeration.
extern const std::array<PanelRow, kPanelCount> kPanels;

// The box some images show before their window opens.
struct Advice {
    const char* caption;
    const char* text;
};

// Opens a panel image's window (modally) or page. Every panel image has
// one; the left-menu images have none (null): they switch panels.
using OpenAction = void (*)();

// Images are numbered in one row: the seven left-menu images first, top to
// bottom, then the fifteen panel images.
inline constexpr int kLeftMenuCount = 7;
inline constexpr int kPanelImageCount = 15;
inline constexpr int kImageCount = kLeftMenuCount + kPanelImageCount;

// The images by name, as indices into kImages.
enum Image : int {
    imhcustomizeanalyse, imgcleanrepair, imgkelmarclickclean, imgoptimizeimprove, imgfilerecovery,
    imgadmincontrol, imghelp,
    imgstartupmanager, imgsysteminformation, imgnetwork, imgharddisk, imgregistryclean, imghistory,
    imgkelmarclick, imgoptimizeinternetspeed, imgrestorebackups, imgfileshredder, imghidefiles,
    imgliveupdate, imgchangesettings, imghelpfile, imginfo,
};

struct ImageRow {
    const char* name;
    PanelId panel;             // the panel it opens (left menu) or lies on
    int left, top;           // twips, on picmain (left menu) or on its panel
    int width, height;       // twips
    int normalId;            // bitmap resource; its lit one is the table's
    bool hourglass;          // the window pointer becomes the hourglass first
    const Advice* advice;    // shown before the window opens, or null
    OpenAction open;
};

extern const std::array<ImageRow, kImageCount> kImages;

inline bool IsLeftMenu(int image)
{
    return image < kLeftMenuCount;
}

// The left-menu image of a panel.
int LeftMenuImageOf(PanelId panel);

// The index of an image by its name, or -1.
int ImageIndex(const char* name);

}  // namespace shell
