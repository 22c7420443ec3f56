#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "ToolsFixture.h"
#include "foundation/Drives.h"
#include "foundation/ExactText.h"
#include "foundation/Handles.h"
#include "foundation/LongPath.h"
#include "foundation/ProgramFolder.h"
#include "support/Drives.h"
#include "support/ImportHook.h"
#include "support/Links.h"
#include "support/PostedInput.h"
#include "tools/FileHider.h"
#include "tools/windows/FileHideWindow.h"
#include "ui/Pump.h"

using namespace tools;
using support::Exists;
using support::ReadFile;
using support::ReadLines;

namespace {

using Strings = std::vector<std::string>;

struct FileHider : ToolsFixture {
    FrmFileHide& window = frmfilehide();

    FileHider() { window.Load(); }

    void HideRows(const Strings& paths)
    {
        window.lvwfilename.Clear();
        window.lvwfilename.UserDropFiles(paths);
        window.imghide.SetEnabled(true);
        window.imghide.UserClick();
    }

    // Lists the hidden files and unhides those named (all when none).
    void UnhideNamed(const Strings& names = {})
    {
        window.imghiddenfiles.UserClick();
        for (int row = 0; row < window.lvwfilename.Count(); ++row) {
            bool chosen = names.empty();
            for (const auto& name : names)
                chosen = chosen || getVdName(window.lvwfilename.Text(row)) == name;
            window.lvwfilename.SetSelected(row, chosen);
        }
        window.imgunhide.UserClick();
    }

    std::string LastBox() const { return driver.Boxes().empty() ? "" : driver.Boxes().back().text; }
};

TEST_F(FileHider, HideAndUnhideRoundTripContentNameAndPlace)
{
    std::string a = File("a.txt", "alpha"), b = File("B.dat", std::string("\0bin\xff", 5));
    SetFileAttributesA(b.c_str(), FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN);
    const DWORD attributes = GetFileAttributesA(b.c_str());
    HideRows({a, b});
    EXPECT_EQ(LastBox(), "Selected File(s) has been Hidden");
    EXPECT_EQ(driver.Boxes().back().caption, "File Hide");
    EXPECT_EQ(window.lvwfilename.Count(), 0);
    EXPECT_FALSE(Exists(a));
    EXPECT_EQ(ReadFile(Hidden("B.dat")), std::string("\0bin\xff", 5));
    EXPECT_EQ(ReadLines(HiddenRegister()), (Strings{a, b}));

    UnhideNamed();
    EXPECT_EQ(LastBox(), "Selected File(s) has been Unhidden");
    EXPECT_EQ(ReadFile(a), "alpha");
    EXPECT_EQ(ReadFile(b), std::string("\0bin\xff", 5));
    EXPECT_EQ(GetFileAttributesA(b.c_str()), attributes);
    SetFileAttributesA(b.c_str(), FILE_ATTRIBUTE_NORMAL);
    EXPECT_FALSE(Exists(Hidden("a.txt")));
    // The register only grows.
    EXPECT_EQ(ReadLines(HiddenRegister()), (Strings{a, b}));
}

TEST_F(FileHider, TheNewestLineSendsAFileBack)
{
    support::MakeFolder(files / "a");
    support::MakeFolder(files / "b");
    std::string first = File("a\\n.txt", "first");
    HideRows({first});
    UnhideNamed();
    ASSERT_TRUE(Exists(first));
    support::WriteFile(files / "b\\n.txt", "second");
    std::string fromB = files / "b\\n.txt";
    support::RemoveTree(files / "a");
    support::MakeFolder(files / "a");
    HideRows({fromB});
    UnhideNamed();
    EXPECT_EQ(ReadFile(fromB), "second");
    EXPECT_FALSE(Exists(first));
}

TEST_F(FileHider, HideStopsAtTheFirstFailureKeepingEveryRow)
{
    support::WriteFile(outside / "secret.txt", "secret");
    struct Case {
        const char* what;
        std::function<std::string(FileHider&)> make;  // the failing row
        const char* text;                             // "" for no box
    } cases[] = {
        {"missing", [](FileHider& f) { return f.files / "gone.txt"; }, "Selected File Dose't Exists"},
        {"folder",
         [](FileHider& f) {
             support::MakeFolder(f.files / "dir");
             return f.files / "dir";
         },
         ""},
        {"link to a file",
         [&](FileHider& f) {
             support::MakeFileLink(f.files / "link.txt", outside / "secret.txt");
             return f.files / "link.txt";
         },
         ""},
        {"name taken",
         [](FileHider& f) {
             support::WriteFile(f.Hidden("same.txt"), "other");
             return f.File("same.txt", "mine");
         },
         ""},
    };
    for (const auto& c : cases) {
        support::WriteFile(HiddenRegister(), "");
        std::string before = File(std::string("before-") + c.what, "b");
        std::string failing = c.make(*this);
        std::string after = File(std::string("after-") + c.what, "a");
        size_t boxes = driver.Boxes().size();
        HideRows({before, failing, after});
        EXPECT_EQ(window.lvwfilename.Count(), 3) << c.what;
        EXPECT_FALSE(Exists(before)) << c.what;
        EXPECT_TRUE(Exists(after)) << c.what;
        EXPECT_EQ(ReadLines(HiddenRegister()), Strings{before}) << c.what;
        if (*c.text) {
            ASSERT_EQ(driver.Boxes().size(), boxes + 1) << c.what;
            EXPECT_EQ(LastBox(), c.text);
            EXPECT_EQ(driver.Boxes().back().caption, "Hide File(s)");
            EXPECT_EQ(driver.Boxes().back().Icon(), static_cast<UINT>(MB_ICONINFORMATION));
        } else {
            EXPECT_EQ(driver.Boxes().size(), boxes) << c.what;
        }
    }
    EXPECT_EQ(ReadFile(Hidden("same.txt")), "other");
    EXPECT_TRUE(Exists(files / "dir"));
    EXPECT_EQ(ReadFile(files / "link.txt"), "secret");
    EXPECT_FALSE(Exists(Hidden("link.txt")));
    EXPECT_EQ(ReadFile(outside / "secret.txt"), "secret");
}

// A row is hidden only from where its file was when the row was added: a
// folder on its path swapped for a link since then leads to another file,
// which is not moved. The run stops there silently, as at any row it
// cannot hide.
TEST_F(FileHider, AFolderSwappedForALinkSinceTheRowWasAddedIsNotFollowed)
{
    DropThenSwapFolder(window.lvwfilename);
    window.imghide.SetEnabled(true);
    window.imghide.UserClick();
    EXPECT_TRUE(driver.Boxes().empty());
    EXPECT_EQ(ReadFile(outside / "sub\\x.txt"), "outside");
    EXPECT_FALSE(Exists(Hidden("x.txt")));
    EXPECT_EQ(ReadFile(HiddenRegister()), "");
    EXPECT_EQ(window.lvwfilename.Count(), 1);
}

// A stand-in for CreateFileA that runs its step (once) before the call
// that opens a file the way it waits for: a new file made (the moment a
// move's copy is made, before its file has left), or the register opened.
struct BeforeCreateFile;
BeforeCreateFile* waiting = nullptr;

struct BeforeCreateFile {
    std::function<bool(const std::string& name, DWORD disposition)> awaited;
    std::function<void()> step;
    support::ImportHook hook{"CreateFileA", reinterpret_cast<const void*>(&Watching)};

