/*
 * Checks the conversion of binary identifiers to text through a caller's buffer: the text itself,
 * the length reported when the buffer is too short, and the refusal of a malformed identifier. The
 * failing cases fill the buffer first, to show that it is left alone.
 */
#include <gtest/gtest.h>

#include "LomarinTesting.h"
#include "SidText.h"

namespace {

using lomarin_tests::SidFromText;

TEST(SidText, WritesAuthorityAndSubAuthorities)
{
    // The bytes are a revision, a count, six authority bytes with the highest first, then four
    // bytes for each sub-authority with the lowest first. So 0x12, 0x34, 0x56, 0x78 reads as
    // 305419896, and 9, 0, 0, 0 as 9.
    struct Case {
        std::vector<BYTE> sid;
        const char* text;
    } cases[] = {
        {SidFromText("S-1-5-21-1004336348-1177238915-682003330-1000"), "S-1-5-21-1004336348-1177238915-682003330-1000"},
        {SidFromText("S-1-5-18"), "S-1-5-18"},
        // Sub-authorities are unsigned.
        {SidFromText("S-1-5-21-4294967295-1-2-3"), "S-1-5-21-4294967295-1-2-3"},
        // A non-zero byte among the authority's first two: all six in hex.
        {{1, 2, 0x01, 0x02, 0xab, 0x04, 0x05, 0x06, 7, 0, 0, 0, 8, 0, 0, 0}, "S-1-0x0102ab040506-7-8"},
        // Otherwise the last four as one decimal number.
        {{1, 1, 0, 0, 0x12, 0x34, 0x56, 0x78, 9, 0, 0, 0}, "S-1-305419896-9"},
    };
    for (const Case& c : cases) {
        char text[1024];
        DWORD length = sizeof text;
        // Stops on failure, since text would hold nothing to compare.
        ASSERT_TRUE(lomarin::SidToText(const_cast<BYTE*>(c.sid.data()), text, &length)) << c.text;
        EXPECT_STREQ(text, c.text);
        EXPECT_EQ(length, sizeof text) << "the length is left as passed";
    }
}

TEST(SidText, ShortBufferGetsTheLengthNeeded)
{
    std::vector<BYTE> sid = SidFromText("S-1-5-21-1-2-3-1000");
    char text[4] = "abc";
    DWORD length = 87;  // 12 * 5 + 28 = 88 are needed
    // A value the call would not set, so a leftover error cannot pass for the expected one.
    SetLastError(0xdeadbeef);
    EXPECT_FALSE(lomarin::SidToText(sid.data(), text, &length));
    EXPECT_EQ(length, 88u);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
    EXPECT_STREQ(text, "abc");
}

TEST(SidText, InvalidIdentifierGivesNoText)
{
    // Laid out like S-1-5-18 except for the first byte, the revision, which must be 1.
    BYTE revisionTwo[] = {2, 1, 0, 0, 0, 0, 0, 5, 18, 0, 0, 0};
    char text[1024] = "untouched";
    DWORD length = sizeof text;
    EXPECT_FALSE(lomarin::SidToText(revisionTwo, text, &length));
    EXPECT_STREQ(text, "untouched");
    EXPECT_EQ(lomarin::SidText(revisionTwo), "");
}

}  // namespace
