// A program folder of its own with an empty "Private Bin" and register, a
// folder of files to work on, and the scripted driver.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "support/Files.h"
#include "support/ProgramFixture.h"
#include "tools/FileHider.h"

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
};
