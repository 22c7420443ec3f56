#include <gtest/gtest.h>

#include "foundation/PathHelpers.h"

namespace {

TEST(PathHelpers, GetPathWithSlash)
{
    struct Case {
        const char* path;
        const char* expected;
    } cases[] = {
        {"", ""},
        {"   ", ""},
        {"C:\\Windows", "C:\\Windows\\"},
        {"C:\\Windows\\", "C:\\Windows\\"},
        {"C:\\Dir ", "C:\\Dir \\"},
        {" C:\\Dir", " C:\\Dir\\"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(foundation::GetPathWithSlash(c.path), c.expected) << '"' << c.path << '"';
}

TEST(PathHelpers, SystemFoldersWithoutTrailingBackslash)
{
    char buffer[MAX_PATH];
    GetSystemDirectoryA(buffer, MAX_PATH);
    EXPECT_EQ(foundation::GetSystemDirectory(), buffer);
    GetWindowsDirectoryA(buffer, MAX_PATH);
    EXPECT_EQ(foundation::GetWindowsDirectory(), buffer);
    EXPECT_NE(foundation::GetSystemDirectory().back(), '\\');
    EXPECT_NE(foundation::GetWindowsDirectory().back(), '\\');
}

TEST(PathHelpers, GetFileExtension)
{
    struct Case {
        const char* name;
        const char* expected;
    } cases[] = {
        {"Setup.EXE", "exe"},
        {"archive.tar.gz", "gz"},
        {"C:\\Dir.d\\File", ""},
        {"C:\\Dir\\.profile", "profile"},
        {"README", ""},
        {"name.", ""},
        {"C:file", ""},
        {"C:.Ini", "ini"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(foundation::GetFileExtension(c.name), c.expected) << c.name;
}

TEST(PathHelpers, RemoveEnter)
{
    struct Case {
        const char* text;
        const char* expected;
    } cases[] = {
        {"\"C:\\App\\app.exe\"", "C:\\App\\app.exe"},
        // The line feed goes; then the text ends in a carriage return, which stays.
        {"\"C:\\a.exe\"\r\n", "C:\\a.exe\"\r"},
        {" \r\"C:\\a.exe\" \n\n", "C:\\a.exe"},
        {"\nC:\\a.exe", "\nC:\\a.exe"},
        {"C:\\a.exe\r", "C:\\a.exe\r"},
        {"", ""},
        {"\" \r\" \n", ""},
        {"\r\n", ""},
        {"a b", "a b"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(foundation::RemoveEnter(c.text), c.expected) << c.text;
}

TEST(PathHelpers, RemoveArguments)
{
    struct Case {
        const char* commandLine;
        const char* expected;
    } cases[] = {
        {"C:\\Prog\\App.exe /min", "C:\\Prog\\App.exe"},
        {"rundll32.exe shell32.dll,Control_RunDLL", "rundll32.exe shell32.dll"},
        // The "," decides whenever there is one, even after a "/".
        {"C:\\a.exe /x,y", "C:\\a.exe /x"},
        {"C:\\a.exe,x /y", "C:\\a.exe"},
        {"\"C:\\Prog Files\\a.exe\" /s", "C:\\Prog Files\\a.exe"},
        {"/quiet", "/quiet"},
        {"\"C:\\Prog Files\\a.exe\"", "\"C:\\Prog Files\\a.exe\""},
        {" C:\\a.exe ", " C:\\a.exe "},
        {",x", ",x"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(foundation::RemoveArguments(c.commandLine), c.expected) << c.commandLine;
}

TEST(PathHelpers, GetNextTokenReadsAFileDialogList)
{
    std::string text("C:\\Folder\0a.txt\0b.txt\0\0", 24);
    EXPECT_EQ(foundation::GetNextToken(text, '\0'), "C:\\Folder");
    EXPECT_EQ(foundation::GetNextToken(text, '\0'), "a.txt");
    EXPECT_EQ(foundation::GetNextToken(text, '\0'), "b.txt");
    EXPECT_EQ(foundation::GetNextToken(text, '\0'), "");
}

TEST(PathHelpers, GetNextTokenEdges)
{
    struct Case {
        std::string text;
        char separator;
        std::string token;
        std::string rest;
    } cases[] = {
        {"|abc", '|', "", "abc"},
        {"a|b|", '|', "a", "b|"},
        // No separator at all: the whole text is the token and nothing is left.
        {"abc", '|', "abc", ""},
        {"", '|', "", ""},
        {std::string(40000, 'x'), '|', std::string(40000, 'x'), ""},
        {std::string(40000, 'x') + "|y", '|', std::string(40000, 'x'), "y"},
    };
    for (auto c : cases) {
        std::string text = c.text;
        EXPECT_EQ(foundation::GetNextToken(text, c.separator), c.token);
        EXPECT_EQ(text, c.rest);
    }
}

TEST(PathHelpers, GetNextTokenLoopEndsWithoutSeparators)
{
    std::string text = "no separators here";
    int tokens = 0;
    while (!foundation::GetNextToken(text, '\0').empty())
        ASSERT_LT(++tokens, 10);
    EXPECT_EQ(tokens, 1);
}

TEST(PathHelpers, GetStrFromPtrA)
{
    const char* text = "C:\\Windows\\Temp";
    EXPECT_EQ(foundation::GetStrFromPtrA(text), text);
    EXPECT_EQ(foundation::GetStrFromPtrA(""), "");
    EXPECT_EQ(foundation::GetStrFromPtrA(nullptr), "");
}

}  // namespace
