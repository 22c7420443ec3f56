// The existence test, and when a path that is not found counts as missing.
#include <gtest/gtest.h>

#include <windows.h>

#include "foundation/Error.h"
#include "registryscan/PathExists.h"
#include "support/Files.h"

using registryscan::PathExists;
using registryscan::PathIsMissing;

namespace {

TEST(PathExists, FindsFilesAndFoldersAsADirectoryListingDoes)
{
    support::TempFolder folder;
    support::WriteFile(folder / "plain.txt", "x");
    support::WriteFile(folder / "hidden.txt", "x");
    support::WriteFile(folder / "system.txt", "x");
    support::MakeFolder(folder / "Sub");
    SetFileAttributesA((folder / "hidden.txt").c_str(), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_READONLY);
    SetFileAttributesA((folder / "system.txt").c_str(), FILE_ATTRIBUTE_SYSTEM);

    struct Case {
        std::string path;
        bool exists;
    } cases[] = {
        {folder / "plain.txt", true},
        {folder / "hidden.txt", true},
        {folder / "system.txt", true},
        {folder / "Sub", true},
        {folder / "Sub\\", true},
        {folder / "pl*.txt", true},
        {folder / "S?b", true},
        {folder / "gone.txt", false},
        {folder / "gone\\plain.txt", false},
        {folder / "g*.txt", false},
        {"C:\\", true},
        {"C:", true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PathExists(c.path), c.exists) << c.path;
        if (c.exists) {
            EXPECT_FALSE(PathIsMissing(c.path)) << c.path;
        }
    }
    SetFileAttributesA((folder / "hidden.txt").c_str(), FILE_ATTRIBUTE_NORMAL);
    SetFileAttributesA((folder / "system.txt").c_str(), FILE_ATTRIBUTE_NORMAL);
}

TEST(PathIsMissing, OnlyWhatIsKnownToBeGone)
{
    support::TempFolder folder;
    struct Case {
        std::string path;
        bool missing;
    } cases[] = {
        {folder / "gone.dll", true},
        {folder / "gone\\gone.dll", true},
        {"", false},
        {"Q:\\gone.dll", false},                 // a letter that is not mapped
        {"Z:\\gone.dll", false},                 // a network drive
        {"\\\\server\\share\\gone.dll", false},  // a network path
        {"//server/share/gone.dll", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PathIsMissing(c.path), c.missing) << c.path;
}

// A look-up the system cannot answer for the name (a "?" where a folder's
// name stands: error 123) says nothing about the file: not missing, and no
// error that would end the walk around it.
TEST(PathIsMissing, APathTheLookUpCannotAnswerForIsNotMissing)
{
    support::TempFolder folder;
    support::MakeFolder(folder / "real");
    for (const std::string& path : {folder / "r?al\\app.exe", folder / "*\\app.exe"}) {
        bool missing = true;
        EXPECT_NO_THROW(missing = PathIsMissing(path)) << path;
        EXPECT_FALSE(missing) << path;
    }
}

TEST(PathIsMissing, ANameNoFileCanHaveIsABadFileName)
{
    support::TempFolder folder;
    for (const std::string& path : {folder / "app.exe\"", folder / "\"app.exe", folder / "a|b.exe"}) {
        try {
            PathIsMissing(path);
            ADD_FAILURE() << path;
        } catch (const foundation::Error& error) {
            EXPECT_EQ(error.Number(), 52) << path;
        }
    }
}

}  // namespace
