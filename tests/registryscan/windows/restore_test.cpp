// The restore in the scan window's two steps, and a repair undone through
// the backup window.
#include <gtest/gtest.h>

#include <optional>

#include "ScanWindowFixture.h"
#include "registryscan/BackupFile.h"
#include "registryscan/BackupName.h"
#include "registryscan/ScanState.h"
#include "registryscan/Sections.h"
#include "registryscan/windows/BackupWindow.h"

using namespace registryscan;

namespace scanwindows {
namespace {

using Names = std::vector<std::string>;

// Drives a restore the way a user does: the file is picked in the backup window, then the scan
// window's two buttons are clicked in turn, CMDRESTORE to read the file into the problem list and
// cmdrestorenow to write it to the registry. Tests write a backup first, hand it over with
// ShowForRestoreOf, use Visible to see which step is on offer, and read the outcome back from keys
// under the sandbox.
class Restore : public ScanWindowTest {
protected:
    // The backup window's Restore of the file at `path`.
    FrmScan& ShowForRestoreOf(const std::string& path)
    {
        // The handler has to be in place before OpenBackupWindow, since it plays the user's part
        // while the modal window is up. Rows are matched by full path, so the position of the
        // backup in the list does not matter.
        driver.OnModal([&](ui::Form&) {
            FrmRestoreBackup& backups = frmrestorebackup();
            for (int row = 0; row < backups.lvwBackups.Count(); ++row)
                if (backups.lvwBackups.SubItem(row, kBackupPath) == path)
                    backups.lvwBackups.UserSelect(row);
            Click(backups.imgrestore);
        });
        OpenBackupWindow();
        // EXPECT, not ASSERT: a fatal gtest assertion needs a function returning void, and this
        // one returns a reference. The scan window must be loaded by now, as Loaded() is
        // dereferenced next.
        EXPECT_EQ(RestoreFilePath, path);
        return *Loaded();
    }
    Names Visible(FrmScan& w)
    {
        Names names;
        // Names come out in the order of this list, so an expected value must keep the same order.
        // Controls outside these six are not reported.
        for (ui::Control* c :
             std::initializer_list<ui::Control*>{&w.views.framain, &w.views.picScanning, &w.lblTotalErrors,
                                                 &w.lblStatusOfActionTaken, &w.CMDRESTORE, &w.cmdrestorenow})
            if (c->Visible())
                names.push_back(c->Name());
        return names;
    }
    static std::string RegSz(const std::string& text)
    {
        // Same form as ReadRaw gives: type number, colon, raw data with its terminator. REG_SZ is
        // 1, so "x" becomes "1:x" plus a NUL. The NUL is added as a counted string because
        // appending the literal "\0" would append nothing.
        return std::to_string(REG_SZ) + ":" + text + std::string(1, '\0');
    }
    std::string Row(const std::string& name, const std::string& keyValue) const
    {
        return name + "=" + keyValue;
    }

