/*
 * Reads a window's client area back as colours, so that tests can compare it with bitmap resources
 * or save it to a file. The constructor repaints the window, copies its client area and keeps the
 * pixels; the other methods work on that copy, so later changes on screen don't show in it. The
 * capture and the resource pictures go through one conversion, which makes their values directly
 * comparable.
 */
#include "WindowPixels.h"

#include <fstream>

namespace {

// The pixels of a DIB section of `dc`'s bitmap, top row first, as COLORREFs.
std::vector<COLORREF> ReadBits(HDC dc, HBITMAP bitmap, int width, int height)
{
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    // A negative height asks for the top row first, so pixel (x, y) is at y * width + x.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    std::vector<DWORD> raw(static_cast<size_t>(width) * height);
    GetDIBits(dc, bitmap, 0, height, raw.data(), &info, DIB_RGB_COLORS);
    std::vector<COLORREF> pixels(raw.size());
    // A 32-bit DIB pixel is 0x00RRGGBB and a COLORREF 0x00BBGGRR, so red and blue swap: 0x00102030
    // becomes 0x00302010.
    for (size_t i = 0; i < raw.size(); ++i)
        pixels[i] = RGB((raw[i] >> 16) & 0xff, (raw[i] >> 8) & 0xff, raw[i] & 0xff);
    return pixels;
}

}  // namespace

// Messages are handled at least once, even for 0 milliseconds.
void Pump(int milliseconds)
{
    DWORD end = GetTickCount() + milliseconds;
    do {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
        Sleep(10);
    } while (GetTickCount() < end);
}

WindowPixels::WindowPixels(HWND window)
{
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    Pump();
    RECT client;
    GetClientRect(window, &client);
    width_ = client.right;
    height_ = client.bottom;
    HDC dc = GetDC(window);
    HDC memory = CreateCompatibleDC(dc);
    HBITMAP canvas = CreateCompatibleBitmap(dc, width_, height_);
    HGDIOBJ old = SelectObject(memory, canvas);
    BitBlt(memory, 0, 0, width_, height_, dc, 0, 0, SRCCOPY);
    // GetDIBits needs the bitmap not to be selected into a device context.
    SelectObject(memory, old);
    pixels_ = ReadBits(memory, canvas, width_, height_);
    DeleteObject(canvas);
    DeleteDC(memory);
    ReleaseDC(window, dc);
}

COLORREF WindowPixels::At(int x, int y) const
{
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return CLR_INVALID;
    return pixels_[static_cast<size_t>(y) * width_ + x];
}

// Returns -1 when the picture can't be loaded. A picture pixel outside the window counts as
// different, since CLR_INVALID equals no RGB value; columns left of fromX are skipped.
int WindowPixels::DifferencesFrom(int id, int x, int y, int fromX) const
{
    HBITMAP bitmap = static_cast<HBITMAP>(
        LoadImageA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(id), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    if (!bitmap)
        return -1;
    BITMAP info;
    GetObjectA(bitmap, sizeof info, &info);
    HDC dc = CreateCompatibleDC(nullptr);
    std::vector<COLORREF> picture = ReadBits(dc, bitmap, info.bmWidth, info.bmHeight);
    DeleteDC(dc);
    DeleteObject(bitmap);
    int differences = 0;
    for (int row = 0; row < info.bmHeight; ++row)
        for (int column = 0; column < info.bmWidth; ++column)
            if (x + column >= fromX &&
                At(x + column, y + row) != picture[static_cast<size_t>(row) * info.bmWidth + column])
                ++differences;
    return differences;
}

void WindowPixels::Save(const std::string& path) const
{
    // BMP rows are padded to a multiple of four bytes: width 5 gives 15 bytes, stride 16.
    int stride = (width_ * 3 + 3) & ~3;
    BITMAPFILEHEADER file{};
    BITMAPINFOHEADER header{};
    header.biSize = sizeof header;
    header.biWidth = width_;
    header.biHeight = height_;
    header.biPlanes = 1;
    header.biBitCount = 24;
    header.biSizeImage = stride * height_;
    file.bfType = 0x4d42;
    file.bfOffBits = sizeof file + sizeof header;
    file.bfSize = file.bfOffBits + header.biSizeImage;
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(&file), sizeof file);
    out.write(reinterpret_cast<const char*>(&header), sizeof header);
    std::vector<char> line(stride);
    // The positive height in the header means the bottom row comes first.
    for (int y = height_ - 1; y >= 0; --y) {
        for (int x = 0; x < width_; ++x) {
            COLORREF c = At(x, y);
            line[x * 3] = static_cast<char>(GetBValue(c));
            line[x * 3 + 1] = static_cast<char>(GetGValue(c));
            line[x * 3 + 2] = static_cast<char>(GetRValue(c));
        }
        out.write(line.data(), stride);
    }
}
