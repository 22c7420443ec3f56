// The window as it shows on the virtual display: its pixels, and a drag
// with the real mouse.
#include <gtest/gtest.h>

#include <thread>

#include "LomarinTesting.h"
#include "support/Screenshots.h"
#include "TestDialog.h"

namespace {

using namespace lomarin_tests;

// The pixels of a rectangle of the screen, top row first.
class Screenshot {
public:
    explicit Screenshot(const RECT& r) : width_(r.right - r.left), height_(r.bottom - r.top)
    {
        HDC screen = GetDC(nullptr);
        pixels_ = support::ReadPixels(screen, r);
        ReleaseDC(nullptr, screen);
    }

    COLORREF At(int x, int y) const { return pixels_[y * width_ + x]; }

    bool Holds(const RECT& r, COLORREF colour) const
    {
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                if (At(x, y) == colour)
                    return true;
        return false;
    }

    // A 24-bit .bmp file, for looking at.
    void Save(const std::string& path) const { support::SaveBitmap(path, width_, height_, pixels_); }

private:
    int width_, height_;
    std::vector<COLORREF> pixels_;
};

std::string OutputFolder()
{
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string folder(path);
    return folder.substr(0, folder.find_last_of('\\'));
}

RECT ClientOnScreen(HWND window)
{
    RECT r;
    GetClientRect(window, &r);
    MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

void Settle(HWND window)
{
    for (int i = 0; i < 20; ++i) {
        RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        Pump(window);
        Sleep(25);
    }
}

TEST(Screen, WindowShowsItsPictureColoursAndRows)
{
    FixtureProfile profile("LomarinTest-shown");
    profile.Sid("S-1-5-21-1-2-3-1001").Path("C:\\users\\shown");
    TestDialog dialog;
    SetWindowPos(dialog.window, HWND_TOP, 40, 40, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
    SetForegroundWindow(dialog.window);
    Settle(dialog.window);

    RECT client = ClientOnScreen(dialog.window);
    Screenshot shot(client);
    shot.Save(OutputFolder() + "\\lomarin_window.bmp");

    auto nearly = [](COLORREF c, COLORREF want, int slack) {
        return abs(GetRValue(c) - GetRValue(want)) <= slack && abs(GetGValue(c) - GetGValue(want)) <= slack &&
               abs(GetBValue(c) - GetBValue(want)) <= slack;
    };
    const COLORREF body = RGB(189, 56, 0);
    // The picture: the body below the list and the dark title band.
    EXPECT_TRUE(nearly(shot.At(300, 355), body, 6)) << std::hex << shot.At(300, 355);
    COLORREF band = shot.At(300, 8);
    EXPECT_LT(GetRValue(band), 170) << std::hex << band;
    // The painted buttons are lighter than the band around them.
    EXPECT_TRUE(shot.Holds({566, 12, 584, 29}, RGB(255, 215, 132)));
    EXPECT_TRUE(shot.Holds({538, 12, 556, 29}, RGB(255, 215, 132)));
    EXPECT_FALSE(shot.Holds({500, 12, 530, 29}, RGB(255, 215, 132)));

    // The list's own colours, with its row's text in yellow.
    RECT list;
    GetWindowRect(dialog.List(), &list);
    OffsetRect(&list, -client.left, -client.top);
    EXPECT_EQ(shot.At(list.left + 200, list.bottom - 40), body);
    EXPECT_TRUE(shot.Holds({list.left + 2, list.top + 20, list.left + 200, list.top + 40}, RGB(240, 220, 0)));

    // The label in yellow on the body colour.
    RECT label;
    GetWindowRect(GetDlgItem(dialog.window, -1), &label);
    OffsetRect(&label, -client.left, -client.top);
    EXPECT_TRUE(shot.Holds(label, RGB(240, 220, 0)));
    EXPECT_TRUE(shot.Holds(label, body));
}

TEST(Screen, LargerWindowRepeatsThePictureFromTheTopLeft)
{
    TestDialog dialog;
    RECT frame;
    GetWindowRect(dialog.window, &frame);
    RECT client;
    GetClientRect(dialog.window, &client);
    // A client area of 1000 x 820 pixels: the 600 x 400 picture tiles.
    SetWindowPos(dialog.window, HWND_TOP, 10, 10, 1000 + (frame.right - frame.left) - client.right,
                 820 + (frame.bottom - frame.top) - client.bottom, SWP_SHOWWINDOW);
    Settle(dialog.window);
    Screenshot shot(ClientOnScreen(dialog.window));
    shot.Save(OutputFolder() + "\\lomarin_tiled.bmp");

    // Points of the title band, the painted buttons and the edge, off the
    // controls: the same colours one picture to the right and one below.
    POINT right[] = {{300, 8}, {100, 20}, {10, 395}, {200, 399}};
    for (POINT p : right)
        EXPECT_EQ(shot.At(p.x + 600, p.y), shot.At(p.x, p.y)) << p.x << "," << p.y;
    POINT below[] = {{300, 8}, {575, 20}, {547, 20}, {599, 200}};
    for (POINT p : below)
        EXPECT_EQ(shot.At(p.x, p.y + 400), shot.At(p.x, p.y)) << p.x << "," << p.y;
    EXPECT_NE(shot.At(300, 8), shot.At(300, 200)) << "band and body differ";
}

// Presses on the body of a fresh window at (100, 100), moves the mouse by
// (60, 36) and releases; gives how far the window moved.
SIZE DragOnce()
{
    TestDialog dialog;
    SetWindowPos(dialog.window, HWND_TOP, 100, 100, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
    SetForegroundWindow(dialog.window);
    Settle(dialog.window);
    RECT before;
    GetWindowRect(dialog.window, &before);

    // Press on the body left of the Delete picture, move, release: the
    // mouse acts from another thread while this one runs the window, as a
    // hand would while the system moves the window.
    SetCursorPos(before.left + 300, before.top + 345);
    Pump(dialog.window);
    std::thread hand([] {
        auto send = [](DWORD flags, int dx, int dy) {
            INPUT input{};
            input.type = INPUT_MOUSE;
            input.mi.dwFlags = flags;
            input.mi.dx = dx;
            input.mi.dy = dy;
            SendInput(1, &input, sizeof input);
            Sleep(40);
        };
        send(MOUSEEVENTF_LEFTDOWN, 0, 0);
        // Small steps: the system speeds up larger relative moves.
        for (int i = 0; i < 12; ++i)
            send(MOUSEEVENTF_MOVE, 5, 3);
        send(MOUSEEVENTF_LEFTUP, 0, 0);
    });
    for (int i = 0; i < 60; ++i) {
        Pump(dialog.window);
        Sleep(20);
    }
    hand.join();
    Pump(dialog.window);

    RECT after;
    GetWindowRect(dialog.window, &after);
    EXPECT_EQ(after.right - after.left, before.right - before.left);
    EXPECT_FALSE(dialog.dialog.Ended());
    return {after.left - before.left, after.top - before.top};
}

TEST(Screen, PressOnTheBodyDragsTheWindow)
{
    // The pointer is shared with every other program on the display; a
    // drag that another one disturbed is tried again.
    SIZE moved{};
    for (int attempt = 0; attempt < 3; ++attempt) {
        moved = DragOnce();
        if (moved.cx == 60 && moved.cy == 36)
            break;
    }
    EXPECT_EQ(moved.cx, 60);
    EXPECT_EQ(moved.cy, 36);
}

}  // namespace
