// The junk-file search of a cleaner window: it empties the found-files
// list, lists every file not in use in the ticked special folders, then
// every junk file on the ticked drives, and shows the total. The engine
// writes only the controls it is handed, so the history cleaner and the
// one-click window each run it on their own, and tests on free-standing
// ones:
//
//     JunkSearch search({.window = *this, .found = found, .totalLabel = lbltotalmemory, ...});
//
// Every walk lists a folder by its full path (the process's current folder
// is never changed), hands control to the message loop after each entry,
// never enters a folder link or junction, never sees a name that is not
// plainly a name (foundation/FolderListing.h), and ends after the entry it
// is visiting once the window asks it to stop (the windows' request reads
// SearchRunning). Each walk takes its start's final path as it begins, and
// every file it lists keeps it: the deletion goes only where that leads.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "cleaner/FileSize.h"
#include "foundation/FolderListing.h"
#include "foundation/ListedFile.h"
#include "ui/CheckBox.h"
#include "ui/ControlArray.h"

namespace ui {
class ImageButton;
class Label;
class Timer;
}

namespace cleaner {

class FoundFileList;
class VeskLibrary;

// True while a search runs; Stop (and closing the window) clears it. The
// windows hand their search a stop request that reads it.
extern bool SearchRunning;

// The folder boxes Check2(0..3): the temporary, Recent, browser-cache and
// cookie folders.
inline constexpr int kFolderBoxCount = 4;

using OptionalImage = std::optional<std::reference_wrapper<ui::ImageButton>>;
using OptionalText = std::optional<std::reference_wrapper<ui::Label>>;

struct JunkSearchSetup {
    ui::Control& window;      // its pointer is the hourglass while a run lasts
    FoundFileList& found;     // ListView1 and its records
    ui::Label& totalLabel;    // lbltotalmemory: the total after a run
    ui::Label& searchingLabel;  // lblsearching: the path being examined
    ui::Timer& timer;         // Timer1: on while the drives are walked
    const ui::ControlArray<ui::CheckBox>& folderBoxes;  // Check2
    const ui::ControlArray<ui::CheckBox>& driveBoxes;   // Check3, box k for drive k
    // The history cleaner's Search, Stop and Delete images and its prompt;
    // the one-click window shows none of them.
    OptionalImage searchImage = {};
    OptionalImage stopImage = {};
    OptionalImage deleteImage = {};
    OptionalText heading = {};
    // The run shows lblsearching itself (the one-click run shows it first).
    bool revealsSearchingLabel = true;
    // Asked after each entry: true ends the walks (both windows: SearchRunning
    // cleared). None: the walks are never stopped.
    std::function<bool()> stopRequested = {};
};

class JunkSearch {
public:
    explicit JunkSearch(JunkSearchSetup setup);
    ~JunkSearch();
    JunkSearch(const JunkSearch&) = delete;
    JunkSearch& operator=(const JunkSearch&) = delete;

    // One run (imgsearch_Click). Starts nothing while a run is still under
    // way (a stopped one unwinding). Returns true when the run went to its
    // end; a failure that is no path, access or missing-file failure ends it
    // at once, leaving the window in its searching state until Stop.
    bool Run();
    // imgstop_Click: clears SearchRunning and gives the images and the
    // pointer back; the walks in progress end after their current entry.
    void Stop();
    // The window is closing: the run ends without visiting anything more.
    void Abandon();
    // A run is under way (from its first step until it returns).
    bool Active() const { return active_; }

    // What the progress display shows: the path just examined (at most 260
    // characters).
    const std::string& CurrentScanPath() const { return currentScanPath_; }
    // Timer1_Timer: the progress display shows CurrentScanPath, and the
    // files found since the last batch reach the list.
    void ShowProgress();
    // The sizes of the files listed by the last run.
    KilobyteTenThousandths TotalWastedKB() const { return totalWastedKB_; }

    // The walks, each from the folder given (a full path ending with a
    // backslash):
    // the ticked special folders, each with findspecial;
    void checkspecial();
    // every file that is not in use, in every folder below (system folders
    // included);
    void findspecial(const std::string& folder);
    // every junk file, in every folder below but system folders;
    void find(const std::string& folder);
    // as find, listing a junk file only when it is not in use (the drive
    // of the temporary folder).
    void findexception(const std::string& folder);

private:
    enum class Walker { find, findexception, findspecial };

    bool RunSteps();
    bool StopRequested() const;
    void ShowRunning();
    void ShowIdle();
    void SearchDrives();
    void Walk(Walker walker, const std::string& folder, foundation::FolderListing& listing);
    // False when a failure ends the walk of the folder.
    bool Visit(Walker walker, const std::string& folder, const std::string& name, const WIN32_FIND_DATAA& entry);
    bool FileTest(Walker walker, const std::string& path, const std::string& name);
    std::string NameOf(Walker walker, const char* listed) const;
    void List(const std::string& folder, const std::string& name, unsigned long long size);
    void SetScanPath(const std::string& path);
    bool LeftOut(const std::string& subfolder) const;
    void BeginWalk(const std::string& start);

    JunkSearchSetup setup_;
    std::string currentScanPath_;
    KilobyteTenThousandths totalWastedKB_ = 0;
    bool active_ = false;
    bool abandoned_ = false;
    // For the run under way: vesk.dll, the decimal sign, and the temporary
    // folder (by its long path) when the special-folder walk covered it.
    const VeskLibrary* vesk_ = nullptr;
    std::string decimalSign_;
    std::string walkedTempFolder_;
    // Where the walk under way started, as it began: kept with every file
    // it lists (FoundFile::walkStart).
    std::shared_ptr<const foundation::WalkStart> walkStart_;
};

}  // namespace cleaner
