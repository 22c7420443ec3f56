#include <gtest/gtest.h>

#include "FolderSize.h"
#include "LomarinTesting.h"
#include "ProfileList.h"
#include "support/Files.h"

namespace {

unsigned long long SizeOf(const std::string& folder)
{
    unsigned long long total = 0;
    lomarin::CalcFolderSize(folder, total);
    return total;
}

TEST(FolderSize, AddsEveryFileBelowTheFolder)
{
    support::TempFolder temp;
    support::MakeFolder(temp / "a\\b\\c");
    support::WriteFile(temp / "top.bin", std::string(1000, 'x'));
    support::WriteFile(temp / "a\\b\\c\\deep.bin", std::string(47576, 'x'));
    support::WriteFile(temp / "a\\hidden.bin", std::string(1000000, 'x'));
    SetFileAttributesA((temp / "a\\hidden.bin").c_str(), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM);
    support::MakeFolder(temp / "empty");

    EXPECT_EQ(SizeOf(temp.Path()), 1048576u);
    EXPECT_EQ(SizeOf(temp / "empty"), 0u);
    EXPECT_EQ(SizeOf(temp / "missing"), 0u);

    unsigned long long total = 5;
    lomarin::CalcFolderSize(temp / "a\\b", total);
    EXPECT_EQ(total, 5u + 47576u) << "the walk adds to the total it is given";
}

TEST(FolderSize, EmptyPathWalksNothing)
{
    // An empty path would otherwise name the root of the current drive.
    support::TempFolder temp;
    support::WriteFile(temp / "file.bin", std::string(100, 'x'));
    support::ScopedCurrentFolder inTemp(temp.Path());
    EXPECT_EQ(SizeOf(""), 0u);
}

TEST(FolderSize, LinksAndJunctionsAreNotEntered)
{
    // The tree holds 1048576 bytes, a link back to its own top and a link
    // to a folder outside it with another 1024000 bytes.
    std::string tree = lomarin_tests::WalkFixture();
    ASSERT_NE(GetFileAttributesA((tree + "\\deeper\\loop").c_str()) & FILE_ATTRIBUTE_REPARSE_POINT, 0u);
    EXPECT_EQ(SizeOf(tree), 1048576u);

    // The prefix's drive links: z: leads to the root of the whole file
    // system, which holds this folder again.
    char prefix[MAX_PATH] = {};
    ASSERT_TRUE(GetEnvironmentVariableA("WINEPREFIX", prefix, MAX_PATH));
    EXPECT_EQ(SizeOf(lomarin_tests::DosPath(prefix) + "\\dosdevices"), 0u);
}

TEST(FolderSize, SizesOfTwoGibibytesAndMoreAreWhole)
{
    support::TempFolder temp;
    HANDLE file = CreateFileA((temp / "five.bin").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    LARGE_INTEGER end;
    end.QuadPart = 5LL << 30;
    SetFilePointerEx(file, end, nullptr, FILE_BEGIN);
    ASSERT_TRUE(SetEndOfFile(file));
    CloseHandle(file);

    EXPECT_EQ(SizeOf(temp.Path()), 5ull << 30);
    EXPECT_EQ(lomarin::FormatSize(SizeOf(temp.Path())), "5120.00 MB");
}

TEST(FolderSize, SizeTextIsMebibytesWithTwoDecimals)
{
    struct Case {
        unsigned long long bytes;
        const char* text;
    } cases[] = {
        {0, "0.00 MB"}, {1048576, "1.00 MB"}, {5242, "0.00 MB"}, {5243, "0.01 MB"},
        {1572864, "1.50 MB"}, {1048576ull * 1048576, "1048576.00 MB"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(lomarin::FormatSize(c.bytes), c.text) << c.bytes;
}

}  // namespace
