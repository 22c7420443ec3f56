// A program folder of its own with an empty "Private Bin" and register, a
// folder of files to work on, and the scripted driver.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "support/Files.h"
#include "support/Links.h"
#include "support/ProgramFixture.h"
#include "tools/FileHider.h"
#include "ui/ListView.h"

struct ToolsFixture : ::testing::Test, support::ProgramFixture {
    support::TempFolder files;

    ToolsFixture()
    {
        support::MakeFolder(tools::PrivateBin());
        support::WriteFile(tools::HiddenRegister(), "");
    }

    // Writes a file of `contents` in the work folder and returns its path.
    std::string File(const std::string& name, const std::string& contents = "data")
    {
        std::string path = files / name;
        support::WriteFile(path, contents);
        return path;
    }

    std::string Hidden(const std::string& name) const { return tools::PrivateBin() + "\\" + name; }

    // Drops the work folder's sub\x.txt ("listed") on `list`, then swaps the
    // folder sub for a link to outside\sub, which holds an x.txt of its own
    // ("outside"), as someone may before the click that acts on the row.
    // Returns the listed path.
    std::string DropThenSwapFolder(ui::ListView& list)
    {
        support::MakeFolder(outside / "sub");
        support::WriteFile(outside / "sub\\x.txt", "outside");
        support::MakeFolder(files / "sub");
        const std::string listed = File("sub\\x.txt", "listed");
        list.UserDropFiles({listed});
        support::SwapFolderForLink(files / "sub", outside / "sub");
        return listed;
    }
    support::TempFolder outside;  // what DropThenSwapFolder's link leads to
};
