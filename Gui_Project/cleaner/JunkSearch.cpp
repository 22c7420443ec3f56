/*
 * Runs one search for junk files and reports it through the window's controls. RunSteps takes the
 * stages in order and stops at the first that fails: prepare the controls, empty the list, walk
 * the special folders, walk the drives, show the total. Walk and Visit call each other down the
 * folder tree, FileTest decides which files count, and List records them under the start that
 * BeginWalk set. Control is yielded between entries, so Stop, Abandon and ShowProgress can act in
 * the middle of a run.
 */
#include "cleaner/JunkSearch.h"

#include <windows.h>

#include <cstring>

#include "cleaner/DriveBoxes.h"
#include "cleaner/FileInUse.h"
#include "cleaner/FoundFiles.h"
#include "cleaner/JunkTable.h"
#include "cleaner/SearchFailures.h"
#include "cleaner/SpecialFolders.h"
#include "cleaner/VeskLibrary.h"
#include "foundation/Drives.h"
#include "foundation/Error.h"
#include "foundation/FolderLinks.h"
#include "foundation/Handlers.h"
#include "foundation/LongPath.h"
#include "foundation/PathHelpers.h"
#include "foundation/ProgramVersion.h"
#include "ui/Driver.h"
#include "ui/ImageButton.h"
#include "ui/Label.h"
#include "ui/Timer.h"

