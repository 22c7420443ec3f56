#include "support/Golden.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <stdexcept>

#include "support/Files.h"

namespace support {
namespace {

std::size_t FirstDifference(const std::string& expected, const std::string& actual)
{
    return std::mismatch(expected.begin(), expected.end(), actual.begin(), actual.end()).first - expected.begin();
}

// The line of `text` that starts at `offset`, without its line end, in
// quotes; "(no more lines)" when the text ends before it.
std::string QuotedLine(const std::string& text, std::size_t offset)
{
    if (offset >= text.size())
        return "(no more lines)";
    std::string line = text.substr(offset, text.find('\n', offset) - offset);
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return '"' + line + '"';
}

// Where `expected` and `actual` first differ, as a line and its two texts.
std::string FirstDifferentLine(const std::string& expected, const std::string& actual)
{
    const std::size_t at = FirstDifference(expected, actual);
    // Both agree up to `at`, so the line starts at the same offset in both
    // (rfind's npos + 1 wraps to 0: the first line).
    const std::size_t lineStart = at == 0 ? 0 : expected.rfind('\n', at - 1) + 1;
    const auto number = std::count(expected.begin(), expected.begin() + lineStart, '\n') + 1;
    const std::string expectedLine = QuotedLine(expected, lineStart);
    const std::string actualLine = QuotedLine(actual, lineStart);
    return "first difference in line " + std::to_string(number) + ":\n  expected: " + expectedLine +
           "\n  actual:   " + actualLine + (expectedLine == actualLine ? "\n  (the line ends differ)" : "");
}

std::string Byte(const std::string& contents, std::size_t at)
{
    if (at >= contents.size())
        return "(end)";
    char hex[8];
    std::snprintf(hex, sizeof hex, "0x%02X", static_cast<unsigned char>(contents[at]));
    return hex;
}

// Where `expected` and `actual` first differ, as a byte offset and its two bytes.
std::string FirstDifferentByte(const std::string& expected, const std::string& actual)
{
    const std::size_t at = FirstDifference(expected, actual);
    return "first difference at byte offset " + std::to_string(at) + ": expected " + Byte(expected, at) +
           ", actual " + Byte(actual, at) + " (sizes " + std::to_string(expected.size()) + " and " +
           std::to_string(actual.size()) + ")";
}

// Writes the actual contents beside the expected file; says where.
std::string KeepActual(const std::string& file, const std::string& actual)
{
    try {
        MakeFolder(file.substr(0, file.rfind('\\')));  // a new golden folder
        WriteFile(file, actual);
        return "the actual contents are in " + file;
    } catch (const std::runtime_error&) {
        return "the actual contents could not be written to " + file;
    }
}

}  // namespace

::testing::AssertionResult MatchesGolden(const std::string& expectedFile, const std::string& actual, Golden kind)
{
    const std::string actualFile = expectedFile + ".actual";
    if (!Exists(expectedFile))
        return ::testing::AssertionFailure() << "no golden file " << expectedFile << "; "
                                             << KeepActual(actualFile, actual);
    const std::string expected = ReadFile(expectedFile);
    if (expected == actual) {
        DeleteFileA(actualFile.c_str());  // one left by an earlier failure
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << expectedFile << " differs; " << KeepActual(actualFile, actual) << "; "
           << (kind == Golden::Text ? FirstDifferentLine(expected, actual) : FirstDifferentByte(expected, actual));
}

std::string GoldenFile(const std::string& linuxFolder, const std::string& name)
{
    return WindowsPath(linuxFolder) + "\\" + name;
}

}  // namespace support
