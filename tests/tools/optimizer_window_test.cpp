/*
 * Loads the optimizer window, clicks its buttons as a user would and checks what reaches the
 * registry, the message boxes and the error log. The window's network values go to a sandbox key
 * through `tcpRoot`, while its settings go under the product key, which is emptied around each
 * test. Settings are read when the window loads, so a test has to store them before it first asks
 * for the window. Loops over cases use a ScriptedDriver of their own per pass and read the boxes
 * from that one, not from the fixture's.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "KeyTree.h"
#include "foundation/Settings.h"
#include "support/ErrorLog.h"
#include "support/Files.h"
#include "support/ProgramFixture.h"
#include "support/RegistrySandbox.h"
#include "support/ScriptedDriver.h"
#include "tools/ConnectionValues.h"
#include "tools/windows/OptimizerWindow.h"
#include "ui/Pointer.h"

using namespace tools;

namespace {

// Both paths are relative to `tcpRoot`, so the same strings serve below the sandbox key and in the
// expected listings.
const char kMstcp[] = "SYSTEM\\CurrentControlSet\\Services\\VxD\\MSTCP";
const char kNetTrans[] = "SYSTEM\\CurrentControlSet\\Services\\Class\\NetTrans";

// A product key and program folder of the test's own, and a key standing in
// for HKEY_LOCAL_MACHINE.
struct Optimizer : ::testing::Test, support::ProgramFixture {
    support::RegistrySandbox machine;
    // Opened on the sandbox's path in the constructor and closed in the destructor's body, which
    // runs before the member `machine` is destroyed.
    HKEY machineKey = nullptr;

    Optimizer()
    {
        // Stored settings decide which button is chosen on loading, so leftovers of an earlier run
        // would change the results.
        support::DeleteTree(HKEY_CURRENT_USER, foundation::ProductKeyPath());
        RegOpenKeyExA(HKEY_CURRENT_USER, machine.Path().c_str(), 0, KEY_ALL_ACCESS, &machineKey);
    }
    ~Optimizer() override
    {
        RegCloseKey(machineKey);
        support::DeleteTree(HKEY_CURRENT_USER, foundation::ProductKeyPath());
        ui::SetScreenMousePointer(ui::kPointerDefault);
    }

    // The root is set on each call because a window loaded after an Unload is a new one that does
    // not have it yet. Tests that press nothing which writes network values may call
    // frmoptimizer() directly.
    FrmOptimizer& Window()
    {
        FrmOptimizer& window = frmoptimizer();
        window.tcpRoot = machineKey;
        return window;
    }
    std::vector<std::string> Values() const { return Tree(HKEY_CURRENT_USER, machine.Path()); }
    // The default is a text the window does not store, so a missing entry can be told from one
    // stored as "False".
    std::string Stored(const std::string& section, const std::string& key) const
    {
        return foundation::GetSetting(section, key, "(absent)");
    }
    std::vector<std::string> Log() const
    {
        return support::ErrorLogLines(programFolder.Path());
    }
    std::vector<std::string> BoxTexts() const
    {
        std::vector<std::string> texts;
        for (const auto& box : driver.Boxes())
            texts.push_back(box.text);
        return texts;
    }
};

// A value as the tree listing shows it: type 1 (REG_SZ), then the bytes in hex with the
// terminating null. "128" becomes "|1|31323800".
std::string Sz(const std::string& text)
{
    std::string hex;
    char two[3];
    // Unsigned, since a negative char would be widened and print as more than two digits.
    for (unsigned char c : text + '\0') {
        std::snprintf(two, sizeof two, "%02x", c);
        hex += two;
    }
    return "|1|" + hex;
}

// The arguments come as window, TTL, MSS, MTU, but the lines are in the listing's order: Class
// before VxD, and by name within a key. The tests compare whole vectors, so this order matters.
std::vector<std::string> Written(const char* window, const char* ttl, const char* mss, const char* mtu)
{
    return {
        std::string(kNetTrans) + "|MaxMSS" + Sz(mss),
        std::string(kNetTrans) + "|MaxMTU" + Sz(mtu),
        std::string(kMstcp) + "|DefaultRcvWindow" + Sz(window),
        std::string(kMstcp) + "|DefaultTTL" + Sz(ttl),
    };
}

}  // namespace

// With nothing stored, dial-up is chosen. When dial-up and cable are both "True", cable wins;
// "true" in small letters counts too; and three times "False" leaves no button chosen.
TEST_F(Optimizer, SettingsChooseTheButtonOnLoading)
{
    struct Case {
        const char *dialUp, *cable, *dsl;
        bool d, c, s;
    } cases[] = {
        {nullptr, nullptr, nullptr, true, false, false},
        {"True", "True", nullptr, false, true, false},
        {"False", "False", "true", false, false, true},
        {"False", "False", "False", false, false, false},
    };
    for (const auto& c : cases) {
        support::ScriptedDriver local;
        support::DeleteTree(HKEY_CURRENT_USER, foundation::ProductKeyPath());
        // Null leaves the entry out altogether, which differs from storing "False": a missing
        // dial-up entry counts as chosen.
        if (c.dialUp)
            foundation::SaveSetting("frmoptimizer", "DialUpInternetAccess", c.dialUp);
        if (c.cable)
            foundation::SaveSetting("frmoptimizer", "CableInternetAccess", c.cable);
        if (c.dsl)
            foundation::SaveSetting("frmoptimizer", "DSL", c.dsl);
        FrmOptimizer& window = frmoptimizer();
        EXPECT_EQ(window.optdialupinternetaccess.Value(), c.d);
        EXPECT_EQ(window.optcableinternetaccess.Value(), c.c);
        EXPECT_EQ(window.optdsl.Value(), c.s);
        EXPECT_TRUE(window.imgclearcache.Enabled());
        EXPECT_FALSE(window.picProgressBar.Visible());
    }
    EXPECT_TRUE(Log().empty());
}

TEST_F(Optimizer, AnUnreadableSettingEndsLoadingWithItsText)
{
    foundation::SaveSetting("frmoptimizer", "CableInternetAccess", "maybe");
    FrmOptimizer& window = frmoptimizer();
    // Dial-up is not stored, so it shows its default although reading the cable setting fails.
    EXPECT_TRUE(window.optdialupinternetaccess.Value());
    auto log = Log();
    // One logged error takes five lines, the last naming the procedure and the form. The expected
    // name must match the program's spelling letter by letter.
    ASSERT_EQ(log.size(), 5u);
    EXPECT_EQ(log[4], "Form_Load of frmSpeedIntenetConnection");
}

TEST_F(Optimizer, AChoiceIsStoredSoTheNextOpeningShowsIt)
{
    // The second click has to turn the stored "True" for DSL back to "False"; otherwise two kinds
    // would be stored as chosen.
    Window().optdsl.UserClick();
    Window().optdialupinternetaccess.UserClick();
    EXPECT_EQ(Stored("frmoptimizer", "DialUpInternetAccess"), "True");
    EXPECT_EQ(Stored("frmoptimizer", "CableInternetAccess"), "False");
    EXPECT_EQ(Stored("frmoptimizer", "DSL"), "False");
    Window().Unload();
    EXPECT_TRUE(Window().optdialupinternetaccess.Value());
}

// With no kind chosen (all three stored "False") nothing is written, and
// the date and the restart message follow as after any other choice.
TEST_F(Optimizer, EachChoiceWritesExactlyItsFourValues)
{
    // In each set the MTU is 40 more than the MSS, room for the IP and TCP headers of 20 bytes
    // each: 536 and 576, 1460 and 1500. The larger window is a whole number of segments, 255 times
    // 1460.
    struct Case {
        ui::OptionButton FrmOptimizer::*button;  // none: no kind chosen
        std::vector<std::string> values;
    } cases[] = {
        {&FrmOptimizer::optdialupinternetaccess, Written("8192", "128", "536", "576")},
        {&FrmOptimizer::optcableinternetaccess, Written("372300", "128", "1460", "1500")},
        {&FrmOptimizer::optdsl, Written("372300", "128", "1460", "1500")},
        {nullptr, {}},
    };
    for (const auto& c : cases) {
        support::ScriptedDriver local;
        // Deletes below the sandbox key and not the key itself, so `machineKey` stays usable for
        // the next case.
        support::DeleteTree(HKEY_CURRENT_USER, machine / "SYSTEM");
        support::DeleteTree(HKEY_CURRENT_USER, foundation::ProductKeyPath());
        // Storing nothing would choose dial-up, so having no kind chosen takes all three entries
        // as "False".
        if (!c.button)
            for (const char* key : {"DialUpInternetAccess", "CableInternetAccess", "DSL"})
                foundation::SaveSetting("frmoptimizer", key, "False");
        FrmOptimizer& window = Window();
        if (c.button)
            (window.*c.button).UserClick();
        else
            ASSERT_FALSE(window.optdialupinternetaccess.Value() || window.optcableinternetaccess.Value() ||
                         window.optdsl.Value());
        window.imgoptimize.UserClick();
        EXPECT_EQ(Values(), c.values);
        ASSERT_EQ(local.Boxes().size(), 1u);
        EXPECT_EQ(local.Boxes()[0].text, "For the changes to take effect, you must restart your computer.");
        EXPECT_EQ(local.Boxes()[0].caption, "Vennacor Brindoll");
        EXPECT_NE(Stored("Optimization", "LastTime"), "(absent)");
        // After the run the window is ready for another: buttons enabled, progress bar hidden and
        // pointer back to normal, though the percentage keeps its last text.
        EXPECT_TRUE(window.imgoptimize.Enabled() && window.imgsetdefault.Enabled() && window.imgclearcache.Enabled());
        EXPECT_FALSE(window.picProgressBar.Visible());
        EXPECT_EQ(window.lblpercentage.Caption(), "100%");
        EXPECT_EQ(ui::ScreenMousePointer(), ui::kPointerDefault);
        EXPECT_TRUE(Log().empty());
    }
}

TEST_F(Optimizer, AFailedWriteIsReportedAndNoDateIsStored)
{
    FrmOptimizer& window = Window();
    // The keys must exist before they can be locked.
    machine.MakeKey(kMstcp);
    machine.MakeKey(kNetTrans);
    {
        support::KeyLock driverLock(HKEY_CURRENT_USER, machine / kMstcp);
        support::KeyLock transportLock(HKEY_CURRENT_USER, machine / kNetTrans);
        window.imgoptimize.UserClick();
    }
    // Four failed writes lead to a single message.
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"The connection settings could not be written."});
    EXPECT_EQ(Stored("Optimization", "LastTime"), "(absent)");
    // Both keys are there but empty; the listing shows values, not keys.
    EXPECT_TRUE(Values().empty());
    auto log = Log();
    // Five lines for each error, so 20 lines mean that the writing went on after the first
    // failure.
    ASSERT_EQ(log.size(), 20u);  // each of the four writes
    EXPECT_EQ(log[4], "cmdOptimize_Click of frmSpeedIntenetConnection");
}

TEST_F(Optimizer, SetDefaultRemovesTheFourValuesAndSaysSoOnlyWhenGone)
{
    FrmOptimizer& window = Window();
    // Puts the four values in place, so that the first removal has something to remove.
    window.imgoptimize.UserClick();
    window.imgsetdefault.UserClick();
    EXPECT_TRUE(Values().empty());
    // Missing values are gone already.
    window.imgsetdefault.UserClick();
    window.imgoptimize.UserClick();
    {
        // With just one of the two keys locked, the MaxMSS and MaxMTU values still go while the
        // other two stay. A partial removal is reported as a failure.
        support::KeyLock lock(HKEY_CURRENT_USER, machine / kMstcp);
        window.imgsetdefault.UserClick();
    }
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{
                              "For the changes to take effect, you must restart your computer.",
                              "Default Values Loaded. You will need to restart to changes to take effect.",
                              "Default Values Loaded. You will need to restart to changes to take effect.",
                              "For the changes to take effect, you must restart your computer.",
                              "The default values could not be restored.",
                          }));
    EXPECT_EQ(Values().size(), 2u);  // the driver's two stayed
}

// A missing setting works like "1", and "0" turns the wipe off with a message of its own. Text
// that is no number gives a message and a log entry, while platform 0 gives neither.
TEST_F(Optimizer, ClearCacheRunsOncePerOpeningOnKnownPlatforms)
{
    struct Case {
        const char* cache;  // null: not stored
        DWORD platform;
        std::vector<std::string> boxes;
        bool logged;
    } cases[] = {
        {nullptr, 2, {"All Cache Files have been cleared sucessfully."}, false},
        {"1", 1, {"All Cache Files have been cleared sucessfully."}, false},
        {"0", 2, {"Nothing was cleared: the cache wipe is turned off."}, false},
        {"abc", 2, {"The cache could not be cleared."}, true},
        {"1", 0, {}, false},
    };
    for (const auto& c : cases) {
        support::ScriptedDriver local;
        support::DeleteTree(HKEY_CURRENT_USER, foundation::ProductKeyPath());
        // The program folder lasts for the whole test, so a log left by the "abc" case would make
        // the next case look as if it had failed.
        support::RemoveTree(programFolder / "ErrorLogFile.txt");
        if (c.cache)
            foundation::SaveSetting("IESettings", "Cache", c.cache);
        FrmOptimizer& window = Window();
        // Stands in for the system's version and must be set before the click, which is when the
        // platform matters.
        window.versionQuery = [&] { return c.platform; };
        window.imgclearcache.UserClick();
        std::vector<std::string> boxes;
        for (const auto& box : local.Boxes())
            boxes.push_back(box.text);
        EXPECT_EQ(boxes, c.boxes) << c.platform << " " << (c.cache ? c.cache : "-");
        // The button goes off whatever the outcome, even after a failure or on an unknown
        // platform, while the other two stay usable.
        EXPECT_FALSE(window.imgclearcache.Enabled());
        EXPECT_TRUE(window.imgoptimize.Enabled() && window.imgsetdefault.Enabled());
        auto log = Log();
        EXPECT_EQ(!log.empty(), c.logged);
        if (c.logged) {
            EXPECT_EQ(log.back(), "EraseIEFiles of frmSpeedIntenetConnection");
        }
        window.imgclearcache.UserClick();
        EXPECT_EQ(local.Boxes().size(), c.boxes.size());  // once per opening
        // The button stays disabled for as long as the window is loaded, so the next case needs a
        // new one.
        window.Unload();
    }
}
