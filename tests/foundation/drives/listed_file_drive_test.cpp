// A walked file on a folder that a drive letter maps: Wine gives it by that
// letter, not by the walk's start's.
#include <gtest/gtest.h>

#include <windows.h>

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

}  // namespace