namespace cleaner {

bool SearchRunning = false;

namespace {

constexpr std::size_t kScanPathLength = 260;

std::string UpperCase(std::string text)
{
    if (!text.empty())
        ::CharUpperBuffA(text.data(), static_cast<DWORD>(text.size()));
    return text;
}

bool SameNoCase(const std::string& a, const std::string& b)
{
    return a.size() == b.size() && UpperCase(a) == UpperCase(b);
}

// The folder's full path ending with a backslash, as making it current
// would resolve it; empty when the path is empty or names no folder.
std::string FolderToWalk(const std::string& path)
{
    if (path.empty())
        return {};
    char full[MAX_PATH] = {};
    DWORD length = ::GetFullPathNameA(path.c_str(), MAX_PATH, full, nullptr);
    // GetFullPathNameA returns 0 on failure and the needed size when the buffer is too small, so
    // in both cases the buffer holds no usable path.
    if (length == 0 || length >= MAX_PATH || !foundation::FolderExists(full))
        return {};
    return foundation::GetPathWithSlash(std::string(full, length));
}

// The folder's full, long path ending with a backslash, upper case, for
// comparing with the folders the walks list.
std::string ComparablePath(const std::string& folder)
{
    return UpperCase(foundation::GetPathWithSlash(foundation::LongFullPath(folder)));
}

void Enable(const OptionalImage& image, bool enabled)
{
    if (image)
        image->get().SetEnabled(enabled);
}

// A run lasts from its first step until it returns.
class ActiveRun {
public:
    explicit ActiveRun(bool& active) : active_(active) { active_ = true; }
    // Clears the flag on every way out of Run, also when a step throws.
    ~ActiveRun() { active_ = false; }
    ActiveRun(const ActiveRun&) = delete;
    ActiveRun& operator=(const ActiveRun&) = delete;

private:
    bool& active_;
};

}  // namespace

JunkSearch::JunkSearch(JunkSearchSetup setup) : setup_(std::move(setup)) {}

JunkSearch::~JunkSearch() = default;

bool JunkSearch::Run()
{
    // A second start during a yield would share the list, the total and vesk_ with the first, so
    // it is refused.
    if (active_)
        return false;
    ActiveRun run(active_);
    abandoned_ = false;
    return RunSteps();
}

bool JunkSearch::RunSteps()
{
    if (!RunStep([&] { ShowRunning(); }))
        return false;
    VeskLibrary vesk;
    vesk_ = &vesk;
    // Nulls vesk_ on each return. Declared after the library object, it is destroyed first, so
    // vesk_ never points at a destroyed library.
    struct Release {
        const VeskLibrary*& vesk;
        ~Release() { vesk = nullptr; }
    } release{vesk_};

    bool ok = RunStep([&] {
        setup_.found.EmptyThrough(vesk);
        // With sorting off, Add appends instead of sorting the whole list for each file; ShowIdle
        // switches it on again at the end.
        setup_.found.SetSorted(false);
    });
    ok = ok && RunStep([&] {
        SearchRunning = true;
        totalWastedKB_ = 0;
        decimalSign_ = DecimalSign();
        // A path left from an earlier run would keep the drives' walks out of the temporary folder
        // even when its box is unticked now.
        walkedTempFolder_.clear();
    });
    // Must come before SearchDrives: it notes the temporary folder it walked, which LeftOut then
    // keeps from being listed twice.
    ok = ok && RunStep([&] { checkspecial(); });
    ok = ok && RunStep([&] { SyncJunkFlags(); });
    ok = ok && RunStep([&] {
        // Abandon may have come during the special folders' walk; the timer it switched off must
        // stay off.
        if (abandoned_)
            return;
        setup_.timer.SetEnabled(true);
        ui::Yield();
    });
    ok = ok && RunStep([&] { SearchDrives(); });
    // An abandoned run returns without touching the controls again.
    if (!ok || abandoned_)
        return ok;
    return RunStep([&] {
        SearchRunning = false;
        setup_.timer.SetEnabled(false);
        // Two files of 768 bytes add 7500 ten-thousandths of a kilobyte each; the sum of 15000
        // turns back into 1536 bytes and shows as "1.50 KB ".
        setup_.totalLabel.SetCaption("Total wasted size: " + FormatFileSize(BytesOf(totalWastedKB_), decimalSign_) +
                                     " - " + std::to_string(setup_.found.Count()) + " File(s)");
        ShowIdle();
    });
}

bool JunkSearch::StopRequested() const
{
    // Without a callback no stop is ever requested.
    return setup_.stopRequested && setup_.stopRequested();
}

void JunkSearch::ShowRunning()
{
    setup_.window.SetMousePointer(ui::kPointerHourglass);
    setup_.totalLabel.SetCaption("");
    Enable(setup_.searchImage, false);
    if (setup_.revealsSearchingLabel)
        setup_.searchingLabel.SetVisible(true);
    Enable(setup_.stopImage, true);
    Enable(setup_.deleteImage, false);
    setup_.found.ShowView();
    if (setup_.heading)
        setup_.heading->get().SetCaption("Search Results: ");
}

void JunkSearch::ShowIdle()
{
    setup_.found.SetSorted(true);
    Enable(setup_.searchImage, true);
    Enable(setup_.stopImage, false);
    Enable(setup_.deleteImage, true);
    setup_.found.ShowView();
    setup_.searchingLabel.SetVisible(false);
    setup_.window.SetMousePointer(ui::kPointerDefault);
}

// Sets only the flag, the buttons and the pointer. The walks end when setup_.stopRequested answers
// true, and the run's last step then shows the total and sorts the list.
void JunkSearch::Stop()
{
    SearchRunning = false;
    Enable(setup_.searchImage, true);
    Enable(setup_.stopImage, false);
    Enable(setup_.deleteImage, true);
    setup_.window.SetMousePointer(ui::kPointerDefault);
}

void JunkSearch::Abandon()
{
    if (!active_)
        return;
    SearchRunning = false;
    abandoned_ = true;
    setup_.timer.SetEnabled(false);
}

void JunkSearch::ShowProgress()
{
    setup_.searchingLabel.SetCaption(currentScanPath_);
    setup_.found.ShowPending();
}

void JunkSearch::checkspecial()
{
    // The order ties each folder to the box of the same index: 0 temporary, 1 recent, 2 cache, 3
    // cookies.
    const std::string* folders[kFolderBoxCount] = {&TempFolderPath, &RecentFolderPath, &CacheFolderPath,
                                                   &CookiesFolderPath};
    for (int i = 0; i < kFolderBoxCount; ++i) {
        if (abandoned_)
            return;
        // Every failure of the special folders' walk is passed over.
        foundation::IgnoringErrors([&] {
            // Only a full tick counts here; a greyed box is passed over, unlike a greyed drive
            // box.
            if (!setup_.folderBoxes.Exists(i) || setup_.folderBoxes(i).Value() != ui::CheckBox::kChecked)
                return;
            std::string folder = FolderToWalk(*folders[i]);
            if (folder.empty())
                return;
            SetScanPath(*folders[i]);
            // Compares addresses, not texts, so another special folder with the same path is not
            // taken for the temporary one.
            if (folders[i] == &TempFolderPath)
                walkedTempFolder_ = ComparablePath(folder);
            findspecial(folder);
        });
    }
}

void JunkSearch::SearchDrives()
{
    // The drive of the temporary folder ("C:\") is walked with findexception.
    const std::string tempDrive = TempFolderPath.substr(0, 3);
    // The drives are read afresh, so a position may now hold another drive than its box was set
    // for; SearchesDrive compares the tag to catch that.
    const std::vector<foundation::Drive> drives = foundation::DrivesToClean();
    for (std::size_t i = 0; i < drives.size(); ++i) {
        if (abandoned_)
            return;
        const int position = static_cast<int>(i);
        const foundation::Drive& drive = drives[i];
        const std::string path = std::string(1, drive.DriveLetter) + ":";
        // A drive without a box of its own (one added since the window
        // opened) is passed over, and so is a box set for another drive or
        // one the user does not see.
        if (!setup_.driveBoxes.Exists(position))
            continue;
        if (!SearchesDrive(setup_.driveBoxes(position), path) || !drive.IsReady())
            continue;
        const std::string root = path + "\\";
        BeginWalk(root);
        foundation::FolderListing listing(root);
        // A root without entries is no failure: no box is shown, and Walk returns at once on the
        // unopened listing.
        if (!listing.Opened() && listing.Error() != ERROR_FILE_NOT_FOUND && listing.Error() != ERROR_NO_MORE_FILES) {
            ui::MsgBox("can't", MB_OK, foundation::App().Title, setup_.window.Hwnd());
            continue;
        }
        // With a temporary folder on C:, the root "C:\" is walked with findexception, which also
        // tests each chosen file for being in use; the other roots use find.
        Walk(SameNoCase(root, tempDrive) ? Walker::findexception : Walker::find, root, listing);
    }
}

void JunkSearch::findspecial(const std::string& folder)
{
    BeginWalk(folder);
    foundation::FolderListing listing(folder);
    Walk(Walker::findspecial, folder, listing);
}

// SearchDrives does the same steps itself, because it must look at the listing's error before
// walking.
void JunkSearch::find(const std::string& folder)
{
    BeginWalk(folder);
    foundation::FolderListing listing(folder);
    Walk(Walker::find, folder, listing);
}

void JunkSearch::findexception(const std::string& folder)
{
    BeginWalk(folder);
    foundation::FolderListing listing(folder);
    Walk(Walker::findexception, folder, listing);
}

void JunkSearch::Walk(Walker walker, const std::string& folder, foundation::FolderListing& listing)
{
    if (!listing.Opened())
        return;
    // The constructor has already fetched the first entry, so the body runs once before Next is
    // called.
    do {
        const WIN32_FIND_DATAA& entry = listing.Entry();
        const std::string name = NameOf(walker, entry.cFileName);
        // Ends this folder only; the folder above goes on with its next entry.
        if (!Visit(walker, folder, name, entry))
            return;
        if (walker != Walker::findspecial)
            SetScanPath(folder + name);
        ui::Yield();
    } while (!StopRequested() && listing.Next());
}

// Handles one entry and returns whether its folder's walk goes on. Each nested entry has its own
// trap, so a failure deep in the tree is judged there and does not unwind the folders above.
bool JunkSearch::Visit(Walker walker, const std::string& folder, const std::string& name,
                       const WIN32_FIND_DATAA& entry)
{
    bool goOn = true;
    foundation::Trapping(
        [&] {
            // ".", ".." and every name that begins with a dot.
            if (name.empty() || name[0] == '.')
                return;
            if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
                const bool drives = walker != Walker::findspecial;
                // A link could lead out of the tree or back into it. The drives' walks also keep
                // out of system folders, which the special folders' walk enters.
                if (foundation::IsFolderLink(entry) ||
                    (drives && (entry.dwFileAttributes & FILE_ATTRIBUTE_SYSTEM)))
                    return;
                const std::string subfolder = folder + name + "\\";
                if (drives && LeftOut(subfolder))
                    return;
                foundation::FolderListing listing(subfolder);
                Walk(walker, subfolder, listing);
                return;
            }
            // The size comes in two 32-bit halves: a high part of 1 and a low part of 0 make
            // 4294967296 bytes.
            if (FileTest(walker, folder + name, name))
                List(folder, name, (static_cast<unsigned long long>(entry.nFileSizeHigh) << 32) | entry.nFileSizeLow);
        },
        [&] {
            // The special folders' walk passes over every failure, the
            // drives' walks over path, access and missing-file failures.
            goOn = walker == Walker::findspecial || IsPassedOver(foundation::CurrentError().Number());
        });
    return goOn;
}

