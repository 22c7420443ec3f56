/*
 * Checks the path and command-line text helpers by comparing their results with exact expected
 * strings. Helpers that map one string to another run through a shared table loop, while
 * GetNextToken has its own tests because it also shortens the text it is given. The system folder
 * helpers are compared with what the Windows API reports.
 */
#include <gtest/gtest.h>

#include "foundation/PathHelpers.h"

namespace {

// A text helper's cases: the text in, the result out.
struct TextCase {
    const char* text;
    const char* expected;
};

// Takes a plain function pointer, so a helper must have exactly this signature. The quotes in the
// failure message make leading and trailing spaces visible.
void ExpectEach(std::string (*helper)(const std::string&), std::initializer_list<TextCase> cases)
{
    for (const auto& c : cases)
        EXPECT_EQ(helper(c.text), c.expected) << '"' << c.text << '"';
}

TEST(PathHelpers, GetPathWithSlash)
{
    // Text of spaces alone gives an empty result, but spaces around a real path are kept, so
    // "C:\Dir " gains its backslash after the space.
    ExpectEach(foundation::GetPathWithSlash, {
        {"", ""},
        {"   ", ""},
        {"C:\\Windows", "C:\\Windows\\"},
        {"C:\\Windows\\", "C:\\Windows\\"},
        {"C:\\Dir ", "C:\\Dir \\"},
        {" C:\\Dir", " C:\\Dir\\"},
    });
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
    // Only a dot after the last backslash or colon counts, so "C:\Dir.d\File" has no extension. A
    // leading dot does count, and the result is in lower case.
    ExpectEach(foundation::GetFileExtension, {
        {"Setup.EXE", "exe"},
        {"archive.tar.gz", "gz"},
        {"C:\\Dir.d\\File", ""},
        {"C:\\Dir\\.profile", "profile"},
        {"README", ""},
        {"name.", ""},
        {"C:file", ""},
        {"C:.Ini", "ini"},
        {"", ""},
    });
}

TEST(PathHelpers, RemoveEnter)
{
    // The two ends lose different characters: quotes, spaces and carriage returns go from the
    // front, while quotes, spaces and line feeds go from the back.
    ExpectEach(foundation::RemoveEnter, {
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
    });
}

TEST(PathHelpers, RemoveArguments)
{
    // Without a comma, the text is cut at the "/", then loses the space before it and its quotes.
    // A separator at the very start cuts nothing, and text with no separator comes back unchanged,
    // quotes included.
    ExpectEach(foundation::RemoveArguments, {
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
    });
}

TEST(PathHelpers, GetNextTokenReadsAFileDialogList)
{
    // The length 24 counts the literal's own closing NUL: 10 + 6 + 6 bytes for the names with
    // their NULs, then two more.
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
        // GetNextToken removes the token and its separator from this string, so the remainder is
        // checked as well as the return value.
        std::string text = c.text;
        EXPECT_EQ(foundation::GetNextToken(text, c.separator), c.token);
        EXPECT_EQ(text, c.rest);
    }
}

TEST(PathHelpers, GetNextTokenLoopEndsWithoutSeparators)
{
    std::string text = "no separators here";
    int tokens = 0;
    // The first call takes the whole text and leaves it empty, so the second returns an empty
    // token and ends the loop. The limit of 10 stops the test if the text were never used up.
    while (!foundation::GetNextToken(text, '\0').empty())
        ASSERT_LT(++tokens, 10);
    EXPECT_EQ(tokens, 1);
}

TEST(PathHelpers, GetStrFromPtrA)
{
    const char* text = "C:\\Windows\\Temp";
    EXPECT_EQ(foundation::GetStrFromPtrA(text), text);
    EXPECT_EQ(foundation::GetStrFromPtrA(""), "");
    // A null pointer must give an empty string; constructing std::string straight from it would be
    // undefined.
    EXPECT_EQ(foundation::GetStrFromPtrA(nullptr), "");
}

}  // namespace
