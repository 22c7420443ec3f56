// The size texts of found files and of the total.
#include <gtest/gtest.h>

#include "cleaner/FileSize.h"

using namespace cleaner;

namespace {

TEST(FileSize, TextsByRangeWithHalvesRoundedUp)
{
    struct Case {
        std::uint64_t bytes;
        const char* text;
    } cases[] = {
        {0, "0 Bytes "},
        {999, "999 Bytes "},
        {1000, ".98 KB "},
        {1536, "1.50 KB "},
        {1024000, "1000.00 KB "},
        {1024002, "1000.00 KB "},
        {1024003, ".98 MB "},
        {1048576, "1.00 MB "},
        {1048578684, "1000.00 MB "},
        {1048578685, "0.98GB "},
        {1073741824, "1.00GB "},
        {5368709120ull, "5.00GB "},
        // Halves: in the two decimals shown (108.5 and 112.5 hundredths of
        // a KB, 98.5 hundredths of a MB) and in the kilobytes' four
        // decimals (958249.5 ten-thousandths, then 9582.5 hundredths).
        {1111, "1.09 KB "},
        {1152, "1.13 KB "},
        {1032850, ".99 MB "},
        {98125, "95.83 KB "},
        // The largest size a file can have does not overflow.
        {18446744073709551615ull, "17179825203.53GB "},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatFileSize(c.bytes, "."), c.text) << c.bytes;
}

TEST(FileSize, TheUsersDecimalSignStandsInEveryUnit)
{
    EXPECT_EQ(FormatFileSize(1536, ","), "1,50 KB ");
    EXPECT_EQ(FormatFileSize(1000, ","), ",98 KB ");
    EXPECT_EQ(FormatFileSize(1048576, ","), "1,00 MB ");
    EXPECT_EQ(FormatFileSize(5368709120ull, ","), "5,00GB ");
    EXPECT_EQ(FormatFileSize(999, ","), "999 Bytes ");
}

TEST(FileSize, KilobytesKeepFourDecimalsAndGiveBackBytes)
{
    EXPECT_EQ(KilobytesOf(5368709120ull), 5242880LL * 10000);
    EXPECT_EQ(KilobytesOf(1), 10);       // 0.0009765 rounds to 0.0010
    EXPECT_EQ(KilobytesOf(1000), 9766);  // 0.9765625
    EXPECT_EQ(BytesOf(KilobytesOf(1536)), 1536u);
    EXPECT_EQ(BytesOf(3 * KilobytesOf(1)), 3u);  // 0.0030 KB is 3.072 bytes
    EXPECT_EQ(BytesOf(0), 0u);
}

}  // namespace
