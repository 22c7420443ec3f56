/*
 * Checks how startup entries are listed from a Run key and a product key, and how unticking or
 * ticking a row moves its value between them. The fixture writes values into a sandbox,
 * ListStartupEntries turns them into rows, ApplyTick is called on a row with the wanted tick, and
 * the resulting keys are compared as text. A row carries its own state: a move that succeeds
 * changes its parked flag, so one listing can be applied several times, while a failed move leaves
 * the flag alone. The last two tests lock a key to make a move fail and check that no value is
 * lost.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "KeyTree.h"
#include "foundation/ExactText.h"
#include "support/RegistrySandbox.h"
#include "support/ScriptedDriver.h"
#include "tools/StartupEntries.h"

using namespace tools;

namespace {

// 17 characters and 600 x's make 617, well beyond MAX_PATH (260), so code that reads into a
// path-sized buffer would cut or miss it.
const std::string kLongCommand = "C:\\Long\\app.exe /" + std::string(600, 'x');

// A Run key and a product key of the test's own.
struct StartupFixture : ::testing::Test {
    support::RegistrySandbox sandbox;
    support::ScriptedDriver driver;
    // Must stay below sandbox, from which its paths are built, because members are initialised in
    // the order they are declared. Both roots are the current user's, so the machine's own Run key
    // is not touched.
    StartupPlaces places{HKEY_CURRENT_USER, sandbox / "Run", HKEY_CURRENT_USER, sandbox / "Product"};

    // Only Run is created. The product key does not exist until a test writes to it, so parking
    // also has to work when its section is missing.
    StartupFixture() { sandbox.MakeKey("Run"); }

    // An empty sub writes into Run itself, "Sub" into Run\Sub. The type can be changed to store
    // something other than a plain string.
    void Live(const std::string& name, const std::string& command, const std::string& sub = "",
              DWORD type = REG_SZ) const
    {
        sandbox.SetString(sub.empty() ? "Run" : "Run\\" + sub, name, command, type);
    }
    // Mirrors Live below the product key: what was in Run\Sub is parked in Product\Run\Sub, which
    // is how an entry finds its way back.
    void Parked(const std::string& name, const std::string& command, const std::string& sub = "") const
    {
        sandbox.SetString(sub.empty() ? "Product\\Run" : "Product\\Run\\" + sub, name, command);
    }
    // Gives one line per value, in the form sub|name|type|bytes in hex. The first part is empty
    // for a value directly in the key, as in "|Tool|1|...".
    std::vector<std::string> RunTree() const { return Tree(HKEY_CURRENT_USER, places.runPath); }
    std::vector<std::string> ParkedTree() const { return Tree(HKEY_CURRENT_USER, places.settingsPath + "\\Run"); }

    // Lists, ticks the rows the test names (the others as listed) and
    // applies; returns the number of changes that failed.
    int Apply(std::vector<StartupEntry>& entries, const std::function<bool(const StartupEntry&)>& tick) const
    {
        int failures = 0;
        // Taken by reference, so that the state ApplyTick leaves in a row is there for the next
        // Apply. A failure adds one and the loop goes on with the other rows.
        for (auto& entry : entries)
            failures += ApplyTick(places, entry, tick(entry)) != ERROR_SUCCESS;
        return failures;
    }
    int ListAndApply(const std::function<bool(const StartupEntry&)>& tick) const
    {
        auto entries = ListStartupEntries(places);
        return Apply(entries, tick);
    }
};

// Wants each row ticked exactly when it is live, which asks for no move at all.
std::function<bool(const StartupEntry&)> AsListed()
{
    return [](const StartupEntry& e) { return !e.parked; };
}
// The name is taken by value and copied into the function, which outlives this call. Rows are
// matched by name alone, so a live and a parked row of the same name are both unticked; for the
// parked one that changes nothing.
std::function<bool(const StartupEntry&)> Untick(std::string name)
{
    return [name](const StartupEntry& e) { return e.name == name ? false : !e.parked; };
}
std::function<bool(const StartupEntry&)> Tick(std::string name)
{
    return [name](const StartupEntry& e) { return e.name == name ? true : !e.parked; };
}

}  // namespace

TEST_F(StartupFixture, ListsCutCommandsWithBackslashFromRunThenParkedKeepingTheWholeText)
{
    Live("Tool", "\"C:\\Tools\\tool.exe\" /min -x");
    // No backslash in the command, so it is not listed.
    Live("Bare", "notepad.exe /a");
    // Has a backslash but is left out all the same, because of its type.
    Live("Expand", "%ProgramFiles%\\x.exe", "", REG_EXPAND_SZ);
    Live("Long", kLongCommand);
    Live("Later", "C:\\Later\\later.exe");
    Live("Inner", "C:\\Sub\\inner.exe,arg", "Sub");
    Parked("Away", "C:\\Parked\\p.exe /quiet");
    // Keys below the settings key are read, unlike its own values. This value drops out because
    // "True" has no backslash.
    sandbox.SetString("Product\\Options", "chkTakeBackup", "True");
    sandbox.SetString("Product", "OwnValue", "C:\\Own\\own.exe");  // the settings key's own values are not read

    auto entries = ListStartupEntries(places);
    struct Row {
        std::string text, name, command, key;
        bool parked;
    };
    // The text shown loses the opening quote and the arguments: "C:\Tools\tool.exe" /min -x is
    // listed as C:\Tools\tool.exe, and Inner is cut at its comma. The command keeps every
    // character, since that is what gets parked.
    std::vector<Row> expected = {
        {"C:\\Later\\later.exe", "Later", "C:\\Later\\later.exe", places.runPath, false},
        {"C:\\Long\\app.exe", "Long", kLongCommand, places.runPath, false},
        {"C:\\Tools\\tool.exe", "Tool", "\"C:\\Tools\\tool.exe\" /min -x", places.runPath, false},
        {"C:\\Sub\\inner.exe", "Inner", "C:\\Sub\\inner.exe,arg", places.runPath + "\\Sub", false},
        {"C:\\Parked\\p.exe", "Away", "C:\\Parked\\p.exe /quiet", places.settingsPath + "\\Run", true},
    };
    // The loop below uses the same index for both lists, so it must not start when their sizes
    // differ.
    ASSERT_EQ(entries.size(), expected.size());
    // In the order read (the registry gives a key's values by name): the Run
    // key's values (a long one does not end the listing), the key below it,
    // then the parked entries.
    for (size_t i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(entries[i].name, expected[i].name) << i;
        EXPECT_EQ(entries[i].text, expected[i].text) << i;
        EXPECT_EQ(entries[i].command, expected[i].command) << i;
        EXPECT_EQ(entries[i].keyPath, expected[i].key) << i;
        EXPECT_EQ(entries[i].parked, expected[i].parked) << i;
    }
}

// Read through the ANSI calls, a value "Łog" would be listed as "Log" and
// moving it would move the sound "Log"; a command under "Łib" would be
// listed as "Lib" and parked as that text. Such values (and keys) are
// passed over; the sound one beside them moves whole.
TEST_F(StartupFixture, NamesAndCommandsTheCodePageCannotHoldArePassedOver)
{
    // A \x escape takes in every hex digit that follows. It ends after 0141 here because o, and i
    // further down, are not hex digits; a name going on with a to f would become another
    // character.
    sandbox.SetWide(L"Run", L"\x0141og", L"C:\\Broken\\gone.exe");
    sandbox.SetWide(L"Run", L"Log", L"C:\\Sound\\app.exe /min");
    sandbox.SetWide(L"Run", L"InLib", L"C:\\\x0141ib\\app.exe");
    sandbox.SetWide(L"Run\\\x0141ib", L"Deep", L"C:\\Deep\\app.exe");
    std::vector<StartupEntry> entries = ListStartupEntries(places);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].name, "Log");
    EXPECT_EQ(entries[0].text, "C:\\Sound\\app.exe");

    EXPECT_EQ(Apply(entries, [](const StartupEntry&) { return false; }), 0);
    // Reads through the wide call, since the ANSI one could not tell the two names apart. Any
    // failure comes back as <absent>, including a text that does not fit the 64 characters.
    auto read = [](const std::string& path, const wchar_t* name) {
        wchar_t data[64] = {};
        DWORD size = sizeof data;
        LONG result = RegGetValueW(HKEY_CURRENT_USER, foundation::WideText(path).c_str(), name, RRF_RT_REG_SZ,
                                   nullptr, data, &size);
        return result == ERROR_SUCCESS ? std::wstring(data) : L"<absent>";
    };
    EXPECT_EQ(read(places.runPath, L"Log"), L"<absent>");
    EXPECT_EQ(read(places.settingsPath + "\\Run", L"Log"), L"C:\\Sound\\app.exe /min");
    EXPECT_EQ(read(places.runPath, L"\x0141og"), L"C:\\Broken\\gone.exe");
    EXPECT_EQ(read(places.runPath, L"InLib"), L"C:\\\x0141ib\\app.exe");
}

TEST_F(StartupFixture, AStopFollowsOnlyTheFirstSubkeyAtEveryLevel)
{
    Live("Top", "C:\\Top\\top.exe");
    Live("A1", "C:\\A\\a.exe", "A");
    Live("A2", "C:\\A\\deep.exe", "A\\Deep");
    Live("B1", "C:\\B\\b.exe", "B");
    sandbox.SetString("Product\\Alpha", "Path", "C:\\Alpha\\alpha.exe");
    Parked("Away", "C:\\Parked\\p.exe");

    std::vector<std::string> names;
    // The callback asks to stop from the start, yet the values of a key being read are still
    // listed. Below Run the walk enters A and then Deep, but not B; below the product key it
    // enters Alpha, which sorts before Run, so the parked Away is not reached.
    for (const auto& e : ListStartupEntries(places, [] { return true; }))
        names.push_back(e.name);
    EXPECT_EQ(names, (std::vector<std::string>{"Top", "A1", "A2", "Path"}));
}

TEST_F(StartupFixture, EachRowActsOnlyOnItsOwnKeyAndMovesValuesByteForByte)
{
    using Setup = std::function<void(StartupFixture&)>;
    using Ticks = std::function<bool(const StartupEntry&)>;
    struct Case {
        const char* what;
        Setup setup;
        std::vector<Ticks> applies;  // one listing, then one Apply per entry
        std::vector<std::string> run;
        std::vector<std::string> parked;
        int failures = 0;
    };
    // Builds the tail of a Tree line: type 1 is REG_SZ, followed by the bytes with their
    // terminating zero, so "a" gives |1|6100. The characters are read as unsigned, or one above
    // 127 would print as more than two digits.
    auto sz = [](const std::string& text) {
        std::string hex;
        char two[3];
        for (unsigned char c : text + '\0') {
            std::snprintf(two, sizeof two, "%02x", c);
            hex += two;
        }
        return "|1|" + hex;
    };
    const std::string tool = "\"C:\\Tools\\tool.exe\" /min -x";
    Case cases[] = {
        {"untick parks the command with its arguments",
         [&](StartupFixture& f) { f.Live("Tool", tool); f.Live("Keep", "C:\\Keep\\k.exe"); },
         {Untick("Tool")},
         {"|Keep" + sz("C:\\Keep\\k.exe")},
         {"|Tool" + sz(tool)}},
        {"tick moves a parked entry back whole",
         [&](StartupFixture& f) { f.Parked("Tool", tool); },
         {Tick("Tool")},
         {"|Tool" + sz(tool)},
         {}},
        {"a 600-byte command is parked whole",
         [&](StartupFixture& f) { f.Live("Long", kLongCommand); },
         {Untick("Long")},
         {},
         {"|Long" + sz(kLongCommand)}},
        {"a key below Run parks below the section and comes back into it",
         [&](StartupFixture& f) { f.Live("Inner", "C:\\Sub\\inner.exe,arg", "Sub"); },
         {Untick("Inner")},
         {},
         {"Sub|Inner" + sz("C:\\Sub\\inner.exe,arg")}},
        {"unticking a parked row changes nothing, nor a live value of its name",
         [&](StartupFixture& f) { f.Live("Tool", "C:\\Live\\live.exe"); f.Parked("Tool", "C:\\Old\\old.exe"); },
         {AsListed()},
         {"|Tool" + sz("C:\\Live\\live.exe")},
         {"|Tool" + sz("C:\\Old\\old.exe")}},
        {"parking onto a parked entry of the same name keeps both",
         [&](StartupFixture& f) { f.Live("Tool", "C:\\Live\\live.exe"); f.Parked("Tool", "C:\\Old\\old.exe"); },
         {Untick("Tool")},
         {"|Tool" + sz("C:\\Live\\live.exe")},
         {"|Tool" + sz("C:\\Old\\old.exe")},
         1},
        {"a parked value prefixing a ticked row stays parked",
         [&](StartupFixture& f) { f.Live("Tool", tool); f.Parked("Planted", "C:\\Tools\\t"); },
         {AsListed()},
         {"|Tool" + sz(tool)},
         {"|Planted" + sz("C:\\Tools\\t")}},
        {"apply twice",
         [&](StartupFixture& f) { f.Live("Tool", tool); },
         {Untick("Tool"), Untick("Tool")},
         {},
         {"|Tool" + sz(tool)}},
        {"park, then tick again in the same opening",
         [&](StartupFixture& f) { f.Live("Tool", tool); },
         {Untick("Tool"), [](const StartupEntry&) { return true; }},
         {"|Tool" + sz(tool)},
         {}},
        {"an empty list", [](StartupFixture&) {}, {AsListed()}, {}, {}},
        {"all ticked and no section Run",
         [&](StartupFixture& f) { f.Live("Tool", tool); },
         {AsListed()},
         {"|Tool" + sz(tool)},
         {}},
    };
    for (const auto& c : cases) {
        // The cases share one sandbox, so each starts from what the constructor leaves: an empty
        // Run key and no product key.
        support::DeleteTree(HKEY_CURRENT_USER, places.settingsPath);
        support::DeleteTree(HKEY_CURRENT_USER, places.runPath);
        sandbox.MakeKey("Run");
        c.setup(*this);
        auto entries = ListStartupEntries(places);
        int failures = 0;
        // The rows are not listed again between applies. In "apply twice" the second pass must see
        // from the row itself that it is parked already, and count no failure.
        for (const auto& ticks : c.applies)
            failures += Apply(entries, ticks);
        EXPECT_EQ(failures, c.failures) << c.what;
        EXPECT_EQ(RunTree(), c.run) << c.what;
        EXPECT_EQ(ParkedTree(), c.parked) << c.what;
    }
}

TEST_F(StartupFixture, AnUnwritableRunKeyLosesNothingAndReportsEachFailure)
{
    const std::string tool = "C:\\Tools\\tool.exe /min";
    Live("Tool", tool);
    Parked("Away", "C:\\Parked\\p.exe /quiet");
    auto runBefore = RunTree();
    auto parkedBefore = ParkedTree();
    auto entries = ListStartupEntries(places);
    ASSERT_EQ(entries.size(), 2u);
    {
        // Kept in its own block so that the lock is gone before the keys are read and compared.
        // Tool is entries[0] because Run is read before the parked entries.
        support::KeyLock lock(HKEY_CURRENT_USER, places.runPath);
        EXPECT_NE(ApplyTick(places, entries[0], false), ERROR_SUCCESS);  // park Tool
        EXPECT_NE(ApplyTick(places, entries[1], true), ERROR_SUCCESS);   // bring Away back
    }
    EXPECT_EQ(RunTree(), runBefore);
    // Parking that wrote its copy but could not delete the Run value must not leave the copy
    // behind.
    EXPECT_EQ(ParkedTree(), parkedBefore);
    // A row that did not move keeps its old state, so applying again asks for the same move.
    EXPECT_FALSE(entries[0].parked);
    EXPECT_TRUE(entries[1].parked);
}

TEST_F(StartupFixture, AnUnwritableSectionKeepsTheRunValue)
{
    Live("Tool", "C:\\Tools\\tool.exe /min");
    // Makes the section exist, so that there is a key to lock.
    Parked("Other", "C:\\Other\\o.exe");
    auto runBefore = RunTree();
    auto entries = ListStartupEntries(places);
    {
        support::KeyLock lock(HKEY_CURRENT_USER, places.settingsPath + "\\Run");
        EXPECT_NE(ApplyTick(places, entries[0], false), ERROR_SUCCESS);
    }
    // The Run value may go only once its copy is stored; here the copy cannot be written, so the
    // value has to stay.
    EXPECT_EQ(RunTree(), runBefore);
}
