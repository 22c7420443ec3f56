// The registry walkers on fixture keys: order, buffer limits, the keys
// without values that are problems themselves, cancel, and the value reader
// and writer.
#include <gtest/gtest.h>

#include <windows.h>
#include <sddl.h>

#include <algorithm>

#include "foundation/Error.h"
#include "foundation/ExactText.h"
#include "foundation/Handles.h"
#include "registryscan/ScanSteps.h"
#include "registryscan/Sections.h"
#include "registryscan/Walkers.h"
#include "support/Golden.h"
#include "support/RegistryLinks.h"
#include "support/RegistrySandbox.h"
#include "support/ScanTables.h"

using namespace registryscan;

namespace {

class Walkers : public support::ScanEngineTest {
protected:
    // A missing DLL of the fixture folder, as value data.
    std::string Gone(const std::string& name) const { return folder / (name + ".dll"); }

    std::vector<std::string> Column(int k) const
    {
        std::vector<std::string> texts;
        for (const auto& row : tables.ProblemRows())
            texts.push_back(row[k]);
        return texts;
    }

    // Gives the key the access list written in the security descriptor
    // language.
    static void SetAccessList(HKEY key, const std::string& descriptor)
    {
        PSECURITY_DESCRIPTOR security = nullptr;
        ASSERT_TRUE(ConvertStringSecurityDescriptorToSecurityDescriptorA(descriptor.c_str(), SDDL_REVISION_1,
                                                                         &security, nullptr));
        EXPECT_EQ(RegSetKeySecurity(key, DACL_SECURITY_INFORMATION, security), ERROR_SUCCESS);
        LocalFree(security);
    }

