// Lists filled from a file, in real windows on the display, against a bare
// fill of the same rows with the list's drawing held:
//   lists_benchmark restore [rows...]: a backup of that many rows loaded into
//       the scan window shown for a restore (its first restore image), against
//       a bare report-view list of the same six columns filled with redraw
//       off; each side timed from the load's start (the click, the first
//       row) to its paint;
//   lists_benchmark exclusions [entries...]: the history cleaner opened (made,
//       loaded and shown, painted) with a vb.log of that many exclusion
//       entries, against the same necessary work with bare calls: its first
//       view (twenty check boxes over a list box filled with the same entries,
//       redraw off), shown and painted; and, to show what the list alone
//       costs, a bare window with the filled list box only. Each side timed
//       from its making to its paint (the vb.log written before, and the
//       closing, are not), and with BENCH_PROFILE=1 the window's steps and a
//       profile of its system calls.
// Each size is the best of five rounds (a side of a few tens of milliseconds
// varies much from one round to the next); two sizes show how the time grows
// (the window's time per row should stay the same). Run it through
// scripts/benchmark.sh (restorelist, exclusionlist).
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "AnsweringDriver.h"
#include "ApiProfile.h"
#include "cleaner/SavedChoices.h"
#include "cleaner/windows/HistoryCleanerWindow.h"
#include "foundation/ProgramFolder.h"
#include "registryscan/BackupFile.h"
#include "registryscan/ScanState.h"
#include "registryscan/windows/ScanWindow.h"
#include "support/Files.h"
#include "Timing.h"

