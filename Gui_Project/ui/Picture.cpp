/*
 * Looks up bitmap resources in the running program's module and copies them to a device context,
 * raising the same error for a failed lookup and a failed load.
 */
#include "ui/Picture.h"

#include "foundation/Error.h"
#include "foundation/Handles.h"

namespace ui {
namespace {

[[noreturn]] void RaiseMissing()
{
    foundation::Raise(foundation::kErrFileNotFound, "File not found");
}

}  // namespace

void RequireBitmap(int id)
{
    if (id <= 0 || !::FindResourceA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(id), MAKEINTRESOURCEA(2)))
        RaiseMissing();
}

foundation::GdiObject LoadBitmapResource(int id)
{
    RequireBitmap(id);
    HANDLE bitmap = ::LoadImageA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(id), IMAGE_BITMAP, 0, 0,
                                 LR_CREATEDIBSECTION);
    // A resource that was found can still fail to load, so the result needs its own check.
    if (!bitmap)
        RaiseMissing();
    return foundation::GdiObject(static_cast<HGDIOBJ>(bitmap));
}

SIZE BitmapSize(HBITMAP bitmap)
{
    BITMAP info{};
    ::GetObjectA(bitmap, sizeof info, &info);
    return {info.bmWidth, info.bmHeight};
}

void DrawBitmap(HDC dc, HBITMAP bitmap, POINT at, const RECT& clip)
{
    foundation::MemoryDc source(::CreateCompatibleDC(dc));
    foundation::SelectedObject selected(source.get(), bitmap);
    SIZE size = BitmapSize(bitmap);
    RECT area{at.x, at.y, at.x + size.cx, at.y + size.cy};
    RECT shown;
    // The source offset skips what the clip cuts off: a bitmap 100 wide at x -20, clipped to
    // 0..50, is copied from its column 20. With no overlap nothing is drawn.
    if (::IntersectRect(&shown, &area, &clip))
        ::BitBlt(dc, shown.left, shown.top, shown.right - shown.left, shown.bottom - shown.top, source.get(),
                 shown.left - at.x, shown.top - at.y, SRCCOPY);
}

}  // namespace ui
