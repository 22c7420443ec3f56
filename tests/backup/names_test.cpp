// The pair's names: the time text, the archive of a BackupFile and the
// listing rule.
#include <gtest/gtest.h>

#include <windows.h>

#include "registryscan/BackupName.h"

using namespace registryscan;

namespace {

TEST(BackupNames, TheTimeTextIsTheShortestSinglePrecisionForm)
{
    const struct {
        double seconds;
        // A comma is kept as given, but "_", a backslash and an empty sign all give a point. The
        // text becomes part of a file name, where a backslash would split the path and the listing
        // rule turns down "100_25".
        const char* sign;
        const char* text;
    } cases[] = {
        {100.25, ".", "100.25"},      {100.25, ",", "100,25"},     {60, ".", "60"},
        {0, ".", "0"},                {86399.99, ".", "86399.99"}, {45296.78125, ".", "45296.78"},
        {12345.678, ".", "12345.68"}, {3723.5, ".", "3723.5"},     {0.5, ",", "0,5"},
        {100.25, "_", "100.25"},      {100.25, "\\", "100.25"},    {100.25, "", "100.25"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TimeText(c.seconds, c.sign), c.text) << c.seconds << " " << c.sign;
}

TEST(BackupNames, TheTimeTextOfNowTakesTheUsersDecimalSign)
{
    char saved[8] = {};
    // The test changes a setting of the user's account, so the old sign is read first. Nothing
    // between the change and the line that puts it back may return early, so no ASSERT belongs
    // there.
    GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, saved, sizeof saved);
    ASSERT_TRUE(SetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, ","));
    // The empty text also counts as having no sign, so the loop runs at least once.
    std::string text;
    // A whole second has no decimal sign: take the first time that has one.
    for (int tries = 0; tries < 200 && text.find_first_not_of("0123456789") == std::string::npos; ++tries) {
        text = TimeTextNow();
        Sleep(3);
    }
    SetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, saved);
    EXPECT_NE(text.find(','), std::string::npos) << text;
    // The comma must replace the point, not stand beside it.
    EXPECT_EQ(text.find('.'), std::string::npos) << text;
}

TEST(BackupNames, TheArchiveIsTheBackupFileWithItsExtensionReplaced)
{
    // Only the last extension is replaced, whatever its case. A dot in a folder name is no
    // extension, so "C:\dir.d\x" gets ".zip" added.
    const std::pair<const char*, const char*> cases[] = {
        {"C:\\p\\Vennacor BrindollBK100.25.bkp", "C:\\p\\Vennacor BrindollBK100.25.zip"},
        {"C:\\p\\Vennacor BrindollBK100.25.BKP", "C:\\p\\Vennacor BrindollBK100.25.zip"},
        {"C:\\p\\x.bkp.bkp", "C:\\p\\x.bkp.zip"},
        {"C:\\dir.d\\x", "C:\\dir.d\\x.zip"},
    };
    for (const auto& [file, archive] : cases)
        EXPECT_EQ(ArchivePathFor(file), archive);
}

TEST(BackupNames, ThePairsOfEveryRepairAreListedAndNothingElse)
{
    // Case is ignored, either decimal sign passes, and a space with a number may follow the time.
    // Of the tags tried, only _HRD and _KEL pass, each after a single underscore. The .zip is
    // turned down, so a pair shows once, by its .bkp.
    const std::pair<const char*, bool> cases[] = {
        {"Vennacor BrindollBK100.25.bkp", true},
        {"vennacor brindollbk100.25.BKP", true},
        {"Vennacor BrindollBK100,25.bkp", true},
        {"Vennacor BrindollBK100.25 2.bkp", true},
        {"Vennacor BrindollBK_HRD100.25.bkp", true},
        {"Vennacor BrindollBK_KEL100.25.bkp", true},
        {"vennacor brindollbk_hrd100.25 2.BKP", true},
        {"Vennacor BrindollBK_XYZ100.25.bkp", false},
        {"Vennacor BrindollBK_HRD100_25.bkp", false},
        {"Vennacor BrindollBK100_25.bkp", false},
        {"x_Vennacor BrindollBK_KEL100.25.bkp", false},
        {"Vennacor BrindollBK__HRD100.25.bkp", false},
        {"Vennacor Brindoll_HRD100.25.bkp", false},
        {"Vennacor Brindoll100.25.bkp", false},
        {"Vennacor BrindollBK100.25.zip", false},
        {"Vennacor BrindollBK_HRD100.25.zip", false},
    };
    for (const auto& [name, listed] : cases)
        EXPECT_EQ(IsListedBackupName(name), listed) << name;
}

TEST(BackupNames, TheTimeValueIsTodaysShortDateAndTheTime)
{
    char date[64] = {};
    GetDateFormatA(LOCALE_USER_DEFAULT, DATE_SHORTDATE, nullptr, nullptr, date, sizeof date);
    std::string time = BackupTimeNow();
    // A find from the end that may start only at 0 is a prefix check; the time after the date and
    // space is not compared.
    EXPECT_EQ(time.rfind(std::string(date) + " ", 0), 0u) << time;
}

}  // namespace