    support::RegistrySandbox sandbox;  // under HKEY_CURRENT_USER
};

// A backup of six keys per section comes back by the old rule: the text as a
// string value; "(Default)" with "(value not set)" deletes the default.
TEST_F(Restore, AnOldBackupIsReadBackThenWrittenBackAsText)
{
    // The default value must exist beforehand; otherwise finding it absent at the end would not
    // prove that the restore deleted it.
    sandbox.SetString("k", "", "was here");
    // The first field is the root key as a signed 32-bit number: 0x80000001, HKEY_CURRENT_USER,
    // reads as -2147483647.
    std::string path = WriteBackup("Vennacor BrindollBK2.bkp", "t",
                                   {
                                       {"-2147483647", "Path", "C:\\gone.exe", kApplicationPaths, sandbox / "k",
                                        "HKEY_CURRENT_USER"},
                                       {"-2147483647", "(Default)", "(value not set)", kRegistryIntegrity,
                                        sandbox / "k", "HKEY_CURRENT_USER"},
                                   });
    FrmScan& w = ShowForRestoreOf(path);
    EXPECT_EQ(Visible(w), (Names{"framain", "picScanning", "CMDRESTORE"}));

    Click(w.CMDRESTORE);

    // One row per record, in file order, so row 1 is the second record.
    EXPECT_EQ(w.lvwErrors.Count(), 2);
    EXPECT_EQ(w.lvwErrors.SubItem(1, kProblemKeyName), "(Default)");
    EXPECT_EQ(w.lblterrors.Caption(), "System Problems: 2,  Click Restore Now to Restore");
    // The first step hides the loading image and its own button, which leaves the second step as
    // the one way forward.
    EXPECT_EQ(Visible(w), Names{"cmdrestorenow"});
    EXPECT_TRUE(w.cmdrestorenow.Enabled());
    EXPECT_TRUE(driver.Boxes().empty());

    Click(w.cmdrestorenow);

    EXPECT_EQ(ReadRaw(HKEY_CURRENT_USER, sandbox / "k", "Path"),
              std::to_string(REG_SZ) + ":C:\\gone.exe" + std::string(1, '\0'));
    EXPECT_EQ(ReadRaw(HKEY_CURRENT_USER, sandbox / "k", ""), "<absent>");
    // ASSERT stops the test here if no box was shown, because the next lines index the first one.
    ASSERT_EQ(driver.Boxes().size(), 1u);
    EXPECT_EQ(driver.Boxes()[0].text, "Restore completed successfully.");
    EXPECT_EQ(driver.Boxes()[0].caption, "Vennacor Brindoll");
    EXPECT_EQ(driver.Boxes()[0].Icon(), static_cast<UINT>(MB_ICONINFORMATION));
    // The second step ends by unloading the window, so w is not used past this point. The backup
    // file stays on disk and stays the chosen one.
    EXPECT_EQ(Loaded(), nullptr);
    EXPECT_TRUE(support::Exists(path));
    EXPECT_EQ(RestoreFilePath, path);
}

TEST_F(Restore, ABackupWithoutRecordsSaysSoAndOffersNeitherStep)
{
    std::string path = WriteBackup("Vennacor BrindollBK3.bkp", "t", {});
    FrmScan& w = ShowForRestoreOf(path);

    Click(w.CMDRESTORE);

    ASSERT_EQ(driver.Boxes().size(), 1u);
    EXPECT_EQ(driver.Boxes()[0].text, "No record has been found in the restore file " + path + ".");
    EXPECT_EQ(driver.Boxes()[0].Icon(), static_cast<UINT>(MB_ICONINFORMATION));
    // Both buttons are hidden, yet the window stays loaded, unlike after a completed restore.
    EXPECT_EQ(Visible(w), Names{"framain"});
    EXPECT_TRUE(w.Loaded());
}

TEST_F(Restore, WithoutAChosenFileTheFirstStepDoesNothing)
{
    FrmScan& w = Window();
    // Calling ShowForRestore directly goes round the backup window, so this test hands over no
    // file. The button must then stay visible and no box may appear.
    w.ShowForRestore();
    Click(w.CMDRESTORE);
    EXPECT_TRUE(w.CMDRESTORE.Visible());
    EXPECT_TRUE(driver.Boxes().empty());
}

// A row whose root the scan never walks is refused, counted and logged.
TEST_F(Restore, ItemsThatDoNotComeBackAreCounted)
{
    // The second record's root, -2147483645, is 0x80000003, HKEY_USERS. The first step drops it,
    // which leaves 1 row for 2 records, but the closing message must still say "1 of 2": the
    // refusal is carried over from the first step to the second.
    std::string path = WriteBackup("Vennacor BrindollBK4.bkp", "t",
                                   {
                                       {"-2147483647", "Path", "C:\\gone.exe", kApplicationPaths, sandbox / "k",
                                        "HKEY_CURRENT_USER"},
                                       {"-2147483645", "Path", "C:\\gone.exe", kApplicationPaths, ".DEFAULT\\x",
                                        "HKEY_USERS"},
                                   });
    FrmScan& w = ShowForRestoreOf(path);
    Click(w.CMDRESTORE);
    EXPECT_EQ(w.lvwErrors.Count(), 1);
    Click(w.cmdrestorenow);

    ASSERT_EQ(driver.Boxes().size(), 1u);
    // Only the first line of the message is compared. Without a '\r', find returns npos and substr
    // yields the whole text.
    EXPECT_EQ(driver.Boxes()[0].text.substr(0, driver.Boxes()[0].text.find('\r')),
              "Restore completed with errors: 1 of 2 items could not be restored.");
    EXPECT_EQ(driver.Boxes()[0].Icon(), static_cast<UINT>(MB_ICONEXCLAMATION));
    EXPECT_FALSE(LoggedTexts().empty());
    EXPECT_EQ(Loaded(), nullptr);
}

// A second hand-over starts the restore afresh, after the first step or
// after the second: the window shows only the loading image, and the steps
// read and write the second backup alone.
TEST_F(Restore, ASecondHandOverRestoresTheSecondBackup)
{
    // All rows go to the same key and differ by value name, so the names found there at the end
    // tell which backup was written.
    auto rowOf = [&](const char* name, const char* data) {
        return std::vector<std::string>{"-2147483647", name, data, kApplicationPaths, sandbox / "k",
                                        "HKEY_CURRENT_USER"};
    };
    struct Case {
        const char* name;
        bool firstRestored;  // the first backup's second step ran
    } cases[] = {{"after step 1", false}, {"after step 2", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each pass gets its own file names, ending in 61 and 71, then 62 and 72, so the second
        // pass does not reuse the files of the first.
        std::string tag = c.firstRestored ? "2" : "1";
        std::string first = WriteBackup("Vennacor BrindollBK6" + tag + ".bkp", "t",
                                        {rowOf("First", "1"), rowOf("Also", "1")});
        std::string second = WriteBackup("Vennacor BrindollBK7" + tag + ".bkp", "t", {rowOf("Second", "2")});
        FrmScan& w = ShowForRestoreOf(first);
        Click(w.CMDRESTORE);
        ASSERT_EQ(w.lvwErrors.Count(), 2);
        if (c.firstRestored)
            Click(w.cmdrestorenow);
        // In the second pass the first backup has already been written. Clearing the key makes a
        // later "First" or "Also" the work of the second restore alone. In the first pass there
        // may be nothing to delete, so the result is ignored.
        RegDeleteTreeA(HKEY_CURRENT_USER, (sandbox / "k").c_str());
        // Boxes pile up over both passes, so the count is taken after the first backup's own box,
        // and exactly one more is expected.
        size_t boxes = driver.Boxes().size();

        FrmScan& again = ShowForRestoreOf(second);
        EXPECT_EQ(again.lvwErrors.Count(), 0);
        EXPECT_TRUE(again.views.TreeView1.Roots().empty());
        EXPECT_EQ(again.lblterrors.Caption(), "");
        EXPECT_EQ(Visible(again), (Names{"framain", "picScanning", "CMDRESTORE"}));
        Click(again.CMDRESTORE);
        // The backups hold 2 and 1 records, so rows left over from the first would show up as a
        // count other than 1.
        ASSERT_EQ(again.lvwErrors.Count(), 1);
        EXPECT_EQ(again.lblterrors.Caption(), "System Problems: 1,  Click Restore Now to Restore");
        Click(again.cmdrestorenow);

        EXPECT_EQ(ReadRaw(HKEY_CURRENT_USER, sandbox / "k", "Second"), std::to_string(REG_SZ) + ":2" + '\0');
        EXPECT_EQ(ReadRaw(HKEY_CURRENT_USER, sandbox / "k", "First"), "<absent>");
        EXPECT_EQ(ReadRaw(HKEY_CURRENT_USER, sandbox / "k", "Also"), "<absent>");
        ASSERT_EQ(driver.Boxes().size(), boxes + 1);
        EXPECT_EQ(driver.Boxes().back().text.substr(0, driver.Boxes().back().text.find('\r')),
                  "Restore completed successfully.");
        EXPECT_EQ(Loaded(), nullptr);
    }
}

// Scan, repair with a backup, then the backup window's Restore and the two
// steps: the values come back exactly.
TEST_F(Restore, ARepairIsUndoneThroughTheBackupWindow)
{
    std::string first = DeadAppPath("brindoll-undo-1.exe");
    std::string second = DeadAppPath("brindoll-undo-2.exe");
    auto value = [](const char* program) {
        return ReadRaw(HKEY_LOCAL_MACHINE, std::string(kAppPaths) + "\\" + program, "");
    };
    // Both raw values, types and terminators included, are joined into one string, so a single
    // comparison covers an exact return.
    std::string before = value("brindoll-undo-1.exe") + value("brindoll-undo-2.exe");
    ScanOnly({kApplicationPaths});
    RunRegistryScan();
    TickOnly({first, second});
    ClickRepair();
    // Proves that the repair changed something; without it the comparison at the end could pass
    // with nothing repaired or restored.
    ASSERT_NE(value("brindoll-undo-1.exe") + value("brindoll-undo-2.exe"), before);
    Names files = ProgramFiles();
    ASSERT_EQ(files.size(), 1u);

    FrmScan& w = ShowForRestoreOf(programFolder / files[0]);
    Click(w.CMDRESTORE);
    EXPECT_EQ(w.lvwErrors.Count(), 2);
    Click(w.cmdrestorenow);

    EXPECT_EQ(value("brindoll-undo-1.exe") + value("brindoll-undo-2.exe"), before);
    EXPECT_EQ(driver.Boxes().back().text, "Restore completed successfully.");
    EXPECT_TRUE(LoggedTexts().empty());
}

// A record "absent" says the value was gone when the repair ran, which
// therefore removed nothing: the restore deletes nothing either, whatever
// stands there now. A default value is the one the repair did change (it
// blanks it): that blank alone is deleted.
TEST_F(Restore, AnAbsentRecordPutsNothingBackAndDeletesOnlyTheRepairsBlank)
{
    struct Case {
        const char* key;
        const char* name;  // "" for the default value
        std::optional<std::string> now;  // set before the restore
        std::string after;
    } cases[] = {
        {"named, set again since", "Gone", "set again", RegSz("set again")},
        {"named, still gone", "Never", std::nullopt, "<absent>"},
        {"default, the repair's blank", "", "", "<absent>"},
        {"default, set since", "", "set since", RegSz("set since")},
        {"default, key gone", "", std::nullopt, "<absent>"},
    };
    std::string path = BackupBaseName(programFolder.Path(), kMarkerRegistry, "7") + ".bkp";
    {
        // The inner block ends the writer's life before the backup window opens the file. The
        // records are written by hand here because each needs an ExactState next to its text
        // fields.
        BackupFileWriter writer;
        writer.Create(path, "t");
        int number = 0;
        for (const Case& c : cases) {
            // The default value goes by two names: "(Default)" in the text fields and "" in the
            // ExactState.
            std::string keyName = *c.name ? c.name : "(Default)";
            writer.Append({++number,
                           {"-2147483647", keyName, "C:\\gone.exe", kApplicationPaths, sandbox / c.key,
                            "HKEY_CURRENT_USER"},
                           ExactState{.kind = ExactState::Kind::Absent, .name = c.name, .type = 0, .data = {}}});
            // The optional is tested, not its text: the third case holds "" and so writes an empty
            // default value, while std::nullopt writes nothing.
            if (c.now)
                sandbox.SetString(c.key, c.name, *c.now);
        }
        writer.Flush();
    }
    FrmScan& w = ShowForRestoreOf(path);
    Click(w.CMDRESTORE);
    ASSERT_EQ(w.lvwErrors.Count(), 5);
    Click(w.cmdrestorenow);

    for (const Case& c : cases)
        EXPECT_EQ(ReadRaw(HKEY_CURRENT_USER, sandbox / c.key, c.name), c.after) << c.key;
    // Checked apart from the value, since "<absent>" is also what an existing key without that
    // value gives. The restore must not create a key merely to find nothing to delete in it.
    EXPECT_FALSE(support::KeyExists(HKEY_CURRENT_USER, sandbox / "default, key gone"));
    ASSERT_EQ(driver.Boxes().size(), 1u);
    EXPECT_EQ(driver.Boxes()[0].text, "Restore completed successfully.");
    EXPECT_TRUE(LoggedTexts().empty());
}

}  // namespace
}  // namespace scanwindows
