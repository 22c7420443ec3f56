// A bitmap resource of this program loaded as a DIB section, for reading
// its size, depth and pixels.
#pragma once

#include <windows.h>

#include <cstdint>

namespace resources_test {

struct Rgb {
    std::uint8_t r, g, b;
    bool operator==(const Rgb&) const = default;
};

class LoadedBitmap {
public:
    explicit LoadedBitmap(int id)
        : handle_(static_cast<HBITMAP>(LoadImageA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(id),
                                                  IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION)))
    {
        if (handle_ == nullptr || GetObjectA(handle_, sizeof dib_, &dib_) != sizeof dib_) {
            dib_ = {};
        }
    }
    ~LoadedBitmap()
    {
        if (handle_ != nullptr) {
            DeleteObject(handle_);
        }
    }
    LoadedBitmap(const LoadedBitmap&) = delete;
    LoadedBitmap& operator=(const LoadedBitmap&) = delete;

    bool Loaded() const { return dib_.dsBm.bmBits != nullptr; }
    int Width() const { return dib_.dsBm.bmWidth; }
    int Height() const { return dib_.dsBm.bmHeight; }
    int BitsPerPixel() const { return dib_.dsBm.bmBitsPixel; }

    // Top-left origin; the rows of a DIB section are stored bottom-up.
    Rgb Pixel(int x, int y) const
    {
        const auto* bits = static_cast<const std::uint8_t*>(dib_.dsBm.bmBits);
        const std::uint8_t* p = bits + (Height() - 1 - y) * dib_.dsBm.bmWidthBytes + x * 3;
        return {p[2], p[1], p[0]};
    }

private:
    HBITMAP handle_;
    DIBSECTION dib_ = {};
};

}  // namespace resources_test
