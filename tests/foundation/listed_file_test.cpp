// Acting on a listed file only where it was listed, through the handle that
// was checked: a link to a file, or a folder on the path swapped for a link
// since the listing, leaves the file the path now leads to untouched.
#include <gtest/gtest.h>

#include <windows.h>

#include <iterator>
#include <string>
#include <vector>

#include "foundation/Handles.h"
#include "foundation/ListedFile.h"
#include "support/Files.h"
#include "support/Links.h"

namespace {

using Kind = foundation::ListedFile::Kind;

bool SameNoCase(const std::string& a, const std::string& b)
{
    return CompareStringA(LOCALE_INVARIANT, NORM_IGNORECASE, a.c_str(), -1, b.c_str(), -1) == CSTR_EQUAL;
}

// A walk started at `start` listed start\sub\x.txt, start\sub\file link.txt
// and start\via\x.txt; then the folders change as each case says.
struct WalkedFile : ::testing::Test {
    support::TempFolder start;
    support::TempFolder outside;

    WalkedFile()
    {
        support::MakeFolder(start / "sub");
        support::WriteFile(start / "sub\\x.txt", "listed");
        support::MakeFolder(outside / "sub");
        support::WriteFile(outside / "sub\\x.txt", "outside");
        support::WriteFile(outside / "secret.txt", "secret");
        support::MakeFileLink(start / "sub\\file link.txt", outside / "secret.txt");
    }
    Kind DeleteAt(const std::string& path, std::size_t startLength)
    {
        foundation::WalkStarts starts;
        foundation::ListedFile file(path, starts, startLength, DELETE);
        if (file.Listed()) {
            EXPECT_TRUE(file.Delete()) << path;
        }
        return file.What();
    }
    std::size_t StartLength() const { return start.Path().size() + 1; }
};

TEST_F(WalkedFile, IsDeletedOnlyWhereItWasListed)
{
    // Under the start, by its names: deleted.
    EXPECT_EQ(DeleteAt(start / "sub\\x.txt", StartLength()), Kind::Listed);
    EXPECT_FALSE(support::Exists(start / "sub\\x.txt"));
    // A link to a file, a missing file and a folder: left.
    EXPECT_EQ(DeleteAt(start / "sub\\file link.txt", StartLength()), Kind::Elsewhere);
    EXPECT_EQ(DeleteAt(start / "sub\\x.txt", StartLength()), Kind::NotOpened);
    EXPECT_EQ(DeleteAt(start / "sub", StartLength()), Kind::NotOpened);
    EXPECT_EQ(support::ReadFile(outside / "secret.txt"), "secret");
}

TEST_F(WalkedFile, AFolderSwappedForALinkBelowTheStartIsNotFollowed)
{
    support::SwapFolderForLink(start / "sub", outside / "sub");
    for (std::size_t startLength : {StartLength(), std::size_t{0}}) {
        foundation::WalkStarts starts;
        foundation::ListedFile file(start / "sub\\x.txt", starts, startLength, DELETE);
        EXPECT_EQ(file.What(), Kind::Elsewhere) << startLength;
        EXPECT_TRUE(SameNoCase(file.LeadsTo(), foundation::FinalPathOf(outside / "sub\\x.txt"))) << file.LeadsTo();
        EXPECT_FALSE(file.Delete());
    }
    EXPECT_EQ(support::ReadFile(outside / "sub\\x.txt"), "outside");
    EXPECT_EQ(support::ReadFile(start / "sub (moved)\\x.txt"), "listed");
}

// A walk may start at a link (Wine's shell folders lead into the Unix home):
// what it listed below goes. What counts is where the start led as the walk
// began: a start swapped for a link since leads nowhere.
TEST_F(WalkedFile, AStartIsFollowedOnlyWhereItLedAsTheWalkBegan)
{
    support::MakeFolderLink(start / "via", start / "sub");
    const std::string viaStart = start / "via\\";
    const foundation::WalkStart throughLink = foundation::StartWalk(viaStart);
    const foundation::WalkStart plain = foundation::StartWalk(start / "sub\\");
    foundation::ListedFile throughTheLink(viaStart + "x.txt", throughLink, DELETE);
    EXPECT_EQ(throughTheLink.What(), Kind::Listed);
    ASSERT_TRUE(throughTheLink.Delete());
    EXPECT_FALSE(support::Exists(start / "sub\\x.txt"));

    // The walk listed start\sub\x.txt; then sub is swapped for a link to
    // outside\sub, which holds an x.txt too.
    support::WriteFile(start / "sub\\x.txt", "listed");
    support::SwapFolderForLink(start / "sub", outside / "sub");
    foundation::ListedFile swapped(start / "sub\\x.txt", plain, DELETE);
    EXPECT_EQ(swapped.What(), Kind::Elsewhere);
    EXPECT_FALSE(swapped.Delete());
    EXPECT_EQ(support::ReadFile(outside / "sub\\x.txt"), "outside");
    EXPECT_EQ(support::ReadFile(start / "sub (moved)\\x.txt"), "listed");
}

TEST_F(WalkedFile, MovesThroughItsHandleAndReplacesNothing)
{
    support::WriteFile(start / "taken.txt", "taken");
    foundation::WalkStarts starts;
    foundation::ListedFile file(start / "sub\\x.txt", starts.PlaceOf(start / "sub\\x.txt", StartLength()),
                                DELETE | GENERIC_READ);
    ASSERT_TRUE(file.Listed());
    EXPECT_FALSE(file.MoveTo(start / "taken.txt", foundation::OwnFolderPlace(start / "taken.txt")));
    EXPECT_EQ(file.Error(), static_cast<DWORD>(ERROR_FILE_EXISTS));
    // Made elsewhere than the place it must be at: the new file goes again.
    EXPECT_FALSE(file.MoveTo(start / "moved.txt", foundation::OwnFolderPlace(start / "sub\\moved.txt")));
    EXPECT_FALSE(support::Exists(start / "moved.txt"));
    EXPECT_TRUE(file.MoveTo(start / "moved.txt", foundation::OwnFolderPlace(start / "moved.txt")));
    // The handle stays on the file, wherever it goes.
    EXPECT_TRUE(
        file.MoveTo(start / "sub\\..\\moved again.txt", foundation::OwnFolderPlace(start / "moved again.txt")));
    file.Close();
    EXPECT_EQ(support::ReadFile(start / "moved again.txt"), "listed");
    EXPECT_EQ(support::ReadFile(start / "taken.txt"), "taken");
    EXPECT_EQ(support::NamesIn(start.Path()), (std::vector<std::string>{"moved again.txt", "sub", "taken.txt"}));
    EXPECT_EQ(support::NamesIn(start / "sub"), std::vector<std::string>{"file link.txt"});
}

FILE_BASIC_INFO BasicInfo(const std::string& path)
{
    FILE_BASIC_INFO basic{};
    foundation::FileHandle file(CreateFileA(path.c_str(), FILE_READ_ATTRIBUTES, foundation::ListedFile::kShareAll,
                                            nullptr, OPEN_EXISTING, 0, nullptr));
    EXPECT_TRUE(GetFileInformationByHandleEx(file.get(), FileBasicInfo, &basic, sizeof basic)) << path;
    return basic;
}

// A move keeps the file's bytes, attributes (read-only too) and times.
TEST_F(WalkedFile, AMovedFileKeepsItsAttributesAndTimes)
{
    const std::string from = start / "sub\\x.txt", to = start / "x.txt";
    SetFileAttributesA(from.c_str(), FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE);
    const FILE_BASIC_INFO before = BasicInfo(from);
    {
        foundation::ListedFile file(from, foundation::FilePlace(from),
                                    DELETE | GENERIC_READ | FILE_WRITE_ATTRIBUTES);
        ASSERT_TRUE(file.Listed());
        Sleep(20);
        ASSERT_TRUE(file.MoveTo(to, foundation::OwnFolderPlace(to)));
    }
    EXPECT_FALSE(support::Exists(from));
    EXPECT_EQ(support::ReadFile(to), "listed");
    const FILE_BASIC_INFO after = BasicInfo(to);
    EXPECT_EQ(after.FileAttributes, before.FileAttributes);
    EXPECT_EQ(after.LastWriteTime.QuadPart, before.LastWriteTime.QuadPart);
    EXPECT_EQ(after.CreationTime.QuadPart, before.CreationTime.QuadPart);
    SetFileAttributesA(to.c_str(), FILE_ATTRIBUTE_NORMAL);
}

// A listed file, from\sub\x.txt ("listed"), and an outside folder holding
// a hidden x.txt ("outside") and an empty folder, "empty": what a swap of
// the listed file's folder for a link may reach.
struct SwapScene {
    support::TempFolder from, outside;
    DWORD attributes = 0;

