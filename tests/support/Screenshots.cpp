#include "support/Screenshots.h"

#include <cstdio>
#include <memory>

namespace support {

BITMAPINFO DibInfo(int width, int height)
{
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // top row first
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    return info;
}

std::vector<COLORREF> DibColours(const DWORD* bits, size_t count)
{
    std::vector<COLORREF> pixels(count);
    for (size_t i = 0; i < count; ++i)
        pixels[i] = RGB((bits[i] >> 16) & 0xff, (bits[i] >> 8) & 0xff, bits[i] & 0xff);
    return pixels;
}

std::vector<COLORREF> ReadPixels(HDC dc, const RECT& r)
{
    int width = r.right - r.left;
    int height = r.bottom - r.top;
    HDC memory = CreateCompatibleDC(dc);
    BITMAPINFO info = DibInfo(width, height);
    void* bits = nullptr;
    HBITMAP dib = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(memory, dib);
    BitBlt(memory, 0, 0, width, height, dc, r.left, r.top, SRCCOPY);
    GdiFlush();
    std::vector<COLORREF> pixels = DibColours(static_cast<const DWORD*>(bits), static_cast<size_t>(width) * height);
    SelectObject(memory, old);
    DeleteObject(dib);
    DeleteDC(memory);
    return pixels;
}

bool SaveBitmap(const std::string& path, int width, int height, const std::vector<COLORREF>& pixels)
{
    int stride = (width * 3 + 3) & ~3;
    BITMAPFILEHEADER file{};
    BITMAPINFOHEADER header{};
    header.biSize = sizeof header;
    header.biWidth = width;
    header.biHeight = height;  // bottom row first
    header.biPlanes = 1;
    header.biBitCount = 24;
    header.biCompression = BI_RGB;
    header.biSizeImage = stride * height;
    file.bfType = 0x4d42;
    file.bfOffBits = sizeof file + sizeof header;
    file.bfSize = file.bfOffBits + header.biSizeImage;
    std::unique_ptr<FILE, decltype(&std::fclose)> out(std::fopen(path.c_str(), "wb"), &std::fclose);
    if (!out)
        return false;
    std::fwrite(&file, sizeof file, 1, out.get());
    std::fwrite(&header, sizeof header, 1, out.get());
    std::vector<unsigned char> row(stride, 0);
    for (int y = height - 1; y >= 0; --y) {
        for (int x = 0; x < width; ++x) {
            COLORREF c = pixels[static_cast<size_t>(y) * width + x];
            row[x * 3] = GetBValue(c);
            row[x * 3 + 1] = GetGValue(c);
            row[x * 3 + 2] = GetRValue(c);
        }
        std::fwrite(row.data(), 1, row.size(), out.get());
    }
    return true;
}

}  // namespace support
