// The history cleaner's search and deletion against bare walks and loops.
//
// Makes a fixed drive D: with 100,000 files in nested folders (100 folders
// of 10 subfolders of 100 files), one in twenty a junk file, and measures,
// through the history cleaner window shown on the display:
//   (a) the search of D: (Search image; the pump after every entry, the
//       50 ms progress timer on, the found files' list shown) against a
//       bare FindFirstFileA walk of the same tree;
//   (b) the deletion of the 5,000 files found (Delete image) against a bare
//       loop over the same 5,000 files, made again, that checks each file
//       once before it deletes it, as cheaply as the system allows: the
//       file opened for deletion (CreateFileA), its final path asked once
//       (GetFinalPathNameByHandleW) and compared with where it was made
//       (its drive's final path followed by the rest of its path, worked
//       out before the clock starts), then deleted through that handle (a
//       delete disposition), the path opened once more to see that it still
//       leads to that file (its index, NtQueryInformationFile's
//       FileInternalInformation: under Wine a disposition on a file whose
//       folder was swapped since deletes nothing) and both closed. A plain
//       DeleteFileA loop, which checks nothing, is timed too, for
//       comparison.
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

// ntdll's question about an open file, declared as ntdll exports it.
extern "C" __declspec(dllimport) LONG NTAPI NtQueryInformationFile(HANDLE file, void* status, void* info, ULONG size,
                                                                   int infoClass);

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

// Where each file is: the final path of its drive's root followed by the
// rest of its path, as the bare checked loop compares it.
std::vector<std::wstring> FinalPlaces(const std::vector<std::string>& paths, const std::string& root)
{
    wchar_t rootPath[MAX_PATH] = {};
    foundation::FileHandle opened(CreateFileA(root.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                              nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    DWORD length = GetFinalPathNameByHandleW(opened.get(), rootPath, MAX_PATH, 0);
    std::wstring start(rootPath, length);
    if (start.empty() || start.back() != L'\\')
        start += L'\\';
    std::vector<std::wstring> places;
    for (const std::string& path : paths)
        places.push_back(start + std::wstring(path.begin() + static_cast<std::ptrdiff_t>(root.size()), path.end()));
    return places;
}

// The file's index on its volume (0 when it cannot be asked).
LONGLONG FileIndex(HANDLE file)
{
    struct {
        LONG_PTR status;
        ULONG_PTR information;
    } io{};
    LARGE_INTEGER index{};
    return NtQueryInformationFile(file, &io, &index, sizeof index, 6 /* FileInternalInformation */) == 0 ? index.QuadPart
                                                                                                       : 0;
}

// The bare checked deletion (b): true when the file was deleted.
bool DeleteChecked(const std::string& path, const std::wstring& place)
{
    foundation::FileHandle file(CreateFileA(path.c_str(), DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                            nullptr, OPEN_EXISTING, 0, nullptr));
    if (!file)
        return false;
    wchar_t finalPath[MAX_PATH + 8] = {};
    DWORD length = GetFinalPathNameByHandleW(file.get(), finalPath, MAX_PATH + 8, 0);
    if (length == 0 || length >= MAX_PATH + 8 ||
        CompareStringOrdinal(finalPath, static_cast<int>(length), place.data(), static_cast<int>(place.size()), TRUE) !=
            CSTR_EQUAL)
        return false;
    FILE_DISPOSITION_INFO disposition{TRUE};
    if (!SetFileInformationByHandle(file.get(), FileDispositionInfo, &disposition, sizeof disposition))
        return false;
    foundation::FileHandle there(CreateFileA(path.c_str(), FILE_READ_ATTRIBUTES,
                                             FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                             OPEN_EXISTING, 0, nullptr));
    return there && FileIndex(there.get()) == FileIndex(file.get());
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
    double bareWalk = 1e9, search = 1e9, deletion = 1e9, bareDeletion = 1e9, plainDeletion = 1e9;
    long entries = 0;
    int found = 0, deletedBare = 0, deletedPlain = 0;
    const std::vector<std::wstring> places = FinalPlaces(junk, tree.Root());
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
            for (std::size_t i = 0; i < junk.size(); ++i)
                deletedBare += DeleteChecked(junk[i], places[i]) ? 1 : 0;
        }));
        for (const auto& path : junk)
            bench::JunkTree::MakeFile(path);
        deletedPlain = 0;
        plainDeletion = std::min(plainDeletion, Seconds([&] {
            for (const auto& path : junk)
                deletedPlain += DeleteFileA(path.c_str()) ? 1 : 0;
        }));
        for (const auto& path : junk)
            bench::JunkTree::MakeFile(path);
    }

    std::printf("tree entries: %ld; junk files found: %d\n", entries, found);
    std::printf("(a) search: window %.3f s, bare walk %.3f s, ratio %.2f\n", search, bareWalk, search / bareWalk);
    for (char& c : summary)
        if (c == '\r' || c == '\t')
            c = ' ';
    std::printf("deletion summary: %s; bare loop deleted %d, plain DeleteFileA loop %d\n", summary.c_str(),
                deletedBare, deletedPlain);
    std::printf("(b) deletion: window %.3f s, bare checked loop %.3f s, ratio %.2f (plain DeleteFileA loop %.3f s)\n",
                deletion, bareDeletion, deletion / bareDeletion, plainDeletion);
    if (const char* profile = std::getenv("BENCH_PROFILE"); profile && std::string(profile) == "1") {
        window.imgsearch.UserClick();
        bench::ApiProfile calls;
        window.imgdelete.UserClick();
        calls.Print(stdout, "the deletion", 10);
        for (const auto& path : junk)
            bench::JunkTree::MakeFile(path);
        calls.Reset();
        for (std::size_t i = 0; i < junk.size(); ++i)
            DeleteChecked(junk[i], places[i]);
        calls.Print(stdout, "the bare checked loop", 6);
    }
    window.Unload();
    return 0;
}
