/*
 * Checks how the options window fills its four boxes from stored texts, and how its apply image
 * writes them back and adds or removes the start-up entry in the registry. Loading reads the
 * store, a click on a box enables apply, and applying stores all four texts even if the entry then
 * cannot be changed, ending with one box for success or for an error. Closing without applying
 * drops the changes. The tests write under HKEY_LOCAL_MACHINE, so they need the rights for that.
 */
#include <gtest/gtest.h>

#include <windows.h>
#include <shellapi.h>

#include <optional>

#include "RunKeyLock.h"
#include "ShellFixture.h"
#include "foundation/Error.h"
#include "shell/windows/SettingsWindow.h"
#include "shell/StartupEntry.h"
#include "support/ScopedRegistryValue.h"

using namespace shell;

namespace {

// Each test starts with no start-up entry; the one there before comes back
// after.
struct OptionsWindow : ShellFixture {
    support::ScopedRegistryValue entry{HKEY_LOCAL_MACHINE, kRunKeyPath, StartupValueName()};

    OptionsWindow() { entry.Delete(); }

    // An absent entry gives nullopt, so it is not mistaken for an entry with an empty text.
    static std::optional<std::string> Entry()
    {
        std::string value;
        if (!support::ReadString(HKEY_LOCAL_MACHINE, kRunKeyPath, StartupValueName(), value))
            return std::nullopt;
        return value;
    }
};

// An absent key gives the default: on for three boxes, off for chkMinimizeToSysTray. A stored text
// checks its box only if it is exactly True, so true, 1 and a True with a leading blank all leave
// it unchecked.
TEST_F(OptionsWindow, StoredTextsFillTheBoxesOnlyExactTrueChecks)
{
    struct Case {
        const char* key;
        std::optional<std::string> stored;
        bool checked;
    } cases[] = {
        {"chkTakeBackup", std::nullopt, true},       {"chkRunAtStartup", std::nullopt, true},
        {"chkMinimizeToSysTray", std::nullopt, false}, {"chkBlockIPAds", std::nullopt, true},
        {"chkTakeBackup", "True", true},             {"chkMinimizeToSysTray", "True", true},
        {"chkTakeBackup", "true", false},            {"chkRunAtStartup", "1", false},
        {"chkBlockIPAds", "False", false},           {"chkBlockIPAds", " True", false},
        {"chkMinimizeToSysTray", "", false},
    };
    for (const auto& c : cases) {
        support::ScriptedDriver local;
        // The store is emptied for each case; otherwise a text from the case before could stand in
        // for a default.
        Clear();
        if (c.stored)
            Store("Options", c.key, *c.stored);
        FrmSettings& window = frmsettings();
        ui::CheckBox* boxes[] = {&window.chkTakeBackup, &window.chkRunAtStartup, &window.chkMinimizeToSysTray,
                                 &window.chkBlockIPAds};
        for (ui::CheckBox* box : boxes) {
            if (box->Name() == c.key) {
                EXPECT_EQ(box->Checked(), c.checked) << c.key << " " << c.stored.value_or("(absent)");
            }
        }
        EXPECT_FALSE(window.imgapply1.Enabled());
        EXPECT_TRUE(local.Boxes().empty());
    }
    // Opening the window writes nothing and makes no start-up entry.
    EXPECT_FALSE(Entry());
}

TEST_F(OptionsWindow, AnyClickOnABoxEnablesApplyEvenOneThatRestoresTheState)
{
    FrmSettings& window = frmsettings();
    ASSERT_FALSE(window.imgapply1.Enabled());
    window.imgapply1.UserMouseMove();
    EXPECT_FALSE(window.imgapply1.IsLit());
    window.chkBlockIPAds.UserClick();
    // The second click restores the stored state, yet apply stays enabled: it follows clicks and
    // compares nothing with the store.
    window.chkBlockIPAds.UserClick();
    EXPECT_TRUE(window.imgapply1.Enabled());
    window.imgapply1.UserMouseMove();
    EXPECT_TRUE(window.imgapply1.IsLit());
    EXPECT_EQ(window.MousePointer(), ui::kPointerCustom);
    window.UserMouseMove();
    EXPECT_FALSE(window.imgapply1.IsLit());
}

TEST_F(OptionsWindow, ApplyStoresEveryBoxAndTheStartUpEntry)
{
    // Each row differs in at least one box from what the row before stored, or for the first row
    // from the defaults, so SetValue makes a change that enables apply. In the first row that is
    // chkMinimizeToSysTray, which is off by default.
    struct Case {
        bool backup, run, minimize, ads;
    } cases[] = {
        {true, true, true, true},
        {false, false, false, false},
        {true, false, true, false},
        {false, true, false, true},
    };
    for (const auto& c : cases) {
        support::ScriptedDriver local;
        FrmSettings& window = frmsettings();
        window.chkTakeBackup.SetValue(c.backup ? ui::CheckBox::kChecked : ui::CheckBox::kUnchecked);
        window.chkRunAtStartup.SetValue(c.run ? ui::CheckBox::kChecked : ui::CheckBox::kUnchecked);
        window.chkMinimizeToSysTray.SetValue(c.minimize ? ui::CheckBox::kChecked : ui::CheckBox::kUnchecked);
        window.chkBlockIPAds.SetValue(c.ads ? ui::CheckBox::kChecked : ui::CheckBox::kUnchecked);
        // Twice: the same values and the same message each time.
        for (int twice = 0; twice < 2; ++twice)
            window.imgapply1.UserClick();
        auto text = [](bool on) { return on ? "True" : "False"; };
        EXPECT_EQ(Stored("Options", "chkTakeBackup"), text(c.backup));
        EXPECT_EQ(Stored("Options", "chkRunAtStartup"), text(c.run));
        EXPECT_EQ(Stored("Options", "chkMinimizeToSysTray"), text(c.minimize));
        EXPECT_EQ(Stored("Options", "chkBlockIPAds"), text(c.ads));
        // With run off, the second click finds no entry left to remove and must still succeed.
        EXPECT_EQ(Entry(), c.run ? std::optional<std::string>(StartupCommandLine()) : std::nullopt);
        ASSERT_EQ(local.Boxes().size(), 2u);
        for (const auto& box : local.Boxes()) {
            EXPECT_EQ(box.text, "Changes have been applied.");
            EXPECT_EQ(box.caption, "Vennacor Brindoll");
            EXPECT_EQ(box.Icon(), static_cast<UINT>(MB_ICONINFORMATION));
        }
        EXPECT_TRUE(window.Loaded());
        EXPECT_TRUE(window.imgapply1.Enabled());
    }
}

TEST_F(OptionsWindow, AStoredTextOtherThanTrueIsWrittenBackAsFalse)
{
    Store("Options", "chkTakeBackup", "true");
    // No box was clicked here, so apply is enabled by hand; the unchecked box that true gave is
    // then stored as False.
    frmsettings().imgapply1.SetEnabled(true);
    frmsettings().imgapply1.UserClick();
    EXPECT_EQ(Stored("Options", "chkTakeBackup"), "False");
}

TEST_F(OptionsWindow, AStartUpEntryThatCannotBeChangedIsReportedAfterEverySettingIsStored)
{
    struct Case {
        bool run;
        bool entryBefore;
        bool reported;
    } cases[] = {
        {true, false, true},    // cannot write it
        {false, true, true},    // cannot remove it
        {false, false, false},  // nothing to remove: done
    };
    for (const auto& c : cases) {
        support::ScriptedDriver local;
        Clear();
        entry.Delete();
        if (c.entryBefore) {
            ASSERT_EQ(WriteStartupEntry(), ERROR_SUCCESS);
        }
        FrmSettings& window = frmsettings();
        window.chkRunAtStartup.SetValue(c.run ? ui::CheckBox::kChecked : ui::CheckBox::kUnchecked);
        window.chkBlockIPAds.SetValue(ui::CheckBox::kUnchecked);
        {
            // The lock covers only the click, so that reading the entry afterwards and deleting it
            // for the next case are not hindered.
            RunKeyLock lock;
            window.imgapply1.UserClick();
        }
        EXPECT_EQ(Stored("Options", "chkRunAtStartup"), c.run ? "True" : "False");
        EXPECT_EQ(Stored("Options", "chkBlockIPAds"), "False");
        EXPECT_EQ(Entry().has_value(), c.entryBefore);
        // There is one box either way: an error takes the place of the success message. Code 5 is
        // the Windows error for denied access.
        ASSERT_EQ(local.Boxes().size(), 1u);
        if (c.reported) {
            EXPECT_EQ(local.Boxes()[0].caption, "Error: 5");
            EXPECT_EQ(local.Boxes()[0].text, "The following error occured:\r\r" + foundation::SystemMessage(5));
            EXPECT_EQ(local.Boxes()[0].Icon(), static_cast<UINT>(MB_ICONSTOP));
        } else {
            EXPECT_EQ(local.Boxes()[0].text, "Changes have been applied.");
        }
    }
}

TEST_F(OptionsWindow, AProgramFolderWithBlanksGivesAQuotedPathNamingTheProgram)
{
    foundation::ScopedProgramFolder blanks("C:\\Program Files\\Vennacor  Brindoll 1.4");
    std::string line = StartupCommandLine();
    EXPECT_EQ(line, "\"C:\\Program Files\\Vennacor  Brindoll 1.4\\" + StartupValueName() + ".exe\" Quick");
    int count = 0;
    std::wstring wide(line.begin(), line.end());
    // Windows splits a command line at blanks outside quotation marks. Quoted, the path stays one
    // argument beside Quick; unquoted, it would break after C:\Program.
    LPWSTR* args = CommandLineToArgvW(wide.c_str(), &count);
    ASSERT_EQ(count, 2);
    std::wstring program = args[0], word = args[1];
    LocalFree(args);
    EXPECT_EQ(std::string(program.begin(), program.end()),
              "C:\\Program Files\\Vennacor  Brindoll 1.4\\" + StartupValueName() + ".exe");
    EXPECT_EQ(word, L"Quick");

    // The start-up box is on by default and is not touched; applying writes its entry all the
    // same, once a click on another box has enabled apply.
    ASSERT_TRUE(frmsettings().chkRunAtStartup.Checked());
    frmsettings().chkBlockIPAds.UserClick();
    frmsettings().imgapply1.UserClick();
    EXPECT_EQ(Entry(), line);
}

TEST_F(OptionsWindow, CloseDropsWhatWasNotApplied)
{
    frmsettings().chkMinimizeToSysTray.SetValue(ui::CheckBox::kChecked);
    frmsettings().imgexit.UserClick();
    EXPECT_FALSE(ui::LoadedInstance<FrmSettings>());
    EXPECT_EQ(Stored("Options", "chkMinimizeToSysTray"), "(absent)");
    EXPECT_TRUE(driver.Boxes().empty());
    // This call loads a new window from the store, where the key is still absent, so the box shows
    // its default.
    EXPECT_FALSE(frmsettings().chkMinimizeToSysTray.Checked());
}

}  // namespace
