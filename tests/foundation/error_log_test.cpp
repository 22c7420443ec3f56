#include <gtest/gtest.h>

#include <windows.h>

#include "foundation/ErrorLog.h"
#include "foundation/ProgramFolder.h"
#include "support/Files.h"
#include "support/Links.h"

using foundation::Error;

namespace {

TEST(ErrorRecord, FiveLinesWithSignPosition)
{
    struct Case {
        Error error;
        const char* expected;
    } cases[] = {
        {Error(53, "File not found"), " 53 \r\nFile not found\r\n10:00:00\r\n17/12/2026\r\nLoad\r\n"},
        {Error(-2147024891, "Denied"), "-2147024891 \r\nDenied\r\n10:00:00\r\n17/12/2026\r\nLoad\r\n"},
        {Error(0, ""), " 0 \r\n\r\n10:00:00\r\n17/12/2026\r\nLoad\r\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(foundation::ErrorRecord(c.error, "10:00:00", "17/12/2026", "Load"), c.expected);
}

// The system's time (hours, minutes, seconds) or short date, now.
std::string Now(bool date)
{
    char text[128] = {};
    if (date)
        GetDateFormatA(LOCALE_USER_DEFAULT, DATE_SHORTDATE, nullptr, nullptr, text, sizeof text);
    else
        GetTimeFormatA(LOCALE_USER_DEFAULT, 0, nullptr, nullptr, text, sizeof text);
    return text;
}

TEST(LogError, AppendsRecordsAndNeverRewrites)
{
    support::TempFolder folder;
    foundation::ScopedProgramFolder program(folder.Path());
    support::WriteFile(folder.Path() + "\\ErrorLogFile.txt", "earlier\r\n");

    std::string timeBefore = Now(false), dateBefore = Now(true);
    foundation::LogError(Error(53, "File not found"), "first");
    foundation::LogError(Error(-1, "Bad"), "second");
    std::string timeAfter = Now(false), dateAfter = Now(true);

    auto lines = support::ReadLines(folder.Path() + "\\ErrorLogFile.txt");
    ASSERT_EQ(lines.size(), 11u);
    EXPECT_EQ(lines[0], "earlier");
    EXPECT_EQ(lines[1], " 53 ");
    EXPECT_EQ(lines[2], "File not found");
    EXPECT_EQ(lines[5], "first");
    EXPECT_EQ(lines[6], "-1 ");
    EXPECT_EQ(lines[7], "Bad");
    EXPECT_EQ(lines[10], "second");
    // Time of day, then date, in the system's formats.
    for (size_t record : {1u, 6u}) {
        EXPECT_TRUE(lines[record + 2] == timeBefore || lines[record + 2] == timeAfter) << lines[record + 2];
        EXPECT_TRUE(lines[record + 3] == dateBefore || lines[record + 3] == dateAfter) << lines[record + 3];
    }
}

TEST(LogError, UnwritableLogLosesTheRecordQuietly)
{
    {
        foundation::ScopedProgramFolder program("C:\\no such folder\\at all");
        EXPECT_NO_THROW(foundation::LogError(Error(5, "x"), "caller"));
    }
    // A log that cannot be opened for writing: a folder holds its name.
    support::TempFolder folder;
    support::MakeFolder(folder / "ErrorLogFile.txt");
    foundation::ScopedProgramFolder program(folder.Path());
    EXPECT_NO_THROW(foundation::LogError(Error(5, "x"), "caller"));
    EXPECT_TRUE(support::Exists(folder / "ErrorLogFile.txt"));
}

// A link at the log's name, to a file or a folder elsewhere (or another
// name of a file there), loses the record: what it leads to is untouched.
TEST(LogError, ALinkAtTheLogsNameLosesTheRecordAndWritesNothingThere)
{
    for (support::PlantedLinks::Kind kind : support::PlantedLinks::kKinds) {
        support::TempFolder folder;
        support::PlantedLinks links;
        links.Plant(folder / "ErrorLogFile.txt", kind);
        foundation::ScopedProgramFolder program(folder.Path());
        EXPECT_NO_THROW(foundation::LogError(Error(5, "x"), "caller")) << support::PlantedLinks::Describe(kind);
        EXPECT_TRUE(links.Untouched()) << support::PlantedLinks::Describe(kind);
    }
}

// A program folder the program cannot name: nothing is written, least of
// all at the current drive's root, where a path built on an empty folder
// would lead; the folder itself is refused, not given empty.
TEST(LogError, WithoutAFolderNameWritesNowhere)
{
    const std::string atRoot = "\\ErrorLogFile.txt";
    ASSERT_FALSE(support::Exists(atRoot));
    foundation::ScopedProgramFolder unnamed("");
    EXPECT_FALSE(foundation::ProgramFolderNamed());
    try {
        foundation::ProgramFolder();
        ADD_FAILURE() << "an unnamed folder was given";
    } catch (const Error& error) {
        EXPECT_EQ(error.Number(), 76);
    }
    EXPECT_NO_THROW(foundation::LogError(Error(5, "x"), "caller"));
    EXPECT_FALSE(support::Exists(atRoot));
}

}  // namespace
