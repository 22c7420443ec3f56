// The junk-file pattern table: which box governs which pattern, the
// classifier's ordered rules, and the groups brought in line at a search.
#include <gtest/gtest.h>

#include "cleaner/JunkTable.h"

using namespace cleaner;

namespace {

struct JunkTable : ::testing::Test {
    JunkTable() { InitJunkTable(); }
};

TEST_F(JunkTable, EachBoxGovernsItsOwnFlagAndNoOther)
{
    const int expected[kJunkTypeBoxCount] = {0, 1, 2, 3, 4, 5, 7, 8, 9, 10, 11, 12, 14, 15, 16, 17, 18, 20, 22, 23};
    for (int box = 0; box < kJunkTypeBoxCount; ++box) {
        ASSERT_EQ(FlagOfBox(box), expected[box]) << box;
        InitJunkTable();
        SetJunkTypeFlag(box, 0);
        for (int flag = 0; flag < kJunkPatternCount; ++flag)
            EXPECT_EQ(JunkTypeFlags[flag], flag == expected[box] ? kJunkNotChosen : kJunkChosen)
                << "box " << box << " flag " << flag;
        // Ticked or greyed both choose the pattern.
        for (int value : {2, 1}) {
            SetJunkTypeFlag(box, 0);
            SetJunkTypeFlag(box, value);
            EXPECT_EQ(JunkTypeFlags[expected[box]], kJunkChosen) << box;
        }
    }
    EXPECT_EQ(FlagOfBox(20), -1);
    EXPECT_EQ(FlagOfBox(-1), -1);
}

TEST_F(JunkTable, TheFirstRuleThatMatchesDecidesEvenWhenItsTypeIsNotChosen)
{
    // `box` is the box of the rule that decides; `unticked` what the name
    // rates with that box unticked (and the groups brought in line).
    struct Case {
        const char* name;
        int box;
        std::int16_t ticked;
        std::int16_t unticked;
    } cases[] = {
        {"MSCREATE.DIR", 1, -1, 0},
        {"mscreate.dir", 1, -1, 0},
        {"LOG.TXT", 0, -1, 0},
        {"bootlog.txt", 0, -1, 0},
        {"SETUPLOG.TXT", 0, -1, 0},
        {"CATALOG.TXT", 0, -1, 0},  // kept as listed: it ends with LOG.TXT
        {"LOG.TXT.BAK", 2, -1, 0},
        {"old.Old", 3, -1, 0},
        {"~WRL0001.TMP", 4, -1, 0},  // rule 3 decides before the "~" rules
        {"note.diz", 5, -1, 0},
        {"note.SDI", 5, -1, 0},
        {"FILE0001.CHK", 7, -1, 0},
        {"winhelp.gid", 8, -1, 0},
        {"x.---", 9, -1, 0},
        {"x.$$$", 10, -1, 0},
        {"x.$db", 11, -1, 0},
        {"x.db$", 11, -1, 0},
        {"x.ftg", 16, -1, 0},
        {"~TEMP", 17, -1, 0},       // no dot: "~" first
        {"REPORT.~DO", 17, -1, 0},
        {"~TEMP.TXT", 17, -1, 0},   // rule 6, its flag copied from box 17's
        {"CHKLIST.MS", 18, -1, 0},
        {"chklist.cps", 18, -1, 0},
        {"ANTI-VER.DAT", 19, -1, 0},
        {"BOOTLOG.PRV", 0, -1, 0},
        {"MODEMDET.TXT", 0, -1, 0},
        {"SUHDLOG.DAT", 0, -1, 0},
        {"SYSTEM.1ST", 0, -1, 0},
        // Nothing matches.
        {"LOGTXT", -1, 0, 0},
        {"CHKLIST", -1, 0, 0},
        {"a.tmpx", -1, 0, 0},
        {"FILE.", -1, 0, 0},
        {"readme.txt", -1, 0, 0},
        {"", -1, 0, 0},
    };
    for (const auto& c : cases) {
        InitJunkTable();
        EXPECT_EQ(IsJunkFile(c.name), c.ticked) << c.name;
        if (c.box < 0)
            continue;
        SetJunkTypeFlag(c.box, 0);
        SyncJunkFlags();
        EXPECT_EQ(IsJunkFile(c.name), c.unticked) << c.name << " without box " << c.box;
    }
}

TEST_F(JunkTable, AnotherBoxDoesNotOverrideTheRuleThatDecides)
{
    // *.TMP unticked: ~WRL0001.TMP is no junk although *.~*/~*.* is ticked.
    SetJunkTypeFlag(4, 0);
    EXPECT_EQ(IsJunkFile("~WRL0001.TMP"), 0);
    // Windows Log Files unticked: LOG.TXT.BAK is still a .BAK file.
    InitJunkTable();
    SetJunkTypeFlag(0, 0);
    SyncJunkFlags();
    EXPECT_EQ(IsJunkFile("LOG.TXT.BAK"), -1);
}

TEST_F(JunkTable, PatternsWithoutABoxFollowTheirGroupOnlyWhenSynced)
{
    struct Case {
        int box;
        const char* name;
    } cases[] = {
        {0, "SYSTEM.1ST"}, {0, "BOOTLOG.PRV"}, {0, "MODEMDET.TXT"}, {0, "SUHDLOG.DAT"},
        {5, "x.sdi"},      {11, "x.db$"},      {16, "x.ftg"},       {17, "~TEMP.TXT"},
    };
    for (const auto& c : cases) {
        InitJunkTable();
        SetJunkTypeFlag(c.box, 0);
        EXPECT_EQ(IsJunkFile(c.name), -1) << c.name << " before the groups are synced";
        SyncJunkFlags();
        EXPECT_EQ(IsJunkFile(c.name), 0) << c.name;
        SetJunkTypeFlag(c.box, 1);
        SyncJunkFlags();
        EXPECT_EQ(IsJunkFile(c.name), -1) << c.name;
    }
}

}  // namespace