bool JunkSearch::FileTest(Walker walker, const std::string& path, const std::string& name)
{
    // The name is tested first, so files of types not chosen are never opened.
    if (walker != Walker::findspecial && IsJunkFile(name) != kJunkChosen)
        return false;
    if (walker == Walker::find)
        return true;
    FileUse use = TestFileInUse(path);
    // Raised so that the trap in Visit decides whether to go on; a file merely in use is left out
    // without an error.
    if (use.state == FileUse::State::Failed)
        foundation::RaiseLastError(use.error);
    return use.Free();
}

std::string JunkSearch::NameOf(Walker walker, const char* listed) const
{
    std::size_t length = ::strnlen(listed, MAX_PATH);
    // The drives' walks measure the name with vesk's getnull, when loaded.
    if (walker != Walker::findspecial && vesk_ && vesk_->Loaded()) {
        int measured = vesk_->getnull(listed) - 1;
        // The measured length can only shorten the name. A getnull result of 0 gives -1 and is
        // ignored, so nothing past the listed name is read.
        if (measured >= 0 && static_cast<std::size_t>(measured) < length)
            length = static_cast<std::size_t>(measured);
    }
    return std::string(listed, length);
}

void JunkSearch::List(const std::string& folder, const std::string& name, unsigned long long size)
{
    // Each record shares the start of its walk, which the deletion needs later.
    setup_.found.Add({name, folder, size, FormatFileSize(size, decimalSign_), walkStart_});
    totalWastedKB_ += KilobytesOf(size);
}

void JunkSearch::SetScanPath(const std::string& path)
{
    currentScanPath_.assign(path, 0, kScanPathLength);
}

void JunkSearch::BeginWalk(const std::string& start)
{
    // Makes a new object each time instead of changing the old one, so records of earlier walks
    // keep their own start.
    walkStart_ = std::make_shared<const foundation::WalkStart>(foundation::StartWalk(start));
}

bool JunkSearch::LeftOut(const std::string& subfolder) const
{
    // The walks list folders by their long names: upper case is enough.
    return !walkedTempFolder_.empty() && UpperCase(subfolder) == walkedTempFolder_;
}

}  // namespace cleaner
