#include "support/WindowPixels.h"

#include "support/Screenshots.h"

namespace support {
namespace {

// The pixels of a DIB section of `dc`'s bitmap, top row first, as COLORREFs.
std::vector<COLORREF> ReadBits(HDC dc, HBITMAP bitmap, int width, int height)
{
    BITMAPINFO info = support::DibInfo(width, height);
    std::vector<DWORD> raw(static_cast<size_t>(width) * height);
    GetDIBits(dc, bitmap, 0, height, raw.data(), &info, DIB_RGB_COLORS);
    return support::DibColours(raw.data(), raw.size());
}

}  // namespace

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
    pixels_ = support::ReadPixels(dc, client);
    ReleaseDC(window, dc);
}

COLORREF WindowPixels::At(int x, int y) const
{
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return CLR_INVALID;
    return pixels_[static_cast<size_t>(y) * width_ + x];
}

int WindowPixels::Count(COLORREF colour, int left, int top, int width, int height) const
{
    int count = 0;
    for (int y = top; y < top + height; ++y)
        for (int x = left; x < left + width; ++x)
            count += At(x, y) == colour ? 1 : 0;
    return count;
}

int WindowPixels::TextLines(int left, int top, int width, int height) const
{
    int lines = 0;
    bool inLine = false;
    for (int y = top; y < top + height; ++y) {
        bool dark = false;
        for (int x = left; x < left + width && !dark; ++x) {
            COLORREF c = At(x, y);
            dark = GetRValue(c) + GetGValue(c) + GetBValue(c) < 200;
        }
        if (dark && !inLine)
            ++lines;
        inLine = dark;
    }
    return lines;
}

int WindowPixels::DifferencesFrom(int id, int x, int y, int fromX, int toY) const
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
            if (x + column >= fromX && y + row < toY &&
                At(x + column, y + row) != picture[static_cast<size_t>(row) * info.bmWidth + column])
                ++differences;
    return differences;
}

void WindowPixels::Save(const std::string& path) const
{
    support::SaveBitmap(path, width_, height_, pixels_);
}

}  // namespace support