    support::TempFolder folder;
    support::RegistrySandbox sandbox;
};

TEST_F(Walkers, WalkTheSubtreeDepthFirstWithoutTheKeysOwnValues)
{
    sandbox.SetString("", "own", Gone("own"));
    sandbox.SetString("A", "", Gone("a"));
    sandbox.SetString("A\\Deep", "x", Gone("deep"));
    sandbox.SetString("B", "y", Gone("b"));
    sandbox.SetDword("B", "z", 7);  // values come in the order of their names

    EnumerateRegKeys(scanWindow, kCurrentUser, sandbox.Path(), kActiveXCom, "HKEY_CURRENT_USER");

    EXPECT_EQ(tables.ProblemRows(),
              (std::vector<std::vector<std::string>>{
                  {"-2147483647", "(Default)", Gone("a"), kActiveXCom, sandbox / "A", "HKEY_CURRENT_USER"},
                  {"-2147483647", "x", Gone("deep"), kActiveXCom, sandbox / "A\\Deep", "HKEY_CURRENT_USER"},
                  {"-2147483647", "y", Gone("b"), kActiveXCom, sandbox / "B", "HKEY_CURRENT_USER"},
              }));
    EXPECT_EQ(tables.keyLabel.Caption(), "B");
    EXPECT_EQ(tables.valueLabel.Caption(), "7");

    tables.problems.Clear();
    EnumerateRegKeyValues(scanWindow, kCurrentUser, sandbox.Path(), kActiveXCom, "HKEY_CURRENT_USER");
    EXPECT_EQ(Column(2), std::vector<std::string>{Gone("own")});
}

TEST_F(Walkers, TheOneClickWindowShowsNoKeyNames)
{
    sandbox.SetString("A", "", Gone("a"));
    tables.keyLabel.SetCaption("before");
    EnumerateRegKeys(oneClick, kCurrentUser, sandbox.Path(), kActiveXCom, "HKEY_CURRENT_USER");
    EnumerateRegKeyNames(oneClick, kCurrentUser, sandbox.Path());
    EXPECT_EQ(tables.keyLabel.Caption(), "before");
    EXPECT_EQ(tables.valueLabel.Caption(), Gone("a"));
    EXPECT_EQ(tables.problems.Count(), 1);
}

TEST_F(Walkers, AValueThatDoesNotFitTheBufferEndsTheKeysValues)
{
    // Values: the third holds 300 bytes, so it and the rest are not read.
    sandbox.SetString("Values", "v1", Gone("1"));
    sandbox.SetString("Values", "v2", Gone("2"));
    sandbox.SetString("Values", "v3", std::string(300, 'x'));
    sandbox.SetString("Values", "v4", Gone("4"));
    sandbox.SetString("Values", "v5", Gone("5"));
    EnumerateRegKeyValues(scanWindow, kCurrentUser, sandbox / "Values", kActiveXCom, "HKEY_CURRENT_USER");
    EXPECT_EQ(Column(2), (std::vector<std::string>{Gone("1"), Gone("2")}));
    EXPECT_EQ(tables.valueLabel.Caption(), Gone("2"));
}

TEST_F(Walkers, KeysWithoutValuesThatAreProblemsThemselves)
{
    const std::string typeLib = sandbox / "TypeLib\\{0001}\\1.0";
    const std::string fileExts = sandbox / "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\FileExts";
    sandbox.SetString("TypeLib\\{0001}\\1.0", "", Gone("typelib"));
    sandbox.MakeKey("TypeLib\\{0001}\\1.0\\HELPDIR");
    sandbox.SetString("TypeLib\\{0002}\\1.0\\HELPDIR", "", folder.Path());
    sandbox.SetString("TypeLib\\{0003}\\1.0\\HELPDIR", "", std::string(300, 'x'));
    sandbox.SetString("Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\FileExts\\.txt", "x", Gone("ext"));
    sandbox.MakeKey("Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\FileExts\\.txt\\OpenWithList");
    sandbox.SetString("Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\FileExts\\.doc\\OpenWithList", "a",
                      "x.exe");
    sandbox.MakeKey("Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\FileExts\\.txt\\OpenWithProgids");

    EnumerateRegKeys(scanWindow, kCurrentUser, sandbox / "TypeLib", kRegistryIntegrity, "HKEY_CURRENT_USER");
    EnumerateRegKeys(scanWindow, kCurrentUser, fileExts, kFileExtensions, "HKEY_CURRENT_USER");
    // The same keys in another section: values are tested, empty keys not.
    EnumerateRegKeys(scanWindow, kCurrentUser, sandbox / "TypeLib", kActiveXCom, "HKEY_CURRENT_USER");

    EXPECT_EQ(tables.ProblemRows(),
              (std::vector<std::vector<std::string>>{
                  {"-2147483647", "(Default)", "(value not set)", kRegistryIntegrity, typeLib + "\\HELPDIR",
                   "HKEY_CURRENT_USER"},
                  {"-2147483647", "(Default)", fileExts + "\\.txt\\OpenWithList", kFileExtensions,
                   fileExts + "\\.txt\\OpenWithList", "HKEY_CURRENT_USER"},
                  {"-2147483647", "(Default)", Gone("typelib"), kActiveXCom, typeLib, "HKEY_CURRENT_USER"},
              }));
}

// A small tree of the scanned kinds, each part walked under its section:
// the problem table, one row a line with its columns between tabs, is the
// golden file's (the fixture folder shows as {T}, the fixture key as {KEY}).
TEST_F(Walkers, AFixtureTreeGivesTheProblemRowsOfItsGoldenFile)
{
    support::WriteFile(folder / "present.dll", "x");
    const std::string t = folder.Path();
    sandbox.SetString("CLSID\\{0001}\\InprocServer32", "", t + "\\gone.dll");
    sandbox.SetString("CLSID\\{0002}\\InprocServer32", "", t + "\\present.dll");
    sandbox.SetString("CLSID\\{0003}\\LocalServer32", "", "\"" + t + "\\gone.exe\"");
    sandbox.MakeKey("TypeLib\\{0004}\\1.0\\HELPDIR");
    sandbox.SetString("App Paths\\gone.exe", "", t + "\\gone.exe");
    sandbox.SetString("App Paths\\gone.exe", "Path", t + "\\gone.tmp");
    sandbox.SetString("App Paths\\present.exe", "", t + "\\present.dll");
    sandbox.SetString("Run", "App", t + "\\app.exe -startup");
    sandbox.SetString("Run", "Two", t + "\\first.exe " + t + "\\second.dll,Run");
    sandbox.SetString("Uninstall\\App", "UninstallString", "\"" + t + "\\App\\uninst.exe\" /x");

    EnumerateRegKeys(scanWindow, kCurrentUser, sandbox / "CLSID", kActiveXCom, "HKEY_CURRENT_USER");
    EnumerateRegKeys(scanWindow, kCurrentUser, sandbox / "TypeLib", kRegistryIntegrity, "HKEY_CURRENT_USER");
    EnumerateRegKeys(scanWindow, kCurrentUser, sandbox / "App Paths", kApplicationPaths, "HKEY_CURRENT_USER");
    EnumerateRegKeyValues(scanWindow, kCurrentUser, sandbox / "Run", kWindowsStartup, "HKEY_CURRENT_USER");
    EnumerateRegKeys(scanWindow, kCurrentUser, sandbox / "Uninstall", kUninstallSection, "HKEY_CURRENT_USER");

    std::string text;
    for (const auto& row : tables.ProblemRows()) {
        for (std::size_t k = 0; k < row.size(); ++k)
            text += (k ? "\t" : "") + row[k];
        text += "\n";
    }
    for (const auto& [place, mark] : {std::pair{t, "{T}"}, std::pair{sandbox.Path(), "{KEY}"}})
        for (auto at = text.find(place); at != std::string::npos; at = text.find(place, at))
            text.replace(at, place.size(), mark);
    EXPECT_TRUE(support::MatchesGolden(support::GoldenFile("fixture_tree_rows.txt"), text));
    EXPECT_TRUE(LogLines().empty());
}

// Read through the ANSI calls, a name or text the code page cannot hold
// reads as its best fit ("Łog" as "Log", "Пр" as "??", a fullwidth reverse
// solidus as "\\"): a broken value would be listed under the name of the
// sound one beside it, and a sound path under "Łib" tested as "Lib". Each
// such value is passed over, and the walk goes on to the next.
TEST_F(Walkers, NamesAndTextsTheCodePageCannotHoldArePassedOver)
{
    const std::wstring t = foundation::WideText(folder.Path());
    ASSERT_TRUE(CreateDirectoryW((t + L"\\\x0141ib").c_str(), nullptr));
    for (const std::wstring& file : {t + L"\\\x0141ib\\app.exe", t + L"\\\x0141og.exe", t + L"\\present.exe"})
        CloseHandle(CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr));
    const std::wstring present = t + L"\\present.exe";
    struct Value {
        std::wstring name;
        std::wstring data;
    } values[] = {
        {L"\x0141og", t + L"\\gone1.exe"},       {L"Log", present},
        {L"\x041f\x0440", t + L"\\gone2.exe"},  {L"??", present},
        {L"a\xFF3C" L"b", t + L"\\gone3.exe"},   {L"a\\b", present},
        {L"(Default)", t + L"\\gone4.exe"},      {L"", present},
        {L"InLib", t + L"\\\x0141ib\\app.exe"}, {L"Log.exe", t + L"\\\x0141og.exe"},
        {L"Plain", t + L"\\gone5.exe"},
    };
    for (const Value& value : values)
        sandbox.SetWide(L"Run", value.name, value.data);
    // A subkey so named is passed over too: "a＼b" would open the sound
    // "a\\b" and walk it twice.
    sandbox.SetWide(L"Sub\\\x0141ib", L"x", t + L"\\gone6.dll");
    sandbox.SetWide(L"Sub\\a\xFF3C" L"b", L"x", t + L"\\gone7.dll");
    sandbox.SetWide(L"Sub\\a\\b", L"y", t + L"\\gone8.dll");
    sandbox.SetWide(L"Sub\\Next", L"z", t + L"\\gone9.dll");

