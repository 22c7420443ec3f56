/*
 * Checks the calls that ask whether a folder or file exists and those that make one, against real
 * files in a temporary folder made anew for each test or link kind. Refusals are expected as a
 * thrown foundation::Error, told apart by its number where the test looks at it. What was on disk
 * beforehand is set up through the support helpers, not the calls under test.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include "foundation/Drives.h"
#include "foundation/Error.h"
#include "support/Files.h"
#include "support/Links.h"

namespace {

TEST(FileSystem, FolderAndFileExists)
{
    support::TempFolder folder;
    support::WriteFile(folder / "file.txt", "x");
    support::MakeFolder(folder / "sub");
    // Hidden and system attributes must not keep the file from being found; the "*.txt" case below
    // would match this same file if a path were taken as a pattern.
    SetFileAttributesA((folder / "file.txt").c_str(), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM);
    struct Case {
        std::string path;
        bool folderExists;
        bool fileExists;
    } cases[] = {
        {folder / "sub", true, false},
        {folder / "sub\\", true, false},
        {folder / "file.txt", false, true},
        {folder / "missing", false, false},
        {folder / "*.txt", false, false},
        {"", false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(foundation::FolderExists(c.path), c.folderExists) << c.path;
        EXPECT_EQ(foundation::FileExists(c.path), c.fileExists) << c.path;
    }
}

TEST(FileSystem, CreateFolderGivesItsPathAndRefusesWhatCannotBeMade)
{
    support::TempFolder folder;
    EXPECT_EQ(foundation::CreateFolder(folder / "Private Bin"), folder / "Private Bin");
    EXPECT_TRUE(foundation::FolderExists(folder / "Private Bin"));
    struct Case {
        std::string path;
        // A folder already there gives 58, so the first case relies on the folder made above; a
        // missing parent gives 76 and is not made along the way.
        int number;
    } cases[] = {
        {folder / "Private Bin", 58},
        {folder / "no parent\\child", 76},
    };
    for (const auto& c : cases) {
        try {
            foundation::CreateFolder(c.path);
            // Reached only when nothing was thrown, which would otherwise pass unnoticed.
            ADD_FAILURE() << c.path;
        } catch (const foundation::Error& e) {
            EXPECT_EQ(e.Number(), c.number) << c.path;
        }
    }
}

TEST(FileSystem, CreateTextFileMakesOrEmptiesTheFile)
{
    support::TempFolder folder;
    foundation::CreateTextFile(folder / "Hidenfiles.dat");
    EXPECT_TRUE(foundation::FileExists(folder / "Hidenfiles.dat"));
    EXPECT_EQ(support::ReadFile(folder / "Hidenfiles.dat"), "");
    // Gives the second call something to empty; on a file already empty the last check would prove
    // nothing.
    support::WriteFile(folder / "Hidenfiles.dat", "listed files");
    foundation::CreateTextFile(folder / "Hidenfiles.dat");
    EXPECT_EQ(support::ReadFile(folder / "Hidenfiles.dat"), "");
    try {
        foundation::CreateTextFile(folder / "no folder\\x.dat");
        ADD_FAILURE();
    } catch (const foundation::Error& e) {
        EXPECT_EQ(e.Number(), 76);
    }
}

// A link at the file's name is neither emptied nor followed: it raises.
TEST(FileSystem, CreateTextFileEmptiesNoLink)
{
    for (support::PlantedLinks::Kind kind : support::PlantedLinks::kKinds) {
        support::TempFolder folder;
        support::PlantedLinks links;
        links.Plant(folder / "Hidenfiles.dat", kind);
        EXPECT_THROW(foundation::CreateTextFile(folder / "Hidenfiles.dat"), foundation::Error)
            << support::PlantedLinks::Describe(kind);
        EXPECT_TRUE(links.Untouched()) << support::PlantedLinks::Describe(kind);
    }
}

}  // namespace
