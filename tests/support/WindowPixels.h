// What a real window shows: its client area read back from the screen, its
// pixels by position, and a copy saved as a bitmap file for people to look at.
#pragma once

#include <windows.h>

#include <climits>
#include <string>
#include <vector>

namespace support {

class WindowPixels {
public:
    // Pumps the window's pending messages (painting included), then reads it.
    explicit WindowPixels(HWND window);

    COLORREF At(int x, int y) const;
    int Width() const { return width_; }
    int Height() const { return height_; }

    // How many pixels of bitmap resource `id`, drawn with its top-left
    // corner at `x`, `y`, differ from what the window shows; columns left of
    // `fromX` (cut off by a container) and rows from `toY` on (covered by a
    // control with a window of its own) are not compared.
    int DifferencesFrom(int id, int x, int y, int fromX = 0, int toY = INT_MAX) const;

    // How many pixels of the box (pixels) are `colour`.
    int Count(COLORREF colour, int left, int top, int width, int height) const;
    // The lines of text drawn in the box (pixels): bands of rows holding a
    // dark pixel, counted from the top.
    int TextLines(int left, int top, int width, int height) const;

    // Saves the picture as a 24-bit bitmap file.
    void Save(const std::string& path) const;

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<COLORREF> pixels_;
};

// Lets the window's pending messages run, for a while.
void Pump(int milliseconds = 200);

}  // namespace support