    BeforeCreateFile(std::function<bool(const std::string&, DWORD)> awaiting, std::function<void()> stepping)
        : awaited(std::move(awaiting)), step(std::move(stepping))
    {
        waiting = this;
    }
    ~BeforeCreateFile() { waiting = nullptr; }
    bool Ran() const { return !step; }

    static HANDLE WINAPI Watching(LPCSTR name, DWORD access, DWORD share, LPSECURITY_ATTRIBUTES security,
                                  DWORD disposition, DWORD flags, HANDLE templateFile)
    {
        BeforeCreateFile& self = *waiting;
        if (self.step && self.awaited(name, disposition)) {
            auto step = std::move(self.step);
            self.step = nullptr;
            step();
        }
        return self.hook.Original<decltype(&CreateFileA)>()(name, access, share, security, disposition, flags,
                                                            templateFile);
    }
};

bool MakesANewFile(const std::string&, DWORD disposition)
{
    return disposition == CREATE_NEW;
}

// Under Wine a rename by handle renames whatever the handle's path names at
// the call. The row's folder swapped for a link to a folder holding a file
// of the same name at the moment the file is moved: that file stays, with
// its name, bytes and attributes; the listed file stays too (in the folder
// that was moved); nothing is in the bin or in the register, and the run
// stops silently as at any row it cannot hide.
TEST_F(FileHider, AFolderSwappedForALinkWhileTheFileMovesMovesNothing)
{
    support::MakeFolder(outside / "sub");
    support::WriteFile(outside / "sub\\x.txt", "outside");
    SetFileAttributesA((outside / "sub\\x.txt").c_str(), FILE_ATTRIBUTE_READONLY);
    const DWORD attributes = GetFileAttributesA((outside / "sub\\x.txt").c_str());
    support::MakeFolder(files / "sub");
    const std::string listed = File("sub\\x.txt", "listed");
    {
        BeforeCreateFile swapping(MakesANewFile, [&] { support::SwapFolderForLink(files / "sub", outside / "sub"); });
        HideRows({listed});
        EXPECT_TRUE(swapping.Ran());
    }
    EXPECT_TRUE(driver.Boxes().empty());
    EXPECT_EQ(window.lvwfilename.Count(), 1);
    EXPECT_EQ(support::NamesIn(outside / "sub"), Strings{"x.txt"});
    EXPECT_EQ(ReadFile(outside / "sub\\x.txt"), "outside");
    EXPECT_EQ(GetFileAttributesA((outside / "sub\\x.txt").c_str()), attributes);
    EXPECT_EQ(ReadFile(files / "sub (moved)\\x.txt"), "listed");
    EXPECT_EQ(support::NamesIn(PrivateBin()), Strings{"Hidenfiles.dat"});
    EXPECT_EQ(ReadFile(HiddenRegister()), "");
    SetFileAttributesA((outside / "sub\\x.txt").c_str(), FILE_ATTRIBUTE_NORMAL);
}

// A file goes back only into the folder it was hidden from. With the folder
// on its line's path swapped for a link (before Unhide, or as the file is
// copied back), nothing is put into the link's target: the file stays in
// the bin, counted as not unhidden, and the error log says why.
TEST_F(FileHider, UnhidePutsAFileBackOnlyIntoTheFolderItWasHiddenFrom)
{
    for (bool atTheMove : {false, true}) {
        const std::string sub = atTheMove ? "at the move" : "before";
        support::MakeFolder(outside / sub);
        support::WriteFile(outside / (sub + "\\other.txt"), "other");
        support::MakeFolder(files / sub);
        const std::string listed = File(sub + "\\x" + sub + ".txt", "listed");
        HideRows({listed});
        ASSERT_EQ(LastBox(), "Selected File(s) has been Hidden") << sub;
        auto swap = [&] { support::SwapFolderForLink(files / sub, outside / sub); };
        if (atTheMove) {
            BeforeCreateFile swapping(MakesANewFile, swap);
            UnhideNamed();
            EXPECT_TRUE(swapping.Ran()) << sub;
        } else {
            swap();
            UnhideNamed();
        }
        EXPECT_EQ(LastBox(), "1 file(s) could not be unhidden.") << sub;
        EXPECT_EQ(ReadFile(Hidden(getVdName(listed))), "listed") << sub;
        EXPECT_EQ(support::NamesIn(outside / sub), Strings{"other.txt"}) << sub;
        EXPECT_EQ(support::NamesIn(files / (sub + " (moved)")), Strings{}) << sub;
        const std::string log = ReadFile(programFolder / "ErrorLogFile.txt");
        EXPECT_NE(log.find("Not unhidden: " + Hidden(getVdName(listed))), std::string::npos) << log;
        DeleteFileA(Hidden(getVdName(listed)).c_str());
    }
}

// A register line hidden before the places were recorded goes back only
// into a folder that is no link and lies under none.
TEST_F(FileHider, ALineWithoutARecordGoesBackOnlyIntoAFolderThatIsNoLink)
{
    support::MakeFolder(files / "plain");
    support::MakeFolder(outside / "target");
    support::MakeFolderLink(files / "link", outside / "target");
    support::WriteFile(Hidden("p.txt"), "p");
    support::WriteFile(Hidden("l.txt"), "l");
    support::WriteFile(HiddenRegister(), files / "plain\\p.txt" + "\r\n" + files / "link\\l.txt" + "\r\n");
    UnhideNamed();
    EXPECT_EQ(LastBox(), "1 file(s) could not be unhidden.");
    EXPECT_EQ(ReadFile(files / "plain\\p.txt"), "p");
    EXPECT_EQ(ReadFile(Hidden("l.txt")), "l");
    EXPECT_EQ(support::NamesIn(outside / "target"), Strings{});
    EXPECT_NE(ReadFile(programFolder / "ErrorLogFile.txt").find("Not unhidden: " + Hidden("l.txt")),
              std::string::npos);
}

// Unhide moves only files that are in the bin themselves: a link there to
// another file (which a move would take from its place) stays, counted as
// not unhidden, and so does its target.
TEST_F(FileHider, UnhidePassesOverALinkInTheBin)
{
    support::WriteFile(outside / "secret.txt", "secret");
    support::MakeFileLink(Hidden("linked.txt"), outside / "secret.txt");
    std::string a = File("a.txt", "a");
    HideRows({a});
    support::WriteFile(HiddenRegister(), ReadFile(HiddenRegister()) + files / "linked.txt" + "\r\n");
    UnhideNamed();
    EXPECT_EQ(LastBox(), "1 file(s) could not be unhidden.");
    EXPECT_EQ(ReadFile(a), "a");
    EXPECT_EQ(ReadFile(outside / "secret.txt"), "secret");
    EXPECT_FALSE(Exists(files / "linked.txt"));
    EXPECT_EQ(ReadFile(Hidden("linked.txt")), "secret");
}

// The file never leaves: it is the very file it was (same file index), and
// the bin holds nothing by its name.
TEST_F(FileHider, ARegisterThatCannotBeWrittenPutsTheFileBack)
{
    std::string path = File("keep.txt", "keep");
    auto fileIndex = [](const std::string& file) {
        foundation::FileHandle opened(CreateFileA(file.c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ, nullptr,
                                                  OPEN_EXISTING, 0, nullptr));
        BY_HANDLE_FILE_INFORMATION info{};
        EXPECT_TRUE(GetFileInformationByHandle(opened.get(), &info)) << file;
        return (static_cast<unsigned long long>(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
    };
    const auto before = fileIndex(path);
    {
        foundation::FileHandle held(CreateFileA(HiddenRegister().c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                                FILE_ATTRIBUTE_NORMAL, nullptr));
        ASSERT_TRUE(held);
        HideRows({path});
    }
    EXPECT_EQ(ReadFile(path), "keep");
    EXPECT_EQ(fileIndex(path), before);
    EXPECT_FALSE(Exists(Hidden("keep.txt")));
    EXPECT_EQ(LastBox(), "Hidden Files list could not be written; the File was not Hidden");
    EXPECT_EQ(ReadFile(HiddenRegister()), "");
    EXPECT_EQ(window.lvwfilename.Count(), 1);
}

// While the register is being opened (and cannot be written), someone
// makes a file of the row's name in its folder. The file has not left its
// folder then: nothing can take its name, and it is never in the bin
// without its line.
TEST_F(FileHider, TheFileStaysInItsFolderUntilItsLineIsWritten)
{
    const std::string path = File("keep.txt", "keep");
    foundation::FileHandle held(CreateFileA(HiddenRegister().c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                            FILE_ATTRIBUTE_NORMAL, nullptr));
    ASSERT_TRUE(held);
    {
        BeforeCreateFile intruding([](const std::string& name, DWORD) { return name == HiddenRegister(); },
                                   [&] {
                                       foundation::FileHandle made(CreateFileA(path.c_str(), GENERIC_WRITE, 0,
                                                                               nullptr, CREATE_NEW, 0, nullptr));
                                   });
        HideRows({path});
        EXPECT_TRUE(intruding.Ran());
    }
    EXPECT_EQ(ReadFile(path), "keep");
    EXPECT_EQ(support::NamesIn(PrivateBin()), (Strings{"Hidenfiles.dat", "Places"}));
    EXPECT_EQ(LastBox(), "Hidden Files list could not be written; the File was not Hidden");
}

// A link at the name of the register or of the records' folder, to a file
// or a folder elsewhere (or another name of a file there), is never written
// through: the file is not hidden, and what the link leads to is untouched.
TEST_F(FileHider, ALinkAtTheRegistersNameOrItsRecordsHidesNothingAndWritesNothingThere)
{
    const std::string path = File("keep.txt", "keep");
    for (const std::string& name : {HiddenRegister(), PrivateBin() + "\\Places"}) {
        for (support::PlantedLinks::Kind kind : support::PlantedLinks::kKinds) {
            const std::string what = name + ", " + support::PlantedLinks::Describe(kind);
            support::RemoveTree(name);
            {
                support::PlantedLinks links;
                links.Plant(name, kind);
                HideRows({path});
                EXPECT_EQ(LastBox(), "Hidden Files list could not be written; the File was not Hidden") << what;
                EXPECT_TRUE(links.Untouched()) << what;
            }
            EXPECT_EQ(ReadFile(path), "keep") << what;
            EXPECT_FALSE(Exists(Hidden("keep.txt"))) << what;
        }
        support::WriteFile(HiddenRegister(), "");
    }
}

// The bin is the program's own folder: put back as a link to a folder
// elsewhere, nothing is hidden into it, its register is not made there at
// start-up, and nothing it lists is unhidden from there.
TEST_F(FileHider, ABinThatIsALinkIsNeitherWrittenNorHiddenIntoNorUnhiddenFrom)
{
    const std::string path = File("keep.txt", "keep");
    support::RemoveTree(PrivateBin());
    support::PlantedLinks links;
    links.Plant(PrivateBin(), support::PlantedLinks::Kind::ToAFolder);

    HideRows({path});
    EXPECT_ANY_THROW(foundation::CreateTextFile(HiddenRegister(), foundation::ProgramFolder()));
    EXPECT_TRUE(HiddenFilesStart().finalPath.empty());

    EXPECT_EQ(ReadFile(path), "keep");
    EXPECT_TRUE(links.Untouched());
}

// A file on another disk than the program folder's: no rename reaches the
// bin, so the file is copied there and then deleted, and back likewise.
struct FileHiderAcrossVolumes : FileHider {
    std::optional<support::ScopedDrive> x;

    void SetUp() override
    {
        std::string volume = support::OtherVolumeFolder();
        if (volume.empty())
            GTEST_SKIP() << "no second Unix file system for another volume";
        x.emplace('X', support::DriveKind::Fixed, volume);
        // Wine looks at its drives again once a second has passed.
        Sleep(1100);
    }

    // A file on X: of `size` bytes, not all alike, last written at kWritten.
    std::string FileOnX(const std::string& name, size_t size)
    {
        std::string contents(size, '\0');
        for (size_t i = 0; i < size; ++i)
            contents[i] = static_cast<char>(i * 7 + i / 251);
        std::string path = x->Root() + name;
        support::WriteFile(path, contents);
        foundation::FileHandle file(CreateFileA(path.c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING, 0,
                                                nullptr));
        EXPECT_TRUE(SetFileTime(file.get(), nullptr, nullptr, &kWritten));
        return path;
    }

    static FILETIME WrittenAt(const std::string& path)
    {
        WIN32_FILE_ATTRIBUTE_DATA data{};
        EXPECT_TRUE(GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data)) << path;
        return data.ftLastWriteTime;
    }

    static constexpr FILETIME kWritten{0x12345670, 0x01d9a000};
};

bool operator==(const FILETIME& a, const FILETIME& b)
{
    return CompareFileTime(&a, &b) == 0;
}

TEST_F(FileHiderAcrossVolumes, HideAndUnhideMoveTheFileByteForByteWithItsTime)
{
    std::string path = FileOnX("big.bin", 200000);
    const std::string contents = ReadFile(path);
    SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_READONLY);
    const DWORD attributes = GetFileAttributesA(path.c_str());
    HideRows({path});
    EXPECT_EQ(LastBox(), "Selected File(s) has been Hidden");
    EXPECT_FALSE(Exists(path));
    EXPECT_TRUE(ReadFile(Hidden("big.bin")) == contents);
    EXPECT_TRUE(WrittenAt(Hidden("big.bin")) == kWritten);
    EXPECT_EQ(GetFileAttributesA(Hidden("big.bin").c_str()), attributes);
    EXPECT_EQ(ReadLines(HiddenRegister()), (Strings{path}));

    UnhideNamed();
    EXPECT_EQ(LastBox(), "Selected File(s) has been Unhidden");
    EXPECT_FALSE(Exists(Hidden("big.bin")));
    EXPECT_TRUE(ReadFile(path) == contents);
    EXPECT_TRUE(WrittenAt(path) == kWritten);
    EXPECT_EQ(GetFileAttributesA(path.c_str()), attributes);
    SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
}

// The file is copied back through the copy's own handle when the register
// cannot be written.
TEST_F(FileHiderAcrossVolumes, ARegisterThatCannotBeWrittenPutsTheFileBack)
{
    std::string path = FileOnX("keep.bin", 1000);
    const std::string contents = ReadFile(path);
    {
        foundation::FileHandle held(CreateFileA(HiddenRegister().c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                                FILE_ATTRIBUTE_NORMAL, nullptr));
        ASSERT_TRUE(held);
        HideRows({path});
    }
    EXPECT_EQ(LastBox(), "Hidden Files list could not be written; the File was not Hidden");
    EXPECT_TRUE(ReadFile(path) == contents);
    EXPECT_FALSE(Exists(Hidden("keep.bin")));
}

// A stand-in for SetFileInformationByHandle that refuses the next delete
// disposition asked for when `refuseDeletion` is set.
support::ImportHook* setInformationHook = nullptr;
bool refuseDeletion = false;

BOOL WINAPI RefusingDeletion(HANDLE file, FILE_INFO_BY_HANDLE_CLASS kind, LPVOID info, DWORD size)
{
    if (refuseDeletion && kind == FileDispositionInfo && static_cast<FILE_DISPOSITION_INFO*>(info)->DeleteFile) {
        refuseDeletion = false;
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    return setInformationHook->Original<decltype(&SetFileInformationByHandle)>()(file, kind, info, size);
}

// A move that fails at any step leaves the file where it was, as it was,
// and no copy behind.
TEST_F(FileHiderAcrossVolumes, AFailedMoveLeavesTheFileAndNoCopy)
{
    struct Case {
        const char* what;
        std::function<void(FileHiderAcrossVolumes&, const std::string&)> prepare;
        const char* inBin;  // what the bin holds by the file's name after, "" for nothing
    } cases[] = {
        {"name taken in the bin", [](auto& f, auto&) { support::WriteFile(f.Hidden("f.bin"), "other"); }, "other"},
        // Copied, then refused at the deletion.
        {"refused at the deletion", [](auto&, auto&) { refuseDeletion = true; }, ""},
    };
    support::ImportHook hook("SetFileInformationByHandle", reinterpret_cast<const void*>(&RefusingDeletion));
    setInformationHook = &hook;
    for (const auto& c : cases) {
        std::string path = FileOnX("f.bin", 1000);
        const std::string contents = ReadFile(path);
        c.prepare(*this, path);
        HideRows({path});
        EXPECT_EQ(window.lvwfilename.Count(), 1) << c.what;
        EXPECT_TRUE(ReadFile(path) == contents) << c.what;
        EXPECT_TRUE(WrittenAt(path) == kWritten) << c.what;
        EXPECT_EQ(Exists(Hidden("f.bin")) ? ReadFile(Hidden("f.bin")).substr(0, 10) : "", c.inBin) << c.what;
        EXPECT_EQ(ReadFile(HiddenRegister()), "") << c.what;
        EXPECT_FALSE(refuseDeletion) << c.what;
        DeleteFileA(path.c_str());
        DeleteFileA(Hidden("f.bin").c_str());
    }
    setInformationHook = nullptr;
}

TEST_F(FileHider, HiddenFilesEmptiesTheListAndNeverListsTheRegister)
{
    window.lvwfilename.Add(File("waiting.txt"));
    support::WriteFile(Hidden("h.txt"), "h");
    support::MakeFolder(Hidden("sub"));
    // A name the ANSI listing would give as "x\..\h.txt": it is listed by
    // its short name, which names the crafted file itself.
    support::MakeWideNamedFile(PrivateBin(), L"x\xFF3C..\xFF3Ch.txt", "crafted");
    window.imghiddenfiles.UserClick();
    const std::string crafted = foundation::HeldPath(foundation::WideText(PrivateBin()) + L"\\x\xFF3C..\xFF3Ch.txt");
    ASSERT_NE(crafted.find('~'), std::string::npos) << crafted;
    ASSERT_EQ(window.lvwfilename.Count(), 2);
    EXPECT_EQ((std::set<std::string>{window.lvwfilename.Text(0), window.lvwfilename.Text(1)}),
              (std::set<std::string>{Hidden("h.txt"), crafted}));
    EXPECT_EQ(support::ReadFile(crafted), "crafted");
}

TEST_F(FileHider, UnhideMovesOnlyHiddenFilesAndReportsWhatStayed)
{
    std::string a = File("a.txt", "a"), b = File("b.txt", "b");
    HideRows({a, b});
    // b's place is taken again: it cannot go back, nothing is overwritten.
    support::WriteFile(b, "new b");
    // A file in the bin without a line in the register.
    support::WriteFile(Hidden("stray.txt"), "s");
    window.imghiddenfiles.UserClick();
    std::string outside = File("outside.txt", "o");
    window.lvwfilename.Add(outside);
    for (int row = 0; row < window.lvwfilename.Count(); ++row)
        window.lvwfilename.SetSelected(row, true);
    window.imgunhide.UserClick();
    EXPECT_EQ(ReadFile(a), "a");
    EXPECT_EQ(ReadFile(b), "new b");
    EXPECT_EQ(ReadFile(Hidden("b.txt")), "b");
    EXPECT_EQ(ReadFile(outside), "o");
    EXPECT_EQ(LastBox(), "3 file(s) could not be unhidden.");
    Strings rows;
    for (int row = 0; row < window.lvwfilename.Count(); ++row)
        rows.push_back(getVdName(window.lvwfilename.Text(row)));
    std::sort(rows.begin(), rows.end());
    EXPECT_EQ(rows, (Strings{"b.txt", "outside.txt", "stray.txt"}));
}

// A row left by a failed Unhide names the file in the bin. Hiding it again
// would move it onto itself and write a line pointing into the bin, which
// the next Unhide would take: the file would stay there for good.
TEST_F(FileHider, ARowLeftByAFailedUnhideIsNotHiddenAgainAndTheFileStillGoesBack)
{
    std::string a = File("a.txt", "alpha");
    HideRows({a});
    support::WriteFile(a, "in the way");
    UnhideNamed();
    ASSERT_EQ(LastBox(), "1 file(s) could not be unhidden.");
    ASSERT_EQ(window.lvwfilename.Count(), 1);
    EXPECT_EQ(window.lvwfilename.Text(0), Hidden("a.txt"));

    size_t boxes = driver.Boxes().size();
    window.imghide.UserClick();
    EXPECT_EQ(driver.Boxes().size(), boxes);  // not hidden, silently
    EXPECT_EQ(window.lvwfilename.Count(), 1);
    EXPECT_EQ(ReadLines(HiddenRegister()), Strings{a});

    // Lines into the bin that an earlier run left are passed over, by
    // whatever names they give it, whether their file is there or not.
    support::MakeFolder(Hidden("sub"));
    support::WriteFile(HiddenRegister(), ReadFile(HiddenRegister()) + Hidden("a.txt") + "\r\n" +
                                             support::ShortPath(PrivateBin()) + "\\sub\\a.txt\r\n");
    DeleteFileA(a.c_str());
    UnhideNamed();
    EXPECT_EQ(LastBox(), "Selected File(s) has been Unhidden");
    EXPECT_EQ(ReadFile(a), "alpha");
    EXPECT_FALSE(Exists(Hidden("a.txt")));
}

// However a row spells a path into the bin (by its short names, relative to
// the current folder, by a text or a full path longer than MAX_PATH, to a
// file not made yet), it is refused silently, and so is a file named like
// the register: nothing moves and no line is written.
TEST_F(FileHider, PathsInTheBinAndFilesNamedLikeTheRegisterAreRefused)
{
    const std::string shortBin = support::ShortPath(PrivateBin());
    ASSERT_NE(shortBin.find('~'), std::string::npos) << shortBin;
    std::string deep = Hidden("sub");
    while (deep.size() < 220)
        deep += "\\a folder of the bin";
    support::MakeFolder(deep);
    support::ScopedCurrentFolder inDeep(deep);
    const std::string deepName = std::string(60, 'd') + ".txt";  // its full path is longer than MAX_PATH
    std::string roundabout = Hidden("sub");
    while (roundabout.size() <= MAX_PATH)
        roundabout += "\\..\\sub";

    struct Case {
        std::string row;
        std::string file;  // the file the row names; "" for none
    } cases[] = {
        {Hidden("h.txt"), Hidden("h.txt")},
        {Hidden("sub\\s.txt"), Hidden("sub\\s.txt")},
        {shortBin + "\\short.txt", Hidden("short.txt")},
        {"..\\relative.txt", deep.substr(0, deep.rfind('\\')) + "\\relative.txt"},
        {roundabout + "\\..\\roundabout.txt", Hidden("roundabout.txt")},
        {deepName, deepName},
        {shortBin + "\\not made.txt", ""},
        {shortBin + "\\sub\\not made.txt", ""},
        {File("HIDENFILES.dat"), File("HIDENFILES.dat")},
    };
    support::WriteFile(HiddenRegister(), "");
    for (const Case& c : cases) {
        if (!c.file.empty())
            support::WriteFile(c.file, "x");
        size_t boxes = driver.Boxes().size();
        HideRows({c.row});
        EXPECT_EQ(driver.Boxes().size(), boxes) << c.row;  // not hidden, silently
        if (!c.file.empty()) {
            EXPECT_EQ(ReadFile(c.file), "x") << c.row;
        }
        EXPECT_EQ(ReadFile(HiddenRegister()), "") << c.row;
    }
}

// The system drops a path's trailing dots and spaces: such a row hides the
// file it names, is refused when that file is named like the register (the
// register's line would be written into the user's file otherwise), and its
// line lets Unhide find the file again.
TEST_F(FileHider, APathEndingWithDotsOrSpacesIsTakenAsTheFileItNames)
{
    DeleteFileA(HiddenRegister().c_str());  // no file hidden yet
    for (const char* tail : {".", " ", ". ."}) {
        std::string mine = File("Hidenfiles.dat", "mine");
        size_t boxes = driver.Boxes().size();
        HideRows({mine + tail});
        EXPECT_EQ(driver.Boxes().size(), boxes) << '"' << tail << '"';  // not hidden, silently
        EXPECT_EQ(ReadFile(mine), "mine");
        EXPECT_FALSE(Exists(HiddenRegister()));
    }

    std::string n = File("n.txt", "n");
    HideRows({n + ". "});
    EXPECT_EQ(LastBox(), "Selected File(s) has been Hidden");
    EXPECT_EQ(ReadLines(HiddenRegister()), Strings{n});
    UnhideNamed();
    EXPECT_EQ(LastBox(), "Selected File(s) has been Unhidden");
    EXPECT_EQ(ReadFile(n), "n");
}

// Between Hidden Files and Unhide the private folder is swapped for a link
// to a folder holding a file of the listed name and a register naming it:
// Unhide goes only where the bin led as it was listed, so that file stays
// where it is and the row is reported as not unhidden.
TEST_F(FileHider, ABinSwappedSinceItWasListedLeadsUnhideNowhere)
{
    std::string a = File("a.txt", "alpha");
    HideRows({a});
    support::WriteFile(outside / "a.txt", "outside");
    support::WriteFile(outside / "Hidenfiles.dat", ReadFile(HiddenRegister()));
    window.imghiddenfiles.UserClick();
    ASSERT_EQ(window.lvwfilename.Count(), 1);
    support::SwapFolderForLink(PrivateBin(), outside.Path());
    window.lvwfilename.SetSelected(0, true);
    window.imgunhide.UserClick();

    EXPECT_EQ(LastBox(), "1 file(s) could not be unhidden.");
    EXPECT_FALSE(Exists(a));
    EXPECT_EQ(ReadFile(outside / "a.txt"), "outside");
    EXPECT_EQ(ReadFile(PrivateBin() + " (moved)\\a.txt"), "alpha");
    const std::string log = ReadFile(programFolder / "ErrorLogFile.txt");
    EXPECT_NE(log.find("Not unhidden: " + Hidden("a.txt") + ": not in the Private Bin as it was listed"),
              std::string::npos)
        << log;
}

TEST_F(FileHider, ALineThatIsNotAFullPathIsRefused)
{
    support::WriteFile(HiddenRegister(), "relative\\r.txt\r\n");
    support::WriteFile(Hidden("r.txt"), "r");
    EXPECT_FALSE(unhiden(Hidden("r.txt"), HiddenFilesStart()));
    EXPECT_TRUE(Exists(Hidden("r.txt")));
}

TEST_F(FileHider, TheButtonsMakeTwoModes)
{
    auto state = [&] {
        return std::vector<bool>{window.imgadd.Enabled(), window.imgremove.Enabled(), window.imghide.Enabled(),
                                 window.imgunhide.Enabled(), window.imghiddenfiles.Enabled()};
    };
    using B = std::vector<bool>;
    EXPECT_EQ(state(), (B{true, true, false, false, true}));
    driver.CancelOpen();
    window.imgadd.UserClick();
    EXPECT_EQ(state(), (B{true, true, true, false, true}));
    window.imghiddenfiles.UserClick();  // nothing hidden
    EXPECT_EQ(LastBox(), "No File(s) to Unhide");
    EXPECT_EQ(state(), (B{true, true, true, true, true}));
    support::WriteFile(Hidden("x.txt"), "x");
    window.imghiddenfiles.UserClick();
    EXPECT_EQ(state(), (B{false, false, false, true, false}));
    window.imgunhide.UserClick();  // none selected: nothing moves, the list empties
    EXPECT_EQ(state(), (B{true, true, true, true, true}));
    EXPECT_EQ(LastBox(), "Selected File(s) has been Unhidden");
    EXPECT_TRUE(Exists(Hidden("x.txt")));
    EXPECT_EQ(window.lvwfilename.Count(), 0);
    window.imgunhide.UserClick();
    EXPECT_EQ(LastBox(), "Select File(s) for Unhide");
    window.imghide.UserClick();
    EXPECT_EQ(LastBox(), "Select File(s) for Hide");
    EXPECT_EQ(driver.Boxes().back().caption, "HIde Files");
}

// A drop on the list or a click on Remove that comes while Hide or Unhide
// runs waits for its end: every row is moved, the box is shown once, and
// the input is handled afterwards.
struct FileHiderShown : ToolsFixture {
    FileHiderShown() { driver.realWindows = true; }
};

TEST_F(FileHiderShown, InputDuringARunWaitsForItsEnd)
{
    struct Case {
        const char* name;
        bool unhide;
        bool dropLate;  // else a click on Remove
        const char* box;
    } cases[] = {
        {"Unhide, drop", true, true, "Selected File(s) has been Unhidden"},
        {"Hide, drop", false, true, "Selected File(s) has been Hidden"},
        {"Hide, Remove", false, false, "Selected File(s) has been Hidden"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FrmFileHide& window = frmfilehide();
        window.Show();
        ASSERT_NE(window.Hwnd(), nullptr);
        std::string tag = std::to_string(&c - cases);
        Strings paths = {File(tag + "-1.txt"), File(tag + "-2.txt"), File(tag + "-3.txt")};
        std::string late = File(tag + "-late.txt");
        window.lvwfilename.UserDropFiles(paths);
        window.imghide.SetEnabled(true);
        if (c.unhide) {
            window.imghide.UserClick();
            window.imghiddenfiles.UserClick();
            for (int row = 0; row < window.lvwfilename.Count(); ++row)
                window.lvwfilename.SetSelected(row, true);
        }
        size_t boxes = driver.Boxes().size();
        int yields = driver.Yields();
        if (c.dropLate)
            support::PostDrop(window.lvwfilename.Hwnd(), {late});
        else
            support::PostClick(window, window.imgremove);

        (c.unhide ? window.imgunhide : window.imghide).UserClick();

        EXPECT_EQ(driver.Yields(), yields);
        for (const auto& path : paths) {
            EXPECT_EQ(Exists(path), c.unhide) << path;
            EXPECT_EQ(Exists(Hidden(getVdName(path))), !c.unhide) << path;
        }
        ASSERT_EQ(driver.Boxes().size(), boxes + 1);
        EXPECT_EQ(driver.Boxes().back().text, c.box);
        EXPECT_EQ(window.lvwfilename.Count(), 0);
        ui::DispatchWaiting();
        EXPECT_EQ(driver.Boxes().size(), boxes + 1);
        Strings listed;
        for (int row = 0; row < window.lvwfilename.Count(); ++row)
            listed.push_back(window.lvwfilename.Text(row));
        EXPECT_EQ(listed, c.dropLate ? Strings{late} : Strings{});
        EXPECT_TRUE(Exists(late));
        window.Unload();
    }
}

}  // namespace
