/*
 * Checks how the target path is read from shortcut files, through the one-call function and
 * through a reader reused for many files. The shortcuts are written with the shell's own COM
 * objects, so the expected paths come from real files. A missing file or a shortcut without a path
 * gives an empty text, while a file that is no shortcut raises.
 */
#include <gtest/gtest.h>

#include <windows.h>
#include <shlobj.h>

#include "foundation/Error.h"
#include "foundation/Handles.h"
#include "foundation/Shortcut.h"
#include "support/Files.h"

using foundation::ComPtr;

namespace {

// Saves a shortcut file; an empty target leaves the shortcut without a path.
void SaveShortcut(const std::string& file, const std::string& target)
{
    // Has to be declared before the COM pointers: they are released in reverse order, and that
    // must happen while COM is still initialized.
    foundation::ComScope com;
    ComPtr<IShellLinkA> link;
    ASSERT_EQ(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA, link.put_void()),
              S_OK);
    if (!target.empty())
        ASSERT_TRUE(SUCCEEDED(link->SetPath(target.c_str())));
    else
        ASSERT_EQ(link->SetDescription("no target"), S_OK);
    ComPtr<IPersistFile> persist;
    // Asks the same object for its file interface, so Save writes the path or description set
    // above.
    ASSERT_EQ(link->QueryInterface(IID_IPersistFile, persist.put_void()), S_OK);
    std::wstring wide(file.begin(), file.end());
    ASSERT_EQ(persist->Save(wide.c_str(), TRUE), S_OK);
}

TEST(ShortcutTargetPath, GivesTheStoredTargetWithoutResolvingIt)
{
    support::TempFolder folder;
    support::WriteFile(folder / "present.txt", "x");
    support::WriteFile(folder / "gone.txt", "x");
    SaveShortcut(folder / "present.lnk", folder / "present.txt");
    SaveShortcut(folder / "gone.lnk", folder / "gone.txt");
    SaveShortcut(folder / "none.lnk", "");
    // The target is there while its shortcut is saved and goes only now, so the expected path can
    // come from nowhere but the shortcut file.
    support::RemoveTree(folder / "gone.txt");

    struct Case {
        std::string shortcut;
        std::string target;
    } cases[] = {
        {folder / "present.lnk", folder / "present.txt"},
        {folder / "gone.lnk", folder / "gone.txt"},
        {folder / "none.lnk", ""},
        {folder / "missing.lnk", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(foundation::ShortcutTargetPath(c.shortcut), c.target) << c.shortcut;
}

// One reader over many files in a row gives each its own target: nothing of
// the last shortcut is left over for a file that is no shortcut, a shortcut
// without a path or a file that is not there.
TEST(ShortcutReader, ReadsEachShortcutsOwnTargetInARow)
{
    support::TempFolder folder;
    support::WriteFile(folder / "one.txt", "x");
    support::WriteFile(folder / "two.txt", "x");
    support::WriteFile(folder / "fake.lnk", "this is no shortcut");
    SaveShortcut(folder / "one.lnk", folder / "one.txt");
    SaveShortcut(folder / "two.lnk", folder / "two.txt");
    SaveShortcut(folder / "none.lnk", "");

    // The order matters: "none.lnk" follows a good shortcut and then a failing one, and a good one
    // follows each kind of failure. A reader that kept its old path would give "one.txt" for the
    // second row instead of "".
    struct Case {
        std::string shortcut;
        std::string target;  // "!" for a file that raises
    } cases[] = {
        {folder / "one.lnk", folder / "one.txt"},   {folder / "none.lnk", ""},
        {folder / "two.lnk", folder / "two.txt"},   {folder / "fake.lnk", "!"},
        {folder / "none.lnk", ""},                  {folder / "one.lnk", folder / "one.txt"},
        {folder / "fake.lnk", "!"},                 {folder / "two.lnk", folder / "two.txt"},
        {folder / "missing.lnk", ""},               {folder / "one.lnk", folder / "one.txt"},
    };
    foundation::ShortcutReader reader;
    for (const auto& c : cases) {
        // The reader has to stay usable after it raises, as the next rows go on with the same
        // object.
        if (c.target == "!")
            EXPECT_THROW(reader.TargetPath(c.shortcut), foundation::Error) << c.shortcut;
        else
            EXPECT_EQ(reader.TargetPath(c.shortcut), c.target) << c.shortcut;
    }
}

TEST(ShortcutTargetPath, AFileThatIsNoShortcutRaises)
{
    support::TempFolder folder;
    support::WriteFile(folder / "fake.lnk", "this is no shortcut");
    // The file exists but its content cannot be loaded, which is kept apart from a missing file:
    // that one gives "".
    EXPECT_THROW(foundation::ShortcutTargetPath(folder / "fake.lnk"), foundation::Error);
}

}  // namespace
