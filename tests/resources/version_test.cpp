/*
 * Reads the version resource from the test program's own executable file and checks its product
 * version and name.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

namespace {

TEST(VersionResource, NamesTheProductAndVersion)
{
    char path[MAX_PATH] = {};
    ASSERT_GT(GetModuleFileNameA(nullptr, path, MAX_PATH), 0u);
    DWORD ignored = 0;
    DWORD size = GetFileVersionInfoSizeA(path, &ignored);
    ASSERT_GT(size, 0u);
    std::vector<char> data(size);
    ASSERT_TRUE(GetFileVersionInfoA(path, 0, size, data.data()));

    // VerQueryValueA returns pointers into data, so the buffer must outlive them.
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValueA(data.data(), "\\", reinterpret_cast<void**>(&fixed), &length));
    // MAKELONG takes the low word first, so the major number 1 comes second.
    EXPECT_EQ(fixed->dwProductVersionMS, MAKELONG(4, 1));   // 1.4
    EXPECT_EQ(fixed->dwProductVersionLS, MAKELONG(1, 0));   // revision 1

    char* name = nullptr;
    ASSERT_TRUE(VerQueryValueA(data.data(), "\\StringFileInfo\\040904b0\\ProductName",
                               reinterpret_cast<void**>(&name), &length));
    EXPECT_EQ(std::string(name), "Vennacor Brindoll");
}

}  // namespace
