/*
 * Checks the bitmaps, icon and cursor linked into the running test program against a table
 * compiled in from bitmaps.inc. The rows say what each picture should be, LoadedBitmap supplies
 * its real size, depth and pixels, and NormalOf ties a lit picture to its normal one by number
 * alone. The table is constant and each test loads its own resources, so the tests can run in any
 * order.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "LoadedBitmap.h"
#include "resources/PicturePairs.h"
#include "resources/Pictures.h"
#include "ui/Pointer.h"

using resources_test::LoadedBitmap;
using resources_test::Rgb;

namespace {

// One row of the table, whose initialisers must follow this field order. A negative plainX means
// that the picture has no point to test for the background colour.
struct Picture {
    int id;
    int width;
    int height;
    bool lit;
    const char* kind;
    int plainX;
    int plainY;
};

// The table as drawn into this program's resources.
const std::vector<Picture> kTable = {
#include "bitmaps.inc"
};

constexpr Rgb kBackground{189, 56, 0};

// Compares as std::string because == on two char pointers would compare addresses. Every kind but
// these two counts as a bitmap.
bool IsBitmap(const Picture& p)
{
    return std::string(p.kind) != "icon" && std::string(p.kind) != "cursor";
}

// Returns the first bitmap row with this id, passing over an icon or cursor of the same number, or
// null if there is none. The pointer leads into kTable and stays valid.
const Picture* Find(int id)
{
    for (const auto& p : kTable) {
        if (p.id == id && IsBitmap(p)) {
            return &p;
        }
    }
    return nullptr;
}

// The normal picture that a lit id belongs to, by the program's numbering:
// 137 to 172 light 101 to 136; from 174 on an even id lights the odd one
// before it. 0 when the id cannot be a lit picture.
int NormalOf(int litId)
{
    // 137 gives 101 and 172 gives 136.
    if (litId >= 137 && litId <= 172) {
        return litId - 36;
    }
    // 174 gives 173 and 998 gives 997, while 173 itself is odd and gives 0.
    if (litId >= 174 && litId < 1000 && litId % 2 == 0) {
        return litId - 1;
    }
    return 0;
}

// A button made from its normal picture gets its lit one from the table,
// as the program numbers them; a picture without a lit one gets none.
TEST(Pictures, EveryButtonFindsItsLitPictureFromItsNormalOne)
{
    int lit = 0;
    for (const auto& p : kTable) {
        if (!p.lit)
            continue;
        ++lit;
        // A lit row 140 has normal id 104, so looking up 104 must lead back to 140. A lit row
        // outside the numbering fails too, since NormalOf then gives 0.
        EXPECT_EQ(resources::LitPictureOf(NormalOf(p.id)), p.id) << p.id;
        EXPECT_EQ(resources::LitPictureOf(p.id), 0) << p.id;
    }
    // Without a lit row the loop above would pass having compared nothing.
    EXPECT_GT(lit, 0);
    for (int none : {pictures::kClose, pictures::kLogo, pictures::kToolBackground, 0, 99999})
        EXPECT_EQ(resources::LitPictureOf(none), 0) << none;
}

TEST(Pictures, EveryBitmapLoadsAtItsSizeWith24BitsPerPixel)
{
    ASSERT_FALSE(kTable.empty());
    for (const auto& p : kTable) {
        if (!IsBitmap(p)) {
            continue;
        }
        SCOPED_TRACE("bitmap " + std::to_string(p.id));
        LoadedBitmap bitmap(p.id);
        ASSERT_TRUE(bitmap.Loaded());
        EXPECT_EQ(bitmap.Width(), p.width);
        EXPECT_EQ(bitmap.Height(), p.height);
        // LoadedBitmap::Pixel steps three bytes per pixel, so the tests that read colours depend
        // on this depth.
        EXPECT_EQ(bitmap.BitsPerPixel(), 24);
    }
}

// The sizes that the program's icon group holds, from its directory.
std::vector<int> IconGroupSizes(int id)
{
#pragma pack(push, 2)
    // Packing to two bytes makes an entry 14 bytes long and starts the first one at offset 6, as
    // in the resource. Default alignment would shift both.
    struct Entry {
        BYTE width, height, colours, reserved;
        WORD planes, bits;
        DWORD bytes;
        WORD id;
    };
    struct Directory {
        WORD reserved, type, count;
        Entry entries[1];
    };
#pragma pack(pop)
    HINSTANCE self = GetModuleHandleA(nullptr);
    HRSRC found = FindResourceA(self, MAKEINTRESOURCEA(id), MAKEINTRESOURCEA(14));  // RT_GROUP_ICON
    if (found == nullptr) {
        return {};
    }
    // The memory belongs to the loaded module, so nothing is freed here.
    const auto* dir = static_cast<const Directory*>(LockResource(LoadResource(self, found)));
    std::vector<int> sizes;
    for (int i = 0; i < dir->count; ++i) {
        // Only 32-bit images count. The width is a single byte, so a 256 pixel image would be
        // listed as 0.
        if (dir->entries[i].bits == 32) {
            sizes.push_back(dir->entries[i].width);
        }
    }
    return sizes;
}

TEST(Pictures, IconAndPointerLoad)
{
    HINSTANCE self = GetModuleHandleA(nullptr);
    std::vector<int> sizes = IconGroupSizes(pictures::kProgramIcon);
    // The directory is searched first because LoadImageA can scale another image to the requested
    // size, so a successful load does not prove that the size is present.
    for (int size : {16, 32, 48}) {
        EXPECT_NE(std::find(sizes.begin(), sizes.end(), size), sizes.end())
            << "no " << size << " pixel image in the icon";
    }
    for (int size : {16, 32, 48}) {
        SCOPED_TRACE("icon size " + std::to_string(size));
        HICON icon = static_cast<HICON>(
            LoadImageA(self, MAKEINTRESOURCEA(pictures::kProgramIcon), IMAGE_ICON, size, size, 0));
        ASSERT_NE(icon, nullptr);
        ICONINFO info{};
        // GetIconInfo creates new bitmaps that the caller must delete, apart from the icon itself.
        ASSERT_TRUE(GetIconInfo(icon, &info));
        BITMAP colour{};
        GetObjectA(info.hbmColor, sizeof colour, &colour);
        EXPECT_EQ(colour.bmWidth, size);
        DeleteObject(info.hbmColor);
        DeleteObject(info.hbmMask);
        DestroyIcon(icon);
    }
    HCURSOR hand = static_cast<HCURSOR>(
        LoadImageA(self, MAKEINTRESOURCEA(pictures::kHandPointer), IMAGE_CURSOR, 0, 0, LR_DEFAULTSIZE));
    ASSERT_NE(hand, nullptr);
    ICONINFO info{};
    ASSERT_TRUE(GetIconInfo(hand, &info));
    EXPECT_FALSE(info.fIcon);
    EXPECT_EQ(info.xHotspot, 5u);
    EXPECT_EQ(info.yHotspot, 0u);
    DeleteObject(info.hbmMask);
    // A monochrome cursor has no colour bitmap.
    if (info.hbmColor) {
        DeleteObject(info.hbmColor);
    }
    DestroyCursor(hand);
}

TEST(Pictures, PictureButtonsShowTheProgramsOwnHand)
{
    HCURSOR own = LoadCursorA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(pictures::kHandPointer));
    ASSERT_NE(own, nullptr);
    // LoadCursorA returns a shared handle, so the same resource gives an equal handle and none is
    // destroyed here.
    EXPECT_EQ(ui::CursorFor(ui::kPointerCustom), own);
    EXPECT_NE(ui::CursorFor(ui::kPointerCustom), LoadCursorA(nullptr, IDC_HAND));
}

TEST(Pictures, PairsFollowTheNumberingAndHaveEqualSizes)
{
    std::map<int, int> litOf;
    for (const auto& p : kTable) {
        if (!IsBitmap(p) || !p.lit) {
            continue;
        }
        SCOPED_TRACE("lit bitmap " + std::to_string(p.id));
        int normal = NormalOf(p.id);
        ASSERT_NE(normal, 0) << "not a lit id";
        const Picture* n = Find(normal);
        ASSERT_NE(n, nullptr) << "no normal picture " << normal;
        EXPECT_FALSE(n->lit);
        EXPECT_EQ(n->width, p.width);
        EXPECT_EQ(n->height, p.height);
        // Kept for the second loop, which checks the pairing from the normal side.
        litOf[normal] = p.id;
    }
    // Every normal button picture in the numbered ranges has its lit one.
    for (const auto& p : kTable) {
        // Odd ids from 173 are normal pictures, so 175 needs a lit row 176.
        bool numbered = (p.id >= 101 && p.id <= 136) || (p.id >= 173 && p.id < 1000 && p.id % 2);
        if (IsBitmap(p) && numbered) {
            EXPECT_FALSE(p.lit) << p.id;
            EXPECT_TRUE(litOf.count(p.id)) << "no lit picture for " << p.id;
        }
    }
}

TEST(Pictures, LitPictureDiffersClearlyFromItsNormalOne)
{
    for (const auto& p : kTable) {
        if (!IsBitmap(p) || !p.lit) {
            continue;
        }
        SCOPED_TRACE("lit bitmap " + std::to_string(p.id));
        LoadedBitmap lit(p.id);
        LoadedBitmap normal(NormalOf(p.id));
        ASSERT_TRUE(lit.Loaded() && normal.Loaded());
        int differing = 0;
        for (int y = 0; y < p.height; ++y) {
            for (int x = 0; x < p.width; ++x) {
                differing += lit.Pixel(x, y) != normal.Pixel(x, y);
            }
        }
        // More than a third must differ: of the 2970 pixels in a 110 by 27 picture, at least 991.
        EXPECT_GT(differing, p.width * p.height / 3);
    }
}

TEST(Pictures, PlainPointsHaveTheBackgroundColour)
{
    int checked = 0;
    for (const auto& p : kTable) {
        if (p.plainX < 0) {
            continue;
        }
        SCOPED_TRACE("bitmap " + std::to_string(p.id));
        LoadedBitmap bitmap(p.id);
        ASSERT_TRUE(bitmap.Loaded());
        // The point counts from the top left corner, as Pixel does.
        EXPECT_EQ(bitmap.Pixel(p.plainX, p.plainY), kBackground);
        ++checked;
    }
    EXPECT_GT(checked, 0);
}

// These sizes are written out apart from the table, so changing a picture and its row together
// still fails here.
TEST(Pictures, WindowsFindTheirPicturesAtTheirSizes)
{
    // A sample per window: the sizes that the windows' layouts rely on.
    struct Case {
        int id;
        int width;
        int height;
    } cases[] = {
        {pictures::kToolBackground, 450, 400},
        {pictures::kMainBackground, 702, 452},
        {pictures::kHistoryBackground, 602, 401},
        {pictures::kClose, 19, 19},
        {101, 207, 36},    // main window, left menu
        {225, 207, 36},
        {111, 382, 72},    // main window, registry scan
        {221, 369, 55},    // main window, one-click cleanup
        {122, 110, 27},    // scan window, hard-disk start
        {183, 130, 27},    // process list, Get Processes
        {181, 341, 88},    // network window, Activate Pulsgate
        {229, 114, 27},    // one-click Repair
        {175, 50, 27},     // shredder and file hider, Add
        {213, 118, 28},    // history cleaner, Hide Files
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("bitmap " + std::to_string(c.id));
        LoadedBitmap bitmap(c.id);
        ASSERT_TRUE(bitmap.Loaded());
        EXPECT_EQ(bitmap.Width(), c.width);
        EXPECT_EQ(bitmap.Height(), c.height);
    }
}

}  // namespace