    EnumerateRegKeyValues(scanWindow, kCurrentUser, sandbox / "Run", kApplicationPaths, "HKEY_CURRENT_USER");
    EXPECT_EQ(tables.ProblemRows(),
              (std::vector<std::vector<std::string>>{{"-2147483647", "Plain", folder / "gone5.exe",
                                                      kApplicationPaths, sandbox / "Run", "HKEY_CURRENT_USER"}}));
    tables.problems.Clear();
    EnumerateRegKeys(scanWindow, kCurrentUser, sandbox / "Sub", kActiveXCom, "HKEY_CURRENT_USER");
    std::vector<std::string> tested = Column(2);
    std::sort(tested.begin(), tested.end());
    EXPECT_EQ(tested, (std::vector<std::string>{folder / "gone8.dll", folder / "gone9.dll"}));
    EXPECT_TRUE(LogLines().empty());
}

// A key below the walk's start that is a registry link is not entered:
// the key it leads to (here one of the same tree, holding a gone file's
// path) is listed only where a walk reaches it itself. The start may be a
// link: it is followed.
TEST_F(Walkers, ALinkBelowTheStartIsNotEnteredButTheStartMayBeOne)
{
    sandbox.SetString("AppSettings", "LastProject", Gone("project"));
    sandbox.SetString("Run\\Real", "App", Gone("app"));
    support::MakeRegistryLink(sandbox.Root(), sandbox / "Run\\RTLink", sandbox.Root(), sandbox / "AppSettings");
    support::MakeRegistryLink(sandbox.Root(), sandbox / "RunLink", sandbox.Root(), sandbox / "Run");
    const std::pair<std::string, std::vector<std::string>> walks[] = {
        {sandbox / "Run", {sandbox / "Run\\Real"}},
        {sandbox / "RunLink", {sandbox / "RunLink\\Real"}},
        {sandbox.Path(), {sandbox / "AppSettings", sandbox / "Run\\Real"}},
    };
    for (const auto& [start, listed] : walks) {
        tables.problems.Clear();
        EnumerateRegKeys(scanWindow, kCurrentUser, start, kActiveXCom, "HKEY_CURRENT_USER");
        std::vector<std::string> keys = Column(4);
        std::sort(keys.begin(), keys.end());
        EXPECT_EQ(keys, listed) << start;
    }
    tables.problems.Clear();
    EnumerateRegKeyValues(scanWindow, kCurrentUser, sandbox / "Run\\RTLink", kActiveXCom, "HKEY_CURRENT_USER");
    EXPECT_EQ(Column(2), std::vector<std::string>{Gone("project")});
    EXPECT_TRUE(LogLines().empty());
}

