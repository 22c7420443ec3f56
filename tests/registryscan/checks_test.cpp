// Every section's check, through the dispatcher, on a fixture folder of
// existing and missing files.
#include <gtest/gtest.h>

#include <windows.h>

#include "foundation/PathHelpers.h"
#include "registryscan/Checks.h"
#include "registryscan/Sections.h"
#include "registryscan/Walkers.h"
#include "support/RegistrySandbox.h"
#include "support/ScanTables.h"

using namespace registryscan;

namespace {

// A key path that no special rule knows.
const char kKey[] = "SOFTWARE\\Fixture\\Key";
// Under this key the value's name, not its data, holds the path.
const char kMuiCache[] = "Software\\Microsoft\\Windows\\ShellNoRoam\\MUICache";
// Here too the path is the value's name; the data is a number.
const char kSharedDlls[] = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\SharedDLLs";

// One expected problem, as the value's name and the path reported for it. Run adds the columns
// that follow from the case.
struct Row {
    std::string keyName;
    std::string keyValue;
};

// One registry value as the dispatcher gets it, with the problems it must give. No rows means that
// nothing may be reported. Names, data and rows may hold the marks that Expand replaces.
struct Case {
    std::string section;
    std::string key;
    std::string name;
    std::string data;
    std::vector<Row> rows;
};

// Fixture for table-driven tests: the constructor lays out the files that count as present, and
// Run passes each case to the dispatcher and compares the whole problem table. A name such as
// gone.dll must not be created here, since the cases rely on its absence.
class Checks : public support::ScanEngineTest {
protected:
    Checks()
    {
        // The command-line rules look for dots, blanks and dashes: the
        // fixture folder's own path must hold none.
        EXPECT_EQ(folder.Path().find_first_of(". -"), std::string::npos) << folder.Path();
        support::WriteFile(folder / "present.dll", "x");
        support::WriteFile(folder / "hidden.dll", "x");
        support::WriteFile(folder / "system.ocx", "x");
        support::WriteFile(folder / "present.ttf", "x");
        // A folder with a file's name: the cases expect it to count as existing, so no problem is
        // reported for it.
        support::MakeFolder(folder / "Folder.dll");
        // Hidden and system files must count as present too, although a search by attributes can
        // pass over them.
        SetFileAttributesA((folder / "hidden.dll").c_str(), FILE_ATTRIBUTE_HIDDEN);
        SetFileAttributesA((folder / "system.ocx").c_str(), FILE_ATTRIBUTE_SYSTEM);
    }
    ~Checks() override
    {
        // This body runs before the members are destroyed, so `folder` is removed when its files
        // have plain attributes again.
        SetFileAttributesA((folder / "hidden.dll").c_str(), FILE_ATTRIBUTE_NORMAL);
        SetFileAttributesA((folder / "system.ocx").c_str(), FILE_ATTRIBUTE_NORMAL);
    }

    // {T} the fixture folder, {S} the System folder, {W} the Windows folder,
    // {PF} and {CF} the Program Files and Common Files folders.
    std::string Expand(std::string text) const
    {
        // If a Program Files folder is not known, its mark is replaced by nothing, and
        // "{PF}\gone.exe" becomes "\gone.exe".
        const std::pair<std::string, std::string> places[] = {
            {"{T}", folder.Path()},
            {"{S}", foundation::GetSystemDirectory()},
            {"{W}", foundation::GetWindowsDirectory()},
            {"{PF}", GetProgramFilesPath().value_or("")},
            {"{CF}", GetCommonProgramFilesPath().value_or("")},
        };
        // Each search goes on behind the text just put in, so a mark that occurs twice, as in
        // "{T}\first.exe {T}\second.dll,Run", is replaced both times and inserted text is not
        // searched again for the same mark.
        for (const auto& [mark, place] : places)
            for (auto at = text.find(mark); at != std::string::npos; at = text.find(mark, at + place.size()))
                text.replace(at, mark.size(), place);
        return text;
    }

    void Run(const std::vector<Case>& cases)
    {
        for (const Case& c : cases) {
            // Without this, the problems of earlier cases would be compared again with each later
            // one.
            tables.problems.Clear();
            CheckPathExistinDirectory(scanWindow, Expand(c.data), c.section, Expand(c.name), kLocalMachine,
                                      "HKEY_LOCAL_MACHINE", c.key);
            std::vector<std::vector<std::string>> expected;
            // The first column is the root key's handle as a signed 32-bit number:
            // HKEY_LOCAL_MACHINE is 0x80000002, which is -2147483646.
            for (const Row& row : c.rows)
                expected.push_back({"-2147483646", Expand(row.keyName), Expand(row.keyValue), c.section, c.key,
                                    "HKEY_LOCAL_MACHINE"});
            // The whole table is compared, so an extra row, a missing one or a different order
            // fails the case.
            EXPECT_EQ(tables.ProblemRows(), expected) << c.section << " | " << c.name << " | " << c.data;
        }
    }

