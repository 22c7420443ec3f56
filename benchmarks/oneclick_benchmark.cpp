// The one-click run against the scan window's runs plus the history cleaner's
// search, on the scan benchmark's and the cleaner benchmark's fixtures at
// once.
//
// Seeds the scanned registry keys as the scan benchmark does at its larger
// size (50,000 values, a tenth naming missing files), makes D: with its tree
// of files and shortcuts and E: with the cleaner benchmark's 100,000 files
// (one in twenty junk), and measures, on windows shown on the display:
//   the one-click run: from the start image's click to the end of the junk
//   search (the 13 registry sections, the shortcuts of the fixed drives C:,
//   D: and E:, the problem tree, the search of E:);
//   against the sum of the scan window's registry run and its hard-disk run
//   (the same sections and drives, each with its tree) and the history
//   cleaner's search of E: (the same choices: it saves them in vb.log, where
//   the one-click window reads them).
// Each time is the best of BENCH_RUNS rounds (3 by default). Prints the times
// and the ratio of the one-click run to the sum (goal: at most 1.1). With
// BENCH_PROFILE=1 one more round follows, with a profile by system call of
// each part. Run it through scripts/benchmark.sh.
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

#include "AnsweringDriver.h"
#include "ApiProfile.h"
#include "JunkTree.h"
#include "ScanFixture.h"
#include "cleaner/windows/HistoryCleanerWindow.h"
#include "cleaner/windows/OneClickWindow.h"
#include "foundation/Handles.h"
#include "foundation/ProgramFolder.h"
#include "registryscan/ScanState.h"
#include "registryscan/windows/ScanWindow.h"
#include "support/Files.h"
#include "Timing.h"

namespace {

int Runs()
{
    const char* runs = std::getenv("BENCH_RUNS");
    return runs && std::atoi(runs) > 0 ? std::atoi(runs) : 3;
}

using bench::Seconds;

// One of the scan window's runs, in a window loaded for it; `problems`
// gets the rows it listed.
double ScanWindowRun(ui::ImageButton registryscan::FrmScan::*start, int& problems)
{
    registryscan::FrmScan& window = registryscan::frmscan();
    (window.*start).SetVisible(true);
    window.Show();
    double seconds = Seconds([&] { (window.*start).UserClick(); });
    problems = window.lvwErrors.Count();
    window.Unload();
    return seconds;
}

// The history cleaner's search of E: alone; closing it saves its choices.
double HistoryCleanerSearch(int& found)
{
    cleaner::FrmFilesDelete& window = cleaner::frmfilesdelete();
    window.Check2.ForEach([](int, ui::CheckBox& box) { box.SetValue(ui::CheckBox::kUnchecked); });
    window.Check3.ForEach([](int, ui::CheckBox& box) {
        box.SetValue(cleaner::DriveOfBox(box) == "E:" ? ui::CheckBox::kChecked : ui::CheckBox::kUnchecked);
    });
    window.Show();
    double seconds = Seconds([&] { window.imgsearch.UserClick(); });
    found = window.found.Count();
    window.Unload();
    return seconds;
}

double OneClickRun(int& problems, int& found)
{
    cleaner::FrmKelmar& window = cleaner::frmkelmar();
    window.Show();
    double seconds = Seconds([&] { window.IMGKELMARSCAN.UserClick(); });
    problems = window.lvwErrors.Count();
    found = window.found.Count();
    window.Unload();
    return seconds;
}

}  // namespace

int main()
{
    foundation::ComScope com;
    support::TempFolder program;
    foundation::ScopedProgramFolder programFolder(program.Path());
    bench::JunkTree::CopyVeskInto(program.Path());

    std::printf("seeding the registry and the trees...\n");
    std::fflush(stdout);
    support::TempFolder targets;
    support::WriteFile(targets / "present.dll", "x");
    support::WriteFile(targets / "present.exe", "x");
    const bench::Size& size = bench::kSizes[1];
    bench::SeededRegistry registry(size, targets.Path());
    bench::SeededTree shortcuts(size, targets, 'D');
    bench::JunkTree junk('E');

    bench::AnsweringDriver driver;
    double registryRun = 1e30, hardDiskRun = 1e30, search = 1e30, oneClick = 1e30;
    int registryProblems = 0, hardDiskProblems = 0, searchFound = 0, oneClickProblems = 0, oneClickFound = 0;
    auto round = [&] {
        registryRun = std::min(registryRun, ScanWindowRun(&registryscan::FrmScan::imgregistry, registryProblems));
        hardDiskRun = std::min(hardDiskRun, ScanWindowRun(&registryscan::FrmScan::imgharddisk, hardDiskProblems));
        search = std::min(search, HistoryCleanerSearch(searchFound));
        oneClick = std::min(oneClick, OneClickRun(oneClickProblems, oneClickFound));
    };
    for (int i = 0; i < Runs(); ++i)
        round();

    double sum = registryRun + hardDiskRun + search;
    std::printf("%d registry values seeded; %d problems found by the registry run, %d by the hard-disk run, %d by "
                "the one-click run; %d junk files found by the history cleaner, %d by the one-click run\n",
                size.Values(), registryProblems, hardDiskProblems, oneClickProblems, searchFound, oneClickFound);
    std::printf("scan window: registry run %.3f s, hard-disk run %.3f s; history cleaner: search %.3f s; sum %.3f s\n",
                registryRun, hardDiskRun, search, sum);
    std::printf("one-click run %.3f s, ratio %.2f (goal 1.10)\n", oneClick, oneClick / sum);
    std::fflush(stdout);

    const char* profile = std::getenv("BENCH_PROFILE");
    if (profile && *profile && *profile != '0') {
        int ignored = 0;
        bench::ApiProfile calls;
        ScanWindowRun(&registryscan::FrmScan::imgregistry, ignored);
        ScanWindowRun(&registryscan::FrmScan::imgharddisk, ignored);
        HistoryCleanerSearch(ignored);
        calls.Print(stdout, "the scan window's two runs and the history cleaner's search", 12);
        calls.Reset();
        OneClickRun(ignored, ignored);
        calls.Print(stdout, "the one-click run", 12);
    }
    return 0;
}