// Where the walk that lists a row's key starts, as the repair and the
// restore take it: the walk's key as the row's path spells it, in any case;
// the root itself for a key no walk reaches.
TEST(WalkStarts, TheWalkThatReachesAKeyGivesWhereItStarts)
{
    const std::string run = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run";
    const struct {
        HKEY root;
        std::string path;
        std::string start;
    } cases[] = {
        {HKEY_CURRENT_USER, run + "\\RTLink", run},
        {HKEY_LOCAL_MACHINE, run + "\\a\\b", run},
        {HKEY_CURRENT_USER, run, run},
        {HKEY_CURRENT_USER, "software\\microsoft\\windows\\currentversion\\run\\x",
         "software\\microsoft\\windows\\currentversion\\run"},
        {HKEY_CURRENT_USER, run + "Once\\x", ""},
        {HKEY_CLASSES_ROOT, "CLSID\\{x}\\InprocServer32", "CLSID"},
        {HKEY_LOCAL_MACHINE, "CLSID\\{x}", ""},
        {HKEY_LOCAL_MACHINE, "SOFTWARE\\Classes\\CLSID\\{x}", "SOFTWARE\\Classes\\CLSID"},
        {HKEY_LOCAL_MACHINE, std::string(kFontsKeyNT), kFontsKeyNT},
        {HKEY_LOCAL_MACHINE, "SYSTEM\\CurrentControlSet\\Control\\VirtualDeviceDrivers",
         "SYSTEM\\CurrentControlSet\\Control\\VirtualDeviceDrivers"},
        {HKEY_CURRENT_USER, "Software\\BrindollTests\\k", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WalkStartAbove(c.root, c.path), c.start) << c.path;
}

TEST_F(Walkers, AKeyThatDoesNotExistGivesNoRowNoLogAndNoPump)
{
    std::string missing = sandbox / "MUICache";
    EnumerateRegKeys(scanWindow, kCurrentUser, missing, kActiveXCom, "HKEY_CURRENT_USER");
    EnumerateRegKeyValues(scanWindow, kCurrentUser, missing, kApplicationPaths, "HKEY_CURRENT_USER");
    EnumerateRegKeyNames(scanWindow, kCurrentUser, missing);
    EXPECT_EQ(tables.problems.Count(), 0);
    EXPECT_TRUE(LogLines().empty());
    EXPECT_EQ(driver.Yields(), 0);
}

TEST_F(Walkers, CancelEndsEveryLevelAtItsNextTestAndClosesEveryKey)
{
    // Pumps of this walk, in order: V after each value, K after each subkey.
    // K1: V V K; K2: V V, Deep: V K, K; K3: V V K.
    for (const char* key : {"K1", "K2", "K3"}) {
        sandbox.SetString(key, "first", Gone(std::string(key) + "first"));
        sandbox.SetString(key, "second", Gone(std::string(key) + "second"));
    }
    sandbox.SetString("K2\\Deep", "deep", Gone("deep"));
    const std::string pumps = "VVKVVVKKVVK";
    for (int n = 1; n <= static_cast<int>(pumps.size()); ++n) {
        tables.problems.Clear();
        tables.stopped = false;
        int handles = 0;
        DWORD before = 0;
        DWORD after = 0;
        GetProcessHandleCount(GetCurrentProcess(), &before);
        int yieldsBefore = driver.Yields();
        StopAtYield(n);
        EnumerateRegKeys(scanWindow, kCurrentUser, sandbox.Path(), kActiveXCom, "HKEY_CURRENT_USER");
        GetProcessHandleCount(GetCurrentProcess(), &after);
        handles = static_cast<int>(after) - static_cast<int>(before);
        int tested = static_cast<int>(std::count(pumps.begin(), pumps.begin() + n, 'V'));
        EXPECT_EQ(tables.problems.Count(), tested) << "stop at pump " << n;
        EXPECT_EQ(driver.Yields() - yieldsBefore, n) << "stop at pump " << n;
        EXPECT_EQ(handles, 0) << "stop at pump " << n;
    }
}

TEST_F(Walkers, AKeyWhoseSubkeysOrValuesMayNotBeReadGivesWhatItStillAllows)
{
    // Each key holds a value and a subkey with a value; its access list
    // denies listing its subkeys, reading its values, or both.
    struct Case {
        std::string key;
        DWORD denied;
        bool ownValueTested;
        bool subkeyValueTested;
    } cases[] = {
        {"NoList", KEY_ENUMERATE_SUB_KEYS, true, false},
        {"NoRead", KEY_QUERY_VALUE, false, true},
        {"Neither", KEY_ENUMERATE_SUB_KEYS | KEY_QUERY_VALUE, false, false},
    };
    std::vector<foundation::RegKey> held;  // with all access, to lift the denials after
    std::vector<std::string> expected;
    for (const Case& c : cases) {
        sandbox.SetString(c.key, "own", Gone(c.key + "own"));
        sandbox.SetString(c.key + "\\Deep", "deep", Gone(c.key + "deep"));
        if (c.ownValueTested)
            expected.push_back(Gone(c.key + "own"));
        if (c.subkeyValueTested)
            expected.push_back(Gone(c.key + "deep"));
        held.emplace_back();
        ASSERT_EQ(RegOpenKeyExA(sandbox.Root(), (sandbox / c.key).c_str(), 0, KEY_ALL_ACCESS, held.back().put()),
                  ERROR_SUCCESS);
        SetAccessList(held.back().get(), "D:(D;;" + std::to_string(c.denied) + ";;;WD)(A;;KA;;;WD)");
    }

    EnumerateRegKeys(scanWindow, kCurrentUser, sandbox.Path(), kActiveXCom, "HKEY_CURRENT_USER");

    for (const auto& key : held)
        SetAccessList(key.get(), "D:(A;;KA;;;WD)");
    std::vector<std::string> tested = Column(2);
    std::sort(tested.begin(), tested.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(tested, expected);
    EXPECT_TRUE(LogLines().empty());
}

TEST_F(Walkers, KeyNamesArePassedOnlyAsProgress)
{
    sandbox.SetString("One", "", Gone("one"));
    sandbox.SetString("Two", "", Gone("two"));
    EnumerateRegKeyNames(scanWindow, kCurrentUser, sandbox.Path());
    EXPECT_EQ(tables.keyLabel.Caption(), "Two");
    EXPECT_EQ(tables.problems.Count(), 0);
    EXPECT_EQ(driver.Yields(), 2);
}

TEST_F(Walkers, TheNamesWalkEndsAtAStopOrWhenTheOneClickCancelIsDisabled)
{
    // The scan window's walk ends at a stop; the one-click window's goes on
    // while its Cancel image is enabled, which Cancel never changes.
    for (const char* name : {"One", "Two", "Three"})
        sandbox.MakeKey(name);
    struct Case {
        bool oneClickWindow;
        bool stopped;
        bool cancelEnabled;
        int pumps;
    } cases[] = {
        {false, false, true, 3}, {false, true, true, 0},  {false, false, false, 3},
        {true, false, true, 3},  {true, true, true, 3},   {true, false, false, 0},
    };
    for (const Case& c : cases) {
        tables.stopped = c.stopped;
        tables.cancelImage.SetEnabled(c.cancelEnabled);
        int before = driver.Yields();
        EnumerateRegKeyNames(c.oneClickWindow ? oneClick : scanWindow, kCurrentUser, sandbox.Path());
        EXPECT_EQ(driver.Yields() - before, c.pumps)
            << (c.oneClickWindow ? "frmkelmar" : "frmscan") << " stopped " << c.stopped << " cancel "
            << c.cancelEnabled;
    }
    EXPECT_TRUE(LogLines().empty());
}

// A failure inside the names walk ends it, logged with the window's text.
TEST_F(Walkers, AFailedNamesWalkIsLoggedWithTheWindowsText)
{
    sandbox.MakeKey("One");
    for (bool oneClickWindow : {false, true}) {
        ::DeleteFileA((programFolder / "ErrorLogFile.txt").c_str());
        driver.AtYield(1, [] { foundation::Raise(5, "Access is denied."); });
        EnumerateRegKeyNames(oneClickWindow ? oneClick : scanWindow, kCurrentUser, sandbox.Path());
        EXPECT_EQ(LoggedTexts(),
                  std::vector<std::string>{oneClickWindow ? "EnumerateRegKeys" : "EnumerateRegKeyNames"});
    }
}

TEST_F(Walkers, WriteRegistryValueWritesNumbersAsNumbersAndTextTrimmed)
{
    struct Case {
        foundation::RegistryValue value;
        DWORD type;
        std::string data;
    } cases[] = {
        {std::string("12"), REG_DWORD, std::string("\x0c\0\0\0", 4)},
        {std::int32_t{-1}, REG_DWORD, std::string("\xff\xff\xff\xff", 4)},
        {std::string("  some text  "), REG_SZ, std::string("some text\0", 10)},
        {std::string(""), REG_SZ, std::string("\0", 1)},
    };
    for (const auto& c : cases) {
        WriteRegistryValue(kCurrentUser, sandbox.Path(), "", c.value);
        char data[64] = {};
        DWORD size = sizeof data;
        DWORD type = 0;
        ASSERT_EQ(RegGetValueA(sandbox.Root(), sandbox.Path().c_str(), "", RRF_RT_ANY | RRF_NOEXPAND, &type, data,
                               &size),
                  ERROR_SUCCESS);
        EXPECT_EQ(type, c.type);
        EXPECT_EQ(std::string(data, size), c.data);
    }
    EXPECT_THROW(WriteRegistryValue(kCurrentUser, sandbox.Path(), "big", std::string("4294967296")),
                 foundation::Error);
    WriteRegistryValue(kCurrentUser, sandbox / "Missing", "", std::string("x"));
    EXPECT_FALSE(support::KeyExists(sandbox.Root(), sandbox / "Missing"));
}

}  // namespace
