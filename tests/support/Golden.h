// Golden files: what a test made, compared whole with an expected file kept
// beside the test's sources (tests/<area>/golden/<name>). On a mismatch the
// actual contents are written beside the expected file as <name>.actual
// (which git ignores) and the failure names the first line or byte that
// differs; when the new contents are right, move the .actual file over the
// expected one. A missing expected file fails the same way, so a new golden
// file starts as the .actual file of its first run.
//
//     EXPECT_TRUE(support::MatchesGolden(support::GoldenFile("rows.txt"), text));
//     EXPECT_TRUE(support::MatchesGolden(support::GoldenFile("backup.reg"), support::ReadFile(made),
//                                        support::Golden::Bytes));
//
// Each test program has GOLDEN_DIR, the Linux path of the golden folder
// beside its sources (tests/CMakeLists.txt).
#pragma once

#include <gtest/gtest.h>

#include <string>

namespace support {

// How a difference is told: by line and its texts (lines end at "\n"), or
// by byte offset and the two bytes. Either way the contents must be equal
// byte for byte.
enum class Golden { Text, Bytes };

::testing::AssertionResult MatchesGolden(const std::string& expectedFile, const std::string& actual,
                                         Golden kind = Golden::Text);

// The Windows path of `name` in `linuxFolder`.
std::string GoldenFile(const std::string& linuxFolder, const std::string& name);

#ifdef GOLDEN_DIR
// `name` in the golden folder of the calling test program.
inline std::string GoldenFile(const std::string& name)
{
    return GoldenFile(GOLDEN_DIR, name);
}
#endif

}  // namespace support
