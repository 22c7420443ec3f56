// The history cleaner opened in a prefix with C: (fixed), a CD-ROM drive D:
// and a second disk E: (and Z:, a network drive), its special folders in
// the test's fixtures and its program folder holding vesk.dll.
#pragma once

#include <gtest/gtest.h>

#include "CleanerTesting.h"
#include "cleaner/JunkTable.h"
#include "cleaner/windows/HistoryCleanerWindow.h"
#include "support/Drives.h"
#include "support/ProgramFixture.h"

struct HistoryCleanerFixture : ::testing::Test, support::ProgramFixture {
    support::TempFolder fixtures;
    const std::string temp = fixtures / "Temp";
    const std::string recent = fixtures / "Recent";
    const std::string cache = fixtures / "Cache";
    const std::string cookies = fixtures / "Cookies";
    support::ScopedDrive d{'D', support::DriveKind::CdRom};
    support::ScopedDrive e{'E'};
    std::unique_ptr<cleanertest::SpecialFolders> special;

    HistoryCleanerFixture()
    {
        cleanertest::CopyVesk(programFolder.Path());
        for (const auto& folder : {temp, recent, cache, cookies})
            support::MakeFolder(folder);
        special = std::make_unique<cleanertest::SpecialFolders>(temp + "\\", recent, cache, cookies);
    }

    cleaner::FrmFilesDelete& Window() { return cleaner::frmfilesdelete(); }

    // The window with only drive E: ticked and no special folder.
    cleaner::FrmFilesDelete& WindowSearchingE()
    {
        cleaner::FrmFilesDelete& window = Window();
        window.Check3.ForEach([](int, ui::CheckBox& box) { box.SetValue(ui::CheckBox::kUnchecked); });
        window.Check3(2).SetValue(ui::CheckBox::kChecked);
        window.Check2.ForEach([](int, ui::CheckBox& box) { box.SetValue(ui::CheckBox::kUnchecked); });
        return window;
    }
};