namespace {

constexpr int kRounds = 5;

using bench::Seconds;

// The best of the times `round` measures itself (what it does before and
// after the part it times is left out).
double BestTimed(const std::function<double()>& round)
{
    double best = 1e9;
    for (int i = 0; i < kRounds; ++i)
        best = std::min(best, round());
    return best;
}

// Everything queued handled, the paint included.
void Pump()
{
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

std::string Number(const char* format, int n)
{
    char text[64];
    std::snprintf(text, sizeof text, format, n);
    return text;
}

// A bare top-level window of the size given, shown, with one child control.
class BareWindow {
public:
    BareWindow(int width, int height)
    {
        window_ = CreateWindowExA(0, "STATIC", "bare", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 40, 40, width, height,
                                  nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
        ShowWindow(window_, SW_SHOWNOACTIVATE);
        UpdateWindow(window_);
    }
    ~BareWindow() { DestroyWindow(window_); }
    HWND Child(const char* type, DWORD style, int width, int height) const
    {
        return CreateWindowExA(WS_EX_CLIENTEDGE, type, "", WS_CHILD | WS_VISIBLE | style, 8, 8, width, height,
                               window_, nullptr, GetModuleHandleA(nullptr), nullptr);
    }

private:
    HWND window_;
};

// --- the scan window in restore mode ---

registryscan::ProblemTexts RowTexts(int i)
{
    return {"-2147483647", Number("v%05d", i), Number("C:\\gone\\app%05d.exe", i), "Application Paths",
            Number("Software\\Bench\\App Paths\\k%05d", i), "HKEY_CURRENT_USER"};
}

std::string WriteBackup(const std::string& folder, int rows)
{
    std::string path = folder + Number("\\bench%d.reg", rows);
    registryscan::BackupFileWriter writer;
    writer.Create(path, "17/12/2025 11:07:42");
    for (int i = 0; i < rows; ++i) {
        registryscan::ExactState absent;
        absent.name = Number("v%05d", i);
        writer.Append({i + 1, RowTexts(i), absent});
    }
    writer.Flush();
    writer.Close();
    return path;
}

double BareListViewFill(int rows)
{
    BareWindow window(900, 400);
    HWND list = window.Child(WC_LISTVIEWA, LVS_REPORT | LVS_SHOWSELALWAYS, 860, 340);
    for (int k = 0; k < 6; ++k) {
        LVCOLUMNA column{};
        column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM;
        column.cx = 120;
        column.pszText = const_cast<char*>("Column");
        column.iSubItem = k;
        SendMessageA(list, LVM_INSERTCOLUMNA, k, reinterpret_cast<LPARAM>(&column));
    }
    std::vector<registryscan::ProblemTexts> texts;
    for (int i = 0; i < rows; ++i)
        texts.push_back(RowTexts(i));
    Pump();
    double seconds = Seconds([&] {
        SendMessageA(list, WM_SETREDRAW, FALSE, 0);
        for (int i = 0; i < rows; ++i) {
            const registryscan::ProblemTexts& t = texts[i];
            LVITEMA item{};
            item.mask = LVIF_TEXT;
            item.iItem = i;
            item.pszText = const_cast<char*>(t.MainKey.c_str());
            SendMessageA(list, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
            const std::string* sub[] = {&t.KeyName, &t.KeyValue, &t.Section, &t.FullKeyPath, &t.MainKeyName};
            for (int k = 1; k < 6; ++k) {
                LVITEMA cell{};
                cell.iSubItem = k;
                cell.pszText = const_cast<char*>(sub[k - 1]->c_str());
                SendMessageA(list, LVM_SETITEMTEXTA, i, reinterpret_cast<LPARAM>(&cell));
            }
        }
        SendMessageA(list, WM_SETREDRAW, TRUE, 0);
        InvalidateRect(list, nullptr, TRUE);
        Pump();
    });
    return seconds;
}

double RestoreLoad(const std::string& backup, int& rowsShown)
{
    registryscan::RestoreFilePath = backup;
    registryscan::FrmScan& window = registryscan::frmscan();
    window.ShowForRestore();
    Pump();
    double seconds = Seconds([&] {
        window.CMDRESTORE.UserClick();
        Pump();
    });
    rowsShown = window.lvwErrors.Hwnd()
                    ? static_cast<int>(SendMessageA(window.lvwErrors.Hwnd(), LVM_GETITEMCOUNT, 0, 0))
                    : -1;
    window.Unload();
    Pump();
    return seconds;
}

void RestoreBenchmark(const std::vector<int>& sizes, const std::string& folder)
{
    for (int rows : sizes) {
        std::string backup = WriteBackup(folder, rows);
        int shown = 0;
        double window = BestTimed([&] { return RestoreLoad(backup, shown); });
        if (std::getenv("BENCH_PROFILE")) {
            bench::ApiProfile calls;
            RestoreLoad(backup, shown);
            calls.Print(stdout, "the restore list's load", 12);
        }
        double bare = BestTimed([&] { return BareListViewFill(rows); });
        std::printf("restore list, %d rows: window %.3f s (%d rows in its list), bare list-view fill %.3f s, "
                    "ratio %.2f, window %.1f us a row\n",
                    rows, window, shown, bare, window / bare, 1e6 * window / rows);
        std::fflush(stdout);
    }
}

// --- the history cleaner's exclusion list ---

std::vector<std::string> Exclusions(int entries)
{
    std::vector<std::string> paths;
    for (int i = 0; i < entries; ++i)
        paths.push_back(Number("C:\\Documents\\Projects\\keep%05d", i));
    return paths;
}

void WriteChoices(int entries)
{
    std::string text = std::to_string(entries) + "\r\n";
    for (const std::string& path : Exclusions(entries))
        text += path + "\r\n";
    support::WriteFile(cleaner::ChoicesFilePath(), text);
}

// The bare counterpart of opening the window: a window made with a list box,
// the entries added with redraw off, shown and painted; the seconds from its
// making to its paint, as the window's opening is timed.
double BareListBoxOpen(int entries)
{
    std::vector<std::string> paths = Exclusions(entries);
    std::optional<BareWindow> window;
    Pump();
    double seconds = Seconds([&] {
        window.emplace(620, 420);
        HWND list =
            window->Child("LISTBOX", WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | LBS_EXTENDEDSEL, 540, 160);
        SendMessageA(list, WM_SETREDRAW, FALSE, 0);
        for (const std::string& path : paths)
            SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(path.c_str()));
        SendMessageA(list, WM_SETREDRAW, TRUE, 0);
        InvalidateRect(list, nullptr, TRUE);
        Pump();
    });
    window.reset();
    Pump();
    return seconds;
}

// The window's first view made with bare calls: a window of its size with a
// panel of twenty check boxes (in its font) over a list box filled with
// redraw off, shown active and painted; no pictures, labels or drives. Timed
// as the bare list-box window is.
double BareFirstViewOpen(int entries)
{
    std::vector<std::string> paths = Exclusions(entries);
    HINSTANCE instance = GetModuleHandleA(nullptr);
    HWND window = nullptr;
    HFONT font = nullptr;
    Pump();
    double seconds = Seconds([&] {
        window = CreateWindowExA(WS_EX_TOOLWINDOW, "STATIC", "first view", WS_POPUP | WS_CLIPCHILDREN, 40, 40, 602,
                                 401, nullptr, nullptr, instance, nullptr);
        HWND panel = CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, 24, 112, 545, 209,
                                     window, nullptr, instance, nullptr);
        font = CreateFontA(-11, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                                 CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, "MS Sans Serif");
        for (int i = 0; i < 20; ++i) {
            HWND box = CreateWindowExA(0, "BUTTON", "*.BAK Files",
                                       WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_TABSTOP | BS_3STATE | BS_MULTILINE,
                                       8 + i / 14 * 136, 8 + i % 14 * 16, 129, 17, panel, nullptr, instance, nullptr);
            SendMessageA(box, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
            SendMessageA(box, BM_SETCHECK, BST_CHECKED, 0);
        }
        HWND list = CreateWindowExA(WS_EX_CLIENTEDGE, "LISTBOX", "",
                                    WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_VSCROLL | LBS_NOTIFY |
                                        LBS_NOINTEGRALHEIGHT | LBS_EXTENDEDSEL,
                                    24, 112, 545, 160, window, nullptr, instance, nullptr);
        SendMessageA(list, WM_SETREDRAW, FALSE, 0);
        for (const std::string& path : paths)
            SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(path.c_str()));
        SendMessageA(list, WM_SETREDRAW, TRUE, 0);
        ShowWindow(window, SW_SHOW);
        Pump();
    });
    DestroyWindow(window);
    DeleteObject(font);
    Pump();
    return seconds;
}

// Opens the history cleaner with `entries` exclusions, and returns the
// seconds from its making to its first paint (the vb.log written before and
// the window's closing after are not timed). With `calls`, the profile
// covers that time alone, and the time of each step is printed with it.
double OpenHistoryCleaner(int entries, int& listed, bench::ApiProfile* calls = nullptr)
{
    WriteChoices(entries);
    Pump();
    if (calls)
        calls->Reset();
    double loaded = 0, shown = 0;
    double seconds = Seconds([&] {
        loaded = Seconds([] { cleaner::frmfilesdelete(); });
        shown = Seconds([] { cleaner::frmfilesdelete().Show(); });
        Pump();
    });
    if (calls) {
        std::printf("  the history cleaner with %d exclusions: made and loaded %.1f ms, shown %.1f ms, painted "
                    "%.1f ms\n",
                    entries, 1e3 * loaded, 1e3 * shown, 1e3 * (seconds - loaded - shown));
        calls->Print(stdout, "the history cleaner's opening", 15);
    }
    cleaner::FrmFilesDelete& window = cleaner::frmfilesdelete();
    listed = window.List1.Hwnd() ? static_cast<int>(SendMessageA(window.List1.Hwnd(), LB_GETCOUNT, 0, 0)) : -1;
    window.Unload();
    Pump();
    return seconds;
}

void ExclusionBenchmark(const std::vector<int>& sizes)
{
    int listed = 0;
    double empty = BestTimed([&] { return OpenHistoryCleaner(0, listed); });
    std::printf("history cleaner opened with no exclusion: %.3f s\n", empty);
    if (std::getenv("BENCH_PROFILE")) {
        bench::ApiProfile calls;
        OpenHistoryCleaner(0, listed, &calls);
    }
    for (int entries : sizes) {
        double window = BestTimed([&] { return OpenHistoryCleaner(entries, listed); });
        if (std::getenv("BENCH_PROFILE")) {
            bench::ApiProfile calls;
            OpenHistoryCleaner(entries, listed, &calls);
        }
        double bare = BestTimed([&] { return BareListBoxOpen(entries); });
        double firstView = BestTimed([&] { return BareFirstViewOpen(entries); });
        std::printf("exclusion list, %d entries: window opened in %.3f s (%d in its list), its first view made "
                    "with bare calls (twenty check boxes over the filled list box) %.3f s, ratio %.2f; beyond the "
                    "empty window's opening %.1f us an entry\n",
                    entries, window, listed, firstView, window / firstView, 1e6 * (window - empty) / entries);
        std::printf("  the list alone: a bare window with the filled list box only %.3f s, the window %.2f times "
                    "that\n",
                    bare, window / bare);
        std::fflush(stdout);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    std::string which = argc > 1 ? argv[1] : "";
    std::vector<int> sizes;
    for (int i = 2; i < argc; ++i)
        sizes.push_back(std::atoi(argv[i]));
    if (sizes.empty())
        sizes = {2500, 5000};
    if (which != "restore" && which != "exclusions") {
        std::printf("usage: lists_benchmark restore|exclusions [sizes...]\n");
        return 2;
    }
    InitCommonControls();
    support::TempFolder program;
    foundation::ScopedProgramFolder programFolder(program.Path());
    bench::AnsweringDriver driver;
    if (which == "restore")
        RestoreBenchmark(sizes, program.Path());
    else
        ExclusionBenchmark(sizes);
    return 0;
}
