// A scan keeps the drives and their types while it runs, but asks whether a
// drive can be read each time: a drive that goes away in mid-scan yields no
// missing files, in the registry walk and in the shortcut walk alike.
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "registryscan/Sections.h"
#include "registryscan/ShortcutScan.h"
#include "registryscan/Walkers.h"
#include "support/Drives.h"
#include "support/RegistrySandbox.h"
#include "support/ScanTables.h"
#include "support/Shortcuts.h"

using namespace registryscan;

namespace {

class DrivesMidScan : public support::ScanEngineTest {
protected:
    // Runs `act` once, at the first pump at which `when` holds.
    void OnceWhen(std::function<bool()> when, std::function<void()> act)
    {
        driver.AtYield(1, [this, when, act] {
            if (when())
                act();
            else
                OnceWhen(when, act);
        });
    }
    void RemoveEAfterTheFirstRow()
    {
        OnceWhen([this] { return tables.problems.Count() == 1; }, [this] { e.reset(); });
    }

    std::optional<support::ScopedDrive> e{std::in_place, 'E'};
};

TEST_F(DrivesMidScan, ADriveThatGoesAwayMidWalkYieldsNoMoreMissingFiles)
{
    support::RegistrySandbox sandbox;
    sandbox.SetString("", "v1", "E:\\gone1.dll");
    sandbox.SetString("", "v2", "E:\\gone2.dll");
    sandbox.SetString("", "v3", "E:\\gone3.dll");
    RemoveEAfterTheFirstRow();

    EnumerateRegKeyValues(scanWindow, kCurrentUser, sandbox.Path(), kActiveXCom, "HKEY_CURRENT_USER");

    ASSERT_FALSE(e.has_value());
    EXPECT_EQ(tables.problems.Count(), 1);
    EXPECT_EQ(tables.problems.SubItem(0, kProblemKeyValue), "E:\\gone1.dll");
    EXPECT_TRUE(LogLines().empty());
}

TEST_F(DrivesMidScan, ADriveThatGoesAwayMidShortcutWalkYieldsNoMoreDeadShortcuts)
{
    // The walk is of G:, the last fixed drive (whose own targets are never
    // judged); the targets lie on E:.
    support::ScopedDrive g('G');
    for (const char* name : {"a.lnk", "b.lnk", "c.lnk"})
        support::SaveShortcut(g.Root() + name, std::string("E:\\gone_") + name + ".exe");
    RemoveEAfterTheFirstRow();

    FindFilesAPI(scanWindow, g.Root(), DriveSectionName('G'));

    ASSERT_FALSE(e.has_value());
    EXPECT_EQ(tables.problems.Count(), 1);
    EXPECT_TRUE(LogLines().empty());
}

}  // namespace
