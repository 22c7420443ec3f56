// The machine's and the user's names, and the browser version's library.
#include <gtest/gtest.h>

#include <windows.h>

#include "foundation/Error.h"
#include "tools/MachineIdentity.h"

using namespace tools;

namespace {

// Wine gives the user name from WINEUSERNAME; a name of every length up to
// the longest a user may have comes back whole.
TEST(MachineIdentity, UserNamesOfAnyLengthComeBackWhole)
{
    char saved[300] = {};
    DWORD had = GetEnvironmentVariableA("WINEUSERNAME", saved, sizeof saved);
    for (size_t length : {1u, 24u, 25u, 40u, 256u}) {
        std::string name(length, 'u');
        SetEnvironmentVariableA("WINEUSERNAME", name.c_str());
        EXPECT_EQ(CurrentUserName(), name) << length;
    }
    SetEnvironmentVariableA("WINEUSERNAME", had ? saved : nullptr);
}

TEST(MachineIdentity, BrowserVersionFromTheShellLibraryOrWhyNot)
{
    EXPECT_EQ(BrowserVersion().rfind("Internet Explorer 6.", 0), 0u);
    struct Case {
        const char* library;
        int error;
    } cases[] = {{"no_such_library.dll", 48}, {"kernel32.dll", 453}};
    for (const auto& c : cases) {
        try {
            BrowserVersion(c.library);
            ADD_FAILURE() << c.library;
        } catch (const foundation::Error& e) {
            EXPECT_EQ(e.Number(), c.error) << c.library;
        }
    }
}

}  // namespace