    SwapScene()
    {
        support::MakeFolder(from / "sub");
        support::WriteFile(from / "sub\\x.txt", "listed");
        support::WriteFile(outside / "x.txt", "outside");
        SetFileAttributesA((outside / "x.txt").c_str(), FILE_ATTRIBUTE_HIDDEN);
        attributes = GetFileAttributesA((outside / "x.txt").c_str());
        support::MakeFolder(outside / "empty");
    }
    // The outside folder, or its folder `below` ("": the folder itself).
    std::string LinkTarget(const char* below) const { return *below ? outside / below : outside.Path(); }
    // The outside folder's names, and its x.txt's bytes and attributes, as made.
    void ExpectOutsideUntouched(const char* what) const
    {
        EXPECT_EQ(support::NamesIn(outside.Path()), (std::vector<std::string>{"empty", "x.txt"})) << what;
        EXPECT_EQ(support::ReadFile(outside / "x.txt"), "outside") << what;
        EXPECT_EQ(GetFileAttributesA((outside / "x.txt").c_str()), attributes) << what;
    }
};

// Under Wine a rename by handle renames whatever the handle's path names at
// the call. A folder swapped for a link to another folder, at each step of a
// move: the listed file stays (in the folder that was moved), with its
// bytes; the other folder's files keep their names and bytes; no copy is
// left.
TEST(ListedFileMove, AFolderSwappedForALinkAtAnyStepMovesNothing)
{
    enum class Swap { SourceAfterTheCheck, SourceWhenCopied, Destination };
    struct Case {
        const char* what;
        Swap swap;
        const char* linkTo;  // below the outside folder, which holds x.txt
        DWORD error;
    } cases[] = {
        {"source, after the check", Swap::SourceAfterTheCheck, "", ERROR_ACCESS_DENIED},
        {"source, when copied", Swap::SourceWhenCopied, "", ERROR_ACCESS_DENIED},
        {"destination, to a folder with the name", Swap::Destination, "", ERROR_FILE_EXISTS},
        {"destination, to a folder without it", Swap::Destination, "empty", ERROR_ACCESS_DENIED},
    };
    for (const Case& c : cases) {
        SwapScene scene;
        support::TempFolder to;
        const support::TempFolder& from = scene.from;
        const std::string linkTarget = scene.LinkTarget(c.linkTo);
        support::MakeFolder(to / "bin");
        const std::string target = to / "bin\\x.txt";
        const std::string place = foundation::OwnFolderPlace(target);
        foundation::ListedFile file(from / "sub\\x.txt", foundation::FilePlace(from / "sub\\x.txt"),
                                    DELETE | GENERIC_READ);
        ASSERT_TRUE(file.Listed()) << c.what;
        const std::string sourceFolder = from / "sub", destinationFolder = to / "bin";
        if (c.swap == Swap::SourceAfterTheCheck)
            support::SwapFolderForLink(sourceFolder, linkTarget);
        if (c.swap == Swap::Destination)
            support::SwapFolderForLink(destinationFolder, linkTarget);
        bool whenCopiedRan = false;
        EXPECT_FALSE(file.MoveTo(target, place, [&] {
            whenCopiedRan = true;
            if (c.swap == Swap::SourceWhenCopied)
                support::SwapFolderForLink(sourceFolder, linkTarget);
            return true;
        })) << c.what;
        EXPECT_EQ(file.Error(), c.error) << c.what;
        EXPECT_EQ(whenCopiedRan, c.swap == Swap::SourceWhenCopied) << c.what;
        file.Close();
        scene.ExpectOutsideUntouched(c.what);
        EXPECT_EQ(support::NamesIn(scene.outside / "empty"), std::vector<std::string>{}) << c.what;
        const bool sourceSwapped = c.swap != Swap::Destination;
        EXPECT_EQ(support::ReadFile(from / (sourceSwapped ? "sub (moved)\\x.txt" : "sub\\x.txt")), "listed") << c.what;
        EXPECT_EQ(support::NamesIn(sourceSwapped ? destinationFolder : to / "bin (moved)"), std::vector<std::string>{})
            << c.what;
    }
}

// Under Wine a delete disposition set through the handle is accepted after a
// folder on the file's path was swapped, and unlinks nothing (the unlink goes
// by the path, only while it names the file). A folder swapped after the
// open: the delete fails, and its disposition is cleared (the listed file
// stays, in the moved folder); the outside folder keeps its files as they
// were.
TEST(ListedFileDelete, AFolderSwappedAfterTheOpenDeletesNothingAndSaysSo)
{
    struct Case {
        const char* what;
        const char* linkTo;  // below the outside folder, which holds x.txt; null: moved, no link
    } cases[] = {
        {"to a folder with the name", ""},
        {"to a folder without it", "empty"},
        {"moved away, no link", nullptr},
    };
    for (const Case& c : cases) {
        SwapScene scene;
        const support::TempFolder &from = scene.from, &outside = scene.outside;
        const std::string folder = from / "sub", moved = from / "sub (moved)";
        foundation::ListedFile file(folder + "\\x.txt", foundation::FilePlace(folder + "\\x.txt"), DELETE);
        ASSERT_TRUE(file.Listed()) << c.what;
        if (c.linkTo)
            support::SwapFolderForLink(folder, scene.LinkTarget(c.linkTo));
        else
            ASSERT_TRUE(MoveFileA(folder.c_str(), moved.c_str())) << c.what;

        EXPECT_FALSE(file.Delete()) << c.what;
        if (c.linkTo)
            EXPECT_EQ(file.Error(), static_cast<DWORD>(ERROR_ACCESS_DENIED)) << c.what;
        else
            EXPECT_NE(file.Error(), static_cast<DWORD>(ERROR_SUCCESS)) << c.what;
        // Where the path it was opened by can lead to the file again, it is
        // put there: a disposition left set would delete it as it closes.
        std::string listed = moved + "\\x.txt";
        if (!c.linkTo) {
            ASSERT_TRUE(MoveFileA(moved.c_str(), folder.c_str())) << c.what;
            listed = folder + "\\x.txt";
        } else if (*c.linkTo) {
            listed = outside / (std::string(c.linkTo) + "\\x.txt");
            ASSERT_TRUE(MoveFileA((moved + "\\x.txt").c_str(), listed.c_str())) << c.what;
        }
        file.Close();
        EXPECT_EQ(support::ReadFile(listed), "listed") << c.what;
        scene.ExpectOutsideUntouched(c.what);
    }
}

TEST_F(WalkedFile, AReadOnlyFileStays)
{
    SetFileAttributesA((start / "sub\\x.txt").c_str(), FILE_ATTRIBUTE_READONLY);
    foundation::WalkStarts starts;
    foundation::ListedFile file(start / "sub\\x.txt", starts.PlaceOf(start / "sub\\x.txt", StartLength()), DELETE);
    ASSERT_TRUE(file.Listed());
    EXPECT_FALSE(file.Delete());
    file.Close();
    EXPECT_TRUE(support::Exists(start / "sub\\x.txt"));
    SetFileAttributesA((start / "sub\\x.txt").c_str(), FILE_ATTRIBUTE_NORMAL);
}

// A row the user adds keeps where its file is then: any path that names
// the file itself (relative, "..", short names, through a folder link)
// gives the file's own final path (under Wine, a file inside a folder that
// another drive maps may be given by that drive's letter); a link to
// another file gives none.
TEST(FilePlace, IsTheFilesFinalPathOnlyWhenThePathNamesTheFileItself)
{
    support::TempFolder folder;
    support::TempFolder outside;
    support::MakeFolder(folder / "sub");
    support::MakeFolder(folder / "a long folder name");
    support::WriteFile(folder / "sub\\plain file.txt", "plain");
    support::WriteFile(folder / "sub\\a long file name.text", "long");
    support::WriteFile(folder / "a long folder name\\plain.txt", "plain");
    support::WriteFile(outside / "secret.txt", "secret");
    support::MakeFileLink(folder / "sub\\link.txt", outside / "secret.txt");
    support::MakeFileLink(folder / "sub\\a long link name.text", outside / "secret.txt");
    support::MakeFileLink(folder / "a long folder name\\link.txt", outside / "secret.txt");
    support::MakeFolderLink(folder / "via", folder / "sub");
    const std::string shortName = support::ShortPath(folder / "sub\\a long file name.text");
    const std::string shortLink = support::ShortPath(folder / "sub\\a long link name.text");
    const std::string shortFolder = support::ShortPath(folder / "a long folder name");
    for (const std::string& path : {shortName, shortLink, shortFolder})
        ASSERT_NE(path.find('~'), std::string::npos) << path;

    const std::string plain = foundation::FinalPathOf(folder / "sub\\plain file.txt");
    struct Case {
        std::string path;
        std::string place;  // empty: none
    } cases[] = {
        {folder / "sub\\plain file.txt", plain},
        {folder / "SUB\\PLAIN FILE.TXT", plain},
        {folder / "sub\\..\\sub\\.\\plain file.txt", plain},
        {"plain file.txt", plain},
        {"plain file.txt.", plain},
        {"..\\via\\plain file.txt", plain},
        {folder / "via\\plain file.txt", plain},
        {shortName, foundation::FinalPathOf(folder / "sub\\a long file name.text")},
        {shortFolder + "\\plain.txt", foundation::FinalPathOf(folder / "a long folder name\\plain.txt")},
        {folder / "via\\link.txt", ""},
        {folder / "sub\\link.txt", ""},
        {"link.txt", ""},
        {"..\\via\\link.txt", ""},
        {shortLink, ""},
        {shortFolder + "\\link.txt", ""},
        {folder / "sub\\missing.txt", ""},
        {"missing.txt", ""},
        {"", ""},
    };
    support::ScopedCurrentFolder inSub(folder / "sub");
    for (const auto& c : cases) {
        std::string place = foundation::FilePlace(c.path);
        EXPECT_TRUE(c.place.empty() ? place.empty() : SameNoCase(place, c.place)) << c.path << " is at " << place;
    }
    EXPECT_EQ(support::ReadFile(outside / "secret.txt"), "secret");
}

TEST(FilePlace, AFileMovedSinceItsRowWasAddedIsElsewhere)
{
    support::TempFolder folder;
    support::TempFolder outside;
    support::MakeFolder(folder / "sub");
    support::WriteFile(folder / "sub\\x.txt", "listed");
    support::MakeFolder(outside / "sub");
    support::WriteFile(outside / "sub\\x.txt", "outside");
    const std::string place = foundation::FilePlace(folder / "sub\\x.txt");
    ASSERT_FALSE(place.empty());
    EXPECT_TRUE(foundation::ListedFile(folder / "sub\\x.txt", place, 0).Listed());
    support::SwapFolderForLink(folder / "sub", outside / "sub");
    foundation::ListedFile file(folder / "sub\\x.txt", place, DELETE);
    EXPECT_TRUE(file.Elsewhere());
    EXPECT_FALSE(file.Delete());
    EXPECT_EQ(support::ReadFile(outside / "sub\\x.txt"), "outside");
}

// The program's own files, deleted by the names it gives them: only a
// plain file of its folder goes; a folder, a folder link and a link to a
// file stay, and so does what a link leads to.
TEST(DeleteOwnFile, DeletesOnlyAPlainFileOfItsFolder)
{
    using foundation::OwnFileDeletion;
    support::TempFolder folder;
    support::TempFolder outside;
    support::WriteFile(outside / "secret.txt", "secret");
    support::WriteFile(folder / "plain.txt", "the program's");
    support::MakeFolder(folder / "folder");
    support::MakeFolderLink(folder / "folder link", outside.Path());
    support::MakeFileLink(folder / "file link", outside / "secret.txt");
    ASSERT_TRUE(CreateHardLinkA((folder / "other name").c_str(), (outside / "secret.txt").c_str(), nullptr));
    struct Case {
        const char* name;
        OwnFileDeletion result;
        bool stays;
    } cases[] = {
        {"plain.txt", OwnFileDeletion::Deleted, false},  {"missing.txt", OwnFileDeletion::NotThere, false},
        {"folder", OwnFileDeletion::NotAFile, true},     {"folder link", OwnFileDeletion::NotAFile, true},
        {"file link", OwnFileDeletion::NotAFile, true},  {"other name", OwnFileDeletion::NotAFile, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(foundation::DeleteOwnFile(folder / c.name), c.result) << c.name;
        EXPECT_EQ(support::Exists(folder / c.name), c.stays) << c.name;
    }
    EXPECT_EQ(support::ReadFile(outside / "secret.txt"), "secret");
}

// The program's own files, written by the names it gives them: a plain
// file of its folder is opened (made when missing, emptied when asked);
// whatever link stands at its name, or at a folder's name below the folder
// it is kept in, is left with what it leads to, and nothing is made,
// written or emptied there.
TEST(OpenOwnFile, OpensOnlyAPlainFileOfItsFolder)
{
    using foundation::OwnFileOpening;
    using Planted = support::PlantedLinks::Kind;
    support::TempFolder folder;
    support::PlantedLinks links;
    support::WriteFile(folder / "plain.txt", "the program's");
    support::MakeFolder(folder / "folder");
    support::MakeFolder(folder / "kept");
    support::MakeFolderLink(folder / "kept\\via", folder / "folder");
    for (Planted kind : support::PlantedLinks::kKinds)
        links.Plant(folder / support::PlantedLinks::Describe(kind), kind);
    struct Case {
        std::string name;
        OwnFileOpening how;
        Kind kind;
        const char* bytes;  // after "+" is written; null: nothing there
        const char* keptIn = "";
    } cases[] = {
        {"plain.txt", OwnFileOpening::Kept, Kind::Listed, "the program's+"},
        {"plain.txt", OwnFileOpening::Emptied, Kind::Listed, "+"},
        {"made.txt", OwnFileOpening::Kept, Kind::Listed, "+"},
        {"missing.txt", OwnFileOpening::Existing, Kind::NotOpened, nullptr},
        {"folder", OwnFileOpening::Emptied, Kind::NotOpened, nullptr},
        {"kept\\via\\x.txt", OwnFileOpening::Kept, Kind::Elsewhere, nullptr, "kept"},
    };
    std::vector<Case> all(std::begin(cases), std::end(cases));
    for (Planted kind : support::PlantedLinks::kKinds)
        for (OwnFileOpening how : {OwnFileOpening::Kept, OwnFileOpening::Emptied})
            all.push_back({support::PlantedLinks::Describe(kind), how,
                           kind == Planted::ToAMissingFile || kind == Planted::ToAFolder ? Kind::NotOpened
                                                                                        : Kind::Elsewhere,
                           nullptr});
    for (const Case& c : all) {
        const std::string what = c.name + (c.how == OwnFileOpening::Emptied ? ", emptied" : "");
        foundation::ListedFile file = foundation::ListedFile::OpenOwn(
            folder / c.name, c.how == OwnFileOpening::Emptied ? GENERIC_WRITE : FILE_APPEND_DATA, c.how, 0,
            *c.keptIn ? folder / c.keptIn : std::string());
        EXPECT_EQ(file.What(), c.kind) << what;
        if (!file.Listed())
            continue;
        DWORD written = 0;
        EXPECT_TRUE(WriteFile(file.Handle(), "+", 1, &written, nullptr)) << what;
        file.Close();
        EXPECT_EQ(support::ReadFile(folder / c.name), c.bytes) << what;
    }
    EXPECT_TRUE(links.Untouched());
    EXPECT_FALSE(support::Exists(folder / "missing.txt"));
    EXPECT_EQ(support::NamesIn(folder / "folder"), std::vector<std::string>{});
}

// A file made new is Listed only where its path says; made through a
// folder link it is removed again and is Elsewhere. Once made, it is still
// at its path until a folder on the path is swapped for a link.
TEST(CreatedFile, IsKeptOnlyWhereItsPathSaysAndKnowsWhenThePathLeadsElsewhere)
{
    support::TempFolder folder;
    support::TempFolder outside;
    support::MakeFolder(folder / "in");
    support::MakeFolderLink(folder / "linked", outside.Path());

    foundation::ListedFile through = foundation::ListedFile::CreateNew(folder / "linked\\new.txt", GENERIC_WRITE);
    EXPECT_TRUE(through.Elsewhere());
    EXPECT_FALSE(support::Exists(outside / "new.txt"));
    support::WriteFile(folder / "in\\taken.txt", "there before");
    foundation::ListedFile taken = foundation::ListedFile::CreateNew(folder / "in\\taken.txt", GENERIC_WRITE);
    EXPECT_EQ(taken.What(), Kind::NotOpened);
    EXPECT_EQ(taken.Error(), static_cast<DWORD>(ERROR_FILE_EXISTS));
    EXPECT_EQ(support::ReadFile(folder / "in\\taken.txt"), "there before");

    foundation::ListedFile made = foundation::ListedFile::CreateNew(folder / "in\\new.txt", GENERIC_WRITE);
    ASSERT_TRUE(made.Listed());
    EXPECT_TRUE(made.StillListed());
    support::WriteFile(outside / "new.txt", "outside");
    support::SwapFolderForLink(folder / "in", outside.Path());
    EXPECT_FALSE(made.StillListed());
}

}  // namespace

