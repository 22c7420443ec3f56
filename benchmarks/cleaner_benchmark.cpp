// The history cleaner's search and deletion against bare walks and loops.
//
// Makes a fixed drive D: with 100,000 files in nested folders (100 folders
// of 10 subfolders of 100 files), one in twenty a junk file, and measures,
// through the history cleaner window shown on the display:
//   (a) the search of D: (Search image; the pump after every entry, the
//       50 ms progress timer on, the found files' list shown) against a
//       bare FindFirstFileA walk of the same tree;
//   (b) the deletion of the 5,000 files found (Delete image) against a bare
//       DeleteFileA loop over the same 5,000 files, made again.
// Each is the best of three rounds (BENCH_RUNS rounds when given). Prints the times and their ratios and,
// with BENCH_PROFILE=1, a profile by system call of one more deletion and
// bare loop. Run it through scripts/benchmark.sh.
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "AnsweringDriver.h"
#include "ApiProfile.h"
#include "JunkTree.h"
#include "cleaner/windows/HistoryCleanerWindow.h"
#include "foundation/Handles.h"
#include "foundation/ProgramFolder.h"
#include "support/Drives.h"
#include "support/Files.h"
#include "ui/Driver.h"
#include "Timing.h"

namespace {

using bench::Seconds;

// The bare tree walk: every entry listed with FindFirstFileA.
long BareTreeWalk(const std::string& folder)
{
    long entries = 0;
    WIN32_FIND_DATAA entry;
    foundation::FindHandle search(FindFirstFileA((folder + "*.*").c_str(), &entry));
    if (!search)
        return 0;
    do {
        std::string name = entry.cFileName;
        if (name == "." || name == "..")
            continue;
        ++entries;
        if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
            entries += BareTreeWalk(folder + name + "\\");
    } while (FindNextFileA(search.get(), &entry));
    return entries;
}

}  // namespace

int main()
{
    support::TempFolder program;
    foundation::ScopedProgramFolder programFolder(program.Path());
    bench::JunkTree::CopyVeskInto(program.Path());

    std::printf("seeding the tree...\n");
    std::fflush(stdout);
    bench::JunkTree tree;
    const std::vector<std::string>& junk = tree.Junk();

    bench::AnsweringDriver driver;
    cleaner::FrmFilesDelete& window = cleaner::frmfilesdelete();
    // Only D:, and no special folder.
    window.Check2.ForEach([](int, ui::CheckBox& box) { box.SetValue(ui::CheckBox::kUnchecked); });
    window.Check3.ForEach([](int, ui::CheckBox& box) {
        box.SetValue(cleaner::DriveOfBox(box) == "D:" ? ui::CheckBox::kChecked : ui::CheckBox::kUnchecked);
    });
    window.Show();

    const char* runs = std::getenv("BENCH_RUNS");
    const int rounds = runs && std::atoi(runs) > 0 ? std::atoi(runs) : 3;
    double bareWalk = 1e9, search = 1e9, deletion = 1e9, bareDeletion = 1e9;
    long entries = 0;
    int found = 0, deletedBare = 0;
    std::string summary;
    BareTreeWalk(tree.Root());
    for (int round = 0; round < rounds; ++round) {
        // (a) the search
        bareWalk = std::min(bareWalk, Seconds([&] { entries = BareTreeWalk(tree.Root()); }));
        search = std::min(search, Seconds([&] { window.imgsearch.UserClick(); }));
        found = window.found.Count();
        // (b) the deletion, of the files found and of the same files made again
        deletion = std::min(deletion, Seconds([&] { window.imgdelete.UserClick(); }));
        summary = driver.lastBox;
        for (const auto& path : junk)
            bench::JunkTree::MakeFile(path);
        deletedBare = 0;
        bareDeletion = std::min(bareDeletion, Seconds([&] {
            for (const auto& path : junk)
                deletedBare += DeleteFileA(path.c_str()) ? 1 : 0;
        }));
        for (const auto& path : junk)
            bench::JunkTree::MakeFile(path);
    }

    std::printf("tree entries: %ld; junk files found: %d\n", entries, found);
    std::printf("(a) search: window %.3f s, bare walk %.3f s, ratio %.2f\n", search, bareWalk, search / bareWalk);
    for (char& c : summary)
        if (c == '\r' || c == '\t')
            c = ' ';
    std::printf("deletion summary: %s; bare loop deleted %d\n", summary.c_str(), deletedBare);
    std::printf("(b) deletion: window %.3f s, bare loop %.3f s, ratio %.2f\n", deletion, bareDeletion,
                deletion / bareDeletion);
    if (const char* profile = std::getenv("BENCH_PROFILE"); profile && std::string(profile) == "1") {
        window.imgsearch.UserClick();
        bench::ApiProfile calls;
        window.imgdelete.UserClick();
        calls.Print(stdout, "the deletion", 10);
        for (const auto& path : junk)
            bench::JunkTree::MakeFile(path);
        calls.Reset();
        for (const auto& path : junk)
            DeleteFileA(path.c_str());
        calls.Print(stdout, "the bare loop", 6);
    }
    window.Unload();
    return 0;
}
