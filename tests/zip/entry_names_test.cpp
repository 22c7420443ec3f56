// How a full path names its entry, and which entry names stand for a path
// the reader may write to.
#include <gtest/gtest.h>

#include <string>

#include "zip/ZipEntryNames.h"

using zip::EntryNameForPath;
using zip::PathForEntryName;

namespace {

// Checks both directions: the path gives the name, and the name gives back the path in its normal
// form.
TEST(ZipEntryNames, AFullPathIsNamedWithItsDriveLetterFirst)
{
    struct Case {
        std::string path, name;
    } cases[] = {
        {"C:\\Users\\x\\Desktop\\a.lnk", "C/Users/x/Desktop/a.lnk"},
        {"c:\\users\\x\\a.lnk", "C/users/x/a.lnk"},
        {"D:/Games/Old Game.lnk", "D/Games/Old Game.lnk"},
        {"E:\\Program Files (x86)\\My App 2.0\\run me.lnk", "E/Program Files (x86)/My App 2.0/run me.lnk"},
        {"C:\\.hidden\\a..b.lnk", "C/.hidden/a..b.lnk"},
        {"C:\\top.lnk", "C/top.lnk"},
    };
    for (const auto& c : cases) {
        std::string why;
        EXPECT_EQ(EntryNameForPath(c.path, &why), c.name) << c.path << ": " << why;
        // The way back is not always the text that went in: the drive letter comes back as a
        // capital and slashes as backslashes, so "D:/Games/Old Game.lnk" returns as "D:\Games\Old
        // Game.lnk". The case of the other letters is kept.
        std::string back = c.path;
        back[0] = static_cast<char>(toupper(back[0]));
        for (char& ch : back)
            if (ch == '/')
                ch = '\\';
        EXPECT_EQ(PathForEntryName(c.name), back) << c.name;
    }
}

TEST(ZipEntryNames, AnythingButAPlainFullPathHasNoName)
{
    // In turn: paths without both a drive letter and a root, network and device prefixes, dot and
    // empty segments, a stream suffix, a trailing dot or space, device names with or without an
    // extension, a wildcard, a control character, and a path of 303 characters.
    const std::string refused[] = {
        "",
        "a.lnk",
        "Users\\a.lnk",
        "\\Users\\a.lnk",
        "C:",
        "C:\\",
        "C:a.lnk",
        "1:\\a.lnk",
        "\\\\server\\share\\a.lnk",
        "//server/share/a.lnk",
        "\\\\?\\C:\\a.lnk",
        "\\\\.\\C:\\a.lnk",
        "C:\\x\\..\\a.lnk",
        "C:\\x\\.\\a.lnk",
        "C:\\x\\\\a.lnk",
        "C:\\x\\",
        "C:\\x\\a.lnk:stream",
        "C:\\x\\a.lnk.",
        "C:\\x\\a.lnk ",
        "C:\\x\\CON",
        "C:\\x\\nul.txt",
        "C:\\x\\com1.lnk",
        "C:\\x\\a*.lnk",
        "C:\\x\\a\tb.lnk",
        "C:\\" + std::string(300, 'a'),
    };
    for (const std::string& path : refused) {
        // Declared inside the loop so that a reason left by one path cannot satisfy the check for
        // the next.
        std::string why;
        EXPECT_EQ(EntryNameForPath(path, &why), "") << path;
        EXPECT_NE(why, "") << path;
    }
}

TEST(ZipEntryNames, OnlyANameThatStandsForAPlainFullPathIsWrittenTo)
{
    // Backslashes are refused even where they would work as separators, so "C\x.lnk" stands for no
    // path although "C/x.lnk" would. The first segment must be a single drive letter, which rules
    // out "CD/x.lnk" and "C:/x.lnk".
    const std::string refused[] = {
        "",
        "C",
        "C/",
        "/C/x.lnk",
        "/etc/passwd",
        "C:/x.lnk",
        "C:\\x.lnk",
        "C/../Windows/x.lnk",
        "C/x/../../y.lnk",
        "../x.lnk",
        "//server/share/x.lnk",
        "\\\\server\\share\\x.lnk",
        "C/x\\..\\y.lnk",
        "C\\x.lnk",
        "CD/x.lnk",
        "C/x/y/",
        "C/x//y.lnk",
        "C/x/a.lnk:evil",
        "C/x/CON",
        "C/x/aux.lnk",
        "C/./x.lnk",
        "C/x/...",
        "C/x/a\nb.lnk",
        "C/" + std::string(300, 'a'),
    };
    for (const std::string& name : refused) {
        std::string why;
        // An empty string is the refusal, and it must come with a reason in `why`.
        EXPECT_EQ(PathForEntryName(name, &why), "") << name;
        EXPECT_NE(why, "") << name;
    }
}

}  // namespace
