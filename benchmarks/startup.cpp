// Process start to main window painted: starts a program, watches the screen
// until its window shows the main background picture, and ends it. Runs the
// bare program and brindoll.exe in turns and prints the medians and ratio.
//   bench_startup <bare_window.exe> <brindoll.exe> [runs]
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "resources/Pictures.h"
#include "Timing.h"

namespace {

// Carries the question and the answer through the single LPARAM of EnumWindows: the process to
// look for goes in, and the window stays null unless Visit finds a match.
struct Find {
    DWORD process;
    HWND window;
};

BOOL CALLBACK Visit(HWND window, LPARAM data)
{
    auto* find = reinterpret_cast<Find*>(data);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    // Hidden windows and those with an owner, such as dialogs, are passed over. Returning FALSE
    // ends the enumeration, so the first match is the one kept.
    if (owner == find->process && IsWindowVisible(window) && !GetWindow(window, GW_OWNER)) {
        find->window = window;
        return FALSE;
    }
    return TRUE;
}

// The background picture's colours at a few places of the window.
struct Sample {
    int x, y;
    COLORREF colour;
};

// Reads the expected colours out of the bitmap in this program's own resources, so the screen is
// later compared with the picture itself and not with fixed values.
std::vector<Sample> BackgroundSamples()
{
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP picture = LoadBitmapA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(pictures::kMainBackground));
    HGDIOBJ old = SelectObject(memory, picture);
    std::vector<Sample> samples;
    for (POINT p : {POINT{3, 3}, POINT{600, 60}, POINT{350, 440}})
        samples.push_back({p.x, p.y, GetPixel(memory, p.x, p.y)});
    // The bitmap has to leave the context before it is deleted, as GDI does not free one that is
    // still selected.
    SelectObject(memory, old);
    DeleteObject(picture);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return samples;
}

double Seconds(LARGE_INTEGER from, LARGE_INTEGER to)
{
    return bench::Milliseconds(from, to) / 1000.0;
}

// Seconds from CreateProcess until the window shows its background.
double TimeToPainted(const std::string& program, const std::vector<Sample>& samples)
{
    std::string folder = program.substr(0, program.find_last_of('\\'));
    // The quotes keep a path with spaces together, since CreateProcessA gets no separate
    // application name and must parse the program from this line.
    std::string command = "\"" + program + "\"";
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    LARGE_INTEGER start, now;
    // Read before CreateProcessA, so the cost of creating the process counts towards the result.
    QueryPerformanceCounter(&start);
    if (!CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(), &startup,
                        &process))
        return -1;
    double seconds = -1;
    HDC screen = GetDC(nullptr);
    // With a sleep of at least 1 ms in each turn, 20000 tries wait 20 seconds or more before
    // giving up, and the result then stays -1.
    for (int tries = 0; tries < 20000; ++tries) {
        Find find{process.dwProcessId, nullptr};
        EnumWindows(Visit, reinterpret_cast<LPARAM>(&find));
        if (find.window) {
            // The samples are relative to the client area, so its corner is turned into screen
            // coordinates. The colours come from the screen itself, so another window lying over a
            // sample point would keep the match from succeeding.
            POINT origin{0, 0};
            ClientToScreen(find.window, &origin);
            bool painted = std::all_of(samples.begin(), samples.end(), [&](const Sample& s) {
                return GetPixel(screen, origin.x + s.x, origin.y + s.y) == s.colour;
            });
            if (painted) {
                QueryPerformanceCounter(&now);
                seconds = Seconds(start, now);
                break;
            }
        }
        Sleep(1);
    }
    ReleaseDC(nullptr, screen);
    // The program is ended by force, then waited for up to 10 seconds so that it does not overlap
    // the next start.
    TerminateProcess(process.hProcess, 0);
    WaitForSingleObject(process.hProcess, 10000);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    Sleep(300);  // the screen settles before the next start
    return seconds;
}

// Takes a copy, so sorting leaves the caller's run order alone. The list must not be empty; an
// even count gives the upper middle value, for example index 2 of 4.
double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::printf("usage: bench_startup <bare_window.exe> <brindoll.exe> [runs]\n");
        return 2;
    }
    int runs = argc > 3 ? std::atoi(argv[3]) : 9;
    auto samples = BackgroundSamples();
    std::vector<double> bare, brindoll;
    TimeToPainted(argv[1], samples);  // warm the file cache and the server
    TimeToPainted(argv[2], samples);
    // Taking turns spreads any slow drift of the machine over both programs.
    for (int i = 0; i < runs; ++i) {
        bare.push_back(TimeToPainted(argv[1], samples));
        brindoll.push_back(TimeToPainted(argv[2], samples));
    }
    for (size_t i = 0; i < bare.size(); ++i)
        std::printf("run %zu: bare %.1f ms, brindoll %.1f ms\n", i + 1, bare[i] * 1000, brindoll[i] * 1000);
    double b = Median(bare), m = Median(brindoll);
    std::printf("start to painted (median of %d): bare %.1f ms, brindoll %.1f ms, ratio %.2f\n", runs, b * 1000,
                m * 1000, m / b);
    return 0;
}
