// Each test starts with no product key, a program folder of its own, a fresh
// tray object that keeps its icon from the shell (a window kept in its state
// only has no handle to own one), the program-wide pointer at 0, windows kept
// in their state only, and the program's ending counted instead of done.
#pragma once

#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "foundation/Settings.h"
#include "foundation/Tray.h"
#include "support/ErrorLog.h"
#include "support/ProgramFixture.h"
#include "support/RegistrySandbox.h"
#include "ui/Pointer.h"
#include "ui/ProgramEnd.h"

struct ShellFixture : ::testing::Test, support::ProgramFixture {
    std::string product = foundation::ProductKeyPath();
    ui::ScopedProgramEnd ending;

    ShellFixture() { Clear(); }
    ~ShellFixture() override { Clear(); }

    void Clear()
    {
        support::DeleteTree(HKEY_CURRENT_USER, product);
        FreshTray();
        ui::SetScreenMousePointer(ui::kPointerDefault);
    }

    static BOOL WINAPI NoShell(DWORD, PNOTIFYICONDATAA) { return TRUE; }
    static void FreshTray()
    {
        foundation::objTray.reset();
        *foundation::objTray = foundation::clsTray(NoShell);
    }

    void Store(const std::string& section, const std::string& key, const std::string& text) const
    {
        foundation::SaveSetting(section, key, text);
    }

    std::string Stored(const std::string& section, const std::string& key) const
    {
        std::string value = "(absent)";
        support::ReadString(HKEY_CURRENT_USER, product + "\\" + section, key, value);
        return value;
    }

    std::vector<std::string> Log() const
    {
        return support::ErrorLogLines(programFolder.Path());
    }
};
