// A walked file on a folder that a drive letter maps: Wine gives it by that
// letter, not by the walk's start's.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "foundation/ListedFile.h"
#include "support/Drives.h"
#include "support/Files.h"
#include "support/Links.h"

namespace {

using Kind = foundation::ListedFile::Kind;

// Wine gives a file by the letter of a drive that maps a folder above it
// (here D:, made inside the start's tree): such a file is still where its
// walk listed it, unless a folder below the start is a link.
TEST(WalkedFileOnAMappedFolder, IsListedUnlessAFolderBelowTheStartIsALink)
{
    support::ScopedDrive d('D');
    support::TempFolder outside;
    support::MakeFolder(d.Folder() + "\\sub");
    support::WriteFile(d.Folder() + "\\sub\\x.txt", "listed");
    support::MakeFolder(outside / "sub");
    support::WriteFile(outside / "sub\\x.txt", "outside");
    const std::string path = d.Folder() + "\\sub\\x.txt";
    // Wine looks at its drives again once a second has passed.
    Sleep(1100);
    ASSERT_EQ(foundation::FinalPathOf(path).substr(0, 3), "D:\\");
    for (bool swapped : {false, true}) {
        if (swapped)
            support::SwapFolderForLink(d.Folder() + "\\sub", outside / "sub");
        foundation::WalkStarts starts;
        foundation::ListedFile file(path, starts, 0, 0);
        EXPECT_EQ(file.What(), swapped ? Kind::Elsewhere : Kind::Listed) << swapped;
    }
    EXPECT_EQ(support::ReadFile(outside / "sub\\x.txt"), "outside");
}

// A file made new where its path says, in a folder that another letter
// names: Wine gives it by that letter (D: for D:'s folder by its path on C:;
// D: too on E:, both letters mapping one folder). It is Listed all the same,
// unless a folder below the root is a link: then nothing is left where the
// link leads.
TEST(CreatedFileOnAMappedFolder, IsListedUnlessAFolderBelowTheRootIsALink)
{
    support::ScopedDrive d('D');
    support::ScopedDrive e('E', d);
    support::TempFolder outside;
    support::MakeFolder(d.Folder() + "\\sub");
    support::MakeFolder(outside / "sub");
    const struct {
        const char* what;
        std::string folder;
    } cases[] = {
        {"its path on C:", d.Folder() + "\\sub\\"},
        {"the first letter", d.Root() + "sub\\"},
        {"the second letter", e.Root() + "sub\\"},
    };
    for (bool swapped : {false, true}) {
        if (swapped)
            support::SwapFolderForLink(d.Folder() + "\\sub", outside / "sub");
        for (const auto& c : cases) {
            foundation::ListedFile made = foundation::ListedFile::CreateNew(c.folder + "new.txt", GENERIC_WRITE);
            EXPECT_EQ(made.What(), swapped ? Kind::Elsewhere : Kind::Listed) << c.what << (swapped ? ", swapped" : "");
            if (made.Listed()) {
                EXPECT_EQ(made.Place(), "D:\\sub\\new.txt") << c.what;
                EXPECT_TRUE(made.StillListed()) << c.what;
                EXPECT_TRUE(made.Delete()) << c.what;
            }
            EXPECT_FALSE(support::Exists(d.Folder() + "\\sub\\new.txt")) << c.what;
        }
    }
    EXPECT_EQ(support::NamesIn(outside / "sub"), std::vector<std::string>{});
}

}  // namespace
