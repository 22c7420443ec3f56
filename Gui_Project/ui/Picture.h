// Bitmaps are numbered resources of the program. A missing one raises
// error 53 (file not found) into the handler that asked for it, which
// applies the picture rule (ErrorBoxes.h).
#pragma once

#include <windows.h>

#include "foundation/Handles.h"

namespace ui {

// Raises error 53 unless the program has bitmap `id`.
void RequireBitmap(int id);

// Loads bitmap `id` (raising error 53 when it is missing).
foundation::GdiObject LoadBitmapResource(int id);

SIZE BitmapSize(HBITMAP bitmap);

// Draws `bitmap` at its own size with its top-left corner at `at`, clipped
// to `clip`.
void DrawBitmap(HDC dc, HBITMAP bitmap, POINT at, const RECT& clip);

}  // namespace ui
