// Pixels read back from the display, and a copy saved as a bitmap file for
// people to look at.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace support {

// The pixels of rectangle `r` of `dc` as COLORREFs, top row first.
std::vector<COLORREF> ReadPixels(HDC dc, const RECT& r);

// The header of a 32-bit DIB of that size, top row first.
BITMAPINFO DibInfo(int width, int height);
// `count` pixels of a 32-bit DIB as COLORREFs.
std::vector<COLORREF> DibColours(const DWORD* bits, size_t count);

// Saves `pixels` (top row first, `width` to a row) as a 24-bit bitmap file;
// false when the file cannot be made.
bool SaveBitmap(const std::string& path, int width, int height, const std::vector<COLORREF>& pixels);

}  // namespace support
