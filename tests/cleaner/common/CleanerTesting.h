// What the cleaner's tests share: vesk.dll copied into their program
// folder, the special folders set for the test (the current user's Shell
// Folders values that vesk reads, and TMP), free-standing controls that a
// search runs on, and small file helpers.
#pragma once

#include <windows.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "cleaner/FoundFiles.h"
#include "cleaner/JunkSearch.h"
#include "foundation/Handles.h"
#include "support/Files.h"
#include "support/ScopedRegistryValue.h"
#include "ui/CheckBox.h"
#include "ui/ControlArray.h"
#include "ui/Label.h"
#include "ui/VirtualListView.h"
#include "ui/Panel.h"
#include "ui/Timer.h"

namespace cleanertest {

// Copies vesk.dll into `folder` (a test's program folder).
void CopyVesk(const std::string& folder);

// The current user's Cache, Cookies and Recent folders (the Shell Folders
// values) and the temporary folder (TMP and TEMP) as the test gives them;
// put back as they were when the object goes. An empty path removes the
// value.
class SpecialFolders {
public:
    SpecialFolders(const std::string& temp, const std::string& recent, const std::string& cache,
                   const std::string& cookies);
    ~SpecialFolders();
    SpecialFolders(const SpecialFolders&) = delete;
    SpecialFolders& operator=(const SpecialFolders&) = delete;

private:
    struct Saved {
        std::string name;
        bool present = false;
        std::string value;
    };
    std::vector<std::unique_ptr<support::ScopedRegistryValue>> values_;
    std::vector<Saved> environment_;
};

// The controls of a cleaner window that a search writes, standing alone.
struct SearchControls {
    SearchControls();

    ui::Frame window{nullptr, "frmfilesdelete"};
    ui::Frame fradirectories{nullptr, "fradirectories"};
    ui::ControlArray<ui::CheckBox> Check2{&fradirectories, "Check2"};
    ui::Frame fradrives{nullptr, "fradrives"};
    ui::ControlArray<ui::CheckBox> Check3{&fradrives, "Check3"};
    ui::VirtualListView ListView1{nullptr, "ListView1"};
    ui::Label lbltotalmemory{nullptr, "lbltotalmemory"};
    ui::Label lblsearching{nullptr, "lblsearching"};
    ui::Timer Timer1{nullptr, "Timer1", 50, false};
    cleaner::FoundFileList found{ListView1};
    cleaner::JunkSearch search{{
        .window = window,
        .found = found,
        .totalLabel = lbltotalmemory,
        .searchingLabel = lblsearching,
        .timer = Timer1,
        .folderBoxes = Check2,
        .driveBoxes = Check3,
        .stopRequested = [] { return !cleaner::SearchRunning; },
    }};

    // Ticks the folder boxes given (0 temporary, 1 Recent, 2 cache, 3
    // cookies) and unticks the others.
    void TickFolders(std::set<int> boxes);
    // Ticks the boxes of the drives given and unticks every other box.
    void TickDrives(const std::string& letters);
    // The found files' full paths.
    std::set<std::string> FoundPaths() const;
};

// A file held open by this process with the given sharing, closed when the
// object goes.
class HeldOpen {
public:
    HeldOpen(const std::string& path, DWORD share);
    HANDLE Get() const { return file_.get(); }

private:
    foundation::FileHandle file_;
};

// Writes `path`, making the folders before it below `base` as needed.
void Put(const std::string& base, const std::string& relative, const std::string& contents = "x");
// Every file below `folder` by its path relative to it.
std::set<std::string> FilesBelow(const std::string& folder);
// Makes a file read-only (or writable again).
void SetReadOnly(const std::string& path, bool readOnly);

}  // namespace cleanertest
