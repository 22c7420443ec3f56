// From scan to restore, as a user goes, in the real windows on the display:
// problems seeded in the walked areas (values of every type, default
// values, empty keys, a machine-wide class whose values the scan lists
// twice) are found by a registry scan, dead shortcuts on D: by a hard-disk
// scan; each run is repaired with a backup, and its pair is chosen in the
// backup window and restored through the scan window's two restore steps.
// Every row is repaired, and every touched key and every shortcut file is
// byte-identical to what it was before.
#include <gtest/gtest.h>

#include <windows.h>

#include <memory>
#include <vector>

#include "ScanWindowFixture.h"
#include "registryscan/ScanState.h"
#include "registryscan/Sections.h"
#include "support/BackupChoice.h"
#include "support/Drives.h"
#include "support/ScopedRegistryKey.h"
#include "support/ScopedRegistryValue.h"
#include "support/Shortcuts.h"
#include "support/Snapshots.h"

using namespace registryscan;

namespace scanwindows {
namespace {

using support::DumpFiles;
using support::DumpKey;
using support::DumpValues;

using Names = std::vector<std::string>;

constexpr char kToken[] = "brindoll-e2e";
constexpr char kSharedDlls[] = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\SharedDLLs";
constexpr char kMuiCache[] = "Software\\Microsoft\\Windows\\ShellNoRoam\\MUICache";
constexpr char kFileExts[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\FileExts";

// Values written into keys others share, and keys made for the test; all
// taken out again when it ends.
class Seeds {
public:
    void Value(HKEY root, const std::string& path, const std::string& name, DWORD type, const std::string& bytes)
    {
        keys_.push_back(std::make_unique<support::ScopedRegistryKey>(root, path));
        values_.push_back(std::make_unique<support::ScopedRegistryValue>(root, path, name));
        values_.back()->SetBytes(type, bytes);
    }
    // A key of the test's own (`path` must not exist), removed whole after.
    void Key(HKEY root, const std::string& path)
    {
        ASSERT_FALSE(support::KeyExists(root, path)) << path;
        keys_.push_back(std::make_unique<support::ScopedRegistryKey>(root, path));
    }

private:
    // The values go first, then the keys.
    std::vector<std::unique_ptr<support::ScopedRegistryKey>> keys_;
    std::vector<std::unique_ptr<support::ScopedRegistryValue>> values_;
};

class EndToEnd : public ScanWindowTest {
protected:
    EndToEnd() { driver.realWindows = true; }

    // Leaves ticked the problem rows of this test alone.
    int TickOurs()
    {
        ui::ListView& problems = Window().lvwErrors;
        int ours = 0;
        for (int row = 0; row < problems.Count(); ++row) {
            bool mine = problems.SubItem(row, kProblemKeyValue).find(kToken) != std::string::npos ||
                        problems.SubItem(row, kProblemFullKeyPath).find(kToken) != std::string::npos;
            problems.SetChecked(row, mine);
            ours += mine ? 1 : 0;
        }
        return ours;
    }
    std::string Missing(const std::string& name) const { return missing / (std::string(kToken) + "\\" + name); }
    // Chooses the one pair listed in the backup window, then runs both
    // restore steps on it.
    void RestoreTheListedPair()
    {
        support::ChooseTheOneListedBackup(driver);
        FrmScan* w = Loaded();
        ASSERT_NE(w, nullptr);
        Click(w->CMDRESTORE);
        Click(w->cmdrestorenow);
    }
};

TEST_F(EndToEnd, ARegistryRepairIsUndoneExactlyThroughTheBackupWindow)
{
    Seeds seeds;
    // Shared-component counts and the application-start cache: the value's
    // name is the missing path, its data any type at all.
    struct Typed {
        DWORD type;
        std::string bytes;
    } typed[] = {
        {REG_DWORD, std::string("\x02\0\0\0", 4)},
        {REG_SZ, std::string("text\0", 5)},
        {REG_EXPAND_SZ, std::string("%TEMP%\\x\0", 9)},
        {REG_MULTI_SZ, std::string("a\0b\0\0", 5)},
        {REG_BINARY, std::string("\0\x01\xFF=[;\r\n", 8)},
        {REG_BINARY, ""},
        {REG_QWORD, std::string("\x01\x02\x03\x04\x05\x06\x07\x08", 8)},
        {REG_NONE, std::string("\x7F", 1)},
        {REG_DWORD_BIG_ENDIAN, std::string("\0\0\0\x09", 4)},
        {0x4000, std::string(200, 'z')},
    };
    Names shared, cached;
    for (std::size_t i = 0; i < std::size(typed); ++i) {
        shared.push_back(Missing("lib" + std::to_string(i) + ".dll"));
        seeds.Value(HKEY_LOCAL_MACHINE, kSharedDlls, shared.back(), typed[i].type, typed[i].bytes);
    }
    for (std::size_t i : {1, 4}) {
        cached.push_back(Missing("tool" + std::to_string(i) + ".exe"));
        seeds.Value(HKEY_CURRENT_USER, kMuiCache, cached.back(), typed[i].type, typed[i].bytes);
    }
    // A default value with data (beside a value that is no problem), an empty
    // "OpenWithList" and an empty type-library "HELPDIR", whose repairs set
    // an empty default value that was not there.
    std::string appPath = std::string(kAppPaths) + "\\" + kToken + ".exe";
    std::string openWith = std::string(kFileExts) + "\\." + kToken + "\\OpenWithList";
    std::string typeLib = std::string("TypeLib\\{") + kToken + "}";
    seeds.Key(HKEY_LOCAL_MACHINE, appPath);
    std::string program = Missing("app.exe");
    seeds.Value(HKEY_LOCAL_MACHINE, appPath, "", REG_SZ, program + '\0');
    seeds.Value(HKEY_LOCAL_MACHINE, appPath, "Path", REG_SZ, missing.Path() + '\0');
    seeds.Key(HKEY_CURRENT_USER, std::string(kFileExts) + "\\." + kToken);
    seeds.Key(HKEY_CURRENT_USER, openWith);
    seeds.Key(HKEY_CLASSES_ROOT, typeLib);
    seeds.Key(HKEY_CLASSES_ROOT, typeLib + "\\1.0\\0\\HELPDIR");
    // A machine-wide class: HKEY_CLASSES_ROOT\CLSID shows its key too, so
    // its default value and its named value are each listed twice.
    std::string machineClass = std::string("SOFTWARE\\Classes\\CLSID\\{") + kToken + "}";
    seeds.Key(HKEY_LOCAL_MACHINE, machineClass);
    seeds.Value(HKEY_LOCAL_MACHINE, machineClass + "\\InprocServer32", "", REG_SZ, Missing("server.dll") + '\0');
    seeds.Value(HKEY_LOCAL_MACHINE, machineClass + "\\InprocServer32", "Control", REG_SZ,
                Missing("control.ocx") + '\0');
    auto dump = [&] {
        std::string out = DumpValues(HKEY_LOCAL_MACHINE, kSharedDlls, shared) +
                          DumpValues(HKEY_CURRENT_USER, kMuiCache, cached);
        DumpKey(HKEY_LOCAL_MACHINE, appPath, out);
        DumpKey(HKEY_CURRENT_USER, std::string(kFileExts) + "\\." + kToken, out);
        DumpKey(HKEY_CLASSES_ROOT, typeLib, out);
        DumpKey(HKEY_LOCAL_MACHINE, machineClass, out);
        return out;
    };
    const std::string before = dump();

    ScanOnly({kRegistryIntegrity, kActiveXCom, kActiveXComSubsections, kFileExtensions, kApplicationPaths,
              kMicrosoftShared});
    RunRegistryScan();
    ASSERT_EQ(TickOurs(), static_cast<int>(shared.size() + cached.size() + 3 + 4));
    ClickRepair();

    const std::string repaired = dump();
    EXPECT_NE(repaired, before);
    for (const auto& name : shared)
        EXPECT_NE(repaired.find("[" + name + "] <absent>"), std::string::npos) << name;
    // Every row repaired, the twins too: no box, nothing logged.
    for (const auto& box : driver.Boxes())
        EXPECT_EQ(box.text.find("could not be repaired"), std::string::npos) << box.text;
    EXPECT_TRUE(LoggedTexts().empty());
    EXPECT_EQ(Loaded(), nullptr);
    Names pair = ProgramFiles();
    ASSERT_EQ(pair.size(), 1u);  // no archive: no file was removed

    RestoreTheListedPair();

    EXPECT_EQ(driver.Boxes().back().text, "Restore completed successfully.");
    EXPECT_EQ(dump(), before);
    EXPECT_TRUE(LoggedTexts().empty());
    EXPECT_EQ(Loaded(), nullptr);
}

TEST_F(EndToEnd, AHardDiskRepairIsUndoneExactlyThroughTheBackupWindow)
{
    support::ScopedDrive d('D');
    support::MakeFolder(d.Root() + "Programs");
    support::MakeFolder(d.Root() + "Programs\\Old Suite");
    Names links = {d.Root() + "gone.lnk", d.Root() + "Programs\\Old Suite\\Tool.LNK",
                   d.Root() + "Programs\\hidden.lnk"};
    for (const auto& link : links)
        support::SaveShortcut(link, missing / "gone.exe");
    support::WriteFile(d.Root() + "Programs\\kept.txt", "not a shortcut");
    SetFileAttributesA(links[2].c_str(), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE);
    auto dump = [&] {
        std::string out;
        DumpFiles(d.Folder(), out);
        return out;
    };
    const std::string before = dump();

    ScanOnly({kMsDosShortcuts, DriveSectionName('D')});
    RunHardDiskScan();
    ASSERT_EQ(Window().lvwErrors.Count(), 3);
    ClickRepair();

    for (const auto& link : links)
        EXPECT_FALSE(support::Exists(link)) << link;
    Names pair = ProgramFiles();
    ASSERT_EQ(pair.size(), 2u);
    EXPECT_EQ(pair[0].substr(0, 23), "Vennacor BrindollBK_HRD");

    RestoreTheListedPair();

    EXPECT_EQ(driver.Boxes().back().text, "Restore completed successfully.");
    EXPECT_EQ(dump(), before);
    EXPECT_TRUE(LoggedTexts().empty());
    EXPECT_EQ(Loaded(), nullptr);
}

}  // namespace
}  // namespace scanwindows
