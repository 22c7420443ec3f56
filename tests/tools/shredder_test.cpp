#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "foundation/Handles.h"
#include "foundation/ListedFile.h"
#include "support/Files.h"
#include "support/ImportHook.h"
#include "support/Links.h"
#include "tools/Shredder.h"

using namespace tools;

namespace {

struct Shredder : ::testing::Test {
    support::TempFolder folder;

    std::string Make(const std::string& name, size_t size)
    {
        std::string contents(size, '\0');
        for (size_t i = 0; i < size; ++i)
            contents[i] = static_cast<char>('A' + i % 23);
        std::string path = folder / name;
        support::WriteFile(path, contents);
        return path;
    }

    // ShredFile on the file where a row added now would find it.
    static DWORD Shred(const std::string& path, int method, const PassHook& afterPass = {})
    {
        return ShredFile(path, foundation::FilePlace(path), method, afterPass);
    }

    // The names left in the folder.
    std::vector<std::string> Left()
    {
        std::vector<std::string> names;
        WIN32_FIND_DATAA found;
        foundation::FindHandle find(FindFirstFileA((folder / "*").c_str(), &found));
        if (find) {
            do {
                std::string name = found.cFileName;
                if (name != "." && name != "..")
                    names.push_back(name);
            } while (FindNextFileA(find.get(), &found));
        }
        return names;
    }
};

// The file's bytes, read beside the shredder: it holds the file open for
// deleting it, so a reader must share the deletion.
std::string ReadBeside(const std::string& path)
{
    foundation::FileHandle file(CreateFileA(path.c_str(), GENERIC_READ,
                                            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    std::string bytes;
    char block[65536];
    DWORD done = 0;
    while (file && ::ReadFile(file.get(), block, sizeof block, &done, nullptr) && done > 0)
        bytes.append(block, done);
    return bytes;
}

bool AllZero(const std::string& bytes)
{
    return bytes.find_first_not_of('\0') == std::string::npos;
}

TEST_F(Shredder, EachMethodVerifiesItsPassesThenTheFileIsGone)
{
    const size_t sizes[] = {0, 1, 4095, (1 << 20) + 1};
    struct Method {
        int number;
        std::vector<bool> zeros;  // per pass: all zeros (true) or random
    } methods[] = {{1, {true}}, {2, {false}}, {3, {true, false}}};
    for (const auto& m : methods) {
        for (size_t size : sizes) {
            std::string what = std::to_string(m.number) + "/" + std::to_string(size);
            std::string path = Make("f" + std::to_string(size) + ".bin", size);
            std::string original = support::ReadFile(path);
            std::vector<std::string> seen;
            DWORD result = Shred(path, m.number, [&](int) { seen.push_back(ReadBeside(path)); });
            EXPECT_EQ(result, 0u) << what;
            ASSERT_EQ(seen.size(), m.zeros.size()) << what;
            for (size_t pass = 0; pass < seen.size(); ++pass) {
                EXPECT_EQ(seen[pass].size(), size) << what;
                if (m.zeros[pass]) {
                    EXPECT_TRUE(AllZero(seen[pass])) << what;
                } else if (size >= 4095) {  // random bytes: neither the old ones nor zeros
                    EXPECT_TRUE(!AllZero(seen[pass]) && seen[pass] != original) << what;
                }
            }
            EXPECT_TRUE(Left().empty()) << what;
        }
    }
}

TEST_F(Shredder, AReadOnlyFileIsShredded)
{
    std::string path = Make("ro.txt", 100);
    SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_READONLY);
    EXPECT_EQ(StartShredder(path.c_str(), 2), 0);
    EXPECT_TRUE(Left().empty());
}

TEST_F(Shredder, WhatCannotBeShreddedFailsAndStaysAsItWas)
{
    std::string held = Make("held.txt", 5000);
    std::string heldReadOnly = Make("heldro.txt", 10);
    SetFileAttributesA(heldReadOnly.c_str(), FILE_ATTRIBUTE_READONLY);
    support::MakeFolder(folder / "dir");
    support::WriteFile(folder / "dir\\inside.txt", "inside");
    foundation::FileHandle lock(
        CreateFileA(held.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    foundation::FileHandle lockReadOnly(
        CreateFileA(heldReadOnly.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    ASSERT_TRUE(lock && lockReadOnly);
    for (const std::string& path : {held, heldReadOnly, folder / "dir", folder / "missing.txt"})
        EXPECT_NE(StartShredder(path.c_str(), 2), 0) << path;
    std::string unknownMethod = Make("other.txt", 10);
    EXPECT_NE(StartShredder(unknownMethod.c_str(), 4), 0);
    EXPECT_EQ(support::ReadFile(unknownMethod).size(), 10u);
    lock.reset();
    lockReadOnly.reset();
    EXPECT_EQ(support::ReadFile(held), support::ReadFile(Make("copy.txt", 5000)));
    EXPECT_EQ(GetFileAttributesA(heldReadOnly.c_str()) & FILE_ATTRIBUTE_READONLY, static_cast<DWORD>(FILE_ATTRIBUTE_READONLY));
    EXPECT_EQ(support::ReadFile(folder / "dir\\inside.txt"), "inside");
    SetFileAttributesA(heldReadOnly.c_str(), FILE_ATTRIBUTE_NORMAL);
}

TEST_F(Shredder, ALinkToAFileIsNotShreddedAndItsTargetIsUntouched)
{
    // Under Wine a link to a file reads as a plain file: writing through it,
    // clearing its read-only attribute or deleting it reaches its target.
    support::TempFolder outside;
    support::WriteFile(outside / "secret.txt", "secret");
    support::WriteFile(outside / "readonly.txt", "read only");
    SetFileAttributesA((outside / "readonly.txt").c_str(), FILE_ATTRIBUTE_READONLY);
    support::MakeFileLink(folder / "link.txt", outside / "secret.txt");
    support::MakeFileLink(folder / "readonly link.txt", outside / "readonly.txt");
    for (const char* link : {"link.txt", "readonly link.txt"})
        for (int method : {kShredZeros, kShredRandom, kShredZerosThenRandom})
            EXPECT_EQ(Shred(folder / link, method), static_cast<DWORD>(ERROR_ACCESS_DENIED)) << link;
    EXPECT_EQ(support::ReadFile(outside / "secret.txt"), "secret");
    EXPECT_EQ(support::ReadFile(outside / "readonly.txt"), "read only");
    EXPECT_EQ(GetFileAttributesA((outside / "readonly.txt").c_str()) & FILE_ATTRIBUTE_READONLY,
              static_cast<DWORD>(FILE_ATTRIBUTE_READONLY));
    std::vector<std::string> left = Left();
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"link.txt", "readonly link.txt"}));
    SetFileAttributesA((outside / "readonly.txt").c_str(), FILE_ATTRIBUTE_NORMAL);
}

// A file with another name besides (a hard link) shares its data with
// that name: overwriting it would destroy what the other name holds.
TEST_F(Shredder, AFileWithAHardLinkIsNotShredded)
{
    std::string path = Make("linked.bin", 5000);
    const std::string contents = support::ReadFile(path);
    ASSERT_TRUE(CreateHardLinkA((folder / "other name.bin").c_str(), path.c_str(), nullptr));
    SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_READONLY);
    EXPECT_EQ(Shred(path, kShredZeros), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    EXPECT_EQ(StartShredder((folder / "other name.bin").c_str(), kShredRandom), static_cast<int>(ERROR_ACCESS_DENIED));
    EXPECT_EQ(support::ReadFile(folder / "other name.bin"), contents);
    EXPECT_EQ(support::ReadFile(path), contents);
    EXPECT_NE(GetFileAttributesA(path.c_str()) & FILE_ATTRIBUTE_READONLY, 0u);
    SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
}

TEST_F(Shredder, APathEndingWithDotsOrSpacesIsNotShredded)
{
    // The system drops a path's trailing dots and spaces, so such a row would
    // shred another file: "pair.txt." leads to "pair.txt". Both names can
    // stand side by side in a folder of the host.
    std::string pair = Make("pair.txt", 40);
    const std::string contents = support::ReadFile(pair);
    for (const wchar_t* odd : {L"pair.txt.", L"pair.txt "})
        support::MakeWideNamedFile("\\\\?\\" + folder.Path(), odd, "shred me");
    for (const char* tail : {".", " ", ". ."})
        EXPECT_EQ(Shred(pair + tail, kShredZeros), static_cast<DWORD>(ERROR_INVALID_NAME)) << '"' << tail << '"';
    EXPECT_EQ(support::ReadFile(pair), contents);
    EXPECT_EQ(Left().size(), 3u);
}

// Under Wine a rename by handle renames what the handle's path names at the
// call. A folder swapped for a link to another folder, which holds a file
// of the listed name, once the passes have begun: that file keeps its name,
// bytes and attributes; the listed file, overwritten and cut, is not where
// it was listed any more, and is reported as not shredded.
TEST_F(Shredder, AFolderSwappedForALinkDuringThePassesLeavesTheOtherFileAsItWas)
{
    support::TempFolder outside;
    for (int method : {kShredZeros, kShredRandom, kShredZerosThenRandom}) {
        const std::string sub = "sub" + std::to_string(method);
        support::MakeFolder(outside / sub);
        const std::string other = outside / (sub + "\\x.bin");
        support::WriteFile(other, "outside");
        SetFileAttributesA(other.c_str(), FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN);
        const DWORD attributes = GetFileAttributesA(other.c_str());
        support::MakeFolder(folder / sub);
        const std::string listed = Make(sub + "\\x.bin", 5000);
        int passes = 0;
        DWORD result = ShredFile(listed, foundation::FilePlace(listed), method, [&](int pass) {
            ++passes;
            if (pass == 1)
                support::SwapFolderForLink(folder / sub, outside / sub);
        });
        EXPECT_EQ(result, static_cast<DWORD>(ERROR_ACCESS_DENIED)) << method;
        EXPECT_EQ(passes, method == kShredZerosThenRandom ? 2 : 1) << method;
        EXPECT_EQ(support::ReadFile(other), "outside") << method;
        EXPECT_EQ(GetFileAttributesA(other.c_str()), attributes) << method;
        EXPECT_EQ(support::NamesIn(outside / sub), std::vector<std::string>{"x.bin"}) << method;
        // The listed file, in the folder that was moved: cut to nothing.
        EXPECT_EQ(support::ReadFile(folder / (sub + " (moved)\\x.bin")), "") << method;
        SetFileAttributesA(other.c_str(), FILE_ATTRIBUTE_NORMAL);
    }
}

// A disk that does not keep what it is given: every read of a whole small
// file comes back with its first byte changed.
constexpr DWORD kUnfaithfulSize = 3001;
support::ImportHook* readHook = nullptr;

BOOL WINAPI UnfaithfulReadFile(HANDLE file, LPVOID data, DWORD size, LPDWORD done, LPOVERLAPPED overlapped)
{
    BOOL read = readHook->Original<decltype(&ReadFile)>()(file, data, size, done, overlapped);
    if (read && size == kUnfaithfulSize && done && *done == size)
        static_cast<unsigned char*>(data)[0] ^= 0x5A;
    return read;
}

// A pass whose read-back differs from what was written fails the file: it
// is neither cut nor renamed nor deleted.
TEST_F(Shredder, APassThatDoesNotReadBackFailsTheFile)
{
    support::ImportHook hook("ReadFile", reinterpret_cast<const void*>(&UnfaithfulReadFile));
    readHook = &hook;
    for (int method : {kShredZeros, kShredRandom, kShredZerosThenRandom}) {
        std::string path = Make("unfaithful.bin", kUnfaithfulSize);
        int passes = 0;
        EXPECT_EQ(Shred(path, method, [&](int) { ++passes; }), static_cast<DWORD>(ERROR_CRC)) << method;
        EXPECT_EQ(passes, 0) << method;
        EXPECT_EQ(Left(), std::vector<std::string>{"unfaithful.bin"}) << method;
        WIN32_FILE_ATTRIBUTE_DATA data;
        ASSERT_TRUE(GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data));
        EXPECT_EQ(data.nFileSizeLow, kUnfaithfulSize) << method;
        DeleteFileA(path.c_str());
    }
    readHook = nullptr;
}

}  // namespace
