// Texts taken from the system exactly: a character the code page lacks
// gives no text at all, never its best fit.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstring>
#include <optional>
#include <string>

#include "foundation/ExactText.h"

namespace {

using namespace std::string_literals;

TEST(ExactText, ATextWithoutAnExactFormGivesNothing)
{
    ASSERT_EQ(::GetACP(), 1252u) << "the cases are written for code page 1252";
    struct Case {
        std::wstring wide;
        std::optional<std::string> ansi;
    } cases[] = {
        {L"", ""},
        {L"C:\\Program Files\\app.exe", "C:\\Program Files\\app.exe"},
        {L"caf\xE9", "caf\xE9"},                  // in the code page
        {L"\x0141og", std::nullopt},               // its best fit is "Log"
        {L"\x041F\x0440", std::nullopt},           // its best fit is "??"
        {L"a\xFF3C" L"b", std::nullopt},           // its best fit is "a\b"
        {L"a\0b"s, "a\0b"s},                       // a multi-string's NULs stay
        {L"x\x20AC", "x\x80"},                    // the euro sign has a byte
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.ansi));
        EXPECT_EQ(foundation::ExactAnsi(c.wide), c.ansi);
        if (c.ansi) {
            EXPECT_EQ(foundation::WideText(*c.ansi), c.wide);
        }
    }
}

TEST(ExactText, TheBufferFormRefusesWhatDoesNotFitWithItsEnd)
{
    char buffer[4];
    std::memset(buffer, 'x', sizeof buffer);
    EXPECT_TRUE(foundation::ExactAnsi(L"abc", buffer, sizeof buffer));
    EXPECT_STREQ(buffer, "abc");
    EXPECT_FALSE(foundation::ExactAnsi(L"abcd", buffer, sizeof buffer));
    EXPECT_FALSE(foundation::ExactAnsi(L"\x0141", buffer, sizeof buffer));
}

}  // namespace