    support::TempFolder folder;
};

// Both sections must give the same results. Missing .dll, .ocx and .ax files are reported, while
// an .exe, a path with an icon index and a name without extension are passed over. A bare name is
// looked for in the System folder, which is why shell32.dll gives nothing and nosuchcontrol.ocx is
// reported there. An empty value name is reported as "(Default)".
TEST_F(Checks, ActiveXComponents)
{
    for (const std::string section : {kActiveXCom, kActiveXComSubsections}) {
        // Wildcards are matched against the disk: pres*.dll finds present.dll, but gon?.dll finds
        // nothing and is reported as written. A known variable is replaced in any letter case and
        // text before it is dropped, so "junk%ProgramFiles%\gone\x.ocx" is reported from Program
        // Files on. An unknown one, such as %Sysroot%, ends in no report.
        Run({
            {section, kKey, "", "\"{T}\\present.dll\"", {}},
            {section, kKey, "", "\"{T}\\gone.dll\"", {{"(Default)", "{T}\\gone.dll"}}},
            {section, kKey, "InprocServer32", "{T}\\gone.DLL", {{"InprocServer32", "{T}\\gone.DLL"}}},
            {section, kKey, "", "{T}\\gone.ax", {{"(Default)", "{T}\\gone.ax"}}},
            {section, kKey, "", "nosuchcontrol.ocx", {{"(Default)", "{S}\\nosuchcontrol.ocx"}}},
            {section, kKey, "", "shell32.dll", {}},
            {section, kKey, "", "{T}\\gone.exe", {}},
            {section, kKey, "", "{T}\\gone.dll,1", {}},
            {section, kKey, "", "{T}\\gone", {}},
            {section, kKey, "", "", {}},
            {section, kKey, "", "{T}\\hidden.dll", {}},
            {section, kKey, "", "{T}\\system.ocx", {}},
            {section, kKey, "", "{T}\\Folder.dll", {}},
            {section, kKey, "", "{T}\\pres*.dll", {}},
            {section, kKey, "", "{T}\\gon?.dll", {{"(Default)", "{T}\\gon?.dll"}}},
            {section, kKey, "", "%SystemRoot%\\system32\\shell32.dll", {}},
            {section, kKey, "", "%SYSTEMROOT%\\gone.dll", {{"(Default)", "{W}\\gone.dll"}}},
            {section, kKey, "", "junk%ProgramFiles%\\gone\\x.ocx", {{"(Default)", "{PF}\\gone\\x.ocx"}}},
            {section, kKey, "", "%CommonProgramFiles%\\gone.dll", {{"(Default)", "{CF}\\gone.dll"}}},
            {section, kKey, "", "%Sysroot%\\gone.dll", {}},
        });
    }
}

// The extensions differ from those of the ActiveX check: a missing .exe or .tmp is reported here
// and a missing .ocx is not. For the cache key, quotes around the path are removed before it is
// reported, and the key is recognised in any letter case.
TEST_F(Checks, ApplicationPaths)
{
    const std::string s = kApplicationPaths;
    Run({
        {s, kKey, "", "{T}\\gone.exe", {{"(Default)", "{T}\\gone.exe"}}},
        {s, kKey, "Path", "{T}\\gone.tmp", {{"Path", "{T}\\gone.tmp"}}},
        {s, kKey, "", "{T}\\gone.ocx", {}},
        {s, kKey, "", "gone.exe", {{"(Default)", "{S}\\gone.exe"}}},
        {s, kKey, "", "%ProgramFiles%\\gone.exe", {{"(Default)", "{PF}\\gone.exe"}}},
        // The cache of started programs holds the path in the value's name.
        {s, kMuiCache, "@shell32.dll,-100", "Gone", {}},
        {s, kMuiCache, "{T}\\gone.exe", "Gone", {{"{T}\\gone.exe", "{T}\\gone.exe"}}},
        {s, kMuiCache, "\"{T}\\gone.exe\"", "Gone", {{"{T}\\gone.exe", "{T}\\gone.exe"}}},
        {s, "software\\microsoft\\windows\\shellnoroam\\muicache", "{T}\\gone.exe", "", {{"{T}\\gone.exe", "{T}\\gone.exe"}}},
        {s, kMuiCache, "{T}\\present.dll", "Gone", {}},
    });
}

// Each section finds its file in its own way. A bare font name is looked for in the Fonts folder,
// and .fon files are not reported. A help file's name is the value's name and its folder the data,
// joined with one backslash whether or not the data ends in one: "foo.hlp" with "{T}" or "{T}\"
// gives "{T}\foo.hlp". Empty data gives nothing in either section.
TEST_F(Checks, FontsHelpFilesSharedComponentsAndDrivers)
{
    // The shared and device sections drop text before the drive letter, so "junk{T}\gone.vxd" is
    // reported as "{T}\gone.vxd". They look for bare names in the System folder and pass over
    // network paths. A device value that starts with a star, such as "*VMM", names no file to look
    // for.
    Run({
        {kWindowsFonts, kKey, "Gone (TrueType)", "gone.ttf", {{"Gone (TrueType)", "{W}\\Fonts\\gone.ttf"}}},
        {kWindowsFonts, kKey, "Gone", "{T}\\gone.ttf", {{"Gone", "{T}\\gone.ttf"}}},
        {kWindowsFonts, kKey, "Present", "{T}\\present.ttf", {}},
        {kWindowsFonts, kKey, "Bitmap", "{T}\\gone.FON", {}},
        {kWindowsFonts, kKey, "Bitmap", "gone.fon", {}},
        {kWindowsFonts, kKey, "Folder", "{T}\\.fonts\\gone.ttf", {}},
        {kWindowsFonts, kKey, "Empty", "", {}},

        {kHelpFiles, kKey, "foo.hlp", "{T}", {{"foo.hlp", "{T}\\foo.hlp"}}},
        {kHelpFiles, kKey, "foo.hlp", "{T}\\", {{"foo.hlp", "{T}\\foo.hlp"}}},
        {kHelpFiles, kKey, "present.dll", "{T}", {}},
        {kHelpFiles, kKey, "foo.hlp", "", {}},

        {kMicrosoftShared, kKey, "Path", "{T}\\gone.ocx", {{"Path", "{T}\\gone.ocx"}}},
        {kMicrosoftShared, kKey, "Path", "{T}\\present.dll", {}},
        {kMicrosoftShared, kKey, "Photo", "{T}\\photo.jpeg", {}},
        {kMicrosoftShared, kKey, "Net", "\\\\server\\share\\gone.dll", {}},
        {kMicrosoftShared, kKey, "Bare", "gone.dll", {{"Bare", "{S}\\gone.dll"}}},
        {kMicrosoftShared, kKey, "Star", "gone*.dll", {}},
        {kMicrosoftShared, kKey, "NoDot", "{T}\\gone", {}},
        {kMicrosoftShared, kSharedDlls, "{T}\\gone.dll", "1", {{"{T}\\gone.dll", "{T}\\gone.dll"}}},
        {kMicrosoftShared, kSharedDlls, "junk{T}\\gone.dll", "1", {{"{T}\\gone.dll", "{T}\\gone.dll"}}},
        {kMicrosoftShared, kSharedDlls, "{T}\\present.dll", "1", {}},

        {kVxDSection, kKey, "VMM", "*VMM", {}},
        {kVxDSection, kKey, "VMM", "vmm32.vxd", {{"VMM", "{S}\\vmm32.vxd"}}},
        {kVxDSection, kKey, "Gone", "junk{T}\\gone.vxd", {{"Gone", "{T}\\gone.vxd"}}},
        {kVxDSection, kKey, "Net", "\\\\server\\gone.vxd", {}},
        {kVxDSection, kKey, "Present", "{T}\\Folder.dll", {}},
    });
}

// The command line is cut down to the files it names. For rundll32.exe the library behind it is
// checked, so "rundll32.exe gone32.dll,Run" reports gone32.dll in the System folder. One line can
// give two rows, as "Two" shows, and the first keeps the blank that followed its path. With a dot
// in a folder's name, as in "App 1.5", the reported text still holds the arguments. These texts
// are compared exactly, so a change to the cutting shows up here.
TEST_F(Checks, StartupCommandLines)
{
    const std::string s = kWindowsStartup;
    Run({
        {s, kKey, "App", "{T}\\app.exe -startup", {{"App", "{T}\\app.exe"}}},
        {s, kKey, "App", "\"{T}\\present.dll\" /s", {}},
        {s, kKey, "Panel", "rundll32.exe shell32.dll,Control_RunDLL", {}},
        {s, kKey, "Panel", "rundll32.exe gone32.dll,Run", {{"Panel", "{S}\\gone32.dll"}}},
        {s, kKey, "Dash", "{T}\\my-app.exe", {}},
        {s, kKey, "Version", "{T}\\App 1.5\\setup.exe -run", {{"Version", "{T}\\App 1.5\\setup.exe -run"}}},
        {s, kKey, "Two", "{T}\\first.exe {T}\\second.dll,Run",
         {{"Two", "{T}\\first.exe "}, {"Two", "{T}\\second.dll"}}},
        {s, kKey, "NoDot", "{T}\\tool", {}},
        {s, kKey, "Empty", "", {}},
        {s, kKey, "Web", "gone.html", {}},
    });
}

// The value's name chooses the rule. UninstallString is known in any letter case, but
// UninstallString2 and DisplayName are not checked at all. A product code alone does not excuse a
// line: "MsiExec.exe /X{...}" gives nothing, while "gone.exe /X{...}" is reported. DisplayIcon
// loses its ",0" before the test.
TEST_F(Checks, UninstallEntries)
{
    const std::string s = kUninstallSection;
    // The same command can end differently under another name: a quoted missing program is
    // reported for UninstallString but not for QuietUninstallString, where the unquoted "gone.exe
    // /S" is. InstallSource gives nothing for a web address or for a missing folder.
    Run({
        {s, kKey, "UninstallString", "\"{T}\\App\\uninst.exe\" /x", {{"UninstallString", "{T}\\App\\uninst.exe"}}},
        {s, kKey, "uninstallstring", "MsiExec.exe /X{12345678-1234}", {}},
        {s, kKey, "UninstallPath", "gone.exe /X{12345678-1234}", {{"UninstallPath", "{S}\\gone.exe"}}},
        {s, kKey, "UninstallString", "{T}\\App 2.0\\unins000.exe /SILENT",
         {{"UninstallString", "{T}\\App 2.0\\unins000.exe"}}},
        {s, kKey, "UninstallString2", "{T}\\gone.exe", {}},
        {s, kKey, "DisplayName", "{T}\\gone.exe", {}},
        {s, kKey, "DisplayIcon", "{T}\\app.exe,0", {{"DisplayIcon", "{T}\\app.exe"}}},
        {s, kKey, "DisplayIcon", "app.ico", {{"DisplayIcon", "{S}\\app.ico"}}},
        {s, kKey, "DisplayIcon", "{T}\\present.dll,0", {}},
        {s, kKey, "InstallSource", "http://example.com/setup.msi", {}},
        {s, kKey, "InstallSource", "{T}\\Media", {}},
        {s, kKey, "ModifyPath", "junk{T}\\setup.exe /modify", {{"ModifyPath", "{T}\\setup.exe"}}},
        {s, kKey, "QuietUninstallString", "\"{T}\\App\\unins000.exe\" /SILENT", {}},
        {s, kKey, "QuietUninstallString", "MsiExec.exe /X{12345678}", {}},
        {s, kKey, "QuietUninstallString", "gone.exe /S", {{"QuietUninstallString", "{S}\\gone.exe"}}},
        {s, kKey, "QuietUninstallString", "rundll32.exe {T}\\App\\x.dll,Uninstall",
         {{"QuietUninstallString", "{T}\\App\\x.dll"}}},
        {s, kKey, "QuietUninstallString", "", {}},
    });
}

TEST_F(Checks, ADriveThatCannotBeReadNowHoldsNoMissingFiles)
{
    // A letter that is not mapped, a network drive (Z:) and a network path:
    // nothing there can be judged missing.
    Run({
        {kActiveXCom, kKey, "", "Q:\\gone\\gone.dll", {}},
        {kActiveXCom, kKey, "", "Z:\\gone\\gone.dll", {}},
        {kActiveXCom, kKey, "", "\\\\server\\share\\gone.dll", {}},
        {kWindowsFonts, kKey, "Gone", "Q:\\gone.ttf", {}},
        {kWindowsFonts, kKey, "Gone", "\\\\server\\share\\gone.ttf", {}},
        {kWindowsStartup, kKey, "App", "\"Q:\\gone\\app.exe\" /x", {}},
        {kUninstallSection, kKey, "DisplayIcon", "Z:\\gone\\app.exe,0", {}},
    });
    // These paths are passed over silently, in contrast to data that names no file, which the next
    // test expects in the log.
    EXPECT_TRUE(LogLines().empty());
}

TEST_F(Checks, DataThatNamesNoFileIsLoggedNotReported)
{
    // A ":\" at the very start leaves no drive letter to cut to; a quote left
    // in a cut path is no file name: each is logged under the check's name,
    // which then ends (the second path of the last line is not tested).
    Run({
        {kMicrosoftShared, kKey, "Shared", ":\\gone.dll", {}},
        {kVxDSection, kKey, "Vxd", ":\\gone.vxd", {}},
        {kUninstallSection, kKey, "InstallSource", ":\\setup.msi", {}},
        {kWindowsStartup, kKey, "Quoted", "\"{T}\\first.exe\" \"{T}\\second.exe\"", {}},
    });
    // One entry for each case, in the order of the cases. A fifth entry would mean that a check
    // went on after logging.
    EXPECT_EQ(LoggedTexts(), (std::vector<std::string>{"CheckMicrosoftSharedPath", "CheckVirtualDeviceSection",
                                                       "CheckInstallSource", "CheckUninstallStringValue"}));
}

TEST_F(Checks, SectionsWithoutACheckAndCaseThatDiffers)
{
    Run({
        {kDeviceDrivers, kKey, "", "{T}\\gone.dll", {}},
        {kMsDosShortcuts, kKey, "", "{T}\\gone.dll", {}},
        {"activex \\ com", kKey, "", "{T}\\gone.dll", {}},
        {"Windows Shortcuts(Drive C:)", kKey, "", "{T}\\gone.dll", {}},
    });
}

TEST_F(Checks, NoCheckStartsOnceAStopWasAsked)
{
    // Set before Run, and the data is a missing file that the ActiveX test expects to be reported,
    // so an empty table shows that the stop was obeyed.
    tables.stopped = true;
    Run({{kActiveXCom, kKey, "", "{T}\\gone.dll", {}}});
}

TEST_F(Checks, FolderSettingsAreReadWithReadAccessOnly)
{
    // A key the user may read but not change, as HKEY_LOCAL_MACHINE is for
    // a standard user.
    support::RegistrySandbox sandbox;
    // Written while the key is still writable. The blanks around the path are there to be trimmed
    // by the read below.
    sandbox.SetString("", "ProgramFilesDir", "  C:\\Program Files  ");
    HKEY key = nullptr;
    // WRITE_DAC is the right needed to replace the key's access list.
    ASSERT_EQ(RegOpenKeyExA(sandbox.Root(), sandbox.Path().c_str(), 0, WRITE_DAC, &key), ERROR_SUCCESS);
    SECURITY_DESCRIPTOR descriptor;
    InitializeSecurityDescriptor(&descriptor, SECURITY_DESCRIPTOR_REVISION);
    // Room to spare: the list header takes 8 bytes and the single entry with its one-part SID 20.
    char aclBuffer[256];
    auto* acl = reinterpret_cast<ACL*>(aclBuffer);
    InitializeAcl(acl, sizeof aclBuffer, ACL_REVISION);
    SID_IDENTIFIER_AUTHORITY world = SECURITY_WORLD_SID_AUTHORITY;
    PSID everyone = nullptr;
    AllocateAndInitializeSid(&world, 1, SECURITY_WORLD_RID, 0, 0, 0, 0, 0, 0, 0, &everyone);
    // Everyone may read, but nobody is given the right to set values. WRITE_DAC and DELETE stay
    // granted so that the key can still be removed after the test.
    AddAccessAllowedAce(acl, ACL_REVISION, KEY_READ | WRITE_DAC | DELETE, everyone);
    // The descriptor keeps a pointer to the list, not a copy, so `aclBuffer` must stay alive until
    // RegSetKeySecurity has run.
    SetSecurityDescriptorDacl(&descriptor, TRUE, acl, FALSE);
    ASSERT_EQ(RegSetKeySecurity(key, DACL_SECURITY_INFORMATION, &descriptor), ERROR_SUCCESS);
    RegCloseKey(key);
    FreeSid(everyone);

    HKEY all = nullptr;
    // Shows that the restriction holds. If full access were still granted, the read below would
    // succeed even for code that asks for more than read access.
    LONG openedForAll = RegOpenKeyExA(sandbox.Root(), sandbox.Path().c_str(), 0, KEY_ALL_ACCESS, &all);
    if (openedForAll == ERROR_SUCCESS)
        RegCloseKey(all);
    EXPECT_EQ(openedForAll, ERROR_ACCESS_DENIED);
    EXPECT_EQ(ReadFolderSetting(sandbox.Root(), sandbox.Path(), "ProgramFilesDir"), "C:\\Program Files");
    // A value that does not exist reads as an empty string.
    EXPECT_EQ(ReadFolderSetting(sandbox.Root(), sandbox.Path(), "Missing"), "");
}

}  // namespace
