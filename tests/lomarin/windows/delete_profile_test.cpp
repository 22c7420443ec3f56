#include <gtest/gtest.h>

#include "LomarinTesting.h"
#include "ProfileService.h"
#include "TestDialog.h"

namespace {

using namespace lomarin_tests;

constexpr const char* kQuestion =
    "Deleting this profile could cause information loss. Do you really want to delete the Profile";
constexpr const char* kDeleted = "The User Profile Deleted Successfully";
constexpr const char* kFailed = "Couldn't delete the selected user profile due to an internal error.";

constexpr int kDelete = 1002;

class DeleteProfile : public ::testing::Test {
protected:
    void SetUp() override { StandInReset(true); }

    // The keys exist from here on but hold no values until a test writes them. A key without a
    // "Sid" value gets no row, so a test that fills one of them sees one row. The names sort as a,
    // b, c, which fixes the row numbers 0, 1 and 2.
    FixtureProfile first_{"LomarinTest-a-first"};
    FixtureProfile second_{"LomarinTest-b-second"};
    FixtureProfile third_{"LomarinTest-c-third"};

    void MakeProfiles()
    {
        first_.Sid("S-1-5-21-1-2-3-1001").Path("C:\\users\\first");
        second_.Sid("S-1-5-21-1-2-3-1002").Path("C:\\users\\second");
        third_.Sid("S-1-5-21-1-2-3-1003").Path("C:\\users\\third");
    }
};

TEST_F(DeleteProfile, WithoutSelectionNothingIsAsked)
{
    MakeProfiles();
    TestDialog dialog;
    ASSERT_EQ(dialog.Rows(), 3);
    // With no row selected the click must end before the question, so no answer is queued.
    dialog.Click(kDelete);
    EXPECT_TRUE(dialog.boxes.Shown().empty());
    EXPECT_EQ(StandInCalls().calls, 0);
    EXPECT_EQ(dialog.Rows(), 3);
}

TEST_F(DeleteProfile, AnsweringNoDeletesNothing)
{
    MakeProfiles();
    TestDialog dialog;
    dialog.Select(1);
    dialog.boxes.Answer(IDNO);
    dialog.Click(kDelete);
    ASSERT_EQ(dialog.boxes.Shown().size(), 1u);
    EXPECT_EQ(dialog.boxes.Shown()[0].text, kQuestion);
    EXPECT_EQ(dialog.boxes.Shown()[0].type, static_cast<UINT>(MB_YESNO));
    EXPECT_EQ(dialog.boxes.Shown()[0].owner, dialog.window);
    EXPECT_EQ(StandInCalls().calls, 0);
    EXPECT_EQ(dialog.Rows(), 3);
}

TEST_F(DeleteProfile, SuccessRemovesOnlyThatRow)
{
    MakeProfiles();
    TestDialog dialog;
    // Row 1 is the middle one, so removing a wrong neighbour, or the first or last row, would show
    // in the rows compared below.
    dialog.Select(1);
    dialog.boxes.Answer(IDYES);
    dialog.Click(kDelete);

    StandInCall call = StandInCalls();
    EXPECT_EQ(call.calls, 1);
    EXPECT_EQ(call.sid, "S-1-5-21-1-2-3-1002");
    EXPECT_EQ(call.path, "C:\\users\\second");
    EXPECT_EQ(call.computer, ComputerName());
    EXPECT_EQ(dialog.boxes.Texts(), (std::vector<std::string>{kQuestion, kDeleted}));
    EXPECT_EQ(dialog.boxes.Shown()[1].type, static_cast<UINT>(MB_OK));

    ASSERT_EQ(dialog.Rows(), 2);
    // Columns in the list's order: folder, domain, identifier, size. The two rows must close up
    // without their texts getting mixed.
    const char* kept[][4] = {
        {"C:\\users\\first", "Unknown Profile", "S-1-5-21-1-2-3-1001", "0.00 MB"},
        {"C:\\users\\third", "Unknown Profile", "S-1-5-21-1-2-3-1003", "0.00 MB"},
    };
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < 4; ++column)
            EXPECT_EQ(dialog.Text(row, column), kept[row][column]) << row << "," << column;
}

TEST_F(DeleteProfile, FailureKeepsTheList)
{
    // The stand-in saying no, and Wine's own userenv.dll, which has no
    // DeleteProfileA at all.
    struct Case {
        std::string library;
        bool standInCalled;
    } cases[] = {
        {StandInLibrary(), true},
        {lomarin::SystemProfileLibrary(), false},
        {"C:\\nowhere\\userenv.dll", false},
    };
    MakeProfiles();
    for (const Case& c : cases) {
        // Besides setting the answer to no, this clears the count. Otherwise the call made in the
        // first case would still be counted in the second, where none is expected.
        StandInReset(false);
        // Each case gets a window of its own, because the library is chosen when the window is
        // made. The profiles can be shared, as no case removes any.
        TestDialog dialog(c.library);
        dialog.Select(2);
        dialog.boxes.Answer(IDYES);
        dialog.Click(kDelete);
        EXPECT_EQ(dialog.boxes.Texts(), (std::vector<std::string>{kQuestion, kFailed})) << c.library;
        // The failure box looks the same in all three cases; the count tells a refused deletion
        // from a library that could not be called.
        EXPECT_EQ(StandInCalls().calls, c.standInCalled ? 1 : 0) << c.library;
        EXPECT_EQ(dialog.Rows(), 3) << c.library;
        EXPECT_EQ(dialog.Text(2, 2), "S-1-5-21-1-2-3-1003");
    }
}

TEST_F(DeleteProfile, RowWithoutIdIsNotOffered)
{
    std::vector<BYTE> sid = SidFromText("S-1-5-21-1-2-3-1001");
    // Byte 1 is the count of sub-authorities. With 15 the identifier claims 8 + 15 * 4 = 68 bytes
    // while the value has 28, so the row is listed with an empty identifier.
    sid[1] = 15;
    first_.SidBytes(sid).Path("C:\\users\\odd");
    TestDialog dialog;
    ASSERT_EQ(dialog.Rows(), 1);
    // The row is selected, so it is the empty identifier that keeps the question from being asked.
    dialog.Select(0);
    dialog.Click(kDelete);
    EXPECT_TRUE(dialog.boxes.Shown().empty());
    EXPECT_EQ(StandInCalls().calls, 0);
}

TEST(ProfileLibrary, IsTheSystemFoldersUserenv)
{
    char folder[MAX_PATH];
    GetSystemDirectoryA(folder, MAX_PATH);
    EXPECT_EQ(lomarin::SystemProfileLibrary(), std::string(folder) + "\\userenv.dll");
    EXPECT_FALSE(lomarin::ProfileService(lomarin::SystemProfileLibrary()).CanDelete()) << "Wine has no DeleteProfileA";
    EXPECT_TRUE(lomarin::ProfileService(StandInLibrary()).CanDelete());
}

}  // namespace
